#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
}

namespace scenes {

// The authored hard levels, in the resources folder: {"hardLevelsSequenceData": [9, 19, ...]},
// 0-based drawing indices, the shape the remote configuration carries. The start scene and the
// content tool read the file with this one reader; the tool adds its own checks (order, range,
// difficulty) on top.
inline constexpr std::string_view HardLevelsFileName = "HardLevels.json";

// The list `text` holds, or none with `problem` saying why in words: not JSON (or beyond the
// bounds of any outside document), not that object, an entry that is not a whole number of
// int's range, or no entry at all. Entries are returned in the file's order.
std::optional<std::vector<std::int32_t>> ParseHardLevelList(std::string_view text,
                                                            std::string& problem);

// The resources folder's list. A missing, unreadable or refused file is one error line naming
// it and the problem, and gives an empty list: no level is announced as hard.
std::vector<std::int32_t> LoadHardLevelList(engine::Runtime& runtime);

}  // namespace scenes
