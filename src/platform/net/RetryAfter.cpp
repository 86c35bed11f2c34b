#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "platform/net/HttpClient.h"
#include "platform/net/internal/HttpDate.h"

namespace engine {
namespace {

constexpr auto kLongestRetryWait = std::chrono::hours(24);

// As the header reader trims a value.
std::string_view TrimValue(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> RetryAfterEnd(
    std::string_view value, std::chrono::system_clock::time_point now) {
  value = TrimValue(value);
  if (value.empty()) return std::nullopt;
  if (std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); })) {
    std::uint64_t seconds = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    const auto longest = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(kLongestRetryWait).count());
    if (error == std::errc::result_out_of_range || seconds > longest) seconds = longest;
    return now + std::chrono::seconds(seconds);
  }
  // An HTTP date names its day and month; a bare signed number is neither form.
  if (std::none_of(value.begin(), value.end(), [](unsigned char c) { return std::isalpha(c); }))
    return std::nullopt;
  const std::optional<std::time_t> parsed = ParseHttpDate(std::string(value));
  if (!parsed) return std::nullopt;
  const std::time_t when = *parsed;
  // Compared as time_t first: a date centuries out does not fit the clock's nanoseconds.
  const time_t nowSeconds = std::chrono::system_clock::to_time_t(now);
  const auto longest = std::chrono::duration_cast<std::chrono::seconds>(kLongestRetryWait).count();
  if (when <= nowSeconds) return now;
  if (when > nowSeconds + longest) return now + kLongestRetryWait;
  return std::chrono::system_clock::from_time_t(when);
}

}  // namespace engine
