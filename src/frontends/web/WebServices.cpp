#include "frontends/web/internal/WebServices.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontends/web/internal/PageCalls.h"
#include "frontends/web/internal/WebAudioBackend.h"
#include "platform/audio/AudioSettings.h"
#include "platform/core/Log.h"
#include "platform/sdk/Browser.h"
#include "platform/sdk/Vibration.h"

namespace web {
namespace {

// engine::Browser has already refused anything but https by the time an address gets here.
class TabBrowser final : public engine::BrowserBackend {
 public:
  void Open(const std::string& url) override { pathlet_page_open(url.c_str()); }
};

// navigator.vibrate takes on and off spans starting with on; the platform's patterns start
// with off. A browser without it (a desktop, iOS) ignores the calls on the page's side.
class PageVibration final : public engine::VibrationBackend {
 public:
  static constexpr double PopMilliseconds = 20;  // as the desktop's rumble pops
  static constexpr double LongestSpan = 10000;

  void Init() override {}
  void Pop() override { Send({PopMilliseconds}); }
  void Vibrate(std::int64_t milliseconds) override { Send({Span(milliseconds)}); }
  // Played once: a repeat index is not looped, since nothing in the interface could stop it.
  void VibratePattern(const std::vector<std::int64_t>& pattern, int /*repeat*/) override {
    std::vector<double> spans{0};
    for (std::int64_t span : pattern) spans.push_back(Span(span));
    Send(spans);
  }

 private:
  static double Span(std::int64_t milliseconds) {
    return std::clamp(static_cast<double>(milliseconds), 0.0, LongestSpan);
  }
  static void Send(const std::vector<double>& spans) {
    pathlet_page_vibrate(spans.data(), static_cast<int>(spans.size()));
  }
};

}  // namespace

void InstallWebServices(const std::vector<std::string>& soundClips) {
  // The console is the page's log: errors as errors, so a test sees them as such.
  engine::Log::SetStderrMuted(true);
  engine::Log::AddSink([](engine::LogLevel level, std::string_view text) {
    const std::string line(text);
    pathlet_page_log(level == engine::LogLevel::Error ? 1 : 0, line.c_str());
  });
  engine::AudioSettings::SetBackend(std::make_shared<WebAudioBackend>(soundClips));
  engine::Vibration::SetBackend(std::make_shared<PageVibration>());
  engine::Browser::SetBackend(std::make_shared<TabBrowser>());
}

}  // namespace web
