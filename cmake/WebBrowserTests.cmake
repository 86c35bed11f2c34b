# The browser tests (tests/web/browser): the page of this build (build-web/site) in headless
# Chromium as a 1080 x 2400 touch phone, and the figures of the page. They need Debian's
# chromium, puppeteer-core from web/node_modules and, for the picture, the native build's
# desktop game; without one of them a test is skipped (status 77) and says which.
#
# Each file runs under node itself rather than under `node --test`: the runner starts a file
# in a child process and reports its exit status only as a pass or a failure, so the skip
# status would never reach ctest. A node:test file run directly reports the same tests.
#
# One Chromium at a time (RESOURCE_LOCK): two would share the machine's cores and each other's
# frame times, and the figures would measure both.

find_program(PATHLET_NODE NAMES node nodejs NO_CMAKE_FIND_ROOT_PATH)
if(NOT PATHLET_NODE)
  message(STATUS "node not found: the browser tests are not registered")
  return()
endif()

set(browser_tests ${CMAKE_SOURCE_DIR}/tests/web/browser)
set(browser_environment PATHLET_SITE=${CMAKE_BINARY_DIR}/site
                        PATHLET_DESKTOP=${PATHLET_NATIVE_BUILD}/pathlet ${PATHLET_TEST_ENVIRONMENT})

function(pathlet_browser_test name script timeout)
  add_test(NAME ${name} COMMAND ${PATHLET_NODE} ${browser_tests}/${script}
           WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${browser_environment}" SKIP_RETURN_CODE 77
                                          TIMEOUT ${timeout} RESOURCE_LOCK browser LABELS browser)
endfunction()

pathlet_browser_test(Browser.Page page.test.mjs 180)
pathlet_browser_test(Browser.Screenshot screenshot.test.mjs 180)
# Prints its table and fails only when the page cannot be measured at all.
pathlet_browser_test(Browser.Figures figures.mjs 300)
