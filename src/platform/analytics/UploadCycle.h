#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"

namespace engine {

using HttpTransport = std::function<HttpResult(const HttpRequest&)>;

struct UploadSettings {
  // Where batches are posted (from the settings file); empty: nothing is sent and the events
  // stay in the outbox.
  std::string collectorUrl;
  HttpTransport transport = PerformHttp;
  // Between uploads while events wait; also the first wait after a failed one.
  std::chrono::milliseconds interval{10'000};
  // Waits after failures double up to this.
  std::chrono::milliseconds maxRetryDelay{5 * 60'000};
  // Where the uploader's lines go; the runtime hands them to the main thread. Default: the log.
  std::function<void(LogLevel, std::string)> log;
};

// The wait after `failures` failed uploads in a row: `first`, doubled for each further failure,
// at most `cap`. Never overflows, whatever the count.
std::chrono::milliseconds RetryDelay(std::chrono::milliseconds first, std::chrono::milliseconds cap,
                                     std::uint32_t failures);

// The uploader's decisions, on a clock given to it and without a thread of its own, so tests can
// step it through minutes of retries at once. Run is called from one thread at a time.
class UploadCycle {
 public:
  using Clock = std::chrono::steady_clock;

  UploadCycle(AnalyticsOutbox& outbox, UploadSettings settings);

  // Uploads if due at `now`, or at once when `urgent` (the app is going to the background), and
  // returns when it next wants to run. One run sends batch after batch while they come full and
  // are taken, so a backlog does not wait ten seconds per hundred events.
  Clock::time_point Run(Clock::time_point now, bool urgent = false);

  // The same decisions a step at a time, for a transport that answers later (the browser's
  // fetch). Whether anything may be sent at all: an address, and not refused.
  bool Sending() const { return !settings_.collectorUrl.empty() && !refused_; }
  // The request for `batch` (events waiting), due again an interval from `now`; none when the
  // batch cannot be compressed (one error line, counted as a failure).
  std::optional<HttpRequest> Request(const OutboxBatch& batch, Clock::time_point now);
  // What the answer to that request means: the batch delivered, a failure counted (and the next
  // try put off), the address refused for good. True when another batch should go at once (this
  // one was taken and full).
  bool Answered(const OutboxBatch& batch, const HttpResult& result, Clock::time_point now);
  Clock::time_point due() const { return due_; }

  std::uint32_t failures() const { return failures_; }
  const UploadSettings& settings() const { return settings_; }
  // Ends a transfer in progress when asked (the uploader is stopping).
  void SetStopToken(std::stop_token stop) { stop_ = std::move(stop); }

 private:
  void Failed(Clock::time_point now);
  void Report(LogLevel level, std::string text) const;

  AnalyticsOutbox* outbox_;
  UploadSettings settings_;
  std::stop_token stop_;
  Clock::time_point due_{};
  std::uint32_t failures_ = 0;
  bool refused_ = false;
};

}  // namespace engine
