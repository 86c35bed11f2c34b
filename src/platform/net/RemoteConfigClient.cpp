/*
 * Downloads the configuration document on a worker thread and turns the HTTP outcome into a result
 * for the main thread. Fetch claims the single in-flight slot and starts a worker, which blocks in
 * PerformHttp, maps the answer through RemoteConfigResultOf and posts the completion. The worker
 * and the posted work share ownership of the state block, so a completion drained late can still
 * see that the client is gone.
 */
#include "platform/net/RemoteConfigClient.h"

#include <utility>

namespace engine {
namespace {

RemoteConfigResult Failed(RemoteConfigStatus status, std::string problem) {
  RemoteConfigResult result;
  result.status = status;
  result.problem = std::move(problem);
  return result;
}

RemoteConfigResult FromStatus(const HttpResult& answer, std::chrono::system_clock::time_point now) {
  if (answer.status == 200) {
    std::string problem;
    auto values = RemoteConfigValues::ParseDocument(answer.body, problem);
    if (!values) return Failed(RemoteConfigStatus::Invalid, std::move(problem));
    RemoteConfigResult result;
    result.status = RemoteConfigStatus::Success;
    result.values = std::move(*values);
    return result;
  }
  if (answer.status == 429) {
    RemoteConfigResult result = Failed(RemoteConfigStatus::Throttled, "throttled by the server");
    // The HTTP client stores header names in lower case. A value of "120" gives `now` plus 120
    // seconds; a missing or unreadable one gives `now` plus 60.
    const auto header = answer.headers.find("retry-after");
    std::optional<std::chrono::system_clock::time_point> end;
    if (header != answer.headers.end()) end = RetryAfterEnd(header->second, now);
    result.throttledUntil = end.value_or(now + kDefaultThrottle);
    return result;
  }
  const std::string status = std::to_string(answer.status);
  // Both remaining cases are Error and differ only in wording. A 302 takes the second, as
  // redirects are not followed.
  if (answer.status >= 500 && answer.status <= 599)
    return Failed(RemoteConfigStatus::Error, "server error (status " + status + ")");
  return Failed(RemoteConfigStatus::Error, "the server answered with status " + status);
}

}  // namespace

RemoteConfigResult RemoteConfigResultOf(const HttpResult& answer,
                                        std::chrono::system_clock::time_point now) {
  using Outcome = HttpResult::Outcome;
  RemoteConfigResult result;
  switch (answer.outcome) {
    case Outcome::Answered:
      result = FromStatus(answer, now);
      break;
    case Outcome::TooLarge:
      result = Failed(RemoteConfigStatus::Invalid,
                      "the document is over " + std::to_string(MaxRemoteConfigBytes) + " bytes");
      break;
    case Outcome::Timeout:
      result = Failed(RemoteConfigStatus::Error, "no answer in time (" + answer.error + ")");
      break;
    case Outcome::NetworkError:
      result = Failed(RemoteConfigStatus::Error, "network error (" + answer.error + ")");
      break;
    case Outcome::Refused:
      result = Failed(RemoteConfigStatus::Error, "address refused (" + answer.error + ")");
      break;
  }
  // The same `now` served as the base of the throttle, so throttledUntil minus finishedAt is the
  // exact wait.
  result.finishedAt = now;
  return result;
}

RemoteConfigClient::RemoteConfigClient(WorkQueue& mainQueue, Timeouts timeouts)
    : queue_(&mainQueue), timeouts_(timeouts) {}

RemoteConfigClient::~RemoteConfigClient() {
  worker_ = std::jthread();  // asks the transfer to stop, then joins
  // Needs no lock: posted completions test the flag on the main thread, which is also where it is
  // cleared.
  shared_->clientAlive = false;
}

bool RemoteConfigClient::Fetch(std::string url, Completion completion) {
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->inFlight) return false;
    shared_->inFlight = true;
  }
  HttpRequest request;
  request.url = std::move(url);
  request.headers = {"Accept: application/json"};
  request.connectTimeoutMs = timeouts_.connectMs;
  request.totalTimeoutMs = timeouts_.totalMs;
  request.maxResponseBytes = MaxRemoteConfigBytes;
  // The earlier worker has posted its result, so this join is only its last few instructions.
  worker_ = std::jthread([request = std::move(request), completion = std::move(completion),
                          shared = shared_, queue = queue_](std::stop_token stop) mutable {
    // This is the jthread's own token, so the destructor's stop request reaches the transfer.
    request.stop = stop;
    RemoteConfigResult result =
        RemoteConfigResultOf(PerformHttp(request), std::chrono::system_clock::now());
    // One lock covers both the post and the clearing of inFlight, so AwaitAnswer cannot return
    // true before the result is queued. If the frame runs the completion at once and it calls
    // Fetch again, that call waits for this mutex and then finds the slot free.
    std::lock_guard lock(shared->mutex);
    // The client joins before it goes, so the queue is still there; the completion checks that
    // the client is, when the frame runs it.
    queue->Post([shared, completion = std::move(completion), result = std::move(result)]() mutable {
      if (shared->clientAlive) completion(std::move(result));
    });
    shared->inFlight = false;
    shared->posted.notify_all();
  });
  return true;
}

bool RemoteConfigClient::InFlight() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->inFlight;
}

bool RemoteConfigClient::AwaitAnswer(std::chrono::milliseconds limit) const {
  std::unique_lock lock(shared_->mutex);
  // Returns true at once when nothing is in flight; the predicate also absorbs spurious wake-ups.
  // False means the limit passed with the fetch still running.
  return shared_->posted.wait_for(lock, limit, [this] { return !shared_->inFlight; });
}

}  // namespace engine
