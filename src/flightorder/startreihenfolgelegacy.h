#pragma once

// What the dialog of the older flight order decides, without the window: its
// figures and group-size bounds, the hint text, which rounds are offered and
// ticked, and what "&Einteilen" does (start numbers, the draw or the matrix
// procedure). The window only shows these and hands back the user's choice.

#include <array>
#include <cstdint>

#include "flightorder/tlnsortlegacy.h"
#include "foundation/l_str.h"
#include "model/liste.h"

struct WettbewerbType;

// Which rounds the box "Durchgang" selects.
inline constexpr int SORT_DURCHGANG_MODE_KEINER = 0;
inline constexpr int SORT_DURCHGANG_MODE_AKTUELLER = 1;
inline constexpr int SORT_DURCHGANG_MODE_UNSORTIERTE = 2;
inline constexpr int SORT_DURCHGANG_MODE_AUSGEWAEHLTE = 3;
inline constexpr int SORT_DURCHGANG_MODE_ALLE = 4;
// Rounds the dialog offers a check box for.
inline constexpr int ANZAHL_DURCHGANG_CHECKBOXEN = 18;
inline constexpr int HINWEIS_ZEILEN = 6;

// The figures the dialog shows.
struct StartReihenfolgeVarTyp {
  int AnzahlTeilnehmer = 0;
  int AnzahlVereine = 0;
  int AnzahlKanaele = 0;
  int MaxVereine = 0;
  int MaxKanaele = 0;
  int Kanalabstand = 0;
  int GruppenGroesse = 0;
};

// Everything the dialog shows when it opens.
struct LegacyDialogStart {
  StartReihenfolgeVarTyp Var;
  bool Gruppenstart = false;
  int MinGruppenGroesse = 1;
  int MaxGruppenGroesse = 1;
  int SortMode = SORT_DURCHGANG_MODE_AKTUELLER;
};

struct DurchgangCheckBox {
  bool Sichtbar = true;
  bool Aktiv = false;
  bool Markiert = false;
  u16 Text;
};
using DurchgangCheckBoxen = Feld<DurchgangCheckBox, 1, ANZAHL_DURCHGANG_CHECKBOXEN>;

// What "&Einteilen" carries out.
struct LegacyAuftrag {
  int GruppenGroesse = 1; // the number in the edit
  LegacyKriterien Kriterien;
  bool Matrix = false;     // "Matrixverfahren" instead of "Losverfahren"
  std::uint32_t Maske = 0; // bit k-1: round k is to be assigned
};

namespace StartreihenfolgeLegacy {

// ": " and the number right-aligned in four characters.
u16 WertText(int Wert);

// The club usage list: one node per club (trimmed), newest first.
void VereinsListeAufbauen(WettbewerbType* WettbewerbPtr);

// Opening the dialog: refreshes the round flags, the club and channel lists,
// and works out figures, bounds and the round mode. AktDurchgang is the round
// the main window shows.
LegacyDialogStart FktErmittleStartreihenfolgeDialog(WettbewerbType* WettbewerbPtr,
                                                    int AktDurchgang);

// The six hint lines for a group size.
std::array<u16, HINWEIS_ZEILEN> ZeigeHinweistext(const WettbewerbType* WettbewerbPtr,
                                                 int GruppenGroesse);

// The round check boxes after a choice in the box "Durchgang".
void SetAllDurchgangCheckBoxes(WettbewerbType* WettbewerbPtr, int Mode, int AktDurchgang,
                               DurchgangCheckBoxen& Boxen);
bool GetDurchgangIstEinzuteilen(WettbewerbType* WettbewerbPtr, int DurchgangNr, int Mode,
                                int AktDurchgang, const DurchgangCheckBoxen& Boxen);
// The rounds to be assigned as a mask (bit k-1 = round k).
std::uint32_t DurchgangMaske(WettbewerbType* WettbewerbPtr, int Mode, int AktDurchgang,
                             const DurchgangCheckBoxen& Boxen);

// Stores for each preliminary round with a record whether every named pilot
// has a group in it; true when all of them are assigned.
bool GetDurchgangStartreihenfolgeEingeteilt(WettbewerbType* WettbewerbPtr);

// "&Einteilen": when a round to be assigned already is and the progress
// warning is due, the warning is shown and confirming it runs the assignment;
// otherwise it runs at once. True when it ran.
bool Einteilen(WettbewerbType* WettbewerbPtr, const LegacyAuftrag& Auftrag);
// The assignment itself, after the warning: excluded numbers reloaded, manual
// fly-off slots cleared, start numbers, draw or matrix, groups rebuilt. The
// draw then runs from the main window's timer, which also completes the other
// two ways (conflicts refreshed, status raised).
void StartreihenfolgeEinteilen(WettbewerbType* WettbewerbPtr, const LegacyAuftrag& Auftrag);
void FktErmittleStartreihenfolgeAusfuehren(WettbewerbType* WettbewerbPtr,
                                           const LegacyAuftrag& Auftrag);

// The matrix procedure over the masked rounds; number of trials made.
int Matrixverfahren(WettbewerbType* WettbewerbPtr, int GruppenGroesse, int AnzahlTeilnehmer,
                    std::uint32_t Maske);

// Puts start numbers 1..n, in their order, onto the numbers that are not
// excluded.
void StartNrAufVerfuegbare(WettbewerbType* WettbewerbPtr);

} // namespace StartreihenfolgeLegacy
