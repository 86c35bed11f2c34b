#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "frontends/sim/Script.h"

namespace sim {

// The script at `path` ("-": standard input, read from `in`), read through a bounded read and
// checked whole. None after what is wrong went to `err`: a script that cannot be read, or is
// over Script::MaxBytes, is one line led by `program`; a malformed one is a line per bad line,
// "FILE:LINE: message" ("stdin:LINE:" for standard input).
std::optional<Script> ReadScript(const std::string& path, std::istream& in,
                                 std::string_view program, std::ostream& err);

}  // namespace sim
