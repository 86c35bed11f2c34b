/*
 * Replaces the list with zeros of the requested size, for the caller to overwrite: 3 gives 0, 0,
 * 0.
 */
#include "services/Sequence.h"

#include <string>

#include "platform/core/Log.h"

void Sequence::InitializeSequence(std::int32_t size) {
  if (size < 0) {
    engine::Log::Error("Sequence: a hard-level list cannot hold " + std::to_string(size) +
                       " entries; the list is kept");
    return;
  }
  sequenceArray.assign(static_cast<std::size_t>(size), 0);
}
