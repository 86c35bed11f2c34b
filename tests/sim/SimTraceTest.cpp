// The trace itself: numbering, stamps, record shapes, and that it is the same on every run.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "SimHarness.h"
#include "support/TempDir.h"

namespace sim_test {
namespace {

TEST(SimTrace, FramesCountFromZeroAndTimeIsTheFramesGameTime) {
  // The preference is set before anything loads, so its record comes first, ahead of any frame.
  // Loading takes frame 0, and the two further frames end at frame 2. A frame's stamp is the time
  // at its end: 1/60 s is written as 0.017 for frame 0, and 3/60 s as 0.050 for frame 2.
  SimRun run = RunSim("set-pref early 1\nlevel-file " + Fixture("triangle") + "\nframes 2\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  // Before any frame: frame 0 at time 0. The sandbox loads in frame 0, 1/60 s in.
  EXPECT_EQ(
      run.trace.rfind("{\"f\":0,\"t\":0.000,\"k\":\"pref\",\"key\":\"early\",\"value\":1}\n", 0),
      0u)
      << run.trace;
  const auto scene = run.Of("scene").at(0);
  EXPECT_EQ(scene["f"], 0);
  EXPECT_DOUBLE_EQ(scene["t"].get<double>(), 0.017);
  const auto state = run.States().at(0);
  EXPECT_EQ(state["f"], 2);
  EXPECT_DOUBLE_EQ(state["t"].get<double>(), 0.05);
  // The raw text is searched because parsing would lose the order of the members and the trailing
  // zero of 0.050.
  EXPECT_NE(run.trace.find("\"f\":2,\"t\":0.050,\"k\":\"state\",\"scene\":\"Sandbox\""),
            std::string::npos);
}

TEST(SimTrace, WaitRoundsUpToWholeFrames) {
  // 0.1 s at 24 fps is 2.4 frames: 3 run. 1 s at 60 fps is exactly 60.
  SimRun run = RunSim("frames 1\nwait 0.1\ndump\nwait 1\ndump\n", {"--fps", "24"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.States().at(0)["f"], 3);
  EXPECT_EQ(run.States().at(1)["f"], 27);
  SimRun sixty = RunSim("frames 1\nwait 1\ndump\n");
  EXPECT_EQ(sixty.States().at(0)["f"], 60);
}

TEST(SimTrace, GameLogLinesAndStoredWritesAreRecords) {
  SimRun run = RunSim("level-file " + Fixture("triangle") + "\ntapw 0 3\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  bool heldDown = false;
  for (const auto& r : run.Of("log"))
    heldDown |= r["level"] == "info" && r["text"] == "Setting Input Held Down: True";
  EXPECT_TRUE(heldDown) << run.trace;
  const auto prefs = run.Of("pref");
  ASSERT_FALSE(prefs.empty());
  // A whole number must be written as a JSON integer, not as 1.0 or as a string.
  EXPECT_TRUE(prefs[0]["value"].is_number_integer());
  // A tap is a stroke begun and lifted at once: judged, and failed.
  EXPECT_EQ(run.Of("signal:onLevelFail").size(), 1u);
}

TEST(SimTrace, TheSameScriptGivesTheSameBytes) {
  const std::string script = "level-file " + Fixture("star") +
                             "\ndragw -3 -3 2 4 0.4\npress 540 960\nmove 600 1000\nframes 3\n"
                             "release\nwait 0.5\ntrace-solution 7.5\ndump\nrelaunch\nwait 1\n"
                             "dump\n";
  // Each run gets its own data directory, so nothing the first one stores can reach the second,
  // and a directory's path in the trace would make the two differ.
  test_support::TempDir a("pathlet-sim-a"), b("pathlet-sim-b");
  SimRun first = RunSim(script, {"--data-dir", a.path().string(), "--seed", "9"});
  SimRun second = RunSim(script, {"--data-dir", b.path().string(), "--seed", "9"});
  ASSERT_EQ(first.status, 0) << first.errors;
  // Two empty traces would also be equal, so the script must be seen to have produced something.
  ASSERT_FALSE(first.States().empty());
  EXPECT_EQ(first.trace, second.trace);
}

TEST(SimTrace, GoesToTheNamedFile) {
  test_support::TempDir dir("pathlet-sim-test");
  const std::string file = (dir.path() / "trace.jsonl").string();
  SimRun run = RunSim("dump\n", {"--trace", file});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.trace, "");
  std::ifstream in(file);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  // No scene has loaded when the dump runs, so its name is empty and the stamp is still frame 0 at
  // time 0.
  EXPECT_EQ(line.rfind("{\"f\":0,\"t\":0.000,\"k\":\"state\",\"scene\":\"\"", 0), 0u) << line;
}

}  // namespace
}  // namespace sim_test
