#include "platform/core/MainThread.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/core/Log.h"

namespace engine {
namespace {
std::atomic<std::thread::id> gMainThread{std::this_thread::get_id()};
}

void WorkQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  items_.push_back(std::move(work));
}

void WorkQueue::Drain() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(items_);
  }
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
