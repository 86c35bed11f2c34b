#pragma once

#include <cstdint>

#include "flow/PaidAidButton.h"

namespace Tavro::Pathlet {

// The hint button: a rewarded ad pays for a demonstration of the solution.
class Hint final : public PaidAidButton {
 public:
  std::int32_t hintOnLevelFail = 5;

  void ButtonClicked();

 protected:
  std::int32_t FailuresForAttention() const override { return hintOnLevelFail; }
  void Clicked() override { ButtonClicked(); }
};

}  // namespace Tavro::Pathlet
