#pragma once

#include <iosfwd>

namespace CLI {
class App;
}

// "export html" and "export csv": the pages and the CSV file of a competition
// file, written without opening a browser and without touching the
// competition file.
void RegisterExportCommands(CLI::App& app, std::ostream& out);
