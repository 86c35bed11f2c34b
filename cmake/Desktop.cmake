# The desktop game `pathlet`: SDL2 window, drawing, input, sound. Everything but main() is a
# library so that tests and benchmarks draw in-process.
find_package(SDL2 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# alsa-lib itself, only to quiet its own error lines (src/frontends/desktop/audio/AlsaMessages.h).
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
# The software renderer paints with cairo: exact edge coverage where SDL's own rasteriser
# snaps vertices to whole pixels.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)

# The sound clips in the build tree (pathlet-sounds, CMakeLists.txt).
set(PATHLET_SOUND_DIR ${CMAKE_BINARY_DIR}/sounds)
set(PATHLET_SOUND_FILES)
foreach(clip IN LISTS PATHLET_SOUND_CLIPS)
  list(APPEND PATHLET_SOUND_FILES ${PATHLET_SOUND_DIR}/${clip}.wav)
endforeach()
add_custom_command(OUTPUT ${PATHLET_SOUND_FILES}
                   COMMAND pathlet-sounds ${PATHLET_SOUND_DIR}
                   DEPENDS pathlet-sounds
                   COMMENT "Synthesising the sound clips")
add_custom_target(pathlet_sound_clips ALL DEPENDS ${PATHLET_SOUND_FILES})

# Sound (SDL2_mixer) and vibration (SDL haptics) behind the platform's interfaces; they know the
# platform only.
pathlet_layer(pathlet_desktop_audio DIRS src/frontends/desktop/audio src/frontends/desktop/haptics
              USES pathlet_platform)
target_link_libraries(pathlet_desktop_audio PUBLIC SDL2::SDL2 PkgConfig::SDL2_MIXER
                                            PRIVATE PkgConfig::ALSA)
# A sound file's path is quoted in its error line by the front ends' excerpt rule.
target_link_libraries(pathlet_desktop_audio PRIVATE pathlet_command_line)
target_compile_definitions(pathlet_desktop_audio PRIVATE PATHLET_SOUND_DIR="${PATHLET_SOUND_DIR}")
add_dependencies(pathlet_desktop_audio pathlet_sound_clips)

# The window; it plays simulator scripts through the simulator's library.
pathlet_layer(pathlet_desktop_core DIRS src/frontends/desktop
              USES pathlet_sim_core pathlet_desktop_audio EXCLUDE src/frontends/desktop/main.cpp)
target_link_libraries(pathlet_desktop_core PUBLIC SDL2::SDL2 PkgConfig::SDL2_TTF
                                                  PkgConfig::SDL2_IMAGE PkgConfig::CAIRO
                                           PRIVATE pathlet_command_line)
add_executable(pathlet src/frontends/desktop/main.cpp)
target_link_libraries(pathlet PRIVATE pathlet_desktop_core)
