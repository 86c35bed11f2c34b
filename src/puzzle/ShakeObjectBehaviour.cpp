#include "puzzle/ShakeObjectBehaviour.h"

#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "puzzle/EventManager.h"

namespace Tavro::Pathlet {

void ShakeObjectBehaviour::OnEnable() {
  EventManager::onLevelFail.Subscribe(this, &ShakeObjectBehaviour::ShakeTransform);
}

void ShakeObjectBehaviour::OnDisable() {
  EventManager::onLevelFail.Unsubscribe(this, &ShakeObjectBehaviour::ShakeTransform);
}

void ShakeObjectBehaviour::ShakeTransform() {
  // 0..4: three of the five draws go sideways.
  const int draw = engine::Random::Range(0, 5);
  shakeDirection = draw <= 2 ? engine::Vec3{1, 0, 0} : engine::Vec3{0, 1, 0};
  StartRoutine(Shake());
}

engine::Routine ShakeObjectBehaviour::Shake() {
  // Kept by this shake alone: a later shake overwrites the fields, not what this one restores.
  const engine::Vec3 rest = transform().position();
  const engine::Vec3 axis = shakeDirection;
  originalPosition = rest;
  float elapsed = 0;
  while (elapsed < shakeDuration) {
    const float amplitude = (1 - elapsed / shakeDuration) * shakePower;
    transform().SetPosition(rest + axis * engine::Random::Range(-amplitude, amplitude));
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  transform().SetPosition(rest);
}

}  // namespace Tavro::Pathlet
