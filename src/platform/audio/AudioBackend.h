#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class AudioClip;

// One audio source's output: its own clip and the one-shots laid over it. 0 is no voice.
using AudioVoice = std::uint32_t;

// What makes the sound: a sound device, or a stand-in that keeps and reports what it is asked.
// Volumes are linear gains (1 is the clip as recorded).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // label names the voice in reports ("effects", "music").
  virtual AudioVoice OpenVoice(std::string_view label) = 0;
  // Silences the voice and forgets it; no report.
  virtual void CloseVoice(AudioVoice voice) = 0;

  // Starts the clip from its beginning in place of the voice's clip; one-shots go on.
  virtual void Play(AudioVoice voice, const AudioClip& clip, bool loop) = 0;
  // Overlaps everything else on the voice, at volumeScale times the voice's volume.
  virtual void PlayOneShot(AudioVoice voice, const AudioClip& clip, float volumeScale) = 0;
  // Pause, Resume and Stop act on everything sounding on the voice.
  virtual void Pause(AudioVoice voice) = 0;
  virtual void Resume(AudioVoice voice) = 0;
  virtual void Stop(AudioVoice voice) = 0;
  // Turning looping off lets the current pass play to its end.
  virtual void SetLoop(AudioVoice voice, bool loop) = 0;
  virtual void SetVolume(AudioVoice voice, float linear) = 0;
  // The mixer group the voice plays through; empty bypasses the mixer.
  virtual void SetGroup(AudioVoice voice, std::string_view group) = 0;
  // Something on the voice is sounding and not paused.
  virtual bool IsPlaying(AudioVoice voice) = 0;

  // The whole gain of a mixer group, master included.
  virtual void SetGroupVolume(std::string_view group, float linear) = 0;
  // The mixer was asked to move to a snapshot; the levels follow through SetGroupVolume.
  virtual void SnapshotChanged(std::string_view snapshot) = 0;
};

}  // namespace engine
