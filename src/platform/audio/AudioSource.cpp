/*
 * Drives one backend voice for a component, opening it on first use. Playback calls go through
 * Voice(), which notices a replaced backend and reopens there, while the volume, loop and mute
 * setters store their value and forward it only if a voice is open. Disabling or destroying the
 * source closes the voice, and the stored settings are applied again to the next one.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace engine {

AudioVoice AudioSource::Voice() {
  std::shared_ptr<AudioBackend> installed = AudioSettings::sharedBackend();
  // Holding backend_ by shared_ptr keeps the old backend alive long enough for Close to release
  // the voice on it. A new voice knows nothing of this source, so loop and volume are sent again.
  if (backend_ != installed) {
    Close();
    backend_ = std::move(installed);
    voice_ = backend_->OpenVoice(role.empty() ? gameObject().name() : role);
    backend_->SetLoop(voice_, loop_);
    PushVolume();
  }
  // outputAudioMixerGroup is a plain public field with no setter to forward a change, so it is
  // sent on each use.
  backend_->SetGroup(voice_, outputAudioMixerGroup);
  return voice_;
}

void AudioSource::Close() {
  if (backend_ && voice_ != 0) backend_->CloseVoice(voice_);
  backend_.reset();
  voice_ = 0;
  paused_ = false;
}

bool AudioSource::Playable(const char* operation) const {
  if (isActiveAndEnabled()) return true;
  Log::Error(std::string("AudioSource.") + operation + ": the source on " + gameObject().name() +
             " is inactive");
  return false;
}

void AudioSource::PushVolume() {
  if (backend_ && voice_ != 0) backend_->SetVolume(voice_, mute_ ? 0.0f : volume_);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  PushVolume();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (backend_ && voice_ != 0) backend_->SetLoop(voice_, loop);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  PushVolume();
}

// Opens no voice: after a backend change it reports false until the source is used again.
bool AudioSource::isPlaying() const {
  return backend_ && voice_ != 0 && backend_ == AudioSettings::sharedBackend() &&
         backend_->IsPlaying(voice_);
}

void AudioSource::Play() {
  MainThread::Check("AudioSource.Play");
  if (!clip || !Playable("Play")) return;
  AudioVoice voice = Voice();
  paused_ = false;
  backend_->Play(voice, *clip, loop_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  MainThread::Check("AudioSource.PlayOneShot");
  if (!oneShot) {
    Log::Error("AudioSource.PlayOneShot: no clip on " + gameObject().name());
    return;
  }
  if (!Playable("PlayOneShot")) return;
  AudioVoice voice = Voice();
  backend_->PlayOneShot(voice, *oneShot, std::max(0.0f, volumeScale));
}

void AudioSource::Pause() {
  MainThread::Check("AudioSource.Pause");
  if (!isActiveAndEnabled()) return;
  AudioVoice voice = Voice();
  paused_ = true;
  backend_->Pause(voice);
}

void AudioSource::UnPause() {
  MainThread::Check("AudioSource.UnPause");
  // Close clears paused_, so a source disabled while paused has nothing to resume.
  if (!paused_ || !isActiveAndEnabled()) return;
  AudioVoice voice = Voice();
  paused_ = false;
  backend_->Resume(voice);
}

void AudioSource::Stop() {
  MainThread::Check("AudioSource.Stop");
  if (!isActiveAndEnabled()) return;
  AudioVoice voice = Voice();
  paused_ = false;
  backend_->Stop(voice);
}

void AudioSource::OnDisable() {
  Close();
}

void AudioSource::OnDestroy() {
  Close();
}

}  // namespace engine
