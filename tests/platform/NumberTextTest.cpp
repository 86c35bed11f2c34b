#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

// Numbers to text and back as <charconv> does it. The simulator's traces and the script reader
// go through these, and the web build's are our own (src/compat/charconv): both builds must
// write every digit the same, so the table holds libstdc++'s own output.

namespace {

std::string Shortest(double value) {
  char buffer[400];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(error, std::errc{});
  return std::string(buffer, end);
}

std::string Fixed(double value) {
  char buffer[400];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  EXPECT_EQ(error, std::errc{});
  return std::string(buffer, end);
}

struct Written {
  double value;
  const char* shortest;
  const char* fixed;
};

TEST(NumberText, WritesTheShortestDigitsThatReadBack) {
  const Written table[] = {
      {0.0, "0", "0"},
      {-0.0, "-0", "-0"},
      {1.0, "1", "1"},
      {100000.0, "1e+05", "100000"},  // scientific is shorter
      {123456.0, "123456", "123456"},
      {1e22, "1e+22", "10000000000000000000000"},
      {1e23, "1e+23", "99999999999999991611392"},  // fixed shows the double's exact value
      {0.1, "0.1", "0.1"},
      {1e-5, "1e-05", "0.00001"},
      {1.5e-7, "1.5e-07", "0.00000015"},
      {-2.5, "-2.5", "-2.5"},
      {1.0 / 3, "0.3333333333333333", "0.3333333333333333"},
      {0.30000000000000004, "0.30000000000000004", "0.30000000000000004"},
      {12345678901234567890.0, "12345678901234567168", "12345678901234567168"},
      {std::numeric_limits<double>::infinity(), "inf", "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf", "-inf"},
  };
  for (const Written& w : table) {
    EXPECT_EQ(Shortest(w.value), w.shortest) << w.fixed;
    EXPECT_EQ(Fixed(w.value), w.fixed) << w.shortest;
  }
  EXPECT_EQ(Shortest(std::nan("")), "nan");
  char small[3];
  EXPECT_EQ(std::to_chars(small, small + sizeof small, 0.125).ec, std::errc::value_too_large);
  char buffer[16];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, 0.1f);
  EXPECT_EQ(std::string(buffer, end), "0.1");
}

struct Read {
  const char* text;
  std::errc error;
  std::size_t used;  // characters taken
  double value;
};

TEST(NumberText, ReadsWhatFromCharsTakesAndNothingMore) {
  const Read table[] = {
      {"2.5", std::errc{}, 3, 2.5},
      {"-0.75x", std::errc{}, 5, -0.75},
      {"1e3", std::errc{}, 3, 1000},
      {"1e", std::errc{}, 1, 1},  // an exponent without digits is not part of the number
      {".5", std::errc{}, 2, 0.5},
      {"inf", std::errc{}, 3, std::numeric_limits<double>::infinity()},
      {"+1", std::errc::invalid_argument, 0, 0},  // no plus sign
      {" 1", std::errc::invalid_argument, 0, 0},  // no leading blanks
      {"0x10", std::errc{}, 1, 0},                // no hexadecimal prefix: "0", then "x"
      {".", std::errc::invalid_argument, 0, 0},
      {"1e999", std::errc::result_out_of_range, 5, 0},
  };
  for (const Read& r : table) {
    const std::string text = r.text;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(error, r.error) << r.text;
    EXPECT_EQ(static_cast<std::size_t>(end - text.data()), r.used) << r.text;
    if (r.error == std::errc{}) {
      EXPECT_EQ(value, r.value) << r.text;
    }
  }
}

}  // namespace
