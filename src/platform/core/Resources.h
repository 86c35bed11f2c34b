#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Runtime;

// The whole text of a file, or none when it cannot be opened or read. For the front ends and
// tools; game code goes through Resources. With a limit, at most limit + 1 bytes are read: a
// reader that refuses texts over the limit can still tell, and a huge file is never read whole.
std::optional<std::string> ReadTextFile(
    const std::filesystem::path& path,
    std::size_t limit = std::numeric_limits<std::size_t>::max() - 1);

// The resources folder: text files by path, and object templates that can be instantiated by
// path ("Levels/12"). A template kind registers a loader for a path prefix; the loader builds
// the objects under the given parent and returns the template's root, or nullptr after logging
// why it could not.
class Resources {
 public:
  using Loader = std::function<GameObject*(Runtime&, std::string_view path, GameObject* parent)>;

  explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
  // The text of root/path, or none (no error logged: the caller knows what is missing). Without a
  // root nothing is found. As with ReadTextFile, at most limit + 1 bytes are read.
  std::optional<std::string> ReadText(std::string_view relativePath,
                                      std::size_t limit = std::numeric_limits<std::size_t>::max() -
                                                          1) const;
  void RegisterLoader(std::string prefix, Loader loader);

  // The game's view: instantiate a template by path under a parent (nullptr for a root).
  // Its objects get Awake and OnEnable after the whole template is built. A missing or bad
  // template logs one error line and yields none.
  static GameObject* Instantiate(std::string_view path, GameObject* parent);
  static std::optional<std::string> Load(std::string_view relativePath);

 private:
  friend class Runtime;
  GameObject* InstantiateOn(Runtime& runtime, std::string_view path, GameObject* parent);

  std::filesystem::path root_;
  std::map<std::string, Loader, std::less<>> loaders_;
};

}  // namespace engine
