/*
 * Converts between local and world space by walking up the parent chain on each call; no world
 * value is stored, so a moved parent shows in its children at once.
 */
#include "platform/core/Transform.h"

#include <numbers>

#include "platform/core/GameObject.h"

namespace engine {
namespace {

Vec3 Rotate(Vec3 v, float degrees) {
  float r = degrees * std::numbers::pi_v<float> / 180.f;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

// Scales, rotates, then moves: with scale 2, rotation 90 and position (5,0,0), the point (1,0,0)
// becomes (2,0,0), (0,2,0), then (5,2,0) in the parent's space.
Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = localPosition_ + Rotate(Vec3::Scale(localScale_, local), localRotation_);
  return parent() ? parent()->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost parent first.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 inParent = parent() ? parent()->InverseTransformPoint(world) : world;
  Vec3 d = Rotate(inParent - localPosition_, -localRotation_);
  // An axis scaled to 0 cannot be inverted, so it yields 0 instead of infinity or NaN.
  auto inv = [](float s) { return s == 0 ? 0.f : 1.f / s; };
  return {d.x * inv(localScale_.x), d.y * inv(localScale_.y), d.z * inv(localScale_.z)};
}

Vec3 Transform::position() const {
  return parent() ? parent()->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  localPosition_ = parent() ? parent()->InverseTransformPoint(world) : world;
}

// A plain sum that is not wrapped: 200 under a parent at 200 reads 400.
float Transform::rotation() const {
  return localRotation_ + (parent() ? parent()->rotation() : 0.f);
}

void Transform::SetRotation(float worldDegrees) {
  localRotation_ = worldDegrees - (parent() ? parent()->rotation() : 0.f);
}

// Multiplies axis by axis and ignores rotation, so it is only approximate under a rotated child of
// an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
  return parent() ? Vec3::Scale(parent()->lossyScale(), localScale_) : localScale_;
}

}  // namespace engine
