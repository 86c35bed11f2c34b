#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

// The body of each fuzz target, run on one input as libFuzzer hands it over. The libFuzzer
// programs (tests/fuzz/entry) and the corpus test call the same functions, so an input that once
// broke a reader keeps being fed to it by the normal suite. Each returns 0: every input may join
// the corpus.
int FuzzLevelLoader(const std::uint8_t* data, std::size_t size);
int FuzzLevelContent(const std::uint8_t* data, std::size_t size);
int FuzzStore(const std::uint8_t* data, std::size_t size);
int FuzzHardList(const std::uint8_t* data, std::size_t size);
int FuzzScript(const std::uint8_t* data, std::size_t size);
int FuzzRemoteConfig(const std::uint8_t* data, std::size_t size);
int FuzzSettings(const std::uint8_t* data, std::size_t size);
int FuzzHttpAnswer(const std::uint8_t* data, std::size_t size);
int FuzzOutbox(const std::uint8_t* data, std::size_t size);

// The readers take text of any bytes, NULs and broken UTF-8 included.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A reader that breaks one of its promises about what it returns has a fault as real as a crash,
// and is reported as one: an abort is what both libFuzzer and the test runner catch.
inline void Require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
  std::abort();
}

}  // namespace fuzz
