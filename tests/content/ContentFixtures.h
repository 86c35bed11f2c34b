/*
 * Locates the content tests' JSON fixtures from the path the compiler recorded for this header,
 * not from the working directory.
 */
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace content_test {

inline std::filesystem::path SourceRoot() {
  // The three steps up drop the file name, then content, then tests.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

inline std::filesystem::path Fixture(std::string_view name) {
  return SourceRoot() / "tests" / "fixtures" / "content" / (std::string(name) + ".json");
}

}  // namespace content_test
