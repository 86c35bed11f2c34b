#include "sounds/internal/Voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "SoundBank.h"

namespace sounds {
namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
constexpr double EdgeFade = 0.004;  // seconds

}  // namespace

Mix::Mix(double seconds, bool wrap)
    : buffer_(static_cast<size_t>(std::lround(seconds * SampleRate)), 0.0), wrap_(wrap) {}

void Mix::Add(size_t index, double value) {
  // Without wrap, a voice running past the end is cut off. With wrap, index 529300 in a 12 s
  // buffer of 529200 samples lands on 100.
  if (index >= buffer_.size()) {
    if (!wrap_ || buffer_.empty()) return;
    index %= buffer_.size();
  }
  buffer_[index] += value;
}

std::vector<std::int16_t> Mix::Finish(double peak) const {
  double loudest = 0;
  for (double v : buffer_) loudest = std::max(loudest, std::abs(v));
  // A silent buffer gets scale 0, which avoids dividing by zero.
  double scale = loudest > 0 ? peak / loudest : 0;
  auto fade = static_cast<size_t>(EdgeFade * SampleRate);
  std::vector<std::int16_t> out(buffer_.size());
  for (size_t i = 0; i < buffer_.size(); ++i) {
    double v = buffer_[i] * scale;
    if (!wrap_) {
      // Distance to the nearer end. The fade spans 176 samples (0.004 * 44100, truncated), so the
      // first and last samples are 0 and sample 88 is at half level.
      size_t edge = std::min(i, buffer_.size() - 1 - i);
      if (edge < fade) v *= static_cast<double>(edge) / static_cast<double>(fade);
    }
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
  }
  return out;
}

void AddBell(Mix& mix, double start, double length, double frequency, double gain, double attack,
             const std::vector<Partial>& partials) {
  auto first = static_cast<size_t>(std::lround(start * SampleRate));
  auto count = static_cast<size_t>(std::lround(length * SampleRate));
  for (size_t n = 0; n < count; ++n) {
    double t = static_cast<double>(n) / SampleRate;
    double env = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double v = 0;
    for (const Partial& p : partials)
      v += p.gain * std::exp(-t / p.decay) * std::sin(TwoPi * frequency * p.ratio * t);
    mix.Add(first + n, gain * env * v);
  }
}

void AddPad(Mix& mix, double start, double length, double frequency, double gain, double ramp) {
  auto first = static_cast<size_t>(std::lround(start * SampleRate));
  auto count = static_cast<size_t>(std::lround(length * SampleRate));
  for (size_t n = 0; n < count; ++n) {
    double t = static_cast<double>(n) / SampleRate;
    double edge = std::min(t, length - t);
    // With a ramp of 1 s, the level is 0.5 half a second from either end. Two pads overlapping by
    // exactly one ramp have envelopes that sum to 1, so a cross-fade keeps its level.
    double env = edge < ramp ? 0.5 - 0.5 * std::cos(std::numbers::pi * edge / ramp) : 1.0;
    // A second partial an octave up, slightly detuned, gives the pad its slow shimmer.
    double v = std::sin(TwoPi * frequency * t) + 0.25 * std::sin(TwoPi * frequency * 2.003 * t);
    mix.Add(first + n, gain * env * v);
  }
}

double Noise::Next() {
  // Unsigned overflow wraps modulo 2^32, which is the generator's modulus.
  state_ = state_ * 1664525u + 1013904223u;
  // Uses the upper 24 bits, since the low bits of such a generator repeat quickly. They run from 0
  // to 2^24 - 1, giving -1 up to just below 1.
  return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
}

}  // namespace sounds
