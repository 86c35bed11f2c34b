#include <iostream>
#include <string>
#include <vector>

#include "levels/internal/LevelsTool.h"

int main(int argc, char** argv) {
  return content::RunLevelsTool(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                std::cerr);
}
