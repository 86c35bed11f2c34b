#include "frontends/desktop/internal/FrameSleep.h"

#include <SDL_syswm.h>

#include <cerrno>
#include <thread>

#ifdef __linux__
#include <poll.h>
#include <time.h>
#endif

namespace desktop {

int DisplayEventSource([[maybe_unused]] SDL_Window* window) {
#if defined(__linux__) && defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
      info.info.x11.display)
    return ConnectionNumber(info.info.x11.display);
#endif
  return -1;
}

#ifdef __linux__
namespace {

timespec At(std::chrono::steady_clock::time_point t) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch());
  return {static_cast<time_t>(ns.count() / 1'000'000'000),
          static_cast<long>(ns.count() % 1'000'000'000)};
}

void SleepToDeadline(std::chrono::steady_clock::time_point due) {
  // steady_clock is CLOCK_MONOTONIC; a signal's interruption sleeps on to the same deadline.
  const timespec at = At(due);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

}  // namespace

bool SleepUntil(std::chrono::steady_clock::time_point due, int eventSource) {
  if (eventSource < 0) {
    SleepToDeadline(due);
    return false;
  }
  const auto left = due - std::chrono::steady_clock::now();
  if (left <= std::chrono::steady_clock::duration::zero()) return false;
  // One system call both sleeps and watches the display; an event that wakes it early leaves
  // the rest of the frame to sleep.
  pollfd watched{eventSource, POLLIN, 0};
  const timespec wait = At(std::chrono::steady_clock::time_point(left));
  const int ready = ppoll(&watched, 1, &wait, nullptr);
  if (ready == 0) return false;
  SleepToDeadline(due);
  // An interrupted wait (ready < 0) saw nothing either way; the caller pumps to be sure.
  return true;
}
#else
bool SleepUntil(std::chrono::steady_clock::time_point due, int) {
  std::this_thread::sleep_until(due);
  return true;
}
#endif

}  // namespace desktop
