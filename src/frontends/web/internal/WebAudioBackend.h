#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace web {

// Sound through the page's Web Audio: a clip is sounds/NAME.wav beside the page, the same files
// the desktop plays, fetched and decoded once. Each voice is a gain on the page's side; its own
// clip and the one-shots laid over it are sources into that gain. The page keeps the sound
// itself silent until the player's first gesture, as browsers require; a looping clip (the
// music) then starts, and effects asked for before it are not played late. Main thread only.
class WebAudioBackend final : public engine::AudioBackend {
 public:
  // The clips to fetch and decode at once, so that the first effect is not late.
  explicit WebAudioBackend(const std::vector<std::string>& preload);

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

  // The gain the voice plays at: its volume times its group's, within 0..1.
  float VoiceGain(engine::AudioVoice voice) const;

 private:
  struct Voice {
    std::string group;
    float volume = 1;
  };

  void Load(const std::string& name);
  void PushGain(engine::AudioVoice voice);

  std::map<engine::AudioVoice, Voice> voices_;
  std::map<std::string, float, std::less<>> groups_;
  std::vector<std::string> loaded_;
  engine::AudioVoice next_ = 1;
};

}  // namespace web
