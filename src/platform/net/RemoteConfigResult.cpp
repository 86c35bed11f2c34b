#include <utility>

#include "platform/net/RemoteConfigClient.h"

// What an HTTP answer means for a fetch, shared by the native and the browser clients and by the
// simulator's stand-ins.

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
    const auto header = answer.headers.find("retry-after");
    std::optional<std::chrono::system_clock::time_point> end;
    if (header != answer.headers.end()) end = RetryAfterEnd(header->second, now);
    result.throttledUntil = end.value_or(now + kDefaultThrottle);
    return result;
  }
  const std::string status = std::to_string(answer.status);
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
  result.finishedAt = now;
  return result;
}

HttpRequest RemoteConfigClient::Request(std::string url) const {
  HttpRequest request;
  request.url = std::move(url);
  request.headers = {"Accept: application/json"};
  request.connectTimeoutMs = timeouts_.connectMs;
  request.totalTimeoutMs = timeouts_.totalMs;
  request.maxResponseBytes = MaxRemoteConfigBytes;
  return request;
}

}  // namespace engine
