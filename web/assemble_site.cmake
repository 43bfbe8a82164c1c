# Copies the page, the program and the icons into the site folder and writes the service
# worker with the list of files it keeps offline (each with its SHA-256, so the worker can take
# the page's own copies from the browser's cache), versioned by their contents so a new build
# replaces the old cache. cmake -DSRC= -DBIN= -DICONS= -DOUT= -DNODE= -P assemble_site.cmake
file(MAKE_DIRECTORY ${OUT})
# The page and the scripts go out minified (web/minify.mjs, with Debian's node-terser).
# velkoran.js keeps the one global the page and the workers hand it: Module.
function(minified from to)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
                            ${NODE} ${SRC}/minify.mjs ${from} ${to} ${ARGN}
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "could not minify ${from}")
    endif()
endfunction()
# The page itself is cached as './' (index.html is the same file).
set(files manifest.webmanifest audio_worklet.js program_worker.js velkoran.js velkoran.wasm icon-48.png)
set(later icon-192.png icon-512.png)
foreach(f index.html audio_worklet.js program_worker.js)
    minified(${SRC}/${f} ${OUT}/${f})
endforeach()
minified(${BIN}/velkoran.js ${OUT}/velkoran.js --global=Module)
file(COPY ${SRC}/manifest.webmanifest DESTINATION ${OUT})
file(COPY ${BIN}/velkoran.wasm DESTINATION ${OUT})
file(COPY ${ICONS}/icon-48.png ${ICONS}/icon-192.png ${ICONS}/icon-512.png DESTINATION ${OUT})
file(SHA256 ${OUT}/index.html h)
set(sums "${h}")
set(FILES "  ['./', '${h}'],\n")
foreach(f ${files})
    file(SHA256 ${OUT}/${f} h)
    string(APPEND sums ${h})
    string(APPEND FILES "  ['./${f}', '${h}'],\n")
endforeach()
set(LATER "")
foreach(f ${later})
    file(SHA256 ${OUT}/${f} h)
    string(APPEND sums ${h})
    string(APPEND LATER "'./${f}', ")
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING ${version} 0 16 VERSION)
configure_file(${SRC}/sw.js.in ${OUT}/sw.full.js @ONLY)
minified(${OUT}/sw.full.js ${OUT}/sw.js)
file(REMOVE ${OUT}/sw.full.js)
