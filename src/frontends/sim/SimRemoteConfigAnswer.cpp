#include "frontends/sim/SimRemoteConfig.h"

namespace sim {

std::optional<SimRemoteConfig::Answer> SimRemoteConfig::Named(const std::string& word) {
  if (word == "offline") return Answer::Offline;
  if (word == "throttled") return Answer::Throttled;
  if (word == "error") return Answer::Error;
  if (word == "pending") return Answer::Pending;
  return std::nullopt;
}

}  // namespace sim
