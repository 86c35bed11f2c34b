#include <iostream>
#include <string>
#include <vector>

#include "soak/internal/SoakTool.h"

int main(int argc, char** argv) {
  return soak::RunSoak(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
