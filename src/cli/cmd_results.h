#pragma once

#include <iosfwd>

namespace CLI {
class App;
}

// "results": the recalculated result list of a competition file.
void RegisterResultsCommand(CLI::App& app, std::ostream& out);
