#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Tavro::Pathlet {

class LeveSpawner;

// Lays out the level-complete panel for the screen it opens on, so that the player sees the
// drawing just finished whole, with nothing over it. The panel's free area (between its stars
// and its buttons) is shared: at its foot the medium rectangle, as large as its format allows
// while the drawing keeps `drawingShare` of the area (smaller on a small screen), or the
// prompt the panel opens instead (a card at most `footMinHeight` tall); above it the drawing,
// to which the camera eases (never closer than it was). A failed attempt and a skip change
// nothing.
class LevelCompleteLayout : public engine::Component {
 public:
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<LeveSpawner> spawner;             // whose spawned drawing is framed
  engine::Ref<engine::RectTransform> freeArea;  // on the level-complete panel
  float footMinHeight = 600;                    // reference units
  float drawingShare = 0.45f;
  float gapDp = 12;
  float frameTime = 0.45f;  // seconds

  void LayOut(bool isLevelComplete);

  // The world box of a drawing's curves and lines; none for a drawing with no curve.
  static std::optional<engine::Rect> DrawingBounds(const engine::GameObject& drawing);
  // Where the camera goes, and how far it sees, for `bounds` to fill `area` (screen pixels) at
  // most as closely as it sees now (`orthographicSize`). The x, y of the result are the centre
  // of view and its z the orthographic size.
  static engine::Vec3 FramingFor(engine::Rect bounds, engine::Rect area, engine::Vec2 screen,
                                 float orthographicSize);
  // The free area's split, in pixels: the foot, where the ad (of `adDp` at most, `density`
  // pixels a dp) or the prompt goes, at least `footMin` tall, and the drawing's part above it.
  struct Split {
    engine::Rect foot, ad, drawing;
  };
  static Split SplitArea(engine::Rect free, float footMin, float drawingShare, float gap,
                         engine::Vec2 adDp, float density);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Frame(engine::Camera& camera, const engine::GameObject& level, engine::Rect area);
};

}  // namespace Tavro::Pathlet
