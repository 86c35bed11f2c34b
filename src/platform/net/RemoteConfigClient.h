#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/MainThread.h"
#include "platform/net/HttpClient.h"
#include "platform/net/RemoteConfigValues.h"

namespace engine {

enum class RemoteConfigStatus { Success, Throttled, Error, Invalid };

// How one fetch ended, as the main thread receives it.
struct RemoteConfigResult {
  RemoteConfigStatus status = RemoteConfigStatus::Error;
  RemoteConfigValues::Map values;  // Success: the document's members, to activate
  // Throttled: when the server is willing to answer again.
  std::chrono::system_clock::time_point throttledUntil{};
  std::string problem;  // in words, for the caller's status line; empty on success
  std::chrono::system_clock::time_point finishedAt{};  // when the answer came
};

// A 429 whose Retry-After is missing or unreadable is taken to ask for this long.
inline constexpr std::chrono::seconds kDefaultThrottle{60};

// What an HTTP answer means for a remote-configuration fetch:
// - 200 with a valid document (see RemoteConfigValues::ParseDocument): Success;
// - 200 with a document that does not parse, is over MaxRemoteConfigBytes or is not a flat
//   object of numbers, booleans and strings: Invalid (a body over the limit is Invalid whatever
//   the status, since it was never read whole);
// - 429: Throttled until the time its Retry-After gives (seconds or an HTTP date, from `now`);
// - a timeout, a network error, a refused address or a 5xx: Error;
// - any other status: Error, with the status in the problem's words.
// Shared by the client and by stand-ins that answer without a network.
RemoteConfigResult RemoteConfigResultOf(const HttpResult& answer,
                                        std::chrono::system_clock::time_point now);

// Fetches the remote-configuration document on a worker thread of its own and hands each result to
// the main thread through the queue it is given (the runtime's), where the completion runs when the
// frame drains the queue. The frame never waits for the network: Fetch only starts the worker.
//
// The completion receives the result by value, so a caller that must not act before a chosen
// moment (the simulator, which gives every answer a due time on the game clock) keeps it and acts
// then; AwaitAnswer lets such a caller wait until the real answer has been posted.
//
// Destroying the client stops a fetch in flight at once and joins its worker; a completion posted
// but not yet drained is then dropped, so none ever runs after the client is gone. The queue must
// outlive the client. Every member function is for the main thread.
class RemoteConfigClient {
 public:
  using Completion = std::function<void(RemoteConfigResult)>;
  struct Timeouts {
    long connectMs = 5000;
    long totalMs = 10000;
  };

  explicit RemoteConfigClient(WorkQueue& mainQueue) : RemoteConfigClient(mainQueue, Timeouts{}) {}
  RemoteConfigClient(WorkQueue& mainQueue, Timeouts timeouts);
  ~RemoteConfigClient();
  RemoteConfigClient(const RemoteConfigClient&) = delete;
  RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

  // Starts fetching `url`. False, with nothing started, while an earlier fetch has not yet posted
  // its result: one fetch at a time.
  bool Fetch(std::string url, Completion completion);
  bool InFlight() const;
  // Blocks until the fetch in flight has posted its result, or `limit` has passed; true when
  // nothing is in flight any more. For the simulator's barrier, never for a desktop frame.
  bool AwaitAnswer(std::chrono::milliseconds limit) const;

 private:
  struct Shared {
    mutable std::mutex mutex;
    mutable std::condition_variable posted;
    bool inFlight = false;
    bool clientAlive = true;  // read and cleared on the main thread only
  };

  // The fetch of `url`, as both builds' clients send it.
  HttpRequest Request(std::string url) const;

  WorkQueue* queue_;
  Timeouts timeouts_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::jthread worker_;  // last: it stops and joins before the rest goes
};

}  // namespace engine
