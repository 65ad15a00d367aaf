# The desktop window's end-to-end tests, and what an install puts where.
if(BUILD_TESTING)
  find_package(Python3 COMPONENTS Interpreter)
  if(TARGET petalys_backend_window AND Python3_Interpreter_FOUND)
    # The real window on a private Xvfb server; it reports "skipped" (77) without Xvfb/xdotool.
    add_test(NAME sdl_window
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/backends/window/window_test.py
                     $<TARGET_FILE:petalys> ${CMAKE_BINARY_DIR}/data)
    set_tests_properties(sdl_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS window
                         ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  endif()
  # What cmake --install puts where (into a scratch DESTDIR), and that the pictures land in the
  # folder the program looks in.
  add_test(NAME sdl_install
           COMMAND sh ${CMAKE_SOURCE_DIR}/tests/packaging/install_test.sh ${CMAKE_COMMAND}
                   ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/install-test
                   ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR})
  set_tests_properties(sdl_install PROPERTIES LABELS install)
endif()
