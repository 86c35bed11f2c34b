#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/TubeGenerator.h"
#include "puzzle/EventManager.h"
#include "puzzle/HintManager.h"
#include "puzzle/LevelManager.h"
#include "puzzle/PathDrawing.h"
#include "puzzle/SplineControllerHandler.h"
#include "scenes/SandboxScene.h"

namespace puzzle_test {

inline std::filesystem::path FixtureDir() {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "levels";
}

inline std::string FixtureText(std::string_view name) {
  std::ifstream in(FixtureDir() / (std::string(name) + ".json"));
  EXPECT_TRUE(in) << "missing fixture " << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The game signals in the order they were raised, as "name" or "name(payload)".
class SignalLog {
 public:
  using EM = Tavro::Pathlet::EventManager;
  SignalLog() {
    EM::onLineComplete.Subscribe(this, &SignalLog::LineComplete);
    EM::onCheckPathProgress.Subscribe(this, &SignalLog::CheckPathProgress);
    EM::onPathCompleted.Subscribe(this, &SignalLog::PathCompleted);
    EM::onLevelFail.Subscribe(this, &SignalLog::LevelFail);
  }
  ~SignalLog() {
    EM::onLineComplete.Unsubscribe(this, &SignalLog::LineComplete);
    EM::onCheckPathProgress.Unsubscribe(this, &SignalLog::CheckPathProgress);
    EM::onPathCompleted.Unsubscribe(this, &SignalLog::PathCompleted);
    EM::onLevelFail.Unsubscribe(this, &SignalLog::LevelFail);
  }
  SignalLog(const SignalLog&) = delete;
  SignalLog& operator=(const SignalLog&) = delete;

  int Count(std::string_view entry) const {
    int n = 0;
    for (const auto& e : entries)
      if (e == entry) ++n;
    return n;
  }

  std::vector<std::string> entries;

 private:
  void LineComplete() { entries.emplace_back("onLineComplete"); }
  void CheckPathProgress() { entries.emplace_back("onCheckPathProgress"); }
  void PathCompleted(bool done) {
    entries.emplace_back(done ? "onPathCompleted(true)" : "onPathCompleted(false)");
  }
  void LevelFail() { entries.emplace_back("onLevelFail"); }
};

// A sandbox on a 60 fps clock with one fixture level, driven by real pointer input in screen
// pixels. Nothing runs until the test's first Frame, so tuning values can be set first.
class Level {
 public:
  explicit Level(std::string_view fixture, scenes::SandboxScene::Options options = {})
      : rt(engine::RuntimeConfig{}, clock, input), sandbox(rt, std::move(options)) {
    EXPECT_TRUE(sandbox.LoadLevelText(FixtureText(fixture), std::string(fixture) + ".json"));
  }

  void Frame(int count = 1) { rt.RunFrames(count); }
  void Press(engine::Vec3 world) { input.Press(sandbox.ScreenPoint(world)); }
  void Move(engine::Vec3 world) { input.Move(sandbox.ScreenPoint(world)); }
  void Release() { input.Release(); }

  engine::Vec3 Junction(int j) const {
    return Object("Junction " + std::to_string(j)).transform().position();
  }
  // A point of segment k's spline, by fraction from its start.
  engine::Vec3 On(int k, double fraction) const {
    return Object("Segment " + std::to_string(k))
        .GetComponent<engine::SplineComputer>()
        ->EvaluatePosition(fraction);
  }
  // With the finger down: one frame per step along segment k, towards its end or its start.
  void Along(int k, bool towardsEnd, int steps = 20, double overshoot = 0) {
    for (int i = 1; i <= steps; ++i) {
      double f = static_cast<double>(i) / steps * (1 + overshoot);
      Move(On(k, towardsEnd ? f : 1 - f));
      Frame();
    }
  }
  // Press at the start of segment k's stroke and trace it to the other end.
  void Stroke(int k, bool fromEnd = false, int steps = 20) {
    Press(On(k, fromEnd ? 1 : 0));
    Frame();
    Along(k, !fromEnd, steps);
  }

  Tavro::Pathlet::SplineControllerHandler& tracer() const { return *sandbox.tracer(); }
  Tavro::Pathlet::LevelManager& referee() const { return *sandbox.levelManager(); }
  Tavro::Pathlet::HintManager& hint() const { return *sandbox.hintManager(); }
  Tavro::Pathlet::PathDrawing& drawing(int k) const {
    return *sandbox.pathDrawings().at(static_cast<size_t>(k));
  }
  bool Filled(int k) const { return drawing(k).isDrawingComplete(); }
  std::pair<double, double> Clip(int k) const {
    const engine::TubeGenerator* tube = drawing(k).tubeGenerator();
    return {tube->clipFrom(), tube->clipTo()};
  }
  std::string Look(int k) const {
    const auto& material = drawing(k).meshRenderer->material;
    const scenes::LevelLook& look = sandbox.look();
    if (material == look.drawingMaterial) return "basic";
    if (material == look.failMaterial) return "fail";
    if (material == look.completedMaterial) return "filled";
    return "other";
  }
  std::vector<bool> FilledFlags() const {
    std::vector<bool> flags;
    for (const auto* d : sandbox.pathDrawings()) flags.push_back(d->isDrawingComplete());
    return flags;
  }

  engine::LogCapture log;  // first: keeps the game's info lines out of the test output
  engine::FixedStepClock clock{60};
  engine::ScriptedInput input;
  engine::Runtime rt;
  scenes::SandboxScene sandbox;
  SignalLog signals;

 private:
  engine::GameObject& Object(const std::string& name) const {
    engine::GameObject* found = sandbox.levelRoot()->Find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
};

}  // namespace puzzle_test
