# Writes the man page velkoran(6) from the program's own --help, so the two never disagree.
# cmake -DPROGRAM=path/to/velkoran -DOUTPUT=velkoran.6 -DVERSION=x.y.z -P man_page.cmake
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --help failed: ${status}")
endif()
# roff: backslashes doubled, and a line starting with . or ' protected.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(REGEX MATCH "^usage: [^\n]*(\n  +[^\n]+)*" synopsis "${help}")
string(REGEX REPLACE "^usage: " "" synopsis "${synopsis}")
string(REGEX REPLACE "\n +" " " synopsis "${synopsis}")
string(REGEX REPLACE "^usage: [^\n]*(\n  +\\[[^\n]+)*\n\n" "" options "${help}")
file(WRITE ${OUTPUT}
".TH VELKORAN 6 \"\" \"velkoran ${VERSION}\" \"Games\"
.SH NAME
velkoran \\- arcade space flight along three lanes
.SH SYNOPSIS
.B ${synopsis}
.SH DESCRIPTION
Your ship flies up a scrolling star field along three lanes, dodging meteorites, saboteur UFOs
and their shots, and shooting stars, over 20 timed levels. Arrow keys move between lanes,
Up accelerates, Space fires, Escape pauses; a game controller works too.
.SH OPTIONS
.nf
${options}.fi
.SH FILES
.TP
.I $XDG_DATA_HOME/velkoran/
the save file and the window's remembered size and place
")
