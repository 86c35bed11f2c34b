#pragma once

#include <cctype>
#include <concepts>
#include <cstddef>
#include <ostream>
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

// A row of a table of cases, named by its `name` field.
template <class Case>
concept NamedCase = requires(const Case& c) {
  { c.name } -> std::convertible_to<std::string_view>;
};

// Readable test names from a table's name field.
struct ByName {
  template <NamedCase Param>
  std::string operator()(const testing::TestParamInfo<Param>& info) const {
    return std::string(std::string_view(info.param.name));
  }
};

// A case in GoogleTest's messages and test lists by its name. Without a printer of its own a
// case prints as its raw bytes, pointers and all, which differ from one build to the next. Found
// by argument-dependent lookup: a test file says `using test_support::PrintTo;` in the namespace
// of its cases. More constrained than GoogleTest's catch-all, so it wins over it.
template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os) {
  *os << std::string_view(c.name);
}

}  // namespace test_support
