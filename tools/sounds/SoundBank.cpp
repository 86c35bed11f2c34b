#include "SoundBank.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>

#include "sounds/internal/Voices.h"

namespace sounds {
namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

double Midi(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A bright glass-like note: strong fundamental, soft octave, a touch of the twelfth.
const std::vector<Partial> Glass = {{1, 1, 0.35}, {2, 0.3, 0.2}, {3, 0.08, 0.1}};

// UI tap: a dry tick, two short partials and a breath of noise for the edge.
Clip Click() {
  Mix mix(0.06, false);
  AddBell(mix, 0, 0.06, 1900, 1, 0.0005, {{1, 1, 0.007}, {0.63, 0.6, 0.011}});
  Noise noise(7);
  for (size_t n = 0; n < 90; ++n) mix.Add(n, 0.3 * noise.Next() * (1 - n / 90.0));
  return {"click", mix.Finish(0.55)};
}

// Level complete: C major rising over two octaves, each note left ringing under the next.
Clip Pass() {
  Mix mix(1.2, false);
  const int notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) {
    double start = i * 0.085;
    AddBell(mix, start, 1.2 - start, Midi(notes[i]), i == 4 ? 1.2 : 1, 0.004, Glass);
  }
  return {"pass", mix.Finish(0.7)};
}

// Level failed: a low, rounded buzz sagging in pitch; only odd harmonics up to the seventh, so
// it hums rather than rasps.
Clip Fail() {
  Mix mix(0.6, false);
  for (size_t n = 0; n < mix.size(); ++n) {
    double t = static_cast<double>(n) / SampleRate;
    double phase = TwoPi * (110 * t - 6 * t * t);  // 110 Hz falling to about 103 Hz
    double v = 0;
    for (int k = 1; k <= 7; k += 2) v += std::sin(k * phase) / (k * k);
    double env = std::min(1.0, t / 0.03) * std::exp(-t / 0.25);
    mix.Add(n, env * v);
  }
  return {"fail", mix.Finish(0.5)};
}

// A segment snaps full: a short upward blip, soft-edged.
Clip Fill() {
  Mix mix(0.09, false);
  for (size_t n = 0; n < mix.size(); ++n) {
    double t = static_cast<double>(n) / SampleRate;
    double phase = TwoPi * (620 * t + 1800 * t * t);  // 620 Hz rising to about 940 Hz
    double env = std::sin(std::numbers::pi * t / 0.09);
    mix.Add(n, env * env * std::sin(phase));
  }
  return {"fill", mix.Finish(0.4)};
}

// Hint: two soft bell strikes a fifth apart with the bell's inharmonic partials.
Clip Hint() {
  Mix mix(1.3, false);
  const std::vector<Partial> bell = {{1, 1, 0.6}, {2.76, 0.25, 0.25}, {5.4, 0.08, 0.12}};
  AddBell(mix, 0, 1.3, Midi(81), 1, 0.003, bell);
  AddBell(mix, 0.16, 1.14, Midi(88), 0.7, 0.003, bell);
  return {"hint", mix.Finish(0.5)};
}

// Hard level: a swell of noise opening up like a rush of air, landing on a low gong.
Clip Hard() {
  Mix mix(2.0, false);
  Noise noise(11);
  double low = 0;
  const double swell = 0.6;
  for (size_t n = 0; n < static_cast<size_t>(0.75 * SampleRate); ++n) {
    double t = static_cast<double>(n) / SampleRate;
    double cutoff = 200 + 2800 * std::min(1.0, t / swell);
    double a = 1 - std::exp(-TwoPi * cutoff / SampleRate);
    low += a * (noise.Next() - low);
    double env = t < swell ? (t / swell) * (t / swell) : std::exp(-(t - swell) / 0.04);
    mix.Add(n, 0.8 * env * low);
  }
  AddBell(mix, 0.55, 1.45, 98, 1.1, 0.006,
          {{1, 1, 1.4}, {2.02, 0.5, 1.0}, {2.76, 0.35, 0.8}, {4.07, 0.2, 0.5}, {5.43, 0.1, 0.35}});
  return {"hard", mix.Finish(0.75)};
}

// Background music: 12 s at 80 beats a minute, four bars of A minor, F, C, G. Soft pads
// cross-fade a bar into the next and a quiet glass arpeggio runs in eighths; everything that
// rings past the end wraps to the start, so the loop has no seam.
Clip Music() {
  constexpr double Beat = 0.75;
  constexpr double Bar = 4 * Beat;
  Mix mix(4 * Bar, true);
  const int chords[4][4] = {{45, 57, 60, 64}, {41, 53, 57, 60}, {48, 55, 60, 64}, {43, 55, 59, 62}};
  const int pattern[8] = {1, 2, 3, 2, 1, 3, 2, 3};
  for (int bar = 0; bar < 4; ++bar) {
    double start = bar * Bar;
    for (int v = 0; v < 4; ++v)
      AddPad(mix, start, Bar + 1.0, Midi(chords[bar][v]), v == 0 ? 0.22 : 0.12, 1.0);
    for (int step = 0; step < 8; ++step) {
      int note = chords[bar][pattern[step]] + 12;
      AddBell(mix, start + step * Beat / 2, 1.2, Midi(note), step == 0 ? 0.13 : 0.09, 0.01,
              {{1, 1, 0.4}, {2, 0.15, 0.2}});
    }
  }
  return {"music", mix.Finish(0.35)};
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

std::vector<std::string> ClipNames() {
  return {"click", "pass", "fail", "fill", "hint", "hard", "music"};
}

Clip Render(std::string_view name) {
  if (name == "click") return Click();
  if (name == "pass") return Pass();
  if (name == "fail") return Fail();
  if (name == "fill") return Fill();
  if (name == "hint") return Hint();
  if (name == "hard") return Hard();
  if (name == "music") return Music();
  return {};
}

std::vector<std::uint8_t> EncodeWav(const Clip& clip) {
  auto data = static_cast<std::uint32_t>(clip.samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + data);
  for (char c : std::string_view("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
  PutU32(out, 36 + data);
  for (char c : std::string_view("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, SampleRate);
  PutU32(out, SampleRate * 2);
  PutU16(out, 2);
  PutU16(out, 16);
  for (char c : std::string_view("data")) out.push_back(static_cast<std::uint8_t>(c));
  PutU32(out, data);
  for (std::int16_t s : clip.samples) PutU16(out, static_cast<std::uint16_t>(s));
  return out;
}

bool WriteWav(const Clip& clip, const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes = EncodeWav(clip);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) {
    std::fprintf(stderr, "pathlet-sounds: cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

}  // namespace sounds
