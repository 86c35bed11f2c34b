#include "platform/net/HttpClient.h"

#include <cstdlib>
#include <memory>

// The browser build: addresses are read by the page's URL parser (the one its fetch() uses, so
// the host checked is the host it would connect to), and transfers go through BrowserFetch.
// Nothing blocks on the network here.

// The address's scheme, host, port and path on four lines, or "" when it is not a URL
// (browser-net.js); the caller frees it.
extern "C" char* pathlet_url_parts(const char* text);

namespace engine {
namespace {

struct UrlParts {
  std::string scheme, host, port, path;
};

std::optional<UrlParts> ParseUrl(std::string_view text) {
  const std::unique_ptr<char, decltype(&std::free)> joined(
      pathlet_url_parts(std::string(text).c_str()), &std::free);
  std::string rest = joined ? joined.get() : "";
  if (rest.empty()) return std::nullopt;
  UrlParts parts;
  for (std::string* part : {&parts.scheme, &parts.host, &parts.port, &parts.path}) {
    const std::size_t end = rest.find('\n');
    *part = rest.substr(0, end);
    rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
  }
  return parts;
}

// The parser has already put the host in lower case and an IPv4 address in dotted form.
bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  int dots = 0;
  for (char c : host) {
    if (c == '.') {
      ++dots;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return dots == 3 && std::atoi(host.c_str()) == 127;
}

}  // namespace

bool IsAllowedAddress(std::string_view url) {
  const std::optional<UrlParts> parts = ParseUrl(url);
  if (!parts) return false;
  return parts->scheme == "https" || (parts->scheme == "http" && IsLoopbackHost(parts->host));
}

HttpResult PerformHttp(const HttpRequest&) {
  HttpResult result;
  result.outcome = HttpResult::Outcome::Refused;
  result.error = "the browser build has no blocking transfer (BrowserFetch is its HTTP)";
  return result;
}

std::string AddressForLog(std::string_view url) {
  const std::optional<UrlParts> parts = ParseUrl(url);
  if (!parts) return "(not a URL)";
  return parts->scheme + "://" + parts->host + (parts->port.empty() ? "" : ":" + parts->port) +
         parts->path;
}

}  // namespace engine
