#include "contactsheet/internal/SheetTool.h"

#include <optional>

#include "contactsheet/internal/SheetOptions.h"
#include "contactsheet/internal/SheetPicture.h"

namespace contactsheet {

int RunContactSheet(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  constexpr const char* Program = "pathlet-contact-sheet";
  std::string problem;
  const std::optional<SheetOptions> options = SheetOptions::Parse(args, problem);
  if (!options) {
    err << Program << ": " << problem << "\n";
    return 2;
  }
  if (options->help) {
    out << SheetOptions::Usage();
    return 0;
  }
  if (options->version) {
    out << Program << " " << PATHLET_VERSION << "\n";
    return 0;
  }
  if (!WriteSheet(*options, problem)) {
    err << Program << ": " << problem << "\n";
    return 1;
  }
  return 0;
}

}  // namespace contactsheet
