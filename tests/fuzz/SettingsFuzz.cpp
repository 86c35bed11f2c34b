// The settings file, fed any bytes as the settings.json a player or a tester edited, read as the
// app reads it at start-up.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz/FuzzTargets.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SettingsFile.h"
#include "platform/sdk/Browser.h"
#include "scenes/internal/AppSettings.h"
#include "support/TempDir.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// The data directory of every input of this process, removed when the process ends.
const fs::path& Folder() {
  static const test_support::TempDir directory("pathlet-fuzz-settings");
  return directory.path();
}

void Write(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int FuzzSettings(const std::uint8_t* data, std::size_t size) {
  engine::LogCapture quiet;  // every problem of the file is an error line
  const std::string_view text = Text(data, size);
  const fs::path file = Folder() / engine::SettingsFile::FileName;
  Write(file, text);
  engine::RuntimeConfig config;
  config.appName = "pathlet";
  config.dataDirectory = Folder();
  engine::FixedStepClock clock;
  engine::ScriptedInput input;
  const engine::Runtime runtime(std::move(config), clock, input);
  const scenes::AppSettings settings = scenes::AppSettings::Load(runtime);
  Require(settings.apiLevel >= 1 && settings.apiLevel <= 1000, "the API level is one (1 to 1000)");
  Require(engine::Browser::IsOpenable(settings.privacyPolicyUrl) &&
              engine::Browser::IsOpenable(settings.storePageUrl),
          "the web pages are addresses the browser opens");
  // A file that is there belongs to whoever wrote it: it is read, never mended or replaced.
  Require(Read(file) == text, "the settings file is left as it was");
  fs::path temp = file;
  temp += ".tmp";
  Require(!fs::exists(temp), "no unfinished write is left behind");
  return 0;
}

}  // namespace fuzz
