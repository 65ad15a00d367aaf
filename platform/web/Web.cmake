# The lesson as a browser page, built with Emscripten (tools/web.sh runs this):
#   emcmake cmake -S . -B build-web -DPETALYS_HOST_BUILD=<native build folder>
# The native build makes what this one needs from tools that run on the build machine: the
# font table and the picture files. The page is petalys.js (page.js and the program's glue)
# with petalys.wasm, and index.html; bundle.py makes the single self-contained petalys.html.

set(PETALYS_HOST_BUILD "" CACHE PATH "Native build folder with generated/FontTable.cpp and data/")
if(NOT EXISTS "${PETALYS_HOST_BUILD}/generated/FontTable.cpp" OR
   NOT EXISTS "${PETALYS_HOST_BUILD}/data/coufle.des")
  message(FATAL_ERROR "PETALYS_HOST_BUILD must name a native build folder with its font table "
                      "and pictures built (tools/web.sh does both)")
endif()

set(PETALYS_WEB_OUT ${CMAKE_BINARY_DIR} CACHE PATH "Where site/ and petalys.html are written")
set(PETALYS_WEB_DIR ${CMAKE_SOURCE_DIR}/platform/web)
file(GLOB PETALYS_WEB_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/platform/*.cpp
  ${CMAKE_SOURCE_DIR}/platform/web/*.cpp
  ${CMAKE_SOURCE_DIR}/program/*.cpp
  ${CMAKE_SOURCE_DIR}/toolkit/*.cpp
  ${CMAKE_SOURCE_DIR}/lessons/*.cpp
  ${CMAKE_SOURCE_DIR}/glossary/*.cpp
  ${CMAKE_SOURCE_DIR}/exercises/*.cpp
  ${CMAKE_SOURCE_DIR}/frame/*.cpp)
# No PNG writing in the page, and the desktop's entry point stays out.
list(FILTER PETALYS_WEB_SOURCES EXCLUDE REGEX ".*/(platform/Png|frame/Main)\\.cpp$")

add_executable(petalys ${PETALYS_WEB_SOURCES} ${PETALYS_HOST_BUILD}/generated/FontTable.cpp)
set_target_properties(petalys PROPERTIES SUFFIX ".js")
target_include_directories(petalys PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(petalys PRIVATE PETALYS_WEB_DATA_DIR="/data")
# C++ exceptions (the program's errors and its end) are thrown across the sleeping frames that
# ASYNCIFY unwinds and rewinds when the program gives the browser its event loop back.
target_compile_options(petalys PRIVATE -fexceptions -Os)
target_link_options(petalys PRIVATE
  -fexceptions -Os
  -sASYNCIFY -sASYNCIFY_IMPORTS=page_sleep
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=callMain
  "SHELL:--pre-js ${PETALYS_WEB_DIR}/page.js"
  "SHELL:--embed-file ${PETALYS_HOST_BUILD}/data@/data")
set_property(TARGET petalys APPEND PROPERTY LINK_DEPENDS ${PETALYS_WEB_DIR}/page.js)

# The static folder: index.html, petalys.js, petalys.wasm.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${PETALYS_WEB_OUT}/site/index.html ${PETALYS_WEB_OUT}/petalys.html
  COMMAND ${Python3_EXECUTABLE} ${PETALYS_WEB_DIR}/bundle.py ${PETALYS_WEB_DIR}/index.html
          $<TARGET_FILE_DIR:petalys>/petalys.js $<TARGET_FILE_DIR:petalys>/petalys.wasm
          ${PETALYS_WEB_OUT}/site ${PETALYS_WEB_OUT}/petalys.html
  DEPENDS petalys ${PETALYS_WEB_DIR}/index.html ${PETALYS_WEB_DIR}/bundle.py
  COMMENT "Making the page's folder and the single petalys.html")
add_custom_target(petalys_page ALL
  DEPENDS ${PETALYS_WEB_OUT}/site/index.html ${PETALYS_WEB_OUT}/petalys.html)
