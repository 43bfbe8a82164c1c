# Copies the page, the program and the icons into the site folder and writes the service
# worker with the list of files it keeps offline (each with its SHA-256, so the worker can take
# the page's own copies from the browser's cache), versioned by their contents so a new build
# replaces the old cache. cmake -DSRC= -DBIN= -DICONS= -DOUT= -P assemble_site.cmake
file(MAKE_DIRECTORY ${OUT})
# The page itself is cached as './' (index.html is the same file).
set(files manifest.webmanifest audio_worklet.js program_worker.js velkoran.js velkoran.wasm icon-48.png)
set(later icon-192.png icon-512.png)
file(COPY ${SRC}/index.html ${SRC}/manifest.webmanifest ${SRC}/audio_worklet.js ${SRC}/program_worker.js DESTINATION ${OUT})
file(COPY ${BIN}/velkoran.js ${BIN}/velkoran.wasm DESTINATION ${OUT})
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
configure_file(${SRC}/sw.js.in ${OUT}/sw.js @ONLY)
