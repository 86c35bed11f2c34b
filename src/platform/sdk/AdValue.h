#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A paid impression as the direct ad network reports it: the value in millionths of the
// currency unit, and the currency's code.
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode = "USD";
};

}  // namespace engine
