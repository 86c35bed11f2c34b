#include "platform/core/Crc32.h"

#include <gtest/gtest.h>

#include <string>

// The store's checks: zlib's CRC-32 natively, our own table in the web build; a store written by
// one must read in the other.
TEST(Crc32, MatchesTheStandardCheckValuesAndContinuesInPieces) {
  EXPECT_EQ(engine::Crc32(""), 0u);
  EXPECT_EQ(engine::Crc32("123456789"), 0xcbf43926u);
  EXPECT_EQ(engine::Crc32("The quick brown fox jumps over the lazy dog"), 0x414fa339u);
  const std::string line = R"({"k":"currentLevel","v":3)";
  EXPECT_EQ(engine::Crc32(line.substr(9), engine::Crc32(line.substr(0, 9))), engine::Crc32(line));
}
