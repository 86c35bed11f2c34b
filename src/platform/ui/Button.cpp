/*
 * Keeps an ordered list of listeners and runs it for a click, whether that comes from code through
 * Click or from the pointer through OnPointerClick. Both ask IsInteractable before they reach
 * Fire, which does not check for itself. Presses and releases only move the pressed_ flag, which
 * has no say in whether a click fires.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {

Button::ListenerId Button::AddListener(std::function<void()> listener) {
  return AddBound(std::make_shared<Plain>(std::move(listener)));
}

Button::ListenerId Button::AddBound(std::shared_ptr<Listener> listener) {
  // Ids only count up, so the id of a listener already removed does not match a later one.
  listener->id = nextId_++;
  listeners_.push_back(std::move(listener));
  return listeners_.back()->id;
}

void Button::RemoveListener(ListenerId id) {
  std::erase_if(listeners_, [id](const auto& l) { return l->id == id; });
}

Graphic* Button::targetGraphic() const {
  if (Graphic* set = targetGraphic_.get()) return set;
  return gameObject().GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* graphic) {
  targetGraphic_ = graphic;
}

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

bool Button::Click() {
  MainThread::Check("Button.Click");
  if (!IsInteractable()) return false;
  Fire();
  return true;
}

void Button::Fire() {
  // A listener may add or remove listeners (or destroy the button): run the list as it was.
  auto snapshot = listeners_;
  // The snapshot shares ownership, so a listener removed during the run stays alive and is still
  // called this time, while one added during it waits for the next click.
  for (const auto& listener : snapshot) listener->Call();
}

void Button::OnPointerDown(const PointerEventData&) {
  pressed_ = true;
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
}

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) Fire();
}

}  // namespace engine
