/*
 * Stores keys sorted by time and evaluates the curve by finding the two keys around a time and
 * blending them with the cubic Hermite basis. Construction and AddKey both refuse keys whose time
 * is not finite and keep the order, which the binary searches in AddKey and Evaluate depend on.
 * The factory functions build their shapes purely by choosing tangents.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "platform/core/Log.h"

namespace engine {
namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
  return a.time < b.time;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // A key without a finite time has no place on the curve, and would break the ordering.
  size_t before = keys_.size();
  std::erase_if(keys_, [](const Keyframe& k) { return !std::isfinite(k.time); });
  if (keys_.size() != before) Log::Error("AnimationCurve: dropped keys without a finite time");
  // Stable, so keys sharing a time stay in the order given, as they do with AddKey.
  std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero in the slope, so a single key is kept, holding v0.
  if (t0 == t1) return AnimationCurve{Keyframe{t0, v0}};
  float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve{Keyframe{t0, v0, 0, slope}, Keyframe{t1, v1, slope, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve{Keyframe{t0, v0}};
  // Zero tangents on both keys give the smooth step: from 0 to 1, a quarter of the way along reads
  // 0.15625.
  return AnimationCurve{Keyframe{t0, v0}, Keyframe{t1, v1}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve{Keyframe{t0, value}, Keyframe{t1, value}};
}

void AnimationCurve::AddKey(Keyframe key) {
  if (!std::isfinite(key.time)) {
    Log::Error("AnimationCurve: dropped a key without a finite time");
    return;
  }
  keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, EarlierThan), key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.f;
  // Written as a negation so that a time that is not a number also ends here, with the first key's
  // value.
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;

  // First key strictly later than time; keys sharing a time make no segment of their own.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time}, EarlierThan);
  // The time lies strictly between the first and last keys here, so next is neither the beginning
  // nor the end, and both keys exist.
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *std::prev(next);
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

  // Never zero: k0.time is at most time, and k1.time is strictly later.
  float dt = k1.time - k0.time;
  float s = (time - k0.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs over 0..1, so dt scales them to the segment.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
