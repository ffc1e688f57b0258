/*
 * Checks the landing score in both directions: from a recorded time, distance and rotation to
 * points, and from a typed score back to a distance. Small builders make competitions for single
 * rules, and the Landepunkte helper writes one score record and has it evaluated. The rule number
 * selects the scale and the columns read, while the round number selects the time limit and, for
 * F3B-A, the fine or coarse scale. The round-trip test joins both directions, so a change to step
 * boundaries in one of them has to be matched in the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "foundation/codec.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/landepunkte.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "support/wettbewerb.h"

namespace {

// Rounds 1-5 are preliminary rounds, 6 the open fly-off, 7 and later youth
// fly-offs.
constexpr int VORRUNDE = 1;
constexpr int FLYOFF = 6;
constexpr int JUGEND_FLYOFF = 7;

std::unique_ptr<WettbewerbType> Wettbewerb(int EdvNr, std::initializer_list<double> Parameter) {
  return testsupport::Wettbewerb().Algorithmus(EdvNr).Runden(5, 1, 7).Parameter(Parameter).Fertig();
}

// F3B-A 2026 with a youth offset that differs from the open one, so that the
// two fly-off kinds can be told apart.
std::unique_ptr<WettbewerbType> F3B_A(double FeinNurFlyOff = 0) {
  // Parameter 11 picks the scale: 0 gives the fine one in every round, 1 keeps it for the open
  // fly-off. The latest landing time is parameter 2, plus parameter 6 (120 s) in the open fly-off
  // or parameter 10 (60 s) in a youth one.
  return Wettbewerb(REGEL_EDV_F3B_A,
                    {600, 630, 100, 15, 5, 120, 2, 1, 100, 60, FeinNurFlyOff, 170});
}
std::unique_ptr<WettbewerbType> F5J() {
  return Wettbewerb(REGEL_EDV_F5J, {600, 660, 300, 300, 50, 10, 5, 200, 0.5, 3});
}
std::unique_ptr<WettbewerbType> F3B_J() {
  return Wettbewerb(REGEL_EDV_F3B_J, {420, 240, 240, 1, 50, 25, 10, 1});
}

WertungType& Wertung(WettbewerbType& w, int DurchgangNr) {
  // Passing true creates a missing record, which the dereference relies on. The competition's list
  // owns it, so the reference must not outlive w.
  return *TDataWertungForm::GetPtr(w.WertungRootPtr, DurchgangNr, 1, 0, true);
}

// Fills the columns that F3B-A and F5J read. The F3B-J and F5B-J rules use other columns, so their
// test writes the record itself.
double Landepunkte(WettbewerbType& w, int DurchgangNr, double T, double D) {
  WertungType& s = Wertung(w, DurchgangNr);
  s.WertungDurchg[1] = T;
  s.WertungPunktr[1] = D;
  return CalcLandepunkteAusAbstand(&w, &s, DurchgangNr);
}

TEST(Landepunkte, DistanceScalesAndTheirStepBoundaries) {
  struct Fall {
    double FeinNurFlyOff;
    int Durchgang;
    double D;
    double Punkte;
  };
  // A step includes its upper edge plus a tolerance of half a centimetre: 0.205 still gives 100,
  // 0.21 gives 99. Fine steps end at 2.0 m with 100 - 9 = 91; the metre from there to 3.0 gives
  // 90, and each further metre costs 5, down to 90 - 12 * 5 = 30 at 15 m. The coarse scale starts
  // with 100 up to 1 m and loses 5 per metre.
  const Fall faelle[] = {
      // Fine scale in every round: 0.2 m steps up to 2 m, then metres.
      {0, VORRUNDE, 0.01, 100},
      {0, VORRUNDE, 0.2, 100},
      {0, VORRUNDE, 0.205, 100},
      {0, VORRUNDE, 0.21, 99},
      {0, VORRUNDE, 1.2, 95},
      {0, VORRUNDE, 2.0, 91},
      {0, VORRUNDE, 2.005, 91},
      {0, VORRUNDE, 2.1, 90},
      {0, VORRUNDE, 3.0, 90},
      {0, VORRUNDE, 3.01, 85},
      {0, VORRUNDE, 15.0, 30},
      {0, VORRUNDE, 15.01, 0},
      {0, VORRUNDE, 0.005, 0}, // no distance entered
      {0, VORRUNDE, -1, 0},
      {0, VORRUNDE, -2, 0},
      // Fine scale only in the open fly-off.
      {1, VORRUNDE, 0.2, 100},
      {1, VORRUNDE, 1.0, 100},
      {1, VORRUNDE, 1.01, 95},
      {1, VORRUNDE, 2.0, 95},
      {1, JUGEND_FLYOFF, 1.01, 95},
      {1, FLYOFF, 0.21, 99},
      {1, FLYOFF, 2.1, 90},
  };
  for (const Fall& f : faelle) {
    auto w = F3B_A(f.FeinNurFlyOff);
    EXPECT_DOUBLE_EQ(Landepunkte(*w, f.Durchgang, 600, f.D), f.Punkte)
        << "P11=" << f.FeinNurFlyOff << " round " << f.Durchgang << " D=" << f.D;
  }
}

TEST(Landepunkte, LatestLandingTimeFollowsTheRoundClass) {
  struct Fall {
    int Durchgang;
    double T;
    double Punkte;
  };
  // Time is rounded to whole seconds before the comparison, so each limit holds up to .4 and fails
  // at .5. The limits are 630, 630 + 120 = 750 and 630 + 60 = 690 s. A time of -1 does not cost
  // the landing points under this rule.
  const Fall faelle[] = {
      {VORRUNDE, 630.4, 100},    {VORRUNDE, 630.5, 0},
      {VORRUNDE, -1, 100},       {FLYOFF, 750.4, 100},
      {FLYOFF, 750.5, 0},        {JUGEND_FLYOFF, 690.4, 100},
      {JUGEND_FLYOFF, 690.5, 0}, {JUGEND_FLYOFF + 5, 690.4, 100},
  };
  for (const Fall& f : faelle) {
    auto w = F3B_A();
    EXPECT_DOUBLE_EQ(Landepunkte(*w, f.Durchgang, f.T, 0.2), f.Punkte)
        << "round " << f.Durchgang << " T=" << f.T;
  }
}

TEST(Landepunkte, F5JScaleTimeLimitsAndFarLanding) {
  struct Fall {
    int Durchgang;
    double T;
    double D;
    double Punkte;
  };
  // The result can be negative: a distance of -2 is handed on as -2 instead of becoming 0, which
  // F3B-A does. The limit is 600 s, or 600 + 300 = 900 s in the fly-off. Unlike F3B-A, a time of
  // -1 scores nothing, while -0.4 rounds to 0 and still counts.
  const Fall faelle[] = {
      {VORRUNDE, 599.9, 0.5, 50},
      {VORRUNDE, 599.9, 1.005, 50},
      {VORRUNDE, 599.9, 1.01, 45},
      {VORRUNDE, 599.9, 10.0, 5},
      {VORRUNDE, 599.9, 10.01, 0},
      {VORRUNDE, 599.9, 0, 0},
      {VORRUNDE, 599.9, -2, -2}, // beyond 75 m
      {VORRUNDE, 600.4, 0.5, 50},
      {VORRUNDE, 600.5, 0.5, 0}, // beyond the working time: no landing
                                 // points
      {VORRUNDE, -1, 0.5, 0},
      {VORRUNDE, -0.4, 0.5, 50},
      {FLYOFF, 900.4, 0.5, 50},
      {FLYOFF, 900.5, 0.5, 0},
  };
  for (const Fall& f : faelle) {
    auto w = F5J();
    EXPECT_DOUBLE_EQ(Landepunkte(*w, f.Durchgang, f.T, f.D), f.Punkte)
        << "round " << f.Durchgang << " T=" << f.T << " D=" << f.D;
  }
}

TEST(Landepunkte, RotationAndRasterReadTheirRulesColumns) {
  struct Fall {
    double T;
    double D;
    double R;
    double Punkte;
  };
  // Each full 10 cm costs one point and the second rotation class costs 25: 35 cm gives 50 - 3 =
  // 47, or 22 with R = 91. A distance of 0 is a perfect landing here, not a missing entry as in
  // the metre rules. The time must reach 0.05 s for the landing to count.
  const Fall faelle[] = {
      {410, 35, 0, 47},  {410, 35, 91, 22}, {410, 35, 180, 0}, {410, 0, 0, 50},
      {410, 9.9, 0, 50}, {410, 10, 0, 49},  {410, 490, 0, 1},  {410, 500, 0, 0},
      {410, 35, -1, 0},  {410, -1, 0, 0},   {0.04, 0, 0, 0},   {0.05, 0, 0, 50},
  };
  for (const Fall& f : faelle) {
    // The three rules keep time, distance and rotation in different columns.
    auto j = F3B_J();
    WertungType& sj = Wertung(*j, VORRUNDE);
    sj.WertungDurchg[1] = f.R;
    sj.WertungDurchg[2] = f.T;
    sj.WertungPunktr[1] = f.D;
    EXPECT_DOUBLE_EQ(CalcLandepunkteAusAbstand(j.get(), &sj, VORRUNDE), f.Punkte)
        << "F3B-J T=" << f.T << " D=" << f.D << " R=" << f.R;

    auto b = Wettbewerb(REGEL_EDV_F5B_J, {240, 3, 240, 3, 50, 25, 10, 1});
    WertungType& sb = Wertung(*b, VORRUNDE);
    sb.WertungDurchg[2] = f.T;
    sb.WertungDurchg[3] = f.D;
    sb.WertungDurchg[4] = f.R;
    EXPECT_DOUBLE_EQ(CalcLandepunkteAusAbstand(b.get(), &sb, VORRUNDE), f.Punkte)
        << "F5B-J T=" << f.T << " D=" << f.D << " R=" << f.R;

    b->RegelPtr->EdvNr = REGEL_EDV_F5B_J_BAVARIAN_OPEN;
    // Reading the rotation from this column by mistake would give 47 instead of 22 for R = 91.
    sb.WertungDurchg[4] = 0; // the bonus column there
    sb.WertungDurchg[5] = f.R;
    EXPECT_DOUBLE_EQ(CalcLandepunkteAusAbstand(b.get(), &sb, VORRUNDE), f.Punkte)
        << "F5B-J Bavarian Open T=" << f.T << " D=" << f.D << " R=" << f.R;
  }
}

TEST(Landepunkte, NothingWithoutCompetitionRecordOrLandingRule) {
  auto w = F3B_A();
  WertungType& s = Wertung(*w, VORRUNDE);
  // These values earn 100 points under F3B-A, so each 0 below comes from the missing argument or
  // the changed rule.
  s.WertungDurchg[1] = 600;
  s.WertungPunktr[1] = 0.2;
  EXPECT_EQ(CalcLandepunkteAusAbstand(nullptr, &s, VORRUNDE), 0);
  EXPECT_EQ(CalcLandepunkteAusAbstand(w.get(), nullptr, VORRUNDE), 0);
  for (int edv :
       {REGEL_EDV_F3B_E, REGEL_EDV_F3B_E_BAVARIAN_OPEN, REGEL_EDV_OLDTIMER_FUNFLY,
        REGEL_EDV_MANUELLE_EINGABE, REGEL_EDV_GESAMTWERTUNG, REGEL_EDV_F5B_J_MOD_LANDUNG, 0, 15}) {
    w->RegelPtr->EdvNr = edv;
    EXPECT_EQ(CalcLandepunkteAusAbstand(w.get(), &s, VORRUNDE), 0) << edv;
  }
  w->RegelPtr.reset();
  EXPECT_EQ(CalcLandepunkteAusAbstand(w.get(), &s, VORRUNDE), 0);
}

TEST(Landepunkte, AbsurdParametersCannotStallTheStepCount) {
  auto w = F3B_A(1);
  // The huge limit lets 1e200 m count as a scoring distance. Its steps have to be calculated,
  // since counting them one by one would not end. The score is not cut off at 0: about 100 - 5 *
  // 1e200.
  w->Parameter[PARNR_F3B_A_LANDEABSTAND] = 1e300;
  const double p = Landepunkte(*w, VORRUNDE, 600, 1e200);
  EXPECT_TRUE(std::isfinite(p));
  EXPECT_LT(p, -1e199);
}

std::u16string Abstand(const WettbewerbType* w, int DurchgangNr, const char* Eingabe) {
  return CalcAbstandAusLandepunkte(w, DurchgangNr, Utf8ToU16(Eingabe));
}

TEST(AbstandAusLandepunkte, LandingPointValuesBecomeDistances) {
  struct Fall {
    double FeinNurFlyOff;
    int Durchgang;
    const char* Eingabe;
    const char* Abstand;
  };
  // A score becomes the farthest distance that still earns it, so 90 gives 3, not 2.1. A value
  // between two steps goes to the next lower one: 97 on the coarse scale is treated as 95 and
  // gives 2. Values outside 30 to 100 are kept as distances.
  const Fall faelle[] = {
      {0, VORRUNDE, "100", "0.2"},
      {0, VORRUNDE, "97", "0.8"},
      {0, VORRUNDE, "95", "1.2"},
      {0, VORRUNDE, "91", "2"},
      {0, VORRUNDE, "90", "3"},
      {0, VORRUNDE, "30", "15"},
      {1, VORRUNDE, "97", "2"},
      {1, VORRUNDE, "95", "2"},
      {1, VORRUNDE, "100", "1"},
      {1, FLYOFF, "95", "1.2"},
      {1, JUGEND_FLYOFF, "95", "2"},
      // Not a landing-point value: a distance, tidied up.
      {0, VORRUNDE, "12", "12"},
      {0, VORRUNDE, "29", "29"},
      {0, VORRUNDE, "101", "101"},
      {0, VORRUNDE, "3 5", "3.5"},
      {0, VORRUNDE, " 3 5 ", "3.5"},
      {0, VORRUNDE, "3,5", "3,5"},
      {0, VORRUNDE, "-", "-"},
      {0, VORRUNDE, "", ""},
  };
  for (const Fall& f : faelle) {
    auto w = F3B_A(f.FeinNurFlyOff);
    EXPECT_EQ(U16ToUtf8(Abstand(w.get(), f.Durchgang, f.Eingabe)), f.Abstand)
        << "P11=" << f.FeinNurFlyOff << " round " << f.Durchgang << " entry «" << f.Eingabe << "»";
  }
  auto f5j = F5J();
  // 15 is the lowest entry read as a score, giving 1 + (50 - 15) / 5 = 8 m. 14 stays a distance
  // although the scale itself goes down to 5 points at 10 m.
  for (auto [e, a] : {std::pair{"50", "1"},
                      {"45", "2"},
                      {"15", "8"},
                      {"14", "14"},
                      {"51", "51"},
                      {" 4 5", "4.5"}})
    EXPECT_EQ(U16ToUtf8(Abstand(f5j.get(), VORRUNDE, e)), a) << "F5J «" << e << "»";
}

TEST(AbstandAusLandepunkte, CentimetreRulesRejectDistancesThatScoreNothing) {
  // The limit is where the points run out: 50 steps of 10 cm make 500, which is still accepted.
  // The F3B-J parameters serve all three rules because 5 to 8 hold the same values in each.
  for (int edv : {REGEL_EDV_F3B_J, REGEL_EDV_F5B_J, REGEL_EDV_F5B_J_BAVARIAN_OPEN}) {
    auto w = F3B_J();
    w->RegelPtr->EdvNr = edv;
    for (auto [e, a] : {std::pair{"35", "35"},
                        {"500", "500"},
                        {"501", "-"},
                        {"-5", "-"},
                        {"0", "0"},
                        {" 3 5 ", "3.5"}})
      EXPECT_EQ(U16ToUtf8(Abstand(w.get(), VORRUNDE, e)), a) << edv << " «" << e << "»";
  }
}

TEST(AbstandAusLandepunkte, OtherRulesAndNoCompetitionPassTheEntryThrough) {
  EXPECT_EQ(U16ToUtf8(Abstand(nullptr, 1, " 3 5 ")), " 3 5 ");
  for (int edv : {REGEL_EDV_F3B_E, REGEL_EDV_OLDTIMER_FUNFLY, REGEL_EDV_MANUELLE_EINGABE, 0}) {
    auto w = F3B_A();
    w->RegelPtr->EdvNr = edv;
    EXPECT_EQ(U16ToUtf8(Abstand(w.get(), VORRUNDE, " 95 ")), " 95 ") << edv;
  }
  auto ohneRegel = F3B_A();
  ohneRegel->RegelPtr.reset();
  EXPECT_EQ(U16ToUtf8(Abstand(ohneRegel.get(), VORRUNDE, "95")), "95");
}

TEST(AbstandAusLandepunkte, ZeroDeductionLeavesTheEntryAsTyped) {
  auto w = F3B_A(1);
  // Without a deduction a score no longer points to one distance, so 95 is not converted.
  w->Parameter[PARNR_F3B_A_LANDEABZUG] = 0;
  EXPECT_EQ(U16ToUtf8(Abstand(w.get(), VORRUNDE, "95")), "95");
  auto j = F3B_J();
  j->Parameter[PARNR_F3B_J_LANDEABZUG] = 0; // every distance scores the same
  EXPECT_EQ(U16ToUtf8(Abstand(j.get(), VORRUNDE, "9999")), "9999");
}

// Every landing-point value a scale can give leads back to a distance that
// earns exactly that value.
TEST(AbstandAusLandepunkte, RoundTripOverEveryReachableValue) {
  struct Skala {
    std::unique_ptr<WettbewerbType> w;
    int Durchgang;
    std::vector<int> Werte;
  };
  std::vector<Skala> skalen;
  std::vector<int> fein, grob, f5j;
  for (int a = 100; a >= 91; --a)
    fein.push_back(a);
  for (int a = 90; a >= 30; a -= 5)
    fein.push_back(a);
  for (int a = 100; a >= 30; a -= 5)
    grob.push_back(a);
  // Stops at 15 because lower F5J values are taken as distances and would not come back as scores.
  for (int a = 50; a >= 15; a -= 5)
    f5j.push_back(a);
  skalen.push_back({F3B_A(0), VORRUNDE, fein});
  skalen.push_back({F3B_A(1), FLYOFF, fein});
  skalen.push_back({F3B_A(1), VORRUNDE, grob});
  skalen.push_back({F5J(), VORRUNDE, f5j});
  for (Skala& s : skalen)
    for (int a : s.Werte) {
      const std::u16string d = CalcAbstandAusLandepunkte(s.w.get(), s.Durchgang, StrInt(a));
      // 500 s is within the time limit of every scale here, so only the distance affects the
      // score.
      EXPECT_DOUBLE_EQ(Landepunkte(*s.w, s.Durchgang, 500, L_STR_CnvStrToDouble(d)), a)
          << "rule " << s.w->RegelPtr->EdvNr << " round " << s.Durchgang << " value " << a << " -> "
          << U16ToUtf8(d);
    }
}

TEST(Drehung, EntryToRotationClass) {
  // The upper class is called 91-180 here, although 90 already belongs to it. Text without a
  // leading number counts as 0 degrees, whereas a lone punctuation mark means no value.
  const std::pair<const char*, const char*> faelle[] = {
      {"0", "0-90"}, {"89", "0-90"}, {"90", "91-180"},  {"179", "91-180"}, {"180", "-"},
      {"-1", "-"},   {"", "0-90"},   {" 45\t", "0-90"}, {"95°", "91-180"}, {"-", "-"},
      {"_", "-"},    {".", "-"},     {":", "-"},        {";", "-"},        {"/", "-"},
      {"\\", "-"},   {"%", "-"},     {" - ", "-"},      {"abc", "0-90"},
  };
  for (auto [e, k] : faelle)
    EXPECT_EQ(U16ToUtf8(CalcDrehungAusDrehungseingabe(Utf8ToU16(e))), k) << "«" << e << "»";
}

} // namespace
