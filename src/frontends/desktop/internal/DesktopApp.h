#pragma once

#include <string>
#include <vector>

namespace desktop {

// The whole of pathlet: args are argv[1..]. Returns the exit status: 0 after the window was
// closed or the screenshot written, 1 when no display could be opened or a run failed, 2 for a
// malformed command line or script.
int RunDesktop(const std::vector<std::string>& args);

}  // namespace desktop
