// The settings panel's privacy button opens the address of the settings file, and only one the
// browser may open.
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SimHarness.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace sim_test {
namespace {

struct PageCase {
  const char* name;
  const char* settings;  // settings.json before the first launch
  const char* opened;    // the browser record's address
};
using test_support::PrintTo;  // the cases print by name

class SimPrivacyPage : public testing::TestWithParam<PageCase> {};

TEST_P(SimPrivacyPage, TheButtonOpensTheConfiguredAddress) {
  test_support::TempDir data("pathlet-sim-pages");
  std::ofstream(data.path() / "settings.json") << GetParam().settings;
  const SimRun run = RunSim(
      "launch\nwait 1.5\nclick tutorialCloseBtn\nwait 0.5\nclick settingBtn\nwait 0.5\n"
      "click privacyBtn\nframes 1\n",
      {"--data-dir", data.path().string()});
  ASSERT_EQ(run.status, 0) << run.errors << run.trace;
  std::vector<std::string> opened;
  for (const auto& r : run.Of("browser")) opened.push_back(r["url"]);
  EXPECT_EQ(opened, std::vector<std::string>{GetParam().opened});
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SimPrivacyPage,
    testing::Values(PageCase{"Configured", R"({"privacyPolicyUrl": "https://example.org/p"})",
                             "https://example.org/p"},
                    PageCase{"Default", "{}", "https://pathlet.example/privacy"},
                    PageCase{"RefusedHttp", R"({"privacyPolicyUrl": "http://example.org/p"})",
                             "https://pathlet.example/privacy"}),
    test_support::ByName());

}  // namespace
}  // namespace sim_test
