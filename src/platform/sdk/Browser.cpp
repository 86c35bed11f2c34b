#include "platform/sdk/Browser.h"

#include <cctype>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/sdk/internal/RecordingBrowser.h"

namespace engine {
namespace {

std::shared_ptr<BrowserBackend>& Slot() {
  static std::shared_ptr<BrowserBackend> backend = std::make_shared<RecordingBrowser>();
  return backend;
}

bool SchemeIsHttps(std::string_view url) {
  constexpr std::string_view prefix = "https://";
  if (url.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
  return true;
}

// The address as it can go in a log line: no control characters, not endless.
std::string Printable(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, 200)) {
    auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (url.size() > 200) out += "...";
  return out;
}

}  // namespace

bool Browser::IsOpenable(std::string_view url) {
  if (!SchemeIsHttps(url)) return false;
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    // A browser reads a backslash as a slash; a space or control character means a damaged
    // address, not one to guess at.
    if (u <= 0x20 || u == 0x7f || c == '\\') return false;
  }
  // Skips the 8 characters of the scheme prefix. From "u@h:8080/p" the authority is "u@h:8080",
  // the part after the last '@' is "h:8080", and without its port "h"; ":8080" alone leaves no
  // host and is refused.
  std::string_view rest = url.substr(8);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  size_t at = authority.rfind('@');
  std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  // A bracketed IPv6 host has colons of its own, so it isn't cut.
  if (!host.empty() && host.front() != '[') host = host.substr(0, host.find(':'));
  return !host.empty() && host != "[]";
}

void Browser::OpenURL(std::string_view url) {
  MainThread::Check("Browser.OpenURL");
  if (!IsOpenable(url)) {
    Log::Error("Browser.OpenURL: refused \"" + Printable(url) +
               "\": only https addresses are opened");
    return;
  }
  backend().Open(std::string(url));
}

void Browser::SetBackend(std::shared_ptr<BrowserBackend> backend) {
  MainThread::Check("Browser.SetBackend");
  Slot() = backend ? std::move(backend) : std::make_shared<RecordingBrowser>();
}

BrowserBackend& Browser::backend() {
  return *Slot();
}

}  // namespace engine
