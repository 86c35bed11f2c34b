#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "soak/internal/SoakPlayer.h"
#include "soak/internal/SoakRecorder.h"

namespace soak {

// The figures of one soak and the verdict of its checks.
struct SoakFigures {
  int levelsAsked = 0;
  std::uint32_t seed = 0;
  Played played;
  Tally game;               // what the game's trace and log said
  std::int64_t frames = 0;  // simulated frames, all launches together
  int fps = 60;
  double wallSeconds = 0, cpuSeconds = 0;
  std::optional<std::int64_t> residentAfter100, residentAtEnd;  // bytes
  // When the analytics outbox first held all it may (no collector takes its events in a soak):
  // the memory it holds grows until then, and is flat after.
  std::optional<std::int64_t> residentOutboxFull;
  int outboxFullAtLevel = 0;
  bool memoryChecked = true;  // false where the resident set says nothing of the game's memory
  std::optional<std::int64_t> storedLevelNumber, storedDrawing;  // at the end
  std::vector<std::string> failedChecks;  // one line each; empty when all held

  // Memory may grow by this much from the 100th level, or from the level at which the outbox
  // was full when it filled, to the end.
  static constexpr std::int64_t MemoryAllowance = 5 * 1024 * 1024;

  void Print(std::ostream& out) const;
  bool WriteJson(const std::string& file) const;
};

}  // namespace soak
