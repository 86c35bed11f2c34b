#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace web {

// What the page's address asks for: "?level=N" opens the level viewer on drawing N (1 to 85),
// as the desktop's --level N. Other parameters are left alone (a link may carry its own).
struct PageQuery {
  std::optional<int> level;

  // The query as location.search gives it ("" or "?a=b&c"). A bad level (not a whole number of
  // the range, given twice, empty) is refused with one error line in `error` naming it, and the
  // query then asks for nothing: the page starts the game as usual.
  static PageQuery Read(std::string_view search, std::string& error);
};

}  // namespace web
