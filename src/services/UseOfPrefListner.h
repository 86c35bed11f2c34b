#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace Harbex {

// Drives PrefListner from the start scene: starts the scene reports, and hands the host
// component the activity at once and again 1, 2 and 3 seconds later, the wait time just before
// the second. Survives scene loads.
class UseOfPrefListner : public engine::Component {
 public:
  static constexpr std::int64_t WaitTime = 2300;

  UseOfPrefListner();

  void SetHandler();
  // UpdateWaitTime with WaitTime, then SetHandler.
  void SetWaitTimer();

 protected:
  void Awake() override;
};

}  // namespace Harbex
