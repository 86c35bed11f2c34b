#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// What an input device reports when the runtime samples it at the start of a frame.
struct RawInput {
  struct Touch {
    int id = 0;
    Vec2 position;  // screen pixels, origin bottom-left
  };
  bool pointerHeld = false;    // mouse button 0 (or the first finger) is down
  Vec2 pointerPosition;        // screen pixels, origin bottom-left
  std::vector<Touch> touches;  // fingers on the screen, first one first
  // Keys that went down since the last sample, by name ("escape", "space", "a", ...).
  std::vector<std::string> keysPressed;
  // A press and release both since the last sample: the runtime shows the press this frame
  // and the release the next, so a quick click is never lost.
  bool clickedBetweenSamples = false;
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual RawInput Sample() = 0;
};

// An input source set by hand: tests and the simulator's script player use it.
class ScriptedInput final : public InputSource {
 public:
  RawInput Sample() override;
  void Press(Vec2 screen);
  void Move(Vec2 screen);
  void Release();
  void PressKey(std::string name);
  void SetTouches(std::vector<RawInput::Touch> touches);
  bool held() const { return state_.pointerHeld; }
  Vec2 position() const { return state_.pointerPosition; }

 private:
  RawInput state_;
};

// The game's view of input for the current frame; every value holds for the whole frame.
class Input {
 public:
  static Vec2 mousePosition();
  static bool GetMouseButtonDown(int button);  // pressed this frame
  static bool GetMouseButtonUp(int button);    // released this frame
  static bool GetMouseButton(int button);      // held
  static bool anyKeyDown();                    // a key or the pointer went down this frame
  static bool GetKeyDown(const std::string& name);
  static int touchCount();
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace engine
