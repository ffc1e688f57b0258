#pragma once

#include <iosfwd>

namespace CLI {
class App;
}

// "rounds add|remove": adds or removes a round of a kind in a competition
// file, renumbering every later round, and writes the result to another file.
void RegisterRoundsCommand(CLI::App& app, std::ostream& out);
