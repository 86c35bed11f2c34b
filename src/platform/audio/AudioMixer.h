#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The game's mix: groups whose levels are set in decibels, named snapshots of those levels, and
// parameters exposed by name that hold a group's level against every snapshot. "Master" always
// exists and scales every other group. An asset: hold it in a std::shared_ptr (a mixer not so
// held makes every transition instant). Levels reach the installed backend as linear gains.
// Main thread only.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  static constexpr std::string_view Master = "Master";
  static constexpr float MinDecibels = -80;  // silence
  static constexpr float MaxDecibels = 20;

  using Levels = std::map<std::string, float, std::less<>>;  // group -> decibels

  AudioMixer();

  // Authoring. A group's level in a snapshot that does not name it is 0 dB; the first snapshot
  // added is the mix the mixer starts in.
  void AddGroup(std::string name);
  void AddSnapshot(std::string name, Levels levels);
  void ExposeParameter(std::string parameter, std::string group);

  bool HasSnapshot(std::string_view name) const;
  // Moves every level to the snapshot's over seconds of unscaled time (a paused game still
  // changes its mix). An unknown snapshot changes nothing and returns false.
  bool TransitionTo(std::string_view snapshot, float seconds);

  // False when no such parameter is exposed. A set parameter holds until ClearFloat.
  bool SetFloat(std::string_view parameter, float decibels);
  std::optional<float> GetFloat(std::string_view parameter) const;
  bool ClearFloat(std::string_view parameter);

  // The level a group has now, snapshot and parameter taken together; none for no such group.
  std::optional<float> GroupLevel(std::string_view group) const;

  static float DecibelsToLinear(float decibels);
  static float LinearToDecibels(float linear);

  // Moves a running transition on to the given unscaled time; the runtime's end-of-frame step.
  void Advance(double now);

 private:
  struct Transition {
    Levels from;
    Levels to;
    double start = 0;
    double seconds = 0;
  };

  Levels Full(const Levels& partial) const;
  void Push() const;

  std::vector<std::string> groups_;
  std::map<std::string, Levels, std::less<>> snapshots_;
  std::map<std::string, std::string, std::less<>> parameters_;  // parameter -> group
  std::map<std::string, float, std::less<>> held_;              // parameter -> decibels
  Levels levels_;  // the snapshot side of every group now
  std::optional<Transition> transition_;
};

}  // namespace engine
