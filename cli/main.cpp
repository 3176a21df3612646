/*
 * Passes the arguments, without the program's name, to the converter and returns its code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "converttool.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto code = cli::runConvertTool(args, std::cout, std::cerr);
  std::cout.flush();
  return static_cast<int>(code);
}
