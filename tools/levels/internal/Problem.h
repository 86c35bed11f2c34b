#pragma once

#include <string>

namespace content {

// One broken rule, printed as "Levels/12.json: <rule>: <detail>".
struct Problem {
  std::string file;  // the drawing's folder and name, or the hard list's
  std::string rule;
  std::string detail;

  std::string Line() const { return file + ": " + rule + ": " + detail; }
};

}  // namespace content
