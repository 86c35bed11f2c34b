// The pointer commands of ScriptRunner: single events, drags and strokes along the level's
// splines. Each step of a gesture is one frame.
#include <cmath>
#include <vector>

#include "frontends/sim/ScriptRunner.h"
#include "platform/core/Object.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/TubeGenerator.h"
#include "puzzle/HintManager.h"
#include "puzzle/NodeData.h"
#include "puzzle/PathDrawing.h"

namespace sim {
namespace {

constexpr const char* NoLevel = "no level is loaded";

// Narrows t to float and blends x and y separately: from (100, 200) to (300, 600), t = 0.5 gives
// (200, 400).
engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, double t) {
  const float s = static_cast<float>(t);
  return {a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s};
}

}  // namespace

// Press, move and release only change the input and return without running a frame, so the game
// can react to them only once a later command runs one. Tap and drag run their own frames.
ScriptRunner::Outcome ScriptRunner::Pointer(const ScriptCommand& command) {
  if (Outcome o = NeedRunning()) return o;
  engine::ScriptedInput& input = process_->input();
  const bool world = IsWorldPoint(command.kind);
  engine::Vec2 point;
  // A release carries no coordinates, so the command's values are left unread for it.
  if (command.kind != CommandKind::Release)
    if (Outcome o = Screen(command, 0, world, point)) return o;

  switch (command.kind) {
    case CommandKind::Press:
    case CommandKind::PressWorld:
      input.Press(point);
      return std::nullopt;
    case CommandKind::Move:
    case CommandKind::MoveWorld:
      input.Move(point);
      return std::nullopt;
    case CommandKind::Release:
      input.Release();
      return std::nullopt;
    case CommandKind::Tap:
    case CommandKind::TapWorld:
      input.Press(point);
      // Press and release are given a frame each, so the game gets one frame with the pointer
      // down. A false result from RunFrame means the game has quit, which ends the command without
      // an error.
      if (!process_->RunFrame()) return std::nullopt;
      input.Release();
      process_->RunFrame();
      return std::nullopt;
    case CommandKind::Drag:
    case CommandKind::DragWorld: {
      engine::Vec2 end;
      // Values 0 and 1 are the start, 2 and 3 the end, and value 4 the duration in seconds.
      if (Outcome o = Screen(command, 2, world, end)) return o;
      return Drag(point, end, command.values[4]);
    }
    default:
      return "not a pointer command";
  }
}

// Spends one frame on the press, one on each move and one on the release. With 3 steps that is
// five frames: down at the start, moves to 1/3, 2/3 and the end, then up. The release thus comes a
// frame after the end point is reached.
ScriptRunner::Outcome ScriptRunner::Drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
  engine::ScriptedInput& input = process_->input();
  input.Press(from);
  if (!process_->RunFrame()) return std::nullopt;
  const std::int64_t steps = StepsFor(seconds);
  for (std::int64_t i = 1; i <= steps; ++i) {
    input.Move(Lerp(from, to, static_cast<double>(i) / static_cast<double>(steps)));
    if (!process_->RunFrame()) return std::nullopt;
  }
  input.Release();
  process_->RunFrame();
  return std::nullopt;
}

// Expects the pointer to be down already, and begins one step past `from`: going from 1 to 0 in 4
// steps visits 0.75, 0.5, 0.25 and 0. A quit returns none just as a finished stroke does, so a
// caller that has more to do must check running() itself.
ScriptRunner::Outcome ScriptRunner::Follow(const engine::Ref<engine::SplineComputer>& spline,
                                           double from, double to, std::int64_t steps) {
  for (std::int64_t i = 1; i <= steps; ++i) {
    // Frames run between steps: a skip or a reload may take the level away.
    if (!spline) return "the level went away during the stroke";
    const double f = from + (to - from) * static_cast<double>(i) / static_cast<double>(steps);
    // The point is projected anew at each step, so it stays on the spline even if the camera moves
    // during the stroke.
    std::optional<engine::Vec2> point = ScreenOf(spline->EvaluatePosition(f));
    if (!point) return "no camera to place world points on the screen";
    process_->input().Move(*point);
    if (!process_->RunFrame()) return std::nullopt;
  }
  return std::nullopt;
}

// Leaves the pointer down at the end, so several strokes can be chained into one gesture; a
// release command has to finish it.
ScriptRunner::Outcome ScriptRunner::Stroke(int segment, bool fromStart, double seconds) {
  if (Outcome o = NeedRunning()) return o;
  const scenes::LevelView level = process_->level();
  if (!level) return NoLevel;
  std::vector<Tavro::Pathlet::PathDrawing*> drawings = level.pathDrawings();
  const auto count = static_cast<int>(drawings.size());
  if (segment >= count)
    return "segment " + std::to_string(segment) + " does not exist: the level has " +
           std::to_string(count) + " segments, numbered from 0";
  const engine::TubeGenerator* tube = drawings[static_cast<size_t>(segment)]->tubeGenerator();
  engine::Ref<engine::SplineComputer> spline = tube ? tube->spline.get() : nullptr;
  if (!spline) return "segment " + std::to_string(segment) + " has no spline";

  const double from = fromStart ? 0 : 1;
  // A pointer that is already held continues from where it is: no second press, and no extra frame
  // at this segment's start.
  if (!process_->input().held()) {
    std::optional<engine::Vec2> start = ScreenOf(spline->EvaluatePosition(from));
    if (!start) return "no camera to place world points on the screen";
    process_->input().Press(*start);
    if (!process_->RunFrame()) return std::nullopt;
  }
  return Follow(spline, from, 1 - from, StepsFor(seconds));
}

// Plays the whole solution as one gesture. Each step is resolved and timed before the press, so a
// missing segment or too low a speed is reported before any input reaches the game.
ScriptRunner::Outcome ScriptRunner::TraceSolution(double speed) {
  if (Outcome o = NeedRunning()) return o;
  const scenes::LevelView level = process_->level();
  if (!level) return NoLevel;
  const Tavro::Pathlet::HintManager* hint = level.hintManager();
  if (!hint || hint->nodesArray.empty()) return "the level has no solution";
  if (process_->input().held()) return "the pointer is already down (release it first)";

  struct Step {
    engine::Ref<engine::SplineComputer> spline;
    double from;
    std::int64_t frames;
  };
  std::vector<Step> steps;
  const double unitsPerFrame = speed / config_.fps;
  for (size_t i = 0; i < hint->nodesArray.size(); ++i) {
    const Tavro::Pathlet::NodeData* node = hint->nodesArray[i].get();
    if (!node || !node->splineComputer)
      return "solution step " + std::to_string(i) + " has no segment";
    const double length = node->splineComputer->CalculateLength();
    // Rounds up so the pace never exceeds the speed asked for, give or take the tolerance. At
    // speed 6 and 60 fps a frame covers 0.1 units, so length 2.5 takes 25 frames; the 1e-6 stops a
    // quotient a hair above 25 from becoming 26. A zero length still gets one frame.
    const double frames = std::max(1.0, std::ceil(length / unitsPerFrame - 1e-6));
    // Checked while still a double: a speed of 0 makes the count infinite, and converting that to
    // an integer would be undefined.
    if (!(frames <= Script::MaxFrames)) return "the speed is too low for this level";
    // ClipFrom walks the spline from 0 to 1, other clip types from 1 to 0.
    const double from = node->clipType == Tavro::Pathlet::ClipType::ClipFrom ? 0 : 1;
    steps.push_back({node->splineComputer, from, static_cast<std::int64_t>(frames)});
  }

  std::optional<engine::Vec2> start =
      ScreenOf(steps.front().spline->EvaluatePosition(steps.front().from));
  if (!start) return "no camera to place world points on the screen";
  process_->input().Press(*start);
  if (!process_->RunFrame()) return std::nullopt;
  // The pointer stays down between segments, moving straight from the end of one to the first step
  // of the next.
  for (const Step& step : steps)
    if (Outcome o = Follow(step.spline, step.from, 1 - step.from, step.frames)) return o;
  // A quit during the stroke leaves nothing to release.
  if (!process_->running()) return std::nullopt;
  process_->input().Release();
  process_->RunFrame();
  return std::nullopt;
}

}  // namespace sim
