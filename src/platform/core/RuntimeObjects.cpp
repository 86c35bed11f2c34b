#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

// The runtime's side of scene objects: creation, build scopes, activation and deactivation,
// destruction and teardown. Runtime.cpp runs the frame.

namespace engine {

// A list of objects lent to one walk over the hierarchy. Walks nest (a callback may start one of
// its own), so each nesting level has its own list; the lists keep their capacity from walk to
// walk, and a walk allocates nothing once the runtime has seen a hierarchy as large.
class Runtime::ScratchList {
 public:
  explicit ScratchList(Runtime& runtime) : runtime_(runtime) {
    if (runtime_.scratchInUse_ == runtime_.scratch_.size()) runtime_.scratch_.emplace_back();
    list_ = &runtime_.scratch_[runtime_.scratchInUse_++];
    list_->clear();
  }
  ~ScratchList() { --runtime_.scratchInUse_; }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;

  std::vector<GameObject*>& operator*() { return *list_; }
  std::vector<GameObject*>* operator->() { return list_; }

 private:
  Runtime& runtime_;
  std::vector<GameObject*>* list_;
};

GameObject& Runtime::CreateObject(std::string name, GameObject* parent) {
  MainThread::Check("CreateObject");
  StructureChanged();
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  if (parent) {
    object.parent_ = parent;
    parent->children_.push_back(&object);
  }
  if (building()) built_.push_back(&object);
  return object;
}

Runtime::BuildScope::BuildScope(Runtime& runtime)
    : runtime_(&runtime), objectMark_(runtime.objects_.size()) {
  if (runtime_->buildDepth_++ == 0) first_ = runtime_->built_.size();
}

void Runtime::BuildScope::Discard() {
  runtime_->DiscardObjectsSince(objectMark_);
}

Runtime::BuildScope::~BuildScope() {
  if (--runtime_->buildDepth_ > 0) return;
  // An Awake here may open and close a scope of its own: it activates the entries it appends
  // and takes them back before this loop goes on. Indexes, as the list may reallocate.
  std::vector<GameObject*>& built = runtime_->built_;
  const size_t last = built.size();
  // Each component added lists its object again. A walk during which nothing was added, moved,
  // switched or destroyed has woken all it reaches, so an identical walk after it would do
  // nothing.
  const GameObject* walked = nullptr;
  std::uint64_t versionBefore = 0;
  for (size_t i = first_; i < last; ++i) {
    GameObject* object = built[i];
    if (!object || object->destroyed_) continue;
    if (object == walked && runtime_->structureVersion_ == versionBefore) continue;
    walked = object;
    versionBefore = runtime_->structureVersion_;
    runtime_->ActivateTree(*object);
  }
  built.resize(first_);
}

std::vector<GameObject*> Runtime::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& object : objects_)
    if (!object->parent_ && !object->destroyed_) roots.push_back(object.get());
  return roots;
}

GameObject* Runtime::FindObject(std::string_view path) const {
  std::string_view head = path.substr(0, path.find('/'));
  std::string_view rest = head.size() < path.size() ? path.substr(head.size() + 1) : "";
  for (GameObject* root : RootObjects())
    if (root->name() == head) return rest.empty() ? root : root->Find(rest);
  return nullptr;
}

void Runtime::OnAttached(GameObject& object, Component& component) {
  if (building()) {
    built_.push_back(&object);
    return;
  }
  // Only the new component: the rest of the object is already awake, and the adder may still be
  // inside its own Awake, whose OnEnable must wait until that Awake returns.
  if (object.destroyed_ || !object.activeInHierarchy()) return;
  Awaken(component);
  if (component.enabled_ && !component.enabledCalled_ && !component.destroyed_ &&
      object.activeInHierarchy())
    Enable(component);
}

void Runtime::Awaken(Component& component) {
  if (component.awoken_ || component.destroyed_) return;
  component.awoken_ = true;
  component.Awake();
}

// Awake (once) and OnEnable for the object and its active descendants, components in the order
// they were added. A component whose Awake deactivates the object gets its OnEnable later.
void Runtime::ActivateTree(GameObject& object) {
  if (building() || object.destroyed_ || !object.activeInHierarchy()) return;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    // An Awake or OnEnable that deactivated the object holds the rest back until it comes back.
    if (!object.activeInHierarchy()) return;
    Component& c = *object.components_[i];
    if (c.destroyed_) continue;
    Awaken(c);
    if (c.enabled_ && !c.enabledCalled_ && !c.destroyed_ && object.activeInHierarchy()) Enable(c);
  }
  // The children as they were: the callbacks may add or remove some.
  if (object.children_.empty()) return;
  ScratchList children(*this);
  children->assign(object.children_.begin(), object.children_.end());
  for (GameObject* child : *children)
    if (object.activeInHierarchy() && child->activeSelf_) ActivateTree(*child);
}

void Runtime::DeactivateTree(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    StopRoutines(c);
    if (c.enabledCalled_) Disable(c);
  }
  if (object.children_.empty()) return;
  ScratchList children(*this);
  children->assign(object.children_.begin(), object.children_.end());
  for (GameObject* child : *children) DeactivateTree(*child);
}

void Runtime::Enable(Component& c) {
  c.enabledCalled_ = true;
  c.serial_ = nextSerial_++;
  active_.push_back({&c, c.serial_});
  if (!c.started_) pendingStart_.push_back({&c, c.serial_});
  c.OnEnable();
}

void Runtime::Disable(Component& c) {
  StructureChanged();
  c.enabledCalled_ = false;
  c.OnDisable();
}

void Runtime::SetComponentEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled || c.destroyed_) return;
  StructureChanged();
  c.enabled_ = enabled;
  GameObject& object = c.gameObject();
  if (building() || !object.activeInHierarchy()) return;
  if (enabled) {
    Awaken(c);
    if (!c.enabledCalled_ && c.enabled_ && object.activeInHierarchy()) Enable(c);
  } else if (c.enabledCalled_) {
    Disable(c);
  }
}

void Runtime::DestroyObject(GameObject& object) {
  if (object.destroyed_) return;
  DestroyTree(object);
}

void Runtime::DestroyTree(GameObject& object) {
  if (object.destroyed_) return;
  StructureChanged();
  // OnDisable for everything that was active, then OnDestroy for everything that woke.
  if (object.activeInHierarchy()) DeactivateTree(object);
  ScratchList stack(*this), order(*this);
  stack->push_back(&object);
  while (!stack->empty()) {
    GameObject* o = stack->back();
    stack->pop_back();
    if (o->destroyed_) continue;
    o->destroyed_ = true;
    order->push_back(o);
    stack->insert(stack->end(), o->children_.rbegin(), o->children_.rend());
  }
  for (GameObject* o : *order) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.destroyed_) continue;
      StopRoutines(c);
      CancelInvokes(c, std::nullopt);
      c.destroyed_ = true;
      if (c.awoken_) c.OnDestroy();
    }
  }
  teardownNeeded_ = true;
}

void Runtime::DestroyComponent(Component& c) {
  if (c.destroyed_) return;
  StructureChanged();
  StopRoutines(c);
  CancelInvokes(c, std::nullopt);
  if (c.enabledCalled_) Disable(c);
  c.destroyed_ = true;
  if (c.awoken_) c.OnDestroy();
  teardownNeeded_ = true;
}

void Runtime::DiscardObjectsSince(size_t mark) {
  // Children first is not needed: DestroyTree marks whole subtrees and skips what is marked.
  for (size_t i = mark; i < objects_.size(); ++i) DestroyTree(*objects_[i]);
}

void Runtime::MarkSurvivor(GameObject& object) {
  if (object.parent_) {
    Log::Error("DontDestroyOnLoad only works for root objects: " + object.name());
    return;
  }
  object.surviveLoads_ = true;
}

// Step 9, and whenever the runtime ends: frees what was destroyed. Every list that points at an
// object or a component forgets it first.
void Runtime::Teardown() {
  // Entries of components that went inactive are dropped here, so the lists stay short.
  std::erase_if(active_, [this](const ActiveEntry& e) { return !IsLive(e); });
  std::erase_if(pendingStart_, [this](const ActiveEntry& e) { return !IsLive(e); });
  if (!teardownNeeded_) return;
  teardownNeeded_ = false;
  StructureChanged();
  routines_.Compact();
  for (GameObject*& object : built_)
    if (object && object->destroyed_) object = nullptr;
  for (auto& object : objects_) {
    std::erase_if(object->components_, [](const auto& c) { return c->destroyed_; });
    if (object->destroyed_) {
      if (object->parent_ && !object->parent_->destroyed_)
        std::erase(object->parent_->children_, object.get());
    }
  }
  std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

}  // namespace engine
