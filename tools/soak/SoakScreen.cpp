#include "soak/internal/SoakScreen.h"

#include <algorithm>

#include "flow/LeveSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "scenes/LevelView.h"

namespace soak {
namespace {

// The objects whose showing the trace reports as "active" records, as the simulator names them.
constexpr std::string_view WatchedNames[] = {"Loading",       "NoAd",        "hud",
                                             "topBar",        "settingMenu", "levelCompleteMenu",
                                             "levelFailMenu", "failObject",  "tutorialParent",
                                             "rateUsPanel",   "thanksPanel", "idlePopup",
                                             "hardLevelUi",   "progressBar", "Level",
                                             "banner",        "mrec",        "interstitial",
                                             "rewarded",      "appOpen",     "consentForm"};

// Each of these must also stand in WatchedNames, or Covered could never find it.
constexpr std::string_view CoverNames[] = {"interstitial", "rewarded", "appOpen", "consentForm"};

void Walk(const engine::GameObject& object, std::vector<std::string_view>& shown,
          std::vector<std::string>& buttons) {
  // An inactive object hides its whole subtree.
  if (object.destroyed() || !object.activeSelf()) return;
  for (std::string_view watched : WatchedNames)
    if (object.name() == watched) shown.push_back(watched);
  // The name is stored as a string of its own, so the snapshot does not depend on the object
  // staying alive.
  if (const auto* button = object.GetComponent<engine::Button>())
    if (button->IsInteractable()) buttons.push_back(object.name());
  for (const engine::GameObject* child : object.children()) Walk(*child, shown, buttons);
}

template <class Names>
std::string Join(const Names& names) {
  std::string text;
  // The separator is left out while the text is empty: hud and Level give "hud, Level".
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + std::string(name);
  return text.empty() ? "nothing" : text;
}

}  // namespace

SoakScreen SoakScreen::Look() {
  SoakScreen screen;
  if (const engine::Runtime* runtime = engine::Runtime::CurrentOrNull())
    for (const engine::GameObject* root : runtime->RootObjects())
      Walk(*root, screen.shown_, screen.buttons_);
  return screen;
}

// A name outside WatchedNames gives false even when such an object is active.
bool SoakScreen::Shown(std::string_view name) const {
  return std::find(shown_.begin(), shown_.end(), name) != shown_.end();
}

bool SoakScreen::Clickable(std::string_view name) const {
  return std::find(buttons_.begin(), buttons_.end(), name) != buttons_.end();
}

bool SoakScreen::Covered() const {
  return std::any_of(std::begin(CoverNames), std::end(CoverNames),
                     [this](std::string_view name) { return Shown(name); });
}

std::optional<engine::Vec3> SoakScreen::SolutionStart() {
  const engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  if (!runtime) return std::nullopt;
  for (const engine::GameObject* root : runtime->RootObjects()) {
    const auto* spawner = root->GetComponent<Tavro::Pathlet::LeveSpawner>();
    // Roots without a spawned level are passed over. Once a level is found the search ends with
    // it: a missing hint, node or spline gives nullopt, and later roots are not tried.
    if (!spawner || root->destroyed() || !spawner->currentSpawnedLevel) continue;
    const scenes::LevelView level{spawner->currentSpawnedLevel.get(), std::nullopt};
    const Tavro::Pathlet::HintManager* hint = level.hintManager();
    if (!hint || hint->nodesArray.empty()) return std::nullopt;
    const Tavro::Pathlet::NodeData* first = hint->nodesArray.front().get();
    if (!first || !first->splineComputer) return std::nullopt;
    // The clip type decides which end of the first spline counts as the start: ClipFrom is
    // evaluated at 0, any other type at 1.
    return first->splineComputer->EvaluatePosition(
        first->clipType == Tavro::Pathlet::ClipType::ClipFrom ? 0 : 1);
  }
  return std::nullopt;
}

std::string SoakScreen::Describe() const {
  return "shown: " + Join(shown_) + "; buttons: " + Join(buttons_);
}

}  // namespace soak
