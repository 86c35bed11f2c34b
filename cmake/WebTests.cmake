# The web build's tests, under node: the unit tests that need no thread, and the simulator's
# traces compared byte for byte with the native simulator's.
# GoogleTest from Debian's sources (libgtest-dev ships them), built for this engine. No threads:
# its own locks then compile to nothing.
set(PATHLET_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
if(NOT EXISTS ${PATHLET_GTEST_SOURCE}/googletest/src/gtest-all.cc)
  message(FATAL_ERROR "GoogleTest's sources are missing in ${PATHLET_GTEST_SOURCE}: "
                      "scripts/install-deps.sh installs them (libgtest-dev, libgmock-dev)")
endif()
add_library(pathlet_web_gtest STATIC ${PATHLET_GTEST_SOURCE}/googletest/src/gtest-all.cc
                                     ${PATHLET_GTEST_SOURCE}/googlemock/src/gmock-all.cc
                                     ${PATHLET_GTEST_SOURCE}/googletest/src/gtest_main.cc)
target_include_directories(
  pathlet_web_gtest SYSTEM
  PUBLIC ${PATHLET_GTEST_SOURCE}/googletest/include ${PATHLET_GTEST_SOURCE}/googlemock/include
  PRIVATE ${PATHLET_GTEST_SOURCE}/googletest ${PATHLET_GTEST_SOURCE}/googlemock)
target_compile_definitions(pathlet_web_gtest PUBLIC GTEST_HAS_PTHREAD=0)
target_compile_options(pathlet_web_gtest PRIVATE -w)  # not our code

# Every test of the native suite but those that start threads or need what this build does not
# have: a second process, a socket server, the desktop's window, the soak tool.
include(cmake/ThreadTests.cmake)
set(PATHLET_WEB_TEST_EXCLUDED
    ${PATHLET_THREAD_TESTS}
    tests/desktop
    tests/soak
    tests/tools
    tests/layering
    tests/fuzz/entry
    tests/fuzz/HttpAnswerFuzz.cpp  # a socket server on a thread of its own
    tests/platform/StoreCrashTest.cpp  # kills a writer process
    tests/platform/StoreRoomTest.cpp  # writes through /dev/full
    tests/sim/SimFullDiskTest.cpp  # runs the simulator in a mount namespace
    tests/content/LevelToolTest.cpp  # the tool's pictures start rsvg-convert
    # The same screens from the same code as natively; the rules are a native tool (tools/).
    tests/sim/SimScreenLayoutTest.cpp
    tests/platform/audio/AudioSdlBackendTest.cpp)
file(GLOB_RECURSE PATHLET_WEB_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
foreach(entry IN LISTS PATHLET_WEB_TEST_EXCLUDED)
  list(FILTER PATHLET_WEB_TEST_SOURCES EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${entry}(/|$)")
endforeach()
# A test's browser form in its native form's place; the browser-only tests (tests/web) as well.
pathlet_pick_build_forms(PATHLET_WEB_TEST_SOURCES)
add_executable(pathlet_web_tests ${PATHLET_WEB_TEST_SOURCES})
target_include_directories(pathlet_web_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
pathlet_sees_internals(pathlet_web_tests)
target_link_libraries(pathlet_web_tests PRIVATE pathlet_content pathlet_web_core pathlet_web_gtest)
target_compile_definitions(
  pathlet_web_tests PRIVATE PATHLET_FIXTURE_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
                            PATHLET_FUZZ_DIR="${CMAKE_SOURCE_DIR}/tests/fuzz")
target_link_options(pathlet_web_tests PRIVATE ${PATHLET_NODE_LINK})
# One run of the whole suite: node takes a quarter of a second to compile the module, which a
# ctest entry for each of the ~700 tests would pay each time.
add_test(NAME Web.UnitTests COMMAND ${PATHLET_NODE} $<TARGET_FILE:pathlet_web_tests> --gtest_brief=1)
set_tests_properties(Web.UnitTests PROPERTIES TIMEOUT 600
                                             ENVIRONMENT "${PATHLET_TEST_ENVIRONMENT}")

# The simulator under node gives the native simulator's traces: the README's examples, the whole
# sessions of the script corpus, each remote-configuration answer, and all 85 drawings traced.
add_test(NAME Web.SimTracesMatchNative
         COMMAND ${CMAKE_SOURCE_DIR}/tests/web/compare-traces.sh ${PATHLET_NATIVE_BUILD}/pathlet-sim
                 $<TARGET_FILE:pathlet-sim> examples/win.sim examples/interstitial.sim
                 examples/first-session.sim tests/fuzz/corpus/script/app_session.sim
                 tests/fuzz/corpus/script/ads_session.sim
                 tests/fuzz/corpus/script/sandbox_strokes.sim tests/web/remote-config.sim
                 --all-drawings
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(Web.SimTracesMatchNative PROPERTIES TIMEOUT 600
                                                    ENVIRONMENT "${PATHLET_TEST_ENVIRONMENT}")
pathlet_unity_by_folder(pathlet_web_tests)

# The layers hold in this build too: a layer above, another layer's internals, a climb with "..".
pathlet_layer_probe(web_core_sees_no_tween pathlet_core "platform/tween/Tween.h")
pathlet_layer_probe(web_platform_sees_no_flow pathlet_platform "flow/PrefsHandler.h")
pathlet_layer_probe(web_game_sees_no_adsdk_internals pathlet_game
                    "platform/adnetworks/internal/AdTrace.h")
pathlet_layer_probe(web_core_climbs_to_no_flow pathlet_core "platform/core/../../flow/PrefsHandler.h")
