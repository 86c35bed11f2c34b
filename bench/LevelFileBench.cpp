// The desktop viewer refusing a level file of 200 MB (`pathlet --level-file`): the goal is well
// under 50 ms and under 30 MB at the peak, which holds only if the file is never read whole.
// One iteration is what the viewer does with the path: the bounded read, then the loader's
// refusal. The peak is the whole program's, measured once by running the built `pathlet` on the
// same file (offscreen, one frame, a screenshot), as the desktop's other memory figures are.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "frontends/desktop/internal/LevelFileText.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "scenes/AppConfig.h"
#include "scenes/SandboxScene.h"

extern char** environ;

namespace {

constexpr std::uintmax_t FileBytes = std::uintmax_t{200} << 20;

// A level file of 200 MB: the start of a drawing whose junction list runs on past the loader's
// limit, then a hole that reads as zero bytes (a sparse file: no disk or cache is spent on it).
class HugeLevelFile {
 public:
  HugeLevelFile()
      : path_(std::filesystem::temp_directory_path() /
              ("pathlet-huge-level-" + std::to_string(::getpid()) + ".json")) {
    std::ofstream out(path_, std::ios::binary);
    out << "{\"title\": \"Huge\", \"junctions\": [";
    for (int i = 0; i < 300'000; ++i) out << "[0, 0], ";
    out.close();
    std::filesystem::resize_file(path_, FileBytes);
  }
  ~HugeLevelFile() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  HugeLevelFile(const HugeLevelFile&) = delete;
  HugeLevelFile& operator=(const HugeLevelFile&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The built pathlet on the file, to its first frame; its peak resident memory in MB, or none
// when it could not be run or did not exit 0.
std::optional<double> DesktopPeakMegabytes(const std::filesystem::path& level) {
  std::error_code ec;
  const std::filesystem::path program =
      std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "pathlet";
  if (ec || !std::filesystem::exists(program)) return std::nullopt;
  const std::filesystem::path shot = level.string() + ".png";
  std::vector<std::string> args{program.string(),
                                "--level-file",
                                level.string(),
                                "--screenshot",
                                shot.string(),
                                "--frames",
                                "1",
                                "--data-dir",
                                level.string() + ".data"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Its lines (the refusal, the sound device) are the benchmark's noise.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  rusage usage{};
  const bool exited =
      wait4(child, &status, 0, &usage) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  std::filesystem::remove(shot, ec);
  std::filesystem::remove_all(level.string() + ".data", ec);
  if (!exited) return std::nullopt;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux gives kilobytes
}

void BM_DesktopRefusesA200MBLevelFile(benchmark::State& state) {
  HugeLevelFile file;
  engine::FixedStepClock clock{60};
  engine::ScriptedInput input;
  auto runtime = std::make_unique<engine::Runtime>(scenes::AppRuntimeConfig(), clock, input);
  auto sandbox = std::make_unique<scenes::SandboxScene>(*runtime);
  // Every iteration logs the refusal; one line in the benchmark's output is enough.
  const bool wasMuted = engine::Log::IsStderrMuted();
  engine::Log::SetStderrMuted(true);
  std::size_t bytesRead = 0;
  for (auto _ : state) {
    std::optional<std::string> text = desktop::ReadLevelFileText(file.path());
    if (!text || sandbox->LoadLevelText(*text, desktop::LevelFileName(file.path()))) {
      state.SkipWithError("the file was not read, or it was loaded");
      break;
    }
    bytesRead = text->size();
  }
  engine::Log::SetStderrMuted(wasMuted);
  sandbox.reset();
  runtime.reset();
  state.counters["file_mb"] = static_cast<double>(FileBytes >> 20);
  state.counters["bytes_read"] = static_cast<double>(bytesRead);
  if (std::optional<double> peak = DesktopPeakMegabytes(file.path()))
    state.counters["pathlet_peak_mb"] = *peak;
}
BENCHMARK(BM_DesktopRefusesA200MBLevelFile)->Unit(benchmark::kMillisecond);

}  // namespace
