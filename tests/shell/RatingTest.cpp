#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ads/AdRig.h"
#include "flow/LevelComplete.h"
#include "flow/PrefsHandler.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/internal/RecordingAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Time.h"
#include "platform/review/SimulatedReview.h"
#include "platform/ui/Animator.h"
#include "shell/IdlePopupManager.h"
#include "shell/RateUsHandler.h"
#include "shell/RateUsInvoker.h"
#include "shell/RatingCaller.h"
#include "shell/ReviewManger.h"
#include "shell/SoundManager.h"
#include "shell/ThanksPanel.h"
#include "support/CaseName.h"

namespace {

using ads_test::AdOp;
using ads_test::AdRig;
using Kelro::Brambleton::IdlePopupManager;
using Kelro::Brambleton::_Scripts::Components::RatingCaller;
using Tavro::Pathlet::PrefsHandler;

// The start scene's services (ads, analytics, sound with its click) and the prompts as a scene
// would author them: the caller opens the invoker's object, which opens the rate-us panel; the
// review object and the thank-you panel sit outside the panel.
class RatingTest : public testing::Test {
 protected:
  RatingTest() {
    engine::AudioSettings::SetBackend(audio);
    // With sound switched on in the preferences, clicks reach the trace, where Clicks counts them.
    engine::PlayerPrefs::SetInt(PrefsHandler::IsSound, 1);
    engine::Runtime& rt = rig.t.rt;
    // Lives to the end of the constructor, so it spans both the creation of the objects and the
    // wiring between them.
    engine::Runtime::BuildScope scope(rt);
    engine::GameObject& soundObject = rt.CreateObject("SoundManager");
    auto& effects = rt.CreateObject("Effects", &soundObject).AddComponent<engine::AudioSource>();
    auto& service = soundObject.AddComponent<SoundManager>();
    service.gamePlayEffectsSource = &effects;
    service.buttonClickAudio = std::make_shared<engine::AudioClip>("click", 0.1);

    caller = &rt.CreateObject("RatingCaller").AddComponent<RatingCaller>();
    engine::GameObject& invokerObject = Inactive("rateUsInvoker");
    invoker = &invokerObject.AddComponent<RateUsInvoker>();
    // The field is named after the panel but holds the invoker's object; the panel itself is one
    // step further on.
    caller->rateUsPanel = invokerObject;
    engine::GameObject& panel = Inactive("rateUsPanel");
    invoker->rateUsPanel = panel;
    handler = &panel.AddComponent<RateUsHandler>();
    handler->Hand = rt.CreateObject("Hand", &panel);
    // Star i ends up at index i - 1, so the first c.lit entries are the ones a rating lights.
    for (int i = 1; i <= 5; ++i)
      handler->AllStars.emplace_back(Inactive("filledStar" + std::to_string(i), &panel));
    handler->laterBtn = rt.CreateObject("laterBtn", &panel);
    engine::GameObject& reviewObject = Inactive("reviewManager");
    review = &reviewObject.AddComponent<ReviewManger>();
    handler->reviewManager = reviewObject;

    engine::GameObject& thanksObject = rt.CreateObject("thanks");
    thanks = &thanksObject.AddComponent<ThanksPanel>();
    // The component sits on an active object and the panel is its inactive child, so the thanks
    // can be shown from outside while the panel is still closed.
    thanks->panel = Inactive("thanksPanel", &thanksObject);
    heart = &rt.CreateObject("heart", thanks->panel.get()).AddComponent<engine::Animator>();
    // Starts disabled so that the tests can see the moment it is switched on.
    heart->SetEnabled(false);
    thanks->heartAnim = heart;
    handler->thanksPanel = thanks;
  }
  // The audio backend is process-wide and is cleared before the next test sets its own.
  ~RatingTest() override { engine::AudioSettings::SetBackend(nullptr); }

  // Components are added to the result while it is inactive, so opening it later is their first
  // activation.
  engine::GameObject& Inactive(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject& object = rig.t.rt.CreateObject(name, parent);
    object.SetActive(false);
    return object;
  }
  // The whole chain opens within the call: tests look at the panel straight afterwards without
  // running a frame.
  void OpenRateUs() {
    rig.Frames(1);
    caller->ShowRateUsPanel();
  }
  int Clicks() const {
    int clicks = 0;
    for (const auto& e : rig.trace.entries)
      clicks += e.kind == "sound" && e.members.value("op", "") == "one-shot" ? 1 : 0;
    return clicks;
  }
  std::vector<std::string> AppEvents(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const engine::AnalyticsEvent& e : rig.recorder->events())
      if (e.sdk == "app" && e.event.rfind(prefix, 0) == 0) names.push_back(e.event);
    return names;
  }
  int ReviewRecords(const std::string& op) const {
    int count = 0;
    for (const auto& e : rig.trace.entries)
      count += e.kind == "review" && e.members.value("op", "") == op ? 1 : 0;
    return count;
  }
  engine::GameObject& Panel() const { return handler->gameObject(); }

  std::shared_ptr<engine::RecordingAudio> audio = std::make_shared<engine::RecordingAudio>();
  AdRig rig;
  // Plain pointers to objects owned by the rig's runtime, valid as long as the rig is.
  RatingCaller* caller = nullptr;
  RateUsInvoker* invoker = nullptr;
  RateUsHandler* handler = nullptr;
  ReviewManger* review = nullptr;
  ThanksPanel* thanks = nullptr;
  engine::Animator* heart = nullptr;
};

struct StarsCase {
  const char* name;
  float fillAmount;
  int lit;
  std::vector<std::string> events;
  bool rated;
  int clicks;
};
using test_support::PrintTo;  // the cases print by name

class RatingStars : public RatingTest, public testing::WithParamInterface<StarsCase> {};

// Every rating closes the panel a second later and thanks the player; only four or five stars
// store the rating and start the review flow.
TEST_P(RatingStars, LightTheStarsReportAndCloseIntoTheThanks) {
  const StarsCase& c = GetParam();
  OpenRateUs();
  ASSERT_TRUE(Panel().activeSelf());
  EXPECT_TRUE(rig.logs->Contains("Hoirateus"));
  // A single call does the rating; the checks up to the next frame step look at its immediate
  // effects.
  handler->FillImage(c.fillAmount);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(handler->AllStars[i]->activeSelf(), i < c.lit) << i;
  EXPECT_EQ(AppEvents("RateUs_"), c.events);
  // Tests for the key and not its value: a three-star rating must leave nothing stored, not even a
  // zero.
  EXPECT_EQ(engine::PlayerPrefs::HasKey(PrefsHandler::HasRatedBefore), c.rated);
  EXPECT_EQ(handler->reviewManager->activeSelf(), c.rated);
  // Four and five stars give a second click, in step with the additional panel event in their
  // rows.
  EXPECT_EQ(Clicks(), c.clicks);
  EXPECT_FALSE(handler->Hand->activeSelf());
  // Frame 59 is still open and frame 60 closes, which pins the delay to one second.
  rig.Frames(59);
  EXPECT_TRUE(Panel().activeSelf());
  rig.Frames(1);
  EXPECT_FALSE(Panel().activeSelf());
  EXPECT_TRUE(thanks->panel->activeSelf());
  // The heart starts a second after the thanks.
  rig.Frames(59);
  EXPECT_FALSE(heart->enabled());
  rig.Frames(1);
  EXPECT_TRUE(heart->enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Stars, RatingStars,
    testing::Values(StarsCase{"Three", 0.6f, 3, {"RateUs_Stars_3"}, false, 1},
                    StarsCase{"Four", 0.8f, 4, {"RateUs_Stars_4", "RateUs_Panel_Opened"}, true, 2},
                    StarsCase{"Five", 1.0f, 5, {"RateUs_Stars_5", "RateUs_Panel_Opened"}, true, 2}),
    test_support::ByName());

// The later button waits two seconds of real play, also while the game's time stands still.
TEST_F(RatingTest, TheLaterButtonAppearsTwoSecondsAfterOpeningEvenAtTimeScaleZero) {
  // Set before the prompt opens, so the whole wait runs with game time stopped.
  engine::Time::SetTimeScale(0);
  OpenRateUs();
  EXPECT_FALSE(handler->laterBtn->activeSelf());
  // 119 frames fall one short of two seconds, and the 120th brings the button.
  rig.Frames(119);
  EXPECT_FALSE(handler->laterBtn->activeSelf());
  rig.Frames(1);
  EXPECT_TRUE(handler->laterBtn->activeSelf());
  // Reopened within the two seconds: the earlier opening's reveal does not count.
  handler->CloseThis();
  // Opened directly on the panel, without the caller and the invoker.
  Panel().SetActive(true);
  rig.Frames(60);
  handler->CloseThis();
  Panel().SetActive(true);
  // The button was visible before, so this also shows that opening hides it at once.
  EXPECT_FALSE(handler->laterBtn->activeSelf());
  rig.Frames(60);
  // 120 frames have passed since the earlier opening but 60 since this one. A reveal left over
  // from the earlier opening would show the button here.
  EXPECT_FALSE(handler->laterBtn->activeSelf());
  rig.Frames(60);
  EXPECT_TRUE(handler->laterBtn->activeSelf());
  // The scale is global and would otherwise stand still for the tests that follow.
  engine::Time::SetTimeScale(1);
}

struct RatedCase {
  const char* name;
  int stored;
  bool opens;
};
class RatedBefore : public RatingTest, public testing::WithParamInterface<RatedCase> {};

// Only exactly 1 counts as rated.
TEST_P(RatedBefore, KeepsTheInvokersPanelClosedOnlyWhenItHoldsOne) {
  // Stored before opening, because the invoker decides while it opens.
  engine::PlayerPrefs::SetInt(PrefsHandler::HasRatedBefore, GetParam().stored);
  OpenRateUs();
  // The invoker's own object opens in each case; the stored value holds back just the panel behind
  // it.
  EXPECT_TRUE(invoker->gameObject().activeSelf());
  EXPECT_EQ(Panel().activeSelf(), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Stored, RatedBefore,
                         testing::Values(RatedCase{"Rated", 1, false}, RatedCase{"Two", 2, true},
                                         RatedCase{"Never", 0, true}),
                         test_support::ByName());

// The level-complete panel at the rate-us level opens the prompt in the medium rectangle's place.
TEST_F(RatingTest, TheLevelCompletePanelOpensThePromptAtTheRateUsLevel) {
  rig.Run(1);
  engine::PlayerPrefs::SetInt(PrefsHandler::CurrentLevelNumber, 5);
  engine::GameObject& complete = Inactive("levelCompleteMenu");
  complete.AddComponent<Tavro::Pathlet::LevelComplete>();
  complete.SetActive(true);
  EXPECT_TRUE(Panel().activeSelf());
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "show-mrec")), 0);
}

struct FlowCase {
  const char* name;
  engine::ReviewAnswer answer;
  std::vector<std::string> errors;
  int launches;
};
class ReviewFlow : public RatingTest, public testing::WithParamInterface<FlowCase> {};

// The flow runs once: the rating and the app-open suppression are in place before the request,
// the review info is kept only while the launch runs, and a failure is reported by its name.
TEST_P(ReviewFlow, RunsOnceAndReportsAFailingStepByName) {
  const FlowCase& c = GetParam();
  // The answer must be in place before the object is activated, since activation starts the flow.
  rig.t.rt.Extension<engine::SimulatedReview>().SetAnswer(c.answer);
  review->gameObject().SetActive(true);
  rig.Frames(1);
  EXPECT_TRUE(AppOpenAdCaller::IsInterstitialAdPresent);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsHandler::HasRatedBefore), 1);
  EXPECT_EQ(ReviewRecords("request"), 0) << "the request is still on its way";
  rig.Run(0.2);
  EXPECT_EQ(ReviewRecords("request"), 1);
  // After 0.2 seconds the request has been answered and the launch is under way, so the info is
  // held unless the request failed.
  EXPECT_EQ(review->hasReviewInfo(), c.launches == 1);
  rig.Run(0.25);
  EXPECT_EQ(ReviewRecords("launch"), c.launches);
  // The info is released whether the launch succeeded or failed.
  EXPECT_FALSE(review->hasReviewInfo());
  EXPECT_EQ(AppEvents("RateUs_Error_"), c.errors);
  // Activated again: no second flow.
  review->gameObject().SetActive(false);
  review->gameObject().SetActive(true);
  // Longer than the 0.45 seconds the whole first flow took, so a second request would have shown
  // up by now.
  rig.Run(0.5);
  EXPECT_EQ(ReviewRecords("request"), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReviewFlow,
                         testing::Values(FlowCase{"Ok", engine::ReviewAnswer::Ok, {}, 1},
                                         FlowCase{"RequestError",
                                                  engine::ReviewAnswer::RequestError,
                                                  {"RateUs_Error_ErrorRequestingFlow"},
                                                  0},
                                         FlowCase{"LaunchError",
                                                  engine::ReviewAnswer::LaunchError,
                                                  {"RateUs_Error_ErrorLaunchingFlow"},
                                                  1}),
                         test_support::ByName());

class IdlePopupTest : public RatingTest {
 protected:
  IdlePopupTest() {
    // Set before the manager is created, which takes its limit from this value.
    rig.game->adTimer = 5;
    popup = &Inactive("idlePopup");
    // Opened on purpose, so that a hidden pop-up after the first frame is the manager's doing.
    popup->SetActive(true);  // the first frame hides it
    idle = &rig.t.rt.CreateObject("IdlePopupManager").AddComponent<IdlePopupManager>();
    idle->idlePopup = popup;
    rig.Frames(1);
  }
  engine::GameObject* popup = nullptr;
  IdlePopupManager* idle = nullptr;
};

// The limit is the remote-config timer; a resting finger keeps the pop-up away.
TEST_F(IdlePopupTest, OpensAfterTheTimerWithoutInputAndNeverUnderARestingFinger) {
  EXPECT_EQ(idle->idleTime, 5);
  EXPECT_FALSE(popup->activeSelf());
  rig.t.input.Press({500, 500});
  rig.Run(8);
  EXPECT_FALSE(idle->popupShown());
  rig.t.input.Release();
  rig.Run(4.9);
  EXPECT_FALSE(popup->activeSelf());
  rig.t.input.PressKey("space");
  rig.Run(4.9);
  EXPECT_FALSE(popup->activeSelf());
  rig.Run(0.2);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "show-mrec")), 1);
}

// Closing hides the rectangle and counts afresh from 0.
TEST_F(IdlePopupTest, ClosingHidesTheRectangleAndRestartsTheCount) {
  rig.Run(5.1);
  ASSERT_TRUE(idle->popupShown());
  rig.Run(10);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "show-mrec")), 1);
  idle->CloseIdlePopUp();
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(idle->timer(), 0);
  EXPECT_EQ(rig.trace.Count("ad", AdOp("mediation", "hide-mrec")), 1);
  rig.Run(4.9);
  EXPECT_FALSE(idle->popupShown());
  rig.Run(0.2);
  EXPECT_TRUE(idle->popupShown());
}

}  // namespace
