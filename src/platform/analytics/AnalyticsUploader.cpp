/*
 * Runs the upload cycle on a thread of its own, which sleeps until the cycle's next due time, an
 * urgent request or a stop. Each wake other than a stop first checkpoints the outbox's log, if
 * that connection opened, and then runs the cycle. The time the cycle returns sets the next sleep.
 */
#include "platform/analytics/AnalyticsUploader.h"

#include <string>
#include <utility>

#include "platform/analytics/Sqlite.h"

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

void AnalyticsUploader::Stop() {
  if (!thread_.joinable()) return;
  thread_.request_stop();
  thread_.join();
}

void AnalyticsUploader::Loop(std::stop_token stop) {
  cycle_.SetStopToken(stop);
  // A connection of this thread's own, only to checkpoint the log, so the fsync that comes with
  // it never lands in a frame.
  SqliteDb checkpoints;
  if (outbox_->onFile()) {
    std::string error;
    checkpoints = OpenSqlite(outbox_->file(), false, error);
  }
  UploadCycle::Clock::time_point due = UploadCycle::Clock::now();
  while (!stop.stop_requested()) {
    bool urgent = false;
    {
      std::unique_lock lock(mutex_);
      wake_.wait_until(lock, stop, due, [this] { return urgent_; });
      if (stop.stop_requested()) break;
      // Cleared before the run, so an UploadNow that arrives during a transfer stays set and
      // starts another urgent run straight after.
      urgent = std::exchange(urgent_, false);
    }
    if (checkpoints) CheckpointWal(checkpoints.get());
    due = cycle_.Run(UploadCycle::Clock::now(), urgent);
  }
}

}  // namespace engine
