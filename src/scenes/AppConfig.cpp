/*
 * Supplies the resource folder, which is fixed when the program is compiled, the data folder, and
 * a runtime configuration whose other settings stay at their defaults.
 */
#include "scenes/AppConfig.h"

#include <utility>

namespace scenes {

std::filesystem::path AppResourceDirectory() {
  return PATHLET_RESOURCE_DIR;
}

std::filesystem::path AppDataDirectory(std::optional<std::filesystem::path> given) {
  return engine::ResolveDataDirectory(AppName, std::move(given));
}

engine::RuntimeConfig AppRuntimeConfig() {
  engine::RuntimeConfig config;
  config.appName = AppName;
  config.resourceDirectory = AppResourceDirectory();
  return config;
}

}  // namespace scenes
