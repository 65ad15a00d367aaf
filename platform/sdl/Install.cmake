# Installing the lesson for a Linux desktop, and the tests of the desktop window.
#
# cmake --install puts the program in bin/, its pictures in share/petalys/ (where the program
# looks for them), and a menu entry with its icon in share/applications/ and share/icons/.

set(PETALYS_SDL_DIR ${CMAKE_CURRENT_LIST_DIR})

# ---------------------------------------------------------------- install

# The picture files the build draws into ${CMAKE_BINARY_DIR}/data (their previews stay behind).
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

install(FILES ${PETALYS_SDL_DIR}/petalys.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PETALYS_SDL_DIR}/petalys.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# ---------------------------------------------------------------- tests

# The window's end-to-end tests.
if(BUILD_TESTING)
  find_package(Python3 COMPONENTS Interpreter)
  if(TARGET petalys_sdl AND Python3_Interpreter_FOUND)
    # The real window on a private Xvfb server; it reports "skipped" (77) without Xvfb/xdotool.
    add_test(NAME sdl_window
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/sdl/window_test.py
                     $<TARGET_FILE:petalys> ${CMAKE_BINARY_DIR}/data)
    set_tests_properties(sdl_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS window
                         ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  endif()
  # What cmake --install puts where (into a scratch DESTDIR), and that the pictures land in the
  # folder the program looks in.
  add_test(NAME sdl_install
           COMMAND sh ${CMAKE_SOURCE_DIR}/tests/sdl/install_test.sh ${CMAKE_COMMAND}
                   ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/install-test
                   ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR})
  set_tests_properties(sdl_install PROPERTIES LABELS install)
endif()
