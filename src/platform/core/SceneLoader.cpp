/*
 * Splits a scene change in two: a request only stores an index into scenes_, and CarryOut later
 * clears the old objects, runs the builder and notifies. Lookups scan in registration order, so
 * the first of two entries with the same name or build index wins. A refused request leaves an
 * earlier pending one in place.
 */
#include "platform/core/SceneLoader.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace engine {

void SceneLoader::Register(std::string name, int buildIndex, SceneBuilder builder) {
  scenes_.push_back({{std::move(name), buildIndex}, std::move(builder)});
}

void SceneLoader::Request(std::string_view name) {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].info.name == name) {
      pending_ = i;
      return;
    }
  Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
}

void SceneLoader::Request(int buildIndex) {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].info.buildIndex == buildIndex) {
      pending_ = i;
      return;
    }
  Log::Error("Scene with build index " + std::to_string(buildIndex) +
             " couldn't be loaded because it is not registered");
}

std::shared_ptr<AsyncOperation> SceneLoader::RequestAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  Request(buildIndex);
  // A refused request can leave another scene pending: with scene 1 waiting, an unregistered 7
  // fails this test, and its operation is not queued.
  if (pending_ && scenes_[*pending_].info.buildIndex == buildIndex) pendingAsync_.push_back(op);
  return op;
}

void SceneLoader::AddLoaded(const void* owner, SceneManager::LoadedListener listener) {
  listeners_.emplace_back(owner, std::move(listener));
}

void SceneLoader::RemoveLoaded(const void* owner) {
  std::erase_if(listeners_, [owner](const auto& entry) { return entry.first == owner; });
}

void SceneLoader::CarryOut(Runtime& runtime, const std::function<void()>& clearScene) {
  if (!pending_) return;  // the caller usually asks first: most frames load nothing
  // Copies: the builder may register scenes, which moves the entries.
  const SceneInfo info = scenes_[*pending_].info;
  const SceneBuilder builder = scenes_[*pending_].builder;
  // Reset before any callback runs, so a load requested by one of them stays pending.
  pending_.reset();
  clearScene();
  active_ = info;
  {
    // The block ends before operations report done, because the scope's destructor is what wakes
    // the new objects.
    Runtime::BuildScope build(runtime);
    builder(runtime);
  }
  std::vector<std::shared_ptr<AsyncOperation>> done;
  done.swap(pendingAsync_);
  for (auto& op : done) op->isDone = true;
  // A copy: listeners may add or remove listeners.
  auto listeners = listeners_;
  for (auto& [owner, listener] : listeners) listener(active_);
}

}  // namespace engine
