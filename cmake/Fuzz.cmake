# libFuzzer programs for every reader of outside input, one a target: pathlet-fuzz-<target>, run
# by scripts/fuzz.sh on its seeds (tests/fuzz/corpus/<target>) with its dictionary
# (tests/fuzz/<target>.dict). A build of its own (build-fuzz/), since everything in it carries
# the fuzzer's coverage feedback and the sanitizers.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "PATHLET_FUZZ needs clang, whose libFuzzer it links; this build uses "
                      "${CMAKE_CXX_COMPILER_ID}. Configure a build of its own with "
                      "CC=clang-14 CXX=clang++-14 (scripts/fuzz.sh does).")
endif()

# Any fault aborts at once, so that libFuzzer sees it and keeps the input. Without clang's
# function-type check, as in the sanitizer build (GCC has none): clang 14 emits the check's
# prologue data across sections for a coroutine that is a static member or free function, and
# its assembler then refuses the file ("Cannot represent a difference across sections").
set(PATHLET_FUZZ_SANITIZERS address,undefined)
set(PATHLET_FUZZ_FLAGS -fno-omit-frame-pointer -fno-sanitize-recover=all -fno-sanitize=function)

# Every target defined so far gets the coverage feedback and the sanitizers: the libraries the
# fuzzers link, and the programs, which must still link if someone builds them here.
get_property(pathlet_targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
foreach(target IN LISTS pathlet_targets)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "OBJECT_LIBRARY" OR type STREQUAL "EXECUTABLE")
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,${PATHLET_FUZZ_SANITIZERS}
                                             ${PATHLET_FUZZ_FLAGS})
  endif()
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE -fsanitize=${PATHLET_FUZZ_SANITIZERS})
  endif()
endforeach()

# pathlet_fuzzer(<target> <body function> <source> <library>...): tests/fuzz/entry/FuzzEntry.cpp
# calling the body, which lives in tests/fuzz/<source>.cpp, where the corpus test calls it too.
add_custom_target(pathlet_fuzzers)
function(pathlet_fuzzer target body source)
  set(program pathlet-fuzz-${target})
  add_executable(${program} tests/fuzz/entry/FuzzEntry.cpp tests/fuzz/${source}.cpp)
  target_include_directories(${program} PRIVATE tests)
  pathlet_sees_internals(${program})  # the bodies are tests, of internals too
  target_compile_definitions(${program} PRIVATE PATHLET_FUZZ_BODY=${body})
  target_compile_options(${program} PRIVATE -fsanitize=fuzzer,${PATHLET_FUZZ_SANITIZERS}
                                            ${PATHLET_FUZZ_FLAGS})
  target_link_options(${program} PRIVATE -fsanitize=fuzzer,${PATHLET_FUZZ_SANITIZERS})
  target_link_libraries(${program} PRIVATE ${ARGN})
  add_dependencies(pathlet_fuzzers ${program})
endfunction()

pathlet_fuzzer(level_loader FuzzLevelLoader LevelLoaderFuzz pathlet_scenes)
pathlet_fuzzer(level_content FuzzLevelContent LevelContentFuzz pathlet_content)
pathlet_fuzzer(store FuzzStore StoreFuzz pathlet_core)
pathlet_fuzzer(hard_list FuzzHardList HardListFuzz pathlet_content)
pathlet_fuzzer(script FuzzScript ScriptFuzz pathlet_sim_core)
pathlet_fuzzer(remote_config FuzzRemoteConfig RemoteConfigFuzz pathlet_game)
pathlet_fuzzer(settings FuzzSettings SettingsFuzz pathlet_scenes)
pathlet_fuzzer(http_answer FuzzHttpAnswer HttpAnswerFuzz pathlet_net)
pathlet_fuzzer(outbox FuzzOutbox OutboxFuzz pathlet_analytics)
