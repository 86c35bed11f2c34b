#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

// Sounds nothing: keeps the state of every voice for tests and reports to the trace
// {"k":"sound","op":"one-shot"|"play"|"loop"|"pause"|"stop","clip":NAME,"source":LABEL} and
// {"k":"mixer","snapshot":NAME}. A clip counts as sounding for its authored length of the
// current runtime's unscaled time (sound does not slow down with the game), or for ever when it
// loops or no runtime runs.
class RecordingAudio final : public AudioBackend {
 public:
  AudioVoice OpenVoice(std::string_view label) override;
  void CloseVoice(AudioVoice voice) override;
  void Play(AudioVoice voice, const AudioClip& clip, bool loop) override;
  void PlayOneShot(AudioVoice voice, const AudioClip& clip, float volumeScale) override;
  void Pause(AudioVoice voice) override;
  void Resume(AudioVoice voice) override;
  void Stop(AudioVoice voice) override;
  void SetLoop(AudioVoice voice, bool loop) override;
  void SetVolume(AudioVoice voice, float linear) override;
  void SetGroup(AudioVoice voice, std::string_view group) override;
  bool IsPlaying(AudioVoice voice) override;
  void SetGroupVolume(std::string_view group, float linear) override;
  void SnapshotChanged(std::string_view snapshot) override;

  // For tests: the gain a voice plays at (its volume times its group's), 0 for no voice.
  float Gain(AudioVoice voice) const;
  float GroupVolume(std::string_view group) const;  // 1 for a group never set
  size_t openVoices() const { return voices_.size(); }

 private:
  struct Sound {
    std::string clip;
    double length = 0;
    double started = 0;  // unscaled seconds, moved on by the time spent paused
    double pausedAt = -1;
    bool main = false;  // the voice's own clip, not a one-shot
  };
  struct Voice {
    std::string label;
    std::string group;
    std::string lastClip;  // named by pause and stop reports
    float volume = 1;
    bool loop = false;
    std::vector<Sound> sounds;
  };

  Voice* Find(AudioVoice voice);
  void Report(const char* op, const Voice& voice) const;
  void Prune(Voice& voice) const;
  bool Sounding(const Voice& voice, const Sound& sound) const;

  std::map<AudioVoice, Voice> voices_;
  std::map<std::string, float, std::less<>> groups_;
  AudioVoice next_ = 1;
};

}  // namespace engine
