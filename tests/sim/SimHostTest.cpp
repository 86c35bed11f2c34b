#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/SimHarness.h"
#include "support/TempDir.h"

namespace {

// "Class [args]" of every host call of the run to method.
std::vector<std::string> HostCalls(const sim_test::SimRun& run, const std::string& method) {
  std::vector<std::string> out;
  for (const auto& r : run.Of("host"))
    if (r["method"] == method)
      out.push_back(r["class"].get<std::string>() + " " + r["args"].dump());
  return out;
}

TEST(SimHost, TheAppsHostCallsReachThisMachinesHostClassesAndItsPreferenceOutlivesTheRun) {
  test_support::TempDir data;
  sim_test::SimRun run =
      sim_test::RunSim("launch\nwait 2\nrelaunch\nwait 1\n", {"--data-dir", data.path().string()});
  ASSERT_EQ(run.status, 0) << run.errors;
  // The mark is written on the first launch only: the relaunch finds it.
  EXPECT_EQ(HostCalls(run, "getInt").size(), 2u);
  EXPECT_EQ(HostCalls(run, "putInt"),
            (std::vector<std::string>{R"(com.harbex.pref.AppPreferences ["isSavedStatistis",1])"}));
  EXPECT_EQ(HostCalls(run, "CurrentLoadedScene").back(),
            R"(com.harbex.HostInitializer ["android.app.Activity","Start","-2","-2"])");
  EXPECT_EQ(HostCalls(run, "maxMemory").size(), 2u);  // the advisor's first frame, each launch
  for (const auto& r : run.Of("log")) EXPECT_NE(r["level"], "error") << r.dump();
}

}  // namespace
