#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace layoutcheck {

// pathlet-layout-check: args are argv[1..]. The faults go to out, one line each; a bad command
// line or an unreadable trace to err. Returns the exit status: 0 no fault, 1 a fault, 2 bad
// usage or an unreadable trace.
int RunLayoutCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace layoutcheck
