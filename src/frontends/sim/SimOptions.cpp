#include "frontends/sim/SimOptions.h"

#include <charconv>
#include <limits>
#include <string_view>
#include <system_error>

namespace sim {
namespace {

template <class T>
std::optional<T> WholeNumber(std::string_view text, T low, T high) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
  return value;
}

// "1080x1920"
bool ParseScreen(std::string_view text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  std::optional<int> w = WholeNumber(text.substr(0, x), 1, 16384);
  std::optional<int> h = WholeNumber(text.substr(x + 1), 1, 16384);
  if (!w || !h) return false;
  width = *w;
  height = *h;
  return true;
}

}  // namespace

const char* SimOptions::Usage() {
  return "usage: pathlet-sim [options] [SCRIPT]\n"
         "Runs the game headless, driven by SCRIPT (default: standard input; '-' also means\n"
         "standard input), and writes what happens as JSON lines.\n"
         "  --data-dir DIR  where the store lives (default: a new temporary directory,\n"
         "                  removed at exit); a new directory is a fresh install\n"
         "  --seed N        seed of the game's random generator (default 1)\n"
         "  --fps N         simulated frames per second (default 60)\n"
         "  --screen WxH    screen size in pixels (default 1080x1920)\n"
         "  --trace FILE    where the trace goes (default: standard output)\n"
         "  --stats         frames run and wall time to standard error at the end\n"
         "  --help, --version\n"
         "Exit status: 0 at the end of the script, 2 for a malformed command line or script\n"
         "(nothing runs), 1 when a command could not be carried out.\n";
}

std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args,
                                            std::string& error) {
  SimOptions options;
  bool haveScript = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 < args.size()) return &args[++i];
      error = arg + " needs a value";
      return nullptr;
    };
    if (arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--stats") {
      options.stats = true;
    } else if (arg == "--data-dir") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--data-dir needs a directory";
        return std::nullopt;
      }
      options.dataDirectory = *v;
    } else if (arg == "--trace") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--trace needs a file";
        return std::nullopt;
      }
      options.traceFile = *v;
    } else if (arg == "--seed") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      auto seed = WholeNumber<std::uint32_t>(*v, 0, std::numeric_limits<std::uint32_t>::max());
      if (!seed) {
        error = "--seed wants a whole number 0 to 4294967295, got '" + *v + "'";
        return std::nullopt;
      }
      options.seed = *seed;
    } else if (arg == "--fps") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      auto fps = WholeNumber(*v, 1, 1000);
      if (!fps) {
        error = "--fps wants a whole number 1 to 1000, got '" + *v + "'";
        return std::nullopt;
      }
      options.fps = *fps;
    } else if (arg == "--screen") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (!ParseScreen(*v, options.screenWidth, options.screenHeight)) {
        error = "--screen wants WIDTHxHEIGHT in pixels, 1 to 16384 each, got '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    } else if (haveScript) {
      error = "only one script, got '" + options.script + "' and '" + arg + "'";
      return std::nullopt;
    } else {
      options.script = arg;
      haveScript = true;
    }
  }
  return options;
}

}  // namespace sim
