/*
 * Plays music and effects on two sources and moves the mixer between its snapshots to suit. A
 * one-shot effect switches to "SFX" and schedules RevertToBg by name for when the clip ends, while
 * a looped effect holds that mix until StopLoopAudioClip. Snapshot changes all pass through
 * TransitionTo, which does nothing without a mixer. Start sets the shared Instance, so it has to
 * run before other code goes through that pointer.
 */
#include "shell/SoundManager.h"

#include <cmath>

#include "flow/PrefsHandler.h"
#include "flow/Variables.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

using Tavro::Pathlet::PrefsHandler;

namespace {

bool SoundOn() {
  return PrefsHandler::GetBool(PrefsHandler::IsSound);
}

constexpr float DecibelRange = -50;

}  // namespace

SoundManager::SoundManager() {
  // Invoke and CancelInvoke refer to the delayed call by this string, so the spelling has to match
  // theirs.
  RegisterMethod("RevertToBg", [this] { RevertToBg(); });
}

void SoundManager::Start() {
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  isToEnableSounds = SoundOn();
  PlayBgSound();
}

void SoundManager::OnDestroy() {
  // A newer service may have taken over Instance since; destroying the older one must not clear
  // it.
  if (Instance == this) Instance = nullptr;
}

void SoundManager::TransitionTo(std::string_view snapshot) {
  // A snapshot the mixer lacks is a content fault: the change is skipped.
  if (audioMixer) audioMixer->TransitionTo(snapshot, SnapshotSeconds);
}

void SoundManager::PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!SoundOn()) return;
  engine::AudioSource* source = gamePlayEffectsSource.get();
  if (!clip || !source) {
    engine::Log::Error("SoundManager: no clip or no effects source to play it on");
    return;
  }
  TransitionTo("SFX");
  source->PlayOneShot(clip);
  // Earlier reverts stay scheduled: with overlapping effects the first one ends the SFX mix.
  Invoke("RevertToBg", static_cast<float>(clip->length()));
}

void SoundManager::PlayAudioClipInLoop(const std::shared_ptr<engine::AudioClip>& clip) {
  const engine::AudioSource* source = gamePlayEffectsSource.get();
  // The clip starts as a one-shot, so it repeats only if the caller asks again; a request while
  // the source is playing is dropped. A missing source passes this test and is reported by
  // PlayAudioClip.
  if (!SoundOn() || !isToEnableSounds || (source && source->isPlaying())) return;
  PlayAudioClip(clip);
}

void SoundManager::PlayLoopAudioClip(const std::shared_ptr<engine::AudioClip>& clip) {
  TransitionTo("SFX");
  engine::AudioSource* source = gamePlayEffectsSource.get();
  if (!source) return;
  source->SetLoop(true);
  source->clip = clip;
  source->Play();
}

void SoundManager::StopLoopAudioClip() {
  // Only the loop flag is cleared and Stop is not called; the mix changes back at once.
  if (engine::AudioSource* source = gamePlayEffectsSource.get()) source->SetLoop(false);
  TransitionTo(Variables::BgPlay);
}

void SoundManager::PlayClip(const std::shared_ptr<engine::AudioClip>& clip, bool isToPause) {
  engine::AudioSource* source = gamePlayEffectsSource.get();
  if (!source) return;
  if (source->clip != clip) source->clip = clip;
  if (isToPause)
    source->Pause();
  else
    source->Play();
}

void SoundManager::StopAudioClip() {
  // The revert is made now, so the pending one is dropped; left scheduled, it could end the SFX
  // mix of a later effect.
  CancelInvoke("RevertToBg");
  TransitionTo(Variables::BgPlay);
}

void SoundManager::RevertToBg() {
  TransitionTo(Variables::BgPlay);
}

void SoundManager::SfxTransition() {
  TransitionTo("SFX");
}

void SoundManager::OriginalTransition() {
  TransitionTo(Variables::BgPlay);
}

void SoundManager::PlayBgSound() {
  if (!SoundOn()) return;
  engine::AudioSource* music = backgroundSoundSource.get();
  if (!music) return;
  music->clip = bgClip;
  music->Play();  // from the beginning, also when it was playing
}

void SoundManager::SetBgVolume() {
  if (engine::AudioSource* music = backgroundSoundSource.get()) music->SetVolume(SoundOn() ? 1 : 0);
}

void SoundManager::StopBgSound() {
  if (engine::AudioSource* music = backgroundSoundSource.get()) music->Stop();
}

void SoundManager::SetMixerSoundVolume(float value) {
  // A value of 0.8 gives (1 - 0.8) x -50 = -10 dB.
  if (audioMixer) audioMixer->SetFloat("SFXVolume", (1 - value) * DecibelRange);
}

void SoundManager::SetMixerMusicVolume(float value) {
  if (audioMixer) audioMixer->SetFloat("BGVolume", (1 - value) * DecibelRange);
}

float SoundManager::GetMixerSound() const {
  // No mixer counts as 0 dB and so yields 1; -10 dB yields 1 - |-10 / -50| = 0.8.
  const float decibels = audioMixer ? audioMixer->GetFloat("MasterVolume").value_or(0) : 0;
  return 1 - std::fabs(decibels / DecibelRange);
}
