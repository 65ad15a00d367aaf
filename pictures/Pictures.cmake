# The lesson's drawings: every pictures/<name>.svg is compiled by picc into the picture file
# ${CMAKE_BINARY_DIR}/data/<name> and a 4:3 preview ${CMAKE_BINARY_DIR}/previews/<name>.png.
# The build writes nothing else: the target docs_pictures copies the previews into docs/pictures.

add_executable(picc ${CMAKE_SOURCE_DIR}/tools/picc.cpp)
target_link_libraries(picc PRIVATE petalys_host)

file(GLOB PETALYS_PICTURE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/pictures/*.svg)
set(PETALYS_PICTURE_OUTPUTS)
set(PETALYS_PICTURE_FILES)
set(PETALYS_PICTURE_PREVIEWS)
foreach(source ${PETALYS_PICTURE_SOURCES})
  get_filename_component(source_name ${source} NAME)
  string(REGEX REPLACE "\\.svg$" "" picture_name ${source_name})
  set(picture_file ${CMAKE_BINARY_DIR}/data/${picture_name})
  set(preview_file ${CMAKE_BINARY_DIR}/previews/${picture_name}.png)
  add_custom_command(
    OUTPUT ${picture_file} ${preview_file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data
            ${CMAKE_BINARY_DIR}/previews
    COMMAND picc ${source} ${picture_file} ${preview_file}
    DEPENDS picc ${source}
    COMMENT "Drawing ${picture_name}"
    VERBATIM)
  list(APPEND PETALYS_PICTURE_OUTPUTS ${picture_file} ${preview_file})
  list(APPEND PETALYS_PICTURE_FILES ${picture_file})
  list(APPEND PETALYS_PICTURE_PREVIEWS ${preview_file})
endforeach()

add_custom_target(petalys_pictures ALL DEPENDS ${PETALYS_PICTURE_OUTPUTS})

# Only when asked for by name: cmake --build <dir> --target docs_pictures.
add_custom_target(docs_pictures
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/docs/pictures
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PETALYS_PICTURE_PREVIEWS}
          ${CMAKE_SOURCE_DIR}/docs/pictures
  DEPENDS petalys_pictures
  COMMENT "Copying the drawings' previews into docs/pictures"
  VERBATIM)

# ---------------------------------------------------------------- install
# The pictures go where the program looks for them (share/petalys); their previews stay behind.
set(PETALYS_INSTALLED_PICTURES ${PETALYS_PICTURE_FILES})
if(PETALYS_INSTALLED_PICTURES)
  install(FILES ${PETALYS_INSTALLED_PICTURES} DESTINATION ${CMAKE_INSTALL_DATADIR}/petalys)
else()
  install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/petalys
          FILES_MATCHING PATTERN "*.des" PATTERN "*.DES")
endif()
list(LENGTH PETALYS_INSTALLED_PICTURES petalys_picture_count)
if(NOT petalys_picture_count EQUAL 18)
  message(STATUS "Pictures: ${petalys_picture_count} of the lesson's 18 are drawn so far")
endif()

