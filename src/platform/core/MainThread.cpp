/*
 * Work posted from any thread is queued under a mutex and run by whichever thread calls Drain.
 * Separately, one thread id is remembered as the main thread, and Check compares callers with it.
 */
#include "platform/core/MainThread.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/core/Log.h"

namespace engine {
namespace {
// Starts as the thread that runs static initialization, until BindCurrentThread replaces it.
std::atomic<std::thread::id> gMainThread{std::this_thread::get_id()};
}

void WorkQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  items_.push_back(std::move(work));
}

void WorkQueue::Drain() {
  std::unique_lock lock(mutex_);
  // Most frames find nothing posted: a deque made for them would allocate and free its blocks.
  if (items_.empty()) return;
  std::deque<std::function<void()>> batch;
  // Swapping empties the queue in one step, and unlocking before the calls lets work call Post
  // without deadlock.
  batch.swap(items_);
  lock.unlock();
  for (auto& work : batch) work();
}

size_t WorkQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

void MainThread::BindCurrentThread() {
  gMainThread = std::this_thread::get_id();
}

bool MainThread::IsCurrent() {
  return gMainThread.load() == std::this_thread::get_id();
}

void MainThread::Check(const char* operation) {
  if (IsCurrent()) return;
  Log::Error(std::string(operation) + " called off the main thread");
  std::abort();
}

}  // namespace engine
