#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "levels/internal/LevelDrawing.h"
#include "levels/internal/Problem.h"

namespace content {

// The design rules every drawing of the game keeps, beyond what the loader demands. All
// distances are world units of the drawing plane.
class LevelRules {
 public:
  // About 50 dp on the narrowest screen: a finger can tell two junctions apart.
  static constexpr double MinJunctionSpacing = 1.5;
  static constexpr double MinJunctionClearance = 0.6;
  // The tracer picks a segment by its chord, so closer chords could not both be chosen.
  static constexpr double MinChordDegrees = 30;
  // Visible between the HUD and the bottom banner on every screen shape the camera supports.
  static constexpr double SafeLeft = -4.5, SafeRight = 4.5, SafeBottom = -5.0, SafeTop = 5.5;
  // Splines are sampled at least this finely, so a bulge between authored points is seen, up
  // to MaxSamples a segment: a curve long enough to need more (200 units, twenty times across
  // the safe area) leaves the safe area anyway, and a sampled coarser still shows it.
  static constexpr double SampleSpacing = 0.01;
  static constexpr std::size_t MaxSamples = 20'000;

  // Every rule the drawing breaks, each problem naming `file`. The traced win is not checked
  // here: it needs the game running (see LevelPlaythrough).
  static std::vector<Problem> Check(const LevelDrawing& drawing, const std::string& file);

  static std::vector<Problem> CheckGraph(const LevelDrawing& drawing, const std::string& file);
  static std::vector<Problem> CheckSolution(const LevelDrawing& drawing, const std::string& file);
  static std::vector<Problem> CheckSpacing(const LevelDrawing& drawing, const std::string& file);
  static std::vector<Problem> CheckChords(const LevelDrawing& drawing, const std::string& file);
  static std::vector<Problem> CheckSafeArea(const LevelDrawing& drawing, const std::string& file);

  // Odd-degree junctions, ascending.
  static std::vector<int> OddJunctions(const LevelDrawing& drawing);
  // Evenly spaced points along a spline, both ends included.
  static std::vector<LevelDrawing::Point> Sample(const engine::Spline& spline);
};

}  // namespace content
