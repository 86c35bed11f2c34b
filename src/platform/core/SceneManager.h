#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

// Reports whether an asynchronous scene load has been carried out; poll it once a frame.
struct AsyncOperation {
  bool isDone = false;
};

// Builds the objects of a scene, as an editor would have saved them.
using SceneBuilder = std::function<void(Runtime&)>;

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

class SceneManager {
 public:
  using LoadedListener = std::function<void(const SceneInfo&)>;

  // The game's view (static, on the current runtime).
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static std::string activeSceneName();
  static int activeSceneIndex();
  // The scene-loaded notification; listeners are keyed by owner so a component can remove its
  // own on deactivation.
  static void AddSceneLoaded(const void* owner, LoadedListener listener);
  static void RemoveSceneLoaded(const void* owner);
};

// Marks a root object to survive scene loads with its whole hierarchy.
void DontDestroyOnLoad(class GameObject& object);
void Destroy(class GameObject& object);
void Destroy(class Component& component);

}  // namespace engine
