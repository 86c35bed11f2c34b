#include "scenes/internal/SoundSetup.h"

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "shell/SoundManager.h"

namespace scenes {

// Searches the table for an exact match and makes a new clip object per call: "click" gives one of
// 0.06 s.
std::shared_ptr<engine::AudioClip> GameClip(std::string_view name) {
  for (const ClipInfo& clip : GameClips)
    if (clip.name == name)
      return std::make_shared<engine::AudioClip>(std::string(name), clip.seconds);
  engine::Log::Error("no game clip named '" + std::string(name) + "'");
  return nullptr;
}

std::shared_ptr<engine::AudioMixer> GameMixer() {
  auto mixer = std::make_shared<engine::AudioMixer>();
  mixer->AddGroup("Music");
  mixer->AddGroup("Effects");
  mixer->AddSnapshot("BGPlay", {{"Music", 0}, {"Effects", 0}});  // the first: the starting mix
  // Lowers Music by 12 against "BGPlay" and leaves Effects at the same level.
  mixer->AddSnapshot("SFX", {{"Music", -12}, {"Effects", 0}});
  mixer->ExposeParameter("SFXVolume", "Effects");
  mixer->ExposeParameter("BGVolume", "Music");
  mixer->ExposeParameter("MasterVolume", std::string(engine::AudioMixer::Master));
  return mixer;
}

void BuildSoundService(engine::Runtime& runtime) {
  engine::GameObject& object = runtime.CreateObject("SoundManager");
  auto& effects = runtime.CreateObject("Effects", &object).AddComponent<engine::AudioSource>();
  effects.role = "effects";
  // Has to match a name passed to AddGroup in GameMixer, as does "Music" below.
  effects.outputAudioMixerGroup = "Effects";
  auto& music = runtime.CreateObject("Music", &object).AddComponent<engine::AudioSource>();
  music.role = "music";
  music.outputAudioMixerGroup = "Music";
  music.SetLoop(true);  // the music clip is a 12 s loop

  SoundManager& service = object.AddComponent<SoundManager>();
  service.gamePlayEffectsSource = &effects;
  service.backgroundSoundSource = &music;
  service.bgClip = GameClip("music");
  service.buttonClickAudio = GameClip("click");
  service.audioMixer = GameMixer();
}

}  // namespace scenes
