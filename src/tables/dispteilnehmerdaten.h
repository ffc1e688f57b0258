#pragma once

// The participant grid and the team grid without a screen: filling them, taking
// typed rows back into the participants and teams, the register and team
// candidate lists, completion from them, choosing the active channel, and
// cutting and pasting participants. The desktop grids call these on their
// key and mouse events; tests and tools drive them on memory grids. Part of
// the grid engine in tables/ (see dispspalten.h).

#include "foundation/l_str.h"
#include "tables/dispspalten.h"

struct WettbewerbType;

namespace TeilnehmerGridDaten {

// Which row counts TeilnEditZeilenZahl gives.
enum class ZeilenArt { Teilnehmer, Startreihenfolge, Ergebnis };

// Register completion pending after Enter or Tab in the participant grid.
struct TeilnehmerEditZustand {
  int ColEditSelected = -1;
  int RowEditSelected = -1;
  int PressedEnterOnTeilnehmerNr = -1; // pending column, -1 none
  u16 PressedEnterOnTeilnehmerName;
  u16 PressedEnterOnTeilnehmerVerein;
};

// --- participant grid (engine slot 4, list kind 0) ---

// Sets up the columns of the participant grid (fixed: those left of the name).
void InitTeilnehmerEditStringGrid(TDispTeilnehmerForm& Disp, WettbewerbType* WettbewerbPtr,
                                  AnzeigeGrid* Grid);
// Fills it as in round 1; the competition's shown round is left alone.
void DispTeilnehmerDaten(TDispTeilnehmerForm& Disp, WettbewerbType* WettbewerbPtr);
int TeilnEditZeilenZahl(const WettbewerbType* WettbewerbPtr, ZeilenArt Art);
// Grows (never shrinks below its filled rows) the grid to the row count of its kind.
void ZeilenZahlAnpassen(AnzeigeGrid* Grid, const WettbewerbType* WettbewerbPtr, ZeilenArt Art);
// Takes rows VonZeile..BisZeile back into the participants: a new name makes
// a new participant, a blanked name removes him. A row whose name another
// participant has, and a new row with text but no name yet, are held back
// (Disp.OffeneZeilen) and shown as typed by the next fills. True when a
// participant changed.
bool AktTeilnehmerDaten(TDispTeilnehmerForm& Disp, AnzeigeGrid* Grid, int VonZeile, int BisZeile,
                        WettbewerbType* WettbewerbPtr);
// Takes back the rows typed into since they were last taken, and the rows
// held back (a name typed elsewhere may have freed theirs); every row when the
// grid does not report its edits. Rows nobody typed into are not read again,
// so what they show can never rewrite what a participant holds.
bool AktBearbeiteteTeilnehmerDaten(TDispTeilnehmerForm& Disp, AnzeigeGrid* Grid,
                                   WettbewerbType* WettbewerbPtr);
void TeilnehmerZeileBearbeitet(TDispTeilnehmerForm& Disp, int Zeile);

// The German notice of a row whose name another participant has (a row held
// back, or a renaming not taken); empty for any other row. Shown without a
// message box, so typing goes on undisturbed: the row is marked, the status
// bar and the row's tooltip tell.
u16 NamenskonfliktHinweis(const TDispTeilnehmerForm& Disp, const WettbewerbType* WettbewerbPtr,
                          int Zeile);
// The rows NamenskonfliktHinweis names that the user has not been told
// about yet, each once per row and name; marks them told.
std::vector<int> NeueNamenskonflikte(TDispTeilnehmerForm& Disp,
                                     const WettbewerbType* WettbewerbPtr);
// A click on channel column k makes channel k the active one of the row's
// participant; true when that changed something.
bool SelectChannel(TDispTeilnehmerForm& Disp, AnzeigeGrid* Grid, int Col, int Row,
                   WettbewerbType* WettbewerbPtr);
// "Teilnehmer entfernen": the participant of the cursor row goes to the
// clipboard and his row is emptied. False when the row names nobody.
bool EntferneTeilnehmerAusWettbewerb(TDispTeilnehmerForm& Disp, AnzeigeGrid* Grid,
                                     WettbewerbType* WettbewerbPtr);
// The question asked before that, naming the pilot and how many flown scores
// he has; empty when the row names nobody.
u16 EntfernenRueckfrage(TDispTeilnehmerForm& Disp, const AnzeigeGrid* Grid,
                        WettbewerbType* WettbewerbPtr);
// "Teilnehmer einfügen": the clipboard's participant joins at the cursor row.
bool EinfuegeTeilnehmerInWettbewerb(AnzeigeGrid* Grid, WettbewerbType* WettbewerbPtr);

// --- pilot register candidates below the participant grid ---

// Lists the eligible register entries, filtered by the text of the cursor
// cell when the cursor is in the name or a helper column.
void DispStammDaten(TDispTeilnehmerForm& Disp, const AnzeigeGrid* TeilnGrid, AnzeigeGrid* StammGrid,
                    WettbewerbType* WettbewerbPtr);
// Enter (Enter true) or Tab: remembers the completion, moves the cursor and
// takes every row back; true (and the competition marked modified) when that
// changed a participant.
bool StammdatenInTeilnehmerfeldUebernehmen(TDispTeilnehmerForm& Disp, AnzeigeGrid* TeilnGrid,
                                           const AnzeigeGrid* StammGrid, bool StammGridSichtbar,
                                           TeilnehmerEditZustand& Zustand, bool Enter,
                                           WettbewerbType* WettbewerbPtr);
// The display tick: completes the pending cell from the register. True when
// a row was completed.
bool StammdatenVervollstaendigen(TDispTeilnehmerForm& Disp, AnzeigeGrid* TeilnGrid,
                                 const AnzeigeGrid* StammGrid, TeilnehmerEditZustand& Zustand,
                                 WettbewerbType* WettbewerbPtr);

// --- team grid ---

inline constexpr int MANNSCHAFT_SPALTEN = 22;

struct MannschaftEditZustand {
  int PressedEnterOnMannschaftNr = -1; // pending column, -1 none
  u16 PendingName;
  u16 PendingVerein;
};

void InitMannschaftenEditStringGrid(AnzeigeGrid* Grid, const WettbewerbType* WettbewerbPtr);
void DispMannschaft(AnzeigeGrid* Grid, const WettbewerbType* WettbewerbPtr);
// Takes team rows back; true when a team changed, came or went.
bool AktMannschaftDaten(const AnzeigeGrid* Grid, int VonZeile, int BisZeile,
                        WettbewerbType* WettbewerbPtr);
// Participants in no team, in name order, filtered by the cursor cell's text.
void DispStammDatenMannschaft(const TDispTeilnehmerForm& Disp, const AnzeigeGrid* TeamGrid,
                              AnzeigeGrid* KandidatGrid, WettbewerbType* WettbewerbPtr);
// Remembers candidate row KandidatZeile (row 1 on Enter/Tab) as pending for
// the cursor column of the team grid when that is a member column.
void MannschaftKandidatMerken(const TDispTeilnehmerForm& Disp, const AnzeigeGrid* TeamGrid,
                              const AnzeigeGrid* KandidatGrid, int KandidatZeile,
                              MannschaftEditZustand& Zustand);
// The display tick: writes the pending candidate into the cursor row.
bool MannschaftVervollstaendigen(AnzeigeGrid* TeamGrid, MannschaftEditZustand& Zustand,
                                 WettbewerbType* WettbewerbPtr);
// "Teilnehmer entfernen" on the team tab: the team of the cursor row goes.
bool EntferneMannschaft(AnzeigeGrid* TeamGrid, WettbewerbType* WettbewerbPtr);

} // namespace TeilnehmerGridDaten
