# The game in the browser: the page's module pathlet-web and the site it is served from,
# build-web/site (scripts/web.sh builds and serves it). Part of the web build only
# (cmake/Web.cmake includes it).

find_program(PATHLET_RSVG_CONVERT rsvg-convert REQUIRED)  # the icons' pictures (librsvg2-bin)
# The page's font is the desktop's, PATHLET_FONT (cmake/FontMetrics.cmake).

set(PATHLET_SITE ${CMAKE_BINARY_DIR}/site)
set(web_page ${CMAKE_SOURCE_DIR}/web)
set(web_src ${CMAKE_SOURCE_DIR}/src/frontends/web)

# The game's sound clips, synthesised by the desktop's tool (CMakeLists.txt), here run under
# node: the same bytes as the desktop's build/sounds, with nothing native to build first.
target_link_options(pathlet-sounds PRIVATE ${PATHLET_NODE_LINK})
set(sound_files)
foreach(clip IN LISTS PATHLET_SOUND_CLIPS)
  list(APPEND sound_files ${PATHLET_SITE}/sounds/${clip}.wav)
endforeach()
add_custom_command(OUTPUT ${sound_files}
                   COMMAND ${PATHLET_NODE} $<TARGET_FILE:pathlet-sounds> ${PATHLET_SITE}/sounds
                   DEPENDS pathlet-sounds
                   COMMENT "Synthesising the sound clips for the page")

# The page's backends: a layer above the scenes, as the desktop's is.
# It names the clips to preload from the sound tool's library.
pathlet_layer(pathlet_web_core DIRS src/frontends/web USES pathlet_scenes pathlet_sounds
              EXCLUDE src/frontends/web/main.cpp)
# A value of the page's address is quoted in its error line by the front ends' excerpt rule.
target_link_libraries(pathlet_web_core PRIVATE pathlet_command_line)
# The page's side of the calls the backends make, wherever the layer is linked (the page's unit
# tests too, which link the calls but never make them).
target_link_options(pathlet_web_core INTERFACE
                    "SHELL:--js-library ${web_src}/page-library.js")

# The module, written into the site. -Oz at the link: it came out smaller than -O3 once
# compressed, with the same frame times (docs/browser.md).
set(page_scripts ${web_src}/page-painter.js ${web_src}/page-audio.js ${web_src}/page-events.js
                 ${web_src}/page-pre.js)
add_executable(pathlet-web src/frontends/web/main.cpp)
target_link_libraries(pathlet-web PRIVATE pathlet_web_core)
set(page_link -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -lidbfs.js -Oz
              "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/resources@/resources")
foreach(script IN LISTS page_scripts)
  list(APPEND page_link "SHELL:--pre-js ${script}")
endforeach()
target_link_options(pathlet-web PRIVATE ${page_link})
file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
string(REPLACE ";" "\;" link_depends "${page_scripts};${web_src}/page-library.js;${resource_files}")
set_target_properties(pathlet-web PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PATHLET_SITE}
                                             LINK_DEPENDS "${link_depends}")

# The rest of the site: the page, its script and manifest, the font and the icons, then the
# service worker, whose cache is named after everything else so that a new build replaces it.
set(site_files)
foreach(file index.html pathlet.js manifest.webmanifest icons/icon.svg)
  add_custom_command(OUTPUT ${PATHLET_SITE}/${file}
                     COMMAND ${CMAKE_COMMAND} -E copy ${web_page}/${file} ${PATHLET_SITE}/${file}
                     DEPENDS ${web_page}/${file})
  list(APPEND site_files ${PATHLET_SITE}/${file})
endforeach()
add_custom_command(OUTPUT ${PATHLET_SITE}/DejaVuSans.ttf
                   COMMAND ${CMAKE_COMMAND} -E copy ${PATHLET_FONT} ${PATHLET_SITE}/DejaVuSans.ttf
                   DEPENDS ${PATHLET_FONT})
list(APPEND site_files ${PATHLET_SITE}/DejaVuSans.ttf)
# The deployment's settings file (see "Settings file" in docs/app.md): an empty one configures
# nothing, so nothing is fetched or sent; an address put in it is used from the next start.
# The service worker fetches it fresh while there is a network.
add_custom_command(OUTPUT ${PATHLET_SITE}/settings.json
                   COMMAND ${CMAKE_COMMAND} -E echo "{}" > ${PATHLET_SITE}/settings.json)
foreach(size 192 512)
  set(icon ${PATHLET_SITE}/icons/icon-${size}.png)
  add_custom_command(OUTPUT ${icon}
                     COMMAND ${PATHLET_RSVG_CONVERT} -w ${size} -h ${size} -o ${icon}
                             ${web_page}/icons/icon.svg
                     DEPENDS ${web_page}/icons/icon.svg ${PATHLET_SITE}/icons/icon.svg
                     COMMENT "Drawing the ${size} px icon")
  list(APPEND site_files ${icon})
endforeach()
list(APPEND site_files ${sound_files})

set(cached pathlet-web.js pathlet-web.wasm)
foreach(file IN LISTS site_files)
  file(RELATIVE_PATH relative ${PATHLET_SITE} ${file})
  list(APPEND cached ${relative})
endforeach()
string(REPLACE ";" "," cached "${cached}")
add_custom_command(OUTPUT ${PATHLET_SITE}/sw.js
                   COMMAND ${CMAKE_COMMAND} -DSITE=${PATHLET_SITE} -DFILES=${cached}
                           -DTEMPLATE=${web_page}/sw.js -P ${web_src}/ServiceWorker.cmake
                   DEPENDS ${site_files} pathlet-web ${web_page}/sw.js ${web_src}/ServiceWorker.cmake
                   COMMENT "Naming the service worker's cache after this build")
add_custom_target(pathlet_site ALL DEPENDS ${site_files} ${PATHLET_SITE}/sw.js
                                          ${PATHLET_SITE}/settings.json)
add_dependencies(pathlet_site pathlet-web)
