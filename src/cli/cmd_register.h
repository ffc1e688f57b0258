#pragma once

#include <iosfwd>

namespace CLI {
class App;
}

// "register list|mode|merge|delete|reset": the pilot register in the user's
// settings store, with the commands the register dialog allows in the stored
// mode.
void RegisterRegisterCommand(CLI::App& app, std::ostream& out);

// The desktop program's settings store for as long as it lives: the register
// is read from and written to the same place the program uses.
class CliProgrammEinstellungen {
public:
  CliProgrammEinstellungen();
  ~CliProgrammEinstellungen();
  CliProgrammEinstellungen(const CliProgrammEinstellungen&) = delete;
  CliProgrammEinstellungen& operator=(const CliProgrammEinstellungen&) = delete;
};
