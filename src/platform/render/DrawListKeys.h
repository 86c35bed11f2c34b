#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class DrawList;

// A fingerprint per command of a draw list (its colour, geometry or text), so a backend can
// tell which leading part of a frame is the same as before and keep its pixels instead of
// painting it again. Equal commands give equal keys; different ones differ but for a 64-bit
// hash collision.
class DrawListKeys {
 public:
  // One key per command, in order; a key for the list as a whole (its size and clear colour)
  // in `frame`.
  static void Compute(const DrawList& list, std::vector<std::uint64_t>& commands,
                      std::uint64_t& frame);
  // How many leading keys the two share.
  static std::size_t CommonPrefix(const std::vector<std::uint64_t>& a,
                                  const std::vector<std::uint64_t>& b);
};

}  // namespace engine
