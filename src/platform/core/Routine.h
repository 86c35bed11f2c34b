#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/RoutineHandle.h"

namespace engine {

// What a routine can wait for: co_await one of these inside a Routine body (the timed waits are
// in RoutineHandle.h, for the components that keep one as a field).
struct WaitUntil {
  // A constructor, not an aggregate: GCC 12 copies an aggregate temporary of a co_await
  // expression bit for bit and destroys both copies, which frees the condition twice. The same
  // fault hits a lambda written inside the co_await, so its captures must be trivially copyable
  // (pointers, references, numbers); a named condition may hold anything.
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<bool, F&>>>
  WaitUntil(F&& predicate) : condition(std::forward<F>(predicate)) {  // NOLINT: WaitUntil{pred}
    static_assert(
        std::is_lvalue_reference_v<F> || std::is_trivially_copyable_v<std::remove_cvref_t<F>>,
        "capture only pointers, references or numbers in a WaitUntil lambda written inside "
        "co_await, or name the condition first");
  }
  std::function<bool()> condition;
};

// A timed routine: a coroutine that the runtime resumes once its wait is over.
// Waits are measured from the frame in which the routine suspended; it never resumes in that
// same frame. A routine may co_await another Routine: the inner one runs at once and the outer
// resumes in the frame in which the inner one finishes.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class Wait { None, Frame, GameSeconds, RealSeconds, Until, Inner };

  struct promise_type {
    Wait wait = Wait::None;
    std::int64_t suspendedFrame = 0;
    double since = 0;
    double seconds = 0;
    std::function<bool()> condition;
    Handle inner;                         // owned while waiting on it
    const RoutineClock* clock = nullptr;  // set by the scheduler while the routine runs
    bool started = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(WaitForSeconds w) {
      Arm(Wait::GameSeconds, w.seconds, clock ? clock->gameTime : 0);
      return {};
    }
    std::suspend_always await_transform(WaitForSecondsRealtime w) {
      Arm(Wait::RealSeconds, w.seconds, clock ? clock->realTime : 0);
      return {};
    }
    std::suspend_always await_transform(NextFrame) {
      Arm(Wait::Frame, 0, 0);
      return {};
    }
    std::suspend_always await_transform(WaitUntil w) {
      Arm(Wait::Until, 0, 0);
      condition = std::move(w.condition);
      return {};
    }
    struct InnerAwaiter {
      bool done;
      bool await_ready() const noexcept { return done; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    InnerAwaiter await_transform(Routine next);

   private:
    void Arm(Wait kind, double secs, double now) {
      wait = kind;
      seconds = secs;
      since = now;
      suspendedFrame = clock ? clock->frame : 0;
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }

  // Resumes the routine (and its inner routines) if its wait is over. Returns true once the
  // routine has finished. The first call runs the body up to its first wait.
  bool Step(const RoutineClock& clock);

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) {
      DestroyChain(handle_);
      handle_ = {};
    }
  }
  static void DestroyChain(Handle h);
  static bool StepHandle(Handle h, const RoutineClock& clock, bool first);

  Handle handle_;
};

}  // namespace engine
