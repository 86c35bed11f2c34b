/*
 * Input has two sides here. ScriptedInput keeps one device state that its setters edit and Sample
 * hands out, while the static Input functions answer from the current runtime's input state, so
 * they depend on Runtime::Current().
 */
#include "platform/core/Input.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace engine {
namespace {
const Runtime::InputState& I() {
  return Runtime::Current().inputState();
}
}  // namespace

RawInput ScriptedInput::Sample() {
  RawInput out = state_;
  // Key presses are events and go out in one sample only; the pointer and touches are states and
  // stay until changed.
  state_.keysPressed.clear();
  return out;
}

void ScriptedInput::Press(Vec2 screen) {
  state_.pointerHeld = true;
  state_.pointerPosition = screen;
  state_.touches = {{0, screen}};
}

void ScriptedInput::Move(Vec2 screen) {
  state_.pointerPosition = screen;
  // Only the first finger follows the pointer. With no touches, this moves the pointer without
  // pressing it.
  if (!state_.touches.empty()) state_.touches.front().position = screen;
}

void ScriptedInput::Release() {
  state_.pointerHeld = false;
  state_.touches.clear();
}

void ScriptedInput::PressKey(std::string name) {
  state_.keysPressed.push_back(std::move(name));
}

void ScriptedInput::SetTouches(std::vector<RawInput::Touch> touches) {
  state_.touches = std::move(touches);
  state_.pointerHeld = !state_.touches.empty();
  // An empty list releases the pointer but leaves it at its last position.
  if (!state_.touches.empty()) state_.pointerPosition = state_.touches.front().position;
}

// Only button 0 exists: the primary pointer (left button or first finger).
Vec2 Input::mousePosition() {
  return I().position;
}
bool Input::GetMouseButtonDown(int button) {
  // Any button other than 0 reads as false.
  return button == 0 && I().pressed;
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && I().released;
}
bool Input::GetMouseButton(int button) {
  return button == 0 && I().held;
}
bool Input::anyKeyDown() {
  return I().pressed || !I().keys.empty();
}
bool Input::GetKeyDown(const std::string& name) {
  const auto& keys = I().keys;
  return std::find(keys.begin(), keys.end(), name) != keys.end();
}
int Input::touchCount() {
  return I().touchCount;
}
bool Input::multiTouchEnabled() {
  return I().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
  Runtime::Current().input_.multiTouch = enabled;
}

}  // namespace engine
