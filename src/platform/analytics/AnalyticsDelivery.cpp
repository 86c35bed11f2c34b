#include "platform/analytics/AnalyticsDelivery.h"

#include <string>
#include <utility>

namespace engine {

AnalyticsDelivery::AnalyticsDelivery(Runtime& runtime)
    : runtime_(&runtime),
      outbox_(runtime.config().dataDirectory),
      room_(DiskRoom::OfferRoom([this] { return outbox_.GiveWay(); })) {
  runtime.AddFrameHook(FramePhase::EndOfFrame, [this] {
    outbox_.Commit();
    if (uploader_ && outbox_.LogWantsCheckpoint()) uploader_->CheckpointSoon();
  });
  // Without a collector yet the uploader sends nothing, but it still checkpoints the log, which
  // would otherwise grow and make every commit dearer.
  StartUploads(UploadSettings{});
}

AnalyticsDelivery::~AnalyticsDelivery() {
  OnShutdown();
}

void AnalyticsDelivery::StartUploads(UploadSettings settings) {
  uploader_.reset();
  if (!settings.log) {
    WorkQueue* queue = &runtime_->mainQueue();
    settings.log = [queue](LogLevel level, std::string text) {
      queue->Post([level, text = std::move(text)] { Log::Write(level, text); });
    };
  }
  uploader_ = std::make_unique<AnalyticsUploader>(outbox_, std::move(settings));
}

void AnalyticsDelivery::OnApplicationPause(bool paused) {
  if (!paused) return;
  // What was recorded so far in this frame is on file before the system may end the app.
  outbox_.Commit();
  if (uploader_) uploader_->UploadNow();
}

void AnalyticsDelivery::OnShutdown() {
  // Joined first, so that its last deliveries are in the final commit.
  uploader_.reset();
  outbox_.Commit();
}

}  // namespace engine
