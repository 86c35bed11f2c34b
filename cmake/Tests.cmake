# The GoogleTest suite, the helper programs it starts, and the layering probes.
find_package(GTest REQUIRED)
include(GoogleTest)
include(cmake/TestEnvironment.cmake)

# The outbox crash test kills this one while it records and uploads.
add_executable(pathlet-analytics-writer tools/analytics_writer/main.cpp)
target_link_libraries(pathlet-analytics-writer PRIVATE pathlet_analytics pathlet_command_line)

include(cmake/ThreadTests.cmake)
set(PATHLET_THREAD_TEST_LAYERS pathlet_analytics pathlet_sim_core)
if(PATHLET_TSAN)
  set(THREAD_TEST_SOURCES)
  foreach(entry IN LISTS PATHLET_THREAD_TESTS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${entry}
         ${CMAKE_SOURCE_DIR}/${entry}/*.cpp)
    if(entry MATCHES "\\.cpp$" AND NOT found)
      message(FATAL_ERROR "PATHLET_THREAD_TESTS names ${entry}, which does not exist")
    endif()
    list(APPEND THREAD_TEST_SOURCES ${found})
  endforeach()
  add_executable(pathlet_thread_tests ${THREAD_TEST_SOURCES})
  target_include_directories(pathlet_thread_tests PRIVATE tests)
  pathlet_sees_internals(pathlet_thread_tests)
  target_link_libraries(pathlet_thread_tests PRIVATE ${PATHLET_THREAD_TEST_LAYERS} GTest::gtest
                                                     GTest::gtest_main GTest::gmock ZLIB::ZLIB
                                                     PkgConfig::HTTPLIB)
  add_dependencies(pathlet_thread_tests pathlet-analytics-writer)
  target_compile_definitions(
    pathlet_thread_tests
    PRIVATE PATHLET_ANALYTICS_WRITER="$<TARGET_FILE:pathlet-analytics-writer>"
            PATHLET_FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(pathlet_thread_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES TIMEOUT 600 ${PATHLET_DISCOVERED_TEST_ENVIRONMENT})
  pathlet_unity_by_folder(pathlet_thread_tests)
  return()  # the rest of the suite has no place in this tree
endif()

file(GLOB_RECURSE TEST_SOURCES CONFIGURE_DEPENDS tests/*.cpp)
list(FILTER TEST_SOURCES EXCLUDE REGEX "/tests/layering/")
# X.web.cpp and X.browser.cpp tests are the browser build's own (cmake/WebTests.cmake).
pathlet_pick_build_forms(TEST_SOURCES)
# The libFuzzer entry points bring their own main(); the fuzz targets' bodies are tested here.
list(FILTER TEST_SOURCES EXCLUDE REGEX "/tests/fuzz/entry/")
add_executable(pathlet_tests ${TEST_SOURCES})
target_include_directories(pathlet_tests PRIVATE tests)
# The tests test internals too: they see every layer's internal/ headers.
pathlet_sees_internals(pathlet_tests)
# Nearly every test file includes GoogleTest and the JSON library, and most the runtime's standard
# headers (files, clocks, locks); parsed once for all of them.
target_precompile_headers(pathlet_tests PRIVATE <gtest/gtest.h> <nlohmann/json.hpp> <string>
                          <vector> <memory> <functional> <optional> <map> <filesystem> <chrono>
                          <mutex> <deque>)
# Test code is compiled for the compiler's time, not for speed: -O1 in the optimised builds (the
# code under test keeps its own level in its libraries). It took about a fifth off each test
# object's compile.
target_compile_options(pathlet_tests PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
target_link_libraries(pathlet_tests PRIVATE pathlet_content pathlet_soak pathlet_desktop_core pathlet_sounds
                                            pathlet_layoutcheck_command pathlet_contactsheet
                                            PkgConfig::CAIRO
                                            GTest::gtest GTest::gtest_main GTest::gmock ZLIB::ZLIB
                                            PkgConfig::HTTPLIB)
# The store crash test kills this writer at random moments.
add_executable(pathlet-store-writer tools/store_writer/main.cpp)
target_link_libraries(pathlet-store-writer PRIVATE pathlet_core pathlet_command_line)
add_dependencies(pathlet_tests pathlet-store-writer pathlet-analytics-writer pathlet pathlet-sim)
target_compile_definitions(
  pathlet_tests
  PRIVATE PATHLET_STORE_WRITER="$<TARGET_FILE:pathlet-store-writer>"
          PATHLET_ANALYTICS_WRITER="$<TARGET_FILE:pathlet-analytics-writer>"
          PATHLET_DESKTOP_BINARY="$<TARGET_FILE:pathlet>"
          PATHLET_SIM_BINARY="$<TARGET_FILE:pathlet-sim>"
          PATHLET_FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures"
          PATHLET_FUZZ_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz"
          PATHLET_SOUND_DIR="${PATHLET_SOUND_DIR}")
gtest_discover_tests(pathlet_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                     PROPERTIES TIMEOUT 600 ${PATHLET_DISCOVERED_TEST_ENVIRONMENT})
pathlet_unity_by_folder(pathlet_tests)

# The default build compiles the tests in batches of up to PATHLET_TEST_BATCH files of one folder
# (a file of their own to each, as CI's builds compile a folder): what the test files instantiate
# from GoogleTest, the JSON library and the runtime is then made once a batch, not once a file.
# An edited test recompiles its batch; 1 compiles each test file alone.
set(PATHLET_TEST_BATCH 8 CACHE STRING "test files of one folder compiled as one (1: file by file)")
function(pathlet_test_batches target size)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    get_filename_component(folder ${source} DIRECTORY)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER ${folder} group)
    if(NOT DEFINED seen_${group})
      set(seen_${group} 0)
    endif()
    math(EXPR batch "${seen_${group}} / ${size}")
    math(EXPR seen_${group} "${seen_${group}} + 1")
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${group}_${batch})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
if(PATHLET_TEST_BATCH GREATER 1 AND NOT (PATHLET_SANITIZE OR PATHLET_FUZZ OR PATHLET_UNITY))
  pathlet_test_batches(pathlet_tests ${PATHLET_TEST_BATCH})
endif()

# Each layer is refused the headers of the layers above it.
pathlet_layer_probe(core_sees_no_tween pathlet_core "platform/tween/Tween.h")
pathlet_layer_probe(core_sees_no_spline pathlet_core "platform/spline/Spline.h")
pathlet_layer_probe(core_sees_no_net pathlet_core "platform/net/HttpClient.h")
pathlet_layer_probe(ui_sees_no_render pathlet_ui "platform/render/DrawList.h")
pathlet_layer_probe(render_sees_no_spline pathlet_render "platform/spline/Spline.h")
pathlet_layer_probe(platform_sees_no_puzzle pathlet_platform "puzzle/EventManager.h")
pathlet_layer_probe(platform_sees_no_flow pathlet_platform "flow/PrefsHandler.h")
pathlet_layer_probe(platform_sees_no_services pathlet_platform "services/GameManager.h")
pathlet_layer_probe(platform_sees_no_shell pathlet_platform "shell/SharedUI.h")
pathlet_layer_probe(platform_sees_no_ads pathlet_platform "ads/AdsCaller.h")
pathlet_layer_probe(adsdk_sees_no_net pathlet_adsdk "platform/net/HttpClient.h")
pathlet_layer_probe(review_sees_no_adsdk pathlet_review "platform/adnetworks/AdSdks.h")
pathlet_layer_probe(game_sees_no_scenes pathlet_game "scenes/SandboxScene.h")
pathlet_layer_probe(scenes_see_no_frontend pathlet_scenes "frontends/sim/Script.h")
# A layer's internal/ headers are its own: no layer above sees them, the game's nor the front
# ends' (the tests do, see pathlet_sees_internals).
pathlet_layer_probe(game_sees_no_adsdk_internals pathlet_game "platform/adnetworks/internal/AdTrace.h")
pathlet_layer_probe(scenes_see_no_game_internals pathlet_scenes "services/internal/PrefListner.h")
pathlet_layer_probe(desktop_sees_no_sim_internals pathlet_desktop_core
                    "frontends/sim/internal/TraceWriter.h")
# The include roots hold links to files, not to folders, so ".." cannot climb out of one into the
# sources (where flow/ sits beside platform/).
pathlet_layer_probe(core_climbs_to_no_flow pathlet_core "platform/core/../../flow/PrefsHandler.h")
# The layout rules judge the simulator's record alone, so that no change to the game moves them.
pathlet_layer_probe(layoutcheck_sees_no_platform pathlet_layoutcheck "platform/core/Log.h")

# One meaning per suffix: X.web.cpp replaces X.cpp in the browser build, X.browser.cpp is the
# browser's alone, and a file named against its meaning is a configure error that names it.
function(pathlet_build_forms_case name web files expected)
  add_test(NAME BuildForms.${name}
           COMMAND ${CMAKE_COMMAND} -DFILES=${files} -DWEB=${web}
                   -DDIR=${CMAKE_BINARY_DIR}/build-forms/${name}
                   -P ${CMAKE_SOURCE_DIR}/tests/buildforms/pick.cmake)
  set_tests_properties(BuildForms.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
endfunction()
pathlet_build_forms_case(native_build OFF "Twin.cpp,Twin.web.cpp,Alone.browser.cpp"
                         "picked: Twin.cpp\n")
pathlet_build_forms_case(browser_build ON "Twin.cpp,Twin.web.cpp,Alone.browser.cpp"
                         "picked: Alone.browser.cpp Twin.web.cpp\n")
pathlet_build_forms_case(web_form_without_native OFF "Lone.web.cpp"
                         "Lone\\.web\\.cpp[ \n]+is[ \n]+named[ \n]+as[ \n]+the[ \n]+browser")
pathlet_build_forms_case(browser_file_beside_native ON "Pair.cpp,Pair.browser.cpp"
                         "Pair\\.browser\\.cpp[ \n]+sits[ \n]+beside")

# A short soak through the app keeps the soak's driver working as the game grows; the long runs
# are scripts/soak.sh's.
add_test(NAME Soak.TwentyLevels COMMAND pathlet-soak --levels 20 --seed 2)
set_tests_properties(Soak.TwentyLevels PROPERTIES ENVIRONMENT "${PATHLET_TEST_ENVIRONMENT}")

# The README's examples, run as written from the repository's root.
function(pathlet_example name pattern)
  add_test(NAME Examples.${name}
           COMMAND ${CMAKE_SOURCE_DIR}/tests/examples/run-example.sh "${pattern}" ${ARGN}
           WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(Examples.${name} PROPERTIES ENVIRONMENT
                       "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
  set_property(TEST Examples.${name} APPEND PROPERTY ENVIRONMENT ${PATHLET_TEST_ENVIRONMENT})
endfunction()
pathlet_example(sim_win "\"onPathCompleted\",\"payload\":true" $<TARGET_FILE:pathlet-sim>
                examples/win.sim)
pathlet_example(sim_interstitial "\"op\":\"show-interstitial\"" $<TARGET_FILE:pathlet-sim>
                examples/interstitial.sim)
pathlet_example(sim_win_stdin "\"k\":\"state\"" sh -c "$<TARGET_FILE:pathlet-sim> < examples/win.sim")
pathlet_example(levels_check_one "^$" $<TARGET_FILE:pathlet-levels> check resources/Levels/12.json)
pathlet_example(levels_check_all "^$" $<TARGET_FILE:pathlet-levels> check)
pathlet_example(levels_difficulty "rank correlation" $<TARGET_FILE:pathlet-levels> difficulty
                --markdown)
pathlet_example(desktop_level_file "" $<TARGET_FILE:pathlet> --level-file examples/triangle.json
                --screenshot ${CMAKE_BINARY_DIR}/example-shot.png --frames 10)

# The programs' --help and --version, and the scripts' refusals.
include(cmake/ProgramTests.cmake)
