#pragma once

#include <string>

namespace engine {

// A paid impression as the mediation network reports it.
struct MaxAdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;  // the network's label: "BANNER", "INTER", "REWARDED", "APPOPEN", "MREC"
  std::string networkName;
  double revenue = 0;  // in US dollars
};

}  // namespace engine
