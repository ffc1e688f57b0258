#pragma once

#include <iosfwd>

namespace CLI {
class App;
}

// "teams": the recalculated ranking of the teams of a competition file.
void RegisterTeamsCommand(CLI::App& app, std::ostream& out);
