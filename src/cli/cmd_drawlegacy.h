#pragma once

#include <iosfwd>

namespace CLI {
class App;
}

// "draw-legacy": the older flight order (start numbers, then the draw or the
// matrix procedure) on a competition file, written to another file.
void RegisterDrawLegacyCommand(CLI::App& app, std::ostream& out);
