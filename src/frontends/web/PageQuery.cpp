#include "frontends/web/internal/PageQuery.h"

#include <algorithm>
#include <cctype>

#include "flow/Variables.h"
#include "frontends/cli/Excerpt.h"

namespace web {
namespace {

// Digits only (no sign, no spaces, no exponent), at most three of them, within the drawings.
std::optional<int> LevelNumber(std::string_view value) {
  if (value.empty() || value.size() > 3) return std::nullopt;
  if (!std::all_of(value.begin(), value.end(),
                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
    return std::nullopt;
  int number = 0;
  for (char c : value) number = number * 10 + (c - '0');
  if (number < 1 || number > Variables::TotalLevels) return std::nullopt;
  return number;
}

}  // namespace

PageQuery PageQuery::Read(std::string_view search, std::string& error) {
  if (search.starts_with('?')) search.remove_prefix(1);
  PageQuery query;
  bool seen = false;
  while (!search.empty()) {
    const std::size_t end = search.find('&');
    const std::string_view pair = search.substr(0, end);
    search = end == std::string_view::npos ? std::string_view() : search.substr(end + 1);
    const std::size_t equals = pair.find('=');
    if (pair.substr(0, equals) != "level") continue;
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    if (seen) {
      error = "Page address: level is given twice; starting the game";
      return {};
    }
    seen = true;
    query.level = LevelNumber(value);
    if (!query.level) {
      error = "Page address: level must be a drawing number from 1 to " +
              std::to_string(Variables::TotalLevels) + ", not \"" + commandline::Excerpt(value) +
              "\"; starting the game";
      return {};
    }
  }
  return query;
}

}  // namespace web
