#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The CRC-32 of zlib, gzip and PNG (polynomial 0xedb88320, reflected, inverted): the store's
// record checks and the gzip trailer. `crc` continues an earlier value, so a long input can be
// taken in pieces.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);

}  // namespace engine
