#pragma once

#include <limits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "puzzle/NodeData.h"

namespace Tavro::Pathlet {

// The tracer's capture rule on its own: a press finds the node record nearest to the finger.
// The search is not reset between presses, only by a release, so a later press far from every
// record keeps the record an earlier press found.
class SplineInput : public engine::Component {
 public:
  float zDepth = 10;  // camera distance for the screen-to-world conversion
  std::vector<engine::Ref<NodeData>> nodesData;

  float shortestDistance() const { return _shortestDistance; }
  int shortestIndex() const { return _shortestIndex; }  // into nodesData, -1 for none

 protected:
  void Start() override;
  void Update() override;

 private:
  void Press();
  void Release();

  float _shortestDistance = std::numeric_limits<float>::infinity();
  int _shortestIndex = -1;
};

}  // namespace Tavro::Pathlet
