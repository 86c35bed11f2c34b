#include "frontends/desktop/DesktopOptions.h"

#include <charconv>

namespace desktop {
namespace {

bool ParseInt(const std::string& text, int low, int high, int& out) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return false;
  out = value;
  return true;
}

}  // namespace

const char* DesktopOptions::Usage() {
  return "usage: pathlet [--level N | --level-file PATH | --script FILE]\n"
         "               [--screenshot FILE.png --frames N] [--data-dir DIR] [--size WxH]\n"
         "               [--renderer auto|software|gpu] [--help] [--version]\n"
         "  (no mode)          the game from its start\n"
         "  --level N          the level viewer on drawing N\n"
         "  --level-file PATH  the level viewer on a level file\n"
         "  --script FILE      play a simulator script in the window\n"
         "  --screenshot FILE  write frame N as a PNG and exit (with --frames N, default 1)\n"
         "  --data-dir DIR     where the store lives\n"
         "  --size WxH         window size in points (540x960)\n"
         "  --renderer R       auto (the GPU if there is one), software or gpu\n"
         "keys in the viewer: right/n next, left/p previous, r restart, h hint, escape quit\n";
}

std::optional<DesktopOptions> DesktopOptions::Parse(const std::vector<std::string>& args,
                                                    std::string& error) {
  DesktopOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--level") {
      int n = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, 1, 1'000'000, n)) {
        error = "--level needs a drawing number from 1, not '" + v + "'";
        return std::nullopt;
      }
      o.level = n;
    } else if (a == "--level-file" || a == "--script" || a == "--screenshot" || a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) {
        error = a + " needs a path";
        return std::nullopt;
      }
      if (a == "--level-file") o.levelFile = v;
      if (a == "--script") o.script = v;
      if (a == "--screenshot") o.screenshot = v;
      if (a == "--data-dir") o.dataDirectory = v;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, 1, 100'000'000, o.frames)) {
        error = "--frames needs a count from 1, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      auto x = v.find('x');
      if (x == std::string::npos || !ParseInt(v.substr(0, x), 64, 16384, o.width) ||
          !ParseInt(v.substr(x + 1), 64, 16384, o.height)) {
        error = "--size needs WxH between 64 and 16384, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--renderer") {
      if (!value(v)) return std::nullopt;
      if (v == "auto") {
        o.renderer = RendererChoice::Auto;
      } else if (v == "software") {
        o.renderer = RendererChoice::Software;
      } else if (v == "gpu") {
        o.renderer = RendererChoice::Gpu;
      } else {
        error = "--renderer is auto, software or gpu, not '" + v + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  int modes = (o.level ? 1 : 0) + (o.levelFile ? 1 : 0) + (o.script ? 1 : 0);
  if (modes > 1) {
    error = "--level, --level-file and --script do not combine";
    return std::nullopt;
  }
  return o;
}

}  // namespace desktop
