#pragma once

// Renumbering the rounds of a competition when a round is inserted or
// removed: every per-round datum of the later rounds moves by one round
// number (the participants' groups, start slots and moved flights, the score
// records and the round records). Aliases and import file names stay with
// their round number.

#include "model/durchgang.h"

struct WettbewerbType;

namespace TDurchgangAufraeumenForm {

// Round kinds, passed as a negative round number to EinfuegeDurchgaenge.
inline constexpr int VORRUNDE = -1;  // preliminary round
inline constexpr int SENFLYOFF = -2; // open-class fly-off
inline constexpr int JUGFLYOFF = -3; // youth fly-off

// Inserts a round of the kind given as a negative DurchgangNr at the end of
// its kind. False, with nothing changed, without a competition, for an
// unknown kind, or when the competition already holds MAX_DURCHGAENGE rounds.
bool EinfuegeDurchgaenge(WettbewerbType* WettbewerbPtr, int DurchgangNr);
// Removes round DurchgangNr. False, with nothing changed, without a
// competition or for a number outside 1..AnzDurchgaenge.
bool EntferneDurchgaenge(WettbewerbType* WettbewerbPtr, int DurchgangNr);

// The steps, Richtung +1 (insert at DurchgangNr) or -1 (remove DurchgangNr).
void SchiebeTeilnehmerImDurchgang(WettbewerbType* WettbewerbPtr, int DurchgangNr, int Richtung);
void SpreizeDurchgangsuebergreifendenRefly(WettbewerbType* WettbewerbPtr, int DurchgangNr,
                                           int Richtung);
void SchiebeWertungen(WettbewerbType* WettbewerbPtr, int DurchgangNr, int Richtung);
// Takes the score record out of the competition's score list and discards it,
// together with every group link that points at it.
void WertungHaengAus(WettbewerbType* WettbewerbPtr, WertungType* WertungPtr);

// Counts the insertions and removals done so far, so that a removal left
// waiting for confirmation can tell that the rounds were renumbered since.
int GetAenderungsZaehler();
// The number of the round removed last, 0 before any removal.
int GetLetzterEntfernterDurchgang();

// The closing steps of every insertion and removal: recalculation, redraw of
// the main window and its round selector, modified mark.
void NachAenderung(WettbewerbType* WettbewerbPtr);

} // namespace TDurchgangAufraeumenForm
