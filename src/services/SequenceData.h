#pragma once

#include <cstdint>
#include <vector>

// The hard-level list as the remote configuration carries it:
// {"hardLevelsSequenceData": [9, 19, 29]}. Other members of the object are ignored. Its reading
// from JSON is in SequenceDataJson.h, for the files that parse it: the game manager's header,
// which many files include, holds the record without the JSON library.
struct SequenceData {
  std::vector<std::int32_t> hardLevelsSequenceData;
};
