#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Object.h"

// An authored list of hard levels, shared by reference between the components that use it.
class Sequence : public engine::Object {
 public:
  // 0-based drawing indices ("currentLevel" numbering), ascending: readers search it in order.
  std::vector<std::int32_t> sequenceArray;

  // Replaces the list with `size` zeros. A negative size is refused with an error line.
  void InitializeSequence(std::int32_t size);
};
