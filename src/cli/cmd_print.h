#pragma once

#include <ostream>
#include <string>

namespace CLI {
class App;
}

// "print": a printed list as a table of pages, its page model as JSON, or a PDF.
void RegisterPrintCommand(CLI::App& app, std::ostream& out);

// The hint that rounds still lack their flight order, for lists that need it.
std::string StartreihenfolgeHinweis();
