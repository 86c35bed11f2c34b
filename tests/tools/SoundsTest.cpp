#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "scenes/internal/SoundSetup.h"
#include "sounds/SoundBank.h"

namespace {

using sounds::Clip;
using sounds::Render;

// The loudest sample by magnitude, 0 for an empty clip. Working in int matters because -32768 has
// no positive counterpart in 16 bits.
int Peak(const std::vector<std::int16_t>& s) {
  int peak = 0;
  for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

// The largest jump between neighbouring samples, up to 65535, which fits int. A clip of fewer than
// two samples gives 0.
int LargestStep(const std::vector<std::int16_t>& s) {
  int step = 0;
  for (size_t i = 1; i < s.size(); ++i)
    step = std::max(step, std::abs(static_cast<int>(s[i]) - s[i - 1]));
  return step;
}

TEST(SoundsTest, EveryClipHasItsLengthAndStaysBelowFullScale) {
  struct Case {
    const char* name;
    double seconds;
  };
  const std::vector<Case> cases = {{"click", 0.06}, {"pass", 1.2}, {"fail", 0.6}, {"fill", 0.09},
                                   {"hint", 1.3},   {"hard", 2.0}, {"music", 12}};
  // A clip added to the bank fails here until it gets a row in the table.
  ASSERT_EQ(sounds::ClipNames().size(), cases.size());
  for (const Case& c : cases) {
    Clip clip = Render(c.name);
    ASSERT_EQ(clip.name, c.name);
    // The tolerance is one sample, since a length can only be a whole number of samples.
    EXPECT_NEAR(clip.seconds(), c.seconds, 1.0 / sounds::SampleRate) << c.name;
    int peak = Peak(clip.samples);
    EXPECT_LT(peak, 32767) << c.name << " clips";
    EXPECT_GT(peak, 3000) << c.name << " is nearly silent";
    if (clip.name != "music") {
      // An effect starts and stops at silence, or it clicks.
      EXPECT_LT(std::abs(clip.samples.front()), 100) << c.name;
      EXPECT_LT(std::abs(clip.samples.back()), 100) << c.name;
    }
  }
  // An unknown name yields an empty clip.
  EXPECT_TRUE(Render("nothing").samples.empty());
}

// The game times its mix by the lengths authored with its clips.
TEST(SoundsTest, TheGameAuthorsEveryClipWithTheLengthTheToolWrites) {
  ASSERT_EQ(std::size(scenes::GameClips), sounds::ClipNames().size());
  for (const scenes::ClipInfo& clip : scenes::GameClips)
    EXPECT_NEAR(Render(clip.name).seconds(), clip.seconds, 1.0 / sounds::SampleRate) << clip.name;
}

TEST(SoundsTest, TheMusicLoopsWithoutASeam) {
  Clip music = Render("music");
  ASSERT_FALSE(music.samples.empty());
  // On looping, the last sample is followed by the first, so that jump may be no larger than one
  // already heard inside the clip.
  int seam = std::abs(static_cast<int>(music.samples.front()) - music.samples.back());
  EXPECT_LE(seam, LargestStep(music.samples));
  // Not silence at the joint either: the pads carry straight across it.
  EXPECT_GT(std::abs(static_cast<int>(music.samples.back())) +
                std::abs(static_cast<int>(music.samples[music.samples.size() - 50])),
            0);
}

TEST(SoundsTest, TheWavFileIsCanonicalPcmAndTheSameEveryTime) {
  Clip fill = Render("fill");
  std::vector<std::uint8_t> wav = sounds::EncodeWav(fill);
  // A 44-byte header, then two bytes a sample.
  ASSERT_EQ(wav.size(), 44 + 2 * fill.samples.size());
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  // WAV numbers are little-endian: bytes 44 AC 00 00 in hex read as 0xAC44, which is 44100.
  auto u32 = [&](size_t at) {
    return static_cast<std::uint32_t>(wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 |
                                      wav[at + 3] << 24);
  };
  auto u16 = [&](size_t at) { return static_cast<std::uint16_t>(wav[at] | wav[at + 1] << 8); };
  // The RIFF size leaves out its own eight leading bytes.
  EXPECT_EQ(u32(4), wav.size() - 8);
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 1);  // mono
  EXPECT_EQ(u32(24), 44100u);
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(u32(40), 2 * fill.samples.size());
  // Sample 100 begins at byte 244; the signed cast turns 0xFFFF back into -1.
  EXPECT_EQ(static_cast<std::int16_t>(u16(44 + 2 * 100)), fill.samples[100]);

  for (const std::string& name : sounds::ClipNames())
    EXPECT_EQ(sounds::EncodeWav(Render(name)), sounds::EncodeWav(Render(name))) << name;
}

}  // namespace
