#pragma once

#include <iosfwd>

namespace CLI {
class App;
}

// "rules": lists the built-in rule catalogue.
void RegisterRulesCommand(CLI::App& app, std::ostream& out);
