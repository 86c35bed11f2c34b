#include "platform/adnetworks/internal/AnswerThread.h"

#include <utility>

// The browser build has one thread. A simulated network's answer is already due on the game
// clock, not on when its thread gets to it, so the work runs at once on the caller's thread and
// every ticket is finished when it is handed back.

namespace engine {

AnswerThread::AnswerThread() = default;

AnswerThread::~AnswerThread() {
  Stop();
}

std::uint64_t AnswerThread::Hand(std::function<void()> work) {
  if (stopping_) return handed_;
  ++handed_;
  work();
  work = nullptr;
  ++finished_;
  return handed_;
}

void AnswerThread::Await(std::uint64_t) {}

std::uint64_t AnswerThread::Unfinished() {
  return handed_ - finished_;
}

void AnswerThread::Stop() {
  stopping_ = true;
}

void AnswerThread::Run() {}

}  // namespace engine
