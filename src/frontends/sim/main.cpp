// pathlet-sim: the game headless, driven by a script, reporting a JSON-lines trace.
#include <iostream>
#include <string>
#include <vector>

#include "frontends/sim/SimMain.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  return sim::RunSimulator(args, std::cin, std::cout, std::cerr);
}
