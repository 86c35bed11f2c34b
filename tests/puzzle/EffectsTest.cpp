#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "flow/PrefsHandler.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/internal/RecordingAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/sdk/Vibration.h"
#include "platform/sdk/internal/RecordingVibration.h"
#include "puzzle/Deactivater.h"
#include "puzzle/EffectManager.h"
#include "puzzle/EventManager.h"
#include "puzzle/ShakeObjectBehaviour.h"
#include "shell/SoundManager.h"
#include "support/CaseName.h"
#include "support/TestRuntime.h"
#include "support/TraceRecorder.h"

namespace {

using engine::RecordingVibration;
using engine::Vec3;
using Tavro::Pathlet::Deactivater;
using Tavro::Pathlet::EffectManager;
using Tavro::Pathlet::EventManager;
using Tavro::Pathlet::PrefsHandler;
using Tavro::Pathlet::ShakeObjectBehaviour;

constexpr Vec3 EffectsRestPosition{2, 3, 0};

// The sound service with an effects source, the effects with a hidden confetti object, and a
// drawing that shakes, all on a 60 fps clock after their first frame. Sound is on; haptics as
// each test sets them.
class EffectsRig : public testing::Test {
 protected:
  EffectsRig() {
    engine::AudioSettings::SetBackend(audio);
    engine::Vibration::SetBackend(vibration);
    PrefsHandler::SetBool(PrefsHandler::IsSound, true);
    {
      engine::Runtime::BuildScope build(t.rt);
      engine::GameObject& service = t.rt.CreateObject("SoundManager");
      auto& source = t.rt.CreateObject("Effects", &service).AddComponent<engine::AudioSource>();
      service.AddComponent<SoundManager>().gamePlayEffectsSource = &source;

      engine::GameObject& holder = t.rt.CreateObject("EffectManager");
      confetti = &t.rt.CreateObject("Confetti", &holder);
      confetti->SetActive(false);
      effects = &holder.AddComponent<EffectManager>();
      effects->confetti = confetti;
      effects->passAudio = std::make_shared<engine::AudioClip>("pass", 1.0);
      effects->failAudio = std::make_shared<engine::AudioClip>("fail", 1.0);

      engine::GameObject& drawing = t.rt.CreateObject("Drawing");
      drawing.transform().SetPosition(EffectsRestPosition);
      shake = &drawing.AddComponent<ShakeObjectBehaviour>();
    }
    t.rt.RunFrame();
    vibration->Clear();
  }
  ~EffectsRig() override {
    engine::AudioSettings::SetBackend(nullptr);
    engine::Vibration::SetBackend(nullptr);
  }

  // The clips played as one-shots, in order.
  std::vector<std::string> OneShots() const {
    std::vector<std::string> clips;
    for (const auto& sound : trace.Of("sound", {{"op", "one-shot"}}))
      clips.push_back(sound.Value("clip"));
    return clips;
  }
  Vec3 DrawingAt() const { return shake->transform().position(); }

  std::shared_ptr<engine::RecordingAudio> audio = std::make_shared<engine::RecordingAudio>();
  std::shared_ptr<RecordingVibration> vibration = std::make_shared<RecordingVibration>();
  platform_test::TestRuntime t;
  test_support::TraceRecorder trace;
  engine::GameObject* confetti = nullptr;
  EffectManager* effects = nullptr;
  ShakeObjectBehaviour* shake = nullptr;
};

struct EffectCase {
  const char* name;
  bool win;
  bool haptics;
  const char* clip;
  std::vector<RecordingVibration::Call> vibrations;
};
using test_support::PrintTo;  // the cases print by name

class EffectOutcome : public EffectsRig, public testing::WithParamInterface<EffectCase> {};

// A win sounds, throws confetti and taps; a fail sounds, buzzes and shakes. Haptics off keeps
// everything but the vibration.
TEST_P(EffectOutcome, SoundConfettiShakeAndHapticsAsTheSettingSays) {
  const EffectCase& c = GetParam();
  PrefsHandler::SetBool(PrefsHandler::IsHaptics, c.haptics);
  if (c.win)
    EventManager::InvokePathCompleted(true);
  else
    EventManager::InvokeLevelFail();
  EXPECT_EQ(OneShots(), std::vector<std::string>{c.clip});
  EXPECT_EQ(vibration->calls(), c.vibrations);
  EXPECT_EQ(confetti->activeSelf(), c.win);
  EXPECT_EQ(DrawingAt() != EffectsRestPosition, !c.win) << "the drawing shakes on a fail only";
}

const RecordingVibration::Call EffectsTap{RecordingVibration::Kind::Tap, 50, {}, -1};
const RecordingVibration::Call EffectsBuzz{RecordingVibration::Kind::Pattern, 0, {0, 115, 115}, -1};

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectOutcome,
    testing::Values(EffectCase{"WinHapticsOn", true, true, "pass", {EffectsTap}},
                    EffectCase{"WinHapticsOff", true, false, "pass", {}},
                    EffectCase{"FailHapticsOn", false, true, "fail", {EffectsBuzz}},
                    EffectCase{"FailHapticsOff", false, false, "fail", {}}),
    test_support::ByName());

// onPathCompleted(false) follows every segment but the last: no effect of any kind.
TEST_F(EffectsRig, ASegmentThatIsNotTheLastPlaysNothing) {
  PrefsHandler::SetBool(PrefsHandler::IsHaptics, true);
  EventManager::InvokePathCompleted(false);
  t.rt.RunFrame();
  EXPECT_TRUE(OneShots().empty());
  EXPECT_TRUE(vibration->calls().empty());
  EXPECT_FALSE(confetti->activeSelf());
  EXPECT_EQ(DrawingAt(), EffectsRestPosition);
}

// Every frame of a shake moves the drawing along the chosen axis only, never further than the
// swing that shrinks linearly from shakePower to nothing; then it is back at rest exactly.
TEST_F(EffectsRig, ShakeStaysWithinTheShrinkingSwingAndComesBackToRest) {
  shake->shakePower = 0.5f;
  shake->shakeDuration = 0.5f;
  EventManager::InvokeLevelFail();
  const Vec3 axis = shake->shakeDirection;
  ASSERT_TRUE((axis == Vec3{1, 0, 0}) || (axis == Vec3{0, 1, 0}));
  EXPECT_EQ(shake->originalPosition, EffectsRestPosition);
  int displaced = 0;
  // One frame more than the duration: the summed frame times may fall just short of it.
  for (int frame = 0; frame < 32; ++frame) {
    const Vec3 offset = DrawingAt() - EffectsRestPosition;
    const float along = axis.x != 0 ? offset.x : offset.y;
    EXPECT_FLOAT_EQ(Vec3::Dot(offset, offset), along * along) << "off the axis at frame " << frame;
    EXPECT_LE(std::abs(along), std::max(0.f, 1 - frame / 30.f) * 0.5f + 1e-5f)
        << "at frame " << frame;
    displaced += along != 0;
    t.rt.RunFrame();
  }
  EXPECT_GT(displaced, 25);
  EXPECT_EQ(DrawingAt(), EffectsRestPosition);
}

// A fail during a shake starts a second one beside it, resting where the first had moved the
// drawing; the second ends last, so the drawing stays at that displaced point.
TEST_F(EffectsRig, ASecondShakeRestsOnTheDisplacedPosition) {
  EventManager::InvokeLevelFail();
  t.rt.RunFrames(10);
  const Vec3 displacedPoint = DrawingAt();
  ASSERT_NE(displacedPoint, EffectsRestPosition);
  EventManager::InvokeLevelFail();
  EXPECT_EQ(shake->originalPosition, displacedPoint);
  t.rt.RunFrames(70);
  EXPECT_EQ(DrawingAt(), displacedPoint);
}

// Switched off deactivatingTime after its first frame, and only the first showing is timed.
TEST(DeactivaterTest, SwitchesOffOnceAfterItsTime) {
  platform_test::TestRuntime t;
  engine::GameObject& note = t.rt.CreateObject("Note");
  note.AddComponent<Deactivater>().deactivatingTime = 0.5f;
  t.rt.RunFrame();
  const float shown = engine::Time::time();
  while (note.activeSelf() && engine::Time::time() - shown < 2) t.rt.RunFrame();
  EXPECT_NEAR(engine::Time::time() - shown, 0.5f, 1.0f / 60 + 1e-4f);
  note.SetActive(true);
  t.rt.RunFrames(120);
  EXPECT_TRUE(note.activeSelf());
}

}  // namespace
