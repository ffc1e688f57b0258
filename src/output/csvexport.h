#pragma once

// The result list as a semicolon-separated file for spreadsheet programs:
// the preview grid the dialog shows and the file written from exactly that
// grid.

#include <string>
#include <vector>

#include "foundation/l_str.h"

struct WettbewerbType;

// The boxes of the CSV dialog, with their initial states.
struct CsvExportOptionen {
  bool Nation = true;
  bool Bundesland = true;
  bool Bezirk = false;
  bool NurJugend = false;
  bool Rohpunkte = true;
  bool ByTeilwertung = true;
  bool Punktrichter = false;
  bool Wettbewerbsdaten = false;
  bool WettOrgaLeiter = false;
};

// Rows and columns of texts; starts as 5 x 5 empty cells and grows.
class CsvVorschau {
public:
  CsvVorschau() { ClearText(); }
  // Puts the text into the next column of the row, growing the grid.
  void AddText(int Zeile, const u16& Text);
  // Back to 5 x 5 empty cells.
  void ClearText();
  int RowCount() const { return static_cast<int>(Zellen.size()); }
  int ColCount() const { return Spalten; }
  const u16& Text(int Zeile, int Spalte) const { return Zellen[Zeile][Spalte]; }

private:
  std::vector<std::vector<u16>> Zellen;
  std::vector<int> Naechste; // next free column per row
  int Spalten = 5;
};

namespace TExportForm {

// Recalculates and builds the preview; the empty grid without competition.
// Building creates empty score records for participants without one in a
// listed round.
CsvVorschau ErgebnisExcelPreview(WettbewerbType* WettbewerbPtr, const CsvExportOptionen& Opt);
// The file content: UTF-8 with a byte-order mark, every row one line of the
// column texts separated by ";", CR LF.
std::string ErgebnisExcelBytes(const CsvVorschau& Vorschau);
// Writes the file safely; on failure the old file stays and *Fehler names
// the file in German.
bool ErgebnisExcelExport(const CsvVorschau& Vorschau, const u16& DateiNameStr, u16* Fehler);

// The proposed file: the competition file's folder and the competition name
// made fit for a file name, ".csv"; "ergebnis.csv" in the standard folder
// (the director is told) when that name leads elsewhere through a link.
u16 CsvStandardDateiName(const WettbewerbType* WettbewerbPtr);
// A name made fit for a file name: forbidden characters become "_", an empty
// name "ergebnis".
u16 CsvDateiNameBereinigt(const u16& Name);

// A field as written: quoted when it holds ",", ";", a quote, CR or LF.
u16 CsvFeld(const u16& Text);
// A text from the competition as put into the grid: one that a spreadsheet
// would take for a formula gets a leading apostrophe.
u16 CsvTextSchutz(const u16& Text);

} // namespace TExportForm
