#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/internal/Problem.h"

namespace content {

// The hard-level list: {"hardLevelsSequenceData": [...]}, the shape the remote configuration
// carries, of 0-based drawing indexes in ascending order.
class HardList {
 public:
  // The list as written, or none with the problem that kept it from being read: the game's own
  // reader (scenes/HardLevelList.h) decides, so the tool passes exactly what the game reads.
  // Entries out of order or range are returned as they are and reported by Check. The file is
  // read with the bounds of any JSON document from outside (MaxBytes, nesting).
  static std::optional<std::vector<int>> Read(const std::filesystem::path& path,
                                              const std::string& file,
                                              std::vector<Problem>& problems);
  static std::optional<std::vector<int>> Parse(std::string_view text, const std::string& file,
                                               std::vector<Problem>& problems);

  // The list's own rules, and each hard level harder than both its neighbours. difficulty is
  // by drawing number (1-based); a neighbour missing from it is not compared.
  static std::vector<Problem> Check(const std::vector<int>& list, int levelCount,
                                    const std::map<int, double>& difficulty,
                                    const std::string& file);

  // About one drawing in ten is marked hard.
  static constexpr size_t MinEntries = 7;
  static constexpr size_t MaxEntries = 11;
};

}  // namespace content
