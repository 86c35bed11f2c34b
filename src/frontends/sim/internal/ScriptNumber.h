#pragma once

#include <string_view>

namespace sim {

// A number word of a script. The language writes numbers as integers or decimals ("12", "-0.5",
// ".5"); a word in exponent notation ("1e3") is read too, only so that its refusal can say what
// is wrong with it truly: out of range, or written with an exponent.
struct ScriptNumber {
  enum class Form { NotANumber, Integer, Decimal, Exponent };

  Form form = Form::NotANumber;
  // The value for every form but NotANumber. A number a double cannot hold is ±infinity when
  // too large and 0 when too small: out of every range, or as near as a double comes.
  double value = 0;

  static ScriptNumber Read(std::string_view word);
};

}  // namespace sim
