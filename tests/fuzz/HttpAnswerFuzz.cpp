// Any bytes as the raw answer of a server on 127.0.0.1, fetched by the HTTP client as the
// remote-configuration client asks (GET) and as the analytics uploader posts (POST), then read
// as each reads an answer. libcurl parses the wire; what is under test is the project's handling
// of the status, headers and body it hands over, and the client's promises about them.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "fuzz/FuzzTargets.h"
#include "platform/net/HttpClient.h"
#include "platform/net/RemoteConfigClient.h"

namespace fuzz {
namespace {

// One listening socket for the whole run: a fresh one an input would soon use up the ports.
class RawServer {
 public:
  RawServer() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool ready =
        listener_ >= 0 &&
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        listen(listener_, 4) == 0 &&
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    Require(ready, "the raw server listens on 127.0.0.1");
    port_ = ntohs(address.sin_port);
  }
  ~RawServer() { close(listener_); }
  RawServer(const RawServer&) = delete;
  RawServer& operator=(const RawServer&) = delete;

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

  // Takes one connection, writes `answer` and ends its side; then reads until the client closes,
  // so that the kernel never resets a connection with the client's request unread.
  void ServeOnce(std::string_view answer) const {
    if (!Readable(listener_, 2000)) return;  // the client gave up before connecting
    const int peer = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) return;
    for (std::size_t sent = 0; sent < answer.size();) {
      const ssize_t n = send(peer, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    shutdown(peer, SHUT_WR);
    char sink[4096];
    while (Readable(peer, 2000) && recv(peer, sink, sizeof sink, 0) > 0) {
    }
    close(peer);
  }

 private:
  static bool Readable(int fd, int ms) {
    pollfd watch{fd, POLLIN, 0};
    return poll(&watch, 1, ms) == 1;
  }

  int listener_ = -1;
  unsigned short port_ = 0;
};

const RawServer& Server() {
  static const RawServer server;
  return server;
}

engine::HttpResult Fetch(engine::HttpRequest request, std::string_view answer) {
  request.url = Server().Url();
  // The server always closes, so a wait this long is a hang, not a slow answer.
  request.connectTimeoutMs = 2000;
  request.totalTimeoutMs = 4000;
  std::thread serving([answer] { Server().ServeOnce(answer); });
  engine::HttpResult result = engine::PerformHttp(request);
  serving.join();
  return result;
}

// What the client promises of any result: a body only with an answer and never past the limit,
// header names in lower case without the blanks around them, values trimmed.
void CheckResult(const engine::HttpResult& result, std::size_t limit) {
  using Outcome = engine::HttpResult::Outcome;
  Require(result.outcome != Outcome::Refused, "a loopback address is never refused");
  Require(result.outcome == Outcome::Answered || result.body.empty(),
          "only an answer carries a body");
  Require(result.body.size() <= limit, "the body stays within maxResponseBytes");
  Require(result.outcome == Outcome::Answered || !result.error.empty(),
          "a failure says what failed");
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  for (const auto& [name, value] : result.headers) {
    Require(!name.empty() && !blank(name.front()) && !blank(name.back()),
            "a header name is trimmed and not empty");
    for (char c : name) Require(!(c >= 'A' && c <= 'Z'), "a header name is in lower case");
    Require(value.empty() || (!blank(value.front()) && !blank(value.back())),
            "a header value is trimmed");
  }
}

// The remote-configuration client's reading: one status, a problem exactly when it failed, and
// a throttle that ends between now and a day from now.
void CheckRemoteConfig(const engine::HttpResult& answer) {
  using Status = engine::RemoteConfigStatus;
  const auto now = std::chrono::system_clock::now();
  const engine::RemoteConfigResult result = engine::RemoteConfigResultOf(answer, now);
  Require(result.finishedAt == now, "the result is stamped with the time given");
  Require((result.status == Status::Success) == result.problem.empty(),
          "a problem is named exactly when the fetch failed");
  Require(result.status != Status::Success ||
              (answer.outcome == engine::HttpResult::Outcome::Answered && answer.status == 200),
          "only a 200 answer succeeds");
  if (result.status == Status::Throttled)
    Require(result.throttledUntil >= now && result.throttledUntil <= now + std::chrono::hours(24),
            "a throttle ends between now and a day from now");
}

}  // namespace

int FuzzHttpAnswer(const std::uint8_t* data, std::size_t size) {
  const std::string_view answer = Text(data, size);

  engine::HttpRequest config;  // as RemoteConfigClient asks
  config.headers = {"Accept: application/json"};
  config.maxResponseBytes = engine::MaxRemoteConfigBytes;
  const engine::HttpResult fetched = Fetch(config, answer);
  CheckResult(fetched, config.maxResponseBytes);
  CheckRemoteConfig(fetched);

  engine::HttpRequest upload;  // as the analytics uploader posts a batch
  upload.method = "POST";
  upload.headers = {"Content-Type: application/json", "Content-Encoding: gzip"};
  upload.body = std::string(
      "\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x03\x00\x00\x00\x00\x00\x00"
      "\x00\x00\x00",
      20);  // an empty gzip member
  CheckResult(Fetch(upload, answer), upload.maxResponseBytes);
  return 0;
}

}  // namespace fuzz
