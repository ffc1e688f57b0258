#pragma once

#include <memory>
#include <string>
#include <vector>

struct WettbewerbType;

// A stored value given on the command line: a plain finite number with "." as
// decimal point. Throws CLI::ValidationError naming the option otherwise.
double CliZahl(const std::string& text, const std::string& option);

// A scratch competition for commands that compute without a file: the rule of
// that exact catalogue name (failing that, the class name matched as an import
// would match it) with its defaults applied, then the "K=V" parameter
// overrides. Throws CLI::ValidationError for an unknown rule or a bad override.
std::unique_ptr<WettbewerbType> ProbeWettbewerb(const std::string& regel,
                                                const std::vector<std::string>& parameter);
