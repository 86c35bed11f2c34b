#include "flow/ProgressBar.h"

#include <algorithm>
#include <vector>

#include "flow/PrefsHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "puzzle/EventManager.h"
#include "services/GameManager.h"

namespace Tavro::Pathlet {
namespace {

// A bar without a list shows what an empty list shows: no hard level anywhere.
const std::vector<std::int32_t>& HardLevelsOf(const std::shared_ptr<Sequence>& sequence) {
  // Static because the function returns a reference, which has to outlive the call.
  static const std::vector<std::int32_t> none;
  return sequence ? sequence->sequenceArray : none;
}

}  // namespace

void ProgressBar::Awake() {
  const GameManager* tuning = GameManager::instance;
  if (!tuning || !tuning->isToShowHardLevel) gameObject().SetActive(false);
}

void ProgressBar::OnEnable() {
  if (!hardLevelSequence) engine::Log::Error("ProgressBar: no hard-level list; the bar stays full");
  currentLevel = engine::PlayerPrefs::GetInt(PrefsHandler::CurrentLevel);
  if (IsHardLevel(currentLevel)) EventManager::InvokeShowHardLevel();
  UpdateProgressBar(0);
  EventManager::onPathCompleted.Subscribe(this, &ProgressBar::FillBarBg);
}

void ProgressBar::OnDisable() {
  EventManager::onPathCompleted.Unsubscribe(this, &ProgressBar::FillBarBg);
}

std::int32_t ProgressBar::GetNextSpecialLevel(std::int32_t level) const {
  const std::vector<std::int32_t>& hard = HardLevelsOf(hardLevelSequence);
  // Takes the first match in list order, so the list must ascend for this to be the nearest one:
  // with 5, 10, 15, level 10 gives 10 and level 11 gives 15.
  const auto found =
      std::find_if(hard.begin(), hard.end(), [level](std::int32_t h) { return h >= level; });
  return found == hard.end() ? -1 : *found;
}

std::int32_t ProgressBar::GetPreviousSpecialLevel(std::int32_t level) const {
  const std::vector<std::int32_t>& hard = HardLevelsOf(hardLevelSequence);
  // Reverse iterators rather than a reversed view: the fuzz build's clang cannot instantiate
  // the standard library's range adaptors.
  const auto found =
      std::find_if(hard.rbegin(), hard.rend(), [level](std::int32_t h) { return h < level; });
  return found == hard.rend() ? -1 : *found;
}

float ProgressBar::CalculateProgress(std::int32_t level, std::int32_t previousSpecialLevel,
                                     std::int32_t nextSpecialLevel) const {
  const std::int32_t start = previousSpecialLevel;
  // With no hard level ahead, or on a hard level itself, the bar counts as full.
  if (nextSpecialLevel == -1 || level == nextSpecialLevel) return 100;
  if (start == -1) {
    const std::vector<std::int32_t>& hard = HardLevelsOf(hardLevelSequence);
    // Only a caller from outside can name a next hard level that an empty list lacks.
    if (hard.empty()) return 100;
    // With the first hard level at 8, level 2 gives 25.
    return static_cast<float>(level) / static_cast<float>(hard.front()) * 100;
  }
  if (level == start) return 0;
  const float share =
      static_cast<float>(level - start) / static_cast<float>(nextSpecialLevel - start);
  return std::clamp(share * 100, 0.f, 100.f);
}

void ProgressBar::UpdateProgressBar(float fillTime) {
  const std::int32_t previous = GetPreviousSpecialLevel(currentLevel);
  const std::int32_t next = GetNextSpecialLevel(currentLevel);
  // The stretch begins one past the previous hard level. With hard levels 5 and 10 it runs from 6
  // to 10, so level 6 gives 0 and level 8 gives 2 / 4, or 50.
  const std::int32_t start = previous != -1 ? previous + 1 : -1;
  const float progress = CalculateProgress(currentLevel, start, next);
  if (next == currentLevel) {
    FillAtOnce();
    return;
  }
  engine::Image* bar = fillBar.get();
  if (!bar) return;
  engine::Tweens::To(
      *bar, [bar] { return bar->fillAmount(); }, [bar](float f) { bar->SetFillAmount(f); },
      progress / 100, fillTime);
}

void ProgressBar::FillBarBg(bool isLevelComplete) {
  if (!isLevelComplete) return;
  if (IsHardLevel(currentLevel)) {
    FillAtOnce();
    return;
  }
  currentLevel = PrefsHandler::NextCount(currentLevel);
  UpdateProgressBar(CompletionFillSeconds);
}

void ProgressBar::FillAtOnce() {
  if (engine::Image* bar = fillBar.get()) bar->SetFillAmount(1);
}

}  // namespace Tavro::Pathlet
