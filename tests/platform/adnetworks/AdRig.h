#pragma once

#include <cmath>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/adnetworks/SimulatedAdSdks.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"
#include "support/TestRuntime.h"

namespace platform_test {

using Lines = std::vector<std::string>;

// Written from the network threads and the main thread alike; each line says where it ran, so
// a test sees both what was answered and that it crossed threads.
class SharedLog {
 public:
  void Add(const std::string& what) {
    std::lock_guard lock(mutex_);
    lines_.push_back(what + (engine::MainThread::IsCurrent() ? " @main" : " @net"));
  }
  Lines Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(lines_, {});
  }

 private:
  std::mutex mutex_;
  Lines lines_;
};

// A runtime at 60 fps with the simulated networks, which answer after 0.5 s by default.
class AdRig {
 public:
  explicit AdRig(engine::RuntimeConfig config = {})
      : t(60, std::move(config)), ads(t.rt.Extension<engine::SimulatedAdSdks>()) {}

  void Frames(int count) { t.rt.RunFrames(count); }
  void Seconds(double seconds) { t.rt.RunFrames(static_cast<int>(std::lround(seconds * 60))); }
  void Apply(std::string_view setting) {
    engine::SimulatedAdSettings settings = ads.settings();
    ASSERT_EQ(settings.Apply(setting), std::nullopt);
    ads.SetSettings(settings);
  }

  TestRuntime t;
  engine::SimulatedAdSdks& ads;
  SharedLog log;
};

// A key the mediation network takes: 86 letters, digits, '-' and '_'.
inline std::string GoodSdkKey() {
  std::string key;
  for (int i = 0; i < 86; ++i) key += "abcXYZ019-_"[i % 11];
  return key;
}

}  // namespace platform_test
