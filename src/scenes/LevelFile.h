#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenes {

// Files beyond these are refused: no drawing of the game comes near them, and they bound the
// work a tampered or broken file can cause.
inline constexpr std::size_t MaxLevelFileBytes = std::size_t{1} << 20;
inline constexpr std::size_t MaxNesting = 32;  // arrays and objects inside one another
inline constexpr std::size_t MaxJunctions = 256;
inline constexpr std::size_t MaxSegments = 512;
inline constexpr std::size_t MaxViaPoints = 64;
inline constexpr int MaxCoordinate = 1000;  // world units either way from the origin, on both axes

// A level file as written: what the game builds a level from and the content tool checks. Every
// record comes from ReadLevelFile, so its invariants hold: indexes are in range, a segment joins
// two different junctions and has at least one enterable end, and every solution step enters
// its segment at an enterable end.
struct LevelFile {
  // A position on the drawing plane (z is 0), as the file gives it; the game's objects hold it
  // as floats. Both coordinates lie within MaxCoordinate of the origin.
  struct Point {
    double x = 0, y = 0;
  };
  struct Segment {
    int from = 0, to = 0;        // junction indexes
    std::vector<Point> via;      // interior points of the curve, from `from` to `to`
    bool enterFromStart = true;  // a node record at `from`
    bool enterFromEnd = true;    // a node record at `to`
  };
  struct Step {
    int segment = 0;
    bool fromStart = true;  // entered at the segment's `from` end, else at its `to` end
  };

  std::string title;  // empty when the file has none; the game never shows it
  std::vector<Point> junctions;
  std::vector<Segment> segments;  // in the order the referee lists them
  std::vector<Step> solution;     // the hint's order
  float closeDistanceThreshold = 0.5f;

  // The points the segment's curve passes through: its `from` junction, its via points in
  // order, its `to` junction.
  std::vector<Point> CurvePoints(const Segment& segment) const;
};

// The records of the level file `text`, or none when the file is refused; then `error` is the
// one line that says so, naming sourceName and the first problem found:
//   Level 'Levels/12.json' refused: segment 3 has the same junction 4 at both ends
// Unknown members are ignored, so tools may keep their own notes in the file.
std::optional<LevelFile> ReadLevelFile(std::string_view text, std::string_view sourceName,
                                       std::string& error);

}  // namespace scenes
