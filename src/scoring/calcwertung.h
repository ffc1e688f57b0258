#pragma once

// The scoring pass: from the entered values of every score record to points,
// drop scores, totals and places of the preliminary rounds, followed by the
// fly-off, export and team steps and the rebuild of every ordered list.

#include "model/durchgang.h"
#include "model/teilnehmer.h"

struct WettbewerbType;

// One entry of a participant's preliminary results while his total is formed.
struct PunkteTyp {
  double Wert = 0;
  bool KannStreicherSein = true;
};

// Drop protection of a competition (PermntNullMode): it works only when both
// low bits are set, and then each further bit protects one kind of flight.
inline constexpr int PERMNTNULL_AKTIV = 0x03;
inline constexpr int PERMNTNULL_NULLWERTUNG = 0x10; // no raw points
inline constexpr int PERMNTNULL_LANDUNG_75M = 0x20; // landed beyond 75 m
inline constexpr int PERMNTNULL_LOGGER = 0x40;      // logger reported invalid height
inline constexpr int PERMNTNULL_UEBERZEIT = 0x80;   // more than 60 s over time
// The rule whose flights the protection applies to (F5J).
inline constexpr int PERMNTNULL_REGEL_EDVNR = 11;

namespace TCalcWertungForm {

// Recalculates everything when the competition's CalcWertung flag is set and
// clears it; does nothing otherwise.
void CalcWertung(WettbewerbType* WettbewerbPtr);

// Raw and normalised points of every group of every preliminary round, of one
// round, of one group.
void CalcWertungVorrunden(WettbewerbType* WettbewerbPtr);
void CalcWertungDurchgang(WettbewerbType* WettbewerbPtr, DurchgangType* DurchgangPtr);
void CalcWertungGruppe(WettbewerbType* WettbewerbPtr, GruppeType* GruppePtr,
                       DurchgangType* DurchgangPtr);

// Sets AnzVorrundenGeflogen: the preliminary rounds that show raw points.
void CalcAnzahlGeflogenerVorrunden(WettbewerbType* WettbewerbPtr);
// The number of preliminary results that count at the competition's present
// state, at least 1; 1 without a competition.
int CalcAnzahlTempGewerteteVorrunden(const WettbewerbType* WettbewerbPtr);
// Of the preliminary rounds flown (AnzVorrundenGeflogen, after a scoring
// pass), the number whose results count for a pilot with all of them flown:
// what the lists report as "es wurden N von M Vorrunden gewertet".
int AnzahlGewerteteVorrunden(const WettbewerbType* WettbewerbPtr);
// Preliminary total (Punkte) and best dropped score (StreicherPunkte) of
// every participant.
void CalcPunkteVorrunden(WettbewerbType* WettbewerbPtr);
// PlatzNr and PlatzNrJugend, and their copies as the starting fly-off places.
void CalcPlatzVorrunden(WettbewerbType* WettbewerbPtr);

// Whether the score may be dropped; stores the answer in the record. True
// without a competition or record.
bool GetWertungKannStreicherSein(const WettbewerbType* WettbewerbPtr, WertungType* WertungPtr);
// The participant's score record in the round: the first one met in the
// result lists of the round's groups, in group order; absent when none.
WertungType* GetWertungPtr(const DurchgangType* DurchgangPtr, int TeilnehmerEdvNr);

} // namespace TCalcWertungForm
