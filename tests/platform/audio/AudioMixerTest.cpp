#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSettings.h"
#include "platform/audio/internal/RecordingAudio.h"
#include "support/TestRuntime.h"
#include "support/TraceRecorder.h"

namespace {

using engine::AudioMixer;
using engine::RecordingAudio;
using test_support::TraceRecorder;

// The game's mix: effects ducked under the music normally, music ducked while an effect plays.
class AudioMixerTest : public ::testing::Test {
 protected:
  AudioMixerTest() {
    engine::AudioSettings::SetBackend(recorder);
    mixer->AddGroup("Music");
    mixer->AddGroup("SFX");
    mixer->AddSnapshot("BGPlay", {{"Music", 0}, {"SFX", -6}});
    mixer->AddSnapshot("SFX", {{"Music", -20}});
    mixer->ExposeParameter("BGVolume", "Music");
    mixer->ExposeParameter("SFXVolume", "SFX");
    mixer->ExposeParameter("MasterVolume", "Master");
  }
  ~AudioMixerTest() override { engine::AudioSettings::SetBackend(nullptr); }

  std::shared_ptr<RecordingAudio> recorder = std::make_shared<RecordingAudio>();
  std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>();
};

TEST_F(AudioMixerTest, DecibelsAndLinearGains) {
  struct Case {
    float decibels, linear;
  };
  for (Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{-80, 0}, Case{-200, 0},
                 Case{20, 10}}) {
    EXPECT_NEAR(AudioMixer::DecibelsToLinear(c.decibels), c.linear, 1e-4) << c.decibels;
    if (c.decibels >= -80) {
      EXPECT_NEAR(AudioMixer::LinearToDecibels(c.linear), c.decibels, 1e-3) << c.linear;
    }
  }
  EXPECT_EQ(AudioMixer::LinearToDecibels(-1), AudioMixer::MinDecibels);
}

TEST_F(AudioMixerTest, StartsInTheFirstSnapshotAndMovesOverTheTransition) {
  EXPECT_NEAR(recorder->GroupVolume("SFX"), 0.501f, 1e-3);
  platform_test::TestRuntime t(10);  // 0.1 s frames
  TraceRecorder trace;

  ASSERT_TRUE(mixer->TransitionTo("SFX", 0.4f));
  EXPECT_EQ(trace.Json(), std::vector<std::string>{R"(mixer:{"snapshot":"SFX"})"});
  EXPECT_FLOAT_EQ(mixer->GroupLevel("Music").value(), 0);  // moves from the next frame on
  t.rt.RunFrames(2);
  EXPECT_NEAR(mixer->GroupLevel("Music").value(), -10, 1e-4);
  EXPECT_NEAR(mixer->GroupLevel("SFX").value(), -3, 1e-4);  // unnamed in "SFX": 0 dB
  t.rt.RunFrames(3);
  EXPECT_NEAR(mixer->GroupLevel("Music").value(), -20, 1e-4);
  EXPECT_NEAR(recorder->GroupVolume("Music"), 0.1f, 1e-4);

  // A new transition starts from where the mix is, even mid-way.
  mixer->TransitionTo("BGPlay", 0.4f);
  t.rt.RunFrames(1);
  EXPECT_NEAR(mixer->GroupLevel("Music").value(), -15, 1e-4);
  mixer->TransitionTo("SFX", 0);
  EXPECT_NEAR(mixer->GroupLevel("Music").value(), -20, 1e-4);
  t.rt.RunFrames(5);
  EXPECT_NEAR(mixer->GroupLevel("Music").value(), -20, 1e-4);
}

TEST_F(AudioMixerTest, AnUnknownSnapshotOrParameterChangesNothing) {
  TraceRecorder trace;
  EXPECT_FALSE(mixer->TransitionTo("Missing", 0.01f));
  EXPECT_FALSE(mixer->SetFloat("Missing", -10));
  EXPECT_FALSE(mixer->GetFloat("Missing").has_value());
  EXPECT_TRUE(trace.entries.empty());
  EXPECT_FLOAT_EQ(recorder->GroupVolume("Music"), 1);
}

TEST_F(AudioMixerTest, AnExposedParameterHoldsItsGroupAgainstSnapshots) {
  EXPECT_FLOAT_EQ(mixer->GetFloat("SFXVolume").value(), -6);  // the snapshot's level until set
  ASSERT_TRUE(mixer->SetFloat("SFXVolume", -50));
  mixer->TransitionTo("SFX", 0);
  EXPECT_FLOAT_EQ(mixer->GetFloat("SFXVolume").value(), -50);
  EXPECT_NEAR(recorder->GroupVolume("SFX"), 0.00316f, 1e-5);
  mixer->ClearFloat("SFXVolume");
  EXPECT_FLOAT_EQ(mixer->GetFloat("SFXVolume").value(), 0);
}

TEST_F(AudioMixerTest, MasterScalesEveryGroupAndALaterBackendGetsTheMix) {
  mixer->SetFloat("MasterVolume", -6.0206f);
  EXPECT_NEAR(recorder->GroupVolume("Master"), 0.5f, 1e-4);
  EXPECT_NEAR(recorder->GroupVolume("Music"), 0.5f, 1e-4);
  EXPECT_NEAR(recorder->GroupVolume("SFX"), 0.25f, 1e-3);

  auto later = std::make_shared<RecordingAudio>();
  engine::AudioSettings::SetBackend(later);
  EXPECT_NEAR(later->GroupVolume("SFX"), 0.25f, 1e-3);
}

}  // namespace
