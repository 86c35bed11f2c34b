#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {
class RemoteConfigSource;
class Runtime;
}  // namespace engine

namespace sim {

// What the simulator's remote configuration answers (the `remote-config` command): a document,
// no network at all, a 429, a server error, or no answer ever. A launch asks the real HTTP
// client, against a server of our own on 127.0.0.1 for the answers that need one; the answer
// is then held until it is due on the game clock (half a second after the fetch), and the frame
// it is due in waits for it, so a script gives the same trace on every run.
struct SimRemoteConfig {
  enum class Answer { Document, Offline, Throttled, Error, Pending };
  static constexpr double Latency = 0.5;  // game seconds from a fetch to its answer

  Answer answer = Answer::Offline;
  std::string document;  // for Document: the file's text, served as it is

  std::shared_ptr<engine::RemoteConfigSource> MakeSource(engine::Runtime& runtime) const;
  // The answer a command's word names; none for an unknown word (a file path is not a word).
  static std::optional<Answer> Named(const std::string& word);
};

}  // namespace sim
