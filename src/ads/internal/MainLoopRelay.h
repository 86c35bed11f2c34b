#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/MainThread.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

// The ad networks call back on threads of their own; the game runs on the main thread only. A
// relayed handler, made on the main thread, posts each call to the runtime's main queue with
// copies of its arguments, where it runs in the next drain of the frame, and only while the
// component that asked for it is still alive. The queue outlives the networks' threads, which
// the runtime stops before it goes.
class MainLoopRelay {
 public:
  MainLoopRelay() = delete;

  // A handler calling `owner`'s member function `handler`.
  template <class C, class... Args>
  static std::function<void(Args...)> Bind(C* owner, void (C::*handler)(Args...)) {
    return Wrap<Args...>(*owner, [owner, handler](Args... args) { (owner->*handler)(args...); });
  }

  // A handler calling `call`, which may capture `owner` (it runs only while `owner` lives).
  template <class... Args>
  static std::function<void(Args...)> Wrap(
      engine::Component& owner, std::type_identity_t<std::function<void(Args...)>> call) {
    engine::WorkQueue* queue = &owner.runtime().mainQueue();
    engine::Ref<engine::Component> alive(owner);
    return [queue, alive, call = std::move(call)](Args... args) {
      queue->Post([alive, call, ... copies = std::decay_t<Args>(args)] {
        engine::MainThread::Check("an ad network's answer");
        if (alive) call(copies...);
      });
    };
  }
};
