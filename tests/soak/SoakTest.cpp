// The soak's driver and its checks: a short soak holds every check and plays the same game
// for the same seed; the checks name what went wrong.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "soak/internal/SoakChecks.h"
#include "soak/internal/SoakTool.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace soak_test {
namespace {

struct SoakRun {
  int status = -1;
  std::string out, err;
  nlohmann::json report;
};

// The arguments are taken by value, so adding the report's path leaves the caller's list as it was
// and one list can serve two runs. The report goes into the given directory, which keeps runs with
// different directories apart.
SoakRun RunSoak(std::vector<std::string> args, const test_support::TempDir& dir) {
  const std::string report = (dir.path() / "report.json").string();
  args.insert(args.end(), {"--report", report});
  std::ostringstream out, err;
  SoakRun run;
  run.status = soak::RunSoak(args, out, err);
  run.out = out.str();
  run.err = err.str();
  std::ifstream in(report);
  // With exceptions off, a report that is absent or malformed becomes a discarded value instead of
  // a throw, so a test of a refused run can still look at the status and the error text.
  run.report = nlohmann::json::parse(in, nullptr, false);
  return run;
}

// What two runs of one seed must share: everything but the machine's own times and memory.
nlohmann::json GameOf(nlohmann::json report) {
  // Erasing a key that is absent does nothing, but erasing from a value that is not an object
  // throws, so the caller first checks that it has a report.
  for (const char* machine : {"wallSeconds", "cpuSeconds", "residentAfter100", "residentAtEnd"})
    report.erase(machine);
  return report;
}

TEST(Soak, AShortSoakHoldsEveryCheckAndTheSameSeedPlaysTheSameGame) {
  test_support::TempDir first("pathlet-soak-a"), second("pathlet-soak-b");
  const std::vector<std::string> args = {"--levels", "12", "--seed", "3"};
  const SoakRun a = RunSoak(args, first);
  ASSERT_EQ(a.status, 0) << a.out << a.err;
  EXPECT_NE(a.out.find("every check held"), std::string::npos) << a.out;
  ASSERT_TRUE(a.report.is_object());
  EXPECT_EQ(a.report["levels"], 12);
  // A fresh install starts at level 1, so 12 levels played leave 13 as the next.
  EXPECT_EQ(a.report["storedLevelNumber"], 13);
  EXPECT_EQ(a.report["failedChecks"], nlohmann::json::array());

  const SoakRun b = RunSoak(args, second);
  ASSERT_EQ(b.status, 0) << b.out << b.err;
  EXPECT_EQ(GameOf(a.report), GameOf(b.report));
}

TEST(Soak, RefusesADataDirectoryThatIsNotAFreshInstall) {
  // The inner braces close the stream, so the file is complete on disk before the soak looks at
  // the directory.
  test_support::TempDir dir("pathlet-soak-used");
  { std::ofstream(dir.path() / "store.bin") << "x"; }
  const SoakRun run = RunSoak({"--levels", "1", "--data-dir", dir.path().string()}, dir);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("is not empty"), std::string::npos) << run.err;
}

// Figures of a soak that went well: 170 levels, 10 of them skipped, past the last drawing twice.
soak::SoakFigures Good() {
  soak::SoakFigures f;
  f.played.levels = 170;
  f.played.wins = f.game.wins = 160;
  f.played.skipsPaid = f.game.skips = 10;
  f.played.fails = f.game.levelFails = 40;
  f.played.hintsPaid = f.game.hints = 7;
  f.storedLevelNumber = 171;
  f.storedDrawing = 0;
  f.residentAfter100 = 20 << 20;
  f.residentAtEnd = (20 << 20) + (5 << 20);  // just within the allowance
  return f;
}

struct Fault {
  const char* name;
  // A plain function pointer is enough because the lambdas below capture nothing. Each one
  // receives a fresh copy of the good figures.
  void (*spoil)(soak::SoakFigures&);
  const char* says;  // a fragment of the one failed check
};

using test_support::PrintTo;  // the cases print by name

class SoakChecks : public testing::TestWithParam<Fault> {};

TEST(SoakChecksHold, ForASoakThatWentWell) {
  soak::SoakFigures figures = Good();
  soak::RunChecks(figures, "", "");
  EXPECT_TRUE(figures.failedChecks.empty()) << figures.failedChecks.front();
  // The outbox's bounded events are not a leak: what it took until it was full is not counted.
  figures = Good();
  figures.residentOutboxFull = *figures.residentAfter100 + (4 << 20);
  *figures.residentAtEnd += 4 << 20;
  soak::RunChecks(figures, "", "");
  EXPECT_TRUE(figures.failedChecks.empty()) << figures.failedChecks.front();
}

TEST_P(SoakChecks, NameTheFault) {
  soak::SoakFigures figures = Good();
  GetParam().spoil(figures);
  soak::RunChecks(figures, "", "");
  // Exactly one check may fail, so a fault must not upset a second one on the way.
  ASSERT_EQ(figures.failedChecks.size(), 1u);
  EXPECT_NE(figures.failedChecks[0].find(GetParam().says), std::string::npos)
      << figures.failedChecks[0];
}

INSTANTIATE_TEST_SUITE_P(
    Soak, SoakChecks,
    testing::Values(Fault{"LevelNumberOffByOne",
                          [](soak::SoakFigures& f) {
                            f.storedLevelNumber = 170;
                            f.storedDrawing = 84;
                          },
                          "CurrentLevelNumber 170 - 1 is not 160 completed + 10 skipped"},
                    Fault{"DrawingIndexNotWrapped",
                          [](soak::SoakFigures& f) { f.storedDrawing = 85; },
                          "currentLevel 85 is not 0"},
                    Fault{"AFailTheSoakDidNotPlay",
                          [](soak::SoakFigures& f) { f.game.levelFails = 41; },
                          "the game saw 41 failed attempts, the soak played 40"},
                    Fault{"MemoryGrew", [](soak::SoakFigures& f) { *f.residentAtEnd += 1; },
                          "memory grew by 5120 KB"},
                    Fault{"MemoryGrewAfterTheOutboxFilled",
                          [](soak::SoakFigures& f) {
                            f.residentOutboxFull = *f.residentAfter100;
                            f.outboxFullAtLevel = 150;
                            *f.residentAtEnd += 1;
                          },
                          "memory grew by 5120 KB after the analytics outbox was full (level 150)"},
                    Fault{"AnErrorLine", [](soak::SoakFigures& f) { f.game.errorLogs = 1; },
                          "0 error records and 1 error lines"}),
    test_support::ByName{});

}  // namespace
}  // namespace soak_test
