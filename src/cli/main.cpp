/*
 * Hands the process arguments and standard streams to RunCli and returns its exit code.
 */
#include "commands.h"

#include <iostream>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  return RunCli(args, std::cout, std::cerr);
}
