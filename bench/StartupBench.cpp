// The desktop's start-up goal: under 100 ms from process start to the first frame on the
// screen. Each iteration spawns the built `pathlet --frames 1 --stats` and times, on this
// side, from before the spawn (so loading the program and its libraries counts) to the moment
// its "first frame on the screen" line arrives; the exit after it (the sound device drains
// two buffers before it closes) is not timed. Offscreen SDL and the dummy sound driver unless
// the environment names others.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Seconds from spawning the game to its first-frame line; none when it never came or the game
// did not exit cleanly.
std::optional<double> SecondsToFirstFrame(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  std::string program = PATHLET_DESKTOP_BINARY;
  std::vector<std::string> owned = args;
  std::vector<char*> argv{program.data()};
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  std::optional<double> seconds;
  if (FILE* err = fdopen(pipeFds[0], "r")) {
    char line[512];
    while (!failed && std::fgets(line, sizeof line, err))
      if (!seconds && std::string(line).starts_with("pathlet: first frame"))
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fclose(err);
  } else {
    close(pipeFds[0]);
  }
  if (failed) return std::nullopt;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  return seconds;
}

void FirstFrame(benchmark::State& state, std::vector<std::string> mode) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                     ("pathlet-startupbench-" + std::to_string(::getpid()));
  std::vector<std::string> args = {"--data-dir", data.string(), "--frames", "1", "--stats"};
  args.insert(args.end(), mode.begin(), mode.end());
  // The first launch writes the store and settings; the timed ones are a returning player's.
  if (!SecondsToFirstFrame(args)) state.SkipWithError("pathlet did not show its first frame");
  for (auto _ : state) {
    std::optional<double> seconds = SecondsToFirstFrame(args);
    if (!seconds) {
      state.SkipWithError("pathlet did not show its first frame");
      break;
    }
    state.SetIterationTime(*seconds);
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}

// The game from its start: the first frame is the loading screen's.
void BM_StartupToFirstFrameOfTheApp(benchmark::State& state) {
  FirstFrame(state, {});
}
BENCHMARK(BM_StartupToFirstFrameOfTheApp)->Unit(benchmark::kMillisecond)->UseManualTime();

// The level viewer on the first drawing.
void BM_StartupToFirstFrameOfTheViewer(benchmark::State& state) {
  FirstFrame(state, {"--level", "1"});
}
BENCHMARK(BM_StartupToFirstFrameOfTheViewer)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
