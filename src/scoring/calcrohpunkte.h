#pragma once

// Raw points of one score record: the measured values (times, landings,
// heights, judges' marks) turned into the points of one flight by the
// algorithm that the competition's rule names, before any normalisation.

#include <cstdint>

#include "model/landepunkte.h"
#include "model/liste.h"

struct WettbewerbType;
struct WertungType;

namespace CalcRohPunkte {

// Judges taking part in the last judged computation, clamped to what a score
// record holds marks for. Read by ErmittlePassendeBewertungen.
extern std::uint16_t MaxPunktr;

// Marks of up to ten judges, one per judge.
using BewertungenTyp = Feld<std::int32_t, 1, 10>;

// Raw points of a score record in round DurchgangNr by the rule's algorithm;
// 0 without competition, rule or record and for an unknown algorithm. The
// caller stores the result in RohPunkte and then decides KannStreicherSein.
// Some algorithms correct the record itself: F5J marks an over-long flight
// time as -2, Oldtimer Funfly sets marks above 99.5 to 0.
double GetRegelRohPunkte(const WettbewerbType* Wettbewerb, WertungType* Wertung, int DurchgangNr);

// Whether scoring has a function for algorithm EdvNr; every algorithm whose
// raw points are not the entry needs one.
bool HatRohpunkteFunktion(int EdvNr);

// Drops the lowest and the highest of the first MaxPunktr marks, alternately,
// until GewuenschteAnzahl are left; a dropped mark becomes -1. Returns how
// many are left: the caller averages the marks that are >= 0 over that count.
std::uint16_t ErmittlePassendeBewertungen(BewertungenTyp& Wertungen,
                                          std::uint16_t GewuenschteAnzahl);

double GetRegelRohPunkte_F3B_A(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                               int DurchgangNr);
double GetRegelRohPunkte_F3B_A_ELEKTRO(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                                       int DurchgangNr);
double GetRegelRohPunkte_F3B_RES(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                                 int DurchgangNr);
double GetRegelRohPunkte_F3J(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                             int DurchgangNr);
double GetRegelRohPunkte_F5J(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                             int DurchgangNr);
double GetRegelRohPunkte_F3B_J(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                               int DurchgangNr);
double GetRegelRohPunkte_F5B_J(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                               int DurchgangNr);
double GetRegelRohPunkte_F5B_J_BAVARIAN_OPEN(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                                             int DurchgangNr);
double GetRegelRohPunkte_F3B_E(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                               int DurchgangNr);
double GetRegelRohPunkte_F3B_E_BAVARIAN_OPEN(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                                             int DurchgangNr);
double GetRegelRohPunkte_F5B_J_MOD_LANDUNG(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                                           int DurchgangNr);
double GetRegelRohPunkte_OLDTIMER_FUNFLY(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                                         int DurchgangNr);

} // namespace CalcRohPunkte

using CalcRohPunkte::ErmittlePassendeBewertungen;
using CalcRohPunkte::GetRegelRohPunkte;
