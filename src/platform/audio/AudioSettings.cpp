#include "platform/audio/AudioSettings.h"

#include <map>
#include <utility>

#include "platform/audio/internal/RecordingAudio.h"
#include "platform/core/MainThread.h"

namespace engine {
namespace {

std::shared_ptr<AudioBackend>& Slot() {
  static std::shared_ptr<AudioBackend> backend = std::make_shared<RecordingAudio>();
  return backend;
}

std::map<std::string, float, std::less<>>& GroupVolumes() {
  static std::map<std::string, float, std::less<>> volumes;
  return volumes;
}

}  // namespace

void AudioSettings::SetBackend(std::shared_ptr<AudioBackend> backend) {
  MainThread::Check("AudioSettings.SetBackend");
  // Slot() is never left null, which backend() relies on when it dereferences it.
  Slot() = backend ? std::move(backend) : std::make_shared<RecordingAudio>();
  for (const auto& [group, linear] : GroupVolumes()) Slot()->SetGroupVolume(group, linear);
}

AudioBackend& AudioSettings::backend() {
  return *Slot();
}

std::shared_ptr<AudioBackend> AudioSettings::sharedBackend() {
  return Slot();
}

// Stores the gain before forwarding it, so a later SetBackend replays the newest value.
void AudioSettings::SetGroupVolume(std::string_view group, float linear) {
  auto& volumes = GroupVolumes();
  auto it = volumes.find(group);
  if (it == volumes.end())
    volumes.emplace(std::string(group), linear);
  else
    it->second = linear;
  Slot()->SetGroupVolume(group, linear);
}

}  // namespace engine
