#include "frontends/desktop/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "support/CaseName.h"

namespace {

using engine::AudioClip;

// No sound card in CI: SDL's dummy driver plays into nothing, at the real pace.
class AudioSdlBackendTest : public ::testing::Test {
 protected:
  AudioSdlBackendTest() {
    if (const char* was = std::getenv("SDL_AUDIODRIVER")) driverBefore_ = was;
  }
  ~AudioSdlBackendTest() override {
    if (driverBefore_.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", driverBefore_.c_str(), 1);
  }

  static std::unique_ptr<SdlAudioBackend> Open(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    return std::make_unique<SdlAudioBackend>(PATHLET_SOUND_DIR);
  }

  // Waits (at most two seconds) for a sound the device is playing out to end.
  static bool EndsSoon(SdlAudioBackend& audio, engine::AudioVoice voice) {
    for (int i = 0; i < 200 && audio.IsPlaying(voice); ++i) SDL_Delay(10);
    return !audio.IsPlaying(voice);
  }

  engine::LogCapture log;
  AudioClip click{"click", 0.06};
  AudioClip music{"music", 12};

 private:
  std::string driverBefore_;
};

TEST_F(AudioSdlBackendTest, PlaysPausesAndStopsTheBuiltClips) {
  auto audio = Open("dummy");
  ASSERT_FALSE(audio->silent());
  engine::AudioVoice voice = audio->OpenVoice("music");
  audio->SetGroup(voice, "Music");
  audio->SetGroupVolume("Music", 0.5f);
  audio->SetVolume(voice, 0.5f);
  audio->Play(voice, music, true);
  EXPECT_TRUE(audio->IsPlaying(voice));
  EXPECT_NEAR(audio->MainGain(voice), 0.25f, 1.0f / 128);

  audio->Pause(voice);
  EXPECT_FALSE(audio->IsPlaying(voice));
  audio->Resume(voice);
  EXPECT_TRUE(audio->IsPlaying(voice));
  audio->PlayOneShot(voice, click, 1);
  audio->Stop(voice);
  EXPECT_FALSE(audio->IsPlaying(voice));
  EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(AudioSdlBackendTest, ALoopLetGoAndAOneShotEndOnTheirOwn) {
  auto audio = Open("dummy");
  engine::AudioVoice voice = audio->OpenVoice("effects");
  audio->Play(voice, click, true);
  SDL_Delay(150);  // a few passes
  EXPECT_TRUE(audio->IsPlaying(voice));
  audio->SetLoop(voice, false);
  EXPECT_TRUE(EndsSoon(*audio, voice));

  audio->PlayOneShot(voice, click, 0.5f);
  EXPECT_TRUE(audio->IsPlaying(voice));
  EXPECT_TRUE(EndsSoon(*audio, voice));
}

TEST_F(AudioSdlBackendTest, AMissingClipIsOneErrorAndPlaysNothing) {
  auto audio = Open("dummy");
  engine::AudioVoice voice = audio->OpenVoice("effects");
  AudioClip missing{"no-such-clip", 1};
  audio->PlayOneShot(voice, missing, 1);
  audio->Play(voice, missing, false);
  EXPECT_FALSE(audio->IsPlaying(voice));
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains("no-such-clip.wav"));
}

// The sound folder is where the program was installed: outside text, quoted by the excerpt rule,
// and so is SDL_mixer's reason, which repeats the path.
struct FolderQuote {
  const char* name;
  std::string folder;
  std::string shown;  // the clip's path as the line quotes it
};

using test_support::PrintTo;  // the cases print by name

class AudioSdlBackendQuotes : public AudioSdlBackendTest,
                              public ::testing::WithParamInterface<FolderQuote> {};

TEST_P(AudioSdlBackendQuotes, TheClipsPathInTheErrorLine) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioBackend audio(GetParam().folder);
  audio.PlayOneShot(audio.OpenVoice("effects"), click, 1);
  ASSERT_EQ(log.CountErrors(), 1);
  const std::string& line = log.lines().back().text;
  const std::string quoted = "Sound: cannot load '" + GetParam().shown + "': ";
  ASSERT_EQ(line.rfind(quoted, 0), 0u) << line;
  EXPECT_LE(line.size() - quoted.size(), 80u * 4 + 3) << line;
  for (unsigned char c : line) EXPECT_GE(c, 0x20) << line;
}

INSTANTIATE_TEST_SUITE_P(Folders, AudioSdlBackendQuotes,
                         ::testing::Values(FolderQuote{"controlCharacter", "/no/such\x1b[2J",
                                                       "/no/such\\x1B[2J/click.wav"},
                                           FolderQuote{"overLong", "/" + std::string(200, 's'),
                                                       "/" + std::string(79, 's') + "…"},
                                           FolderQuote{"notUtf8", "/no/\xff\xc3(",
                                                       "/no/\\xFF\\xC3(/click.wav"}),
                         test_support::ByName());

TEST_F(AudioSdlBackendTest, WithoutADeviceItSaysSoOnceAndStaysSilent) {
  auto audio = Open("no-such-driver");
  EXPECT_TRUE(audio->silent());
  engine::AudioVoice voice = audio->OpenVoice("music");
  audio->Play(voice, music, true);
  audio->PlayOneShot(voice, click, 1);
  audio->SetGroupVolume("Music", 0.5f);
  EXPECT_FALSE(audio->IsPlaying(voice));
  EXPECT_EQ(log.CountErrors(), 0);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("no audio device"));

  // And a device closed at shutdown is silent from then on.
  auto closing = Open("dummy");
  engine::AudioVoice v = closing->OpenVoice("music");
  closing->Play(v, music, true);
  closing->Close();
  EXPECT_TRUE(closing->silent());
  EXPECT_FALSE(closing->IsPlaying(v));
  closing->Play(v, music, true);
  EXPECT_FALSE(closing->IsPlaying(v));
}

}  // namespace
