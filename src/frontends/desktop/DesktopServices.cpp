#include "frontends/desktop/internal/DesktopServices.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "frontends/cli/Excerpt.h"
#include "frontends/desktop/audio/SdlAudioBackend.h"
#include "frontends/desktop/haptics/SdlHaptics.h"
#include "platform/audio/AudioSettings.h"
#include "platform/core/Log.h"
#include "platform/sdk/Browser.h"
#include "platform/sdk/Vibration.h"

namespace {

// engine::Browser has already refused anything but https by the time an address gets here.
class SdlBrowser final : public engine::BrowserBackend {
 public:
  void Open(const std::string& url) override {
    if (SDL_OpenURL(url.c_str()) != 0)
      engine::Log::Error("Browser: cannot open " + commandline::Excerpt(url) + ": " +
                         SDL_GetError());
  }
};

// Held here as well as by the facades: audio sources keep their backend alive, and the devices
// must close before SDL_Quit even if a source outlives the shutdown.
std::shared_ptr<SdlAudioBackend>& Audio() {
  static std::shared_ptr<SdlAudioBackend> audio;
  return audio;
}

std::shared_ptr<SdlHaptics>& Haptics() {
  static std::shared_ptr<SdlHaptics> haptics;
  return haptics;
}

}  // namespace

void InstallDesktopServices() {
  // A window nobody sees has nobody listening or holding the device either: probe no sound or
  // haptic devices (their drivers leave noise and allocations behind on a CI machine).
  // SDL_AUDIODRIVER still wins.
  const char* video = SDL_GetCurrentVideoDriver();
  bool headless = video && (std::string(video) == "offscreen" || std::string(video) == "dummy");
  if (headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  Audio() = std::make_shared<SdlAudioBackend>(SdlAudioBackend::DefaultSoundDirectory());
  engine::AudioSettings::SetBackend(Audio());
  if (!headless) {
    Haptics() = std::make_shared<SdlHaptics>();
    engine::Vibration::SetBackend(Haptics());
  }
  engine::Browser::SetBackend(std::make_shared<SdlBrowser>());
}

void ShutdownDesktopServices() {
  engine::AudioSettings::SetBackend(nullptr);
  engine::Vibration::SetBackend(nullptr);
  engine::Browser::SetBackend(nullptr);
  if (Audio()) Audio()->Close();
  if (Haptics()) Haptics()->Close();
  Audio().reset();
  Haptics().reset();
}
