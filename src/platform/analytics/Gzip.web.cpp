#include "platform/analytics/internal/Gzip.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Crc32.h"

// The browser build has no zlib. A batch still goes in gzip framing, so the collector reads one
// format, with the deflate data in stored (uncompressed) blocks: what a batch loses in size it
// is small enough to lose.

namespace engine {
namespace {

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xffu);
}

}  // namespace

std::optional<std::string> Gzip(std::string_view bytes) {
  constexpr std::size_t kMaxStored = 65535;  // a stored block's length is 16 bits
  // Magic, deflate, no flags, no time, no extra flags, unknown system.
  std::string out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
  std::size_t at = 0;
  do {
    const std::size_t length = std::min(kMaxStored, bytes.size() - at);
    const bool last = at + length == bytes.size();
    out += static_cast<char>(last ? 1 : 0);  // BFINAL, BTYPE 00
    PutLittleEndian(out, static_cast<std::uint32_t>(length), 2);
    PutLittleEndian(out, static_cast<std::uint32_t>(~length & 0xffffu), 2);
    out.append(bytes.substr(at, length));
    at += length;
  } while (at < bytes.size());
  PutLittleEndian(out, Crc32(bytes), 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(bytes.size()), 4);
  return out;
}

}  // namespace engine
