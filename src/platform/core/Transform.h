#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

class GameObject;

// Placement of a scene object relative to its parent. The drawing plane is x/y; rotation is
// about the screen axis (z) in degrees, counter-clockwise. World values compose the parent chain:
// world = parent.world + rotate(parent.rotation) * (parent.scale * local).
class Transform : public Object {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;         // local space to world space
  Vec3 InverseTransformPoint(Vec3 world) const;  // world space to local space

 private:
  GameObject* owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_ = Vec3::One();
};

}  // namespace engine
