#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

namespace engine {

class AudioClip;

// Plays clips on a voice of the installed backend. A source that goes inactive falls silent;
// one-shots overlap each other and the source's own clip. Main thread only.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  std::string outputAudioMixerGroup;  // a group of the game's mixer; empty bypasses the mixer
  std::string role;                   // names the source in reports; the object's name if empty

  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  bool loop() const { return loop_; }
  // Off while the clip plays: the current pass plays to its end.
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Sounding and not paused: the clip or any one-shot.
  bool isPlaying() const;

  // The clip from its beginning; with no clip, nothing.
  void Play();
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  void Pause();
  void UnPause();  // only after Pause
  void Stop();

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The voice on the installed backend, opened on first use (again after a backend change).
  AudioVoice Voice();
  void Close();
  bool Playable(const char* operation) const;
  void PushVolume();

  std::shared_ptr<AudioBackend> backend_;  // the one the voice belongs to
  AudioVoice voice_ = 0;
  float volume_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool paused_ = false;
};

}  // namespace engine
