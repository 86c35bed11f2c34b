#include "platform/net/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// Headers above this, all told, end the transfer as TooLarge: libcurl bounds each line, not their
// number.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

// libcurl's global set-up is not safe to race with itself or with a transfer, so the first
// request of the process does it, once. It is never undone: transfers may run until exit.
bool CurlReady() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ready;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The address as libcurl reads it, so that the host checked is the host it would connect to
// ("http://127.0.0.1@example.com/" is example.com to both).
UrlHandle ParseUrl(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return nullptr;
  UrlHandle url(curl_url());
  if (!url) return nullptr;
  const std::string copy(text);
  if (curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK) return nullptr;
  return url;
}

std::optional<std::string> UrlPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
  std::string out(text);
  curl_free(text);
  return out;
}

bool IsLoopbackHost(std::string host) {
  host = Lower(host);
  if (host == "localhost") return true;
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    in6_addr address{};
    const std::string inner = host.substr(1, host.size() - 2);
    return inet_pton(AF_INET6, inner.c_str(), &address) == 1 && IN6_IS_ADDR_LOOPBACK(&address);
  }
  in_addr address{};
  return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

bool IsLoopbackUrl(CURLU* url) {
  const auto host = UrlPart(url, CURLUPART_HOST);
  return host && IsLoopbackHost(*host);
}

bool IsAllowedUrl(CURLU* url) {
  const auto scheme = UrlPart(url, CURLUPART_SCHEME);
  if (!scheme) return false;
  return *scheme == "https" || (*scheme == "http" && IsLoopbackUrl(url));
}

// What one transfer collects; the callbacks see it through their user pointer.
struct Transfer {
  HttpResult result;
  std::size_t maxBody = 0;
  std::size_t headerBytes = 0;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (bytes > transfer.maxBody - transfer.result.body.size()) {
    transfer.tooLarge = true;
    return 0;  // anything but `bytes` ends the transfer
  }
  transfer.result.body.append(data, bytes);
  return bytes;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  transfer.headerBytes += bytes;
  if (transfer.headerBytes > kMaxHeaderBytes) {
    transfer.tooLarge = true;
    return 0;
  }
  const std::string_view line(data, bytes);
  // A status line starts a response: an interim one ("100 Continue") leaves no headers behind.
  if (line.starts_with("HTTP/")) {
    transfer.result.headers.clear();
    return bytes;
  }
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) return bytes;
  const std::string name = Lower(Trim(line.substr(0, colon)));
  if (!name.empty()) transfer.result.headers[name] = std::string(Trim(line.substr(colon + 1)));
  return bytes;
}

HttpResult Refused(std::string why) {
  HttpResult result;
  result.outcome = HttpResult::Outcome::Refused;
  result.error = std::move(why);
  return result;
}

std::optional<std::string> RequestProblem(const HttpRequest& request) {
  if (request.method != "GET" && request.method != "POST")
    return "the method is neither GET nor POST";
  for (const auto& header : request.headers) {
    if (header.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
      return "a request header holds a line break or a NUL byte";
  }
  return std::nullopt;
}

// Sets the easy handle up for the request; the handle then refers to the url, the header list,
// the request's body and the transfer, which must outlive it.
void Configure(CURL* easy, CURLU* url, curl_slist* headers, const HttpRequest& request,
               Transfer& transfer) {
  const long connectMs = request.connectTimeoutMs > 0 ? request.connectTimeoutMs : 5000;
  const long totalMs = request.totalTimeoutMs > 0 ? request.totalTimeoutMs : 10000;
  curl_easy_setopt(easy, CURLOPT_CURLU, url);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM on a worker thread
  // A stopped transfer leaves a name look-up to finish on its own instead of waiting for it.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, totalMs);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBody));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  if (request.method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
  }
  // A proxy from the environment would carry a loopback request off the machine.
  if (IsLoopbackUrl(url)) curl_easy_setopt(easy, CURLOPT_PROXY, "");
}

// Runs the transfer on a multi handle so that a stop wakes the wait at once instead of at the
// next timeout. libcurl's own timeouts bound the loop.
CURLcode Run(CURL* easy, const std::stop_token& stop, bool& stopped) {
  MultiHandle multi(curl_multi_init());
  if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
  std::stop_callback wake(stop, [&multi] { curl_multi_wakeup(multi.get()); });
  CURLcode code = CURLE_OK;
  for (bool done = false; !done;) {
    if (stop.stop_requested()) {
      stopped = true;
      break;
    }
    int running = 0;
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      code = CURLE_RECV_ERROR;
      break;
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
      if (message->msg == CURLMSG_DONE) {
        code = message->data.result;
        done = true;
      }
    }
    if (!done && running == 0) break;
    if (!done) curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
  }
  curl_multi_remove_handle(multi.get(), easy);
  return code;
}

void SetOutcome(CURL* easy, CURLcode code, bool stopped, Transfer& transfer) {
  using Outcome = HttpResult::Outcome;
  HttpResult& result = transfer.result;
  const std::string detail = transfer.error[0] != '\0' ? transfer.error : curl_easy_strerror(code);
  if (stopped) {
    result.outcome = Outcome::NetworkError;
    result.error = "stopped";
  } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.outcome = Outcome::TooLarge;
    result.error = "the answer is over " + std::to_string(transfer.maxBody) + " bytes";
  } else if (code == CURLE_OK) {
    result.outcome = Outcome::Answered;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    result.outcome = Outcome::Timeout;
    result.error = "timed out: " + detail;
  } else {
    result.outcome = Outcome::NetworkError;
    result.error = detail;
  }
  if (result.outcome != Outcome::Answered) result.body.clear();
}

}  // namespace

bool IsAllowedAddress(std::string_view url) {
  const UrlHandle parsed = ParseUrl(url);
  return parsed && IsAllowedUrl(parsed.get());
}

HttpResult PerformHttp(const HttpRequest& request) {
  const UrlHandle url = ParseUrl(request.url);
  if (!url) return Refused("not a URL");
  if (!IsAllowedUrl(url.get())) return Refused("neither https nor a loopback address");
  if (auto problem = RequestProblem(request)) return Refused(std::move(*problem));
  HttpResult failed;
  const EasyHandle easy(CurlReady() ? curl_easy_init() : nullptr);
  if (!easy) {
    failed.error = "libcurl could not start";
    return failed;
  }
  HeaderList headers;
  for (const auto& line : request.headers) {
    curl_slist* longer = curl_slist_append(headers.get(), line.c_str());
    if (longer == nullptr) {
      failed.error = "out of memory for the request headers";
      return failed;
    }
    (void)headers.release();  // now part of `longer`
    headers.reset(longer);
  }
  Transfer transfer;
  transfer.maxBody = request.maxResponseBytes;
  Configure(easy.get(), url.get(), headers.get(), request, transfer);
  bool stopped = false;
  const CURLcode code = Run(easy.get(), request.stop, stopped);
  SetOutcome(easy.get(), code, stopped, transfer);
  return std::move(transfer.result);
}

std::string AddressForLog(std::string_view url) {
  const UrlHandle parsed = ParseUrl(url);
  if (!parsed) return "(not a URL)";
  const auto scheme = UrlPart(parsed.get(), CURLUPART_SCHEME);
  const auto host = UrlPart(parsed.get(), CURLUPART_HOST);
  const auto port = UrlPart(parsed.get(), CURLUPART_PORT);
  const auto path = UrlPart(parsed.get(), CURLUPART_PATH);
  return scheme.value_or("") + "://" + host.value_or("") + (port ? ":" + *port : "") +
         path.value_or("");
}

}  // namespace engine
