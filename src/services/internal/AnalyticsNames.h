#pragma once

#include <string>

#include "services/AdFormat.h"
#include "services/AdPlacements.h"
#include "services/internal/AnalyticsType.h"

// The names the analytics enumerations are spelled with in event names and bodies: the
// enumerator's own name, or the value's digits for a value without one.
std::string NameOf(AdFormat format);
std::string NameOf(AnalyticsType type);
std::string NameOf(AdPlacements placement);
