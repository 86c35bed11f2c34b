#include "platform/net/RemoteConfigClient.h"

#include <utility>

#include "platform/net/BrowserFetch.h"

// The browser build: the fetch is the page's, its answer arrives from the browser's event loop
// between frames and is posted to the main queue like the native worker's. No thread, so there is
// nothing to join: a client that goes first leaves the transfer to its timeout and its answer is
// dropped.

namespace engine {

RemoteConfigClient::RemoteConfigClient(WorkQueue& mainQueue, Timeouts timeouts)
    : queue_(&mainQueue), timeouts_(timeouts) {}

RemoteConfigClient::~RemoteConfigClient() {
  shared_->clientAlive = false;
}

bool RemoteConfigClient::Fetch(std::string url, Completion completion) {
  if (shared_->inFlight) return false;
  shared_->inFlight = true;
  HttpRequest request = Request(std::move(url));
  BrowserFetch(request, [completion = std::move(completion), shared = shared_,
                         queue = queue_](HttpResult answer) mutable {
    RemoteConfigResult result = RemoteConfigResultOf(answer, std::chrono::system_clock::now());
    shared->inFlight = false;
    if (!shared->clientAlive) return;
    queue->Post([shared, completion = std::move(completion), result = std::move(result)]() mutable {
      if (shared->clientAlive) completion(std::move(result));
    });
  });
  return true;
}

bool RemoteConfigClient::InFlight() const {
  return shared_->inFlight;
}

bool RemoteConfigClient::AwaitAnswer(std::chrono::milliseconds) const {
  // The answer can only come once this returns to the browser.
  return !shared_->inFlight;
}

}  // namespace engine
