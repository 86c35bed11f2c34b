#include "frontends/sim/SimRemoteConfig.h"

#include <chrono>
#include <functional>
#include <utility>

#include "frontends/sim/internal/HeldFetch.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/net/RemoteConfig.h"
#include "platform/net/RemoteConfigClient.h"

// The browser build of the simulator has no sockets to serve the answer from. The answer the
// native build's loopback server would send is made here as the HTTP client would report it, read
// by the same RemoteConfigResultOf, and held until it is due on the game clock: the same result
// in the same frame, so a script gives the native trace.

namespace sim {
namespace {

engine::HttpResult AnswerOf(const SimRemoteConfig& config) {
  engine::HttpResult answer;
  answer.outcome = engine::HttpResult::Outcome::Answered;
  switch (config.answer) {
    case SimRemoteConfig::Answer::Document:
      answer.status = 200;
      answer.body = config.document;
      break;
    case SimRemoteConfig::Answer::Throttled:
      answer.status = 429;
      answer.headers["retry-after"] = "3600";
      break;
    case SimRemoteConfig::Answer::Error:
      answer.status = 503;
      break;
    case SimRemoteConfig::Answer::Offline:
    case SimRemoteConfig::Answer::Pending:
      answer.outcome = engine::HttpResult::Outcome::NetworkError;
      answer.error = "Couldn't connect to server";
      break;
  }
  return answer;
}

class SimRemoteConfigSource final : public engine::RemoteConfigSource {
 public:
  SimRemoteConfigSource(engine::Runtime& runtime, const SimRemoteConfig& config)
      : answer_(AnswerOf(config)),
        silent_(config.answer == SimRemoteConfig::Answer::Pending),
        pending_(std::make_shared<HeldFetch>()) {
    std::weak_ptr<HeldFetch> weak = pending_;
    engine::WorkQueue* queue = &runtime.mainQueue();
    runtime.AddFrameHook(engine::FramePhase::AnswersDue, [weak, queue] {
      std::shared_ptr<HeldFetch> p = weak.lock();
      if (!p || !p->done || p->dueReached || engine::Time::timeAsDouble() < p->due) return;
      p->dueReached = true;
      queue->Post([weak] {
        if (std::shared_ptr<HeldFetch> held = weak.lock()) held->Deliver();
      });
    });
  }

  void Fetch(std::function<void(engine::RemoteConfigResult)> done) override {
    if (silent_) return;  // the fetch stays pending for the rest of the run
    pending_->done = std::move(done);
    pending_->due = engine::Time::timeAsDouble() + SimRemoteConfig::Latency;
    pending_->dueReached = false;
    pending_->result = engine::RemoteConfigResultOf(answer_, std::chrono::system_clock::now());
  }

 private:
  engine::HttpResult answer_;
  bool silent_ = false;
  std::shared_ptr<HeldFetch> pending_;
};

}  // namespace

std::shared_ptr<engine::RemoteConfigSource> SimRemoteConfig::MakeSource(
    engine::Runtime& runtime) const {
  return std::make_shared<SimRemoteConfigSource>(runtime, *this);
}

}  // namespace sim
