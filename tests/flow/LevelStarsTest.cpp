#include "flow/LevelStars.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "puzzle/EventManager.h"
#include "support/CaseName.h"
#include "support/TestRuntime.h"

namespace {

using Tavro::Pathlet::EventManager;
using Tavro::Pathlet::LevelStars;

// A level's stars with the panel's label as the scene authors it.
class LevelStarsTest : public testing::Test {
 protected:
  LevelStarsTest() {
    label = &t.rt.CreateObject("Stars").AddComponent<engine::Text>("★ ★ ★");
    stars = &t.rt.CreateObject("LevelStars").AddComponent<LevelStars>();
    stars->starsLabel = label;
  }

  platform_test::TestRuntime t;
  engine::Text* label = nullptr;
  LevelStars* stars = nullptr;
};

struct StarsCase {
  const char* name;
  int fails;
  bool hint;
  const char* shown;
};
using test_support::PrintTo;  // the cases print by name

class LevelStarsSolve : public LevelStarsTest, public testing::WithParamInterface<StarsCase> {};

TEST_P(LevelStarsSolve, TheLabelShowsWhatTheSolveEarned) {
  const StarsCase& c = GetParam();
  for (int i = 0; i < c.fails; ++i) {
    // The hint may come between failed attempts; the order does not matter.
    if (c.hint && i == 1) EventManager::InvokeDisplayHint();
    EventManager::InvokeLevelFail();
  }
  if (c.hint && c.fails < 2) EventManager::InvokeDisplayHint();
  EventManager::InvokePathCompleted(false);  // a segment filled, the level not yet won
  EXPECT_EQ(label->text, "★ ★ ★") << "written only when the level completes";
  EventManager::InvokePathCompleted(true);
  EXPECT_EQ(label->text, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Solves, LevelStarsSolve,
                         testing::Values(StarsCase{"Clean", 0, false, "★ ★ ★"},
                                         StarsCase{"OneFail", 1, false, "★ ★ ☆"},
                                         StarsCase{"SixFails", 6, false, "★ ★ ☆"},
                                         StarsCase{"Hint", 0, true, "★ ☆ ☆"},
                                         StarsCase{"HintAndFails", 3, true, "★ ☆ ☆"}),
                         test_support::ByName());

// A disabled counter hears nothing: the scene that goes takes its counts with it.
TEST_F(LevelStarsTest, ADisabledCounterHearsNothing) {
  stars->SetEnabled(false);
  EventManager::InvokeLevelFail();
  EventManager::InvokePathCompleted(true);
  EXPECT_EQ(label->text, "★ ★ ★");
  stars->SetEnabled(true);
  EventManager::InvokePathCompleted(true);
  EXPECT_EQ(label->text, "★ ★ ★") << "the fail while disabled was not counted";
}

}  // namespace
