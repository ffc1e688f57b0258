/*
 * Checks how entered flight values become raw points, group-relative points, drop decisions,
 * totals and places for a competition. Most tests set up rounds and pilots through the fixture,
 * enter values, run one recalculation and read the results back from the same competition object.
 * Others call a single stage directly, after filling in by hand the state which earlier stages
 * would have left: the number of rounds flown, linked groups, or finished totals. Table-driven
 * tests run many cases through one body, so they take care that nothing from one case leaks into
 * the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "model/datadurchgang.h"
#include "model/datagruppe.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/verkettungdurchgang.h"
#include "scoring/calcflyoff.h"
#include "scoring/calcwertung.h"
#include "scoring/sortdata.h"
#include "support/handeingabe.h"

namespace {

namespace CW = TCalcWertungForm;

// A competition without fly-off whose participants all fly in group 1 unless
// told otherwise.
class Wettkampf : public testsupport::Handeingabe {
protected:
  // Several table tests call this again inside their loop, so it has to leave a complete starting
  // state: five preliminary rounds, one drop, drops from round five.
  void SetUp() override {
    Handeingabe::SetUp();
    Runden(5, 1, 5);
  }

  // Leaves no fly-off, since the total number of rounds equals the preliminary ones. A test that
  // wants a fly-off must raise AnzSeniorenFlyOff and AnzDurchgaenge after this call, or they are
  // overwritten. The number of counted rounds is derived and may be zero: Runden(5, 5, 5) gives 5
  // - 5 = 0.
  void Runden(int Vorrunden, int Streicher, int StreicherAb) {
    w->AnzVorrunden = Vorrunden;
    w->AnzDurchgaenge = Vorrunden;
    w->AnzSeniorenFlyOff = 0;
    w->AnzGewDurchgaenge = Vorrunden - Streicher;
    w->StreicherAbDurchg = StreicherAb;
  }
  void Regel(int EdvNr) {
    w->RegelPtr = std::make_unique<RegelType>();
    w->RegelPtr->EdvNr = EdvNr;
  }
  void F5J(int PermntNullMode) {
    Regel(REGEL_EDV_F5J);
    w->PermntNullMode = PermntNullMode;
  }
  // At the head of the list, so the last one added comes first.
  TeilnehmerType* Pilot(int EdvNr, bool Jugendlich = false) {
    TeilnehmerType* t = testsupport::PilotVorn(*w, EdvNr);
    t->Jugendlich = Jugendlich;
    return t;
  }
  // Assigns the group before entering the value. The record is returned so that a test can add
  // penalties or further values to it; calling again with the same round and value is how tests
  // reach a score they entered earlier through Werte.
  WertungType* Wert(int EdvNr, int Runde, double Roh, int Gruppe = 1) {
    T(EdvNr).Gruppe[Runde] = Gruppe;
    return Eintrag(EdvNr, Runde, Roh);
  }
  // Rounds count from 1, so the first value in the list belongs to round 1.
  void Werte(int EdvNr, const std::vector<double>& Roh) {
    for (std::size_t i = 0; i < Roh.size(); ++i)
      Wert(EdvNr, static_cast<int>(i + 1), Roh[i]);
  }
};

// ---------------------------------------------------------------------------
// Group evaluation

struct NormierungFall {
  const char* name;
  bool Promille;
  int AnzNachkomma;
  std::vector<double> Roh;
  std::vector<double> Punkte;
  // Expected best raw points stored in the group; stays 0 when normalisation is off, even if
  // somebody flew 701.3.
  double MaxRohPunkte;
};

TEST_F(Wettkampf, GroupPointsAreRelativeToTheBestFlightOfTheGroup) {
  // Points are raw points / best raw points * 1000, rounded to AnzNachkomma decimals. For example
  // 700 / 701.3 * 1000 = 998.146..., which gives 998, 998.1 or 998.15, and 1 / 16 * 1000 = 62.5
  // gives 63. A best flight of only 0.01 is still stored as the maximum but does not earn 1000.
  const NormierungFall faelle[] = {
      {"best flight scores 1000", true, 1, {700, 350, 0}, {1000, 500, 0}, 700},
      {"one decimal", true, 1, {701.3, 700}, {1000, 998.1}, 701.3},
      {"no decimals", true, 0, {701.3, 700}, {1000, 998}, 701.3},
      {"two decimals", true, 2, {701.3, 700}, {1000, 998.15}, 701.3},
      {"half rounds away from zero", true, 0, {16, 1}, {1000, 63}, 16},
      {"a trace of raw points scores nothing", true, 1, {700, 0.01, 0.02}, {1000, 0, 0}, 700},
      {"nothing above zero", true, 1, {0, -5, 0}, {0, 0, 0}, 0},
      {"best flight of 0.01", true, 1, {0.01, 0}, {0, 0}, 0.01},
      {"without normalisation raw points stand", false, 1, {701.3, -5}, {701.3, -5}, 0},
  };
  for (const NormierungFall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Each case numbers its pilots from 1 again, so the fixture is set up anew before they are
    // added.
    SetUp();
    w->DurchgangPromille = f.Promille;
    w->AnzNachkomma = f.AnzNachkomma;
    std::vector<WertungType*> s;
    for (std::size_t i = 0; i < f.Roh.size(); ++i) {
      Pilot(static_cast<int>(i + 1));
      s.push_back(Wert(static_cast<int>(i + 1), 1, f.Roh[i]));
    }
    Rechne();
    for (std::size_t i = 0; i < s.size(); ++i) {
      // Normalisation must not touch the raw points; only Punkte and ErgebnisPunkte carry the
      // scaled value.
      EXPECT_DOUBLE_EQ(s[i]->RohPunkte, f.Roh[i]);
      EXPECT_DOUBLE_EQ(s[i]->Punkte, f.Punkte[i]) << "pilot " << i + 1;
      EXPECT_DOUBLE_EQ(s[i]->ErgebnisPunkte, f.Punkte[i]);
    }
    EXPECT_DOUBLE_EQ(Gruppe(1, 1)->MaxRohPunkte, f.MaxRohPunkte);
  }
}

// Both groups fly the same round with different maxima. Pilot 3 has 400 of 400 and gets 1000;
// measured against the 600 of group 1 it would be about 667.
TEST_F(Wettkampf, EachGroupIsNormalisedOnItsOwn) {
  w->DurchgangPromille = true;
  for (int e = 1; e <= 4; ++e)
    Pilot(e);
  WertungType* a = Wert(1, 1, 600, 1);
  WertungType* b = Wert(2, 1, 300, 1);
  WertungType* c = Wert(3, 1, 400, 2);
  WertungType* d = Wert(4, 1, 200, 2);
  Rechne();
  EXPECT_DOUBLE_EQ(a->Punkte, 1000);
  EXPECT_DOUBLE_EQ(b->Punkte, 500);
  EXPECT_DOUBLE_EQ(c->Punkte, 1000);
  EXPECT_DOUBLE_EQ(d->Punkte, 500);
  EXPECT_DOUBLE_EQ(Gruppe(1, 1)->MaxRohPunkte, 600);
  EXPECT_DOUBLE_EQ(Gruppe(1, 2)->MaxRohPunkte, 400);
}

TEST_F(Wettkampf, WithoutNormalisationTheGroupMaximumIsLeftAlone) {
  Pilot(1);
  Wert(1, 1, 700);
  CW::CalcWertungVorrunden(w.get()); // no groups yet: nothing to do, no crash
  w->CalcWertung = true;
  // Group objects exist only after this linking step, so the marker value below can be planted
  // only now.
  TVerkettungDurchgangForm::NeuVerkettungGruppen(w.get());
  // No flight scored 123, so finding it again after the evaluation shows that the maximum was not
  // written.
  Gruppe(1, 1)->MaxRohPunkte = 123;
  CW::CalcWertungVorrunden(w.get());
  EXPECT_DOUBLE_EQ(Gruppe(1, 1)->MaxRohPunkte, 123);
}

TEST_F(Wettkampf, ARoundCountsAsFlownOnceItShowsRawPoints) {
  Pilot(1);
  Pilot(2);
  // A negative score marks its round as flown just as a positive one does, while 0.000001 is too
  // small to. Pilot 2 has zeros throughout, so the marks come from pilot 1 alone.
  Werte(1, {500, 0, -3, 0, 0.000001});
  Werte(2, {0, 0, 0, 0, 0});
  Rechne();
  std::vector<bool> geflogen;
  for (int r = 1; r <= 5; ++r)
    geflogen.push_back(
        TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, r, false)->DurchgangGeflogen);
  EXPECT_EQ(geflogen, (std::vector<bool>{true, false, true, false, false}));
  // Counts the marked rounds rather than taking the number of the last one: rounds 1 and 3 are
  // flown, which makes 2.
  EXPECT_EQ(w->AnzVorrundenGeflogen, 2);

  // Taking the scores back does not unmark the round; round maintenance does.
  Werte(1, {0, 0, 0, 0, 0});
  Rechne();
  EXPECT_EQ(w->AnzVorrundenGeflogen, 2);
}

// ---------------------------------------------------------------------------
// Counted rounds

TEST_F(Wettkampf, CountedRoundsFollowTheRoundsFlownSoFar) {
  // Gewertet: results counting for a pilot; Bericht: what the lists report
  // as counted of the rounds flown.
  struct Fall {
    int Vorrunden, Streicher, StreicherAb, Geflogen, Gewertet, Bericht;
  };
  // Until the drop threshold is reached, the first function returns the planned count and the
  // second the rounds flown: with 6 rounds, 1 drop from round 4 and 3 flown that is 5 and 3. At
  // exactly 4 flown all four still count, at 5 one drops out and leaves 4, at 6 it is 5. The
  // planned count is an upper limit, and the first function does not go below one.
  const Fall faelle[] = {
      // six rounds, one drop, drops from round four
      {6, 1, 4, 0, 5, 0},
      {6, 1, 4, 1, 5, 1},
      {6, 1, 4, 3, 5, 3},
      {6, 1, 4, 4, 4, 4},
      {6, 1, 4, 5, 4, 4},
      {6, 1, 4, 6, 5, 5},
      // two drops from round three
      {8, 2, 3, 3, 3, 3},
      {8, 2, 3, 6, 4, 4},
      {8, 2, 3, 7, 5, 5},
      {8, 2, 3, 8, 6, 6},
      // nothing counts by the setup: one result still does
      {5, 5, 5, 5, 1, 1},
      {3, 0, 0, 0, 1, 0},
  };
  for (const Fall& f : faelle) {
    Runden(f.Vorrunden, f.Streicher, f.StreicherAb);
    // Set by hand, because both functions are tested here on the setup figures and this counter,
    // without any scores.
    w->AnzVorrundenGeflogen = f.Geflogen;
    EXPECT_EQ(CW::CalcAnzahlTempGewerteteVorrunden(w.get()), f.Gewertet)
        << f.Vorrunden << " rounds, " << f.Streicher << " drops from " << f.StreicherAb << ", "
        << f.Geflogen << " flown";
    EXPECT_EQ(CW::AnzahlGewerteteVorrunden(w.get()), f.Bericht)
        << f.Vorrunden << " rounds, " << f.Streicher << " drops from " << f.StreicherAb << ", "
        << f.Geflogen << " flown";
  }
  // Without a competition the reported count is 0, but the count used for summing keeps its
  // minimum of 1.
  EXPECT_EQ(CW::AnzahlGewerteteVorrunden(nullptr), 0);
  EXPECT_EQ(CW::CalcAnzahlTempGewerteteVorrunden(nullptr), 1);
}

TEST_F(Wettkampf, TotalsWhileRoundsAreStillBeingFlown) {
  Runden(6, 1, 4);
  Pilot(1);
  // Running sums are 2700, 3400, 4400 and 5350 after three to six rounds. From five rounds on the
  // lowest result, 700, is dropped, which leaves 3700 and 4650.
  const std::vector<double> alle = {1000, 800, 900, 700, 1000, 950};
  struct Fall {
    int Geflogen;
    double Punkte, StreicherPunkte;
  };
  const Fall faelle[] = {
      {3, 2700, 0},   // all three count
      {4, 3400, 0},   // four count
      {5, 3700, 700}, // best four of five
      {6, 4650, 700}, // best five of six
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Geflogen);
    // Rounds not yet reached are entered as zero, which does not mark them as flown, so the
    // counter follows f.Geflogen.
    std::vector<double> roh(6, 0);
    std::copy_n(alle.begin(), f.Geflogen, roh.begin());
    Werte(1, roh);
    Rechne();
    EXPECT_EQ(w->AnzVorrundenGeflogen, f.Geflogen);
    EXPECT_DOUBLE_EQ(T(1).Punkte, f.Punkte);
    EXPECT_DOUBLE_EQ(T(1).StreicherPunkte, f.StreicherPunkte);
    // Rounds stay marked as flown; start the next case from a fresh index.
    w->DurchgangRootPtr.clear();
  }
}

// ---------------------------------------------------------------------------
// Drop eligibility and totals

TEST_F(Wettkampf, DropProtectionAppliesOnlyToTheSelectedF5JCases) {
  enum Markiert { Nichts, Null, Landung75, Logger, Ueberzeit };
  struct Fall {
    int EdvNr;
    int Modus;
    Markiert Wertung;
    bool Kann;
  };
  const Fall faelle[] = {
      {11, 0x00, Null, true},      {11, 0x13, Null, false},      {11, 0x13, Nichts, true},
      {11, 0x12, Null, true},      {11, 0x11, Null, true},       {11, 0x10, Null, true},
      {1, 0x13, Null, true},       {11, 0x23, Landung75, false}, {11, 0x13, Landung75, true},
      {11, 0x43, Logger, false},   {11, 0x83, Logger, true},     {11, 0x83, Ueberzeit, false},
      {11, 0x43, Ueberzeit, true}, {11, 0xF3, Nichts, true},     {11, 0xF3, Ueberzeit, false},
      {11, 0x30, Landung75, true},
  };
  for (const Fall& f : faelle) {
    w->RegelPtr = std::make_unique<RegelType>();
    w->RegelPtr->EdvNr = f.EdvNr;
    w->PermntNullMode = f.Modus;
    WertungType s;
    // Only the value belonging to the chosen case is made special; the other three stay ordinary,
    // so one condition alone decides the outcome.
    s.RohPunkte = f.Wertung == Null ? 0 : 500;
    s.WertungPunktr[1] = f.Wertung == Landung75 ? -2 : 3;
    s.WertungDurchg[2] = f.Wertung == Logger ? -2 : 120;
    s.WertungDurchg[1] = f.Wertung == Ueberzeit ? -2 : 600;
    // Starts with the opposite of the expected answer, so the check on the field proves that the
    // function stores its decision as well as returning it.
    s.KannStreicherSein = !f.Kann;
    EXPECT_EQ(CW::GetWertungKannStreicherSein(w.get(), &s), f.Kann)
        << "rule " << f.EdvNr << " mode " << f.Modus << " case " << f.Wertung;
    EXPECT_EQ(s.KannStreicherSein, f.Kann);
  }
  // Thresholds: "no raw points" reaches up to 0.001, markers down from -1.5.
  F5J(0xF3);
  WertungType s;
  // With 0xF3 all four protections are on. A score of exactly 0.001 is still protected as zero,
  // while 0.0011 is droppable.
  s.RohPunkte = 0.001;
  EXPECT_FALSE(CW::GetWertungKannStreicherSein(w.get(), &s));
  s.RohPunkte = 0.0011;
  s.WertungDurchg[1] = -1; // "no value" is not the overtime marker
  s.WertungDurchg[2] = -1;
  s.WertungPunktr[1] = -1;
  EXPECT_TRUE(CW::GetWertungKannStreicherSein(w.get(), &s));

  // With no competition or no record there is nothing that could protect the result, so the answer
  // is droppable.
  EXPECT_TRUE(CW::GetWertungKannStreicherSein(nullptr, &s));
  EXPECT_TRUE(CW::GetWertungKannStreicherSein(w.get(), nullptr));
}

// F5J results straight from the round values, bypassing its raw-point
// formula: each value is both the raw points and the result of its round.
void F5JErgebnisse(WettbewerbType* w, const std::vector<double>& Ergebnisse) {
  TVerkettungDurchgangForm::NeuVerkettungGruppen(w);
  for (std::size_t i = 0; i < Ergebnisse.size(); ++i) {
    WertungType* s = CW::GetWertungPtr(
        TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, static_cast<int>(i + 1), false), 1);
    s->RohPunkte = s->ErgebnisPunkte = Ergebnisse[i];
    CW::GetWertungKannStreicherSein(w, s);
  }
  // Summing uses this counter to find how many results count. It is set here because the stage
  // that marks flown rounds is not run.
  w->AnzVorrundenGeflogen = static_cast<int>(Ergebnisse.size());
  CW::CalcPunkteVorrunden(w);
}

// The over-time marker is written by the raw points of the same pass, and
// the drop decision must already see it.
TEST_F(Wettkampf, DropDecisionSeesTheMarkerTheRawPointsJustSet) {
  // 0x83 protects the overtime marker but not zero raw points. The long flight ends with 0 raw
  // points, so only the marker can make it undroppable; if the decision ran before the raw points
  // were calculated, it would come out droppable.
  F5J(0x83);
  const double p[] = {600, 660, 300, 300, 50, 10, 5, 200, 0.5, 3};
  for (int i = 0; i < 10; ++i)
    w->Parameter[i + 1] = p[i];
  Pilot(1);
  WertungType* zulang = Wert(1, 1, 661);
  WertungType* gut = Wert(1, 2, 599.9);
  for (WertungType* s : {zulang, gut}) {
    // Both flights get the same second value and landing, so they differ only in the first value,
    // 661 against 599.9.
    s->WertungDurchg[2] = 120.7;
    s->WertungPunktr[1] = 0.5;
  }
  Rechne();
  EXPECT_EQ(zulang->WertungDurchg[1], -2);
  EXPECT_EQ(zulang->RohPunkte, 0);
  EXPECT_FALSE(zulang->KannStreicherSein);
  EXPECT_DOUBLE_EQ(gut->RohPunkte, 589);
  EXPECT_TRUE(gut->KannStreicherSein);
}

TEST_F(Wettkampf, ProtectedScoresAlwaysCount) {
  struct Fall {
    const char* name;
    int Modus;
    int Streicher;
    std::vector<double> Ergebnisse;
    double Punkte, StreicherPunkte;
  };
  // With five rounds and one drop, four results count. A protected zero takes one of these four
  // places, leaving 1000 + 990 + 980 = 2970 and pushing out 950. Unprotected, the zero is the drop
  // and the total is 3920.
  const Fall faelle[] = {
      {"zero dropped", 0, 1, {1000, 950, 0, 980, 990}, 3920, 0},
      {"zero protected", 0x13, 1, {1000, 950, 0, 980, 990}, 2970, 950},
      {"protection switched off", 0x10, 1, {1000, 950, 0, 980, 990}, 3920, 0},
      // both zeros count, then 1000; 900 is the best dropped
      {"two zeros protected", 0x13, 2, {0, 900, 0, 1000, 800}, 1000, 900},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    F5J(f.Modus);
    Runden(5, f.Streicher, 5);
    Pilot(1);
    // Enters the values first so that there are records to link; F5JErgebnisse then replaces their
    // results.
    Werte(1, f.Ergebnisse);
    F5JErgebnisse(w.get(), f.Ergebnisse);
    EXPECT_DOUBLE_EQ(T(1).Punkte, f.Punkte);
    EXPECT_DOUBLE_EQ(T(1).StreicherPunkte, f.StreicherPunkte);
  }
}

TEST_F(Wettkampf, PenaltiesAreNeverDropped) {
  Pilot(1);
  Pilot(2);
  Werte(1, {1000, 950, 0, 980, 990});
  Werte(2, {100, 0, 0, 0, 0});
  Wert(1, 3, 0)->Strafpunkte = 100; // in the dropped round
  Wert(1, 1, 1000)->Strafpunkte = 20;
  Wert(2, 1, 100)->Strafpunkte = 150;
  Rechne();
  // The zero in round 3 is dropped and leaves 3920, yet its penalty of 100 is subtracted along
  // with the 20 from round 1.
  EXPECT_DOUBLE_EQ(T(1).Punkte, 3920 - 120);
  // A total may go below zero: 100 - 150 = -50 is kept as it is and not cut off at 0.
  EXPECT_DOUBLE_EQ(T(2).Punkte, -50);
  EXPECT_EQ(T(1).PlatzNr, 1);
  EXPECT_EQ(T(2).PlatzNr, 0); // nothing left to place
}

TEST_F(Wettkampf, APenaltyOnTheRegularFlightCountsWhenTheRoundHasARefly) {
  Pilot(1);
  Pilot(2);
  Werte(1, {800, 0, 0, 0, 0});
  Werte(2, {900, 0, 0, 0, 0});
  Wert(1, 1, 800)->Strafpunkte = 30;
  WertungType* refly = TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 1, 1, true);
  // Without a special rule the first value becomes the raw points, so the refly is worth 850
  // against 800 for the regular flight.
  refly->WertungDurchg[1] = 850;
  Rechne();
  // The refly group is met first in the round's results, so its flight is the
  // one that counts here; the regular flight's penalty still applies.
  ASSERT_EQ(CW::GetWertungPtr(TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, 1, false), 1), refly);
  EXPECT_DOUBLE_EQ(T(1).Punkte, 850 - 30);
}

TEST_F(Wettkampf, MissingRoundsAndRecordsCountAsDroppableZeros) {
  Runden(5, 1, 5);
  Pilot(1);
  Pilot(2);
  Werte(1, {1000, 1000, 1000, 1000, 1000});
  Wert(2, 2, 600);
  Wert(2, 4, 700);
  T(2).Gruppe[5] = 0; // not in round 5 at all
  Rechne();
  // Pilot 2 has results only in rounds 2 and 4. One of the three missing rounds uses up the drop
  // and the other two count as zero, so the total is 600 + 700 and the best dropped result is 0.
  EXPECT_DOUBLE_EQ(T(2).Punkte, 1300);
  EXPECT_DOUBLE_EQ(T(2).StreicherPunkte, 0);

  // A round counted for more than it holds does not reach past its arrays.
  w->AnzVorrunden = 40;
  w->AnzGewDurchgaenge = 40;
  w->AnzDurchgaenge = 40;
  Rechne();
  // With 40 rounds to be counted nothing is dropped any more, so the five flown rounds give 5 *
  // 1000.
  EXPECT_DOUBLE_EQ(T(1).Punkte, 5000);
}

TEST_F(Wettkampf, ParticipantNumbersFarApart) {
  // Participant numbers may be huge or negative, so totals must not be gathered in an array
  // addressed by the number itself. The first round differs between pilots but is the one dropped,
  // hence 1800 for each.
  for (int e : {2000000000, -7, 1}) {
    Pilot(e);
    Werte(e, {e == 1 ? 100.0 : 200.0, 300, 400, 500, 600});
  }
  Rechne();
  for (int e : {2000000000, -7})
    EXPECT_DOUBLE_EQ(T(e).Punkte, 1800) << e;
  EXPECT_DOUBLE_EQ(T(1).Punkte, 1800);
  EXPECT_DOUBLE_EQ(T(1).StreicherPunkte, 100);
}

// ---------------------------------------------------------------------------
// Places

struct PlatzFall {
  double Punkte;
  double StreicherPunkte;
  bool Jugendlich;
  int PlatzNr;
  int PlatzNrJugend;
};

// Tests the ranking alone: totals and best drops are given, and no scores are entered. Row i of
// the table is participant i, in list order.
void PruefePlaetze(const char* name, const std::vector<PlatzFall>& faelle) {
  SCOPED_TRACE(name);
  auto w = TDataWettbewerbForm::WettbewerbNew();
  // Front insertion: create backwards so that list order is table order.
  for (int i = static_cast<int>(faelle.size()); i >= 1; --i) {
    TeilnehmerType* t = testsupport::PilotVorn(*w, i, u"");
    const PlatzFall& f = faelle[static_cast<std::size_t>(i - 1)];
    t->Punkte = f.Punkte;
    t->StreicherPunkte = f.StreicherPunkte;
    t->Jugendlich = f.Jugendlich;
    // 99 is a value that no table expects, so an unplaced participant passes only if the ranking
    // actively writes 0.
    t->PlatzNr = 99;
    t->PlatzNrJugend = 99;
  }
  CW::CalcPlatzVorrunden(w.get());
  int i = 1;
  for (const TeilnehmerType& t : w->TeilnehmerRootPtr) {
    // Stops at once if the list order differs from the table, because the rows below are picked by
    // this counter.
    ASSERT_EQ(t.EdvNr, i);
    const PlatzFall& f = faelle[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(t.PlatzNr, f.PlatzNr) << "participant " << i;
    EXPECT_EQ(t.PlatzNrJugend, f.PlatzNrJugend) << "participant " << i;
    // After the preliminary ranking the fly-off places hold the same values, for youth as well.
    EXPECT_EQ(t.PlatzNrFlyOff, t.PlatzNr);
    EXPECT_EQ(t.PlatzNrFlyOffJugend, t.PlatzNrJugend);
    ++i;
  }
}

// Totals are compared after rounding to hundredths: 3919.996 and 3920.004 both become 3920.00, so
// the best drop decides. If that is equal too, the place is shared and the following ones are
// skipped, as in 1, 2, 2, 2, 5.
TEST(Plaetze, RankByTotalThenByBestDrop) {
  PruefePlaetze("plain order", {{3000, 0, false, 3, 0},
                                {4000, 0, false, 1, 0},
                                {3500, 0, false, 2, 0},
                                {2000, 0, false, 4, 0}});
  PruefePlaetze(
      "totals equal in hundredths, drop decides",
      {{3919.996, 900, false, 2, 0}, {3920.004, 800, false, 3, 0}, {3920.001, 950, false, 1, 0}});
  PruefePlaetze(
      "equal totals and drops share, the next place is skipped",
      {{3919.996, 900, false, 1, 0}, {3920.004, 900, false, 1, 0}, {3000, 0, false, 3, 0}});
  PruefePlaetze("three-way tie", {{500, 0, false, 2, 0},
                                  {1000, 5, false, 1, 0},
                                  {500, 0, false, 2, 0},
                                  {500, 0, false, 2, 0},
                                  {400, 0, false, 5, 0}});
  PruefePlaetze("ties further down", {{900, 0, false, 1, 0},
                                      {800, 0, false, 2, 0},
                                      {800, 0, false, 2, 0},
                                      {700, 0, false, 4, 0},
                                      {700, 0, false, 4, 0},
                                      {600, 0, false, 6, 0}});
  PruefePlaetze("hundredths round half up", {{100.004, 0, false, 2, 0}, {100.005, 0, false, 1, 0}});
}

// A total needs at least 0.5 to be placed, and a high best drop of 900 does not help a negative
// one. Unplaced participants take up no place, so 1 and 0.5 rank first and second.
TEST(Plaetze, NoPlaceWithoutATotal) {
  PruefePlaetze("below half a point or negative", {{0, 0, false, 0, 0},
                                                   {0.49, 0, true, 0, 0},
                                                   {0.5, 0, true, 2, 1},
                                                   {-50, 900, true, 0, 0},
                                                   {-0.01, 900, false, 0, 0},
                                                   {1, 0, false, 1, 0}});
  PruefePlaetze("nobody scored", {{0, 0, false, 0, 0}, {0, 0, true, 0, 0}});
}

// The youth ranking shares and skips places by its own count: 3500 is first, the two at 3000 share
// second, and 2000 is fourth, although it is sixth overall.
TEST(Plaetze, YouthRankAmongYouthOnly) {
  PruefePlaetze("youth", {{4000, 0, false, 1, 0},
                          {3000, 0, true, 3, 2},
                          {3500, 0, true, 2, 1},
                          {3000, 0, true, 3, 2},
                          {2000, 0, true, 6, 4},
                          {2500, 0, false, 5, 0}});
}

TEST_F(Wettkampf, PlacesFromEnteredScores) {
  w->DurchgangPromille = true;
  Runden(2, 0, 2);
  for (int e = 1; e <= 4; ++e)
    Pilot(e, e >= 3);
  // Best raw score is 700 in both rounds, so pilots 1 and 2 each reach 1000 + 500 in opposite
  // order and tie. Pilot 3 gets 250 twice and is third overall but first among the youth.
  Werte(1, {700, 350});
  Werte(2, {350, 700});
  Werte(3, {175, 175});
  Werte(4, {0, 0});
  Rechne();
  EXPECT_DOUBLE_EQ(T(1).Punkte, 1500);
  EXPECT_DOUBLE_EQ(T(2).Punkte, 1500);
  EXPECT_EQ(T(1).PlatzNr, 1);
  EXPECT_EQ(T(2).PlatzNr, 1);
  EXPECT_EQ(T(3).PlatzNr, 3);
  EXPECT_EQ(T(3).PlatzNrJugend, 1);
  EXPECT_EQ(T(4).PlatzNr, 0);
  EXPECT_EQ(T(4).PlatzNrJugend, 0);
}

// ---------------------------------------------------------------------------
// The pass as a whole

TEST_F(Wettkampf, RecalculatesOnlyWhenFlagged) {
  Pilot(1);
  WertungType* s = Wert(1, 1, 700);
  Rechne();
  // The pass lowers the flag itself, so a later change has no effect until the flag is raised
  // again.
  EXPECT_FALSE(w->CalcWertung);
  EXPECT_DOUBLE_EQ(T(1).Punkte, 700);
  // The ordered lists are rebuilt last.
  ASSERT_TRUE(w->TeilnehmerPlatzRootPtr.get());
  EXPECT_EQ(w->TeilnehmerPlatzRootPtr.get()->TeilnehmerPtr, &T(1));

  s->WertungDurchg[1] = 500;
  // Emptied on purpose: if the unflagged call did any work, this list would be filled again.
  w->TeilnehmerPlatzRootPtr.clear();
  CW::CalcWertung(w.get()); // not flagged: nothing happens
  EXPECT_DOUBLE_EQ(s->RohPunkte, 700);
  EXPECT_DOUBLE_EQ(T(1).Punkte, 700);
  EXPECT_FALSE(w->TeilnehmerPlatzRootPtr.get());

  Rechne();
  EXPECT_DOUBLE_EQ(T(1).Punkte, 500);
  CW::CalcWertung(nullptr);
}

TEST_F(Wettkampf, FlyOffRoundsAreScoredButNotAddedToThePreliminaryTotal) {
  w->DurchgangPromille = true;
  Runden(2, 0, 2);
  // Comes after Runden, which would reset both fields. Round 3 thereby becomes a fly-off round.
  w->AnzSeniorenFlyOff = 1;
  w->AnzDurchgaenge = 3;
  Pilot(1);
  Pilot(2);
  Werte(1, {700, 700, 400});
  Werte(2, {700, 700, 800});
  Rechne();
  // Only the two preliminary rounds enter the total, 1000 each. The fly-off flight is still
  // normalised in its own group: 400 / 800 * 1000 = 500.
  EXPECT_DOUBLE_EQ(T(1).Punkte, 2000);
  EXPECT_DOUBLE_EQ(TDataWertungForm::GetPtr(w->WertungRootPtr, 3, 1, 0, false)->ErgebnisPunkte,
                   500);
  EXPECT_EQ(w->AnzVorrundenGeflogen, 2);
  // Preliminary groups keep their best raw points through the second rebuild.
  EXPECT_DOUBLE_EQ(Gruppe(1, 1)->MaxRohPunkte, 700);
  EXPECT_DOUBLE_EQ(Gruppe(3, 1)->MaxRohPunkte, 800);
}

TEST(GetWertungPtr, FirstResultLinkOfTheParticipantInGroupOrder) {
  DurchgangType d;
  WertungType a, b, c;
  a.EdvNr = 7;
  b.EdvNr = 7;
  c.EdvNr = 8;
  // Each push goes to the front, so g1, added second, is searched before g2.
  GruppeType* g2 = d.GruppeRootPtr.push_front(std::make_unique<GruppeType>());
  GruppeType* g1 = d.GruppeRootPtr.push_front(std::make_unique<GruppeType>());
  auto link = [](GruppeType* g, WertungType* s, int EdvNr) {
    auto l = std::make_unique<WertungLinkType>();
    l->WertungPtr = s;
    l->EdvNr = EdvNr;
    g->ErgebWertgLinkRootPtr.push_back(std::move(l));
  };
  link(g1, nullptr, 7); // a link without record is passed over
  link(g1, &c, 8);
  link(g2, &a, 7);
  link(g2, &b, 7);
  // For 7 the search skips the empty link in g1, goes on to g2 and stops at a, although b carries
  // the same number. An unknown number or a missing round gives a null pointer.
  EXPECT_EQ(CW::GetWertungPtr(&d, 7), &a);
  EXPECT_EQ(CW::GetWertungPtr(&d, 8), &c);
  EXPECT_EQ(CW::GetWertungPtr(&d, 9), nullptr);
  EXPECT_EQ(CW::GetWertungPtr(nullptr, 7), nullptr);
}

} // namespace
