#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class RectTransform;
class Renderer;
class Runtime;

// What of a scene is drawn, and in which order: the active world renderers by sortingOrder, then
// root, then group, then hierarchy; the active canvases by sortingOrder, each with its active
// graphics in drawing order (as Canvas::ActiveCanvases and Canvas::GraphicsInDrawOrder list
// them). Which objects and components there are, where they hang and whether they are on
// changes only with the runtime's structureVersion, so the scene is walked again only then, or
// when a sortingOrder moved; a still screen reads the lists as they are. Everything else a frame
// draws (positions, colours, opacities, texts, meshes) is read from the components at draw time.
class SceneDrawOrder {
 public:
  struct Drawn {
    enum class Kind : std::uint8_t { Plain, Text, Image };
    const Graphic* graphic;
    const RectTransform* rect;  // the graphic's own; none: not drawn
    Kind kind;
    // The enabled canvas groups on the graphic's object and above it, nearest first, as
    // CanvasGroup::AlphaAt takes them: a stretch of groups().
    std::uint32_t firstGroup, groupCount;
  };
  struct CanvasEntry {
    const Canvas* canvas;
    int sortingOrder;      // as walked; a change calls for a new walk
    std::size_t graphics;  // which list of graphics() is the canvas's
  };
  struct WorldEntry {
    int sortingOrder;  // as walked, as above
    std::size_t root;  // ties go by root object, then by the renderer's group
    const Renderer* renderer;
  };

  // Walks the scene again if anything the lists hold may have changed since the last walk.
  void Refresh(const Runtime& runtime);

  const std::vector<WorldEntry>& world() const { return world_; }
  const std::vector<CanvasEntry>& canvases() const { return canvases_; }
  const std::vector<Drawn>& graphics(const CanvasEntry& canvas) const {
    return graphics_[canvas.graphics];
  }
  const std::vector<const CanvasGroup*>& groups() const { return groups_; }

 private:
  // What a component's type is to the walk, found with dynamic_cast once per type: the walk
  // meets every component of the scene, and a cast chain per component was most of its cost.
  enum Role : std::uint8_t {
    IsRenderer = 1,
    IsCanvas = 2,
    IsGraphic = 4,
    IsCanvasGroup = 8,
  };
  struct TypeRole {
    std::uint8_t roles = 0;
    Drawn::Kind kind = Drawn::Kind::Plain;
  };
  bool StillGood(const Runtime& runtime) const;
  void Walk(const GameObject& object, std::size_t root, std::size_t targets);
  std::size_t StartCanvases(const GameObject& object, std::size_t targets);
  void AddGraphic(const Graphic& graphic, Drawn::Kind kind, std::size_t targets);
  const TypeRole& RoleOf(const Component& component);

  const Runtime* runtime_ = nullptr;
  std::uint64_t version_ = 0;
  std::vector<WorldEntry> world_;
  std::vector<CanvasEntry> canvases_;
  // One list per canvas, recycled between walks so that they keep their room.
  std::vector<std::vector<Drawn>> graphics_;
  std::vector<const CanvasGroup*> groups_;
  // Along the path being walked: the canvases the graphics of each object go to (an object's
  // are the stretch from its start to the end), and the enabled canvas groups with where each
  // object's own begin.
  std::vector<std::size_t> targets_;
  std::vector<const CanvasGroup*> pathGroups_;
  std::vector<std::size_t> pathGroupStarts_;
  std::unordered_map<const std::type_info*, TypeRole> roles_;
};

}  // namespace engine
