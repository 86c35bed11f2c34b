#pragma once

#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/Tween.h"

namespace engine {

class Object;
class Transform;

// Making and killing tweens on the current runtime. Durations and delays are in seconds of game
// time unless the tween is set to ignore the time scale. A tween of a target stops by itself once
// the target is torn down; the getter and setter are never called after that.
//
// Helpers for other kinds of targets are free functions over To, for instance:
//   Tween DOFade(Image& image, float alpha, float duration) {
//     return Tweens::To(image, [&image] { return image.color().a; },
//                       [&image](float a) { image.SetAlpha(a); }, alpha, duration);
//   }
class Tweens {
 public:
  static Tween To(Object& target, std::function<float()> getter, std::function<void(float)> setter,
                  float endValue, float duration);
  static Tween To(Object& target, std::function<Color()> getter, std::function<void(Color)> setter,
                  Color endValue, float duration);
  static Tween To(Object& target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                  Vec3 endValue, float duration);
  // An angle in degrees, going round as mode says.
  static Tween ToAngle(Object& target, std::function<float()> getter,
                       std::function<void(float)> setter, float endDegrees, float duration,
                       RotateMode mode = RotateMode::Fast);

  static Tween DOLocalMove(Transform& transform, Vec3 endValue, float duration);
  static Tween DOLocalMoveX(Transform& transform, float endValue, float duration);
  static Tween DOLocalMoveY(Transform& transform, float endValue, float duration);
  static Tween DOMove(Transform& transform, Vec3 endValue, float duration);  // world position
  static Tween DOScale(Transform& transform, Vec3 endValue, float duration);
  static Tween DOScale(Transform& transform, float uniformEndValue, float duration);
  static Tween DOLocalRotate(Transform& transform, float zDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);
  static Tween DORotate(Transform& transform, float zDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);  // world rotation

  // Runs callback once, seconds from now. It has no target, so killing by target leaves it.
  static Tween DelayedCall(float seconds, std::function<void()> callback,
                           bool ignoreTimeScale = true);

  // Stops every tween of target where it is (with complete: at its end, callbacks run); returns
  // how many there were.
  static int Kill(Object& target, bool complete = false);
  static bool IsTweening(const Object& target);
};

}  // namespace engine
