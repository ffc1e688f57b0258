#pragma once

// Flights moved into another round, the start positions of a participant and
// the moves a drop in a grid or the command-line tool makes: to another slot
// of the same group, onto a free slot of another group, into another round.
// Also the start-matrix helpers that place the start links into grid cells.

#include <functional>

#include "foundation/l_str.h"
#include "foundation/stringgridutils.h"
#include "model/durchgang.h"
#include "model/teilnehmer.h"

struct WettbewerbType;

// Flights of a participant that can be moved into another round at once.
inline constexpr int REFLY_DURCHG_COUNT = 3;

// One start position of a participant in a round; StartPlatz -1 when unused.
struct StartPositionType {
  int DurchgangNr = -1;
  int GruppeNr = -1;
  int StartPlatz = -1;
  bool IsRefly = false;
};

// The start positions of a participant in one round: his own flight first
// (unless it was moved away), then every flight moved into the round.
struct StartSlotType {
  Feld<StartPositionType, 1, 4> Position;
};

// One drag, from the press to the release. The grid fills the pressed and the
// released cell and who and what they show; the move reads only these.
struct DragAndDropTeilnMoveType {
  int MouseDownColIndex = -1;
  int MouseDownRowIndex = -1;
  int MouseUpColIndex = -1;
  int MouseUpRowIndex = -1;
  int MouseDownGruppe = -1;
  int MouseDownDurchgang = -1;
  u16 MouseDownTeilnStr;
  TeilnehmerType* MouseDownTeilnPtr = nullptr;
  // The released cell: the participant shown there (if any), its round and
  // the group the drop goes to.
  TeilnehmerType* MouseUpTeilnPtr = nullptr;
  int MouseUpGruppe = -1;
  int MouseUpDurchgang = -1;
  bool ColumnRelevant = false; // start matrix: columns are rounds
  int Sort = 0;
  int SortList = 0;
  int NamenRelvtColIndex = -1;
  bool PanelVisible = false;
  int ReflyOrder = 0; // 0 regular groups, k refly group k
};

// What a grid cell shows, as far as a move cares: the flight in it.
struct ZellFlugType {
  TeilnehmerType* TeilnehmerPtr = nullptr; // none for an empty cell
  int DurchgangNr = -1;
  int GruppeNr = -1;
  int StartPlatz = -1;
};

// Reads the cell (Col, Row) of the grid the drag happens in.
using ZellLeser = std::function<ZellFlugType(int Col, int Row)>;

namespace TReflyNewRoundForm {

// The lowest entry 1..3 of the participant's moved flights whose origin is
// DurchgNrUrspr and whose target is DurchgNrZiel (any when negative); -1 for
// none. (0, 0) finds a free entry.
int TeilnehmerDurchgReflyActive(const TeilnehmerType* TeilnehmerPtr, int DurchgNrUrspr,
                                int DurchgNrZiel);
void GetTeilnehmerGruppeUndStartPlatz(const TeilnehmerType* TeilnehmerPtr, int DurchgangNr,
                                      StartSlotType& StartSlot);
// The slot in regular group GruppeNr of the round, -1 when he has none there;
// a flight moved into that group wins over his own.
int GetTeilnehmerStartPlatz(const TeilnehmerType* TeilnehmerPtr, int DurchgangNr, int GruppeNr);
// As GetTeilnehmerStartPlatz for ReflyOrder 0; otherwise the slot of his start
// link in refly group (GruppeNr, ReflyOrder) of the round.
int GetTeilnehmerStartPlatzAnyRefly(WettbewerbType* WettbewerbPtr, TeilnehmerType* TeilnehmerPtr,
                                    int ReflyOrder, int GruppeNr, int DurchgangNr);
int GetTeilnehmerStartPlatzInGruppe(const TeilnehmerType* TeilnehmerPtr, int DurchgangNr,
                                    int GruppeNr);
// The participant whose start link in group (GruppeNr, ReflyOrder) of the
// round has this slot; none when there is no such link.
TeilnehmerType* GetTeilnehmerPtrAmStartplatz(WettbewerbType* WettbewerbPtr, int DurchgangNr,
                                             int GruppeNr, int StartPlatzNr, int ReflyOrder);
// The smallest slot from 1 upward that no start link of the group uses; 1
// when the group does not exist.
int TeilnehmerGetFreienStartPlatzInGruppe(WettbewerbType* WettbewerbPtr, int DurchgangNr,
                                          int GruppenNr, int ReflyOrder);
// The score record flown for the participant in regular group GruppeNr of the
// round. With FlagNewData a missing record is created: for a flight moved
// into that group the record of its round of origin (found or created), else
// the record of this round.
WertungType* GetWertungDurchgReflyPtr(WettbewerbType* WettbewerbPtr, TeilnehmerType* TeilnehmerPtr,
                                      int DurchgangNr, int GruppeNr, bool FlagNewData);
void DeleteReflyInRound(WettbewerbType* WettbewerbPtr, int QuellDurchgNr, int ZielDurchgNr);

// Whether the participant already starts in regular group GruppeNr of the
// round (his own flight or one moved in).
bool HatStartInGruppe(const TeilnehmerType* TeilnehmerPtr, int DurchgangNr, int GruppeNr);

// --- moves; each answers whether it changed anything ---

// Carries out a drop. In the start matrix the lists are rebuilt and the cells
// placed again; in a list grid the channel conflicts are checked and the
// competition is marked for recalculation. Both mark it modified.
bool TeilnehmerMove(WettbewerbType* WettbewerbPtr, DragAndDropTeilnMoveType* TeilnMovePtr);
bool TeilnehmerMoveWithinGroup(WettbewerbType* WettbewerbPtr, int DurchgNrFrom, int GruppeNr,
                               TeilnehmerType* TeilnMovePtr, int FromIndex, int ToIndex,
                               int ReflyOrder);
bool TeilnehmerMoveToGroup(WettbewerbType* WettbewerbPtr, TeilnehmerType* TeilnFromPtr,
                           int GruppenNrFrom, int GruppenNrTo, int DurchgangNr, int ReflyOrder);
bool TeilnehmerMoveDurchgang(WettbewerbType* WettbewerbPtr, TeilnehmerType* TeilnFromPtr,
                             int DurchgNrFrom, int GruppenNrFrom, int DurchgNrTo, int GruppenNrTo);
// A new value of 0 or less leaves that value as it is.
void SetTeilnehmerGruppeUndStartPlatz(WettbewerbType* WettbewerbPtr, TeilnehmerType* TeilnehmerPtr,
                                      int DurchgangNr, int GruppeNr, int GruppeNeuNr,
                                      int StartPlatzNeuNr, int ReflyOrder);

// --- reading a drop ---

// Fills mover, target, rounds and groups of the record from the pressed and
// the released cell. False when the drop cannot be a move (no competition,
// a cell outside the grid, the same cell, nobody pressed).
bool LeseAblage(WettbewerbType* WettbewerbPtr, DragAndDropTeilnMoveType& Move,
                const ZellLeser& Leser, int RowCount);

// What the drag panel shows while the mouse is over a cell.
struct ZiehHinweisType {
  u16 Text; // after the participant's name
  int Rot = 0, Gruen = 0, Blau = 0;
  bool Erlaubt = false; // a release here carries out the move
};
// From the record as LeseAblage filled it; reads only, builds nothing.
ZiehHinweisType GetZiehHinweis(const WettbewerbType* WettbewerbPtr,
                               const DragAndDropTeilnMoveType& Move);

// The flight in a row of a list grid: round from its "Durchg." column (else the
// current round), group and slot from its "Gruppe" column ("g (slot)"); the
// name column only separates two pilots sharing a slot.
ZellFlugType GetListenZelle(WettbewerbType* WettbewerbPtr, const StringGrid* Grid, int Row,
                            int NamenCol, int ReflyOrder);

// Whether the cell's flight is one moved into its round and group.
bool IstDurchgangsuebergreifenderRefly(const ZellFlugType& Zelle);

} // namespace TReflyNewRoundForm

namespace TReflyDataLinkForm {

// The largest start slot of any start link of the preliminary rounds, -1 for
// none. With a link, the competition's group size becomes that slot (at
// least 2); without one the planned size stays.
int GetMaxStartPlatz(WettbewerbType* WettbewerbPtr);
// Rows per group of the start matrix.
int StartMatrixZeilenProGruppe(WettbewerbType* WettbewerbPtr);
// Places every start link of the preliminary rounds into its cell: column =
// round, row = slot + rows per group x (group - 1).
void WriteStringGridPositions(WettbewerbType* WettbewerbPtr);
// The flight in a start-matrix cell, from the start links' positions (not
// from the name shown, so namesakes stay apart).
ZellFlugType GetStartMatrixZelle(WettbewerbType* WettbewerbPtr, int Col, int Row);

} // namespace TReflyDataLinkForm
