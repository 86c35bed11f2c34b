# The browser build's programs: the simulator under node, the page's module, and the tests that
# run under node. scripts/web.sh configures it in build-web/.

# Programs for node read and write the machine's own files (NODERAWFS), so a script, its level
# files and its trace are the same paths as for the native ones.
set(PATHLET_NODE_LINK --pre-js ${CMAKE_SOURCE_DIR}/src/frontends/web/node-wasm.js -sENVIRONMENT=node
                      -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sTOTAL_STACK=1048576)
target_link_options(pathlet-sim PRIVATE ${PATHLET_NODE_LINK})
set_target_properties(pathlet-sim PROPERTIES LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/frontends/web/node-wasm.js)

# The native build whose programs the web build's tests compare against (the simulator's traces,
# the desktop's pictures); scripts/test.sh --web builds it first.
set(PATHLET_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "the native build the web tests compare with")

# The page and its module (build-web/site).
include(cmake/WebPage.cmake)
if(PATHLET_TESTS)
  enable_testing()
  include(cmake/TestEnvironment.cmake)
  include(cmake/WebTests.cmake)
  include(cmake/WebBrowserTests.cmake)
endif()
