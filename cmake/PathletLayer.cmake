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
