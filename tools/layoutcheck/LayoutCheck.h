#pragma once

// The layout checker: judges a simulator `layout` record (every visible UI element of a screen,
// in drawing order) by the game's layout rules, so that a test can run every screen on many
// phone sizes and name each fault. Depends on nothing but the JSON library.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace layoutcheck {

// Which screen a record shows, on which phone size and in which theme: "settings",
// "320x568@2", "dark". Only named in the faults.
struct LayoutCase {
  std::string screen, size, theme;
};

// One broken rule. `element` names the element (its object name, or as much of its path as
// tells it from the others), `level` for the drawing, `record` for a malformed record.
struct LayoutFault {
  std::string screen, size, theme, element, rule, detail;

  // "settings 320x568@2 dark: settingMenu/Card/settingCloseBtn: target-size: 40 x 40 dp, ..."
  std::string Line() const;
};

// Every fault of the record, rule by rule in the order of the rules, each rule's in drawing
// order. A malformed record gives one `record` fault naming what is wrong and nothing else.
std::vector<LayoutFault> CheckLayout(const nlohmann::json& record, const LayoutCase& where);

}  // namespace layoutcheck
