#include "platform/adnetworks/internal/AnswerThread.h"

#include <utility>

namespace engine {

AnswerThread::AnswerThread() : thread_([this] { Run(); }) {}

AnswerThread::~AnswerThread() {
  Stop();
}

std::uint64_t AnswerThread::Hand(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
  changed_.notify_all();
  return ++handed_;
}

void AnswerThread::Await(std::uint64_t ticket) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return finished_ >= ticket || stopping_; });
}

std::uint64_t AnswerThread::Unfinished() {
  std::lock_guard lock(mutex_);
  return handed_ - finished_;
}

void AnswerThread::Stop() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(queue_);
    changed_.notify_all();
  }
  if (thread_.joinable()) thread_.join();
  // Outside the lock: letting an answer go may free what it held, which may take locks of its own.
  dropped.clear();
}

void AnswerThread::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    std::function<void()> work = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    work();
    work = nullptr;
    lock.lock();
    ++finished_;
    changed_.notify_all();
  }
}

}  // namespace engine
