#pragma once

#include <iosfwd>

namespace CLI {
class App;
}

// "import-csv": registrations of a portal export into a competition file, or
// with --preview what the file holds and which import it allows.
// "import-round": the result of a single competition as one round of an
// overall ranking.
void RegisterImportCommands(CLI::App& app, std::ostream& out);
