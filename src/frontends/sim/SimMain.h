#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace sim {

// The whole of pathlet-sim: args are argv[1..]; the script comes from `in` when it is "-", the
// trace goes to `out` unless --trace names a file, messages go to `err`. Returns the exit
// status: 0 at the end of the script, 2 for a malformed command line or script (nothing runs),
// 1 when a command could not be carried out.
int RunSimulator(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err);

}  // namespace sim
