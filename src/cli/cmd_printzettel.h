#pragma once

#include <ostream>
#include <string>

namespace CLI {
class App;
}

// "print startzettel" and "print etiketten": the score sheets and the
// transmitter labels as a page table, their pages as JSON, or a PDF.
struct ZettelOptionen {
  int Format = 0; // label format 1-3; 0 the stored choice
  bool KanaeleNormal = false;
  bool StartnummernHervorheben = false;
};

// The options only these two lists take, on the "print" command.
void ZettelOptionenAnmelden(CLI::App& Cmd, ZettelOptionen& o);

// Runs the list when it is one of the two; false for any other list.
bool ZettelDruckAusfuehren(std::ostream& out, const std::string& Liste, const std::string& Datei,
                           const std::string& Pdf, const std::string& Runde, int Sort, bool Json,
                           const ZettelOptionen& o);
