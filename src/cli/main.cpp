/*
 * Hooks in the serve command before RunCli assembles its command list.
 */
#include "cmd_serve.h"
#include "commands.h"

#include <iostream>

int main(int argc, char** argv) {
  SetzeWeitereBefehle(&RegisterServeCommand);
  std::vector<std::string> args(argv, argv + argc);
  return RunCli(args, std::cout, std::cerr);
}
