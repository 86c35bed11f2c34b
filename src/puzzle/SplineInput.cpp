/*
 * On a press, offers each node record that still exists to the shared running minimum; a release
 * clears it.
 */
#include "puzzle/SplineInput.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"

namespace Tavro::Pathlet {

void SplineInput::Update() {
  if (engine::Input::GetMouseButtonDown(0)) Press();
  // Tested after the press, so a press and release within one frame ends with nothing picked.
  if (engine::Input::GetMouseButtonUp(0)) ForgetNearest();
}

void SplineInput::Press() {
  std::optional<engine::Vec3> world = PointerOnDrawingPlane(zDepth, "SplineInput");
  if (!world) return;
  for (size_t i = 0; i < nodesData.size(); ++i) {
    if (const NodeData* record = nodesData[i].get())
      Offer(static_cast<int>(i), engine::Vec3::Distance(record->transform().position(), *world));
  }
}

}  // namespace Tavro::Pathlet
