#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "services/Sequence.h"

namespace Tavro::Pathlet {

// The bar that fills from one hard level to the next, and the announcement of a hard level when
// one starts. Shown only while the remote hard-level switch is on; the switch is read once, when
// the bar is made, so a value fetched later counts from the next scene load.
class ProgressBar : public engine::Component {
 public:
  engine::Ref<engine::Image> fillBar;
  // The same list the root object holds as its levelSequence, so a fetched list reaches the bar.
  std::shared_ptr<Sequence> hardLevelSequence;
  std::int32_t currentLevel = 0;  // drawing index the bar shows progress for

  // The first hard level at or after level; -1 when none is ahead.
  std::int32_t GetNextSpecialLevel(std::int32_t level) const;
  // The last hard level before level; -1 when none is behind.
  std::int32_t GetPreviousSpecialLevel(std::int32_t level) const;
  // Percent of the way from start (the drawing after the previous hard level, or -1 when there
  // is none) to next. Before the first hard level the share is level / first, unclamped.
  float CalculateProgress(std::int32_t level, std::int32_t previousSpecialLevel,
                          std::int32_t nextSpecialLevel) const;
  // Moves the bar to currentLevel's progress over fillTime seconds; a hard level fills it at once.
  void UpdateProgressBar(float fillTime);
  // A completed drawing moves the bar on to the next one.
  void FillBarBg(bool isLevelComplete);

  static constexpr float CompletionFillSeconds = 1;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool IsHardLevel(std::int32_t level) const { return GetNextSpecialLevel(level) == level; }
  void FillAtOnce();
};

}  // namespace Tavro::Pathlet
