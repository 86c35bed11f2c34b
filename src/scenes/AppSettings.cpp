#include "scenes/internal/AppSettings.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SettingsFile.h"
#include "platform/sdk/Browser.h"

namespace scenes {
namespace {

// The file's address for key when the browser would open it; else the default, with a line.
void ReadWebAddress(const engine::SettingsFile& file, const char* key, std::string& address) {
  const std::string value = file.GetText(key);
  if (engine::Browser::IsOpenable(value)) {
    address = value;
    return;
  }
  engine::Log::Error(std::string("settings: ") + key +
                     " is not an https address with a host; using " + address);
}

}  // namespace

AppSettings AppSettings::Load(const engine::Runtime& runtime) {
  AppSettings settings;
  const auto& directory = runtime.config().dataDirectory;
  if (!directory) return settings;
  nlohmann::json defaults = {{"remoteConfigUrl", settings.remoteConfigUrl},
                             {"collectorUrl", settings.collectorUrl},
                             {"privacyPolicyUrl", settings.privacyPolicyUrl},
                             {"storePageUrl", settings.storePageUrl},
                             {"apiLevel", settings.apiLevel},
                             {"showLogs", settings.showLogs}};
  settings.ads.AddDefaults(defaults);
  const engine::SettingsFile file =
      engine::SettingsFile::Load(*directory / engine::SettingsFile::FileName, defaults);
  settings.remoteConfigUrl = file.GetText("remoteConfigUrl");
  settings.collectorUrl = file.GetText("collectorUrl");
  ReadWebAddress(file, "privacyPolicyUrl", settings.privacyPolicyUrl);
  ReadWebAddress(file, "storePageUrl", settings.storePageUrl);
  // An API level is a small positive number; anything else keeps the default, with a line.
  const std::int64_t apiLevel = file.GetInt("apiLevel");
  if (apiLevel >= 1 && apiLevel <= 1000)
    settings.apiLevel = apiLevel;
  else
    engine::Log::Error("settings: apiLevel " + std::to_string(apiLevel) +
                       " is not an API level (1 to 1000); using " +
                       std::to_string(settings.apiLevel));
  settings.showLogs = file.GetBool("showLogs");
  settings.ads = AdKeys::Read(file);
  return settings;
}

}  // namespace scenes
