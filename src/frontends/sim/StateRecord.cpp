#include "frontends/sim/internal/StateRecord.h"

#include <cmath>
#include <string>

#include "frontends/sim/AppProcess.h"
#include "frontends/sim/internal/ActiveReporter.h"
#include "platform/core/GameObject.h"
#include "puzzle/PathDrawing.h"
#include "puzzle/SplineControllerHandler.h"
#include "services/GameManager.h"
#include "services/Sequence.h"

namespace sim {
namespace {

using nlohmann::ordered_json;

// Clip fractions to 4 decimals: finer than any visible difference, and stable to read.
double Fraction(double value) {
  // For example 0.123456 becomes 1234.56, rounds to 1235 and comes out as 0.1235; -0.00001 rounds
  // to -0 and comes out as 0.
  return std::round(value * 1e4) / 1e4 + 0.0;  // + 0.0 turns -0 into 0
}

// The drawing's own materials are compared first and give a role word; any other is reported by
// its own name. If two roles have the same material, the earlier test wins: basic, then fail, then
// filled.
ordered_json MaterialName(const Tavro::Pathlet::PathDrawing& drawing) {
  const auto* renderer = drawing.meshRenderer.get();
  if (!renderer || !renderer->material) return nullptr;
  const auto& material = renderer->material;
  if (material == drawing.basicMaterial) return "basic";
  if (material == drawing.failMaterial) return "fail";
  if (material == drawing.filledMaterial) return "filled";
  return material->name();
}

ordered_json Segment(const Tavro::Pathlet::PathDrawing& drawing) {
  // Stays an empty array when the drawing has no tube generator; otherwise it holds exactly two
  // numbers, from and then to.
  ordered_json clip = ordered_json::array();
  if (const engine::TubeGenerator* tube = drawing.tubeGenerator()) {
    clip.push_back(Fraction(tube->clipFrom()));
    clip.push_back(Fraction(tube->clipTo()));
  }
  // The JSON library reads a braced list as an object only while each element is a pair that
  // starts with a string; an element of another shape would turn the result into an array.
  return {
      {"filled", drawing.isDrawingComplete()}, {"clip", clip}, {"material", MaterialName(drawing)}};
}

}  // namespace

ordered_json StateRecord(AppProcess& process) {
  engine::Runtime& runtime = process.runtime();
  ordered_json state;
  // A closed app shows no scene; its store is still there.
  state["scene"] = process.running() ? ordered_json(runtime.activeScene().name) : nullptr;

  // Starts as an object, so an empty store is written as {} and not as null.
  ordered_json prefs = ordered_json::object();
  for (const auto& [key, value] : runtime.store().Values()) prefs[key] = value;
  state["prefs"] = std::move(prefs);

  const scenes::LevelView level = process.level();
  if (level) {
    ordered_json segments = ordered_json::array();
    for (const Tavro::Pathlet::PathDrawing* drawing : level.pathDrawings())
      segments.push_back(Segment(*drawing));
    ordered_json number = level.number ? ordered_json(*level.number) : nullptr;
    state["level"] = {{"number", number}, {"segments", std::move(segments)}};
  } else {
    state["level"] = nullptr;
  }

  // Asked for even when no level is loaded, so an empty LevelView has to answer with a null tracer
  // here.
  const Tavro::Pathlet::SplineControllerHandler* tracer = level.tracer();
  if (tracer)
    state["tracer"] = {{"dragging", tracer->isDragStart()},
                       {"blocked", tracer->isToBlockUserInput()}};
  else
    state["tracer"] = nullptr;

  // The root object's tuning values, once it exists: what the remote configuration changed.
  if (const GameManager* game = GameManager::instance) {
    // Remains an empty array when the manager has no level sequence, so "hardLevels" is present
    // whenever "tuning" is.
    ordered_json hard = ordered_json::array();
    if (game->levelSequence)
      for (std::int32_t index : game->levelSequence->sequenceArray) hard.push_back(index);
    state["tuning"] = {{"adTimer", game->adTimer},
                       {"firstAdTime", game->firstAdTime},
                       {"adTimerAfter25Levels", game->adTimerAfter25Levels},
                       {"autoCompleteRange", game->autoCompleteRange},
                       {"rateUsLevel", game->rateUsLevel},
                       {"isToShowSingleBanner", game->isToShowSingleBanner},
                       {"isToShowCollapsableBanner", game->isToShowCollapsableBanner},
                       {"isToShowHardLevel", game->isToShowHardLevel},
                       {"hardLevels", std::move(hard)}};
  }

  ordered_json active = ordered_json::array();
  if (process.running())
    for (engine::GameObject* root : runtime.RootObjects())
      for (const ActiveReporter* reporter : root->GetComponentsInChildren<ActiveReporter>())
        if (reporter->isPanel()) active.push_back(reporter->gameObject().name());
  state["active"] = std::move(active);
  return state;
}

}  // namespace sim
