# What a newcomer meets first: the programs' --help and --version, and the scripts' refusal of a
# bad command line. Part of the native suite (cmake/Tests.cmake includes it).

# Every program answers --help (and, where it has one, --version) with exit 0 and its text on
# standard output, writing nothing: not into the folder it is started in, nor home, data or
# temporary folders.
set(program_help_pattern "[Uu]sage")
set(program_version_pattern " ${PROJECT_VERSION}$")
function(pathlet_quiet_program target)
  cmake_parse_arguments(QUIET "VERSION" "PATTERN" "" ${ARGN})
  if(NOT QUIET_PATTERN)
    set(QUIET_PATTERN ${program_help_pattern})
  endif()
  add_test(NAME Programs.${target}.help_writes_nothing
           COMMAND ${CMAKE_SOURCE_DIR}/tests/programs/writes-nothing.sh "${QUIET_PATTERN}"
                   $<TARGET_FILE:${target}> --help)
  if(QUIET_VERSION)
    add_test(NAME Programs.${target}.version_writes_nothing
             COMMAND ${CMAKE_SOURCE_DIR}/tests/programs/writes-nothing.sh
                     "${program_version_pattern}" $<TARGET_FILE:${target}> --version)
  endif()
endfunction()
pathlet_quiet_program(pathlet VERSION)
pathlet_quiet_program(pathlet-sim VERSION)
pathlet_quiet_program(pathlet-demo VERSION)
pathlet_quiet_program(pathlet-sounds VERSION)
pathlet_quiet_program(pathlet-contact-sheet VERSION)
pathlet_quiet_program(pathlet-levels)
pathlet_quiet_program(pathlet-soak)
pathlet_quiet_program(pathlet-layout-check)
pathlet_quiet_program(pathlet-store-writer)
pathlet_quiet_program(pathlet-analytics-writer)
# GoogleTest's and Google Benchmark's own help texts.
pathlet_quiet_program(pathlet_tests PATTERN "--gtest_filter")
if(PATHLET_BENCHMARKS)
  pathlet_quiet_program(pathlet_bench PATTERN "--benchmark_filter")
endif()

# Every script refuses a missing or bad option with exit 2 and one line that names it and gives
# the usage, before it installs or builds anything (tests/scripts/expect-refusal.sh).
function(pathlet_script_refusal name word script)
  add_test(NAME Scripts.${name}
           COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/expect-refusal.sh "${word}"
                   ${CMAKE_SOURCE_DIR}/scripts/${script} ${ARGN})
  set_tests_properties(Scripts.${name} PROPERTIES TIMEOUT 60)
endfunction()
pathlet_script_refusal(web_port_without_value --port web.sh --no-serve --port)
pathlet_script_refusal(web_host_without_value --host web.sh --host)
pathlet_script_refusal(web_port_zero "'0'" web.sh --port 0)
pathlet_script_refusal(web_port_past_65535 "'65536'" web.sh --port 65536)
pathlet_script_refusal(web_port_not_a_number "'eighty'" web.sh --port eighty)
pathlet_script_refusal(web_unknown_option --serve web.sh --serve)
pathlet_script_refusal(fuzz_unknown_target "'nosuch'" fuzz.sh 30 5 store nosuch)
pathlet_script_refusal(fuzz_seconds_not_a_number SECONDS fuzz.sh half)
pathlet_script_refusal(fuzz_seconds_zero SECONDS fuzz.sh 0)
pathlet_script_refusal(fuzz_max_runs_bad MAX_RUNS fuzz.sh 30 -5)
pathlet_script_refusal(test_unknown_option --asan test.sh --asan)
pathlet_script_refusal(test_two_options "--tsan --web" test.sh --tsan --web)
pathlet_script_refusal(soak_levels_without_value --levels soak.sh --asan --levels)
pathlet_script_refusal(soak_levels_not_a_number --levels soak.sh --levels many)
pathlet_script_refusal(screenshots_unknown_option --sheet screenshots.sh --sheet)
pathlet_script_refusal(screenshots_unknown_shot "'nosuch'" screenshots.sh nosuch)
pathlet_script_refusal(format_unknown_option --chek format.sh --chek)
pathlet_script_refusal(install_deps_missing_list /nonexistent/deps.txt install-deps.sh
                       /nonexistent/deps.txt)

# The desktop game without a sound card (SDL's ALSA driver on a machine that has none, as CI's)
# says so in its own one line, with none of alsa-lib's before it.
add_test(NAME Programs.pathlet.one_line_about_the_sound_device
         COMMAND ${CMAKE_SOURCE_DIR}/tests/programs/one-sound-line.sh $<TARGET_FILE:pathlet>)
# SDL's system libraries leak a few KB that the leak checker cannot name (as for the examples).
set_tests_properties(Programs.pathlet.one_line_about_the_sound_device
                     PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
