#include "soak/internal/SoakChecks.h"

#include "flow/Variables.h"

namespace soak {
namespace {

// "the game saw 12 wins, the soak played 13"
void Same(SoakFigures& figures, const char* what, std::int64_t game, std::int64_t soak) {
  if (game == soak) return;
  figures.failedChecks.push_back("the game saw " + std::to_string(game) + " " + what +
                                 ", the soak played " + std::to_string(soak));
}

void CheckStore(SoakFigures& figures) {
  if (!figures.storedLevelNumber || !figures.storedDrawing) {
    figures.failedChecks.push_back("the store could not be read at the end");
    // The comparisons below dereference both values, so they cannot go on without them.
    return;
  }
  // The stored number is the level to play next, counted from 1: 13 means 12 levels left behind,
  // for instance 10 wins and 2 skips.
  const std::int64_t left = *figures.storedLevelNumber - 1;
  const Tally& game = figures.game;
  if (left != game.wins + game.skips || left != figures.played.levels)
    figures.failedChecks.push_back(
        "CurrentLevelNumber " + std::to_string(*figures.storedLevelNumber) + " - 1 is not " +
        std::to_string(game.wins) + " completed + " + std::to_string(game.skips) +
        " skipped (the soak left " + std::to_string(figures.played.levels) + " levels)");
  // The level number keeps growing while the drawing index wraps, so after exactly TotalLevels
  // levels the expected index is 0 again.
  if (*figures.storedDrawing != left % Variables::TotalLevels)
    figures.failedChecks.push_back("currentLevel " + std::to_string(*figures.storedDrawing) +
                                   " is not " + std::to_string(left % Variables::TotalLevels) +
                                   " (the levels left, past each round of drawings)");
}

void CheckMemory(SoakFigures& figures) {
  if (!figures.memoryChecked || !figures.residentAfter100 || !figures.residentAtEnd) return;
  // The outbox's events are bounded, not leaked: once it is full, the game's memory is flat.
  const bool full = figures.residentOutboxFull.has_value();
  const std::int64_t base = full ? *figures.residentOutboxFull : *figures.residentAfter100;
  const std::int64_t growth = *figures.residentAtEnd - base;
  if (growth <= SoakFigures::MemoryAllowance) return;
  figures.failedChecks.push_back("memory grew by " + std::to_string(growth / 1024) + " KB after " +
                                 (full ? "the analytics outbox was full (level " +
                                             std::to_string(figures.outboxFullAtLevel) + ")"
                                       : std::string("the first 100 levels")) +
                                 " (at most " +
                                 std::to_string(SoakFigures::MemoryAllowance / 1024) + " KB)");
}

}  // namespace

void RunChecks(SoakFigures& figures, const std::string& stopped,
               const std::string& counterMismatch) {
  std::vector<std::string>& failed = figures.failedChecks;
  // SoakPlayer::Stop starts its text with "at level N: ", which completes this sentence.
  if (!stopped.empty()) failed.push_back("the soak stopped " + stopped);
  const Tally& game = figures.game;
  if (game.errorRecords > 0 || game.errorLogs > 0)
    failed.push_back(std::to_string(game.errorRecords) + " error records and " +
                     std::to_string(game.errorLogs) + " error lines in the log");
  for (const std::string& problem : game.problems) failed.push_back(problem);
  if (!counterMismatch.empty()) failed.push_back(counterMismatch);
  CheckStore(figures);
  Same(figures, "wins", game.wins, figures.played.wins);
  Same(figures, "failed attempts", game.levelFails, figures.played.fails);
  Same(figures, "paid hints", game.hints, figures.played.hintsPaid);
  Same(figures, "paid skips", game.skips, figures.played.skipsPaid);
  CheckMemory(figures);
}

}  // namespace soak
