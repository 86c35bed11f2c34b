/*
 * Names a reward type as text, falling back to its number outside the switch: 7 gives "7".
 */
#include "flow/Variables.h"

std::string Variables::ObjectTypeName(ObjectType type) {
  switch (type) {
    case ObjectType::None:
      return "None";
    case ObjectType::SkipLevel:
      return "SkipLevel";
    case ObjectType::Hint:
      return "Hint";
  }
  return std::to_string(static_cast<std::int32_t>(type));
}
