#include "platform/analytics/AnalyticsUploader.h"

#include <algorithm>
#include <string>
#include <utility>

namespace engine {

AnalyticsUploader::AnalyticsUploader(AnalyticsOutbox& outbox, UploadSettings settings)
    : outbox_(&outbox),
      cycle_(outbox, std::move(settings)),
      thread_([this](std::stop_token stop) { Loop(std::move(stop)); }) {}

AnalyticsUploader::~AnalyticsUploader() {
  Stop();
}

void AnalyticsUploader::UploadNow() {
  {
    std::lock_guard lock(mutex_);
    urgent_ = true;
  }
  wake_.notify_one();
}

void AnalyticsUploader::CheckpointSoon() {
  {
    std::lock_guard lock(mutex_);
    if (checkpoint_) return;
    checkpoint_ = true;
  }
  wake_.notify_one();
}

void AnalyticsUploader::Stop() {
  if (!thread_.joinable()) return;
  thread_.request_stop();
  thread_.join();
}

void AnalyticsUploader::Loop(std::stop_token stop) {
  cycle_.SetStopToken(stop);
  UploadCycle::Clock::time_point due = UploadCycle::Clock::now();
  while (!stop.stop_requested()) {
    bool urgent = false;
    {
      std::unique_lock lock(mutex_);
      // The log is checkpointed at least this often even while uploads back off for minutes.
      const auto wake = std::min(due, UploadCycle::Clock::now() + CheckpointInterval);
      wake_.wait_until(lock, stop, wake, [this] { return urgent_ || checkpoint_; });
      if (stop.stop_requested()) break;
      urgent = std::exchange(urgent_, false);
      checkpoint_ = false;
    }
    // On this thread, so the fsync that comes with a checkpoint never lands in a frame.
    outbox_->Checkpoint();
    due = cycle_.Run(UploadCycle::Clock::now(), urgent);
  }
}

}  // namespace engine
