#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/UploadCycle.h"

namespace engine {

// The thread that posts the outbox's events to the collector (see UploadCycle for when). The main
// thread only ever wakes it (UploadNow) or stops it; it never waits for an upload.
class AnalyticsUploader {
 public:
  // How often the write-ahead log is copied back into the file, whatever the uploads' waits.
  static constexpr std::chrono::seconds CheckpointInterval{10};

  // Starts at once: events left by an earlier run go out without waiting.
  AnalyticsUploader(AnalyticsOutbox& outbox, UploadSettings settings);
  ~AnalyticsUploader();
  AnalyticsUploader(const AnalyticsUploader&) = delete;
  AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

  // The app is going to the background: send what waits now, before the system may end us.
  void UploadNow();
  // The outbox's log has grown large: checkpoint it now, off the main thread.
  void CheckpointSoon();
  // Ends a transfer in progress and joins the thread; the events it had not delivered stay.
  void Stop();

 private:
  void Loop(std::stop_token stop);

  AnalyticsOutbox* outbox_;
  UploadCycle cycle_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  bool urgent_ = false;
  bool checkpoint_ = false;
  // The browser build has no thread: its uploads run from the page's timers, in this state
  // (AnalyticsUploader.web.cpp). Empty in the native builds.
  std::shared_ptr<struct BrowserUploads> browser_;
  std::jthread thread_;  // last: it starts after everything above exists
};

}  // namespace engine
