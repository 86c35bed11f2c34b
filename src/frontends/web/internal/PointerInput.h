#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/web/internal/CanvasGeometry.h"
#include "platform/core/Input.h"

namespace web {

// The page's Pointer Events and keys as the runtime's input, in drawable pixels with the origin
// at the bottom left. One pointer is followed at a time, as the game is played with one finger:
// a second finger (or a mouse) going down while one is down is ignored until the first is up,
// and so are its moves and its lifting. A touch is reported as a finger and as the pointer; a
// mouse or a pen as the pointer only. The runtime samples it once a frame.
class PointerInput final : public engine::InputSource {
 public:
  enum class Device { Mouse, Touch, Pen };

  void SetGeometry(const CanvasGeometry& geometry) { geometry_ = geometry; }
  const CanvasGeometry& geometry() const { return geometry_; }

  // Positions are CSS pixels from the canvas's top left. Each returns true when the event was
  // the followed pointer's (the page then keeps the browser from scrolling or zooming with it).
  // A mouse presses with its main button only.
  bool Down(int id, Device device, int button, double cssX, double cssY);
  bool Move(int id, double cssX, double cssY);
  bool Up(int id, double cssX, double cssY);
  // The browser took the pointer (a system gesture, the page hidden): the stroke ends as a
  // lift where the pointer was.
  bool Cancel(int id);
  // A key from KeyboardEvent.key, named as the runtime names keys (see KeyName).
  void KeyDown(std::string_view key);

  engine::RawInput Sample() override;

  // "escape", "space", "left", "r": the names the desktop's keys have; none for a key with no
  // such name (a modifier, a dead key).
  static std::optional<std::string> KeyName(std::string_view key);

 private:
  CanvasGeometry geometry_;
  std::optional<int> active_;  // the followed pointer
  Device device_ = Device::Mouse;
  engine::Vec2 position_;
  bool clicked_ = false;  // the followed pointer went down and up since the last sample
  std::vector<std::string> keys_;
};

}  // namespace web
