#pragma once

#include <SDL.h>

#include <chrono>

namespace desktop {

// What the window's display sends its events down: the X server's connection on X11, none (-1)
// elsewhere. Sleeping on it tells whether anything arrived meanwhile.
int DisplayEventSource(SDL_Window* window);

// Sleeps to `due` on the steady clock, to the deadline (no drift from waking and sleeping again).
// With an event source (not -1), the sleep also watches it: true when it had data to read
// during the sleep. It sleeps to `due` either way.
bool SleepUntil(std::chrono::steady_clock::time_point due, int eventSource);

}  // namespace desktop
