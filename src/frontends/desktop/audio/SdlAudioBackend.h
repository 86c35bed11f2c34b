#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

// Sound through SDL2_mixer: a clip is NAME.wav in the sound folder, loaded on first use; each
// sound plays on a mixer channel of its own, so one-shots overlap. Without an audio device it
// logs one info line and stays silent. Main thread only.
class SdlAudioBackend final : public engine::AudioBackend {
 public:
  explicit SdlAudioBackend(std::filesystem::path soundDirectory);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // The clips built with the game: "sounds" next to the program, else the build tree's.
  static std::filesystem::path DefaultSoundDirectory();

  // Frees the clips and closes the device; afterwards silent. Before SDL_Quit.
  void Close();
  bool silent() const { return !open_; }

  engine::AudioVoice OpenVoice(std::string_view label) override;
  void CloseVoice(engine::AudioVoice voice) override;
  void Play(engine::AudioVoice voice, const engine::AudioClip& clip, bool loop) override;
  void PlayOneShot(engine::AudioVoice voice, const engine::AudioClip& clip,
                   float volumeScale) override;
  void Pause(engine::AudioVoice voice) override;
  void Resume(engine::AudioVoice voice) override;
  void Stop(engine::AudioVoice voice) override;
  void SetLoop(engine::AudioVoice voice, bool loop) override;
  void SetVolume(engine::AudioVoice voice, float linear) override;
  void SetGroup(engine::AudioVoice voice, std::string_view group) override;
  bool IsPlaying(engine::AudioVoice voice) override;
  void SetGroupVolume(std::string_view group, float linear) override;
  void SnapshotChanged(std::string_view snapshot) override;

  // The gain the voice's own clip plays at (0..1), 0 when it is not sounding; for tests.
  float MainGain(engine::AudioVoice voice);

 private:
  struct Sound {
    int channel = -1;
    float scale = 1;  // a one-shot's volume scale; 1 for the voice's clip
  };
  struct Voice {
    std::string group;
    float volume = 1;
    bool loop = false;
    Sound main;
    std::vector<Sound> shots;
    // Where the looping clip's pass stands, for letting it play out: milliseconds.
    std::uint64_t startedAt = 0;
    std::uint64_t pausedAt = 0;
    std::uint32_t clipMs = 0;
  };

  Mix_Chunk* Chunk(const engine::AudioClip& clip);
  Voice* Find(engine::AudioVoice voice);
  // Still this voice's sound: the channel may have finished and gone to another sound.
  bool Owns(engine::AudioVoice voice, const Sound& sound) const;
  int Start(engine::AudioVoice voice, Mix_Chunk* chunk, int loops);
  void Apply(const Voice& v, const Sound& sound);
  float GroupGain(const std::string& group) const;
  template <class F>
  void ForEachSound(engine::AudioVoice voice, Voice& v, F&& f);

  std::filesystem::path directory_;
  bool open_ = false;
  bool ownsSubsystem_ = false;
  int bytesPerMs_ = 0;                                     // of the opened device format
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // nullptr: could not be loaded
  std::map<engine::AudioVoice, Voice> voices_;
  std::vector<engine::AudioVoice> channelOwner_;
  std::map<std::string, float, std::less<>> groups_;
  engine::AudioVoice next_ = 1;
};
