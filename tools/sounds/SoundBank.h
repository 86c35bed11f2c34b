#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sounds {

constexpr int SampleRate = 44100;

// One clip of the game, as 16-bit mono samples at SampleRate.
struct Clip {
  std::string name;
  std::vector<std::int16_t> samples;
  double seconds() const { return static_cast<double>(samples.size()) / SampleRate; }
};

// Every clip the game plays, synthesised. Same samples on every run: no clock, no seed from
// outside.
std::vector<std::string> ClipNames();
// None (empty name) for an unknown name.
Clip Render(std::string_view name);

// The clip as a canonical 44-byte-header PCM WAV file.
std::vector<std::uint8_t> EncodeWav(const Clip& clip);
// False (and a message on standard error) when the file cannot be written.
bool WriteWav(const Clip& clip, const std::filesystem::path& path);

}  // namespace sounds
