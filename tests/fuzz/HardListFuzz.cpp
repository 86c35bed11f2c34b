// The hard-level list, fed any bytes, through both of its readers: the file's (the start scene's
// and the content tool's), with the tool's checks, and the remote configuration's record.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "flow/Variables.h"
#include "fuzz/FuzzTargets.h"
#include "levels/internal/HardList.h"
#include "levels/internal/Problem.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "services/SequenceDataJson.h"

namespace fuzz {
namespace {

const std::string ListFile = "HardLevels.json";

// A difficulty for every drawing that rises and falls, so that the neighbour comparisons of
// Check meet both outcomes whatever the list holds.
const std::map<int, double>& Difficulties() {
  static const std::map<int, double> difficulty = [] {
    std::map<int, double> figures;
    for (int number = 1; number <= Variables::TotalLevels; ++number)
      figures[number] = static_cast<double>(number % 7);
    return figures;
  }();
  return difficulty;
}

}  // namespace

int FuzzHardList(const std::uint8_t* data, std::size_t size) {
  engine::LogCapture quiet;  // the game's reader logs each refusal
  const std::string_view text = Text(data, size);
  std::vector<content::Problem> problems;
  const std::optional<std::vector<int>> list = content::HardList::Parse(text, ListFile, problems);
  Require(list.has_value() == problems.empty(), "a list is refused with its problems and only so");
  const std::optional<SequenceData> record =
      engine::JsonUtility::FromJson<SequenceData>(text, {"hardLevelsSequenceData"});
  if (!list) return 0;
  (void)content::HardList::Check(*list, Variables::TotalLevels, Difficulties(), ListFile);
  // The tool vets the list the game will be served: what the tool reads, the game must read the
  // same, entry for entry.
  Require(record.has_value(), "the game reads every list the content tool reads");
  const std::vector<int>& read = record->hardLevelsSequenceData;
  Require(read == *list, "the game reads the same entries as the content tool");
  return 0;
}

}  // namespace fuzz
