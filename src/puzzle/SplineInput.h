#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "puzzle/NearestPick.h"
#include "puzzle/NodeData.h"

namespace Tavro::Pathlet {

// The tracer's capture rule on its own: a press finds the node record nearest to the finger.
// The search is not reset between presses, only by a release, so a later press far from every
// record keeps the record an earlier press found.
class SplineInput : public engine::Component, public NearestPick {
 public:
  float zDepth = 10;  // camera distance for the screen-to-world conversion
  std::vector<engine::Ref<NodeData>> nodesData;

  // shortestIndex() counts into nodesData.

 protected:
  void Start() override { ForgetNearest(); }
  void Update() override;

 private:
  void Press();
};

}  // namespace Tavro::Pathlet
