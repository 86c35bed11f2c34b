// The level reader and the builder behind it, fed any bytes as a level file.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzTargets.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "scenes/LevelFile.h"
#include "scenes/SandboxScene.h"

namespace fuzz {
namespace {

using scenes::LevelFile;

constexpr std::string_view SourceName = "fuzz.json";

bool OnPlane(LevelFile::Point p) {
  // False for NaN too, which no comparison lets through.
  return std::abs(p.x) <= scenes::MaxCoordinate && std::abs(p.y) <= scenes::MaxCoordinate;
}

void CheckSegment(const LevelFile::Segment& s, int junctions) {
  Require(s.from >= 0 && s.from < junctions && s.to >= 0 && s.to < junctions,
          "segment ends are junction indexes");
  Require(s.from != s.to, "a segment joins two different junctions");
  Require(s.enterFromStart || s.enterFromEnd, "a segment has an enterable end");
  Require(s.via.size() <= scenes::MaxViaPoints, "at most MaxViaPoints via points a segment");
  Require(std::all_of(s.via.begin(), s.via.end(), OnPlane), "via points lie within bounds");
}

// What LevelFile promises of every record ReadLevelFile returns: the builder indexes junctions,
// segments and node records by these numbers without checking them again.
void CheckRecords(const LevelFile& level) {
  Require(level.junctions.size() <= scenes::MaxJunctions, "at most MaxJunctions junctions");
  Require(level.segments.size() <= scenes::MaxSegments, "at most MaxSegments segments");
  Require(std::all_of(level.junctions.begin(), level.junctions.end(), OnPlane),
          "junctions lie within bounds");
  const int junctions = static_cast<int>(level.junctions.size());
  for (const LevelFile::Segment& s : level.segments) CheckSegment(s, junctions);
  const int segments = static_cast<int>(level.segments.size());
  for (const LevelFile::Step& step : level.solution) {
    Require(step.segment >= 0 && step.segment < segments, "a solution step names a segment");
    const LevelFile::Segment& s = level.segments[static_cast<std::size_t>(step.segment)];
    Require(step.fromStart ? s.enterFromStart : s.enterFromEnd,
            "a solution step enters at an enterable end");
  }
  Require(std::isfinite(level.closeDistanceThreshold), "the joint distance is finite");
}

// The level as the level viewer shows it: the sandbox scene with its camera (the app's root
// object left out, the level does not use it), the level built from the file's text, then one
// frame, so every component of the level has woken, started and updated once. A fresh runtime
// each time: no input leaves anything behind for the next.
void CheckBuild(std::string_view text, const LevelFile& level) {
  engine::FixedStepClock clock;
  engine::ScriptedInput input;
  engine::Runtime runtime({}, clock, input);
  scenes::SandboxScene::Options options;
  options.rootObject = false;
  scenes::SandboxScene sandbox(runtime, options);
  Require(sandbox.LoadLevelText(text, SourceName), "a level the reader accepts is built");
  Require(sandbox.pathDrawings().size() == level.segments.size(),
          "the built level has one segment display a segment");
  runtime.RunFrame();
}

}  // namespace

int FuzzLevelLoader(const std::uint8_t* data, std::size_t size) {
  // Refusals are logged; thousands a second would drown libFuzzer's own report.
  engine::LogCapture quiet;
  const std::string_view text = Text(data, size);
  std::string error;
  const std::optional<LevelFile> level = scenes::ReadLevelFile(text, SourceName, error);
  if (!level) {
    Require(!error.empty() && error.find('\n') == std::string::npos &&
                error.find(SourceName) != std::string::npos,
            "a refused level is one line naming the file");
    return 0;
  }
  CheckRecords(*level);
  CheckBuild(text, *level);
  return 0;
}

}  // namespace fuzz
