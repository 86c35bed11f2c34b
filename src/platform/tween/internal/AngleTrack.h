#pragma once

#include <functional>
#include <optional>

#include "platform/tween/RotateMode.h"
#include "platform/tween/internal/TweenTrack.h"

namespace engine {

// A single angle in degrees (the z rotation of a transform).
class AngleTrack final : public TweenTrack {
 public:
  AngleTrack(std::function<float()> getter, std::function<void(float)> setter, float endDegrees,
             RotateMode mode);

  bool SetFrom(const TweenValue& value) override;
  void Begin(bool relative) override;
  void Apply(float fraction) override;
  void ApplyEnd() override;

 private:
  std::function<float()> getter_;
  std::function<void(float)> setter_;
  RotateMode mode_;
  std::optional<float> from_;
  float target_;
  float start_ = 0;
  float end_ = 0;    // where the interpolation heads: may differ from the target by whole turns
  float final_ = 0;  // what is written on completion
};

}  // namespace engine
