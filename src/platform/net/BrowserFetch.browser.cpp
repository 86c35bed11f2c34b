#include "platform/net/BrowserFetch.h"

#include <emscripten.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stop_token>
#include <string>
#include <utility>

// Each transfer has a number; the page's side (browser-net.js) keeps its AbortController under it
// and calls back pathlet_fetch_done with it once. A stop on the request's token aborts the fetch.
extern "C" {
void pathlet_fetch_start(int id, const char* method, const char* url, const char* headers,
                         const char* body, int bodyLength, double timeoutMs, double maxBytes);
void pathlet_fetch_abort(int id);
}

namespace engine {
namespace {

struct Transfer {
  std::function<void(HttpResult)> done;
  std::unique_ptr<std::stop_callback<std::function<void()>>> onStop;
};

std::map<int, Transfer>& Transfers() {
  static std::map<int, Transfer> transfers;
  return transfers;
}

HttpResult::Outcome OutcomeOf(int code) {
  switch (code) {
    case 0:
      return HttpResult::Outcome::Answered;
    case 1:
      return HttpResult::Outcome::Timeout;
    case 3:
      return HttpResult::Outcome::TooLarge;
    default:
      return HttpResult::Outcome::NetworkError;
  }
}

}  // namespace

void BrowserFetch(const HttpRequest& request, std::function<void(HttpResult)> done) {
  if (!IsAllowedAddress(request.url)) {
    HttpResult refused;
    refused.outcome = HttpResult::Outcome::Refused;
    refused.error = "neither https nor a loopback address";
    done(std::move(refused));
    return;
  }
  static int nextId = 0;
  const int id = ++nextId;
  std::string headers;
  for (const std::string& line : request.headers) headers += line + "\n";
  Transfer& transfer = Transfers()[id];
  transfer.done = std::move(done);
  if (request.stop.stop_possible())
    transfer.onStop = std::make_unique<std::stop_callback<std::function<void()>>>(
        request.stop, std::function<void()>([id] { pathlet_fetch_abort(id); }));
  pathlet_fetch_start(id, request.method.c_str(), request.url.c_str(), headers.c_str(),
                      request.body.data(), static_cast<int>(request.body.size()),
                      static_cast<double>(request.totalTimeoutMs),
                      static_cast<double>(request.maxResponseBytes));
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void pathlet_fetch_done(int id, int outcome, int status,
                                                        const char* headers, const char* body,
                                                        int length, const char* error) {
  auto& transfers = engine::Transfers();
  auto found = transfers.find(id);
  if (found == transfers.end()) return;
  engine::Transfer transfer = std::move(found->second);
  transfers.erase(found);
  engine::HttpResult result;
  result.outcome = engine::OutcomeOf(outcome);
  result.status = status;
  result.error = error;
  if (result.outcome == engine::HttpResult::Outcome::Answered) {
    result.body.assign(body, static_cast<std::size_t>(length));
    std::string_view text(headers);
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      const std::string_view line = text.substr(0, end);
      const std::size_t colon = line.find(':');
      if (colon != std::string_view::npos)
        result.headers[std::string(line.substr(0, colon))] = std::string(line.substr(colon + 2));
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
  }
  transfer.onStop.reset();
  transfer.done(std::move(result));
}
