#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace soak {

// pathlet-soak: args are argv[1..]. The figures go to out, a bad command line to err.
// Returns the exit status: 0 every check held, 1 one failed, 2 bad usage.
int RunSoak(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace soak
