#pragma once

#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
class AudioMixer;
class Runtime;
}  // namespace engine

namespace scenes {

// The clips the game plays, by the names the sound tool writes them under, with their lengths
// as authored (the tool's test holds the two together).
struct ClipInfo {
  std::string_view name;
  double seconds;
};
inline constexpr ClipInfo GameClips[] = {{"click", 0.06}, {"pass", 1.2}, {"fail", 0.6},
                                         {"fill", 0.09},  {"hint", 1.3}, {"hard", 2.0},
                                         {"music", 12}};

// A clip of GameClips, or none (with an error line) for a name it lacks.
std::shared_ptr<engine::AudioClip> GameClip(std::string_view name);

// The game's mix: "Music" and "Effects" under the master, the "BGPlay" snapshot (music at full
// level) and "SFX" (the music ducked under an effect), and the three exposed levels.
std::shared_ptr<engine::AudioMixer> GameMixer();

// The sound service on its own object in the start scene, with its two sources.
void BuildSoundService(engine::Runtime& runtime);

}  // namespace scenes
