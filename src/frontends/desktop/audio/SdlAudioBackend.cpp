#include "frontends/desktop/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "frontends/cli/Excerpt.h"
#include "frontends/desktop/audio/AlsaMessages.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

using engine::AudioVoice;

namespace {

constexpr int Channels = 32;  // enough for the music, a loop and a burst of overlapping effects

}  // namespace

SdlAudioBackend::SdlAudioBackend(std::filesystem::path soundDirectory)
    : directory_(std::move(soundDirectory)) {
  desktop::SilenceAlsaMessages();  // this constructor's line is the one about the device
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      engine::Log::Info(std::string("Sound: no audio device (") + SDL_GetError() +
                        "); playing silently");
      return;
    }
    ownsSubsystem_ = true;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    engine::Log::Info(std::string("Sound: no audio device (") + Mix_GetError() +
                      "); playing silently");
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
    return;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  bytesPerMs_ = std::max(1, frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8) / 1000);
  channelOwner_.assign(static_cast<size_t>(Mix_AllocateChannels(Channels)), 0);
  open_ = true;
  engine::Log::Info(std::string("Sound: ") + SDL_GetCurrentAudioDriver() + ", " +
                    std::to_string(frequency) + " Hz, clips from " + directory_.string());
}

SdlAudioBackend::~SdlAudioBackend() {
  Close();
}

std::filesystem::path SdlAudioBackend::DefaultSoundDirectory() {
  std::error_code error;
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path beside = std::filesystem::path(base) / "sounds";
    SDL_free(base);
    if (std::filesystem::is_directory(beside, error)) return beside;
  }
  return PATHLET_SOUND_DIR;
}

void SdlAudioBackend::Close() {
  // An explicit Close followed by the destructor ends here the second time.
  if (!open_) return;
  // Playback stops before the chunks are freed, and the chunks go before the mixer that loaded
  // them is closed.
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  chunks_.clear();
  channelOwner_.clear();
  Mix_CloseAudio();
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ownsSubsystem_ = false;
  open_ = false;
}

Mix_Chunk* SdlAudioBackend::Chunk(const engine::AudioClip& clip) {
  auto it = chunks_.find(clip.name());
  if (it != chunks_.end()) return it->second;
  std::filesystem::path path = directory_ / (clip.name() + ".wav");
  Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
  // Logged once: a missing clip stays missing for the rest of the run.
  // The folder is where the program was installed, and SDL_mixer's reason repeats the path.
  if (!chunk)
    engine::Log::Error("Sound: cannot load '" + commandline::Excerpt(path.string()) +
                       "': " + commandline::Excerpt(Mix_GetError()));
  chunks_.emplace(clip.name(), chunk);
  return chunk;
}

SdlAudioBackend::Voice* SdlAudioBackend::Find(AudioVoice voice) {
  if (!open_) return nullptr;
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

// The bounds check also covers the emptied owner list after Close, so Mix_Playing is not reached
// then. Mix_Playing counts a paused channel as playing, so a paused sound is still owned.
bool SdlAudioBackend::Owns(AudioVoice voice, const Sound& sound) const {
  return sound.channel >= 0 && static_cast<size_t>(sound.channel) < channelOwner_.size() &&
         channelOwner_[static_cast<size_t>(sound.channel)] == voice &&
         Mix_Playing(sound.channel) != 0;
}

// Visits the main clip, then the one-shots, after dropping those that have finished or lost their
// channel. f may halt a channel but must not change v.shots, which is being iterated.
template <class F>
void SdlAudioBackend::ForEachSound(AudioVoice voice, Voice& v, F&& f) {
  if (Owns(voice, v.main)) f(v.main);
  std::erase_if(v.shots, [&](const Sound& s) { return !Owns(voice, s); });
  for (Sound& s : v.shots) f(s);
}

// Takes the first free channel. loops is the number of repeats: 0 plays once, -1 repeats without
// end. Gives -1 when every channel is busy.
int SdlAudioBackend::Start(AudioVoice voice, Mix_Chunk* chunk, int loops) {
  int channel = Mix_PlayChannel(-1, chunk, loops);
  if (channel < 0) {
    engine::Log::Info(std::string("Sound: no free channel: ") + Mix_GetError());
    return -1;
  }
  // The channel may have carried another voice's finished sound.
  if (static_cast<size_t>(channel) < channelOwner_.size())
    channelOwner_[static_cast<size_t>(channel)] = voice;
  return channel;
}

float SdlAudioBackend::GroupGain(const std::string& group) const {
  if (group.empty()) return 1;
  auto it = groups_.find(group);
  return it == groups_.end() ? 1.0f : it->second;
}

// A mixer channel keeps its volume from one sound to the next, so each new sound needs this after
// Start. Voice volume 0.5, scale 1 and group gain 0.5 give 0.25, which is 32 of MIX_MAX_VOLUME's
// 128.
void SdlAudioBackend::Apply(const Voice& v, const Sound& sound) {
  float gain = std::clamp(v.volume * sound.scale * GroupGain(v.group), 0.0f, 1.0f);
  Mix_Volume(sound.channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

AudioVoice SdlAudioBackend::OpenVoice(std::string_view /*label*/) {
  AudioVoice id = next_++;
  voices_.emplace(id, Voice{});
  return id;
}

void SdlAudioBackend::CloseVoice(AudioVoice voice) {
  if (Voice* v = Find(voice)) ForEachSound(voice, *v, [](Sound& s) { Mix_HaltChannel(s.channel); });
  // Erased even when Find gave null, because voices opened on a silent backend are still in the
  // map.
  voices_.erase(voice);
}

void SdlAudioBackend::Play(AudioVoice voice, const engine::AudioClip& clip, bool loop) {
  Voice* v = Find(voice);
  if (!v) return;
  if (Owns(voice, v->main)) Mix_HaltChannel(v->main.channel);
  // Cleared before the load, so a clip that cannot be loaded leaves the voice with no main sound
  // rather than a stale channel. One-shots play on.
  v->main = Sound{};
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  v->loop = loop;
  v->main.channel = Start(voice, chunk, loop ? -1 : 0);
  if (v->main.channel < 0) return;
  v->startedAt = SDL_GetTicks64();
  v->pausedAt = 0;
  // Mix_LoadWAV converts to the device format, so alen is in the bytes that bytesPerMs_ counts:
  // 352800 bytes / 176 = 2004 ms.
  v->clipMs = static_cast<std::uint32_t>(chunk->alen / static_cast<Uint32>(bytesPerMs_));
  Apply(*v, v->main);
}

void SdlAudioBackend::PlayOneShot(AudioVoice voice, const engine::AudioClip& clip,
                                  float volumeScale) {
  Voice* v = Find(voice);
  if (!v) return;
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  Sound shot{Start(voice, chunk, 0), volumeScale};
  if (shot.channel < 0) return;
  Apply(*v, shot);
  // Finished shots are dropped here too, or a voice that only plays one-shots would gather them
  // without end.
  std::erase_if(v->shots, [&](const Sound& s) { return !Owns(voice, s); });
  v->shots.push_back(shot);
}

void SdlAudioBackend::Pause(AudioVoice voice) {
  Voice* v = Find(voice);
  if (!v) return;
  // A second Pause keeps the first time, since the clip has stood still from then on.
  if (Owns(voice, v->main) && !Mix_Paused(v->main.channel)) v->pausedAt = SDL_GetTicks64();
  ForEachSound(voice, *v, [](Sound& s) { Mix_Pause(s.channel); });
}

void SdlAudioBackend::Resume(AudioVoice voice) {
  Voice* v = Find(voice);
  if (!v) return;
  // Moves the start forward by the length of the pause. Started at 1000, paused at 1500 and
  // resumed at 4000 gives 3500, so the clip is still 500 ms in.
  if (v->pausedAt != 0) v->startedAt += SDL_GetTicks64() - v->pausedAt;
  v->pausedAt = 0;
  ForEachSound(voice, *v, [](Sound& s) { Mix_Resume(s.channel); });
}

void SdlAudioBackend::Stop(AudioVoice voice) {
  Voice* v = Find(voice);
  if (!v) return;
  ForEachSound(voice, *v, [](Sound& s) { Mix_HaltChannel(s.channel); });
  v->main = Sound{};
  v->shots.clear();
}

void SdlAudioBackend::SetLoop(AudioVoice voice, bool loop) {
  Voice* v = Find(voice);
  if (!v || v->loop == loop) return;
  v->loop = loop;
  // A clip started without looping cannot be extended in SDL_mixer: looping on takes effect at
  // the next Play. Looping off lets the pass under way end.
  if (loop || !Owns(voice, v->main) || v->clipMs == 0) return;
  // A paused clip is measured at the moment it was paused. With a 2000 ms clip started at 1000 and
  // now at 6500, 5500 % 2000 = 1500 ms of the pass are done, and the channel expires after the
  // remaining 500.
  std::uint64_t now = v->pausedAt != 0 ? v->pausedAt : SDL_GetTicks64();
  auto into = static_cast<std::uint32_t>((now - v->startedAt) % v->clipMs);
  Mix_ExpireChannel(v->main.channel, static_cast<int>(v->clipMs - into));
}

void SdlAudioBackend::SetVolume(AudioVoice voice, float linear) {
  Voice* v = Find(voice);
  if (!v) return;
  v->volume = linear;
  ForEachSound(voice, *v, [&](Sound& s) { Apply(*v, s); });
}

void SdlAudioBackend::SetGroup(AudioVoice voice, std::string_view group) {
  Voice* v = Find(voice);
  if (!v || v->group == group) return;
  v->group = std::string(group);
  ForEachSound(voice, *v, [&](Sound& s) { Apply(*v, s); });
}

bool SdlAudioBackend::IsPlaying(AudioVoice voice) {
  Voice* v = Find(voice);
  if (!v) return false;
  bool playing = false;
  // Owned sounds include paused ones, so the voice counts as playing only if at least one of them
  // is not paused.
  ForEachSound(voice, *v, [&](Sound& s) { playing = playing || !Mix_Paused(s.channel); });
  return playing;
}

void SdlAudioBackend::SetGroupVolume(std::string_view group, float linear) {
  auto it = groups_.find(group);
  // The gain is kept even when no voice is in the group yet; GroupGain finds it when a sound
  // starts there later.
  if (it == groups_.end())
    groups_.emplace(std::string(group), linear);
  else
    it->second = linear;
  for (auto& [id, v] : voices_) {
    if (v.group != group) continue;
    ForEachSound(id, v, [&](Sound& s) { Apply(v, s); });
  }
}

void SdlAudioBackend::SnapshotChanged(std::string_view /*snapshot*/) {}

float SdlAudioBackend::MainGain(AudioVoice voice) {
  Voice* v = Find(voice);
  if (!v || !Owns(voice, v->main)) return 0;
  // A volume of -1 only reads the channel. The result comes in steps of 1/128: a gain of 0.3 was
  // stored as 38 and reads back as 0.296875.
  return static_cast<float>(Mix_Volume(v->main.channel, -1)) / MIX_MAX_VOLUME;
}
