#include "platform/net/RemoteConfigClient.h"

#include <utility>

namespace engine {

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
  HttpRequest request = Request(std::move(url));
  // The earlier worker has posted its result, so this join is only its last few instructions.
  worker_ = std::jthread([request = std::move(request), completion = std::move(completion),
                          shared = shared_, queue = queue_](std::stop_token stop) mutable {
    request.stop = stop;
    RemoteConfigResult result =
        RemoteConfigResultOf(PerformHttp(request), std::chrono::system_clock::now());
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
