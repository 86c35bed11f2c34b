#include "platform/render/SceneDrawOrder.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {

void SceneDrawOrder::Refresh(const Runtime& runtime) {
  if (StillGood(runtime)) return;
  runtime_ = &runtime;
  version_ = runtime.structureVersion();
  world_.clear();
  canvases_.clear();
  groups_.clear();
  std::size_t root = 0;
  for (const GameObject* object : runtime.RootObjects()) {
    // Only active objects are walked: a component below an inactive one is not drawn.
    if (object->activeSelf()) Walk(*object, root, 0);
    ++root;
  }
  std::stable_sort(world_.begin(), world_.end(), [](const WorldEntry& a, const WorldEntry& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.root != b.root) return a.root < b.root;
    // Stable: what is left tied keeps hierarchy order.
    return a.renderer->group() < b.renderer->group();
  });
  std::stable_sort(
      canvases_.begin(), canvases_.end(),
      [](const CanvasEntry& a, const CanvasEntry& b) { return a.sortingOrder < b.sortingOrder; });
}

bool SceneDrawOrder::StillGood(const Runtime& runtime) const {
  if (runtime_ != &runtime || version_ != runtime.structureVersion()) return false;
  // Sorting orders are plain fields: a change is seen only here.
  for (const WorldEntry& entry : world_)
    if (entry.sortingOrder != entry.renderer->sortingOrder) return false;
  for (const CanvasEntry& entry : canvases_)
    if (entry.sortingOrder != entry.canvas->sortingOrder) return false;
  return true;
}

// `object` is live and active in the hierarchy. Its graphics go to the canvases listed in
// targets_ from `targets` on.
void SceneDrawOrder::Walk(const GameObject& object, std::size_t root, std::size_t targets) {
  bool hasCanvas = false;
  pathGroupStarts_.push_back(pathGroups_.size());
  for (const auto& owned : object.components()) {
    const std::uint8_t roles = RoleOf(*owned).roles;
    hasCanvas = hasCanvas || (roles & IsCanvas) != 0;
    // An active, enabled component is not destroyed: destroying one disables it first.
    if ((roles & IsCanvasGroup) && owned->isActiveAndEnabled())
      pathGroups_.push_back(static_cast<const CanvasGroup*>(owned.get()));
  }
  const std::size_t own = hasCanvas ? StartCanvases(object, targets) : targets;
  for (const auto& owned : object.components()) {
    if (!owned->isActiveAndEnabled()) continue;
    const TypeRole& role = RoleOf(*owned);
    if (role.roles & IsRenderer) {
      const auto* renderer = static_cast<const Renderer*>(owned.get());
      world_.push_back({renderer->sortingOrder, root, renderer});
    }
    if (role.roles & IsGraphic)
      AddGraphic(*static_cast<const Graphic*>(owned.get()), role.kind, own);
  }
  for (const GameObject* child : object.children())
    if (!child->destroyed() && child->activeSelf()) Walk(*child, root, own);
  if (hasCanvas) targets_.resize(own);
  pathGroups_.resize(pathGroupStarts_.back());
  pathGroupStarts_.pop_back();
}

// The object's active canvases start trees of their own; returns where the object's targets
// begin in targets_.
std::size_t SceneDrawOrder::StartCanvases(const GameObject& object, std::size_t targets) {
  const std::size_t own = targets_.size();
  // As Canvas::GraphicsInDrawOrder: an object whose canvas is enabled belongs to that canvas
  // alone, not to the canvas above it.
  const Canvas* first = object.GetComponent<Canvas>();
  if (!first || !first->enabled())
    for (std::size_t i = targets; i < own; ++i) {
      const std::size_t above = targets_[i];
      targets_.push_back(above);
    }
  for (const auto& owned : object.components()) {
    if (!(RoleOf(*owned).roles & IsCanvas) || !owned->isActiveAndEnabled()) continue;
    const auto* canvas = static_cast<const Canvas*>(owned.get());
    if (canvases_.size() == graphics_.size()) graphics_.emplace_back();
    graphics_[canvases_.size()].clear();
    targets_.push_back(canvases_.size());
    canvases_.push_back({canvas, canvas->sortingOrder, canvases_.size()});
  }
  return own;
}

void SceneDrawOrder::AddGraphic(const Graphic& graphic, Drawn::Kind kind, std::size_t targets) {
  if (targets == targets_.size()) return;  // under no canvas: not drawn
  const auto firstGroup = static_cast<std::uint32_t>(groups_.size());
  for (std::size_t depth = pathGroupStarts_.size(); depth-- > 0;) {
    const std::size_t end =
        depth + 1 < pathGroupStarts_.size() ? pathGroupStarts_[depth + 1] : pathGroups_.size();
    groups_.insert(groups_.end(),
                   pathGroups_.begin() + static_cast<std::ptrdiff_t>(pathGroupStarts_[depth]),
                   pathGroups_.begin() + static_cast<std::ptrdiff_t>(end));
  }
  const Drawn drawn{&graphic, graphic.rectTransform(), kind, firstGroup,
                    static_cast<std::uint32_t>(groups_.size()) - firstGroup};
  for (std::size_t i = targets; i < targets_.size(); ++i)
    graphics_[canvases_[targets_[i]].graphics].push_back(drawn);
}

const SceneDrawOrder::TypeRole& SceneDrawOrder::RoleOf(const Component& component) {
  auto [it, added] = roles_.try_emplace(&typeid(component));
  if (added) {
    TypeRole& role = it->second;
    if (dynamic_cast<const Renderer*>(&component)) role.roles |= IsRenderer;
    if (dynamic_cast<const Canvas*>(&component)) role.roles |= IsCanvas;
    if (dynamic_cast<const CanvasGroup*>(&component)) role.roles |= IsCanvasGroup;
    if (dynamic_cast<const Graphic*>(&component)) role.roles |= IsGraphic;
    if (dynamic_cast<const Text*>(&component))
      role.kind = Drawn::Kind::Text;
    else if (dynamic_cast<const Image*>(&component))
      role.kind = Drawn::Kind::Image;
  }
  return it->second;
}

}  // namespace engine
