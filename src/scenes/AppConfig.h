#pragma once

#include <filesystem>
#include <optional>

#include "platform/core/Runtime.h"

namespace scenes {

// The game's name as the platform sees it: the tag of the store file (existing saves begin
// "pathlet-store 1") and the name of the per-user data folder.
inline constexpr const char* AppName = "pathlet";

// The folder of the game's authored resources: levels, sprites, templates.
std::filesystem::path AppResourceDirectory();

// Where the game keeps the store: the given folder, else the usual per-user place.
std::filesystem::path AppDataDirectory(std::optional<std::filesystem::path> given = std::nullopt);

// The runtime settings every front end and test starts from: the game's name and resources,
// and the store in memory until a data directory is set.
engine::RuntimeConfig AppRuntimeConfig();

}  // namespace scenes
