#pragma once

#include <iosfwd>

namespace CLI {
class App;
}

// "entry": parses score entries under a column heading and shows them again.
void RegisterEntryCommand(CLI::App& app, std::ostream& out);
