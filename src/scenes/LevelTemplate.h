#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Runtime;
class SplineComputer;
class TubeGenerator;
}  // namespace engine

namespace scenes {

// The template path prefix of the level drawings: "Levels/12" is resources/Levels/12.json.
inline constexpr std::string_view LevelTemplatePrefix = "Levels/";

// How the scene dresses every level it loads. The materials are the theme's and are shared by
// all segments of all levels, so recolouring one recolours the whole drawing.
struct LevelLook {
  std::shared_ptr<engine::Material> lineMaterial;       // the background line of each segment
  std::shared_ptr<engine::Material> drawingMaterial;    // a fill being traced
  std::shared_ptr<engine::Material> failMaterial;       // every fill after a failed attempt
  std::shared_ptr<engine::Material> completedMaterial;  // every fill once the level is won
  std::shared_ptr<engine::Material> markerMaterial;     // the stroke marker
  float lineWidth = 0.32f;                              // world units
  int lineCapSegments = 8;      // round line ends, so segments meeting at a junction join smoothly
  float tubeRadius = 0.13f;     // world units, either side of the curve
  float markerDiameter = 0.5f;  // world units
  float cameraZDepth = 6;       // the drawing plane's distance from the camera
  float recoveryTime = 0.1f;    // seconds strokes stay blocked after a fail
  float segmentRecoveryTime = 0.3f;  // seconds the fail look stays before the drawing empties
  engine::Color backgroundColor;     // behind the drawing: the camera's, set by the scene
  bool shakeOnFail = false;          // the level shakes itself on a failed attempt
};

// A curve dressed as a level's segment: the background line on object, and a child "Fill" with
// the fill tube (authored empty) drawn in the drawing material over the line.
struct DressedCurve {
  engine::SplineComputer* spline = nullptr;
  engine::TubeGenerator* tube = nullptr;
  engine::MeshRenderer* fill = nullptr;
};
DressedCurve DressCurve(engine::Runtime& runtime, engine::GameObject& object,
                        std::vector<engine::Vec3> points, const LevelLook& look);

// Object names inside a built level, for tools and tests.
inline constexpr const char* LevelRootName = "Level";
inline constexpr const char* MarkerName = "sphere";
inline constexpr const char* TracerName = "Tracer";
inline constexpr const char* LevelManagerName = "LevelManager";
inline constexpr const char* HintManagerName = "HintManager";

// Lets engine::Resources::Instantiate("Levels/N", parent) build drawing N with this look. The
// look stays registered for the runtime's life (the latest registration wins).
void RegisterLevelTemplates(engine::Runtime& runtime, LevelLook look);

// Builds a level from the text of a level file under parent (nullptr: a root object) and
// returns its root. The text is checked whole before anything is built: a refused level logs
// one error line naming sourceName and the problem, leaves nothing in the scene and yields
// none. The first form dresses the level with the look registered for the runtime.
engine::GameObject* BuildLevelFromText(engine::Runtime& runtime, std::string_view text,
                                       std::string_view sourceName, engine::GameObject* parent);
engine::GameObject* BuildLevelFromText(engine::Runtime& runtime, std::string_view text,
                                       std::string_view sourceName, engine::GameObject* parent,
                                       const LevelLook& look);

}  // namespace scenes
