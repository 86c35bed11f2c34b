#pragma once

#include <nlohmann/json.hpp>

#include "services/SequenceData.h"

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SequenceData, hardLevelsSequenceData)
