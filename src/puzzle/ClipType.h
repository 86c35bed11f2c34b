#pragma once

#include <cstdint>

namespace Tavro::Pathlet {

// Which end of its segment's spline a node record stands at, and so which way a fill entered
// from it grows: from ClipFrom the tube covers 0..p, from ClipTo it covers p..1.
enum class ClipType : std::int32_t {
  ClipFrom = 0,
  ClipTo = 1,
};

}  // namespace Tavro::Pathlet
