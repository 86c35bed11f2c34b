#include "flow/LevelStars.h"

#include <limits>

#include "puzzle/EventManager.h"

namespace Tavro::Pathlet {

void LevelStars::OnEnable() {
  EventManager::onLevelFail.Subscribe(this, &LevelStars::LevelFailed);
  EventManager::onDisplayHint.Subscribe(this, &LevelStars::HintDisplayed);
  EventManager::onPathCompleted.Subscribe(this, &LevelStars::PathCompleted);
}

void LevelStars::OnDisable() {
  EventManager::onLevelFail.Unsubscribe(this, &LevelStars::LevelFailed);
  EventManager::onDisplayHint.Unsubscribe(this, &LevelStars::HintDisplayed);
  EventManager::onPathCompleted.Unsubscribe(this, &LevelStars::PathCompleted);
}

std::int32_t LevelStars::StarCount() const {
  if (_hintShown) return 1;
  return _failCount > 0 ? 2 : MaxStars;
}

std::string LevelStars::StarsText(std::int32_t stars) {
  std::string text;
  for (std::int32_t i = 0; i < MaxStars; ++i) {
    if (i > 0) text += ' ';
    text += i < stars ? "★" : "☆";
  }
  return text;
}

void LevelStars::LevelFailed() {
  // The count stops at its top rather than overflow, however long a level is played.
  if (_failCount < std::numeric_limits<std::int32_t>::max()) ++_failCount;
}

void LevelStars::HintDisplayed() {
  _hintShown = true;
}

void LevelStars::PathCompleted(bool isPathCompleted) {
  if (!isPathCompleted) return;
  if (engine::Text* label = starsLabel.get()) label->text = StarsText(StarCount());
}

}  // namespace Tavro::Pathlet
