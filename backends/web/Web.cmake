# The lesson as a browser page, built with Emscripten (tools/web.sh runs this):
#   emcmake cmake -S . -B build-web -DPETALYS_HOST_BUILD=<native build folder>
# The native build makes what this one needs from tools that run on the build machine: the
# font table, the picture files and the icons. The page is petalys.js (page.js and the program's
# glue) with petalys.wasm, and index.html; bundle.py makes the site's folder and the single
# self-contained petalys.html.

set(PETALYS_WEB_OUT ${CMAKE_BINARY_DIR} CACHE PATH "Where site/ and petalys.html are written")
set(PETALYS_WEB_DIR ${CMAKE_SOURCE_DIR}/backends/web)
# The page's entry point and backend over the same rooms as the native program.
add_executable(petalys frame/WebMain.cpp backends/web/WebPage.cpp)
target_link_libraries(petalys PRIVATE petalys_program)
set_target_properties(petalys PROPERTIES SUFFIX ".js")
target_compile_definitions(petalys PRIVATE PETALYS_WEB_DATA_DIR="/data")
target_link_options(petalys PRIVATE
  -fexceptions -Os
  -sASYNCIFY -sASYNCIFY_IMPORTS=page_sleep
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=callMain
  "SHELL:--pre-js ${PETALYS_WEB_DIR}/page.js"
  "SHELL:--pre-js ${PETALYS_WEB_DIR}/scorm.js"
  "SHELL:--embed-file ${PETALYS_HOST_BUILD}/data@/data")
set_property(TARGET petalys APPEND PROPERTY LINK_DEPENDS ${PETALYS_WEB_DIR}/page.js ${PETALYS_WEB_DIR}/scorm.js)

# The static folder (index.html, petalys.js, petalys.wasm, the manifest with the package's
# icons, the service worker), the single file, and both again with the browser tests' hook.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(petalys_site_files ${PETALYS_WEB_DIR}/manifest.webmanifest ${CMAKE_SOURCE_DIR}/packaging/petalys.svg)
foreach(size 32 48 64 128 256)
  list(APPEND petalys_site_files
       ${PETALYS_HOST_BUILD}/packaging/icons/${size}x${size}/petalys.png=petalys-${size}.png)
endforeach()
set(petalys_page_sources ${PETALYS_WEB_DIR}/index.html ${PETALYS_WEB_DIR}/bundle.py
    ${PETALYS_WEB_DIR}/sw.js ${CMAKE_SOURCE_DIR}/tests/backends/web/hook.js)
string(REGEX REPLACE "=[^;]*" "" petalys_site_sources "${petalys_site_files}")
add_custom_command(
  OUTPUT ${PETALYS_WEB_OUT}/site/index.html ${PETALYS_WEB_OUT}/petalys.html
         ${PETALYS_WEB_OUT}/test/site/index.html ${PETALYS_WEB_OUT}/test/petalys.html
  COMMAND ${Python3_EXECUTABLE} ${PETALYS_WEB_DIR}/bundle.py ${PETALYS_WEB_OUT}
          ${PETALYS_WEB_DIR}/index.html $<TARGET_FILE_DIR:petalys>/petalys.js
          $<TARGET_FILE_DIR:petalys>/petalys.wasm ${PETALYS_WEB_DIR}/sw.js
          ${CMAKE_SOURCE_DIR}/tests/backends/web/hook.js ${petalys_site_files}
  DEPENDS petalys ${petalys_page_sources} ${petalys_site_sources}
  COMMENT "Making the page's folder and the single petalys.html, and their test forms")
add_custom_target(petalys_page ALL
  DEPENDS ${PETALYS_WEB_OUT}/site/index.html ${PETALYS_WEB_OUT}/petalys.html
          ${PETALYS_WEB_OUT}/test/site/index.html ${PETALYS_WEB_OUT}/test/petalys.html)
