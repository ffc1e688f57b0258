#pragma once

#include <iosfwd>

namespace CLI {
class App;
}

// "info", "dump", "save" and "demo": competition files read, shown, converted
// and generated. Errors about files end the command with exit code 2.
void RegisterFileCommands(CLI::App& app, std::ostream& out);
