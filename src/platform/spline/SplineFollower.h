#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {

class SplineComputer;

// Moves its object along a spline at a steady speed in world units per second of game time.
// At an end it stops (Default), jumps back to the other end (Loop) or turns back (PingPong).
// A negative speed runs towards the start.
class SplineFollower : public Component {
 public:
  enum class Wrap { Default, Loop, PingPong };

  Ref<SplineComputer> spline;
  float followSpeed = 1;
  Wrap wrapMode = Wrap::Default;
  bool follow = true;

  // Places the object at once, without waiting for the next Update. Clamped to 0..1.
  void SetPercent(double fraction);
  double GetPercent() const { return percent_; }
  void RebuildImmediate();  // places the object at its current fraction now

 protected:
  void Start() override;
  void Update() override;

 private:
  double percent_ = 0;
  int direction_ = 1;  // PingPong's current way along the spline
};

}  // namespace engine
