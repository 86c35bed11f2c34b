#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sounds {

// A mix buffer in full-scale floats. With wrap on, whatever runs past the end comes back in at
// the start: how the music loop stays seamless, since its ends are then one continuous signal.
class Mix {
 public:
  Mix(double seconds, bool wrap);

  size_t size() const { return buffer_.size(); }
  void Add(size_t index, double value);
  double at(size_t index) const { return buffer_[index]; }

  // Scales the whole buffer to the given peak and rounds to 16 bits. A short fade at each end
  // (unless wrapping) so an effect starts and stops at silence.
  std::vector<std::int16_t> Finish(double peak) const;

 private:
  std::vector<double> buffer_;
  bool wrap_;
};

// A note of summed partials: frequency multiples with their own gains and decay times.
struct Partial {
  double ratio;
  double gain;
  double decay;  // seconds for the partial to fall to 1/e
};

// Sine partials under an attack ramp and per-partial exponential decay, from start for length.
void AddBell(Mix& mix, double start, double length, double frequency, double gain, double attack,
             const std::vector<Partial>& partials);

// A held tone with slow attack and release (music pads); the ends are raised-cosine ramps.
void AddPad(Mix& mix, double start, double length, double frequency, double gain, double ramp);

// Deterministic white noise in -1..1: a 32-bit LCG, never the library's generator.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double Next();

 private:
  std::uint32_t state_;
};

}  // namespace sounds
