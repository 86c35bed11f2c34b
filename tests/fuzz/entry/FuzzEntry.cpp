// The libFuzzer entry point of one fuzz target. The build compiles this file once for each
// target, with PATHLET_FUZZ_BODY naming the target's body (see cmake/Fuzz.cmake); the normal test
// build leaves this folder out, since libFuzzer brings its own main().
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::PATHLET_FUZZ_BODY(data, size);
}
