#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

// The hard-level list as the remote configuration carries it:
// {"hardLevelsSequenceData": [9, 19, 29]}. Other members of the object are ignored.
struct SequenceData {
  std::vector<std::int32_t> hardLevelsSequenceData;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SequenceData, hardLevelsSequenceData)
