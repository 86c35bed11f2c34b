#include "shell/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSettings.h"
#include "platform/audio/internal/RecordingAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerPrefs.h"
#include "support/TestRuntime.h"
#include "support/TraceRecorder.h"

namespace {

using engine::AudioClip;
using test_support::TraceRecorder;

// The service with both sources and a mixer whose "Music" group tells the snapshots apart:
// 0 dB in "BGPlay", -20 dB in "SFX".
class SoundManagerTest : public ::testing::Test {
 protected:
  // "Master" is exposed without being added as a group; the level test reads it at 0 dB. The
  // groups have to exist before the snapshots and parameters that name them.
  SoundManagerTest() {
    engine::AudioSettings::SetBackend(recorder);
    mixer->AddGroup("Music");
    mixer->AddGroup("Effects");
    mixer->AddSnapshot("BGPlay", {{"Music", 0}});
    mixer->AddSnapshot("SFX", {{"Music", -20}});
    mixer->ExposeParameter("SFXVolume", "Effects");
    mixer->ExposeParameter("BGVolume", "Music");
    mixer->ExposeParameter("MasterVolume", "Master");
  }
  ~SoundManagerTest() override {
    engine::AudioSettings::SetBackend(nullptr);
    // The static pointer outlives the fixture and would otherwise still point to a destroyed
    // service in the next test.
    SoundManager::Instance = nullptr;
  }

  // Stores the preference first, because the service's first frame reads it to decide on the
  // music. The sources, clip and mixer are also assigned before that frame.
  SoundManager& Service(bool soundOn) {
    engine::PlayerPrefs::SetInt("IsSound", soundOn ? 1 : 0);
    engine::GameObject& object = t.rt.CreateObject("SoundManager");
    auto& effects = t.rt.CreateObject("Effects", &object).AddComponent<engine::AudioSource>();
    auto& music = t.rt.CreateObject("Music", &object).AddComponent<engine::AudioSource>();
    SoundManager& service = object.AddComponent<SoundManager>();
    service.gamePlayEffectsSource = &effects;
    service.backgroundSoundSource = &music;
    service.bgClip = std::make_shared<AudioClip>("music", 8.0);
    service.audioMixer = mixer;
    t.rt.RunFrame();  // its first frame
    return service;
  }
  // The limit of -10 lies halfway between the two snapshots' levels of 0 and -20 dB, so a small
  // deviation from either does not matter. The dereference needs the "Music" group to exist.
  bool InSfxMix() const { return *mixer->GroupLevel("Music") < -10; }
  // Adding 0.5 before the cast rounds to the nearest frame: 0.95 s gives 57 frames.
  void Seconds(double s) { t.rt.RunFrames(static_cast<int>(s * 60 + 0.5)); }

  std::shared_ptr<engine::RecordingAudio> recorder = std::make_shared<engine::RecordingAudio>();
  std::shared_ptr<engine::AudioMixer> mixer = std::make_shared<engine::AudioMixer>();
  platform_test::TestRuntime t;
  std::shared_ptr<AudioClip> two = std::make_shared<AudioClip>("pass", 2.0);
  std::shared_ptr<AudioClip> three = std::make_shared<AudioClip>("hard", 3.0);
};

TEST_F(SoundManagerTest, TheFirstFrameRegistersAndStartsTheMusicOnlyWithSoundOn) {
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    TraceRecorder trace;
    SoundManager& service = Service(soundOn);
    EXPECT_EQ(SoundManager::Instance, &service);
    EXPECT_EQ(service.isToEnableSounds, soundOn);
    EXPECT_EQ(service.backgroundSoundSource->isPlaying(), soundOn);
    engine::Destroy(service.gameObject());
    t.rt.RunFrame();
  }
}

// Two effects 1 s apart, 2 s and 3 s long: SFX at once, back at 2 s, a second revert at 4 s.
TEST_F(SoundManagerTest, EachEffectRevertsTheMixAfterItsOwnLength) {
  // The checks fall at 0.1 s, 1.95 s, 2.05 s and 4.05 s. The 3 s effect starts at 1 s, so its own
  // revert is still pending at 2.05 s and has run by 4.05 s.
  SoundManager& service = Service(true);
  service.PlayAudioClip(two);
  Seconds(0.1);
  EXPECT_TRUE(InSfxMix());
  Seconds(0.9);
  service.PlayAudioClip(three);
  Seconds(0.95);
  EXPECT_TRUE(InSfxMix());
  Seconds(0.1);
  EXPECT_FALSE(InSfxMix()) << "the first revert ends the SFX mix under the longer effect";
  EXPECT_TRUE(service.IsInvoking("RevertToBg"));
  Seconds(2);
  EXPECT_FALSE(service.IsInvoking("RevertToBg"));

  // StopAudioClip cancels what is pending.
  service.PlayAudioClip(three);
  service.StopAudioClip();
  EXPECT_FALSE(service.IsInvoking("RevertToBg"));
}

TEST_F(SoundManagerTest, WithSoundOffEffectsAreIgnoredAndTheMusicGoesQuiet) {
  SoundManager& service = Service(true);
  engine::PlayerPrefs::SetInt("IsSound", 0);
  TraceRecorder trace;
  service.PlayAudioClip(two);
  Seconds(0.1);
  EXPECT_FALSE(InSfxMix());
  EXPECT_FALSE(service.IsInvoking("RevertToBg"));
  EXPECT_TRUE(trace.entries.empty());

  service.SetBgVolume();  // still playing, at volume 0
  EXPECT_TRUE(service.backgroundSoundSource->isPlaying());
  EXPECT_EQ(service.backgroundSoundSource->volume(), 0);
  engine::PlayerPrefs::SetInt("IsSound", 1);
  service.SetBgVolume();
  EXPECT_EQ(service.backgroundSoundSource->volume(), 1);
}

TEST_F(SoundManagerTest, MusicRestartsAndTheLoopedEffectWaitsForSilence) {
  SoundManager& service = Service(true);
  TraceRecorder trace;
  service.PlayBgSound();  // while the music plays: from the beginning again
  EXPECT_EQ(trace.Json(),
            std::vector<std::string>{R"(sound:{"op":"play","clip":"music","source":"Music"})"});

  const auto effects = [&trace] {
    int n = 0;
    for (const std::string& r : trace.Json()) n += r.find(R"("source":"Effects")") != r.npos;
    return n;
  };
  service.PlayAudioClipInLoop(two);
  service.PlayAudioClipInLoop(three);  // the effects source is still sounding: nothing
  EXPECT_EQ(effects(), 1);
  Seconds(2.1);
  service.PlayAudioClipInLoop(three);
  EXPECT_EQ(effects(), 2);
}

// The level in decibels is 50 * v - 50, so 0 gives -50, 0.5 gives -25 and 1 gives 0; reading back
// is the inverse.
TEST_F(SoundManagerTest, MixerLevelsMapZeroToOneOntoMinusFiftyToZeroDecibels) {
  SoundManager& service = Service(true);
  EXPECT_FLOAT_EQ(service.GetMixerSound(), 1);  // "MasterVolume" at 0 dB
  service.SetMixerSoundVolume(0);
  EXPECT_FLOAT_EQ(*mixer->GetFloat("SFXVolume"), -50);
  service.SetMixerMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(*mixer->GetFloat("BGVolume"), -25);
  mixer->SetFloat("MasterVolume", -50);
  EXPECT_FLOAT_EQ(service.GetMixerSound(), 0);
  // With a mixer that does not know the parameter, the reading falls back to full volume, 1.
  service.audioMixer = std::make_shared<engine::AudioMixer>();  // no such parameter
  EXPECT_FLOAT_EQ(service.GetMixerSound(), 1);
}

}  // namespace
