#pragma once

#include "platform/core/Math.h"

namespace engine {

class GameObject;
class Runtime;

// The UI pointer dispatch, run by the runtime before any Update of the frame, for the primary
// pointer as the frame sampled it:
//  - a press goes to the topmost raycast target under the pointer (canvases by sortingOrder, high
//    first; within a canvas the last drawn first) and bubbles up from it to the first object with
//    an enabled pointer-down handler (a Button is one); that object takes the press. The topmost
//    target stops the search even if nothing above it handles the press, so a panel's backdrop
//    shields what lies behind it;
//  - the release goes to the object that took the press, wherever the pointer is then;
//  - a click follows on release if the click handler under the pointer is that same object.
// Inactive objects, disabled components and subtrees whose canvas group does not block raycasts
// are invisible to it.
class EventSystem {
 public:
  EventSystem() = delete;

  // Hooks the dispatch into the runtime's frame; once per runtime, later calls do nothing. The
  // first Canvas to wake calls it, so scenes need not.
  static void Install(Runtime& runtime);
  static bool IsInstalled(const Runtime& runtime);

  // Whether the pointer is over a raycast target now.
  static bool IsPointerOverGameObject();
  // The topmost raycast target's object at a screen point, none if there is none.
  static GameObject* Raycast(Vec2 screenPoint);
  // The object a press at a screen point would go to (the handler above the topmost target
  // there, as a press is dispatched), none if nothing would take it.
  static GameObject* PressTakerAt(Vec2 screenPoint);
  // The object that took the current press; none while the pointer is up.
  static GameObject* pressTarget();
};

}  // namespace engine
