#include "platform/spline/SplineFollower.h"

#include <cmath>

#include "platform/core/MainThread.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/internal/Fraction.h"

namespace engine {

void SplineFollower::SetPercent(double fraction) {
  MainThread::Check("SplineFollower::SetPercent");
  percent_ = ClampFraction(fraction);
  RebuildImmediate();
}

void SplineFollower::RebuildImmediate() {
  if (const SplineComputer* s = spline.get())
    transform().SetPosition(s->EvaluatePosition(percent_));
}

void SplineFollower::Start() {
  RebuildImmediate();
}

void SplineFollower::Update() {
  const SplineComputer* s = spline.get();
  if (!follow || !s) return;
  // Leaving PingPong on its way back must not leave the other modes running in reverse.
  if (wrapMode != Wrap::PingPong) direction_ = 1;
  double length = s->CalculateLength();
  // A zero length would divide by zero and a non-finite speed would spoil percent_ for good. The
  // object is still placed below, so it keeps to a spline that moves.
  if (length > 0 && std::isfinite(followSpeed)) {
    double f = percent_ + direction_ * static_cast<double>(followSpeed) *
                              static_cast<double>(Time::deltaTime()) / length;
    switch (wrapMode) {
      case Wrap::Default:
        f = ClampFraction(f);
        break;
      case Wrap::Loop:
        // Works both ways: 1.25 becomes 0.25 and -0.25 becomes 0.75.
        f -= std::floor(f);
        break;
      case Wrap::PingPong: {
        // Fold the straight run onto 0..1 with period 2; the second half of the period runs
        // backwards. Valid for any step, even one longer than the spline.
        double m = std::fmod(f, 2.0);
        // fmod keeps the sign of f: -0.25 becomes 1.75 here, then folds to 0.25 with the direction
        // flipped.
        if (m < 0) m += 2;
        if (m > 1) {
          f = 2 - m;
          direction_ = -direction_;
        } else {
          f = m;
        }
        break;
      }
    }
    percent_ = f;
  }
  transform().SetPosition(s->EvaluatePosition(percent_));
}

}  // namespace engine
