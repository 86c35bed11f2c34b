#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace platform_test {

// Every runtime test compares whole call sequences: ordering faults show up nowhere else.
using CallLog = std::vector<std::string>;

// Writes each lifecycle step it receives into a shared log as "Tag.Step", and runs the test's
// action (if any) inside that step, so a test can act from within a handler.
class Probe : public engine::Component {
 public:
  using Action = std::function<void(Probe&)>;
  struct Actions {
    Action awake{}, enable{}, start{}, update{}, disable{}, destroy{};
  };

  Probe(CallLog& log, std::string tag) : log_(&log), tag_(std::move(tag)) {}
  Probe(CallLog& log, std::string tag, Actions steps) : Probe(log, std::move(tag)) {
    actions = std::move(steps);
  }

  void Note(std::string_view what) { log_->push_back(tag_ + "." + std::string(what)); }
  const std::string& tag() const { return tag_; }

  Actions actions;
  bool logUpdates = true;  // off where a test runs many frames and only cares about other steps

 protected:
  void Awake() override { Step("Awake", actions.awake); }
  void OnEnable() override { Step("OnEnable", actions.enable); }
  void Start() override { Step("Start", actions.start); }
  void Update() override {
    if (logUpdates) Note("Update");
    if (actions.update) actions.update(*this);
  }
  void OnDisable() override { Step("OnDisable", actions.disable); }
  void OnDestroy() override { Step("OnDestroy", actions.destroy); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Step(std::string_view name, const Action& action) {
    Note(name);
    if (action) action(*this);
  }

  CallLog* log_;
  std::string tag_;
};

}  // namespace platform_test
