#include "puzzle/SplineInput.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace Tavro::Pathlet {

void SplineInput::Start() {
  _shortestDistance = std::numeric_limits<float>::infinity();
  _shortestIndex = -1;
}

void SplineInput::Update() {
  if (engine::Input::GetMouseButtonDown(0)) Press();
  if (engine::Input::GetMouseButtonUp(0)) Release();
}

void SplineInput::Press() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::Log::Error("SplineInput: no main camera to place the pointer");
    return;
  }
  engine::Vec2 screen = engine::Input::mousePosition();
  engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, zDepth});
  world.z = 0;
  for (size_t i = 0; i < nodesData.size(); ++i) {
    const NodeData* record = nodesData[i].get();
    if (!record) continue;
    float distance = engine::Vec3::Distance(record->transform().position(), world);
    if (distance < _shortestDistance) {
      _shortestDistance = distance;
      _shortestIndex = static_cast<int>(i);
    }
  }
}

void SplineInput::Release() {
  _shortestDistance = std::numeric_limits<float>::infinity();
  _shortestIndex = -1;
}

}  // namespace Tavro::Pathlet
