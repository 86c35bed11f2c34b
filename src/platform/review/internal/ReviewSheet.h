#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace engine {

class Runtime;

// The store's review sheet as the desktop shows it: a modal dialog drawn with the UI widgets,
// over everything the game and the test ads draw. Five stars the player may tap ("reviewStar1"
// to "reviewStar5"), "reviewSubmitBtn" (usable once a star is chosen) and "reviewNotNowBtn".
// Either button hands the outcome over once; the owner then takes the sheet away.
class ReviewSheet : public Component {
 public:
  // Over the consent dialog (1100), which is over the test ads.
  static constexpr int SortingOrder = 1200;
  static constexpr int StarCount = 5;

  // A root object "reviewSheet", active, that survives scene loads while it is up.
  static ReviewSheet& Build(Runtime& runtime, std::function<void(int)> onSubmit,
                            std::function<void()> onNotNow);

  // The player taps the star of that number (1 to 5): it and those before it light up.
  void Choose(int stars);
  int chosen() const { return chosen_; }

 private:
  void Submit();
  void NotNow();

  std::vector<Ref<Text>> stars_;  // the star glyphs, lit by their colour
  Ref<Button> submit_;
  std::function<void(int)> onSubmit_;
  std::function<void()> onNotNow_;
  int chosen_ = 0;
  bool answered_ = false;
};

}  // namespace engine
