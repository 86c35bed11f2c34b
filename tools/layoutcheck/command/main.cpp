#include <iostream>
#include <string>
#include <vector>

#include "layoutcheck/command/internal/LayoutCheckTool.h"

int main(int argc, char** argv) {
  return layoutcheck::RunLayoutCheck(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                     std::cerr);
}
