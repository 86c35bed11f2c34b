#pragma once

#include <cstdint>
#include <string>

#include "scenes/internal/AdKeys.h"

namespace engine {
class Runtime;
}

namespace scenes {

// The app's settings file, settings.json in the data directory (written with these defaults on
// the first launch): the addresses of the remote configuration and of the analytics collector
// (empty: not reached), the host's API level, and the log switch of the analytics service,
// which switches the whole app's log, the web pages the game opens, and the ad networks' key and
// ad units.
struct AppSettings {
  std::string remoteConfigUrl;
  std::string collectorUrl;
  // Opened in the browser, so only an https address with a host is taken from the file; any
  // other value is one error line naming the key, and the default stays.
  std::string privacyPolicyUrl = "https://pathlet.example/privacy";
  std::string storePageUrl = "https://pathlet.example/games";
  std::int64_t apiLevel = 33;
  bool showLogs = false;
  AdKeys ads;

  // From the runtime's data directory; the defaults, in memory, when it has none.
  static AppSettings Load(const engine::Runtime& runtime);
};

}  // namespace scenes
