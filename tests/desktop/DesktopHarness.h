#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/desktop/internal/Owned.h"
#include "platform/core/Math.h"

namespace desktop_test {

inline std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(PATHLET_FIXTURE_DIR) / "levels" / name;
}

// What a run of the built game left.
struct Run {
  int status = -1;
  std::string out, err;
};

// The built game under an environment of the test's: `environment` leads the shell command
// ("SDL_VIDEODRIVER=offscreen ", "env -u DISPLAY ").
inline Run RunPathletIn(const std::string& environment, const std::vector<std::string>& args,
                        const std::filesystem::path& dir) {
  // No sound device in CI: the dummy audio driver keeps the run silent and self-contained.
  // Under the sanitizers the child still checks every access, but not leaks: system modules
  // that SDL loads and unloads leave allocations the leak checker cannot even name.
  std::string command = environment +
                        "SDL_AUDIODRIVER=dummy"
                        " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" '" +
                        std::string(PATHLET_DESKTOP_BINARY) + "' --data-dir '" +
                        (dir / "data").string() + "'";
  // The test's own arguments come last, so that one that lacks its value ends the command line.
  for (const std::string& a : args) command += " '" + a + "'";
  const std::filesystem::path outFile = dir / "stdout.txt", errFile = dir / "stderr.txt";
  command += " >'" + outFile.string() + "' 2>'" + errFile.string() + "'";
  Run run;
  int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  auto read = [](const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  run.out = read(outFile);
  run.err = read(errFile);
  return run;
}

// The built game on SDL's offscreen driver unless told otherwise: no display needed, so CI
// cannot skip it. "x11" runs it on a virtual X display of its own, as a player's desktop would
// show it.
inline Run RunPathlet(const std::vector<std::string>& args, const std::filesystem::path& dir,
                      const std::string& videoDriver = "offscreen") {
  std::string display = videoDriver == "x11" ? "xvfb-run -a -s '-screen 0 1280x2560x24' env " : "";
  return RunPathletIn(display + "SDL_VIDEODRIVER=" + videoDriver + " ", args, dir);
}

// A PNG read back as 8-bit RGB, addressed like the runtime's screen: origin bottom left.
class Picture {
 public:
  explicit Picture(const std::filesystem::path& path) {
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0));
      SDL_FreeSurface(loaded);
    }
  }
  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  engine::Color At(engine::Vec2 p) const {
    int x = static_cast<int>(p.x), y = height() - 1 - static_cast<int>(p.y);
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint8* px = row + x * 4;
    return {static_cast<float>(px[0]) / 255.f, static_cast<float>(px[1]) / 255.f,
            static_cast<float>(px[2]) / 255.f, 1};
  }

 private:
  desktop::OwnedSurface surface_;
};

// Within 3/255 a channel: the centre of a line is solid, only its edges blend.
inline bool Near(engine::Color a, engine::Color b, float tolerance = 3.5f / 255) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

inline std::string Describe(engine::Color c) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(c.r * 255 + 0.5f),
                static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f));
  return text;
}

}  // namespace desktop_test
