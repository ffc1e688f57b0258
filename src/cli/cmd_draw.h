#pragma once

#include <iosfwd>

namespace CLI {
class App;
}

// "draw": draws the flight order of a competition file into a new file.
void RegisterDrawCommand(CLI::App& app, std::ostream& out);
