#include <iostream>
#include <string>
#include <vector>

#include "contactsheet/internal/SheetTool.h"

int main(int argc, char** argv) {
  return contactsheet::RunContactSheet(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                       std::cerr);
}
