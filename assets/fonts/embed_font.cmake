# Writes the bytes of one font file as a C++ array: cmake -DIN=a.ttf -DOUT=a.cpp -DSYMBOL=name -P
# embed_font.cmake. Part of the build: the program never reads a font at run time.
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" hex_len)
if(hex_len EQUAL 0)
    message(FATAL_ERROR "font subset ${IN} is empty")
endif()
math(EXPR size "${hex_len} / 2")
# Sixteen bytes a line.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " body "${body}")
file(WRITE "${OUT}.tmp"
     "// Made by the build from ${NAME}; do not edit.\n"
     "#include <cstddef>\n\n"
     "namespace velkoran::embedded {\n"
     "extern const unsigned char ${SYMBOL}[];\n"
     "extern const std::size_t ${SYMBOL}_size;\n"
     "alignas(4) const unsigned char ${SYMBOL}[] = {\n    ${body}\n};\n"
     "const std::size_t ${SYMBOL}_size = ${size};\n"
     "}  // namespace velkoran::embedded\n")
file(RENAME "${OUT}.tmp" "${OUT}")
