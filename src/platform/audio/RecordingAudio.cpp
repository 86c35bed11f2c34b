#include "platform/audio/internal/RecordingAudio.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"

namespace engine {
namespace {

double Now() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime ? runtime->timeState().unscaledTime : 0;
}

}  // namespace

AudioVoice RecordingAudio::OpenVoice(std::string_view label) {
  AudioVoice id = next_++;
  voices_[id].label = std::string(label);
  return id;
}

void RecordingAudio::CloseVoice(AudioVoice voice) {
  voices_.erase(voice);
}

RecordingAudio::Voice* RecordingAudio::Find(AudioVoice voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

// Reports a null clip for a voice that has played nothing. Callers set lastClip first, so the line
// names the new clip.
void RecordingAudio::Report(const char* op, const Voice& voice) const {
  nlohmann::ordered_json members = {{"op", op}};
  members["clip"] =
      voice.lastClip.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(voice.lastClip);
  members["source"] = voice.label;
  Trace::Emit("sound", std::move(members));
}

// A paused sound is measured at its pause time, so it does not run out while paused. Started at 5
// with length 2 and paused at 6, it has used 1 s however late it is asked.
bool RecordingAudio::Sounding(const Voice& voice, const Sound& sound) const {
  if (sound.main && voice.loop) return true;
  double at = sound.pausedAt >= 0 ? sound.pausedAt : Now();
  return Runtime::CurrentOrNull() == nullptr || at - sound.started < sound.length;
}

void RecordingAudio::Prune(Voice& voice) const {
  std::erase_if(voice.sounds, [&](const Sound& s) { return !Sounding(voice, s); });
}

void RecordingAudio::Play(AudioVoice id, const AudioClip& clip, bool loop) {
  Voice* voice = Find(id);
  if (!voice) return;
  // Removes only the previous main sound, which leaves at most one per voice.
  std::erase_if(voice->sounds, [](const Sound& s) { return s.main; });
  voice->loop = loop;
  voice->lastClip = clip.name();
  voice->sounds.push_back(Sound{clip.name(), clip.length(), Now(), -1, true});
  Report(loop ? "loop" : "play", *voice);
}

void RecordingAudio::PlayOneShot(AudioVoice id, const AudioClip& clip, float /*volumeScale*/) {
  Voice* voice = Find(id);
  if (!voice) return;
  Prune(*voice);
  voice->lastClip = clip.name();
  voice->sounds.push_back(Sound{clip.name(), clip.length(), Now(), -1, false});
  Report("one-shot", *voice);
}

void RecordingAudio::Pause(AudioVoice id) {
  Voice* voice = Find(id);
  if (!voice) return;
  Prune(*voice);
  // A sound already paused keeps its first pause time, or a second Pause would count the wait as
  // played.
  for (Sound& s : voice->sounds)
    if (s.pausedAt < 0) s.pausedAt = Now();
  Report("pause", *voice);
}

void RecordingAudio::Resume(AudioVoice id) {
  Voice* voice = Find(id);
  if (!voice) return;
  double now = Now();
  for (Sound& s : voice->sounds) {
    if (s.pausedAt < 0) continue;
    // Moves the start by the length of the pause. Started at 5, paused at 6 and resumed at 10, it
    // counts as started at 9, with 1 s still used.
    s.started += now - s.pausedAt;
    s.pausedAt = -1;
  }
  Report(voice->loop ? "loop" : "play", *voice);
}

void RecordingAudio::Stop(AudioVoice id) {
  Voice* voice = Find(id);
  if (!voice) return;
  voice->sounds.clear();
  Report("stop", *voice);
}

void RecordingAudio::SetLoop(AudioVoice id, bool loop) {
  Voice* voice = Find(id);
  if (!voice || voice->loop == loop) return;
  if (!loop) {
    // The pass under way plays out: count the clip as started at the beginning of that pass.
    double now = Now();
    for (Sound& s : voice->sounds) {
      // A zero length has no passes and would divide by zero below.
      if (!s.main || s.length <= 0) continue;
      double at = s.pausedAt >= 0 ? s.pausedAt : now;
      // The cast drops the fraction, leaving whole passes. With length 2, started at 0 and now 5,
      // that is 2 passes, so the start moves to 4 and the clip ends at 6.
      double passes = static_cast<double>(static_cast<long long>((at - s.started) / s.length));
      s.started += passes * s.length;
    }
  }
  voice->loop = loop;
}

void RecordingAudio::SetVolume(AudioVoice id, float linear) {
  if (Voice* voice = Find(id)) voice->volume = linear;
}

void RecordingAudio::SetGroup(AudioVoice id, std::string_view group) {
  if (Voice* voice = Find(id)) voice->group = std::string(group);
}

bool RecordingAudio::IsPlaying(AudioVoice id) {
  Voice* voice = Find(id);
  if (!voice) return false;
  // Paused sounds survive pruning but do not count as playing.
  Prune(*voice);
  return std::any_of(voice->sounds.begin(), voice->sounds.end(),
                     [](const Sound& s) { return s.pausedAt < 0; });
}

void RecordingAudio::SetGroupVolume(std::string_view group, float linear) {
  auto it = groups_.find(group);
  if (it == groups_.end())
    groups_.emplace(std::string(group), linear);
  else
    it->second = linear;
}

void RecordingAudio::SnapshotChanged(std::string_view snapshot) {
  Trace::Emit("mixer", {{"snapshot", snapshot}});
}

float RecordingAudio::Gain(AudioVoice id) const {
  auto it = voices_.find(id);
  if (it == voices_.end()) return 0;
  return it->second.volume * (it->second.group.empty() ? 1.0f : GroupVolume(it->second.group));
}

float RecordingAudio::GroupVolume(std::string_view group) const {
  auto it = groups_.find(group);
  return it == groups_.end() ? 1.0f : it->second;
}

}  // namespace engine
