#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

// The game's one audio service: music on one source, effects on another, and the mixer moved to
// "SFX" while an effect sounds and back to "BGPlay" after it. The sound setting ("IsSound") is
// read afresh on nearly every call, so the settings panel's change holds from the next effect
// on without telling anyone.
class SoundManager : public engine::Component {
 public:
  static inline SoundManager* Instance = nullptr;

  engine::Ref<engine::AudioSource> gamePlayEffectsSource;
  engine::Ref<engine::AudioSource> backgroundSoundSource;
  std::shared_ptr<engine::AudioClip> bgClip;
  std::shared_ptr<engine::AudioClip> buttonClickAudio;
  bool isToEnableSounds = false;  // "IsSound" as it was on the first frame
  std::shared_ptr<engine::AudioMixer> audioMixer;

  SoundManager();

  void PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip);
  void PlayAudioClipInLoop(const std::shared_ptr<engine::AudioClip>& clip);
  void PlayLoopAudioClip(const std::shared_ptr<engine::AudioClip>& clip);
  void StopLoopAudioClip();
  void PlayClip(const std::shared_ptr<engine::AudioClip>& clip, bool isToPause);
  void StopAudioClip();
  void RevertToBg();
  void SfxTransition();
  void OriginalTransition();
  void PlayBgSound();
  void SetBgVolume();
  void StopBgSound();
  // Levels 0..1 as decibels: (1 - value) x -50, so 1 is 0 dB and 0 is -50 dB.
  void SetMixerSoundVolume(float value);
  void SetMixerMusicVolume(float value);
  // 1 - |"MasterVolume" / 50|; 1 when the mixer has no such parameter.
  float GetMixerSound() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static constexpr float SnapshotSeconds = 0.01f;
  void TransitionTo(std::string_view snapshot);
};
