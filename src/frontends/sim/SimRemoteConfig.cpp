#include "frontends/sim/SimRemoteConfig.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <utility>

#include "frontends/sim/internal/HeldFetch.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/net/RemoteConfig.h"

namespace sim {
namespace {

using Clock = std::chrono::system_clock;

// One answer on 127.0.0.1 at a free port, for as long as the source lives.
class AnswerServer {
 public:
  AnswerServer(int status, std::string body) {
    server_.new_task_queue = [] { return new httplib::ThreadPool(1); };
    server_.Get(".*", [status, body = std::move(body)](const httplib::Request&,
                                                       httplib::Response& response) {
      response.status = status;
      if (status == 429) response.set_header("Retry-After", "3600");
      response.set_content(body, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~AnswerServer() {
    // stop() before the accept loop runs would be lost, and the join would hang.
    for (int i = 0; i < 5000 && !server_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_.stop();
    thread_.join();
  }
  AnswerServer(const AnswerServer&) = delete;
  AnswerServer& operator=(const AnswerServer&) = delete;

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// A port nobody listens on (bound to learn a free one, then closed), so a connection is refused
// at once, as with no network.
std::string DeadUrl() {
  int port = 0;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
      port = ntohs(address.sin_port);
    ::close(fd);
  }
  return "http://127.0.0.1:" + std::to_string(port) + "/config";
}

class SimRemoteConfigSource final : public engine::RemoteConfigSource {
 public:
  SimRemoteConfigSource(engine::Runtime& runtime, const SimRemoteConfig& config)
      : client_(runtime.mainQueue()), pending_(std::make_shared<HeldFetch>()) {
    switch (config.answer) {
      case SimRemoteConfig::Answer::Document:
        server_ = std::make_unique<AnswerServer>(200, config.document);
        break;
      case SimRemoteConfig::Answer::Throttled:
        server_ = std::make_unique<AnswerServer>(429, "");
        break;
      case SimRemoteConfig::Answer::Error:
        server_ = std::make_unique<AnswerServer>(503, "");
        break;
      case SimRemoteConfig::Answer::Offline:
      case SimRemoteConfig::Answer::Pending:
        break;
    }
    url_ = server_ ? server_->Url() : DeadUrl();
    silent_ = config.answer == SimRemoteConfig::Answer::Pending;
    // The barrier: in the frame an answer is due, wait for the real one before the frame's
    // queue runs, so it is delivered in exactly that frame.
    std::weak_ptr<HeldFetch> weak = pending_;
    engine::RemoteConfigClient* client = &client_;
    engine::WorkQueue* queue = &runtime.mainQueue();
    runtime.AddFrameHook(engine::FramePhase::AnswersDue, [weak, client, queue] {
      std::shared_ptr<HeldFetch> p = weak.lock();
      if (!p || !p->done || p->dueReached || engine::Time::timeAsDouble() < p->due) return;
      p->dueReached = true;
      // The answer is always delivered from this frame's queue, whether it came early (then it
      // is held, and handed over now) or is waited for here (then its own completion delivers
      // it), so what the delivery posts in turn runs in the same frame either way.
      if (p->result) {
        queue->Post([weak] {
          if (std::shared_ptr<HeldFetch> held = weak.lock()) held->Deliver();
        });
        return;
      }
      client->AwaitAnswer(std::chrono::seconds(30));
    });
  }

  void Fetch(std::function<void(engine::RemoteConfigResult)> done) override {
    if (silent_) return;  // the fetch stays pending for the rest of the run
    pending_->done = std::move(done);
    pending_->due = engine::Time::timeAsDouble() + SimRemoteConfig::Latency;
    pending_->dueReached = false;
    pending_->result.reset();
    std::weak_ptr<HeldFetch> weak = pending_;
    client_.Fetch(url_, [weak](engine::RemoteConfigResult result) {
      std::shared_ptr<HeldFetch> p = weak.lock();
      if (!p) return;
      p->result = std::move(result);
      if (p->dueReached) p->Deliver();
    });
  }

 private:
  std::unique_ptr<AnswerServer> server_;
  std::string url_;
  bool silent_ = false;
  engine::RemoteConfigClient client_;  // after the server: it stops before the server goes
  std::shared_ptr<HeldFetch> pending_;
};

}  // namespace

std::shared_ptr<engine::RemoteConfigSource> SimRemoteConfig::MakeSource(
    engine::Runtime& runtime) const {
  return std::make_shared<SimRemoteConfigSource>(runtime, *this);
}

}  // namespace sim
