#include "frontends/desktop/internal/LevelFileText.h"

#include "frontends/cli/Excerpt.h"
#include "frontends/sim/InputFile.h"
#include "platform/core/Log.h"
#include "scenes/LevelFile.h"

namespace desktop {

std::optional<std::string> ReadLevelFileText(const std::filesystem::path& path) {
  std::string problem;
  std::optional<std::string> text = sim::ReadInputFile(path, scenes::MaxLevelFileBytes, problem);
  // The read's reason in `problem` finishes the sentence that starts with the path.
  if (!text)
    engine::Log::Error("The level file '" + commandline::Excerpt(path.string()) + "' " + problem);
  return text;
}

std::string LevelFileName(const std::filesystem::path& path) {
  return commandline::Excerpt(path.filename().string());
}

}  // namespace desktop
