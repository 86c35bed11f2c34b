#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/SceneManager.h"

namespace engine {

class Runtime;

// The scenes of one runtime: registered by name and build index, loaded (single mode) at the
// start of the frame after the request, with the scene-loaded notification.
class SceneLoader {
 public:
  void Register(std::string name, int buildIndex, SceneBuilder builder);
  // Requests a load for the start of the next frame; the last request of a frame wins. An
  // unregistered scene is one error line and changes nothing.
  void Request(std::string_view name);
  void Request(int buildIndex);
  // Reports done once the load has been carried out; a refused request never does.
  std::shared_ptr<AsyncOperation> RequestAsync(int buildIndex);

  const SceneInfo& active() const { return active_; }
  bool loadPending() const { return pending_.has_value(); }
  void AddLoaded(const void* owner, SceneManager::LoadedListener listener);
  void RemoveLoaded(const void* owner);

  // Step 0: the requested load. clearScene destroys and frees every object not marked
  // to survive; the new scene is then built in one build scope, so that its Awake and OnEnable
  // run in hierarchy order once it is whole; then asynchronous loads report done and the
  // listeners hear of it.
  void CarryOut(Runtime& runtime, const std::function<void()>& clearScene);

 private:
  struct Entry {
    SceneInfo info;
    SceneBuilder builder;
  };

  std::vector<Entry> scenes_;
  SceneInfo active_;
  std::optional<size_t> pending_;
  std::vector<std::shared_ptr<AsyncOperation>> pendingAsync_;
  std::vector<std::pair<const void*, SceneManager::LoadedListener>> listeners_;
};

}  // namespace engine
