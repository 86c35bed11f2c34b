#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/spline/TubeGenerator.h"

namespace Tavro::Pathlet {

// One segment's fill display: its filled flag and the tube that shows it. The three materials
// are the theme's shared ones, so a theme change recolours every segment at once; a segment
// never sets a colour itself. Listens to onLevelFail and onPathCompleted while active.
class PathDrawing : public engine::Component {
 public:
  PathDrawing();

  engine::Ref<engine::MeshRenderer> meshRenderer;
  std::shared_ptr<engine::Material> basicMaterial;
  std::shared_ptr<engine::Material> failMaterial;
  std::shared_ptr<engine::Material> filledMaterial;
  float recoveryTime = 0.3f;  // seconds the fail look stays before the segment empties

  engine::TubeGenerator* tubeGenerator() const { return _tubePath.get(); }
  bool isDrawingComplete() const { return _isPathCompleted; }
  // Writing true also shows the whole segment.
  void set_isDrawingComplete(bool value);

  void CompleteThePath();
  void CompleteTheShape(bool isShapeCompleted);
  void DoNecessaryWork();
  void SetDataToNormal();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetClip(double from, double to);
  void SetMaterial(const std::shared_ptr<engine::Material>& material);

  engine::Ref<engine::TubeGenerator> _tubePath;
  bool _isPathCompleted = false;
};

}  // namespace Tavro::Pathlet
