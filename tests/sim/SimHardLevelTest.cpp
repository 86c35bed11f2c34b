// The authored hard levels in play: with the remote switch on and no fetched list, the list of
// resources/HardLevels.json drives the announcement and the progress bar.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "LiveSession.h"
#include "platform/ui/Image.h"

namespace sim_test {
namespace {

// The remote switch alone: no list comes with it, so the authored one stays in use.
class SimHardLevel : public testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(document_.path() / "remote.json") << R"({"isToShowHardLevel": true})";
    session_.Run("remote-config " + (document_.path() / "remote.json").string() +
                 "\nlaunch\nwait 3\nquit\n");
  }
  // The share of the bar that is filled, on the screen now.
  float BarFill() {
    engine::GameObject* fill = session_.Find("Fill", "progressBar");
    EXPECT_NE(fill, nullptr);
    const engine::Image* image = fill ? fill->GetComponent<engine::Image>() : nullptr;
    return image ? image->fillAmount() : -1;
  }

  test_support::TempDir document_{"pathlet-sim-hard"};
  LiveSession session_;
};

TEST_F(SimHardLevel, TheTenthLevelIsAnnouncedAndTheBarIsFull) {
  session_.Run("set-pref currentLevel 9\nset-pref CurrentLevelNumber 10\nlaunch\nwait 4\n");
  EXPECT_EQ(session_.Where("signal", "name", "onShowHardLevel").size(), 1u);
  bool shown = false;
  for (const auto& r : session_.Where("active", "object", "hardLevelUi")) shown = r["active"];
  EXPECT_TRUE(shown);
  EXPECT_FLOAT_EQ(BarFill(), 1);
}

TEST_F(SimHardLevel, TheBarFillsTowardsTheFirstHardLevel) {
  session_.Run("set-pref currentLevel 5\nset-pref CurrentLevelNumber 6\nlaunch\nwait 4\n");
  EXPECT_TRUE(session_.Where("signal", "name", "onShowHardLevel").empty());
  EXPECT_TRUE(session_.Where("active", "object", "hardLevelUi").empty());
  EXPECT_FLOAT_EQ(BarFill(), 5.f / 9);
}

}  // namespace
}  // namespace sim_test
