/*
 * Maintains the object tree and tells the runtime when it changes. SetActive and SetParent compare
 * activeInHierarchy() before and after the change, and activate or deactivate the subtree only if
 * the result differs. Parent and child links are raw pointers that SetParent updates on both
 * sides, while components are owned by their object.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace engine {

GameObject::GameObject(Runtime& runtime, std::string name)
    : Object(std::move(name)), runtime_(&runtime), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  MainThread::Check("SetActive");
  if (destroyed_ || activeSelf_ == active) return;
  runtime_->StructureChanged();
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (!was && now) runtime_->ActivateTree(*this);
  if (was && !now) runtime_->DeactivateTree(*this);
}

void GameObject::SetParent(GameObject* newParent) {
  if (newParent == parent_) return;
  // Walks up from the new parent; meeting this object on the way would close a loop and make
  // upward walks such as root() endless.
  for (GameObject* p = newParent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("SetParent refused: '" + name() + "' cannot become a child of its own descendant");
      return;
    }
  }
  runtime_->StructureChanged();
  bool was = activeInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  bool now = activeInHierarchy();
  if (!was && now) runtime_->ActivateTree(*this);
  if (was && !now) runtime_->DeactivateTree(*this);
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

// Follows one name per step: "a/b" looks for child "a", then for "b" below it. The first match
// among children not destroyed wins, and an empty path returns this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    std::string_view head = path.substr(0, path.find('/'));
    path = head.size() < path.size() ? path.substr(head.size() + 1) : std::string_view();
    const GameObject* next = nullptr;
    for (const GameObject* child : current->children_)
      if (!child->destroyed_ && child->name() == head) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<GameObject*>(current);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  MainThread::Check("AddComponent");
  Component& c = *component;
  // The owner must be set before OnAttached, since the component reaches its object and runtime
  // through it.
  c.owner_ = this;
  if (c.name().empty()) c.set_name(name());
  // Room for a typical object's few components at once, instead of growing one at a time.
  if (components_.empty()) components_.reserve(4);
  components_.push_back(std::move(component));
  runtime_->StructureChanged();
  if (destroyed_) return;
  runtime_->OnAttached(*this, c);
}

}  // namespace engine
