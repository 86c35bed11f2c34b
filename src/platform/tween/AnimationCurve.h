#pragma once

#include <initializer_list>
#include <vector>

#include "platform/tween/Keyframe.h"

namespace engine {

// An authored curve: keys joined by cubic Hermite segments, clamped to the first and last key's
// values outside their times. An empty curve reads 0 everywhere.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends: the editor's default ease-in-out.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // Keeps the keys ordered by time; a key at the time of an existing one goes after it.
  void AddKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  // Time of the last key, 0 for an empty curve: what a tween scales its progress by.
  float lastKeyTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
