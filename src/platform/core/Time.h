#pragma once

#include <chrono>
#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

// Frame time as the game sees it. Game time advances by the frame's delta times the time
// scale; unscaled time and real time ignore the scale. All in seconds.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();  // game time at this frame
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float scale);  // negative counts as 0
  static std::int64_t frameCount();
};

// The device's local date and time. A runtime given a start date (the simulator) reads that date
// moved on by its own clock, so that a run reads the same every time.
class DateTime {
 public:
  static std::chrono::system_clock::time_point Now();
};

class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool isPaused();
  static bool isFocused();
  static void Quit();  // asks the front end to end the app after this frame
};

// The device screen, as the front end reports it.
class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static Rect safeArea();
  static int sleepTimeout();
  static void SetSleepTimeout(int value);
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

}  // namespace engine
