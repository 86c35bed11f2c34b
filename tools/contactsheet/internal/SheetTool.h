#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace contactsheet {

// pathlet-contact-sheet: args are argv[1..]. The help and the version go to out; a bad command
// line or a failure to one line on err. Returns the exit status: 0 the sheet is written (or help
// or version given, writing nothing), 1 a picture unreadable or the sheet unwritable, 2 bad usage.
int RunContactSheet(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace contactsheet
