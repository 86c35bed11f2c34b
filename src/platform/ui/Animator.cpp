/*
 * Pulses the object's scale around the one it had when enabled, recomputing it from restScale_ on
 * each update so that errors do not build up.
 */
#include "platform/ui/Animator.h"

#include <numbers>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace engine {

void Animator::OnEnable() {
  restScale_ = transform().localScale();
  time_ = 0;
}

void Animator::Update() {
  time_ += Time::deltaTime() * speed;
  Apply();
}

void Animator::OnDisable() {
  transform().SetLocalScale(restScale_);
}

void Animator::Apply() {
  if (period <= 0) return;
  // With a period of 2 and an amplitude of 0.05, time 0.5 gives a phase of π/2 and 1.05 times the
  // rest scale.
  float phase = 2 * std::numbers::pi_v<float> * time_ / period;
  transform().SetLocalScale(restScale_ * (1 + amplitude * std::sin(phase)));
}

}  // namespace engine
