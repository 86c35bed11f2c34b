#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

// General scene-object helpers. Results are non-owning pointers into the current scene, valid
// until those objects are torn down.
class UsefulFunctions {
 public:
  UsefulFunctions() = delete;

  // What CallFunction passes along: any values, handed to each receiver as given, in order.
  using Parameters = std::vector<std::any>;

  // A component that answers CallFunction's broadcasts derives from this as well as from
  // engine::Component, and says whether it handled the function name.
  class MessageReceiver {
   public:
    virtual ~MessageReceiver() = default;
    virtual bool ReceiveMessage(std::string_view functionName, const Parameters& parameters) = 0;
  };

  // Objects with a collider overlapping the sphere whose tag is one of targetedTags; each
  // object once, in the order the overlap query found it.
  static std::vector<engine::GameObject*> DrawOverlapSphere(
      engine::Vec3 position, float radius, const std::vector<std::string>& targetedTags);

  // The direct children of Parent, active or not.
  static std::vector<engine::Transform*> GetChilds(const engine::Transform& Parent);

  // For each listed object carrying a component whose type name (ComponentTypeName) is
  // scriptName: every MessageReceiver on the object and its active descendants gets functionName
  // with the parameters. An object where no receiver handled it logs an error line, as an
  // unknown delayed-call name does. Inactive objects receive nothing.
  static void CallFunction(const std::vector<engine::GameObject*>& objs,
                           std::string_view scriptName, std::string_view functionName,
                           const Parameters& parameters = {});

  // The first descendant of parent (depth first, active or not) with the tag; each child
  // visited is logged by name. None found: "Child with Tag Not Found" and nullptr.
  static engine::GameObject* FindObjectWithTagAllChildren(const engine::Transform& parent,
                                                          std::string_view tag);
  // Every descendant of parent with the tag, depth first, active or not.
  static std::vector<engine::GameObject*> FindObjectsWithTagAllChildren(
      const engine::Transform& parent, std::string_view tag);

  // A component's class name without its namespaces ("Tavro::Pathlet::NodeData" -> "NodeData").
  static std::string ComponentTypeName(const engine::Component& component);
};
