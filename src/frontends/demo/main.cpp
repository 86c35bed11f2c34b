// Headless start-up demo: starts the start scene, steps 60 frames and prints the stored values.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "scenes/AppConfig.h"
#include "scenes/StartScene.h"

namespace {

// Goes to stdout when asked for with --help and to stderr after an unknown option.
void PrintUsage(std::FILE* out) {
  std::fprintf(out,
               "usage: pathlet-demo [--data-dir DIR] [--frames N]\n"
               "  --data-dir DIR  where the store lives (default: $XDG_DATA_HOME/pathlet)\n"
               "  --frames N      frames to run at 60 fps (default 60)\n"
               "  --help, --version\n");
}

std::optional<int> ParseCount(const char* text) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  // Refuses text without digits, trailing characters as in "12x", and negatives. On overflow
  // strtol gives the largest long, which the upper limit refuses too.
  if (end == text || *end != '\0' || value < 0 || value > 1'000'000) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

// Options act in the order given, so --help or --version ends the run before anything after it is
// read. A bad command line exits with 2.
int main(int argc, char** argv) {
  std::optional<std::filesystem::path> dataDir;
  int frames = 60;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help") {
      PrintUsage(stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("pathlet-demo %s\n", PATHLET_VERSION);
      return 0;
    }
    // One check for both options keeps the argv[++i] reads below inside the arguments.
    if ((arg == "--data-dir" || arg == "--frames") && i + 1 >= argc) {
      std::fprintf(stderr, "pathlet-demo: %s needs a value\n", arg.c_str());
      return 2;
    }
    if (arg == "--data-dir") {
      dataDir = argv[++i];
    } else if (arg == "--frames") {
      auto n = ParseCount(argv[++i]);
      if (!n) {
        std::fprintf(stderr, "pathlet-demo: --frames wants a whole number 0..1000000, got '%s'\n",
                     argv[i]);
        return 2;
      }
      frames = *n;
    } else {
      std::fprintf(stderr, "pathlet-demo: unknown option '%s'\n", arg.c_str());
      PrintUsage(stderr);
      return 2;
    }
  }

  engine::RuntimeConfig config = scenes::AppRuntimeConfig();
  config.dataDirectory = scenes::AppDataDirectory(dataDir);
  // At 60 steps a second the default 60 frames cover one second. The clock and input are declared
  // before the runtime, so they are destroyed after it.
  engine::FixedStepClock clock(60);
  engine::ScriptedInput input;
  engine::Runtime runtime(config, clock, input);
  // Scenes are registered first because LoadScene picks one by index.
  scenes::RegisterAppScenes(runtime);
  runtime.LoadScene(scenes::StartSceneIndex);
  runtime.RunFrames(frames);
  runtime.Quit();

  std::printf("data directory: %s\n", config.dataDirectory->string().c_str());
  std::printf("after %d frames of scene '%s', the store holds:\n", frames,
              runtime.activeScene().name.c_str());
  for (const auto& [key, value] : runtime.store().Values())
    std::printf("  %-28s %d\n", key.c_str(), value);
  return 0;
}
