#include "platform/tween/Tweens.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/tween/internal/AngleTrack.h"
#include "platform/tween/internal/TweenManager.h"
#include "platform/tween/internal/ValueTrack.h"

namespace engine {
namespace {

// Shared entry check: tests the thread, then finds the runtime, logging under the caller's
// operation name when there is none. The manager is made on first use, so even a query such as
// IsTweening may create it.
TweenManager* Manager(const char* operation) {
  MainThread::Check(operation);
  Runtime* runtime = Runtime::CurrentOrNull();
  if (!runtime) {
    Log::Error(std::string(operation) + ": no runtime");
    return nullptr;
  }
  return &TweenManager::Of(*runtime);
}

// Tests for empty functions when the tween is made, since calling an empty std::function would
// throw later, in the middle of a frame.
template <class Getter, class Setter>
bool Usable(const char* operation, const Getter& getter, const Setter& setter) {
  if (getter && setter) return true;
  Log::Error(std::string(operation) + ": a getter and a setter are needed");
  return false;
}

// Common path for values that interpolate directly; angles take ToAngle instead because they need
// a rotate mode. The target is handed over as well as the functions, so that the manager can stop
// the tween once the target is gone.
template <class T>
Tween Make(const char* operation, Object& target, std::function<T()> getter,
           std::function<void(T)> setter, T endValue, float duration) {
  TweenManager* manager = Manager(operation);
  if (!manager || !Usable(operation, getter, setter)) return {};
  return manager->Add(
      &target, std::make_unique<ValueTrack<T>>(std::move(getter), std::move(setter), endValue),
      duration);
}

}  // namespace

Tween Tweens::To(Object& target, std::function<float()> getter, std::function<void(float)> setter,
                 float endValue, float duration) {
  // T is deduced from the std::function arguments, which picks the track for the overload's value
  // type.
  return Make("Tweens.To", target, std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::To(Object& target, std::function<Color()> getter, std::function<void(Color)> setter,
                 Color endValue, float duration) {
  return Make("Tweens.To", target, std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::To(Object& target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                 Vec3 endValue, float duration) {
  return Make("Tweens.To", target, std::move(getter), std::move(setter), endValue, duration);
}

// Same checks as Make, but with an AngleTrack, which can go the shorter way round. The rotation
// functions below come through here, so their errors are logged as Tweens.ToAngle.
Tween Tweens::ToAngle(Object& target, std::function<float()> getter,
                      std::function<void(float)> setter, float endDegrees, float duration,
                      RotateMode mode) {
  TweenManager* manager = Manager("Tweens.ToAngle");
  if (!manager || !Usable("Tweens.ToAngle", getter, setter)) return {};
  return manager->Add(
      &target, std::make_unique<AngleTrack>(std::move(getter), std::move(setter), endDegrees, mode),
      duration);
}

Tween Tweens::DOLocalMove(Transform& transform, Vec3 endValue, float duration) {
  // The lambdas hold a plain pointer. That works because the transform is also the tween's target,
  // and the manager checks that the target is still alive before it steps the tween.
  Transform* t = &transform;
  // The type is spelled out because T cannot be deduced from a lambda.
  return Make<Vec3>(
      "Tweens.DOLocalMove", transform, [t] { return t->localPosition(); },
      [t](Vec3 p) { t->SetLocalPosition(p); }, endValue, duration);
}

namespace {

// One axis of the local position: `axis` points at the x or y member of a Vec3.
Tween LocalMoveAxis(const char* name, Transform& transform, float Vec3::*axis, float endValue,
                    float duration) {
  Transform* t = &transform;
  return Make<float>(
      name, transform, [t, axis] { return t->localPosition().*axis; },
      [t, axis](float value) {
        // The whole position is read again at each write and only one member replaced, so an X
        // tween and a Y tween can run on the same transform without undoing each other.
        Vec3 p = t->localPosition();
        p.*axis = value;
        t->SetLocalPosition(p);
      },
      endValue, duration);
}

}  // namespace

Tween Tweens::DOLocalMoveX(Transform& transform, float endValue, float duration) {
  return LocalMoveAxis("Tweens.DOLocalMoveX", transform, &Vec3::x, endValue, duration);
}

Tween Tweens::DOLocalMoveY(Transform& transform, float endValue, float duration) {
  return LocalMoveAxis("Tweens.DOLocalMoveY", transform, &Vec3::y, endValue, duration);
}

Tween Tweens::DOMove(Transform& transform, Vec3 endValue, float duration) {
  Transform* t = &transform;
  // Start and steps both go through position(), so the end value has to be in that same space, not
  // the local one.
  return Make<Vec3>(
      "Tweens.DOMove", transform, [t] { return t->position(); }, [t](Vec3 p) { t->SetPosition(p); },
      endValue, duration);
}

Tween Tweens::DOScale(Transform& transform, Vec3 endValue, float duration) {
  Transform* t = &transform;
  return Make<Vec3>(
      "Tweens.DOScale", transform, [t] { return t->localScale(); },
      [t](Vec3 s) { t->SetLocalScale(s); }, endValue, duration);
}

Tween Tweens::DOScale(Transform& transform, float uniformEndValue, float duration) {
  // The value goes to all three axes, z included.
  return DOScale(transform, Vec3(uniformEndValue, uniformEndValue, uniformEndValue), duration);
}

Tween Tweens::DOLocalRotate(Transform& transform, float zDegrees, float duration, RotateMode mode) {
  Transform* t = &transform;
  // The angle is read when the tween starts running, so the way round is chosen from the rotation
  // at that moment, after any delay.
  return ToAngle(
      transform, [t] { return t->localRotation(); },
      [t](float degrees) { t->SetLocalRotation(degrees); }, zDegrees, duration, mode);
}

Tween Tweens::DORotate(Transform& transform, float zDegrees, float duration, RotateMode mode) {
  Transform* t = &transform;
  return ToAngle(
      transform, [t] { return t->rotation(); }, [t](float degrees) { t->SetRotation(degrees); },
      zDegrees, duration, mode);
}

// A tween with no target and no track: the wait is its duration, and the callback runs as its
// completion. Having no target, it is not ended by any object going away or by Kill on an object;
// the returned handle can still stop it. A wait of 0 still runs no earlier than the next frame.
Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
  TweenManager* manager = Manager("Tweens.DelayedCall");
  if (!manager) return {};
  if (!callback) {
    Log::Error("Tweens.DelayedCall: no callback");
    return {};
  }
  return manager->Add(nullptr, nullptr, seconds)
      .SetUpdate(ignoreTimeScale)
      .OnComplete(std::move(callback));
}

// With complete, end values are written and completion callbacks run before this returns. Without
// a runtime the count is 0.
int Tweens::Kill(Object& target, bool complete) {
  TweenManager* manager = Manager("Tweens.Kill");
  return manager ? manager->Kill(target, complete) : 0;
}

bool Tweens::IsTweening(const Object& target) {
  TweenManager* manager = Manager("Tweens.IsTweening");
  return manager && manager->IsTweening(target);
}

}  // namespace engine
