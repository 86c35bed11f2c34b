#include "platform/analytics/UploadCycle.h"

#include <algorithm>

#include "platform/analytics/internal/UploadBatch.h"

namespace engine {
namespace {

std::string Describe(const HttpResult& result) {
  if (result.outcome == HttpResult::Outcome::Answered)
    return "status " + std::to_string(result.status);
  return result.error.empty() ? "no answer" : result.error;
}

}  // namespace

std::chrono::milliseconds RetryDelay(std::chrono::milliseconds first, std::chrono::milliseconds cap,
                                     std::uint32_t failures) {
  std::chrono::milliseconds delay = std::min(first, cap);
  // Doubling would never move a zero towards the cap, so the loop would take one turn per further
  // failure.
  if (delay.count() <= 0) return delay;
  // Halving the cap instead of doubling the delay keeps every value in range; the loop ends as
  // soon as the cap is reached, at most 63 turns.
  for (std::uint32_t i = 1; i < failures; ++i) {
    // With a first wait of 10 s and a cap of 300 s, failures 1 to 5 give 10, 20, 40, 80 and 160 s.
    // For the sixth, 160 is over 150, so the cap is returned.
    if (delay > cap / 2) return cap;
    delay *= 2;
  }
  return delay;
}

UploadCycle::UploadCycle(AnalyticsOutbox& outbox, UploadSettings settings)
    : outbox_(&outbox), settings_(std::move(settings)) {}

UploadCycle::Clock::time_point UploadCycle::Run(Clock::time_point now, bool urgent) {
  if (!urgent && now < due_) return due_;
  due_ = now + settings_.interval;
  if (!Sending() || !settings_.transport) return due_;
  // Bounded: the outbox never holds more than this many batches.
  constexpr std::size_t kMaxRounds = AnalyticsOutbox::MaxEvents / MaxBatchEvents + 1;
  for (std::size_t round = 0; round < kMaxRounds && !stop_.stop_requested(); ++round) {
    const OutboxBatch batch = outbox_->Peek(MaxBatchEvents);
    if (batch.empty()) break;
    const std::optional<HttpRequest> request = Request(batch, now);
    if (!request || !Answered(batch, settings_.transport(*request), now)) break;
  }
  return due_;
}

std::optional<HttpRequest> UploadCycle::Request(const OutboxBatch& batch, Clock::time_point now) {
  due_ = now + settings_.interval;
  std::optional<std::string> body = Gzip(EncodeBatch(batch));
  if (!body) {
    Report(LogLevel::Error, "analytics: cannot compress a batch");
    Failed(now);
    return std::nullopt;
  }
  HttpRequest request;
  request.method = "POST";
  request.url = settings_.collectorUrl;
  request.headers = {"Content-Type: application/json", "Content-Encoding: gzip"};
  request.body = std::move(*body);
  request.stop = stop_;
  return request;
}

bool UploadCycle::Answered(const OutboxBatch& batch, const HttpResult& result,
                           Clock::time_point now) {
  if (result.outcome == HttpResult::Outcome::Answered && result.status >= 200 &&
      result.status < 300) {
    outbox_->Delivered(batch);
    if (failures_ > 0) Report(LogLevel::Info, "analytics: uploads go through again");
    failures_ = 0;
    return batch.events.size() >= MaxBatchEvents;
  }
  const std::string where = AddressForLog(settings_.collectorUrl);
  if (result.outcome == HttpResult::Outcome::Refused) {
    refused_ = true;
    Report(LogLevel::Error, "analytics: the collector address " + where + " is refused (" +
                                result.error + "); events stay in the outbox");
    return false;
  }
  // One line when uploads start failing, not one per retry.
  if (failures_ == 0)
    Report(LogLevel::Error, "analytics: upload to " + where + " failed (" + Describe(result) +
                                "); the events stay in the outbox and are sent again later");
  Failed(now);
  return false;
}

void UploadCycle::Failed(Clock::time_point now) {
  ++failures_;
  due_ = now + RetryDelay(settings_.interval, settings_.maxRetryDelay, failures_);
}

void UploadCycle::Report(LogLevel level, std::string text) const {
  if (settings_.log)
    settings_.log(level, std::move(text));
  else
    Log::Write(level, text);
}

}  // namespace engine
