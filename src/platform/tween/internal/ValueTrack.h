#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/core/Math.h"
#include "platform/tween/internal/TweenTrack.h"

namespace engine {

// A float, colour or vector property reached through a getter and a setter.
template <class T>
class ValueTrack final : public TweenTrack {
 public:
  ValueTrack(std::function<T()> getter, std::function<void(T)> setter, T endValue)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(endValue) {}

  bool SetFrom(const TweenValue& value) override {
    std::optional<T> from;
    if (const T* same = std::get_if<T>(&value)) {
      from = *same;
    } else if constexpr (std::is_same_v<T, Vec3>) {
      // A single number on a vector (a uniform scale) stands for all three axes.
      if (const float* uniform = std::get_if<float>(&value))
        from = Vec3(*uniform, *uniform, *uniform);
    }
    if (!from) return false;
    from_ = from;
    setter_(*from_);
    return true;
  }

  void Begin(bool relative) override {
    start_ = from_ ? *from_ : getter_();
    if (relative) end_ = Add(start_, end_);
  }

  void Apply(float fraction) override { setter_(Interpolate(start_, end_, fraction)); }
  void ApplyEnd() override { setter_(end_); }

 private:
  static float Add(float a, float b) { return a + b; }
  static Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
  static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static float Interpolate(float a, float b, float t) { return Lerp(a, b, t); }
  static Vec3 Interpolate(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
  static Color Interpolate(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

  std::function<T()> getter_;
  std::function<void(T)> setter_;
  std::optional<T> from_;
  T start_{};
  T end_;
};

}  // namespace engine
