#pragma once

#include <string>
#include <vector>

namespace web {

// The page's platform services beyond drawing and input: the log on the browser's console,
// sound through Web Audio (the clips to fetch at once), vibration through navigator.vibrate
// and the browser opening addresses in a new tab. Called once before the runtime is made.
void InstallWebServices(const std::vector<std::string>& soundClips);

}  // namespace web
