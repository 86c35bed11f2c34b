# What the browser build (Emscripten 3.1.6, scripts/web.sh) builds with in place of the system
# libraries of the native one.
#
# - The header-only libraries (JSON, CLI11, tweeny) are Debian's own headers, reached through a
#   folder of links that holds them alone: the rest of /usr/include is the host's C library.
# - SQLite is compiled from the amalgamation that scripts/web.sh installs from the npm registry
#   (better-sqlite3, pinned in web/package-lock.json): Debian ships SQLite's source to nobody.
# - zlib, libcurl, cpp-httplib and threads are not part of this build. The files that use them
#   have browser forms (X.web.cpp beside X.cpp, see cmake/PathletLayer.cmake); the targets stand
#   empty so that the layers are declared once for both builds.
# - src/compat fills the gaps of Emscripten's older libc++ (its README lists them).

set(PATHLET_SQLITE_DIR ${CMAKE_SOURCE_DIR}/web/node_modules/better-sqlite3/deps/sqlite3
    CACHE PATH "the folder of sqlite3.c and sqlite3.h for the web build")
if(NOT EXISTS ${PATHLET_SQLITE_DIR}/sqlite3.c)
  message(FATAL_ERROR "The web build needs SQLite's amalgamation in ${PATHLET_SQLITE_DIR}: run "
                      "scripts/web.sh, which installs it (npm ci in web/).")
endif()

# Emscripten's optimiser runs on node and needs Debian's node modules (acorn) on its path,
# whoever starts the build.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The tests run under Debian's node. emcmake would add a flag for threads that node 20 refuses.
find_program(PATHLET_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PATHLET_NODE})

# Wasm's own exceptions: a smaller and faster module than Emscripten's JavaScript ones.
add_compile_options(-fwasm-exceptions)
# The coroutine shim's names come from std::experimental (src/compat/coroutine); EM_JS bodies are
# JavaScript, '$' included; a browser form may leave a member of the shared header unused.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension
                    -Wno-unused-private-field)
add_link_options(-fwasm-exceptions)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/compat)

set(host_headers ${CMAKE_BINARY_DIR}/host-include)
foreach(library nlohmann CLI tweeny)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "/usr/include/${library} is missing: scripts/install-deps.sh installs it")
  endif()
  file(MAKE_DIRECTORY ${host_headers})
  file(CREATE_LINK /usr/include/${library} ${host_headers}/${library} SYMBOLIC)
endforeach()

include_directories(SYSTEM ${host_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(CLI11::CLI11 INTERFACE IMPORTED)

enable_language(C)
add_library(pathlet_sqlite STATIC ${PATHLET_SQLITE_DIR}/sqlite3.c)
target_include_directories(pathlet_sqlite SYSTEM PUBLIC ${PATHLET_SQLITE_DIR})
# One thread, no extensions to load, and no write-ahead log: its index is shared memory, which
# the browser's file system cannot map, and no thread of ours checkpoints it. The outbox's
# "journal_mode=WAL" then leaves the rollback journal, on a file system in memory that the page
# copies to IndexedDB.
target_compile_definitions(pathlet_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                                                  SQLITE_OMIT_WAL)
target_compile_options(pathlet_sqlite PRIVATE -w)  # not our code
add_library(SQLite::SQLite3 ALIAS pathlet_sqlite)

foreach(absent Threads::Threads ZLIB::ZLIB CURL::libcurl PkgConfig::HTTPLIB)
  add_library(${absent} INTERFACE IMPORTED)
endforeach()
