#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/Runtime.h"

namespace engine {

// When the simulated networks answer, and the hand-over of each answer to a network thread.
//
// Every answer is due at a time on the runtime's clock (real time since start-up, which the
// simulator steps exactly). In the frame it is due, at FramePhase::AnswersDue, it is handed to
// one of its network's threads, which runs it there, as the vendor's SDK would call back; what
// the answer posts to the main queue runs in the same frame's drain.
//
// Barrier delivery (the default: the simulator and the tests): the frame hands over its due
// answers one at a time, in order of due time and then of scheduling, and waits for each to have
// run, so the same script gives the same trace byte for byte while every answer still crosses
// threads. Free delivery (the desktop): the answers are handed to a thread picked at random and
// the frame does not wait; they arrive when they arrive.
//
// Main-thread steps of a network (putting a full-screen ad on the screen) are scheduled the same
// way and run at the same point of the frame, in order with the answers.
class AdAnswers final : public RuntimeExtension {
 public:
  enum class Delivery { Barrier, Free };
  // Threads each network has; free delivery spreads its answers over them.
  static constexpr int ThreadsPerNetwork = 2;

  explicit AdAnswers(Runtime& runtime);
  ~AdAnswers() override;
  AdAnswers(const AdAnswers&) = delete;
  AdAnswers& operator=(const AdAnswers&) = delete;

  void SetDelivery(Delivery delivery);
  Delivery delivery() const;

  // `answer` runs on a thread of the network named `network` ("primary", "mediation",
  // "consent") once `delay` seconds have passed (a negative delay counts as 0; an answer due now
  // runs in the next frame). Dropped after the runtime has shut down.
  void OnNetworkThread(std::string_view network, double delay, std::function<void()> answer);
  // `step` runs on the main thread at the same point of the frame, in order with the answers.
  void OnMainThread(double delay, std::function<void()> step);

  double Now() const;  // the clock answers are due on
  // Scheduled and not yet run: waiting for its time, or handed to a network thread that has not
  // finished it (free delivery).
  std::size_t Pending() const;

  // Drops what is pending and joins the threads: nothing runs on a network thread afterwards.
  void OnShutdown() override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
