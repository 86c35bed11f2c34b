#include "frontends/web/internal/WebAudioBackend.h"

#include <algorithm>

#include "frontends/web/internal/PageCalls.h"
#include "platform/audio/AudioClip.h"

using engine::AudioVoice;

namespace web {
namespace {

int Id(AudioVoice voice) {
  return static_cast<int>(voice);
}

}  // namespace

WebAudioBackend::WebAudioBackend(const std::vector<std::string>& preload) {
  for (const std::string& name : preload) Load(name);
}

void WebAudioBackend::Load(const std::string& name) {
  if (std::find(loaded_.begin(), loaded_.end(), name) != loaded_.end()) return;
  loaded_.push_back(name);
  pathlet_audio_load(name.c_str());
}

AudioVoice WebAudioBackend::OpenVoice(std::string_view /*label*/) {
  const AudioVoice id = next_++;
  voices_.emplace(id, Voice{});
  pathlet_audio_open(Id(id));
  return id;
}

void WebAudioBackend::CloseVoice(AudioVoice voice) {
  if (voices_.erase(voice) > 0) pathlet_audio_close(Id(voice));
}

void WebAudioBackend::Play(AudioVoice voice, const engine::AudioClip& clip, bool loop) {
  if (!voices_.contains(voice)) return;
  Load(clip.name());
  pathlet_audio_play(Id(voice), clip.name().c_str(), loop ? 1 : 0);
}

void WebAudioBackend::PlayOneShot(AudioVoice voice, const engine::AudioClip& clip,
                                  float volumeScale) {
  if (!voices_.contains(voice)) return;
  Load(clip.name());
  pathlet_audio_shot(Id(voice), clip.name().c_str(), std::clamp(volumeScale, 0.0f, 1.0f));
}

void WebAudioBackend::Pause(AudioVoice voice) {
  if (voices_.contains(voice)) pathlet_audio_pause(Id(voice));
}

void WebAudioBackend::Resume(AudioVoice voice) {
  if (voices_.contains(voice)) pathlet_audio_resume(Id(voice));
}

void WebAudioBackend::Stop(AudioVoice voice) {
  if (voices_.contains(voice)) pathlet_audio_stop(Id(voice));
}

void WebAudioBackend::SetLoop(AudioVoice voice, bool loop) {
  if (voices_.contains(voice)) pathlet_audio_loop(Id(voice), loop ? 1 : 0);
}

void WebAudioBackend::SetVolume(AudioVoice voice, float linear) {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return;
  found->second.volume = linear;
  PushGain(voice);
}

void WebAudioBackend::SetGroup(AudioVoice voice, std::string_view group) {
  auto found = voices_.find(voice);
  if (found == voices_.end() || found->second.group == group) return;
  found->second.group = std::string(group);
  PushGain(voice);
}

bool WebAudioBackend::IsPlaying(AudioVoice voice) {
  return voices_.contains(voice) && pathlet_audio_playing(Id(voice)) != 0;
}

void WebAudioBackend::SetGroupVolume(std::string_view group, float linear) {
  auto found = groups_.find(group);
  if (found == groups_.end())
    groups_.emplace(std::string(group), linear);
  else
    found->second = linear;
  for (const auto& [id, v] : voices_)
    if (v.group == group) PushGain(id);
}

void WebAudioBackend::SnapshotChanged(std::string_view /*snapshot*/) {}

float WebAudioBackend::VoiceGain(AudioVoice voice) const {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return 0;
  float group = 1;
  if (!found->second.group.empty()) {
    auto g = groups_.find(found->second.group);
    if (g != groups_.end()) group = g->second;
  }
  return std::clamp(found->second.volume * group, 0.0f, 1.0f);
}

void WebAudioBackend::PushGain(AudioVoice voice) {
  pathlet_audio_gain(Id(voice), VoiceGain(voice));
}

}  // namespace web
