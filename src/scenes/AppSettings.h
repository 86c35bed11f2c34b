#pragma once

#include <cstdint>
#include <string>

#include "scenes/AdKeys.h"

namespace engine {
class Runtime;
}

namespace scenes {

// The app's settings file, settings.json in the data directory (written with these defaults on
// the first launch): the addresses of the remote configuration and of the analytics collector
// (empty: not reached), the host's API level, and the log switch of the analytics service,
// which switches the whole app's log, and the ad networks' key and ad units.
struct AppSettings {
  std::string remoteConfigUrl;
  std::string collectorUrl;
  std::int64_t apiLevel = 33;
  bool showLogs = false;
  AdKeys ads;

  // From the runtime's data directory; the defaults, in memory, when it has none.
  static AppSettings Load(const engine::Runtime& runtime);
};

}  // namespace scenes
