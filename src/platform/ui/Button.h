#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class Graphic;

// A clickable widget. Its graphic (the one on its own object unless set) is what the pointer
// hits. It takes every press that lands on it, interactable or not, so nothing behind it gets
// the press; the click fires on release over the same button, and only while the button is
// interactable, active and enabled and no canvas group above it says not interactable.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  using ListenerId = int;

  // Listeners run in the order added. The id removes that one listener again.
  ListenerId AddListener(std::function<void()> listener);
  // An (owner, operation) pair, removable by the same pair, as the UI panels bind their buttons.
  template <class C>
  void AddListener(std::type_identity_t<C>* owner, void (C::*operation)()) {
    AddBound(std::make_shared<Bound<C>>(owner, operation));
  }
  void RemoveListener(ListenerId id);
  // Removes the latest entry of exactly this pair; a pair that is not there changes nothing.
  template <class C>
  void RemoveListener(std::type_identity_t<C>* owner, void (C::*operation)()) {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
      auto* bound = dynamic_cast<const Bound<C>*>(it->get());
      if (bound && bound->owner == owner && bound->operation == operation) {
        listeners_.erase(std::next(it).base());
        return;
      }
    }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  bool IsInteractable() const;
  // Fires the listeners as a click would (the simulator and tests press buttons this way).
  // Returns whether they ran: not while the button is not interactable or inactive.
  bool Click();

  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);

  bool interactable = true;

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerClick(const PointerEventData& eventData) override;

  // True between a press this button took and its release (the pressed look).
  bool isPressed() const { return pressed_; }

 protected:
  void OnDisable() override { pressed_ = false; }

 private:
  struct Listener {
    virtual ~Listener() = default;
    virtual void Call() const = 0;
    ListenerId id = 0;
  };
  struct Plain final : Listener {
    explicit Plain(std::function<void()> f) : call(std::move(f)) {}
    void Call() const override { call(); }
    std::function<void()> call;
  };
  template <class C>
  struct Bound final : Listener {
    Bound(C* o, void (C::*op)()) : owner(o), operation(op) {
      if constexpr (std::is_base_of_v<Object, C>) life = owner->Lifeline();
    }
    void Call() const override {
      // A component that was freed without removing its listener must not be called.
      if constexpr (std::is_base_of_v<Object, C>)
        if (life.expired()) return;
      (owner->*operation)();
    }
    C* owner;
    void (C::*operation)();
    std::weak_ptr<void> life;
  };

  ListenerId AddBound(std::shared_ptr<Listener> listener);
  void Fire();

  std::vector<std::shared_ptr<Listener>> listeners_;
  ListenerId nextId_ = 1;
  Ref<Graphic> targetGraphic_;
  bool pressed_ = false;
};

}  // namespace engine
