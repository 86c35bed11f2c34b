#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Graphic;

// The root of a UI tree. Its rect is the whole screen (or the safe area) wherever the canvas
// object sits. A canvas nested in another canvas's tree is a tree of its own, ordered by its own
// sortingOrder. The first canvas to wake installs the pointer dispatch (EventSystem::Install).
class Canvas : public Component {
 public:
  // How the reference resolution meets screens of other shapes.
  enum class ScreenMatch {
    // The log2 of the width and height ratios interpolated by matchWidthOrHeight (0 width,
    // 1 height).
    MatchWidthOrHeight,
    // The smaller of the two ratios: the whole reference rectangle is always on the screen, and
    // a screen of another shape has more room along one side.
    Expand,
  };

  // Scale of reference units to pixels, as a screen-size scaler.
  float scaleFactor() const;
  Rect PixelRect() const;

  // The graphics of this tree in drawing order (parent before children, siblings in order: the
  // last one is on top), active and enabled only.
  std::vector<Graphic*> GraphicsInDrawOrder() const;
  // The same, leaving out subtrees whose canvas group does not block raycasts.
  std::vector<Graphic*> RaycastGraphics() const;

  // Active, enabled canvases of the current runtime in drawing order: lower sortingOrder first,
  // equal orders in hierarchy order.
  static std::vector<Canvas*> ActiveCanvases();

  int sortingOrder = 0;  // higher draws on top and gets pointer events first
  Vec2 referenceResolution{1080, 1920};
  ScreenMatch screenMatch = ScreenMatch::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;
  bool useSafeArea = false;

 protected:
  void Awake() override;

 private:
  std::vector<Graphic*> Collect(bool forRaycast) const;
};

}  // namespace engine
