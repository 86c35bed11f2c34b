#pragma once

#include <cstdint>

#include "flow/PaidAidButton.h"

namespace Tavro::Pathlet {

// The skip button: a rewarded ad pays for moving on to the next level.
class SkipButton final : public PaidAidButton {
 public:
  std::int32_t skipOnLevelFail = 10;

  void SkipButtonClick();

 protected:
  std::int32_t FailuresForAttention() const override { return skipOnLevelFail; }
  void Clicked() override { SkipButtonClick(); }
};

}  // namespace Tavro::Pathlet
