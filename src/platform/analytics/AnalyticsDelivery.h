#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/AnalyticsUploader.h"
#include "platform/analytics/UploadCycle.h"
#include "platform/core/DiskRoom.h"
#include "platform/core/Runtime.h"

namespace engine {

// The runtime's analytics delivery: the outbox in the data directory (in memory without one),
// committed at the end of every frame and when the app goes to the background, and the uploader,
// woken when the app goes to the background. Reached as runtime.Extension<AnalyticsDelivery>().
class AnalyticsDelivery final : public RuntimeExtension {
 public:
  explicit AnalyticsDelivery(Runtime& runtime);
  ~AnalyticsDelivery() override;

  // Main thread: the event goes into this frame's commit.
  bool Record(std::string_view service, std::string_view name, const nlohmann::json& body) {
    return outbox_.Record(service, name, body);
  }
  // Restarts the uploader with these settings (the collector's address, from the settings file).
  // Until then it has no address and events only accumulate. The uploader's log lines reach the
  // log from the main queue, in frame order.
  void StartUploads(UploadSettings settings);

  AnalyticsOutbox& outbox() { return outbox_; }

  void OnApplicationPause(bool paused) override;
  void OnShutdown() override;

 private:
  Runtime* runtime_;
  AnalyticsOutbox outbox_;
  // The outbox gives way when the store finds the disk full.
  DiskRoom::Offer room_;
  std::unique_ptr<AnalyticsUploader> uploader_;  // after the outbox it reads
};

}  // namespace engine
