#pragma once

#include <iosfwd>

namespace CLI {
class App;
}

// "channels": channel usage and the conflicts of every round of a competition file.
void RegisterChannelsCommand(CLI::App& app, std::ostream& out);
