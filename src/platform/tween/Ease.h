#pragma once

namespace engine {

// The standard easing curves a tween can follow when it has no authored curve.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The eased fraction at progress t: 0 → start, 1 → end. Progress is clamped to 0..1 and the two
// ends are exact for every ease; back and elastic leave 0..1 in between.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
