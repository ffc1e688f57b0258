/*
 * Checks how one flight record is turned into raw points under each scoring rule. Small factory
 * functions build a competition with the parameters of a rule, and the tests fill a record with
 * flight values (WertungDurchg) and landing or judge values (WertungPunktr), both from index 1,
 * and compare the result of GetRegelRohPunkte. The round number passed along matters, because some
 * rules allow more time in the fly-offs. The scoring may also change the record, and it keeps the
 * judge count in the shared CalcRohPunkte::MaxPunktr, which the trimming function reads.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "scoring/calcrohpunkte.h"
#include "support/wettbewerb.h"

namespace {

// Rounds 1-5 are preliminary rounds, 6 the open fly-off, 7 the youth fly-off.
constexpr int VORRUNDE = 1;
constexpr int FLYOFF = 6;
constexpr int JUGEND_FLYOFF = 7;

// The parameters go in by position, and what a position means depends on the rule, so a list fits
// only the rule it stands with.
std::unique_ptr<WettbewerbType> Wettbewerb(int EdvNr, std::initializer_list<double> Parameter,
                                           int AnzPunktrichter = 1) {
  auto w =
      testsupport::Wettbewerb().Algorithmus(EdvNr).Runden(5, 1, 7).Parameter(Parameter).Fertig();
  // A count above 0 in the rule would take precedence over the one set on the next line.
  w->RegelPtr->AnzPunktrichter = 0; // the competition's count decides
  w->AnzPunktrichter = AnzPunktrichter;
  return w;
}

// The 2026 defaults of each class, with the youth fly-off offset changed
// where it would otherwise equal the open one.
std::unique_ptr<WettbewerbType> F3B_A(int Edv = REGEL_EDV_F3B_A) {
  return Wettbewerb(Edv, {600, 630, 100, 15, 5, 120, 2, 1, 100, 60, 0, 170});
}
std::unique_ptr<WettbewerbType> F5L() {
  return Wettbewerb(REGEL_EDV_F3B_RES, {390, 540, 100, 15, 5, 0, 2, 1, 100, 0, 0});
}
std::unique_ptr<WettbewerbType> F3J() {
  return Wettbewerb(REGEL_EDV_F3J, {600, 600, 100, 15, 5, 300, 2, 1, 100, 60, 0});
}
std::unique_ptr<WettbewerbType> F5J() {
  return Wettbewerb(REGEL_EDV_F5J, {600, 660, 300, 60, 50, 10, 5, 200, 0.5, 3});
}
std::unique_ptr<WettbewerbType> F3B_J() {
  return Wettbewerb(REGEL_EDV_F3B_J, {420, 240, 60, 1, 50, 25, 10, 1});
}
// The two rule numbers used with this share one parameter list; they differ in the record layout,
// where the second has one more value.
std::unique_ptr<WettbewerbType> F5B_J(int Edv = REGEL_EDV_F5B_J) {
  return Wettbewerb(Edv, {240, 3, 240, 3, 50, 25, 10, 1});
}
std::unique_ptr<WettbewerbType> F3B_E() {
  return Wettbewerb(REGEL_EDV_F3B_E, {200, 50, 25, 10, 1});
}
std::unique_ptr<WettbewerbType> F3B_E_BY(int Punktrichter = 3) {
  return Wettbewerb(REGEL_EDV_F3B_E_BAVARIAN_OPEN, {300, 60, 10, 10, 2, 3, 3, 3}, Punktrichter);
}
std::unique_ptr<WettbewerbType> F5B_J_MOD(int Punktrichter = 3) {
  return Wettbewerb(REGEL_EDV_F5B_J_MOD_LANDUNG, {120, 3, 120, 3, 10, 10, 2, 3, 3, 3},
                    Punktrichter);
}

// One record in the competition's list; Durchg and Punktr fill the columns
// from 1 on.
WertungType& Wertung(WettbewerbType& w, int DurchgangNr, std::initializer_list<double> Durchg,
                     std::initializer_list<double> Punktr = {}) {
  // The record is looked up by round and created if missing. A second call for the same round
  // therefore returns the same record and overwrites only the columns it is given, so tests that
  // need two records use two rounds.
  WertungType& s = *TDataWertungForm::GetPtr(w.WertungRootPtr, DurchgangNr, 1, 0, true);
  int i = 1;
  for (double v : Durchg)
    s.WertungDurchg[i++] = v;
  i = 1;
  for (double v : Punktr)
    s.WertungPunktr[i++] = v;
  return s;
}

double Roh(WettbewerbType& w, int DurchgangNr, std::initializer_list<double> Durchg,
           std::initializer_list<double> Punktr = {}) {
  return GetRegelRohPunkte(&w, &Wertung(w, DurchgangNr, Durchg, Punktr), DurchgangNr);
}

struct Fall {
  int Durchgang;
  std::vector<double> Durchg;
  std::vector<double> Punktr;
  double RohPunkte;
};

// Takes a factory and not a finished competition, so each case starts with a new record and
// nothing the scoring wrote into an earlier one can carry over. Factories with a default argument
// are wrapped in a lambda, because a function passed by name loses its defaults.
template <class Neu> void Pruefe(Neu neu, const std::vector<Fall>& faelle) {
  for (const Fall& f : faelle) {
    auto w = neu();
    WertungType& s = *TDataWertungForm::GetPtr(w->WertungRootPtr, f.Durchgang, 1, 0, true);
    for (std::size_t i = 0; i < f.Durchg.size(); ++i)
      s.WertungDurchg[static_cast<int>(i) + 1] = f.Durchg[i];
    for (std::size_t i = 0; i < f.Punktr.size(); ++i)
      s.WertungPunktr[static_cast<int>(i) + 1] = f.Punktr[i];
    // Only for the failure message: flight values, a bar, then the landing or judge values.
    std::string werte;
    for (double v : f.Durchg)
      werte += std::to_string(v) + " ";
    werte += "|";
    for (double v : f.Punktr)
      werte += " " + std::to_string(v);
    EXPECT_DOUBLE_EQ(GetRegelRohPunkte(w.get(), &s, f.Durchgang), f.RohPunkte)
        << "rule " << w->RegelPtr->EdvNr << " round " << f.Durchgang << ": " << werte;
  }
}

// A second over the target costs a point: 610 gives 590 + 100 for the landing. Times count in
// tenths, but the landing limit forgives a fraction: 630.4 still earns the landing (569.6 + 100),
// 631 does not. The fly-off adds 120 seconds and the youth fly-off 60 to both target and limit, so
// 750 and 690 are the last whole seconds with landing points.
TEST(RohPunkte, F3B_A_FlightAndLandingByRoundClass) {
  Pruefe([] { return F3B_A(); },
         {
             {VORRUNDE, {600}, {0.2}, 700},
             {VORRUNDE, {610}, {0.2}, 690}, // 590 flight points, still landed in time
             {VORRUNDE, {630.4}, {0.2}, 669.6},
             {VORRUNDE, {631}, {0.2}, 569},
             {VORRUNDE, {600.06}, {}, 599.9},
             {VORRUNDE, {1200}, {}, 0},
             {VORRUNDE, {1200.05}, {}, 0},
             {VORRUNDE, {0.05}, {0.2}, 100},
             {VORRUNDE, {0.06}, {0.2}, 100.1},
             {VORRUNDE, {-1}, {-1}, 0},
             {FLYOFF, {720}, {0.2}, 820},
             {FLYOFF, {750}, {0.2}, 790},
             {FLYOFF, {751}, {0.2}, 689},
             {JUGEND_FLYOFF, {660}, {0.2}, 760},
             {JUGEND_FLYOFF, {690}, {0.2}, 730},
             {JUGEND_FLYOFF, {691}, {0.2}, 629},
         });
}

// Each metre above 170 costs 5 points: 180 m takes 50 off the 600. The flight points stop at 0, so
// 40 seconds at 200 m leave just the 100 for the landing. At 610 seconds and 180 m, 590 - 50 + 90
// gives 630.
TEST(RohPunkte, F3B_A_ElektroHeightCostsFlightPointsOnly) {
  Pruefe([] { return F3B_A(REGEL_EDV_F3B_A_ELEKTRO); },
         {
             {VORRUNDE, {600, 170.05}, {0.2}, 700},
             {VORRUNDE, {600, 180}, {0.2}, 650},
             {VORRUNDE, {40, 200}, {0.2}, 100}, // flight points 0, landing kept
             {VORRUNDE, {610, 180}, {3}, 630},
             {FLYOFF, {720, 171}, {0.2}, 815},
         });
}

// At 390 seconds the result is 2 * 390 + 100 = 880. Ten seconds over count like ten seconds short,
// as both leave 380 and give 860. At 541 the landing is lost and 2 * (390 - 151) = 478 remains.
TEST(RohPunkte, F3B_RES_CountsEachSecondTwice) {
  Pruefe(F5L, {
                  {VORRUNDE, {390}, {0.2}, 880},
                  {VORRUNDE, {380}, {0.2}, 860},
                  {VORRUNDE, {400}, {0.2}, 860},
                  {VORRUNDE, {541}, {0.2}, 478},
                  {FLYOFF, {390}, {0.2}, 880}, // no fly-off offset in this class
              });
}

// Going over the time does not reduce the flight points here but costs the landing: 600.4 still
// counts as 600, while 600.5 earns the 600 alone. At 1200.5 the flight points are gone as well.
// The open fly-off has 300 seconds more, so 900 + 100 gives 1000.
TEST(RohPunkte, F3J_OvertimeEarnsTheWorkingTime) {
  Pruefe(F3J, {
                  {VORRUNDE, {600}, {0.2}, 700},
                  {VORRUNDE, {600.4}, {0.2}, 700},
                  {VORRUNDE, {600.5}, {0.2}, 600},
                  {VORRUNDE, {1200.4}, {0.2}, 600},
                  {VORRUNDE, {1200.5}, {0.2}, 0},
                  {VORRUNDE, {0.05}, {0.2}, 100},
                  {FLYOFF, {900}, {0.2}, 1000},
                  {JUGEND_FLYOFF, {660}, {0.2}, 760},
                  {JUGEND_FLYOFF, {700}, {0.2}, 660},
              });
}

// Time and height are cut to whole numbers: 599 - 120 * 0.5 + 50 = 589. Above 200 m a metre costs
// 3, so 201 m costs 103. A penalty larger than the flight leaves the landing points: 30 seconds at
// 300 m give 50. A missing or invalid height makes the whole result 0.
TEST(RohPunkte, F5J_TimeHeightAndLandingLimits) {
  Pruefe(F5J, {
                  {VORRUNDE, {599.9, 120.7}, {0.5}, 589},
                  {VORRUNDE, {599.9, 250}, {0.5}, 399}, // 250 penalty: 100 + 50 * 3
                  {VORRUNDE, {599.9, 200}, {0.5}, 549},
                  {VORRUNDE, {599.9, 201}, {0.5}, 546},
                  {VORRUNDE, {605, 100}, {0.5}, 550}, // working time, no landing points
                  {VORRUNDE, {660.1, 100}, {0.5}, 550},
                  {VORRUNDE, {660.2, 100}, {0.5}, 0},
                  {VORRUNDE, {599.9, 0}, {0.5}, 0},   // no height
                  {VORRUNDE, {599.9, 0.9}, {0.5}, 0}, // below one metre
                  {VORRUNDE, {599.9, -2}, {0.5}, 0},  // invalid log
                  {VORRUNDE, {599.9, 100}, {-2}, 0},  // beyond 75 m
                  {VORRUNDE, {-1, 100}, {0.5}, 0},
                  {VORRUNDE, {30, 300}, {0.5}, 50}, // penalty beyond the flight
                  {VORRUNDE, {30, 30}, {0.5}, 65},
                  {FLYOFF, {899.9, 100}, {0.5}, 899},
                  {JUGEND_FLYOFF, {660, 100}, {0.5}, 660},
              });
}

// The scoring writes to the record here. 660.2 gives 0 but stays as entered, while 661 is replaced
// by -2, the mark for an invalid entry. A later pass has to accept that mark and give 0 again.
TEST(RohPunkte, F5J_OverFlightIsMarkedInTheRecord) {
  auto w = F5J();
  WertungType& knapp = Wertung(*w, VORRUNDE, {660.2, 100}, {0.5});
  EXPECT_EQ(GetRegelRohPunkte(w.get(), &knapp, VORRUNDE), 0);
  EXPECT_EQ(knapp.WertungDurchg[1], 660.2);

  WertungType& ueber = Wertung(*w, 2, {661, 100}, {0.5});
  EXPECT_EQ(GetRegelRohPunkte(w.get(), &ueber, 2), 0);
  EXPECT_EQ(ueber.WertungDurchg[1], -2);
  EXPECT_EQ(GetRegelRohPunkte(w.get(), &ueber, 2), 0); // stays 0 on the next pass
}

// The first value earns 50 at 0, 25 at 91 and nothing at 180. From that the distance takes one
// point per full ten, so 35 costs 3: 410 + 50 - 3 = 457. At 180 there is nothing left to take
// from, and the result stays 410 and does not sink to 407.
TEST(RohPunkte, F3B_J_RotationRasterAndTime) {
  Pruefe(F3B_J, {
                    {VORRUNDE, {0, 410}, {35}, 457},
                    {VORRUNDE, {91, 410}, {35}, 432},
                    {VORRUNDE, {180, 410}, {35}, 410},
                    {VORRUNDE, {0, 430}, {0}, 460},
                    {VORRUNDE, {0, 0}, {0}, 0},
                    {VORRUNDE, {0, 900}, {0}, 50}, // time points below 0 count as 0
                    {FLYOFF, {0, 660}, {0}, 710},
                    {JUGEND_FLYOFF, {0, 480}, {0}, 530},
                });
}

// Two timed parts of 240 each lose 3 points per second: 250 in the first gives 210 + 240 + 50 =
// 500, and 100 in the second brings that part to 0, not below. The other variant has an extra
// bonus value before the last one, which adds 10 in its first case.
TEST(RohPunkte, F5B_J_GateLandingTimeAndBonus) {
  Pruefe([] { return F5B_J(); }, {
                                     {VORRUNDE, {240, 240, 0, 0}, {}, 530},
                                     {VORRUNDE, {250, 240, 0, 0}, {}, 500},
                                     {VORRUNDE, {240, 230, 35, 91}, {}, 472},
                                     {VORRUNDE, {240, 100, 0, 0}, {}, 290},
                                     {VORRUNDE, {0, 0, 0, 0}, {}, 0},
                                     {FLYOFF, {240, 240, 0, 0}, {}, 530},
                                 });
  Pruefe([] { return F5B_J(REGEL_EDV_F5B_J_BAVARIAN_OPEN); },
         {
             {VORRUNDE, {240, 240, 0, 10, 0}, {}, 540},
             {VORRUNDE, {240, 240, 35, 0, 91}, {}, 502},
             {VORRUNDE, {240, 240, 0, 0, 180}, {}, 480},
         });
}

// Up to 200.5 the points equal the time, and from 200.6 the excess is taken off 200: 199.4 + 50 =
// 249.4. A distance of 600 would cost 60, more than the 50 available, so the landing ends at 0.
TEST(RohPunkte, F3B_E_DistanceTimeAndCompetitionDecimals) {
  Pruefe(F3B_E, {
                    {VORRUNDE, {200, 35, 0}, {}, 247},
                    {VORRUNDE, {210, 35, 91}, {}, 212},
                    {VORRUNDE, {200.5, 0, 0}, {}, 250.5},
                    {VORRUNDE, {200.6, 0, 0}, {}, 249.4},
                    {VORRUNDE, {399.4, 0, 180}, {}, 0.6},
                    {VORRUNDE, {399.5, 0, 180}, {}, 0},
                    {VORRUNDE, {0.4, 0, 0}, {}, 0}, // not flown: no landing either
                    {VORRUNDE, {200, 0, -1}, {}, 200},
                    {VORRUNDE, {200, 0, -2}, {}, 200},
                    {VORRUNDE, {200, 600, 0}, {}, 200},
                });
  // Both calls below write the same record, so the number of decimals set in the competition is
  // what changes the rounding: 250.4 becomes 250, and 173.45 keeps both places.
  auto w = F3B_E();
  w->AnzNachkomma = 0;
  EXPECT_EQ(Roh(*w, VORRUNDE, {200.4, 0, 0}), 250);
  w->AnzNachkomma = 2;
  EXPECT_DOUBLE_EQ(Roh(*w, VORRUNDE, {123.45, 0, 0}), 173.45);
}

// The first flight value, 1 to 3 after rounding, multiplies the mean landing mark; the mean
// approach mark is always doubled. Other values make the whole result 0. A mark that is out of
// range or missing counts as 0 but its judge still counts in the mean: with one 11 and two 9s the
// landing mean is 18 / 3 = 6, which leads to 322.67.
TEST(RohPunkte, F3B_E_BavarianOpenJudgedLanding) {
  // Approach marks at odd, landing marks at even indices, one pair per judge.
  Pruefe([] { return F3B_E_BY(); },
         {
             {VORRUNDE, {2, 300}, {8, 9, 8, 9, 8, 9}, 334}, // 300 + 9 * 2 + 8 * 2
             {VORRUNDE, {3, 300}, {8, 9, 8, 9, 8, 9}, 343},
             {VORRUNDE, {2, 310}, {8, 9, 8, 9, 8, 9}, 324},
             {VORRUNDE, {2, 600.5}, {8, 9, 8, 9, 8, 9}, 34},
             {VORRUNDE, {2, 60.4}, {8, 9, 8, 9, 8, 9}, 34}, // below the minimum time
             {VORRUNDE, {2, 60.5}, {8, 9, 8, 9, 8, 9}, 94.5},
             {VORRUNDE, {0, 300}, {8, 9, 8, 9, 8, 9}, 0},
             {VORRUNDE, {3.6, 300}, {8, 9, 8, 9, 8, 9}, 0},
             {VORRUNDE, {0.4, 300}, {8, 9, 8, 9, 8, 9}, 0},
             {VORRUNDE, {2, 300}, {8.9, 8.5, 8.9, 8.5, 8.9, 8.5}, 334}, // truncated / rounded
             {VORRUNDE, {2, 300}, {11, 11, 8, 9, 8, 9}, 322.67},        // out of range: 0
             {VORRUNDE, {2, 300}, {-1, -1, 9, 6, 9, 6}, 320},
             {VORRUNDE, {2, 300}, {8, 9, 8, 9, 8, 9, 1, 1}, 334}, // fourth judge not counted
         });
  // Five judges, three marks kept: the lowest and the highest drop out.
  Pruefe([] { return F3B_E_BY(5); }, {
                                         {VORRUNDE, {1, 300}, {7, 7, 9, 9, 8, 8, 9, 9, 6, 6}, 324},
                                         {VORRUNDE, {1, 300}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 300},
                                     });
}

// Two parts of 120 with 3 points lost per second come before the judged landing, so 130 in the
// first part gives 90 + 120 + 34 = 244. With five judges the lowest and highest marks drop out and
// both means are 8: 240 + 8 * 1 + 8 * 2 = 264.
TEST(RohPunkte, F5B_J_ModLandungJudgedLanding) {
  Pruefe([] { return F5B_J_MOD(); },
         {
             {VORRUNDE, {2, 120, 120}, {8, 9, 8, 9, 8, 9}, 274}, // 240 + 9 * 2 + 8 * 2
             {VORRUNDE, {2, 130, 120}, {8, 9, 8, 9, 8, 9}, 244},
             {VORRUNDE, {0, 120, 120}, {8, 9, 8, 9, 8, 9}, 0},
             {VORRUNDE, {3.6, 120, 120}, {8, 9, 8, 9, 8, 9}, 0},
             {VORRUNDE, {2, 120, 120}, {11, 11, 11, 11, 11, 11}, 240},
             {FLYOFF, {1, 120, 120}, {10, 10, 10, 10, 10, 10}, 270},
         });
  Pruefe([] { return F5B_J_MOD(5); },
         {
             {VORRUNDE, {1, 120, 120}, {7, 7, 9, 9, 8, 8, 9, 9, 6, 6}, 264},
         });
}

TEST(RohPunkte, OldtimerFunflyAveragesOverTheJudges) {
  auto w = Wettbewerb(REGEL_EDV_OLDTIMER_FUNFLY, {}, 2);
  // Five marks in a row belong to one judge: indices 1 to 5 to the first, 6 to 10 to the second.
  // The 120 is out of range, and index 11 lies beyond the two judges.
  WertungType& s = Wertung(*w, VORRUNDE, {}, {10, 20, 30, 40, 50, 120, 5, 5, 5, 5, 99});
  EXPECT_EQ(GetRegelRohPunkte(w.get(), &s, VORRUNDE), 85); // (150 + 0 + 20) / 2
  EXPECT_EQ(s.WertungPunktr[6], 0);                        // cleared in the record
  EXPECT_EQ(s.WertungPunktr[11], 99);                      // not a mark of these judges

  // "-" and an invalid entry are no marks; they cost nothing.
  WertungType& leer = Wertung(*w, 2, {}, {10, -1, -2, 10, 10, 10, 10, 10, 10, 10});
  // The seven marks left for counting and one more make 80, halved to 40; the divisor stays the
  // number of judges although two marks are missing.
  EXPECT_EQ(GetRegelRohPunkte(w.get(), &leer, 2), 40);
  EXPECT_EQ(leer.WertungPunktr[2], -1);
}

TEST(RohPunkte, DirectValueRules) {
  for (int edv : {REGEL_EDV_MANUELLE_EINGABE, REGEL_EDV_GESAMTWERTUNG}) {
    auto w = Wettbewerb(edv, {});
    EXPECT_EQ(Roh(*w, VORRUNDE, {87.346}), 87.35) << edv;
    // A negative value passes through as entered, in the fly-off too.
    EXPECT_EQ(Roh(*w, FLYOFF, {-12.5}), -12.5) << edv;
  }
}

TEST(RohPunkte, NothingWithoutCompetitionRuleRecordOrKnownAlgorithm) {
  auto w = F3B_A();
  WertungType& s = Wertung(*w, VORRUNDE, {600}, {0.2});
  EXPECT_EQ(GetRegelRohPunkte(nullptr, &s, VORRUNDE), 0);
  EXPECT_EQ(GetRegelRohPunkte(w.get(), nullptr, VORRUNDE), 0);
  // None of these numbers selects a scoring rule, so the result is 0 even though the record holds
  // a valid flight.
  for (int edv : {-1, 0, 15, 99}) {
    w->RegelPtr->EdvNr = edv;
    EXPECT_EQ(GetRegelRohPunkte(w.get(), &s, VORRUNDE), 0) << edv;
  }
  // Has to come last, since the loop above still writes through RegelPtr.
  w->RegelPtr.reset();
  EXPECT_EQ(GetRegelRohPunkte(w.get(), &s, VORRUNDE), 0);
}

// Counts below 1 become 1. Rules with two marks per judge take at most 8 judges, which is 16
// marks, and the one with five marks per judge at most 3, which is 15. A count in the rule wins
// over the competition's, as with 5 against 10.
TEST(RohPunkte, JudgeCountIsHeldToWhatARecordHolds) {
  struct Fall {
    int Edv;
    int RegelPunktrichter;
    int WettbPunktrichter;
    int MaxPunktr;
  };
  const Fall faelle[] = {
      {REGEL_EDV_F3B_E_BAVARIAN_OPEN, 0, 0, 1},  {REGEL_EDV_F3B_E_BAVARIAN_OPEN, 0, -4, 1},
      {REGEL_EDV_F3B_E_BAVARIAN_OPEN, 0, 10, 8}, {REGEL_EDV_F3B_E_BAVARIAN_OPEN, 5, 10, 5},
      {REGEL_EDV_F5B_J_MOD_LANDUNG, 0, 0, 1},    {REGEL_EDV_F5B_J_MOD_LANDUNG, 0, 10, 8},
      {REGEL_EDV_OLDTIMER_FUNFLY, 0, 0, 1},      {REGEL_EDV_OLDTIMER_FUNFLY, 0, 10, 3},
      {REGEL_EDV_OLDTIMER_FUNFLY, 2, 10, 2},
  };
  for (const Fall& f : faelle) {
    // The ten parameters and the three flight values below serve each of the rules in the table,
    // so a result above 0 is all that can be asked of them together.
    auto w = Wettbewerb(f.Edv, {300, 60, 10, 10, 2, 3, 3, 3, 3, 3}, f.WettbPunktrichter);
    w->RegelPtr->AnzPunktrichter = f.RegelPunktrichter;
    WertungType& s = Wertung(*w, VORRUNDE, {2, 300, 300}, {});
    s.WertungPunktr.fill(10);
    const double r = GetRegelRohPunkte(w.get(), &s, VORRUNDE);
    // Shared by all calculations and set by the call just made, so it has to be read before the
    // next one.
    EXPECT_EQ(CalcRohPunkte::MaxPunktr, f.MaxPunktr) << f.Edv << " " << f.WettbPunktrichter;
    EXPECT_GT(r, 0);
  }
  // Every mark slot full, every judge counted: Funfly's three judges give 3 x 50 / 3.
  auto w = Wettbewerb(REGEL_EDV_OLDTIMER_FUNFLY, {}, 10);
  WertungType& s = Wertung(*w, VORRUNDE, {}, {});
  s.WertungPunktr.fill(10);
  EXPECT_EQ(GetRegelRohPunkte(w.get(), &s, VORRUNDE), 50);
}

// Drops the lowest mark, then the highest, in turn until the wanted number is left, and sets
// dropped marks to -1. Among equal marks the one with the lower index goes first: 7, 9, 8, 9, 6
// loses the 6 and then the first 9. Asking for more marks than there are changes nothing.
TEST(Bewertungen, TrimmingDropsLowestThenHighest) {
  struct Fall {
    std::uint16_t Punktrichter;
    std::vector<std::int32_t> Marken;
    std::uint16_t Gewuenscht;
    // The returned count, which can be lower than the marks still standing: five zeros trimmed to
    // three return 3 while four zeros remain.
    std::uint16_t Rest;
    std::vector<std::int32_t> Danach;
  };
  const Fall faelle[] = {
      {5, {7, 9, 8, 9, 6}, 3, 3, {7, -1, 8, 9, -1}},
      {3, {7, 9, 8}, 3, 3, {7, 9, 8}},
      {3, {7, 9, 8}, 5, 3, {7, 9, 8}},
      {4, {5, 5, 5, 5}, 1, 1, {-1, -1, -1, 5}},
      {4, {5, 2, 8, 2}, 2, 2, {5, -1, -1, 2}},
      // Nothing above 0 to drop as highest: index 1 stands in, the sum stays 0.
      {5, {0, 0, 0, 0, 0}, 3, 3, {-1, 0, 0, 0, 0}},
      {5, {0, 0, 0, 0, 0}, 1, 1, {-1, -1, 0, 0, 0}},
      {5, {0, 0, 0, 0, 4}, 3, 3, {-1, 0, 0, 0, -1}},
      {0, {7, 9}, 1, 0, {7, 9}},
      {200, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2, 2, {-1, -1, -1, -1, 5, 6, -1, -1, -1, -1}},
  };
  for (const Fall& f : faelle) {
    // The slots behind the marks of a case stay -1, the value for no mark.
    CalcRohPunkte::BewertungenTyp m = CalcRohPunkte::BewertungenTyp::Alle(-1);
    for (std::size_t i = 0; i < f.Marken.size(); ++i)
      m[static_cast<int>(i) + 1] = f.Marken[i];
    // The trimming takes the number of judges from here and not as an argument, so it has to be
    // set before each call. With 200 set and ten marks given, four low and four high ones go, and
    // 5 and 6 remain.
    CalcRohPunkte::MaxPunktr = f.Punktrichter;
    EXPECT_EQ(ErmittlePassendeBewertungen(m, f.Gewuenscht), f.Rest)
        << f.Punktrichter << " judges, keep " << f.Gewuenscht;
    for (std::size_t i = 0; i < f.Danach.size(); ++i)
      EXPECT_EQ(m[static_cast<int>(i) + 1], f.Danach[i])
          << f.Punktrichter << " judges, keep " << f.Gewuenscht << ", index " << i + 1;
  }
}

} // namespace
