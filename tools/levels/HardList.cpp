#include "levels/internal/HardList.h"

#include <cstdio>
#include <set>

#include "platform/core/JsonDocument.h"
#include "platform/core/Resources.h"
#include "scenes/HardLevelList.h"

namespace content {
namespace {

// For messages only: 12.34 and 12.31 both print as 12.3, while Check compares the full values.
std::string Figure(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

}  // namespace

std::optional<std::vector<int>> HardList::Read(const std::filesystem::path& path,
                                               const std::string& file,
                                               std::vector<Problem>& problems) {
  const std::optional<std::string> text = engine::ReadTextFile(path, engine::MaxJsonBytes);
  if (!text) {
    problems.push_back({file, "hard list", "cannot read the file"});
    return std::nullopt;
  }
  return Parse(*text, file, problems);
}

std::optional<std::vector<int>> HardList::Parse(std::string_view text, const std::string& file,
                                                std::vector<Problem>& problems) {
  std::string problem;
  std::optional<std::vector<int>> list = scenes::ParseHardLevelList(text, problem);
  if (!list) problems.push_back({file, "hard list", problem});
  return list;
}

std::vector<Problem> HardList::Check(const std::vector<int>& list, int levelCount,
                                     const std::map<int, double>& difficulty,
                                     const std::string& file) {
  std::vector<Problem> out;
  // Both bounds are allowed: 7 and 11 entries pass, 6 and 12 do not.
  if (list.size() < MinEntries || list.size() > MaxEntries)
    out.push_back({file, "hard list",
                   std::to_string(list.size()) + " entries; about one drawing in ten (" +
                       std::to_string(MinEntries) + " to " + std::to_string(MaxEntries) + ")"});
  std::set<int> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    const int index = list[i];
    if (index < 0 || index >= levelCount)
      out.push_back(
          {file, "hard list",
           "index " + std::to_string(index) + " is outside 0.." + std::to_string(levelCount - 1)});
    // A repeat is reported only as a repeat: in {4, 9, 4} the last 4 is not also called out of
    // order, whereas in {9, 4} the 4 is.
    if (!seen.insert(index).second)
      out.push_back({file, "hard list", "index " + std::to_string(index) + " appears twice"});
    else if (i > 0 && index < list[i - 1])
      out.push_back({file, "hard list",
                     "index " + std::to_string(index) + " comes after " +
                         std::to_string(list[i - 1]) + "; the list must ascend"});
  }
  // Going through the set rather than the list compares a repeated index just once.
  for (int index : seen) {
    // An index outside the set is reported above and has no drawing to compare; skipping it also
    // keeps index + 1 from overflowing at the top of int's range.
    if (index < 0 || index >= levelCount) continue;
    // The list counts from 0 and the difficulty map from 1: index 4 is drawing 5, compared with
    // drawings 4 and 6.
    const int number = index + 1;
    const auto self = difficulty.find(number);
    if (self == difficulty.end()) continue;
    for (int neighbour : {number - 1, number + 1}) {
      const auto other = difficulty.find(neighbour);
      if (other == difficulty.end()) continue;
      // A tie counts as not harder. Two neighbouring drawings therefore cannot both pass as hard,
      // since each would have to exceed the other.
      if (!(self->second > other->second))
        out.push_back({file, "hard level",
                       "drawing " + std::to_string(number) + " (index " + std::to_string(index) +
                           ", difficulty " + Figure(self->second) +
                           ") is not harder than its neighbour " + std::to_string(neighbour) +
                           " (" + Figure(other->second) + ")"});
    }
  }
  return out;
}

}  // namespace content
