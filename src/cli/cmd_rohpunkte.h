#pragma once

#include <iosfwd>

namespace CLI {
class App;
}

// "rohpunkte": raw points and landing points of one score record under a rule.
void RegisterRohpunkteCommand(CLI::App& app, std::ostream& out);
