#pragma once

#include <iosfwd>

namespace CLI {
class App;
}

// "refly show|group|move": the classic refly of a round, composed as in the
// dialog, and moving a pilot as a drop in the flight order does.
void RegisterReflyCommand(CLI::App& app, std::ostream& out);
// "penalty list|set": penalty points of a round.
void RegisterPenaltyCommand(CLI::App& app, std::ostream& out);
