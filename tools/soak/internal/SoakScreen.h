#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace soak {

// What is on the screen of the running game between two commands, read from the current
// runtime's objects by name: which of the watched panels, menus and ads are shown, and which
// buttons a player could press. The gameplay scene is still growing, so nothing here assumes a
// panel or a button exists; it is only reported when it is there and active.
class SoakScreen {
 public:
  // A look at the current runtime; empty when there is none.
  static SoakScreen Look();

  bool Shown(std::string_view name) const;
  // An active, interactable button of that name.
  bool Clickable(std::string_view name) const;
  bool Covered() const;  // a full-screen ad or the consent form takes every tap
  // Where the drawing's solution starts, in world units: a point on the drawing to press.
  static std::optional<engine::Vec3> SolutionStart();
  // "shown: hud, Level; buttons: hintBtn, skipBtn", for a report of where the soak got stuck.
  std::string Describe() const;

 private:
  std::vector<std::string_view> shown_;  // watched names: static texts
  std::vector<std::string> buttons_;
};

}  // namespace soak
