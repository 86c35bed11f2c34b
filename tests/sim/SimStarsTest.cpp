// The level-complete panel's stars in play: read from the label the panel shows.
#include <string>

#include <gtest/gtest.h>

#include "LiveSession.h"
#include "platform/ui/Text.h"

namespace sim_test {
namespace {

std::string StarsShown(LiveSession& session) {
  engine::GameObject* stars = session.Find("Stars", "levelCompleteMenu");
  const engine::Text* label = stars ? stars->GetComponent<engine::Text>() : nullptr;
  EXPECT_NE(label, nullptr);
  EXPECT_TRUE(stars && stars->activeInHierarchy()) << "the panel is up";
  return label ? label->text : "";
}

// Level 1 solved at once, then level 2 after an attempt that stops halfway along a segment.
TEST(SimStars, AFailedAttemptCostsAStar) {
  LiveSession session;
  session.Run("launch\nwait 1.5\nclick tutorialCloseBtn\nwait 0.5\ntrace-solution\nwait 2\n");
  EXPECT_EQ(StarsShown(session), "★ ★ ★");
  session.Run("click nextBtn\nwait 0.5\nstroke 0 from 0.3\nrelease\nwait 1.5\n");
  EXPECT_EQ(session.Where("signal", "name", "onLevelFail").size(), 1u);
  session.Run("trace-solution\nwait 2\n");
  EXPECT_EQ(StarsShown(session), "★ ★ ☆");
}

}  // namespace
}  // namespace sim_test
