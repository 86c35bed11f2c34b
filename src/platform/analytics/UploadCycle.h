#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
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

  std::uint32_t failures() const { return failures_; }
  const UploadSettings& settings() const { return settings_; }
  // Ends a transfer in progress when asked (the uploader is stopping).
  void SetStopToken(std::stop_token stop) { stop_ = std::move(stop); }

 private:
  enum class Sent { Taken, Failed, Refused };
  Sent Send(const OutboxBatch& batch);
  void Report(LogLevel level, std::string text) const;

  AnalyticsOutbox* outbox_;
  UploadSettings settings_;
  std::stop_token stop_;
  Clock::time_point due_{};
  std::uint32_t failures_ = 0;
  bool refused_ = false;
};

}  // namespace engine
