#include "platform/analytics/AnalyticsUploader.h"

#include <emscripten/eventloop.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/analytics/UploadBatch.h"
#include "platform/net/BrowserFetch.h"

// The browser build: the same decisions as UploadCycle (a batch every interval while events
// wait, back-to-back while batches come full, doubling waits after failures, nothing more after a
// refused address), taken from the page's timers, with the page's fetch. The main thread runs it
// all, between frames.

namespace engine {

struct BrowserUploads : std::enable_shared_from_this<BrowserUploads> {
  AnalyticsOutbox* outbox = nullptr;
  UploadSettings settings;
  std::uint32_t failures = 0;
  bool refused = false;
  bool inFlight = false;
  bool stopped = false;
  long timer = 0;
  std::stop_source stop;

  void Report(LogLevel level, std::string text) const {
    if (settings.log)
      settings.log(level, std::move(text));
    else
      Log::Write(level, text);
  }

  void Schedule(std::chrono::milliseconds wait) {
    if (timer) emscripten_clear_timeout(timer);
    timer = emscripten_set_timeout(
        [](void* self) {
          auto* uploads = static_cast<BrowserUploads*>(self);
          uploads->timer = 0;
          uploads->Send();
        },
        static_cast<double>(wait.count()), this);
  }

  void Send() {
    if (stopped || refused || inFlight || settings.collectorUrl.empty()) return;
    const OutboxBatch batch = outbox->Peek(MaxBatchEvents);
    if (batch.empty()) return Schedule(settings.interval);
    std::optional<std::string> body = Gzip(EncodeBatch(batch));
    if (!body) {
      Report(LogLevel::Error, "analytics: cannot compress a batch");
      return Schedule(settings.interval);
    }
    HttpRequest request;
    request.method = "POST";
    request.url = settings.collectorUrl;
    request.headers = {"Content-Type: application/json", "Content-Encoding: gzip"};
    request.body = std::move(*body);
    request.stop = stop.get_token();
    inFlight = true;
    // The transfer holds the state: Stop aborts it, and its answer then finds `stopped` set.
    BrowserFetch(request, [self = shared_from_this(), batch](HttpResult result) {
      self->Answered(batch, result);
    });
  }

  void Answered(const OutboxBatch& batch, const HttpResult& result) {
    inFlight = false;
    if (stopped) return;
    const std::string where = AddressForLog(settings.collectorUrl);
    if (result.outcome == HttpResult::Outcome::Answered && result.status >= 200 &&
        result.status < 300) {
      outbox->Delivered(batch);
      if (failures > 0) Report(LogLevel::Info, "analytics: uploads go through again");
      failures = 0;
      return Schedule(batch.events.size() < MaxBatchEvents ? settings.interval
                                                           : std::chrono::milliseconds(0));
    }
    if (result.outcome == HttpResult::Outcome::Refused) {
      refused = true;
      Report(LogLevel::Error, "analytics: the collector address " + where + " is refused (" +
                                  result.error + "); events stay in the outbox");
      return;
    }
    if (failures == 0)
      Report(LogLevel::Error, "analytics: upload to " + where + " failed (" +
                                  (result.outcome == HttpResult::Outcome::Answered
                                       ? "status " + std::to_string(result.status)
                                       : result.error) +
                                  "); the events stay in the outbox and are sent again later");
    ++failures;
    Schedule(RetryDelay(settings.interval, settings.maxRetryDelay, failures));
  }
};

AnalyticsUploader::AnalyticsUploader(AnalyticsOutbox& outbox, UploadSettings settings)
    : outbox_(&outbox), cycle_(outbox, settings), browser_(std::make_shared<BrowserUploads>()) {
  browser_->outbox = &outbox;
  browser_->settings = std::move(settings);
  // Events left by an earlier visit go out without waiting.
  browser_->Schedule(std::chrono::milliseconds(0));
}

AnalyticsUploader::~AnalyticsUploader() {
  Stop();
}

void AnalyticsUploader::UploadNow() {
  if (browser_ && !browser_->inFlight) browser_->Schedule(std::chrono::milliseconds(0));
}

void AnalyticsUploader::Stop() {
  if (!browser_ || browser_->stopped) return;
  browser_->stopped = true;
  if (browser_->timer) emscripten_clear_timeout(browser_->timer);
  browser_->timer = 0;
  browser_->stop.request_stop();
}

void AnalyticsUploader::Loop(std::stop_token) {}

}  // namespace engine
