/*
 * Checks that adding or removing a round moves everything kept per round along with it: groups,
 * slots, moved flights, scores and round records. Wettbewerb builds a competition in which these
 * values differ from round to round, Aufnahme copies them before and after a command, and
 * PruefeVerschoben compares the two copies through a function from old to new round numbers. The
 * Wahl tests cover the step before that: which round of a kind is removed, when the user is asked
 * first, and how the pending removal is confirmed, cancelled or dropped. Rounds are numbered
 * through, preliminary rounds first, then the open fly-offs, then the youth fly-offs.
 */
#include "rounds/durchgangaufraeumen.h"
#include "rounds/durchganghinzufuegenentfernen.h"

#include "model/datadurchgang.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/hauptfensteranbindung.h"
#include "model/regel.h"
#include "model/warnstartnr.h"
#include "scoring/sortdata.h"
#include "support/wettbewerb.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>
#include <vector>

using namespace TDurchgangAufraeumenForm;
using namespace TDurchgangHinzufuegenEntfernenForm;

namespace {

// One more than the group size of 3 used below, so a new preliminary round needs a second group.
constexpr int kPiloten = 4;

// 5 preliminary rounds, one open and one youth fly-off; every pilot has a
// distinct group, slot, refly slot and manual flag in every preliminary
// round, a score record in every round, and moved flights across rounds.
// Every pilot is youth and a finalist, with the fly-off group and slot the
// recalculation gives him (place 5 - EdvNr, a slot set by hand stays), so
// that the recalculation after each command leaves the fly-off rounds alone.
std::unique_ptr<WettbewerbType> Wettbewerb() {
  // The entered value is the raw points.
  testsupport::Wettbewerb b;
  // Five preliminary rounds, one open fly-off and 7 rounds in total. The youth fly-offs are the
  // remainder: 7 - 5 - 1 = 1.
  b.Algorithmus(REGEL_EDV_MANUELLE_EINGABE).Runden(5, 1, 7);
  b->DurchgangPromille = false;
  b->AnzGewDurchgaenge = 4;
  b->StreicherAbDurchg = 5;
  b->AnzTeilnGruppe = 3;
  for (int i = 1; i <= kPiloten; ++i) {
    TeilnehmerType* t = b.Pilot(i).MeldgNr(-1).StartNr(10 + i).Jugendlich().Letzter();
    for (int r = 1; r <= MAX_DURCHGAENGE; ++r) {
      // Groups alternate between neighbouring rounds: pilot 1 is in group 1 in round 1 and in
      // group 2 in round 2. An assignment left in its old round therefore shows up.
      t->Gruppe[r] = r <= 5 ? 1 + (i + r) % 2 : r <= 7 ? 1 : 0;
      t->Startplatz[r] = 100 * r + i;
      t->StartplatzRefly[r] = r + i;
      t->StartPlatzFlyOffManu[r] = (r + i) % 3 == 0;
    }
    // In round 6 only pilot 3 has the manual flag, as (6 + 3) % 3 is 0. He keeps slot 603; the
    // others get 4, 3 and 1 for pilots 1, 2 and 4.
    if (!t->StartPlatzFlyOffManu[6]) t->Startplatz[6] = kPiloten + 1 - i;
    t->Startplatz[7] = kPiloten + 1 - i;
  }
  auto w = b.Fertig();
  TeilnehmerType* p = w->TeilnehmerRootPtr.get();
  // Source round comes first, then target round: pilot 1 flies round 2 in round 4. Together the
  // entries give flights within the preliminary rounds and, for pilot 3, one from the open into
  // the youth fly-off.
  p->ReflyDurchg[1] = {2, 4, 1, 9};
  p->next->ReflyDurchg[1] = {3, 5, 1, 8};
  p->next->ReflyDurchg[2] = {1, 2, 2, 7};
  p->next->next->ReflyDurchg[1] = {6, 7, 1, 6};
  for (int r = 1; r <= 7; ++r)
    for (int i = 1; i <= kPiloten; ++i) {
      WertungType* x = TDataWertungForm::GetPtr(w->WertungRootPtr, r, i, 0, true);
      // The value names its origin: 5001 is round 5, pilot 1. After a move, a score still tells
      // which round it came from.
      x->WertungDurchg[1] = 1000 * r + i;
      // Any raw points mark the round as flown, so at the start all seven rounds count as flown.
      x->RohPunkte = 1;
    }
  TSortDataForm::SortAll(w.get());
  // Odd rounds are flagged and even ones are not, so a flag that did not move with its record
  // differs from the expected one.
  for (DurchgangType& d : w->DurchgangRootPtr)
    d.DurchgangEingeteilt = d.Nr % 2 == 1;
  return w;
}

// A copy by value of the data kept per round. It stays as it was while the command changes the
// competition.
struct Stand {
  std::vector<TeilnehmerType> Teilnehmer;
  std::map<std::tuple<int, int>, double> Wertungen; // (EdvNr, round) -> value
  std::map<int, bool> Eingeteilt;                   // round record -> flag
};

Stand Aufnahme(const WettbewerbType& w) {
  Stand s;
  for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
    s.Teilnehmer.push_back(t);
  for (const WertungType& x : w.WertungRootPtr)
    s.Wertungen[{x.EdvNr, x.DurchgangNr}] = x.WertungDurchg[1];
  for (const DurchgangType& d : w.DurchgangRootPtr)
    s.Eingeteilt[d.Nr] = d.DurchgangEingeteilt;
  return s;
}

// Where an old round went: its new number, 0 when it was removed.
using Abbildung = std::function<int(int)>;

// Checks neu against alt, with m giving the new number of each old round. LetzteRunde is the
// number of rounds after the command; scores beyond it are not expected. A failed ASSERT leaves
// this helper only, not the calling test.
void PruefeVerschoben(const Stand& alt, const Stand& neu, const Abbildung& m, int LetzteRunde) {
  ASSERT_EQ(alt.Teilnehmer.size(), neu.Teilnehmer.size());
  for (std::size_t i = 0; i < alt.Teilnehmer.size(); ++i) {
    const TeilnehmerType& a = alt.Teilnehmer[i];
    const TeilnehmerType& n = neu.Teilnehmer[i];
    for (int r = 1; r <= MAX_DURCHGAENGE; ++r) {
      const int z = m(r);
      // Nothing to compare for a removed round, where m gives 0, or for one pushed past the end of
      // the arrays, as round MAX_DURCHGAENGE is by an insertion.
      if (z < 1 || z > MAX_DURCHGAENGE) continue;
      SCOPED_TRACE(testing::Message() << "pilot " << a.EdvNr << " round " << r << " -> " << z);
      EXPECT_EQ(n.Gruppe[z], a.Gruppe[r]);
      EXPECT_EQ(n.Startplatz[z], a.Startplatz[r]);
      EXPECT_EQ(n.StartplatzRefly[z], a.StartplatzRefly[r]);
      EXPECT_EQ(n.StartPlatzFlyOffManu[z], a.StartPlatzFlyOffManu[r]);
    }
    for (int k = 1; k <= 3; ++k) {
      ReflyDurchgType erwartet = a.ReflyDurchg[k];
      // Source round 0 marks an unused entry, which must stay unused. Otherwise both ends are
      // renumbered: with round 3 removed, 2 to 4 becomes 2 to 3.
      if (erwartet.UrsprDurchg != 0) {
        const int u = m(erwartet.UrsprDurchg), z = m(erwartet.ZielDurchg);
        // A moved flight needs both its rounds, so losing either end clears the entry. The other
        // entries keep their index and do not close the gap.
        if (u == 0 || z == 0)
          erwartet = {};
        else
          erwartet.UrsprDurchg = u, erwartet.ZielDurchg = z;
      }
      EXPECT_EQ(n.ReflyDurchg[k], erwartet) << "pilot " << a.EdvNr << " refly " << k;
    }
  }
  std::map<std::tuple<int, int>, double> wertungen;
  for (const auto& [schluessel, wert] : alt.Wertungen) {
    const int z = m(std::get<1>(schluessel));
    if (z >= 1 && z <= LetzteRunde) wertungen[{std::get<0>(schluessel), z}] = wert;
  }
  // Comparing the whole maps also catches scores that should have gone, not just missing or wrong
  // ones.
  EXPECT_EQ(neu.Wertungen, wertungen);
  for (const auto& [nr, flag] : alt.Eingeteilt) {
    const int z = m(nr);
    if (z < 1) continue;
    ASSERT_TRUE(neu.Eingeteilt.count(z)) << "round record " << nr << " -> " << z;
    EXPECT_EQ(neu.Eingeteilt.at(z), flag) << "round record " << nr << " -> " << z;
  }
}

} // namespace

struct EinfuegeFall {
  const char* Name;
  int Klasse;
  int P; // number of the new round
  // Expected counts after the insertion. A new youth fly-off shows only in the total, since it has
  // no count of its own here.
  int Vorrunden, SenFlyOff, Durchgaenge;
};

class Einfuegen : public testing::TestWithParam<EinfuegeFall> {};

// The new round goes behind the last one of its kind. A new preliminary round becomes 6, so the
// open fly-off moves from 6 to 7 and the youth fly-off from 7 to 8.
TEST_P(Einfuegen, MovesEveryPerRoundDatumBehindTheNewRound) {
  const EinfuegeFall& f = GetParam();
  auto w = Wettbewerb();
  const Stand alt = Aufnahme(*w);
  ASSERT_TRUE(EinfuegeDurchgaenge(w.get(), f.Klasse));
  EXPECT_EQ(w->AnzVorrunden, f.Vorrunden);
  EXPECT_EQ(w->AnzSeniorenFlyOff, f.SenFlyOff);
  EXPECT_EQ(w->AnzDurchgaenge, f.Durchgaenge);
  EXPECT_EQ(w->AnzGewDurchgaenge, 4); // one more round may be dropped
  EXPECT_EQ(w->StreicherAbDurchg, 5);
  EXPECT_TRUE(w->modified);
  const int p = f.P;
  PruefeVerschoben(
      alt, Aufnahme(*w), [p](int r) { return r < p ? r : r + 1; }, f.Durchgaenge);

  int c = 0;
  for (const TeilnehmerType& t : w->TeilnehmerRootPtr) {
    if (f.Klasse == VORRUNDE) {
      // Groups of AnzTeilnGruppe pilots in participant-list order.
      EXPECT_EQ(t.Gruppe[p], c / 3 + 1);
      EXPECT_EQ(t.Startplatz[p], c % 3 + 1);
    } else {
      // The recalculation puts the finalists into the new fly-off round.
      EXPECT_EQ(t.Gruppe[p], 1);
      EXPECT_EQ(t.Startplatz[p], f.Klasse == SENFLYOFF ? t.PlatzNr : t.PlatzNrJugend);
    }
    EXPECT_EQ(t.StartplatzRefly[p], 0);
    EXPECT_FALSE(t.StartPlatzFlyOffManu[p]);
    // The new round starts without scores: no record may exist for it, not even an empty one.
    EXPECT_EQ(TDataWertungForm::GetPtr(w->WertungRootPtr, p, t.EdvNr, -1, false), nullptr);
    ++c;
  }
}

INSTANTIATE_TEST_SUITE_P(Arten, Einfuegen,
                         testing::Values(EinfuegeFall{"Vorrunde", VORRUNDE, 6, 6, 1, 8},
                                         EinfuegeFall{"SenFlyOff", SENFLYOFF, 7, 5, 2, 8},
                                         EinfuegeFall{"JugFlyOff", JUGFLYOFF, 8, 5, 1, 8}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct EntferneFall {
  const char* Name;
  int P;
  // Expected counts after the removal. Gewertet and StreicherAb drop by one only for preliminary
  // rounds, from 4 to 3 and from 5 to 4; removing a fly-off leaves them.
  int Vorrunden, SenFlyOff, Durchgaenge, Gewertet, StreicherAb;
};

class Entfernen : public testing::TestWithParam<EntferneFall> {};

TEST_P(Entfernen, MovesEveryPerRoundDatumOfLaterRoundsDown) {
  const EntferneFall& f = GetParam();
  auto w = Wettbewerb();
  w->DurchgangAlias[3] = u"Abendrunde";
  const Stand alt = Aufnahme(*w);
  ASSERT_TRUE(EntferneDurchgaenge(w.get(), f.P));
  EXPECT_EQ(w->AnzVorrunden, f.Vorrunden);
  EXPECT_EQ(w->AnzSeniorenFlyOff, f.SenFlyOff);
  EXPECT_EQ(w->AnzDurchgaenge, f.Durchgaenge);
  EXPECT_EQ(w->AnzGewDurchgaenge, f.Gewertet);
  EXPECT_EQ(w->StreicherAbDurchg, f.StreicherAb);
  // An alias names whatever round now has its number.
  EXPECT_EQ(w->DurchgangAlias[3], u"Abendrunde");
  const int p = f.P;
  // Removing round 3 leaves 1 and 2, drops 3 and turns 4 to 7 into 3 to 6.
  PruefeVerschoben(
      alt, Aufnahme(*w), [p](int r) { return r < p    ? r
                                             : r == p ? 0
                                                      : r - 1; }, f.Durchgaenge);
}

// The three preliminary cases meet the moved flights differently: round 2 is a source and a
// target, round 3 a source, round 4 a target.
INSTANTIATE_TEST_SUITE_P(Runden, Entfernen,
                         testing::Values(EntferneFall{"Vorrunde3", 3, 4, 1, 6, 3, 4},
                                         EntferneFall{"Vorrunde2", 2, 4, 1, 6, 3, 4},
                                         EntferneFall{"Vorrunde4", 4, 4, 1, 6, 3, 4},
                                         EntferneFall{"SenFlyOff", 6, 5, 0, 6, 4, 5},
                                         EntferneFall{"JugFlyOff", 7, 5, 1, 6, 4, 5}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Covers the four positions of the removed round: the flight's source (2), its target (4), between
// them (3) and behind them (5). The first two clear the entry, the third gives 2 to 3, the last
// changes nothing.
TEST(Durchgaenge, MovedFlightsFollowOrDisappearWithTheirRounds) {
  // A flight moved from round 2 into round 4.
  for (auto [p, urspr, ziel] : {std::tuple{2, 0, 0}, {4, 0, 0}, {3, 2, 3}, {5, 2, 4}}) {
    auto w = Wettbewerb();
    ASSERT_TRUE(EntferneDurchgaenge(w.get(), p));
    const ReflyDurchgType& r = w->TeilnehmerRootPtr.get()->ReflyDurchg[1];
    EXPECT_EQ(r.UrsprDurchg, urspr) << "removing round " << p;
    EXPECT_EQ(r.ZielDurchg, ziel) << "removing round " << p;
  }
}

TEST(Durchgaenge, ThirtyRoundsAreTheLimit) {
  auto w = Wettbewerb();
  // Only the counts are raised; the fixture has score records for rounds 1 to 7. One more round
  // can be added, from 29 to 30.
  w->AnzVorrunden = 27; // and one open, one youth fly-off
  w->AnzDurchgaenge = 29;
  ASSERT_TRUE(JugFlyOffHinzufuegen(w.get()));
  EXPECT_EQ(w->AnzDurchgaenge, 30);
  const Stand voll = Aufnahme(*w);
  // At 30 rounds all three kinds are refused, and a refused call may not leave a count, score or
  // slot half changed.
  for (auto* f : {&VorrundeHinzufuegen, &SenFlyOffHinzufuegen, &JugFlyOffHinzufuegen}) {
    EXPECT_FALSE((*f)(w.get()));
    EXPECT_EQ(w->AnzDurchgaenge, 30);
    EXPECT_EQ(w->AnzVorrunden, 27);
    EXPECT_EQ(w->AnzSeniorenFlyOff, 1);
  }
  const Stand danach = Aufnahme(*w);
  EXPECT_EQ(danach.Wertungen, voll.Wertungen);
  EXPECT_EQ(danach.Teilnehmer.front().Startplatz, voll.Teilnehmer.front().Startplatz);
}

// A group size of 0 cannot be used to divide the pilots up, so it works like 1: pilots 1 to 4 get
// groups 1 to 4, with slot 1 in each.
TEST(Durchgaenge, ANewPreliminaryRoundWithoutGroupSizePutsOnePilotPerGroup) {
  auto w = Wettbewerb();
  w->AnzTeilnGruppe = 0;
  ASSERT_TRUE(VorrundeHinzufuegen(w.get()));
  int c = 1;
  for (const TeilnehmerType& t : w->TeilnehmerRootPtr) {
    EXPECT_EQ(t.Gruppe[6], c++);
    EXPECT_EQ(t.Startplatz[6], 1);
  }
}

TEST(Durchgaenge, BadArgumentsChangeNothing) {
  auto w = Wettbewerb();
  const Stand alt = Aufnahme(*w);
  EXPECT_FALSE(EinfuegeDurchgaenge(nullptr, VORRUNDE));
  EXPECT_FALSE(EinfuegeDurchgaenge(w.get(), -4));
  // 0 and 8 lie just outside the existing rounds 1 to 7.
  EXPECT_FALSE(EntferneDurchgaenge(w.get(), 0));
  EXPECT_FALSE(EntferneDurchgaenge(w.get(), 8));
  EXPECT_FALSE(DurchgangEntfernen(nullptr, VORRUNDE));
  EXPECT_EQ(w->AnzDurchgaenge, 7);
  EXPECT_EQ(Aufnahme(*w).Wertungen, alt.Wertungen);
}

// --- choosing the round to remove ---------------------------------------

namespace {

// Records what the main window and the warning were asked to do.
class Wahl : public testing::Test {
protected:
  // The callbacks capture this fixture, and the main window link and the warning form are shared
  // by all tests. TearDown therefore has to replace them before the fixture is gone.
  void SetUp() override {
    HauptfensterAnbindung a;
    a.GetDurchgangNr = [this] { return gezeigt; };
    a.SetDurchgangNr = [this](int n) { gezeigt = n; };
    a.ReinitAndRedraw = [this] { ++neuGezeichnet; };
    Hauptfenster::SetAnbindung(a);
    TWarnStartNrForm::Instanz().SetZeigen([this] { ++warnungen; });
    w = Wettbewerb();
  }
  void TearDown() override {
    Hauptfenster::SetAnbindung({});
    TWarnStartNrForm::Instanz().SetZeigen({});
    TWarnStartNrForm::Instanz().WettbewerbFreigeben(nullptr);
    // A removal waiting for its answer is kept outside the competition and would otherwise be seen
    // by the next test.
    VerwerfePipedAction();
  }
  // Raw points of one round: cleared means not flown.
  void NichtGeflogen(int Runde) {
    // Clears the raw points only. The entered value stays, so Wert can still tell where a round's
    // scores came from.
    for (WertungType& x : w->WertungRootPtr)
      if (x.DurchgangNr == Runde) x.RohPunkte = 0;
  }
  // -1 stands for a missing record and cannot be mistaken for a score, as the fixture's values
  // start at 1001.
  double Wert(int Runde, int EdvNr) {
    WertungType* x = TDataWertungForm::GetPtr(w->WertungRootPtr, Runde, EdvNr, -1, false);
    return x ? x->WertungDurchg[1] : -1;
  }

  std::unique_ptr<WettbewerbType> w;
  // The round on display, which the code under test reads and sets through the callbacks.
  int gezeigt = 1;
  int neuGezeichnet = 0;
  int warnungen = 0;
};

} // namespace

// Of the rounds not flown, 2 and 4, the higher one goes, although round 5 behind it was flown. As
// no flown round is lost, no warning appears.
TEST_F(Wahl, TheHighestRoundNotFlownGoesEvenWhenALaterOneWasFlown) {
  NichtGeflogen(4);
  NichtGeflogen(2);
  ASSERT_TRUE(VorrundeEntfernen(w.get()));
  EXPECT_EQ(w->AnzVorrunden, 4);
  EXPECT_EQ(Wert(4, 1), 5001); // round 5 moved into 4
  EXPECT_EQ(Wert(2, 1), 2001);
  EXPECT_EQ(warnungen, 0);
  EXPECT_GT(neuGezeichnet, 0);
}

// With every round flown, the command only notes the round and shows the warning. It returns false
// and the counts stay as they are until Bestaetigen carries out the removal.
TEST_F(Wahl, AllFlownAsksFirstWhenTheWarningIsDue) {
  w->Status = 70;
  w->Warnstufe = 0;
  EXPECT_FALSE(VorrundeEntfernen(w.get()));
  EXPECT_EQ(warnungen, 1);
  EXPECT_EQ(TWarnStartNrForm::Instanz().CalledBy, WARN_DURCHGANGFOLGE);
  EXPECT_EQ(GetEntferneDurchgangNr(), 5);
  EXPECT_EQ(w->AnzVorrunden, 5);

  // Cancelling keeps it pending; the next command starts afresh.
  TWarnStartNrForm::Instanz().Abbrechen();
  EXPECT_EQ(GetEntferneDurchgangNr(), 5);
  // Only one removal can be pending: the open fly-off, round 6, takes the place of round 5.
  EXPECT_FALSE(SenFlyOffEntfernen(w.get()));
  EXPECT_EQ(GetEntferneDurchgangNr(), 6);
  EXPECT_EQ(warnungen, 2);

  TWarnStartNrForm::Instanz().Bestaetigen(TWarnStartNrForm::WeiterhinZeigen);
  EXPECT_EQ(w->AnzSeniorenFlyOff, 0);
  EXPECT_EQ(w->AnzDurchgaenge, 6);
  EXPECT_EQ(Wert(6, 1), 7001); // the youth fly-off moved into round 6
  // 0 means that nothing is pending any more, so a second confirmation has no round to remove.
  EXPECT_EQ(GetEntferneDurchgangNr(), 0);
}

TEST_F(Wahl, AllFlownGoesAtOnceWhenTheWarningIsNotDue) {
  w->Status = 70;
  w->Warnstufe = WARNSTUFE_NIE;
  EXPECT_TRUE(VorrundeEntfernen(w.get()));
  EXPECT_EQ(warnungen, 0);
  EXPECT_EQ(w->AnzVorrunden, 4);
  // The open fly-off moved from round 6 into 5.
  EXPECT_EQ(Wert(5, 1), 6001);
}

// The noted number was chosen for 5 preliminary rounds. Once a sixth exists it no longer names the
// last one, so confirming removes nothing and round 5 keeps its scores.
TEST_F(Wahl, APendingRemovalIsDroppedWhenTheRoundsChangedMeanwhile) {
  w->Status = 70;
  EXPECT_FALSE(VorrundeEntfernen(w.get()));
  ASSERT_TRUE(VorrundeHinzufuegen(w.get())); // round 5 is still 5, but 6 is new
  TWarnStartNrForm::Instanz().Bestaetigen(TWarnStartNrForm::WeiterhinZeigen);
  EXPECT_EQ(w->AnzVorrunden, 6);
  EXPECT_EQ(Wert(5, 1), 5001);
}

TEST_F(Wahl, AKindWithoutRoundsIsLeftAlone) {
  w->AnzSeniorenFlyOff = 0;
  // Keeps the total consistent: 6 + 0 + 1 youth fly-off = 7 rounds.
  w->AnzVorrunden = 6; // round 6 becomes a preliminary round
  EXPECT_FALSE(SenFlyOffEntfernen(w.get()));
  EXPECT_EQ(w->AnzDurchgaenge, 7);
  EXPECT_EQ(w->AnzVorrunden, 6);
  EXPECT_EQ(Wert(6, 1), 6001);
}

TEST_F(Wahl, WithoutRoundRecordsTheLastRoundOfTheKindGoes) {
  // Without these records no round can be found as not flown, so the choice falls back to the last
  // round of the kind, here 5.
  TDataDurchgangForm::Done(w->DurchgangRootPtr);
  EXPECT_TRUE(VorrundeEntfernen(w.get()));
  EXPECT_EQ(w->AnzVorrunden, 4);
  EXPECT_EQ(Wert(5, 1), 6001);
  // The pilots' fly-off assignment moved along with the fly-off's scores
  // (pilot 3's slot was set by hand, so the recalculation keeps it).
  EXPECT_EQ(w->TeilnehmerRootPtr.get()->next->next->Startplatz[5], 603);
}

TEST_F(Wahl, RemovingTheShownRoundShowsTheOneBefore) {
  for (auto [gezeigtVorher, gezeigtNachher] : {std::pair{5, 4}, {3, 3}}) {
    // Builds a new competition for each pair. SetUp does not touch gezeigt, so the shown round is
    // set after it.
    SetUp();
    gezeigt = gezeigtVorher;
    // Every round is flown, the warning is not due: round 5 goes.
    ASSERT_TRUE(VorrundeEntfernen(w.get()));
    EXPECT_EQ(gezeigt, gezeigtNachher);
  }
  SetUp();
  for (int r = 1; r <= 5; ++r)
    NichtGeflogen(r);
  gezeigt = 1;
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(VorrundeEntfernen(w.get()));
  ASSERT_EQ(w->AnzVorrunden, 1);
  // The last preliminary round can be removed too. The shown round is then 1 already and must not
  // drop to 0.
  ASSERT_TRUE(VorrundeEntfernen(w.get()));
  EXPECT_EQ(gezeigt, 1);
}

// A round counts as flown when one of its scores has raw points. A flight moved into another round
// counts for that round as well.
TEST_F(Wahl, FlownFlagsComeFromTheRawPoints) {
  NichtGeflogen(3);
  EXPECT_TRUE(DurchgangGeflogen(w.get(), 2));
  EXPECT_FALSE(DurchgangGeflogen(w.get(), 3));
  EXPECT_FALSE(DurchgangGeflogen(w.get(), 8)); // no such record
  EXPECT_TRUE(DurchgangGeflogen(w.get(), 0));  // last record: round 7
  // Round 7 still shows the flight moved in from round 6.
  NichtGeflogen(7);
  // Pilot 3's flight from round 6 is flown in round 7, so round 7 stays flown until the raw points
  // of round 6 are cleared too.
  EXPECT_TRUE(DurchgangGeflogen(w.get(), 7));
  NichtGeflogen(6);
  EXPECT_FALSE(DurchgangGeflogen(w.get(), 0));
  // The flags on the records must agree: set for 1, 2, 4 and 5, clear for 3, 6 and 7.
  for (const DurchgangType& d : w->DurchgangRootPtr)
    EXPECT_EQ(d.DurchgangGeflogen, d.Nr != 3 && d.Nr < 6) << d.Nr;
  // A new competition has no flown round, so asking for the last one gives false.
  EXPECT_FALSE(DurchgangGeflogen(TDataWettbewerbForm::WettbewerbNew().get(), 0));
}
