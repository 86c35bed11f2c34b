#include "platform/net/BrowserFetch.h"

#include <emscripten.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stop_token>
#include <string>
#include <utility>

// Each transfer has a number; the page's side keeps its AbortController under it and calls back
// pathlet_fetch_done with it once. A stop on the request's token aborts the page's fetch.

EM_JS(void, pathlet_fetch_start,
      (int id, const char* method, const char* url, const char* headers, const char* body,
       int bodyLength, double timeoutMs, double maxBytes),
      {
        const controller = new AbortController();
        Module.pathletFetches = Module.pathletFetches || new Map();
        Module.pathletFetches.set(id, controller);
        let timedOut = false;
        const timer = setTimeout(() = >
                                      {
                                        timedOut = true;
                                        controller.abort();
                                      },
                                 timeoutMs);
        const finish = (outcome, status, headerText, bytes, error) = > {
          clearTimeout(timer);
          if (!Module.pathletFetches.delete(id)) return;
          const length = bytes ? bytes.length : 0;
          const pointer = _malloc(Math.max(1, length));
          if (length) HEAPU8.set(bytes, pointer);
          const headerPointer = stringToNewUTF8(headerText);
          const errorPointer = stringToNewUTF8(error);
          _pathlet_fetch_done(id, outcome, status, headerPointer, pointer, length, errorPointer);
          _free(pointer);
          _free(headerPointer);
          _free(errorPointer);
        };
        const init = {
          method : UTF8ToString(method),
          headers : UTF8ToString(headers).split("\n").filter(l = > l).map(
              l = >
                  {
                    const colon = l.indexOf(":");
                    return [ l.slice(0, colon).trim(), l.slice(colon + 1).trim() ];
                  }),
          redirect : "manual",
          signal : controller.signal,
        };
        if (bodyLength > 0) init.body = HEAPU8.slice(body, body + bodyLength);
        // Outcomes as HttpResult::Outcome numbers: 0 Answered, 1 Timeout, 2 NetworkError,
        // 3 TooLarge.
        fetch(UTF8ToString(url), init)
            .then(async response =
                      >
                      {
                        let headerText = "";
                        response.headers.forEach(
                            (value, name) = > { headerText += name + ": " + value + "\n"; });
                        const status = response.type == = "opaqueredirect" ? 0 : response.status;
                        const chunks = [];
                        let size = 0;
                        if (response.body) {
                          const reader = response.body.getReader();
                          for (;;) {
                            const {done, value} = await reader.read();
                            if (done) break;
                            size += value.length;
                            if (size > maxBytes) {
                              controller.abort();
                              finish(3, 0, "", null, "the answer is over " + maxBytes + " bytes");
                              return;
                            }
                            chunks.push(value);
                          }
                        }
                        const bytes = new Uint8Array(size);
                        let at = 0;
                        for (const chunk of chunks) {
                          bytes.set(chunk, at);
                          at += chunk.length;
                        }
                        finish(0, status, headerText, bytes, "");
                      })
            .catch(error = > {
              if (timedOut)
                finish(1, 0, "", null, "no answer in " + timeoutMs + " ms");
              else if (controller.signal.aborted)
                finish(2, 0, "", null, "stopped");
              else
                finish(2, 0, "", null, String(error && error.message || error));
            });
      });

EM_JS(void, pathlet_fetch_abort, (int id), {
  const controller = Module.pathletFetches && Module.pathletFetches.get(id);
  if (controller) controller.abort();
});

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
