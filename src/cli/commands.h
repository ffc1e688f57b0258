#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Runs aviscor-cli with the given arguments (argv[0] included) and returns its
// exit code: 0 success, 1 usage error, 2 unusable input file. Tests call this
// directly with their own streams.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

namespace CLI {
class App;
}

// Commands the tool adds beyond those of the library: "serve" needs the
// network module, which the library keeps out. Set once before RunCli.
void SetzeWeitereBefehle(void (*Registrieren)(CLI::App&, std::ostream&));
