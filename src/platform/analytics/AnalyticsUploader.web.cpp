#include "platform/analytics/AnalyticsUploader.h"

#include <emscripten/eventloop.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

#include "platform/analytics/internal/UploadBatch.h"
#include "platform/net/BrowserFetch.h"

// The browser build: UploadCycle's decisions, a step at a time, from the page's timers and with
// the page's fetch. The main thread runs it all, between frames.

namespace engine {

struct BrowserUploads : std::enable_shared_from_this<BrowserUploads> {
  using Clock = UploadCycle::Clock;

  AnalyticsOutbox* outbox = nullptr;
  UploadCycle* cycle = nullptr;  // the uploader's; not touched once `stopped`
  bool inFlight = false;
  bool stopped = false;
  long timer = 0;
  std::stop_source stop;

  void Schedule(Clock::duration wait) {
    if (timer) emscripten_clear_timeout(timer);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
    timer = emscripten_set_timeout(
        [](void* self) {
          auto* uploads = static_cast<BrowserUploads*>(self);
          uploads->timer = 0;
          uploads->Send();
        },
        static_cast<double>(std::max<long long>(ms, 0)), this);
  }

  void Send() {
    if (stopped || inFlight || !cycle->Sending()) return;
    const Clock::time_point now = Clock::now();
    const OutboxBatch batch = outbox->Peek(MaxBatchEvents);
    if (batch.empty()) return Schedule(cycle->settings().interval);
    std::optional<HttpRequest> request = cycle->Request(batch, now);
    if (!request) return Schedule(cycle->due() - now);
    request->stop = stop.get_token();
    inFlight = true;
    // The transfer holds the state: Stop aborts it, and its answer then finds `stopped` set.
    BrowserFetch(*request, [self = shared_from_this(), batch](HttpResult result) {
      self->inFlight = false;
      if (self->stopped) return;
      const Clock::time_point answered = Clock::now();
      if (self->cycle->Answered(batch, result, answered)) return self->Schedule({});
      if (self->cycle->Sending()) self->Schedule(self->cycle->due() - answered);
    });
  }
};

AnalyticsUploader::AnalyticsUploader(AnalyticsOutbox& outbox, UploadSettings settings)
    : outbox_(&outbox),
      cycle_(outbox, std::move(settings)),
      browser_(std::make_shared<BrowserUploads>()) {
  browser_->outbox = outbox_;
  browser_->cycle = &cycle_;
  // Events left by an earlier visit go out without waiting.
  browser_->Schedule({});
}

AnalyticsUploader::~AnalyticsUploader() {
  Stop();
}

void AnalyticsUploader::UploadNow() {
  if (browser_ && !browser_->stopped && !browser_->inFlight) browser_->Schedule({});
}

// The browser's outbox lives in memory until the page saves its files: nothing to checkpoint.
void AnalyticsUploader::CheckpointSoon() {}

void AnalyticsUploader::Stop() {
  if (!browser_ || browser_->stopped) return;
  browser_->stopped = true;
  if (browser_->timer) emscripten_clear_timeout(browser_->timer);
  browser_->timer = 0;
  browser_->stop.request_stop();
}

void AnalyticsUploader::Loop(std::stop_token) {}

}  // namespace engine
