/*
 * Answers the static time, application and screen calls from the current Runtime, which is looked
 * up anew on each call, so this code holds no state of its own.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace engine {
namespace {
const Runtime::TimeState& T() {
  return Runtime::Current().timeState();
}
const Runtime::ScreenState& S() {
  return Runtime::Current().screenState();
}
}  // namespace

float Time::deltaTime() {
  return static_cast<float>(T().delta);
}
float Time::unscaledDeltaTime() {
  return static_cast<float>(T().unscaledDelta);
}
float Time::time() {
  return static_cast<float>(T().time);
}
// Keeps the precision that time() gives up: past 131072 seconds, about 36 hours, neighbouring
// floats lie 1/64 s apart, roughly one frame at 60 fps.
double Time::timeAsDouble() {
  return T().time;
}
float Time::unscaledTime() {
  return static_cast<float>(T().unscaledTime);
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(T().realTime);
}
float Time::timeScale() {
  return T().timeScale;
}
void Time::SetTimeScale(float scale) {
  // With 0 as the first argument a NaN scale also ends as 0, because the comparison with it is
  // false.
  Runtime::Current().time_.timeScale = std::max(0.f, scale);
}
std::int64_t Time::frameCount() {
  return T().frame;
}

std::chrono::system_clock::time_point DateTime::Now() {
  const Runtime& runtime = Runtime::Current();
  if (!runtime.config().startDate) return std::chrono::system_clock::now();
  const auto since = std::chrono::duration<double>(runtime.timeState().realTime);
  // The cast is needed because fractional seconds do not convert implicitly to the system clock's
  // ticks; parts smaller than a tick are dropped.
  return *runtime.config().startDate +
         std::chrono::duration_cast<std::chrono::system_clock::duration>(since);
}

int Application::targetFrameRate() {
  return T().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
  Runtime::Current().time_.targetFrameRate = fps;
}
bool Application::isPaused() {
  return Runtime::Current().paused();
}
bool Application::isFocused() {
  return Runtime::Current().focused();
}
void Application::Quit() {
  Runtime::Current().RequestQuit();
}

int Screen::width() {
  return S().width;
}
int Screen::height() {
  return S().height;
}
float Screen::dpi() {
  return S().dpi;
}
Rect Screen::safeArea() {
  return S().safeArea;
}
int Screen::sleepTimeout() {
  return S().sleepTimeout;
}
void Screen::SetSleepTimeout(int value) {
  // Not clamped, since NeverSleep (-1) and SystemSetting (-2) are negative.
  Runtime::Current().screen_.sleepTimeout = value;
}

}  // namespace engine
