# The sanitizer and fuzz builds compile each folder of a target as one file (a unity build), the
# layers' folders and the tests' alike. Most of a file's compile time goes to what it
# instantiates from the headers every file of the folder includes (JSON, GoogleTest, the standard
# library); once a folder, these builds take a quarter to a third less time. So a name at file
# scope, in an anonymous namespace too, must not repeat one of another file in its folder. The
# folders in PATHLET_FILE_BY_FILE still hold such names (each service of the sdk keeps its
# backend in a Slot() of its own, for one) and are compiled file by file there too, as every
# folder is in the normal build.
set(PATHLET_FILE_BY_FILE src/platform/core src/platform/sdk src/platform/ads src/puzzle src/scenes tools/levels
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
#   pathlet_layer(<target> DIRS <folder>... [USES <target>...] [EXCLUDE <file>...] [PUBLIC_LIBS ...])
#
# The include root is a folder in the build tree that holds a link to each of the layer's source
# folders under its include path (src/platform/core is reached as "platform/core/..."), and
# nothing else. A file sees the headers of its own layer and of the layers it USES (and theirs),
# and a header of any other layer is simply not found: the compiler enforces the direction of
# the layers. Includes are always written from the include root ("platform/core/Log.h"); a
# relative include ("../x.h") would get around this, and the format check refuses them.
function(pathlet_layer target)
  cmake_parse_arguments(LAYER "" "" "DIRS;USES;EXCLUDE" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(sources)
  foreach(dir IN LISTS LAYER_DIRS)
    # src/platform/core -> platform/core; tools/levels -> levels
    string(REGEX REPLACE "^(src|tools)/" "" path ${dir})
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${root}/${path} SYMBOLIC)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    pathlet_pick_build_forms(found)
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS LAYER_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${LAYER_USES})
  pathlet_unity_by_folder(${target})
endfunction()

# A test that a layer cannot see a header above it: a file that includes <header>, built against
# <target> alone, must fail with the header not found.
function(pathlet_layer_probe name target header)
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tests/layering/IncludeProbe.cpp)
  target_link_libraries(${name} PRIVATE ${target})
  target_compile_definitions(${name} PRIVATE PROBE_HEADER="${header}")
  add_test(NAME Layering.${name} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target
                                         ${name})
  # Two builds in one tree at once would share ninja's log.
  set_tests_properties(Layering.${name} PROPERTIES PASS_REGULAR_EXPRESSION
                       "${header}: No such file or directory" RESOURCE_LOCK build_tree)
endfunction()
