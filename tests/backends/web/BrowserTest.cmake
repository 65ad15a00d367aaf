# The browser page's tests (tests/backends/web/run.sh), in Debian's chromium and firefox-esr,
# against the page that tools/web.sh builds into build/web (its test forms, build/web/test); in
# the optimised builds only (the page is not built with the sanitizers). Skipped (77) when
# the page was not built or chromium cannot start.
if(BUILD_TESTING AND NOT PETALYS_SANITIZE)
  set(PETALYS_WEB_PAGE ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "The page built by tools/web.sh")
  add_test(NAME web_page
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run.sh ${PETALYS_WEB_PAGE}
                   $<TARGET_FILE:petalys> ${CMAKE_BINARY_DIR}/web-test)
  # Alone: it runs on real time, as does the window test, and the two must not slow each other.
  set_tests_properties(web_page PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 LABELS browser
                       RUN_SERIAL TRUE)
  # The page as a SCORM package, in a frame under a harness page giving the platform's API.
  add_test(NAME web_scorm
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run.sh ${PETALYS_WEB_PAGE}
                   $<TARGET_FILE:petalys> ${CMAKE_BINARY_DIR}/web-test scorm_test.mjs)
  set_tests_properties(web_scorm PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 LABELS browser
                       RUN_SERIAL TRUE)
endif()
