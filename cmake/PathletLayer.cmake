# GCC 12 sees a string's move into a member, inlined at -O2, as writing past the string
# (-Warray-bounds, a false positive); where it says so depends on inlining, which a precompiled
# header moves. It stays a warning there; GCC 13 and clang keep it an error.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-error=array-bounds)
endif()

# The sanitizer and fuzz builds compile each folder of a target as one file (a unity build), the
# layers' folders and the tests' alike. Most of a file's compile time goes to what it
# instantiates from the headers every file of the folder includes (JSON, GoogleTest, the standard
# library); once a folder, these builds take a quarter to a third less time. So a name at file
# scope, in an anonymous namespace too, must not repeat one of another file in its folder. The
# folders in PATHLET_FILE_BY_FILE still hold such names (each service of the sdk keeps its
# backend in a Slot() of its own, for one) and are compiled file by file there too, as every
# folder is in the normal build.
set(PATHLET_FILE_BY_FILE src/platform/core src/platform/sdk src/platform/adnetworks src/puzzle src/scenes tools/levels
                         tools/sounds)
option(PATHLET_UNITY "compile each folder as one file in the normal build too (CI)" OFF)
function(pathlet_unity_by_folder target)
  if(NOT (PATHLET_SANITIZE OR PATHLET_TSAN OR PATHLET_FUZZ OR PATHLET_UNITY))
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    get_filename_component(folder ${source} DIRECTORY)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${folder})
    if(NOT folder IN_LIST PATHLET_FILE_BY_FILE)
      string(MAKE_C_IDENTIFIER ${folder} group)
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${group})
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# Two suffixes, one meaning each, for what the browser does differently (no thread, no zlib, no
# sockets):
# - X.web.cpp is the browser's form of X.cpp beside it: the web build (PATHLET_WEB) compiles it in
#   X.cpp's place, the native builds never. Both forms keep to X's header.
# - X.browser.cpp has no native form: only the web build compiles it.
# A X.web.cpp without its X.cpp, or a X.browser.cpp beside a X.cpp, is refused at configure time.
function(pathlet_pick_build_forms list)
  set(picked)
  foreach(source IN LISTS ${list})
    string(REGEX REPLACE "\\.(web|browser)\\.cpp$" ".cpp" native ${source})
    if(source MATCHES "\\.web\\.cpp$" AND NOT EXISTS ${native})
      message(FATAL_ERROR "${source} is named as the browser form of ${native}, which does not "
                          "exist: a file for the browser alone is named X.browser.cpp")
    elseif(source MATCHES "\\.browser\\.cpp$" AND EXISTS ${native})
      message(FATAL_ERROR "${source} sits beside ${native}: the browser form of a file is named "
                          "X.web.cpp, and X.browser.cpp is for a file with no native form")
    endif()
    if(source MATCHES "\\.(web|browser)\\.cpp$")
      if(PATHLET_WEB)
        list(APPEND picked ${source})
      endif()
      continue()
    endif()
    string(REGEX REPLACE "\\.cpp$" ".web.cpp" web ${source})
    if(NOT (PATHLET_WEB AND EXISTS ${web}))
      list(APPEND picked ${source})
    endif()
  endforeach()
  set(${list} ${picked} PARENT_SCOPE)
endfunction()

# The default build's debug information: line tables and function names (-g1), enough for a
# stack, a profile and a breakpoint by line, at about three quarters of the full information's
# compile time. PATHLET_DEBUG_INFO=2 gives the full information (locals and types) back.
# Code generation is the same at every level.
set(PATHLET_DEBUG_INFO 1 CACHE STRING "debug information level of RelWithDebInfo (-gN)")
string(REGEX REPLACE "(^| )-g[0-3]?( |$)" "\\1-g${PATHLET_DEBUG_INFO}\\2" CMAKE_CXX_FLAGS_RELWITHDEBINFO
       "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")

# The default build precompiles, for each layer, the standard headers nearly every file includes:
# parsed once a layer instead of once a file. The folder-as-one-file builds parse them once a
# folder already, and the browser's compiler is another; neither precompiles. A file still
# includes what it uses: PATHLET_HEADER_CHECK (below, CI) compiles every header on its own.
option(PATHLET_PCH "precompile the common standard headers of each layer" ON)
set(PATHLET_PCH_HEADERS <string> <string_view> <vector> <memory> <functional> <optional> <map>
                        <utility> <cstdint>)
# The layers where most files use the JSON library (the services' records, the outbox, the
# simulator's trace) precompile it too.
set(PATHLET_PCH_JSON_LAYERS pathlet_sdk pathlet_analytics pathlet_sim_core)
function(pathlet_precompile target)
  if(NOT PATHLET_PCH OR PATHLET_WEB OR PATHLET_SANITIZE OR PATHLET_TSAN OR PATHLET_FUZZ
     OR PATHLET_UNITY)
    return()
  endif()
  # Making the header costs about as much as compiling two files: a small layer parses its own.
  get_target_property(sources ${target} SOURCES)
  list(LENGTH sources count)
  if(count LESS 8)
    return()
  endif()
  set(headers ${PATHLET_PCH_HEADERS})
  if(target IN_LIST PATHLET_PCH_JSON_LAYERS)
    list(APPEND headers <nlohmann/json.hpp>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# PATHLET_HEADER_CHECK: target pathlet_headers_alone compiles each header of every layer as a file
# of its own, against the layer's include roots and nothing else, so that no header leans on
# what its includers (or a precompiled header) happened to include first. Only the headers are
# compiled, not the layers: about 40 CPU-seconds a hundred headers.
option(PATHLET_HEADER_CHECK "add pathlet_headers_alone, which compiles each header alone (CI)" OFF)
if(PATHLET_HEADER_CHECK AND NOT TARGET pathlet_headers_alone)
  add_custom_target(pathlet_headers_alone)
endif()
function(pathlet_headers_alone target)
  if(NOT PATHLET_HEADER_CHECK)
    return()
  endif()
  set(probes)
  foreach(dir IN LISTS ARGN)
    string(REGEX REPLACE "^(src|tools)/" "" path ${dir})
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    foreach(header IN LISTS headers)
      string(MAKE_C_IDENTIFIER ${path}/${header} name)
      set(probe ${CMAKE_BINARY_DIR}/headers-alone/${name}.cpp)
      file(CONFIGURE OUTPUT ${probe} CONTENT "#include \"${path}/${header}\"\n")
      list(APPEND probes ${probe})
    endforeach()
  endforeach()
  if(NOT probes)
    return()
  endif()
  # The layer's include roots and definitions, its libraries' too, without building the layer.
  add_library(${target}_headers OBJECT EXCLUDE_FROM_ALL ${probes})
  target_include_directories(${target}_headers
                             PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${target}_headers
                             PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  target_compile_options(${target}_headers PRIVATE -O0 -g0)
  add_dependencies(pathlet_headers_alone ${target}_headers)
endfunction()

# One library target per layer, each with an include root of its own.
#
#   pathlet_layer(<target> DIRS <folder>... [USES <target>...] [EXCLUDE <file>...])
#
# A layer's folder holds its public headers; its internal/ subfolder holds the headers that only
# the layer's own files (and the tests) include. Each layer has two include roots in the build
# tree, real folders that hold one link per header under its include path (src/platform/adnetworks is
# reached as "platform/adnetworks/..."), and nothing else:
#   build/include/<target>/platform/adnetworks/X.h                    the public headers, PUBLIC
#   build/include-internal/<target>/platform/adnetworks/internal/Y.h  the internal ones, PRIVATE
# A file sees the public headers of its own layer and of the layers it USES (and theirs), and
# the internal headers of its own layer only; any other header is simply not found, so the
# compiler enforces the direction of the layers and the privacy of internal/. Since the roots'
# folders are real and only their files are links, a ".." in an include path stays inside the
# root ("platform/core/../../flow/X.h" is not found from core); the format check refuses ".."
# in includes all the same. The files named by EXCLUDE (a program's main.cpp, built beside the
# library so that the tests link it) belong to the layer and see its internal headers too.
function(pathlet_layer target)
  cmake_parse_arguments(LAYER "" "" "DIRS;USES;EXCLUDE" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(internal_root ${CMAKE_BINARY_DIR}/include-internal/${target})
  # Made afresh each configure, so that a header moved or removed leaves no link behind.
  file(REMOVE_RECURSE ${root} ${internal_root})
  file(MAKE_DIRECTORY ${root} ${internal_root})
  set(sources)
  foreach(dir IN LISTS LAYER_DIRS)
    # src/platform/core -> platform/core; tools/levels -> levels
    string(REGEX REPLACE "^(src|tools)/" "" path ${dir})
    pathlet_link_headers(${dir} ${root}/${path})
    pathlet_link_headers(${dir}/internal ${internal_root}/${path}/internal)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    pathlet_pick_build_forms(found)
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS LAYER_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${file})
    set_property(SOURCE ${CMAKE_SOURCE_DIR}/${file} APPEND PROPERTY INCLUDE_DIRECTORIES
                                                           ${internal_root})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${root} PRIVATE ${internal_root})
  target_link_libraries(${target} PUBLIC ${LAYER_USES})
  set_property(GLOBAL APPEND PROPERTY PATHLET_INTERNAL_ROOTS ${internal_root})
  pathlet_unity_by_folder(${target})
  pathlet_precompile(${target})
  pathlet_headers_alone(${target} ${LAYER_DIRS})
endfunction()

# A link in <into> for each header of the source folder <dir> (none when it has no header).
function(pathlet_link_headers dir into)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  if(NOT headers)
    return()
  endif()
  file(MAKE_DIRECTORY ${into})
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${into}/${name} SYMBOLIC)
  endforeach()
endfunction()

# The tests (and the benchmarks) test internals: <target> sees every layer's internal headers.
# No library or program of the game may call this.
function(pathlet_sees_internals target)
  get_property(roots GLOBAL PROPERTY PATHLET_INTERNAL_ROOTS)
  target_include_directories(${target} PRIVATE ${roots})
endfunction()

# A test that a layer cannot see a header above it, another layer's internal header, or a header
# reached through "..": a file that includes <header>, built against <target> alone, must fail
# with the header not found. The header must exist in the sources (src/ or tools/), or the probe
# would pass for a file that was renamed or moved.
function(pathlet_layer_probe name target header)
  if(NOT (EXISTS ${CMAKE_SOURCE_DIR}/src/${header} OR EXISTS ${CMAKE_SOURCE_DIR}/tools/${header}))
    message(FATAL_ERROR "pathlet_layer_probe(${name}): ${header} is in neither src/ nor tools/")
  endif()
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tests/layering/IncludeProbe.cpp)
  target_link_libraries(${name} PRIVATE ${target})
  target_compile_definitions(${name} PRIVATE PROBE_HEADER="${header}")
  add_test(NAME Layering.${name} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target
                                         ${name})
  # GCC says "<header>: No such file or directory", clang (the web build's emcc) "'<header>' file
  # not found". Two builds in one tree at once would share ninja's log.
  set_tests_properties(
    Layering.${name}
    PROPERTIES PASS_REGULAR_EXPRESSION "${header}: No such file or directory;'${header}' file not found"
               RESOURCE_LOCK build_tree)
endfunction()
