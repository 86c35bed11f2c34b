#pragma once

#include <string>

#include "soak/internal/SoakFigures.h"

namespace soak {

// Fills figures.failedChecks: the soak got through every level; the game wrote no error record
// and logged no error line; the stored counters stayed with the levels played (at each level and
// at the end, with the drawing index wrapping at the last drawing); the game saw the wins,
// failures, hints and skips the soak played; memory stayed flat after the first 100 levels.
void RunChecks(SoakFigures& figures, const std::string& stopped,
               const std::string& counterMismatch);

}  // namespace soak
