#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace content {

// The whole of pathlet-levels: args are argv[1..]. Returns 0 when every rule holds, 1 when one
// is broken (each problem one line on `out`), 2 for a bad command line.
int RunLevelsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace content
