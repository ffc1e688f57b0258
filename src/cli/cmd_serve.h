#pragma once

#include <iosfwd>

namespace CLI {
class App;
}

// "serve": the live results of a competition file for phones on the local
// network, following the file as it is saved again.
void RegisterServeCommand(CLI::App& app, std::ostream& out);
