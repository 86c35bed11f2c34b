# The font's metrics for the UI layer's text layout (src/platform/ui/TextLayout.h), made from the
# font file at build time by tools/fontmetrics (fontTools, Debian's python3-fonttools) into a
# source of the build tree: the same numbers in every build, native, sanitizer and web, with no
# copy of the font's data in the repository.
set(PATHLET_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    CACHE FILEPATH "the font every front end draws with (fonts-dejavu-core)")
if(NOT EXISTS ${PATHLET_FONT})
  message(FATAL_ERROR "The font ${PATHLET_FONT} is missing: scripts/install-deps.sh installs it "
                      "(fonts-dejavu-core)")
endif()
# Debian's Python, which python3-fonttools installs into: not a Python of the user's path (pyenv
# and the like have no fontTools), nor one of Emscripten's sysroot in the web build.
if(NOT DEFINED Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
  set(Python3_EXECUTABLE /usr/bin/python3)
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
execute_process(COMMAND ${Python3_EXECUTABLE} -c "import fontTools" RESULT_VARIABLE no_fonttools
                OUTPUT_QUIET ERROR_QUIET)
if(no_fonttools)
  message(FATAL_ERROR "${Python3_EXECUTABLE} has no fontTools: scripts/install-deps.sh installs "
                      "it (python3-fonttools)")
endif()

set(font_metrics_script ${CMAKE_SOURCE_DIR}/tools/fontmetrics/fontmetrics.py)
set(font_metrics_source ${CMAKE_BINARY_DIR}/generated/FontMetricsTable.cpp)
add_custom_command(OUTPUT ${font_metrics_source}
                   COMMAND ${Python3_EXECUTABLE} ${font_metrics_script} ${PATHLET_FONT}
                           ${font_metrics_source}
                   DEPENDS ${font_metrics_script} ${PATHLET_FONT}
                   COMMENT "Font metrics of ${PATHLET_FONT}" VERBATIM)
target_sources(pathlet_ui PRIVATE ${font_metrics_source})
