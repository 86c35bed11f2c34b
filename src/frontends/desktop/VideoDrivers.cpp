#include "frontends/desktop/internal/VideoDrivers.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace desktop {
namespace {

// Drivers that draw into memory or nowhere.
bool ShowsNothing(std::string_view driver) {
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

bool IsAbsolutePath(const char* value) {
  return value && value[0] == '/';
}

// libwayland writes a complaint of its own to standard error when it has nowhere to look for a
// compositor (no runtime folder, no socket named by a full path); it could not connect anyway.
bool WaylandHasNowhereToLook() {
  return !SDL_getenv("WAYLAND_SOCKET") && !IsAbsolutePath(SDL_getenv("WAYLAND_DISPLAY")) &&
         !IsAbsolutePath(SDL_getenv("XDG_RUNTIME_DIR"));
}

// SDL's driver list without the drivers that show nothing, for SDL_VIDEODRIVER: "x11,KMSDRM".
std::string OnScreenDrivers() {
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view name = SDL_GetVideoDriver(i);
    if (ShowsNothing(name) || (name == "wayland" && WaylandHasNowhereToLook())) continue;
    list += (list.empty() ? "" : ",") + std::string(name);
  }
  return list;
}

void NoDisplay(const char* why) {
  std::fprintf(stderr, "pathlet: cannot open a display (%s); pathlet-sim runs the game headless\n",
               why);
}

}  // namespace

bool StartVideo() {
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  if (!chosen || !*chosen) {
    const std::string drivers = OnScreenDrivers();
    if (drivers.empty()) {
      NoDisplay("this SDL has no driver that draws on a screen");
      return false;
    }
    // Overrides an empty SDL_VIDEODRIVER, which SDL reads as no choice.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    NoDisplay(SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace desktop
