#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace sim {

// Added by the simulator to an object it watches (the level, and later the UI panels): writes
// an "active" record whenever the object is shown or hidden in the hierarchy. Activation runs
// OnEnable and OnDisable synchronously, so the record lands in order with the signals around it.
class ActiveReporter final : public engine::Component {
 public:
  explicit ActiveReporter(bool isPanel = false) : isPanel_(isPanel) {}

  // The one place an "active" record is written.
  static void Report(std::string_view objectName, bool active);

  // Panels are listed in a dump's "active"; the level is not a panel.
  bool isPanel() const { return isPanel_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool isPanel_;
};

}  // namespace sim
