#pragma once

#include <string>
#include <utility>

#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "support/Probe.h"

namespace platform_test {

// A runtime on a fixed 1/fps clock with scripted input: deterministic frame by frame.
class TestRuntime {
 public:
  explicit TestRuntime(double fps = 60, engine::RuntimeConfig config = {})
      : clock(fps), rt(std::move(config), clock, input) {}

  // Runs one frame with a "frame N" marker in the log, so sequences show where frames begin.
  void Frame(CallLog& log) {
    log.push_back("frame " + std::to_string(engine::Time::frameCount() + 1));
    rt.RunFrame();
  }

  // A root (or child) object carrying one probe tagged with the object's name.
  Probe& Probed(CallLog& log, const std::string& name, engine::GameObject* parent = nullptr,
                Probe::Actions actions = Probe::Actions()) {
    return rt.CreateObject(name, parent).AddComponent<Probe>(log, name, std::move(actions));
  }

  engine::FixedStepClock clock;
  engine::ScriptedInput input;
  engine::Runtime rt;
};

}  // namespace platform_test
