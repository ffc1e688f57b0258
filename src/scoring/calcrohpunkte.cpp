/*
 * Turns one score record into the raw points of its round, using the formula of the competition's
 * rule. GetRegelRohPunkte either takes the entered value directly or picks a function from a table
 * by rule number. Most functions add time points, landing points and deductions, then round the
 * sum once at the end. The judged rules first set the shared judge count MaxPunktr, which the
 * averaging helpers read. Two functions also write back into the record: F5J replaces an overlong
 * flight time, and the fun fly rule clears marks that are too high.
 */
#include "scoring/calcrohpunkte.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/l_round.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/regelalgorithmus.h"
#include "model/wettbewerb.h"

namespace CalcRohPunkte {

// Number of judges in the current calculation. Each judged rule sets it from PunktrichterFuer
// before any mark is read; MittelDerMarken and ErmittlePassendeBewertungen loop up to it, so a new
// judged rule must set it first too.
std::uint16_t MaxPunktr = 1;

namespace {

double P(const WettbewerbType* w, int Nr) {
  return w->Parameter[Nr];
}

// Truncation toward zero into the 32-bit range the mark arrays hold; values
// beyond it (or not a number) cannot come from a real entry and saturate.
std::int32_t TruncInt(double x) {
  // This test has to come first: every comparison with NaN is false, so NaN would pass both limits
  // below and reach a cast that is undefined for it.
  if (std::isnan(x)) return 0;
  const double t = std::trunc(x);
  if (t >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (t <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(t);
}

// Negative values become 0 and large ones 65535. Callers add 0.5 beforehand, so a parameter stored
// as 2.9999 still counts as 3.
std::uint16_t TruncWord(double x) {
  return static_cast<std::uint16_t>(std::clamp<std::int32_t>(TruncInt(x), 0, 0xFFFF));
}

// The judge count of a judged algorithm, held to the judges a score record
// has room for: WertungPunktr holds 16 values, so at most 16 / MarksPerJudge
// judges; at least one so that averages never divide by zero.
std::uint16_t PunktrichterFuer(const WettbewerbType* w, int MarksPerJudge) {
  const int n = TDataWettbewerbForm::GetAnzahlPunktrichter(w);
  // With two marks per judge this allows 16 / 2 = 8 judges, with five marks 16 / 5 = 3.
  const int hoechstens = static_cast<int>(Feld<double, 1, 16>::Anzahl) / MarksPerJudge;
  return static_cast<std::uint16_t>(std::clamp(n, 1, hoechstens));
}

// Flight points of the F3B-A family: full seconds up to the target time,
// one point less per second beyond it.
double FlugpunkteF3B_A(const WettbewerbType* w, double T, int DurchgangNr) {
  const double S =
      P(w, PARNR_F3B_A_SOLLFLUGZEIT) +
      GetFlyOffOffset(w, DurchgangNr, PARNR_F3B_A_FLYOFFOFFSET, PARNR_F3B_A_JUGFLYOFFOFFSET);
  // With a target of 600, a time of 590 earns 590 and 610 earns 2 * 600 - 610 = 590. From twice
  // the target on, nothing is left. The 0.05 margins keep floating-point noise from moving a time
  // across a limit.
  if (T > 0.05 && T <= S + 0.05) return T;
  if (T > S + 0.05 && T < 2 * S + 0.05) return 2 * S - T;
  return 0;
}

// Gate and landing time points of F5B-J: a deduction per second away from
// each target time, never below zero.
double ZeitpunkteF5B_J(double Soll, double Abzug, double T) {
  // The deduction works in both directions: with target 30 and 2 points per second, both 25 and 35
  // give 30 - 10 = 20.
  const double punkte = Soll - std::fabs((Soll - T) * Abzug);
  return punkte < 0.5 ? 0 : punkte;
}

// Mean of judges' marks after dropping the extremes. Values come in per judge
// from WertungPunktr[Erster], [Erster + 2], …; a mark outside 0..Grenze counts
// as 0. Runden rounds to the nearest mark instead of truncating.
double MittelDerMarken(const WertungType* Wertung, int Erster, int Grenze, bool Runden,
                       std::uint16_t Behalten) {
  // -1 marks a slot as unused or dropped. Real marks are never negative here, so the sum below can
  // tell them apart.
  BewertungenTyp marken = BewertungenTyp::Alle(-1);
  for (int r = 1; r <= MaxPunktr; ++r) {
    // The two kinds of mark alternate in the record: for judge 3 the slots are 5 (Erster = 1) and
    // 6 (Erster = 2). With at most 8 judges the highest slot is 16.
    const double wert = Wertung->WertungPunktr[Erster + 2 * (r - 1)];
    std::int32_t m = TruncInt(Runden ? wert + 0.5 : wert);
    if (m > Grenze || m < 0) m = 0;
    marken[r] = m;
  }
  // Dropped marks are set to -1 in marken itself; the returned count is the divisor. A count of 0,
  // which a Behalten of 0 leads to, must not reach the division.
  const std::uint16_t anzahl = ErmittlePassendeBewertungen(marken, Behalten);
  if (anzahl == 0) return 0;
  double summe = 0;
  for (int r = 1; r <= MaxPunktr; ++r)
    if (marken[r] >= 0) summe += marken[r];
  return summe / anzahl;
}

// Landing coefficient of the judged rules: 0 (no valid landing) outside 1..Max.
double Landekoeffizient(double k, double Max) {
  return k > Max + 0.5 || k < 0.5 ? 0 : k;
}

} // namespace

// Drops the lowest mark, then the highest, in turn until GewuenschteAnzahl remain. Keeping 3 of 3,
// 7, 5, 9, 4 drops 3 and 9 and leaves 7, 5, 4; keeping 2 drops the 4 as well. An odd surplus
// therefore costs one more low mark than high ones. The caller must have filled all MaxPunktr
// slots with marks of 0 or more, because the count starts from the slots.
std::uint16_t ErmittlePassendeBewertungen(BewertungenTyp& Wertungen,
                                          std::uint16_t GewuenschteAnzahl) {
  const int n = std::min<int>(MaxPunktr, static_cast<int>(BewertungenTyp::Anzahl));
  int rest = n;
  while (rest > GewuenschteAnzahl) {
    int tief = 0;
    for (int i = 1; i <= n; ++i)
      if (Wertungen[i] >= 0 && (tief == 0 || Wertungen[i] < Wertungen[tief])) tief = i;
    if (tief != 0) Wertungen[tief] = -1;
    --rest;
    // Checked again between the two drops, so that an odd surplus ends after the low mark.
    if (rest > GewuenschteAnzahl) {
      // When every mark left is 0, dropping "the highest" changes nothing
      // about the sum; index 1 stands in for it.
      int hoch = 0;
      for (int i = 1; i <= n; ++i)
        if (Wertungen[i] > 0 && (hoch == 0 || Wertungen[i] > Wertungen[hoch])) hoch = i;
      Wertungen[hoch == 0 ? 1 : hoch] = -1;
      --rest;
    }
  }
  return static_cast<std::uint16_t>(std::max(rest, 0));
}

double GetRegelRohPunkte_F3B_A(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                               int DurchgangNr) {
  if (!Wettbewerb || !Wertung) return 0;
  const double F = FlugpunkteF3B_A(Wettbewerb, Wertung->WertungDurchg[1], DurchgangNr);
  return L_ROUND_GetRound(F + CalcLandepunkteAusAbstand(Wettbewerb, Wertung, DurchgangNr), 1);
}

double GetRegelRohPunkte_F3B_A_ELEKTRO(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                                       int DurchgangNr) {
  if (!Wettbewerb || !Wertung) return 0;
  double F = FlugpunkteF3B_A(Wettbewerb, Wertung->WertungDurchg[1], DurchgangNr);
  const double H = Wertung->WertungDurchg[2];
  const double grenze = P(Wettbewerb, PARNR_F3B_A_F5J_HOEHE);
  if (H > grenze + 0.05) {
    // Climbing too high costs flight points only; the landing still counts.
    F -= (H - grenze) * 5;
    if (F < 0.05) F = 0;
  }
  return L_ROUND_GetRound(F + CalcLandepunkteAusAbstand(Wettbewerb, Wertung, DurchgangNr), 1);
}

double GetRegelRohPunkte_F3B_RES(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                                 int DurchgangNr) {
  if (!Wettbewerb || !Wertung) return 0;
  const double F = FlugpunkteF3B_A(Wettbewerb, Wertung->WertungDurchg[1], DurchgangNr);
  // Only the flight points are doubled; the landing points count once.
  return L_ROUND_GetRound(2 * F + CalcLandepunkteAusAbstand(Wettbewerb, Wertung, DurchgangNr), 1);
}

double GetRegelRohPunkte_F3J(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                             int DurchgangNr) {
  if (!Wettbewerb || !Wertung) return 0;
  const double T = Wertung->WertungDurchg[1];
  const double S =
      P(Wettbewerb, PARNR_F3J_SOLLFLUGZEIT) +
      GetFlyOffOffset(Wettbewerb, DurchgangNr, PARNR_F3J_FLYOFFOFFSET, PARNR_F3J_JUGFLYOFFOFFSET);
  // Stays 0 for a missing time and for one far beyond the target; the landing points are added
  // even then.
  double F = 0;
  if (T > 0.05 && T <= S + 0.05)
    F = T;
  else if (T > S + 0.05 && T < 2 * S + 0.5)
    F = S; // overtime is credited with the working time
  return L_ROUND_GetRound(F + CalcLandepunkteAusAbstand(Wettbewerb, Wertung, DurchgangNr), 1);
}

double GetRegelRohPunkte_F5J(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                             int DurchgangNr) {
  if (!Wettbewerb || !Wertung) return 0;
  const double T = Wertung->WertungDurchg[1];
  const double H = Wertung->WertungDurchg[2];
  const double off =
      GetFlyOffOffset(Wettbewerb, DurchgangNr, PARNR_F5J_FLYOFFOFFSET, PARNR_F5J_JUGFLYOFFOFFSET);
  // The fly-off offset shifts the target time and the latest landing time alike, so the gap
  // between them is the same in every round.
  const double W1 = P(Wettbewerb, PARNR_F5J_SOLLFLUGZEIT) + off;
  const double W2 = P(Wettbewerb, PARNR_F5J_LANDEFLUGZEIT) + off;
  double L = CalcLandepunkteAusAbstand(Wettbewerb, Wertung, DurchgangNr);

  double F = 0;
  if (T > 0.0005 && T <= W1 + 0.0005)
    F = T;
  else if (T > W1 + 0.0005 && T < 2 * W1 + 0.5)
    F = W1;
  // Slightly late flights, over W2 by more than 0.1 but not more than 0.5, lose flight and landing
  // points yet keep their recorded time. Only beyond 0.5 is the time replaced below.
  if (T > W2 + 0.1) {
    F = 0;
    L = 0;
  }
  F = std::trunc(F); // whole seconds
  const double Hh = std::trunc(H);
  const double grenze = P(Wettbewerb, PARNR_F5J_HOEHENGRENZE);
  const double niedrig = P(Wettbewerb, PARNR_F5J_HOEHENABZUG_NIEDRIG);
  // The higher rate applies only to the part above the limit. With limit 200 and rates 0.5 and 3,
  // a height of 210 costs 200 * 0.5 + 10 * 3 = 130.
  double abzug = Hh <= grenze + 0.0005
                     ? Hh * niedrig
                     : grenze * niedrig + (Hh - grenze) * P(Wettbewerb, PARNR_F5J_HOEHENABZUG_HOCH);
  // A flight part of 50 with a deduction of 130 becomes 0, and the landing points remain in full.
  if (F - abzug < -0.5) { // the height penalty never makes the flight part negative
    F = 0;
    abzug = 0;
  }
  const bool keineZeit = T < -0.5;
  const bool ueberflug = T > W2 + 0.5;
  // Tested on the truncated height, so 0.9 also counts as no height and voids the whole flight.
  const bool keineHoehe = Hh < 0.0005;
  // A negative landing value is a signal, not a deduction: it voids the flight as a whole.
  const bool zuWeit = L < -0.0005;
  if (keineZeit || ueberflug || keineHoehe || zuWeit) {
    F = 0;
    L = 0;
    abzug = 0;
  }
  // Recalculating stays stable: the next pass reads -2, which keineZeit catches, and the result is
  // 0 again.
  if (ueberflug) Wertung->WertungDurchg[1] = -2; // shown as over flight from now on
  const double punkte = L_ROUND_GetRound(F + L - abzug, 1);
  // Catches the small remainder the check above lets through, such as a flight part of -0.3
  // without landing points.
  return punkte < 0.0005 ? 0 : punkte;
}

double GetRegelRohPunkte_F3B_J(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                               int DurchgangNr) {
  if (!Wettbewerb || !Wertung) return 0;
  // This rule reads its time from the second field, not the first.
  const double T = Wertung->WertungDurchg[2];
  const double S = P(Wettbewerb, PARNR_F3B_J_SOLLFLUGZEIT) +
                   GetFlyOffOffset(Wettbewerb, DurchgangNr, PARNR_F3B_J_FLYOFFOFFSET,
                                   PARNR_F3B_J_JUGFLYOFFOFFSET);
  double G = S - std::fabs(S - T) * P(Wettbewerb, PARNR_F3B_J_ZEITABZUGLAN);
  if (G < 0.5) G = 0;
  return L_ROUND_GetRound(CalcLandepunkteAusAbstand(Wettbewerb, Wertung, DurchgangNr) + G, 1);
}

namespace {
// The first time belongs to the gate parameters, the second to the landing ones. Each part is cut
// off at 0 on its own, so a badly missed time cannot eat into the points of the other.
double ZeitpunkteF5B_J_Beide(const WettbewerbType* w, double T1, double T2) {
  return ZeitpunkteF5B_J(P(w, PARNR_F5B_J_BY_SOLLFLUGZLAN), P(w, PARNR_F5B_J_BY_ZEITABZUGLAN), T2) +
         ZeitpunkteF5B_J(P(w, PARNR_F5B_J_BY_SOLLFLUGZTOR), P(w, PARNR_F5B_J_BY_ZEITABZUGTOR), T1);
}
} // namespace

double GetRegelRohPunkte_F5B_J(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                               int DurchgangNr) {
  if (!Wettbewerb || !Wertung) return 0;
  const double zeit =
      ZeitpunkteF5B_J_Beide(Wettbewerb, Wertung->WertungDurchg[1], Wertung->WertungDurchg[2]);
  return L_ROUND_GetRound(zeit + CalcLandepunkteAusAbstand(Wettbewerb, Wertung, DurchgangNr), 1);
}

double GetRegelRohPunkte_F5B_J_BAVARIAN_OPEN(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                                             int DurchgangNr) {
  if (!Wettbewerb || !Wertung) return 0;
  const double zeit =
      ZeitpunkteF5B_J_Beide(Wettbewerb, Wertung->WertungDurchg[1], Wertung->WertungDurchg[2]);
  const double BonusPunkte = Wertung->WertungDurchg[4];
  return L_ROUND_GetRound(
      zeit + CalcLandepunkteAusAbstand(Wettbewerb, Wertung, DurchgangNr) + BonusPunkte, 1);
}

double GetRegelRohPunkte_F3B_E(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                               int /*DurchgangNr*/) {
  if (!Wettbewerb || !Wertung) return 0;
  const double T = Wertung->WertungDurchg[1];
  const double D = Wertung->WertungDurchg[2];
  double R = Wertung->WertungDurchg[3];
  // Without a flight time, 180 fails both class tests below, so no landing points are earned.
  if (T < 0.5) R = 180;
  double landung = 0;
  // A negative rotation is the "no valid landing" code of the entry (a turn of
  // 180 degrees or more is stored that way) and must not earn the top class.
  if (R > -0.01) {
    if (R < 180) landung = P(Wettbewerb, PARNR_F3B_E_LANDEP_90_180);
    // Must follow the wider test: a rotation of 0 meets both conditions, and the later assignment
    // wins.
    if (R < 1) landung = P(Wettbewerb, PARNR_F3B_E_LANDEP_0_90);
  }
  const double raster = P(Wettbewerb, PARNR_F3B_E_ABST_RASTER);
  // Only full steps count: with a step of 5, a distance of 12 costs two deductions. The check on
  // raster also prevents a division by zero.
  if (raster > 0.5) landung -= std::trunc(D / raster) * P(Wettbewerb, PARNR_F3B_E_LANDEABZUG);
  if (landung < 0.5) landung = 0;
  const double S = P(Wettbewerb, PARNR_F3B_E_SOLLFLUGZEIT);
  double F = 0;
  if (T > 0.5 && T <= S + 0.5)
    F = T;
  else if (T > S + 0.5 && T < 2 * S - 0.5)
    F = 2 * S - T;
  return L_ROUND_GetRound(F + landung, Wettbewerb->AnzNachkomma);
}

double GetRegelRohPunkte_F3B_E_BAVARIAN_OPEN(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                                             int /*DurchgangNr*/) {
  if (!Wettbewerb || !Wertung) return 0;
  // Must come before the MittelDerMarken calls, which take the number of judges from here.
  MaxPunktr = PunktrichterFuer(Wettbewerb, 2);
  const double k =
      Landekoeffizient(Wertung->WertungDurchg[1], P(Wettbewerb, PARNR_F3B_E_BY_LANDEKOEFF));
  const double T = Wertung->WertungDurchg[2];
  // Approach marks sit in the odd slots and are truncated, landing marks in the even slots and are
  // rounded. Each kind has its own number of marks to keep.
  const double Anflug =
      MittelDerMarken(Wertung, 1, TruncInt(P(Wettbewerb, PARNR_F3B_E_BY_MAXANFLUGWERT) + 0.5),
                      false, TruncWord(P(Wettbewerb, PARNR_F3B_E_BY_ANZ_ANFLUGWERT) + 0.5));
  const double Landung =
      MittelDerMarken(Wertung, 2, TruncInt(P(Wettbewerb, PARNR_F3B_E_BY_MAXLANDUNGWERT) + 0.5),
                      true, TruncWord(P(Wettbewerb, PARNR_F3B_E_BY_ANZ_LANDEWERT) + 0.5));
  double J = Landung * k + Anflug * P(Wettbewerb, PARNR_F3B_E_BY_ANFLUGKOEFF);

  const double S = P(Wettbewerb, PARNR_F3B_E_BY_SOLLFLUGZEIT);
  double F = 0;
  if (T > 0 && T < S + 0.5) F = T;
  // Just above the target both conditions hold and this one decides: with S = 300, a time of 300.3
  // gives 299.7.
  if (T > S && T < 2 * S + 0.5) F = 2 * S - T;
  if (T < P(Wettbewerb, PARNR_F3B_E_BY_MINFLUGZEIT) + 0.5) F = 0;
  // Without a valid landing coefficient the approach marks and the flight time are lost too, not
  // just the landing.
  if (k < 0.5) {
    F = 0;
    J = 0;
  }
  return L_ROUND_GetRound(F + J, 2);
}

double GetRegelRohPunkte_F5B_J_MOD_LANDUNG(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                                           int /*DurchgangNr*/) {
  if (!Wettbewerb || !Wertung) return 0;
  MaxPunktr = PunktrichterFuer(Wettbewerb, 2);
  const double k =
      Landekoeffizient(Wertung->WertungDurchg[1], P(Wettbewerb, PARNR_F5B_J_MOD_LANDEKOEFF));
  const double T1 = Wertung->WertungDurchg[2];
  const double T2 = Wertung->WertungDurchg[3];
  // An invalid landing gives 0 for the whole flight, so neither times nor marks need evaluating.
  if (k < 0.5) return 0;
  const double LT = ZeitpunkteF5B_J(P(Wettbewerb, PARNR_F5B_J_MOD_SOLLFLUGZLAN),
                                    P(Wettbewerb, PARNR_F5B_J_MOD_ZEITABZUGLAN), T2);
  const double GT = ZeitpunkteF5B_J(P(Wettbewerb, PARNR_F5B_J_MOD_SOLLFLUGZTOR),
                                    P(Wettbewerb, PARNR_F5B_J_MOD_ZEITABZUGTOR), T1);
  // One number of marks to keep serves both approach and landing here.
  const std::uint16_t behalten = TruncWord(P(Wettbewerb, PARNR_F5B_J_MOD_ANZ_PUNKTRGEW) + 0.5);
  const double Anflug = MittelDerMarken(
      Wertung, 1, TruncInt(P(Wettbewerb, PARNR_F5B_J_MOD_MAXANFLUGWERT) + 0.5), false, behalten);
  const double Landung = MittelDerMarken(
      Wertung, 2, TruncInt(P(Wettbewerb, PARNR_F5B_J_MOD_MAXLANDUNGWERT) + 0.5), true, behalten);
  const double J = Landung * k + Anflug * P(Wettbewerb, PARNR_F5B_J_MOD_ANFLUGKOEFF);
  return L_ROUND_GetRound(LT + GT + J, 1);
}

double GetRegelRohPunkte_OLDTIMER_FUNFLY(const WettbewerbType* Wettbewerb, WertungType* Wertung,
                                         int /*DurchgangNr*/) {
  if (!Wettbewerb || !Wertung) return 0;
  MaxPunktr = PunktrichterFuer(Wettbewerb, 5);
  double summe = 0;
  // Five marks per judge lie one after another, so three judges fill slots 1 to 15. Which judge
  // gave a mark does not matter for the sum.
  for (int i = 1; i <= 5 * MaxPunktr; ++i) {
    // A reference, so clearing the mark below changes the stored record and not just a copy.
    double& marke = Wertung->WertungPunktr[i];
    if (marke > 99.5) marke = 0; // out of the mark range: cleared in the record too
    // "-" (-1) and an invalid entry (-2) are no marks; they must not cost points.
    if (marke > 0) summe += marke;
  }
  // The average of the judges' totals: totals of 300 and 320 give 310. A skipped mark does not
  // lower the divisor.
  return L_ROUND_GetRound(summe / MaxPunktr, 1);
}

namespace {

using RohpunkteFunktion = double (*)(const WettbewerbType*, WertungType*, int);

struct RohpunkteEintrag {
  int EdvNr;
  RohpunkteFunktion Funktion;
};

// The computing function of every algorithm whose raw points are not simply
// the entry (RegelAlgorithmus::RohpunkteSindEingabe).
constexpr RohpunkteEintrag RohpunkteFunktionen[] = {
    {REGEL_EDV_F3B_A, GetRegelRohPunkte_F3B_A},
    {REGEL_EDV_F3B_E, GetRegelRohPunkte_F3B_E},
    {REGEL_EDV_F3B_E_BAVARIAN_OPEN, GetRegelRohPunkte_F3B_E_BAVARIAN_OPEN},
    {REGEL_EDV_F3J, GetRegelRohPunkte_F3J},
    {REGEL_EDV_OLDTIMER_FUNFLY, GetRegelRohPunkte_OLDTIMER_FUNFLY},
    {REGEL_EDV_F5B_J_BAVARIAN_OPEN, GetRegelRohPunkte_F5B_J_BAVARIAN_OPEN},
    {REGEL_EDV_F5B_J_MOD_LANDUNG, GetRegelRohPunkte_F5B_J_MOD_LANDUNG},
    {REGEL_EDV_F3B_RES, GetRegelRohPunkte_F3B_RES},
    {REGEL_EDV_F5J, GetRegelRohPunkte_F5J},
    {REGEL_EDV_F3B_J, GetRegelRohPunkte_F3B_J},
    {REGEL_EDV_F5B_J, GetRegelRohPunkte_F5B_J},
    {REGEL_EDV_F3B_A_ELEKTRO, GetRegelRohPunkte_F3B_A_ELEKTRO},
};

// Returns null for a number without a table entry; callers must test for that before calling the
// result.
RohpunkteFunktion FunktionZu(int EdvNr) {
  for (const RohpunkteEintrag& e : RohpunkteFunktionen)
    if (e.EdvNr == EdvNr) return e.Funktion;
  return nullptr;
}

} // namespace

bool HatRohpunkteFunktion(int EdvNr) {
  return FunktionZu(EdvNr) != nullptr;
}

double GetRegelRohPunkte(const WettbewerbType* Wettbewerb, WertungType* Wertung, int DurchgangNr) {
  if (!Wettbewerb || !Wertung) return 0;
  const int EdvNr = GetRegelEdvNr(Wettbewerb);
  // Decided before the table lookup, because these rules have no entry there. Their value is
  // rounded to two places.
  if (GetRegelAlgorithmus(EdvNr).RohpunkteSindEingabe)
    return L_ROUND_GetRound(Wertung->WertungDurchg[1], 2);
  const RohpunkteFunktion f = FunktionZu(EdvNr);
  // A rule number that is neither entered directly nor in the table scores 0.
  return f ? f(Wettbewerb, Wertung, DurchgangNr) : 0;
}

} // namespace CalcRohPunkte
