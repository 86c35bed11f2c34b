/*
 * Turns a mix written in decibels into linear gains for the backend. levels_ holds the snapshot
 * side of the groups and held_ the values set by parameter; GroupLevel lets a held value win, and
 * Push applies Master and passes the results to AudioSettings. A timed TransitionTo only records
 * its two ends and enlists the mixer through Drive, whose end-of-frame hook calls Advance until
 * the time is up. Groups belong before the first snapshot: one added later starts at 0 dB even if
 * that snapshot names it.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSettings.h"
#include "platform/core/MainThread.h"
#include "platform/core/Runtime.h"

namespace engine {
namespace {

float Clamp(float decibels) {
  return std::clamp(decibels, AudioMixer::MinDecibels, AudioMixer::MaxDecibels);
}

// Mixers mid-transition, stepped at the end of each frame of the runtime they started in. The
// hook owns the state, so a new runtime never sees an old runtime's list.
struct Driver {
  Runtime* runtime = nullptr;
  std::vector<std::weak_ptr<AudioMixer>> moving;
};

// Weak on purpose: the hook's closure is the lasting owner, so when that closure is destroyed
// lock() fails and Drive installs a fresh driver.
std::weak_ptr<Driver>& Installed() {
  static std::weak_ptr<Driver> driver;
  return driver;
}

void Drive(Runtime& runtime, std::weak_ptr<AudioMixer> mixer) {
  std::shared_ptr<Driver> driver = Installed().lock();
  if (!driver || driver->runtime != &runtime) {
    driver = std::make_shared<Driver>();
    driver->runtime = &runtime;
    Installed() = driver;
    runtime.AddFrameHook(FramePhase::EndOfFrame, [driver] {
      double now = driver->runtime->timeState().unscaledTime;
      std::vector<std::weak_ptr<AudioMixer>> moving;
      // Advance can call Drive, which appends to driver->moving; walking a detached list keeps
      // that from invalidating the loop. A mixer that has finished is simply not put back.
      moving.swap(driver->moving);
      for (auto& weak : moving)
        if (auto m = weak.lock()) m->Advance(now);
    });
  }
  std::shared_ptr<AudioMixer> target = mixer.lock();
  // A second transition started within the same frame must not enlist the mixer twice.
  for (auto& weak : driver->moving)
    if (weak.lock() == target) return;
  driver->moving.push_back(std::move(mixer));
}

}  // namespace

AudioMixer::AudioMixer() {
  AddGroup(std::string(Master));
}

void AudioMixer::AddGroup(std::string name) {
  if (std::find(groups_.begin(), groups_.end(), name) != groups_.end()) return;
  levels_.emplace(name, 0.0f);
  groups_.push_back(std::move(name));
  Push();
}

void AudioMixer::AddSnapshot(std::string name, Levels levels) {
  for (auto& [group, decibels] : levels) decibels = Clamp(decibels);
  // Must be read before the insertion below, which makes the map non-empty.
  bool first = snapshots_.empty();
  auto& stored = snapshots_[std::move(name)] = std::move(levels);
  if (first) {
    levels_ = Full(stored);
    Push();
  }
}

void AudioMixer::ExposeParameter(std::string parameter, std::string group) {
  parameters_[std::move(parameter)] = std::move(group);
}

bool AudioMixer::HasSnapshot(std::string_view name) const {
  return snapshots_.find(name) != snapshots_.end();
}

// Names that are not groups are dropped. With groups Master and Music, {Music: -10} becomes
// {Master: 0, Music: -10}.
AudioMixer::Levels AudioMixer::Full(const Levels& partial) const {
  Levels full;
  for (const std::string& group : groups_) {
    auto it = partial.find(group);
    full[group] = it == partial.end() ? 0.0f : it->second;
  }
  return full;
}

bool AudioMixer::TransitionTo(std::string_view snapshot, float seconds) {
  MainThread::Check("AudioMixer.TransitionTo");
  auto it = snapshots_.find(snapshot);
  if (it == snapshots_.end()) return false;
  AudioSettings::backend().SnapshotChanged(snapshot);
  Runtime* runtime = Runtime::CurrentOrNull();
  std::weak_ptr<AudioMixer> self = weak_from_this();
  // Without a runtime clock or a shared owner nothing could step the change, so it lands at once.
  // Dropping transition_ keeps an older one from overwriting the new levels.
  if (seconds <= 0 || !runtime || self.expired()) {
    transition_.reset();
    levels_ = Full(it->second);
    Push();
    return true;
  }
  // Starting from the current levels_ lets a transition interrupt another one without a jump.
  transition_ = Transition{levels_, Full(it->second), runtime->timeState().unscaledTime, seconds};
  Drive(*runtime, std::move(self));
  return true;
}

// Works from the fixed ends and the elapsed time, so frame length does not alter the path. From 0
// to -20 dB over 2 s, 0.5 s in gives t = 0.25 and -5 dB.
void AudioMixer::Advance(double now) {
  if (!transition_) return;
  double t = std::clamp((now - transition_->start) / transition_->seconds, 0.0, 1.0);
  for (auto& [group, decibels] : levels_) {
    auto from = transition_->from.find(group);
    auto to = transition_->to.find(group);
    // A group added during the transition is in neither map and keeps its level.
    float a = from == transition_->from.end() ? decibels : from->second;
    float b = to == transition_->to.end() ? decibels : to->second;
    decibels = static_cast<float>(a + (b - a) * t);
  }
  Push();
  if (t >= 1) {
    transition_.reset();
  } else if (Runtime* runtime = Runtime::CurrentOrNull()) {
    Drive(*runtime, weak_from_this());
  }
}

// The value is kept apart from levels_, so a transition runs on underneath and shows again after
// ClearFloat.
bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  MainThread::Check("AudioMixer.SetFloat");
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  auto held = held_.find(parameter);
  if (held == held_.end())
    held_.emplace(std::string(parameter), Clamp(decibels));
  else
    held->second = Clamp(decibels);
  Push();
  return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return std::nullopt;
  auto held = held_.find(parameter);
  if (held != held_.end()) return held->second;
  auto level = levels_.find(it->second);
  return level == levels_.end() ? 0.0f : level->second;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
  if (parameters_.find(parameter) == parameters_.end()) return false;
  auto held = held_.find(parameter);
  if (held != held_.end()) held_.erase(held);
  Push();
  return true;
}

std::optional<float> AudioMixer::GroupLevel(std::string_view group) const {
  auto level = levels_.find(group);
  if (level == levels_.end()) return std::nullopt;
  // If several held parameters target one group, the first in name order wins.
  for (const auto& [parameter, target] : parameters_) {
    if (target != group) continue;
    auto held = held_.find(parameter);
    if (held != held_.end()) return held->second;
  }
  return level->second;
}

// The floor gives exactly 0 rather than the formula's 0.0001. Above it, -20 dB gives 0.1 and 20 dB
// gives 10.
float AudioMixer::DecibelsToLinear(float decibels) {
  if (decibels <= MinDecibels) return 0;
  return std::pow(10.0f, Clamp(decibels) / 20.0f);
}

float AudioMixer::LinearToDecibels(float linear) {
  if (linear <= 0) return MinDecibels;
  return Clamp(20.0f * std::log10(linear));
}

void AudioMixer::Push() const {
  float master = DecibelsToLinear(GroupLevel(Master).value_or(0));
  for (const std::string& group : groups_) {
    float own = DecibelsToLinear(GroupLevel(group).value_or(0));
    // Master is not multiplied by itself. With Master and a group both at -20 dB, the group gets
    // 0.1 * 0.1 = 0.01.
    AudioSettings::SetGroupVolume(group, group == Master ? master : own * master);
  }
}

}  // namespace engine
