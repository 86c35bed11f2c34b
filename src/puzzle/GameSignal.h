#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Object.h"
#include "puzzle/SignalTrace.h"

// The signals are constant-initialised, so a slot is usable before any dynamic initialiser runs.
// The web build's libc++ (Emscripten 3.1.6) has no constexpr std::vector constructor; there they
// are initialised before main like any global, which is as early as anything subscribes.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
#define PATHLET_SIGNAL_CONSTINIT
#else
#define PATHLET_SIGNAL_CONSTINIT constinit
#endif

namespace Tavro::Pathlet {

class EventManager;

// One game event: an ordered list of (subscriber, operation) handlers. Anyone may subscribe;
// only EventManager raises, so that every raise goes through its Invoke operations.
template <class... Args>
class GameSignal {
 public:
  constexpr explicit GameSignal(const char* name) : name_(name) {}
  GameSignal(const GameSignal&) = delete;
  GameSignal& operator=(const GameSignal&) = delete;

  // C is taken from the operation alone, so a derived object can subscribe a base operation.
  template <class C>
  void Subscribe(std::type_identity_t<C>* owner, void (C::*operation)(Args...)) {
    engine::MainThread::Check(name_);
    handlers_.push_back(std::make_shared<const Bound<C>>(owner, operation));
  }

  // Removes the latest entry of exactly this pair; a pair that is not there changes nothing.
  template <class C>
  void Unsubscribe(std::type_identity_t<C>* owner, void (C::*operation)(Args...)) {
    engine::MainThread::Check(name_);
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      // The owner's address rules out most entries before the costlier type check.
      if ((*it)->key != static_cast<const void*>(owner)) continue;
      auto* bound = dynamic_cast<const Bound<C>*>(it->get());
      if (bound && bound->owner == owner && bound->operation == operation) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }

  std::string_view name() const { return name_; }
  std::size_t SubscriberCount() const { return handlers_.size(); }

 private:
  friend class EventManager;

  struct Handler {
    explicit Handler(const void* k) : key(k) {}
    virtual ~Handler() = default;
    virtual void Call(const char* signal, Args... args) const = 0;
    const void* key;  // the subscriber as the operation's class sees it
  };

  template <class C>
  struct Bound final : Handler {
    Bound(C* o, void (C::*op)(Args...)) : Handler(o), owner(o), operation(op) {
      if constexpr (std::is_base_of_v<engine::Object, C>) life = owner->Lifeline();
    }
    void Call(const char* signal, Args... args) const override {
      // Scene objects unsubscribe when they go inactive; one that did not and has since been
      // freed must not be called.
      if constexpr (std::is_base_of_v<engine::Object, C>) {
        if (life.expired()) {
          engine::Log::Error(std::string("A handler of ") + signal +
                             " outlived its subscriber and was skipped");
          return;
        }
      }
      (owner->*operation)(args...);
    }
    C* owner;
    void (C::*operation)(Args...);
    std::weak_ptr<void> life;
  };

  void Raise(Args... args) {
    engine::MainThread::Check(name_);
    // The trace sees every raise, listened to or not.
    TraceSignal(name_, args...);
    if (handlers_.empty()) return;
    // Handlers may subscribe and unsubscribe while this raise runs; it keeps the list it began
    // with.
    std::vector<std::shared_ptr<const Handler>> snapshot = handlers_;
    for (const auto& handler : snapshot) handler->Call(name_, args...);
  }

  const char* name_;
  std::vector<std::shared_ptr<const Handler>> handlers_;
};

}  // namespace Tavro::Pathlet
