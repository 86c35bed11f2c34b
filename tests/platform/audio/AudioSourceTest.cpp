#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSettings.h"
#include "platform/audio/internal/RecordingAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/TestRuntime.h"
#include "support/TraceRecorder.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::RecordingAudio;
using test_support::TraceRecorder;

// 60 fps: one frame is 1/60 s of unscaled time.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() { engine::AudioSettings::SetBackend(recorder); }
  ~AudioSourceTest() override { engine::AudioSettings::SetBackend(nullptr); }

  AudioSource& Source(const std::string& name) {
    return t.rt.CreateObject(name).AddComponent<AudioSource>();
  }
  void Seconds(double s) { t.rt.RunFrames(static_cast<int>(s * 60 + 0.5)); }

  std::shared_ptr<RecordingAudio> recorder = std::make_shared<RecordingAudio>();
  platform_test::TestRuntime t;
  std::shared_ptr<AudioClip> click = std::make_shared<AudioClip>("click", 0.5);
  std::shared_ptr<AudioClip> music = std::make_shared<AudioClip>("music", 2.0);
};

TEST_F(AudioSourceTest, EveryRequestIsReportedWithTheClipAndTheSource) {
  AudioSource& effects = Source("Effects");
  effects.role = "effects";
  AudioSource& bg = Source("music");
  bg.clip = music;
  bg.SetLoop(true);
  TraceRecorder trace;

  effects.PlayOneShot(click);
  bg.Play();
  bg.Pause();
  bg.UnPause();
  bg.UnPause();  // not paused: nothing
  bg.SetLoop(false);
  bg.Play();
  bg.Stop();

  EXPECT_EQ(trace.Json(), (std::vector<std::string>{
                              R"(sound:{"op":"one-shot","clip":"click","source":"effects"})",
                              R"(sound:{"op":"loop","clip":"music","source":"music"})",
                              R"(sound:{"op":"pause","clip":"music","source":"music"})",
                              R"(sound:{"op":"loop","clip":"music","source":"music"})",
                              R"(sound:{"op":"play","clip":"music","source":"music"})",
                              R"(sound:{"op":"stop","clip":"music","source":"music"})",
                          }));
}

TEST_F(AudioSourceTest, PlayingLastsTheClipLengthAndOneShotsOverlap) {
  AudioSource& source = Source("effects");
  source.PlayOneShot(click);  // 0.5 s
  Seconds(0.25);
  source.PlayOneShot(click);  // until 0.75 s
  Seconds(0.4);
  EXPECT_TRUE(source.isPlaying());
  Seconds(0.2);
  EXPECT_FALSE(source.isPlaying());

  // Pausing holds the clock: 0.3 s heard, a long pause, 0.2 s left afterwards.
  source.PlayOneShot(click);
  Seconds(0.3);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  Seconds(5);
  source.UnPause();
  Seconds(0.1);
  EXPECT_TRUE(source.isPlaying());
  Seconds(0.2);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, LoopingTurnedOffPlaysTheCurrentPassToItsEnd) {
  AudioSource& source = Source("effects");
  source.clip = music;  // 2 s
  source.SetLoop(true);
  source.Play();
  Seconds(5);  // half way through the third pass
  EXPECT_TRUE(source.isPlaying());
  source.SetLoop(false);
  Seconds(0.9);
  EXPECT_TRUE(source.isPlaying());
  Seconds(0.2);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, VolumeMuteAndGroupReachTheVoice) {
  AudioSource& source = Source("music");
  source.clip = music;
  source.outputAudioMixerGroup = "Music";
  source.SetVolume(1.7f);
  source.Play();
  recorder->SetGroupVolume("Music", 0.5f);
  ASSERT_EQ(recorder->openVoices(), 1u);
  EXPECT_FLOAT_EQ(recorder->Gain(1), 0.5f);  // volume clamped to 1
  source.SetMute(true);
  EXPECT_FLOAT_EQ(recorder->Gain(1), 0.0f);
  source.SetMute(false);
  source.SetVolume(0.4f);
  EXPECT_FLOAT_EQ(recorder->Gain(1), 0.2f);
}

TEST_F(AudioSourceTest, InactiveOrClipLessRequestsPlayNothing) {
  AudioSource& source = Source("effects");
  TraceRecorder trace;
  engine::LogCapture log;

  source.Play();  // no clip: silently nothing
  source.PlayOneShot(nullptr);
  EXPECT_EQ(log.CountErrors(), 1);

  source.clip = click;
  source.Play();
  source.gameObject().SetActive(false);  // falls silent, no report
  EXPECT_EQ(recorder->openVoices(), 0u);
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  source.PlayOneShot(click);
  EXPECT_EQ(log.CountErrors(), 3);
  EXPECT_TRUE(log.Contains("inactive"));
  EXPECT_EQ(trace.entries.size(), 1u);
}

TEST_F(AudioSourceTest, ABackendInstalledLaterGetsItsOwnVoice) {
  AudioSource& source = Source("music");
  source.clip = music;
  source.SetLoop(true);
  source.Play();
  auto later = std::make_shared<RecordingAudio>();
  engine::AudioSettings::SetBackend(later);
  EXPECT_FALSE(source.isPlaying());  // the old backend's voice is not this backend's
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(recorder->openVoices(), 0u);
  EXPECT_EQ(later->openVoices(), 1u);
}

}  // namespace
