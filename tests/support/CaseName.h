#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace test_support {

// A readable test name for the case at `index` of a table, from a text that describes it (a
// script line, a command line): test names may hold only letters, digits and underscores, so
// every other run of characters becomes one underscore, and the index keeps the names apart.
inline std::string CaseName(std::string_view text, std::size_t index) {
  std::string name;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  if (name.size() > 40) name.resize(40);
  while (!name.empty() && name.back() == '_') name.pop_back();
  return (name.empty() ? std::string("case") : name) + "_" + std::to_string(index);
}

// Readable test names from a table's name field.
struct ByName {
  template <class Param>
  std::string operator()(const testing::TestParamInfo<Param>& info) const {
    return info.param.name;
  }
};

}  // namespace test_support
