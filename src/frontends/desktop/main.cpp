#include <string>
#include <vector>

#include "frontends/desktop/internal/DesktopApp.h"

int main(int argc, char** argv) {
  return desktop::RunDesktop(std::vector<std::string>(argv + 1, argv + argc));
}
