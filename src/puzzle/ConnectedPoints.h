#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace Tavro::Pathlet {

// The joints of the prototype drawing joined to this one, as indexes into InputSpline's points.
class ConnectedPoints : public engine::Component {
 public:
  std::vector<int> connectedPointArray;
};

}  // namespace Tavro::Pathlet
