#pragma once

#include <ostream>

namespace CLI {
class App;
}

// "print": a printed list as a table of pages, its page model as JSON, or a PDF.
void RegisterPrintCommand(CLI::App& app, std::ostream& out);
