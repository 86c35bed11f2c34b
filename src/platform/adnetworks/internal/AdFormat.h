#pragma once

#include <string_view>

namespace engine {

// The ad formats the simulated networks serve, as their trace records and test ads name them.
enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, Mrec };

// The record's word: "interstitial", "rewarded", "app-open", "banner", "mrec".
std::string_view FormatWord(AdFormat format);
// The mediation network's label in MaxAdInfo: "INTER", "REWARDED", "APPOPEN", "BANNER", "MREC".
std::string_view MaxFormatLabel(AdFormat format);

}  // namespace engine
