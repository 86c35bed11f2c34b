#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/analytics/internal/Gzip.h"
#include "platform/core/Crc32.h"
#include "platform/net/BrowserFetch.h"
#include "platform/net/HttpClient.h"

// The browser forms of what the native build does with zlib and libcurl.

namespace {

std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// What a gzip reader gets back from stored deflate blocks; none when the framing is wrong.
std::optional<std::string> ReadStored(const std::string& gzip) {
  if (gzip.size() < 18 || gzip.compare(0, 3, "\x1f\x8b\x08") != 0) return std::nullopt;
  std::string out;
  std::size_t at = 10;
  for (bool last = false; !last;) {
    if (at + 5 > gzip.size()) return std::nullopt;
    const auto header = static_cast<unsigned char>(gzip[at]);
    if ((header & 0x6) != 0) return std::nullopt;  // not a stored block
    last = (header & 1) != 0;
    const std::uint32_t length = LittleEndian(gzip, at + 1, 2);
    if ((LittleEndian(gzip, at + 3, 2) ^ 0xffffu) != length) return std::nullopt;
    at += 5;
    if (at + length > gzip.size()) return std::nullopt;
    out += gzip.substr(at, length);
    at += length;
  }
  if (at + 8 != gzip.size()) return std::nullopt;
  if (LittleEndian(gzip, at, 4) != engine::Crc32(out)) return std::nullopt;
  if (LittleEndian(gzip, at + 4, 4) != out.size()) return std::nullopt;
  return out;
}

TEST(BrowserGzip, FramesAnyLengthInStoredBlocksWithTheRightTrailer) {
  const std::string big(150'000, 'x');  // three blocks: 65535 + 65535 + the rest
  for (const std::string& text : {std::string(), std::string("{\"events\":[]}"), big}) {
    const std::optional<std::string> gzip = engine::Gzip(text);
    ASSERT_TRUE(gzip);
    EXPECT_EQ(ReadStored(*gzip), text) << text.size() << " bytes";
  }
}

TEST(BrowserHttp, RefusesBeforeAnyTrafficAndHasNoBlockingTransfer) {
  std::optional<engine::HttpResult> answer;
  engine::HttpRequest request;
  request.url = "http://example.com/config";
  engine::BrowserFetch(request, [&](engine::HttpResult result) { answer = std::move(result); });
  ASSERT_TRUE(answer) << "a refused address is answered at once";
  EXPECT_EQ(answer->outcome, engine::HttpResult::Outcome::Refused);

  request.url = "https://example.com/config";
  EXPECT_EQ(engine::PerformHttp(request).outcome, engine::HttpResult::Outcome::Refused);
}

}  // namespace
