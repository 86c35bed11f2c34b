#include "platform/core/internal/StoreWriter.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

// One thread of the store's own; it starts with the first write handed over and ends with the
// writer.

namespace engine {

struct StoreWriter::State {
  WriteFunction write;
  std::mutex mutex;
  std::condition_variable changed;
  std::optional<StoreValues> pending;  // the newest snapshot, not yet started
  bool writing = false;
  bool stopping = false;
  std::vector<Outcome> outcomes;
  std::thread thread;

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [this] { return pending || stopping; });
      if (!pending) return;
      const StoreValues values = std::move(*pending);
      pending.reset();
      writing = true;
      lock.unlock();
      Outcome outcome;
      outcome.written = write(values, outcome);
      lock.lock();
      writing = false;
      outcomes.push_back(std::move(outcome));
      changed.notify_all();
    }
  }
};

StoreWriter::StoreWriter(WriteFunction write) : state_(std::make_unique<State>()) {
  state_->write = std::move(write);
}

StoreWriter::~StoreWriter() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->changed.notify_all();
  // Run() writes what is pending before it sees stopping, so the last snapshot reaches the disk.
  if (state_->thread.joinable()) state_->thread.join();
}

void StoreWriter::Submit(StoreValues snapshot) {
  {
    std::lock_guard lock(state_->mutex);
    state_->pending = std::move(snapshot);
    if (!state_->thread.joinable()) state_->thread = std::thread([s = state_.get()] { s->Run(); });
  }
  state_->changed.notify_all();
}

std::vector<StoreWriter::Outcome> StoreWriter::TakeOutcomes() {
  std::lock_guard lock(state_->mutex);
  return std::exchange(state_->outcomes, {});
}

void StoreWriter::Wait() {
  std::unique_lock lock(state_->mutex);
  state_->changed.wait(lock, [this] { return !state_->pending && !state_->writing; });
}

bool StoreWriter::Busy() {
  std::lock_guard lock(state_->mutex);
  return state_->pending || state_->writing;
}

bool StoreWriter::WritesAtOnce() {
  return false;
}

}  // namespace engine
