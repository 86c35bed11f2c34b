/*
 * Converts the mouse position into a world point for nearest-point searches.
 */
#include "puzzle/NearestPick.h"

#include <string>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace Tavro::Pathlet {

std::optional<engine::Vec3> PointerOnDrawingPlane(float zDepth, const char* who) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::Log::Error(std::string(who) + ": no main camera to place the pointer");
    return std::nullopt;
  }
  engine::Vec2 screen = engine::Input::mousePosition();
  engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, zDepth});
  // Drops leftover depth: a camera at z = -6 looking along +z with zDepth 10 gives z = 4, which
  // would distort distances.
  world.z = 0;
  return world;
}

}  // namespace Tavro::Pathlet
