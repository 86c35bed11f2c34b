/*
 * Forwards the game's scene calls to a runtime and keeps no state. The static functions act on
 * whichever runtime is current at the call, while DontDestroyOnLoad and both Destroy overloads use
 * the runtime that the object or component belongs to.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Runtime.h"

namespace engine {

void SceneManager::LoadScene(std::string_view name) {
  Runtime::Current().LoadScene(name);
}
void SceneManager::LoadScene(int buildIndex) {
  Runtime::Current().LoadScene(buildIndex);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return Runtime::Current().LoadSceneAsync(buildIndex);
}
std::string SceneManager::activeSceneName() {
  return Runtime::Current().activeScene().name;
}
int SceneManager::activeSceneIndex() {
  return Runtime::Current().activeScene().buildIndex;
}
void SceneManager::AddSceneLoaded(const void* owner, LoadedListener listener) {
  Runtime::Current().AddSceneLoaded(owner, std::move(listener));
}
void SceneManager::RemoveSceneLoaded(const void* owner) {
  Runtime::Current().RemoveSceneLoaded(owner);
}

void DontDestroyOnLoad(GameObject& object) {
  object.runtime().MarkSurvivor(object);
}
void Destroy(GameObject& object) {
  // Callbacks run during this call, but the memory stays until Runtime::Teardown frees it.
  object.runtime().DestroyObject(object);
}
void Destroy(Component& component) {
  component.runtime().DestroyComponent(component);
}

}  // namespace engine
