#include "scenes/AppSettings.h"

#include <nlohmann/json.hpp>

#include "platform/core/Runtime.h"
#include "platform/core/SettingsFile.h"

namespace scenes {

AppSettings AppSettings::Load(const engine::Runtime& runtime) {
  AppSettings settings;
  const auto& directory = runtime.config().dataDirectory;
  if (!directory) return settings;
  const nlohmann::json defaults = {{"remoteConfigUrl", settings.remoteConfigUrl},
                                   {"collectorUrl", settings.collectorUrl},
                                   {"apiLevel", settings.apiLevel},
                                   {"showLogs", settings.showLogs}};
  const engine::SettingsFile file =
      engine::SettingsFile::Load(*directory / engine::SettingsFile::FileName, defaults);
  settings.remoteConfigUrl = file.GetText("remoteConfigUrl");
  settings.collectorUrl = file.GetText("collectorUrl");
  settings.apiLevel = file.GetInt("apiLevel");
  settings.showLogs = file.GetBool("showLogs");
  return settings;
}

}  // namespace scenes
