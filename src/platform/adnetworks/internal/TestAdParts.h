#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

class Runtime;
class Text;

// Physical pixels per density-independent unit on the runtime's screen (160 dpi is 1), at least 1.
float DeviceScale(const Runtime& runtime);

// Sizes its object's rect in density-independent units, as the networks size their ads: dp times
// the device scale gives pixels, which the canvas's scale turns into reference units. Fitted
// again when the screen (and with it both scales) changes.
class DensityBox final : public Component {
 public:
  Vec2 sizeDp{320, 50};
  Vec2 offsetDp{0, 0};      // the rect's anchored position, dp
  bool fullWidth = false;   // stretched across the parent; sizeDp.x is not used
  Ref<Text> label;          // sized with the box, at labelDp
  float labelDp = 16;       // at the format's own width; a box shown smaller has it smaller
  float formatWidthDp = 0;  // the format's own width; 0: sizeDp.x as first set

  void Fit();

 protected:
  void OnEnable() override { Fit(); }
  void Update() override;

 private:
  // The screen the box was last fitted to: width, height, dpi.
  Vec3 fittedTo_;
};

// The countdown line of a full-screen test ad, on the runtime's unscaled clock, which runs while
// the game beneath is covered and whatever the game's time scale. Ends once per Begin.
class AdCountdown final : public Component {
 public:
  static constexpr double Seconds = 5;

  Ref<Text> line;
  std::function<void()> onEnded;

  void Begin(bool rewarded);

 protected:
  void Update() override;

 private:
  void Show(double left);

  double endsAt_ = 0;
  bool rewarded_ = false;
  bool running_ = false;
};

}  // namespace engine
