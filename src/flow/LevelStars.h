#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Tavro::Pathlet {

// The stars of the level being played, shown on the level-complete panel: three for a solve
// with no failed attempt and no hint, two with failed attempts, one once a hint was shown
// (whatever the fails). It counts through the event hub while the level lasts (the scene is
// loaded afresh for each level) and writes the label when the level completes; a skip completes
// nothing, so the panel never shows. It must be active for the whole level, so it does not sit
// on the panel, which is hidden until the win.
class LevelStars : public engine::Component {
 public:
  engine::Ref<engine::Text> starsLabel;

  static constexpr std::int32_t MaxStars = 3;

  // What the level has earned so far: 1 to MaxStars.
  std::int32_t StarCount() const;
  // The label's text for a count: filled stars, then empty ones ("★ ★ ☆").
  static std::string StarsText(std::int32_t stars);

  void LevelFailed();
  void HintDisplayed();
  void PathCompleted(bool isPathCompleted);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::int32_t _failCount = 0;
  bool _hintShown = false;
};

}  // namespace Tavro::Pathlet
