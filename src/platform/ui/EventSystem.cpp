#include "platform/ui/internal/EventSystem.h"

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/MainThread.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

struct Dispatch {
  const Runtime* runtime = nullptr;
  Ref<GameObject> pressed;  // the object that took the current press
  PointerEventData data;
};

// The runtime's frame hook owns the state, so it goes with its runtime; a later runtime at the
// same address finds this expired and installs afresh.
std::weak_ptr<Dispatch>& Installed() {
  static std::weak_ptr<Dispatch> state;
  return state;
}

Dispatch* Current() {
  auto state = Installed().lock();
  if (!state || state->runtime != Runtime::CurrentOrNull()) return nullptr;
  return state.get();  // kept alive by the runtime's hook
}

template <class Handler>
bool Handles(const GameObject& object) {
  for (const auto& c : object.components())
    if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
  return false;
}

template <class Handler>
GameObject* HandlerAbove(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent())
    if (!o->destroyed() && Handles<Handler>(*o)) return o;
  return nullptr;
}

// Calls every enabled handler on the object, in component order. A handler may deactivate or
// destroy things, so each one is looked at again just before its call.
template <class Handler, class Call>
void Execute(GameObject& object, Call call) {
  std::vector<Ref<Component>> targets;
  for (const auto& c : object.components())
    if (dynamic_cast<Handler*>(c.get())) targets.emplace_back(c.get());
  for (const Ref<Component>& target : targets) {
    Component* c = target.get();
    if (c && c->isActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
  }
}

void Press(Dispatch& d, Vec2 at) {
  d.data = PointerEventData{at, at, 0};
  d.pressed = nullptr;
  GameObject* hit = EventSystem::Raycast(at);
  if (!hit) return;
  GameObject* target = HandlerAbove<IPointerDownHandler>(hit);
  if (target) {
    d.pressed = target;
    Execute<IPointerDownHandler>(*target,
                                 [&d](IPointerDownHandler& h) { h.OnPointerDown(d.data); });
  } else {
    // Something that only clicks still takes the press, so the release can click it.
    d.pressed = HandlerAbove<IPointerClickHandler>(hit);
  }
}

GameObject* TakerOf(GameObject* hit) {
  if (!hit) return nullptr;
  GameObject* target = HandlerAbove<IPointerDownHandler>(hit);
  return target ? target : HandlerAbove<IPointerClickHandler>(hit);
}

void Release(Dispatch& d, Vec2 at) {
  d.data.position = at;
  Ref<GameObject> pressed = d.pressed;
  d.pressed = nullptr;
  GameObject* hit = EventSystem::Raycast(at);
  GameObject* clickAt = hit ? HandlerAbove<IPointerClickHandler>(hit) : nullptr;
  if (GameObject* target = pressed.get())
    Execute<IPointerUpHandler>(*target, [&d](IPointerUpHandler& h) { h.OnPointerUp(d.data); });
  GameObject* target = pressed.get();
  if (target && target == clickAt)
    Execute<IPointerClickHandler>(*target,
                                  [&d](IPointerClickHandler& h) { h.OnPointerClick(d.data); });
}

void RunDispatch(Dispatch& d) {
  if (Input::GetMouseButtonUp(0)) Release(d, Input::mousePosition());
  if (Input::GetMouseButtonDown(0)) Press(d, Input::mousePosition());
}

}  // namespace

void EventSystem::Install(Runtime& runtime) {
  MainThread::Check("EventSystem.Install");
  if (IsInstalled(runtime)) return;
  auto state = std::make_shared<Dispatch>();
  state->runtime = &runtime;
  Installed() = state;
  runtime.AddFrameHook(FramePhase::PointerDispatch, [state] { RunDispatch(*state); });
}

bool EventSystem::IsInstalled(const Runtime& runtime) {
  auto state = Installed().lock();
  return state && state->runtime == &runtime;
}

GameObject* EventSystem::Raycast(Vec2 screenPoint) {
  std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    std::vector<Graphic*> graphics = (*c)->RaycastGraphics();
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      if (!(*g)->raycastTarget) continue;
      const RectTransform* rect = (*g)->rectTransform();
      if (rect && rect->Contains(screenPoint)) return &(*g)->gameObject();
    }
  }
  return nullptr;
}

GameObject* EventSystem::PressTakerAt(Vec2 screenPoint) {
  return TakerOf(Raycast(screenPoint));
}

bool EventSystem::IsPointerOverGameObject() {
  MainThread::Check("EventSystem.IsPointerOverGameObject");
  return Raycast(Input::mousePosition()) != nullptr;
}

GameObject* EventSystem::pressTarget() {
  Dispatch* d = Current();
  return d ? d->pressed.get() : nullptr;
}

}  // namespace engine
