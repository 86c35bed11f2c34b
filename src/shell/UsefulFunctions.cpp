#include "shell/internal/UsefulFunctions.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

// Depth first, children before their later siblings; the parent itself is not visited.
// `visit` returns true to stop.
template <class Visit>
bool WalkDescendants(const engine::GameObject& parent, Visit&& visit) {
  for (engine::GameObject* child : parent.children()) {
    // Skipping a destroyed child skips its whole subtree too.
    if (child->destroyed()) continue;
    // The visitor sees a child before that child's own descendants, and a true from any depth ends
    // the walk at each level above.
    if (visit(*child) || WalkDescendants(*child, visit)) return true;
  }
  return false;
}

// The match is exact and on the object's dynamic type, so the name of a base class does not find a
// derived component.
bool HasComponentNamed(const engine::GameObject& object, std::string_view typeName) {
  for (const engine::Component* component : object.GetComponents<engine::Component>())
    if (UsefulFunctions::ComponentTypeName(*component) == typeName) return true;
  return false;
}

}  // namespace

std::vector<engine::GameObject*> UsefulFunctions::DrawOverlapSphere(
    engine::Vec3 position, float radius, const std::vector<std::string>& targetedTags) {
  engine::MainThread::Check("UsefulFunctions.DrawOverlapSphere");
  std::vector<engine::GameObject*> found;
  for (engine::Collider* collider : engine::Physics::OverlapSphere(position, radius)) {
    engine::GameObject* object = &collider->gameObject();
    bool wanted =
        std::find(targetedTags.begin(), targetedTags.end(), object->tag()) != targetedTags.end();
    // An object with several colliders in the sphere turns up once per collider; the search
    // through `found` keeps the first and preserves the order.
    if (wanted && std::find(found.begin(), found.end(), object) == found.end())
      found.push_back(object);
  }
  return found;
}

std::vector<engine::Transform*> UsefulFunctions::GetChilds(const engine::Transform& Parent) {
  std::vector<engine::Transform*> children;
  for (engine::GameObject* child : Parent.gameObject().children())
    if (!child->destroyed()) children.push_back(&child->transform());
  return children;
}

void UsefulFunctions::CallFunction(const std::vector<engine::GameObject*>& objs,
                                   std::string_view scriptName, std::string_view functionName,
                                   const Parameters& parameters) {
  engine::MainThread::Check("UsefulFunctions.CallFunction");
  for (engine::GameObject* object : objs) {
    if (!object || object->destroyed() || !HasComponentNamed(*object, scriptName)) continue;
    // Inactive targets are passed over here, before the broadcast, so they do not cause the "no
    // receiver" error.
    if (!object->activeInHierarchy()) continue;
    // ReceiveMessage stands left of the || below so that it runs for every receiver; with
    // `handled` first, short-circuiting would leave out those after the first success.
    bool handled = false;
    // A receiver may change the hierarchy; the list is taken before any of them runs.
    for (MessageReceiver* receiver : object->GetComponentsInChildren<MessageReceiver>())
      handled = receiver->ReceiveMessage(functionName, parameters) || handled;
    if (!handled)
      engine::Log::Error("CallFunction: " + std::string(functionName) + " has no receiver on " +
                         object->name());
  }
}

engine::GameObject* UsefulFunctions::FindObjectWithTagAllChildren(const engine::Transform& parent,
                                                                  std::string_view tag) {
  engine::GameObject* found = nullptr;
  WalkDescendants(parent.gameObject(), [&](engine::GameObject& child) {
    engine::Log::Info(child.name());
    if (!child.CompareTag(tag)) return false;
    found = &child;
    return true;
  });
  if (!found) engine::Log::Info("Child with Tag Not Found");
  return found;
}

std::vector<engine::GameObject*> UsefulFunctions::FindObjectsWithTagAllChildren(
    const engine::Transform& parent, std::string_view tag) {
  std::vector<engine::GameObject*> found;
  WalkDescendants(parent.gameObject(), [&](engine::GameObject& child) {
    if (child.CompareTag(tag)) found.push_back(&child);
    // Returning false even on a match keeps the walk going, so tagged objects beneath a tagged
    // object are found as well.
    return false;
  });
  return found;
}

std::string UsefulFunctions::ComponentTypeName(const engine::Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it fails,
  // the mangled name is used instead.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Only the scopes before any template arguments are namespaces to strip.
  std::string::size_type end = name.find('<');
  // With "A::Box<B::Item>" the search runs backwards from '<' and leaves "Box<B::Item>". Without a
  // '<', `end` is npos and the whole name is searched.
  std::string::size_type scope = name.rfind("::", end);
  if (scope != std::string::npos) name.erase(0, scope + 2);
  return name;
}
