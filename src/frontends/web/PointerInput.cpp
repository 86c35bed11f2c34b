#include "frontends/web/internal/PointerInput.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace web {

bool PointerInput::Down(int id, Device device, int button, double cssX, double cssY) {
  if (active_) return false;
  if (device == Device::Mouse && button != 0) return false;
  active_ = id;
  device_ = device;
  position_ = geometry_.ToScreen(cssX, cssY);
  return true;
}

bool PointerInput::Move(int id, double cssX, double cssY) {
  if (active_ != id) return false;
  position_ = geometry_.ToScreen(cssX, cssY);
  return true;
}

bool PointerInput::Up(int id, double cssX, double cssY) {
  if (active_ != id) return false;
  position_ = geometry_.ToScreen(cssX, cssY);
  active_.reset();
  // A press and lift between two samples still taps.
  clicked_ = true;
  return true;
}

bool PointerInput::Cancel(int id) {
  if (active_ != id) return false;
  active_.reset();
  clicked_ = true;
  return true;
}

void PointerInput::KeyDown(std::string_view key) {
  if (std::optional<std::string> name = KeyName(key)) keys_.push_back(std::move(*name));
}

engine::RawInput PointerInput::Sample() {
  engine::RawInput raw;
  raw.pointerHeld = active_.has_value();
  raw.pointerPosition = position_;
  if (active_ && device_ == Device::Touch) raw.touches.push_back({*active_, position_});
  raw.keysPressed = std::exchange(keys_, {});
  raw.clickedBetweenSamples = std::exchange(clicked_, false);
  return raw;
}

std::optional<std::string> PointerInput::KeyName(std::string_view key) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> named{{
      {"ArrowLeft", "left"},
      {"ArrowRight", "right"},
      {"ArrowUp", "up"},
      {"ArrowDown", "down"},
      {"Escape", "escape"},
      {" ", "space"},
      {"Enter", "return"},
      {"Backspace", "backspace"},
      {"Tab", "tab"},
      {"Delete", "delete"},
      {"Home", "home"},
      {"End", "end"},
  }};
  for (const auto& [from, to] : named)
    if (key == from) return std::string(to);
  // One printable ASCII character: a letter or a digit, in lower case as SDL names them.
  if (key.size() == 1 && std::isgraph(static_cast<unsigned char>(key[0])))
    return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(key[0]))));
  return std::nullopt;
}

}  // namespace web
