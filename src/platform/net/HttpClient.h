#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 10000;
  std::size_t maxResponseBytes = 64 * 1024;
  // A stop asked for here ends the transfer at once (outcome NetworkError, error "stopped"): an
  // owner that is going away need not wait out the timeouts.
  std::stop_token stop;
};

struct HttpResult {
  enum class Outcome { Answered, Timeout, NetworkError, TooLarge, Refused };
  Outcome outcome = Outcome::NetworkError;
  long status = 0;                             // when Answered
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  std::string error;  // in words, for a log line
};

// Blocking: for worker threads, never the main thread. Refused without any traffic when the
// address is not a URL, or not https and not a loopback address (127.0.0.0/8, ::1, localhost).
//
// Redirects are never followed (a 3xx is Answered like any status), so an allowed address cannot
// lead to one that is not. The body is collected only up to maxResponseBytes: one byte more ends
// the transfer with TooLarge, so a huge or endless answer costs no more than the limit. A repeated
// response header keeps its last value. Loopback addresses are reached directly, never through a
// proxy. Safe to call from several threads at once.
HttpResult PerformHttp(const HttpRequest& request);
bool IsAllowedAddress(std::string_view url);

// The address as a log line may show it: scheme, host, port and path, without the query, the
// fragment or any user name and password, which may carry keys. "(not a URL)" when it is not one.
std::string AddressForLog(std::string_view url);

// The end of a wait that a Retry-After value asks for: whole seconds from `now`, or an HTTP date.
// None when the value is neither. A wait longer than a day is taken as a day, so a hostile value
// cannot push the time out of range.
std::optional<std::chrono::system_clock::time_point> RetryAfterEnd(
    std::string_view value, std::chrono::system_clock::time_point now);

}  // namespace engine
