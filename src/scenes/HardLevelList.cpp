#include "scenes/HardLevelList.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonDocument.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"

namespace scenes {

std::optional<std::vector<std::int32_t>> ParseHardLevelList(std::string_view text,
                                                            std::string& problem) {
  const std::optional<nlohmann::json> root = engine::ParseJsonDocument(text, {}, problem);
  if (!root) return std::nullopt;
  const auto entries = root->is_object() ? root->find("hardLevelsSequenceData") : root->end();
  if (entries == root->end() || !entries->is_array()) {
    problem = "expected an object {\"hardLevelsSequenceData\": [indexes]}";
    return std::nullopt;
  }
  // An empty list would mark no level hard, which is never what the file is for.
  if (entries->empty()) {
    problem = "the list is empty";
    return std::nullopt;
  }
  std::vector<std::int32_t> list;
  for (std::size_t i = 0; i < entries->size(); ++i) {
    // Only whole numbers of int's range go through; the rest are named by place, not printed,
    // since an entry may be any value at all.
    const nlohmann::json& entry = (*entries)[i];
    const std::optional<int> index = engine::JsonInt(entry);
    if (!index) {
      problem = "entry " + std::to_string(i + 1) + " is not a drawing index (" +
                engine::JsonKindOf(entry) + ")";
      return std::nullopt;
    }
    list.push_back(*index);
  }
  return list;
}

std::vector<std::int32_t> LoadHardLevelList(engine::Runtime& runtime) {
  const std::string file(HardLevelsFileName);
  const std::optional<std::string> text = runtime.resources().ReadText(file, engine::MaxJsonBytes);
  std::string problem = "no such file in the resources folder";
  std::optional<std::vector<std::int32_t>> list;
  if (text) list = ParseHardLevelList(*text, problem);
  if (list) return *list;
  engine::Log::Error("Hard levels '" + file + "' refused: " + problem);
  return {};
}

}  // namespace scenes
