/*
 * Runs the draw of the TlnSortLegacy singleton from start to written result on small made-up
 * competitions. StartreihenfolgeEinteilen or InitTeilnehmerErmitteln starts a draw, repeated
 * HandleTeilnehmerErmitteln calls advance it, and DoneTeilnehmerErmitteln puts the result into the
 * competition; Lauf bundles the last two. The fixture replaces desktop folder, clock and random
 * source, so that time passes only as a test wants and deals repeat. Because the draw, the warning
 * form and the platform hooks outlive a test, SetUp and TearDown both cancel any running draw, and
 * TearDown takes the hooks out again.
 */
#include "flightorder/tlnsortlegacy.h"

#include "flightorder/startnrex.h"
#include "flightorder/startreihenfolgelegacy.h"
#include "foundation/l_regist.h"
#include "foundation/platform.h"
#include "model/datadurchgang.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/hauptfensteranbindung.h"
#include "model/warnstartnr.h"
#include "model/wettbewerb.h"
#include "support/wettbewerb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace StartreihenfolgeLegacy;

namespace {

// A clock that moves when the test says so, and by Schritt ms on every reading.
class Uhr : public platform::Clock {
public:
  // The clock keeps a reference to the caller's ms, so that variable must outlive it; TearDown
  // removes the clock before the fixture goes.
  explicit Uhr(std::int64_t& ms, std::int64_t Schritt = 0) : ms_(ms), schritt_(Schritt) {}
  platform::LocalDateTime Now() const override {
    // The step is added before the time is formed, so the first reading is already Schritt ms
    // further on. The write is allowed in a const method because ms_ is a reference and not an
    // owned value.
    ms_ += schritt_;
    const std::int64_t tag = ms_ / 86400000, rest = ms_ % 86400000;
    platform::LocalDateTime t;
    t.Year = 2026;
    t.Month = 5;
    // Days count on from 1 May 2026 without a carry into June, so ms_ has to stay below 31 days.
    t.Day = 1 + static_cast<int>(tag);
    t.Hour = static_cast<int>(rest / 3600000);
    t.Minute = static_cast<int>(rest / 60000 % 60);
    t.Second = static_cast<int>(rest / 1000 % 60);
    t.Millisecond = static_cast<int>(rest % 1000);
    return t;
  }

private:
  std::int64_t& ms_;
  std::int64_t schritt_;
};

class Legacy : public testing::Test {
protected:
  void SetUp() override {
    std::string muster = (fs::temp_directory_path() / "aviscor-legacy-XXXXXX").string();
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    dir_ = muster;
    platform::SetDesktop(std::make_unique<platform::FolderDesktop>(dir_));
    L_REGIST_SetProgramIdentifiers(&ids_);
    Ausschluss(u"");
    ms_ = 8 * 3600000;
    platform::SetClock(std::make_unique<Uhr>(ms_));
    platform::SetRandom(std::make_unique<platform::StdRandom>(42));
    // The draw is a singleton, so a run left over from an earlier test must be stopped before this
    // one starts.
    Sort().Abbrechen();
  }
  void TearDown() override {
    Sort().Abbrechen();
    // The warning form also outlives the test, whose competition no longer exists by now, so it
    // must not carry it into the next one.
    TWarnStartNrForm::Instanz().WettbewerbFreigeben(TWarnStartNrForm::Instanz().GetWettbewerb());
    L_REGIST_SetProgramIdentifiers(nullptr);
    platform::SetDesktop(nullptr);
    platform::SetClock(nullptr);
    platform::SetRandom(nullptr);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  static TlnSortLegacy& Sort() { return TlnSortLegacy::Instanz(); }
  static void Ausschluss(const std::u16string& Text) {
    // The text ends each number with a semicolon, as in 2;7;. It must be stored before
    // LoadAusschlussStartNr runs, or the load would still see the previous list.
    L_REGIST_SetStringValue(u"ExcludeStartNr", HKEY_CURRENT_USER, Text);
    LoadAusschlussStartNr();
  }

  // n pilots in list order 0..n-1: EdvNr and StartNr i+1, a club each, 2.4 GHz.
  static std::unique_ptr<WettbewerbType>
  Wettbewerb(int n, const std::function<void(int, TeilnehmerType&)>& f = {}) {
    // A bare record, not a new competition's settings.
    auto w = std::make_unique<WettbewerbType>();
    w->AnzVorrunden = 5;
    w->AnzDurchgaenge = 6;
    testsupport::Wettbewerb b(*w);
    for (int i = 0; i < n; ++i) {
      b.Pilot(i + 1, u"P" + StrInt(i)).Vorname(u"V").Verein(u"C" + StrInt(i)).Gruppe(0, 1, 1);
      if (f) f(i, *b.Letzter());
    }
    return w;
  }
  static void Team(WettbewerbType& w, int Nr, const std::vector<int>& EdvNr) {
    testsupport::NeueMannschaft(w, Nr, EdvNr, u"T" + StrInt(Nr));
  }
  static std::vector<TeilnehmerType*> Piloten(WettbewerbType& w) {
    std::vector<TeilnehmerType*> v;
    for (TeilnehmerType& t : w.TeilnehmerRootPtr)
      v.push_back(&t);
    return v;
  }
  // Runs the draw the way the main window's timer does, to its end.
  static int Lauf(WettbewerbType& w) {
    // Returns 1 when the draw finished and DoneTeilnehmerErmitteln accepted it, 0 when it finished
    // but was refused, and -1 when no draw is running or two million calls do not end it. The cap
    // keeps a draw that never finishes from hanging the test.
    long long schritte = 0;
    while (Sort().HandleTeilnehmerErmitteln(&w) != STATUS_TEILNEHMERERMITTELN_FERTIG) {
      if (Sort().Status() == STATUS_TEILNEHMERERMITTELN_AUS || ++schritte > 2000000) return -1;
    }
    return Sort().DoneTeilnehmerErmitteln(&w) ? 1 : 0;
  }
  static LegacyAuftrag Auftrag(int Groesse, std::uint32_t Maske, LegacyKriterien k = {},
                               bool Matrix = false) {
    LegacyAuftrag a;
    a.GruppenGroesse = Groesse;
    // Bit d - 1 of the mask stands for round d, so 0b110 draws rounds 2 and 3.
    a.Maske = Maske;
    a.Kriterien = k;
    a.Matrix = Matrix;
    return a;
  }
  // Members of each group of round d by EdvNr.
  static std::map<int, std::set<int>> Gruppen(WettbewerbType& w, int d) {
    std::map<int, std::set<int>> g;
    for (TeilnehmerType& t : w.TeilnehmerRootPtr)
      g[t.Gruppe[d]].insert(t.EdvNr);
    return g;
  }

  // SetUp hands out the address of this member, so TearDown resets it before the fixture is
  // destroyed.
  const L_REGIST_ProgramIdentifierType ids_{u"Aviscor", u"Tessarin", u"1.0"};
  fs::path dir_;
  std::int64_t ms_ = 0;
};

} // namespace

TEST_F(Legacy, WithoutGroupStartSpreadsTheSharedChannelAndSkipsExcludedNumbers) {
  // Ten pilots with two on channel 61 leave a spacing of 10 / 2 = 5, so the two take positions 1
  // and 6. With 3 excluded the numbers run 1, 2, 4, 5, 6, 7, and the sixth position carries number
  // 7.
  for (const auto& [ausschluss, erwartet] :
       std::vector<std::pair<std::u16string, std::set<int>>>{{u"", {1, 6}}, {u"3;", {1, 7}}}) {
    Ausschluss(ausschluss);
    auto w = Wettbewerb(10, [](int i, TeilnehmerType& t) {
      if (i == 3 || i == 8) t.Kanal[1] = u"61";
    });
    w->Gruppenstart = false;
    for (TeilnehmerType* t : Piloten(*w))
      t->Gruppe[4] = 3;
    FktErmittleStartreihenfolgeDialog(w.get(), 1);
    StartreihenfolgeEinteilen(w.get(), Auftrag(4, 0));
    EXPECT_EQ(Lauf(*w), 1);
    std::set<int> nummern, kanal61;
    for (TeilnehmerType* t : Piloten(*w)) {
      nummern.insert(t->StartNr);
      if (t->Kanal[1] == u"61") kanal61.insert(t->StartNr);
      EXPECT_EQ(t->Gruppe, (Feld<int, 1, MAX_DURCHGAENGE>::Alle(1)));
    }
    EXPECT_EQ(kanal61, erwartet);
    EXPECT_EQ(nummern.size(), 10u);
    EXPECT_TRUE(std::none_of(nummern.begin(), nummern.end(),
                             [](int n) { return !IsStartNrAvailable(n) || n < 1; }));
    // The group size 4 of the order is not used: without group start all ten pilots form one
    // group.
    EXPECT_EQ(w->AnzTeilnGruppe, 10);
    EXPECT_EQ(w->Status, 50);
  }
}

TEST_F(Legacy, DrawOfRoundOneNumbersGroupByGroupAroundExclusionsAndResetsOtherRounds) {
  Ausschluss(u"2;7;");
  auto w = Wettbewerb(12, [](int i, TeilnehmerType& t) {
    t.Gruppe[3] = 5;
    t.Kanal[1] = StrInt(61 + i % 4);
  });
  LegacyKriterien k;
  k.Kanal = true;
  StartreihenfolgeEinteilen(w.get(), Auftrag(4, 0b1, k));
  EXPECT_EQ(Sort().Status(), STATUS_TEILNEHMERERMITTELN_DURCHGANG);
  ASSERT_EQ(Lauf(*w), 1);
  std::map<int, std::vector<std::pair<int, int>>> proGruppe; // slot -> start number
  for (TeilnehmerType* t : Piloten(*w)) {
    EXPECT_EQ(t->Gruppe[3], 1) << "rounds not drawn are reset with new start numbers";
    proGruppe[t->Gruppe[1]].push_back({t->Startplatz[1], t->StartNr});
  }
  ASSERT_EQ(proGruppe.size(), 3u);
  std::vector<int> folge;
  // The map yields the groups in ascending order and the sort arranges each by slot, so folge
  // lists the start numbers in flying order: 1 to 14 without 2 and 7.
  for (auto& [g, v] : proGruppe) {
    std::sort(v.begin(), v.end());
    for (std::size_t i = 0; i < v.size(); ++i) {
      EXPECT_EQ(v[i].first, static_cast<int>(i) + 1);
      folge.push_back(v[i].second);
    }
  }
  EXPECT_EQ(folge, (std::vector<int>{1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14}));
  for (const auto& [g, mitglieder] : Gruppen(*w, 1)) {
    std::set<u16> kanaele;
    for (int e : mitglieder)
      kanaele.insert(TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, e, false)->Kanal[1]);
    EXPECT_EQ(kanaele.size(), 4u) << "group " << g;
  }
  EXPECT_EQ(w->AnzTeilnGruppe, 4);
}

TEST_F(Legacy, DrawSeparatesChannelsAndTeamsAndBalancesGroups) {
  // Pilot 4a+b: channel 61+a, team b+1. A deal without any double exists.
  auto w = Wettbewerb(16, [](int i, TeilnehmerType& t) { t.Kanal[1] = StrInt(61 + i / 4); });
  for (int b = 0; b < 4; ++b)
    Team(*w, b + 1, {b + 1, b + 5, b + 9, b + 13});
  LegacyKriterien k;
  k.Kanal = k.Mannschaft = true;
  Sort().InitTeilnehmerErmitteln(w.get(), 4, 0b110, k, true);
  ASSERT_EQ(Lauf(*w), 1);
  for (int d : {2, 3}) {
    for (const auto& [g, m] : Gruppen(*w, d)) {
      ASSERT_EQ(m.size(), 4u);
      std::set<int> kanal, team;
      for (int e : m) {
        kanal.insert((e - 1) / 4);
        team.insert((e - 1) % 4);
      }
      EXPECT_EQ(kanal.size(), 4u);
      EXPECT_EQ(team.size(), 4u);
    }
  }
  EXPECT_EQ(Gruppen(*w, 1).size(), 1u) << "round 1 was not drawn";
}

TEST_F(Legacy, UnevenGroupsAreBalancedAndLaterRoundsGetDistinctSlots) {
  auto w = Wettbewerb(11);
  Sort().InitTeilnehmerErmitteln(w.get(), 4, 0b11, {}, true);
  ASSERT_EQ(Lauf(*w), 1);
  std::map<int, std::set<int>> slots;
  std::multiset<int> groessen;
  for (const auto& [g, m] : Gruppen(*w, 2))
    groessen.insert(static_cast<int>(m.size()));
  EXPECT_EQ(groessen, (std::multiset<int>{3, 4, 4}));
  for (TeilnehmerType* t : Piloten(*w)) {
    const int m = static_cast<int>(Gruppen(*w, 2)[t->Gruppe[2]].size());
    EXPECT_GE(t->Startplatz[2], 1);
    EXPECT_LE(t->Startplatz[2], m);
    // insert reports false for a slot already taken. Together with the range 1 to m this means the
    // slots of a group are exactly 1 to m.
    EXPECT_TRUE(slots[t->Gruppe[2]].insert(t->Startplatz[2]).second);
  }
  // The largest groups fly first.
  EXPECT_EQ(Gruppen(*w, 2)[3].size(), 3u);
}

TEST_F(Legacy, RatingCountsTeamDoublesHelpersAndPairingsThreeRoundsBack) {
  EXPECT_EQ(TlnSortLegacy::ErlaubteTeamDoppel(9, 4, true), 2);
  EXPECT_EQ(TlnSortLegacy::ErlaubteTeamDoppel(3, 4, true), 0);
  EXPECT_EQ(TlnSortLegacy::ErlaubteTeamDoppel(9, 2, false), 9);

  // 16 pilots, 4 groups; pilots 1, 2, 3 are one team.
  auto w = Wettbewerb(16, [](int i, TeilnehmerType& t) {
    if (i == 5) t.Helfer[1] = {u"", u"V", u"P4"}; // pilot 6 is helped by pilot 5
  });
  Team(*w, 7, {1, 2, 3});
  LegacyKriterien k;
  k.Mannschaft = k.PilotHelfer = k.Gruppenwiederholung = true;
  Sort().InitTeilnehmerErmitteln(w.get(), 4, 0b1000, k, true);
  for (TeilnehmerSortListTyp& n : Sort().Liste()) {
    n.Gruppe[4] = (n.EdvNr - 1) / 4 + 1; // 1-4, 5-8, 9-12, 13-16
    n.Gruppe[3] = n.Gruppe[2] = n.EdvNr; // nobody met anybody in rounds 2, 3
    // Pilots 9 and 10 share group 1 while the others are each alone in a group from 21 up. In
    // round 4 both sit in group 3, so they are the one pairing from three rounds back.
    n.Gruppe[1] = n.EdvNr == 9 || n.EdvNr == 10 ? 1 : 20 + n.EdvNr;
  }
  const LegacyBewertung b = Sort().Bewerte(4);
  // Three team mates in one group make 3 * 2 / 2 = 3 doubles, and with four groups none of them is
  // allowed for.
  EXPECT_EQ(b.DoppelMannschaft, 3);
  EXPECT_EQ(Sort().AnzTeilnMannsDoppel()[1], 3);
  // The one helper pair, pilots 5 and 6, raises this figure by 3 but counts once in the tally of
  // group 2.
  EXPECT_EQ(b.DoppelHelfer, 3);
  EXPECT_EQ(Sort().AnzTeilnHelferDoppel()[2], 1);
  EXPECT_EQ(b.PaarLetzterDurchg, 0);
  EXPECT_EQ(b.PaarVorletzterDurchg, 0);
  EXPECT_EQ(b.PaarVorVorLetzterDurchg, 1);
  EXPECT_EQ(Sort().AnzTeilnGeflogenMitVorLetzterDurchgang()[3], 1);
  EXPECT_EQ(b.Summe(), 100 * 3 + 100 * 3 + 40);
}

TEST_F(Legacy, GroupOrderPutsLargestMostCrowdedFirstAndNeighboursApart) {
  // Round 2 groups of 2 pilots; channels make group 1 the most crowded, group
  // 2 shares with it, groups 3 and 4 share with nobody.
  auto w = Wettbewerb(8, [](int i, TeilnehmerType& t) {
    static const char16_t* kanal[] = {u"61", u"62", u"61", u"62", u"70", u"71", u"72", u"73"};
    t.Kanal[1] = kanal[i];
  });
  Sort().InitTeilnehmerErmitteln(w.get(), 2, 0b10, {}, true);
  std::vector<TeilnehmerSortListTyp>& l = Sort().Liste();
  for (TeilnehmerSortListTyp& n : l)
    n.Gruppe[2] = (n.EdvNr - 1) / 2 + 1;
  Sort().CalcGruppenFolge(2);
  std::map<int, int> neu; // old group -> new
  for (TeilnehmerSortListTyp& n : l)
    neu[(n.EdvNr - 1) / 2 + 1] = n.Gruppe[2];
  // Old groups 1 and 2 share both channels and get numbers 3 and 1, with old group 4 flying
  // between them.
  EXPECT_EQ(neu, (std::map<int, int>{{1, 3}, {2, 1}, {3, 4}, {4, 2}}));

  // Sizes first: the small group goes last whatever its channels.
  for (TeilnehmerSortListTyp& n : l)
    n.Gruppe[2] = n.EdvNr <= 2 ? 1 : (n.EdvNr <= 5 ? 2 : 3);
  Sort().CalcGruppenFolge(2);
  EXPECT_EQ(l.back().Gruppe[2], 3);                           // EdvNr 1, old group 1
  // The list runs by descending EdvNr, so a pilot is found at index 8 - EdvNr.
  EXPECT_EQ(l[static_cast<std::size_t>(8 - 3)].Gruppe[2], 1); // EdvNr 3, old group 2
}

TEST_F(Legacy, RoundEndRules) {
  // No criteria: the first deal rates 0 and ends the round.
  auto leicht = Wettbewerb(8);
  Sort().InitTeilnehmerErmitteln(leicht.get(), 4, 0b1, {}, true);
  Sort().HandleTeilnehmerErmitteln(leicht.get());
  EXPECT_EQ(Sort().Ergebnisse().size(), 1u);
  EXPECT_EQ(Sort().Ergebnisse()[0].Iterationen, 1);

  // Everybody on one channel: never conflict-free. The round runs on until 120
  // seconds have passed, also across midnight.
  auto schwer = Wettbewerb(8, [](int, TeilnehmerType& t) { t.Kanal[1] = u"61"; });
  LegacyKriterien k;
  k.Kanal = true;
  // One minute before midnight, so that the 120 seconds reach into the next day.
  ms_ = 86400000 - 60000;
  Sort().InitTeilnehmerErmitteln(schwer.get(), 4, 0b1, k, true);
  for (int i = 0; i < 50; ++i)
    Sort().HandleTeilnehmerErmitteln(schwer.get());
  EXPECT_EQ(Sort().Status(), STATUS_TEILNEHMERERMITTELN_ITERATION);
  int dn, akt, fortschritt, anz;
  ms_ += 60000;
  Sort().HandleTeilnehmerErmitteln(schwer.get());
  Sort().GetFortschrittTeilnehmerErmitteln(dn, akt, fortschritt, anz);
  EXPECT_EQ((std::vector<int>{dn, akt, fortschritt, anz}), (std::vector<int>{1, 1, 50, 1}));
  ms_ += 61000;
  Sort().HandleTeilnehmerErmitteln(schwer.get());
  ASSERT_EQ(Sort().Ergebnisse().size(), 1u);
  // The 50 calls, one at 60 seconds and one at 121 seconds make 52 deals; the last still counts
  // although the limit has passed.
  EXPECT_EQ(Sort().Ergebnisse()[0].Iterationen, 52);
  EXPECT_EQ(Sort().Ergebnisse()[0].BestBewertung, 200);

  // Without time passing only the iteration cap ends it.
  Sort().InitTeilnehmerErmitteln(schwer.get(), 4, 0b1, k, true);
  // InitTeilnehmerErmitteln must have emptied the earlier results, or this loop would end at once
  // and report the old 52 deals.
  while (Sort().Ergebnisse().empty())
    Sort().HandleTeilnehmerErmitteln(schwer.get());
  EXPECT_EQ(Sort().Ergebnisse()[0].Iterationen, MAX_ITERATIONEN_DURCHGANG);
}

TEST_F(Legacy, FirstDealIsKeptEvenWhenItRatesAboveTheStartValue) {
  // One group of 60: three teams of 20 and three helpers each, all flying.
  platform::SetClock(std::make_unique<Uhr>(ms_, 1000));
  auto w = Wettbewerb(60, [](int i, TeilnehmerType& t) {
    // The helpers form a ring: the pilot at index 59 is helped by P0, P1 and P2.
    for (int h = 1; h <= 3; ++h)
      t.Helfer[h] = {u"", u"V", u"P" + StrInt((i + h) % 60)};
  });
  for (int team = 0; team < 3; ++team) {
    std::vector<int> m;
    for (int k = 1; k <= 20; ++k)
      m.push_back(team * 20 + k);
    Team(*w, team + 1, m);
  }
  LegacyKriterien k;
  k.Mannschaft = k.PilotHelfer = true;
  Sort().InitTeilnehmerErmitteln(w.get(), 60, 0b10, k, true);
  while (Sort().Ergebnisse().empty())
    Sort().HandleTeilnehmerErmitteln(w.get());
  const TlnSortLegacy::DurchgangErgebnis& e = Sort().Ergebnisse()[0];
  // With one group of 60 every deal rates the same, so no later deal can improve on the first.
  // Accepting only deals below BEWERTUNG_START would leave the round without a result.
  EXPECT_GT(e.BestBewertung, BEWERTUNG_START);
  EXPECT_EQ(e.BestBewertung, e.Beste.Summe());
  // A team of 20 has 20 * 19 / 2 = 190 pairs, of which 4 are not counted, and there are three
  // teams.
  EXPECT_EQ(e.Beste.DoppelMannschaft, 3 * (190 - 4));
}

TEST_F(Legacy, SeedRepeatsARun) {
  // A second per clock reading: pairings cannot all be avoided, so each
  // round runs into the time limit after a hundred-odd iterations.
  platform::SetClock(std::make_unique<Uhr>(ms_, 1000));
  // Each run gets a fresh generator with seed 7 and a new competition. ms_ goes on from the first
  // run, so the start time differs, yet one second per reading lets the limit strike after the
  // same number of deals.
  auto lauf = [&] {
    platform::SetRandom(std::make_unique<platform::StdRandom>(7));
    auto w = Wettbewerb(30, [](int i, TeilnehmerType& t) { t.Kanal[1] = StrInt(61 + i % 5); });
    Team(*w, 1, {1, 2, 3, 4, 5, 6});
    LegacyKriterien k;
    k.Kanal = k.Mannschaft = k.Gruppenwiederholung = true;
    StartreihenfolgeEinteilen(w.get(), Auftrag(5, 0b111, k));
    EXPECT_EQ(Lauf(*w), 1);
    std::vector<int> ergebnis;
    for (TeilnehmerType* t : Piloten(*w))
      for (int d = 1; d <= 3; ++d)
        ergebnis.insert(ergebnis.end(), {t->StartNr, t->Gruppe[d], t->Startplatz[d]});
    return ergebnis;
  };
  EXPECT_EQ(lauf(), lauf());
}

TEST_F(Legacy, MatrixTrialsAndExcludedNumbers) {
  auto w = Wettbewerb(12);
  EXPECT_EQ(Matrixverfahren(w.get(), 4, 12, 0b11), 2);
  EXPECT_EQ(Gruppen(*w, 1), (std::map<int, std::set<int>>{
                                {1, {1, 2, 3, 4}}, {2, {5, 6, 7, 8}}, {3, {9, 10, 11, 12}}}));
  // From round 1 to round 2 the pilot in slot s moves down by s - 1 groups, modulo 3, and keeps
  // the slot. Slot 2 brings 6 into group 1 and slot 3 brings 11; slot 4 moves by 3, which is no
  // move, so 1 and 4 meet again.
  EXPECT_EQ(Gruppen(*w, 2), (std::map<int, std::set<int>>{
                                {1, {1, 6, 11, 4}}, {2, {5, 10, 3, 8}}, {3, {9, 2, 7, 12}}}));
  EXPECT_EQ(TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, 11, false)->Startplatz[2], 3);

  // Through the dialog: renumbered around 3, every pilot seated, the
  // competition marked as after a draw.
  Ausschluss(u"3;");
  auto m = Wettbewerb(12);
  StartreihenfolgeEinteilen(m.get(), Auftrag(4, 0b111, {}, true));
  // The matrix method finishes within the call, so Lauf has only to fetch the result.
  EXPECT_EQ(Sort().Status(), STATUS_TEILNEHMERERMITTELN_FERTIG);
  EXPECT_EQ(Lauf(*m), 1);
  std::set<int> nummern;
  for (TeilnehmerType* t : Piloten(*m)) {
    nummern.insert(t->StartNr);
    for (int d = 1; d <= 3; ++d) {
      EXPECT_GE(t->Gruppe[d], 1);
      EXPECT_GE(t->Startplatz[d], 1);
    }
  }
  EXPECT_EQ(nummern.count(3), 0u);
  EXPECT_EQ(nummern.size(), 12u);
  EXPECT_TRUE(m->modified);
  EXPECT_EQ(m->Status, 50);
}

TEST_F(Legacy, RoundChoiceHintAndBounds) {
  auto w = Wettbewerb(20, [](int i, TeilnehmerType& t) {
    if (i < 4) t.Kanal[1] = u"61";
    t.Verein = i < 6 ? u" Ost " : u"West";
  });
  w->AnzTeilnGruppe = 8;
  const LegacyDialogStart s = FktErmittleStartreihenfolgeDialog(w.get(), 2);
  EXPECT_EQ(s.Var.AnzahlVereine, 2);
  EXPECT_EQ(s.Var.MaxVereine, 14);
  EXPECT_EQ(s.Var.MaxKanaele, 4);
  EXPECT_EQ(s.Var.Kanalabstand, 5);
  EXPECT_EQ(s.MaxGruppenGroesse, 5);
  EXPECT_EQ(s.MinGruppenGroesse, 2);
  // Twenty pilots with four on one channel need at least four groups, so a group can hold at most
  // 20 / 4 = 5, and the stored size of 8 is lowered to that.
  EXPECT_EQ(s.Var.GruppenGroesse, 5);
  EXPECT_EQ(s.SortMode, SORT_DURCHGANG_MODE_AKTUELLER);
  EXPECT_EQ(WertText(5), u":    5");
  EXPECT_EQ(WertText(12345), u": 12345");

  // 20 pilots, 5 rounds: groups of 10 meet often, groups of 4 hardly.
  EXPECT_EQ(ZeigeHinweistext(w.get(), 10)[0], u"Es sind relativ wenige große Gruppen definiert!");
  EXPECT_EQ(ZeigeHinweistext(w.get(), 10)[3], u"8 Teilnehmer mehrfach gegeneinander antreten");
  EXPECT_EQ(ZeigeHinweistext(w.get(), 10)[5], u"9 Teilnehmer mehrfach gegeneinander antreten!");
  EXPECT_EQ(ZeigeHinweistext(w.get(), 4)[2], u"Es ist nur selten zu erwarten, dass Teilnehmer");
  w->Gruppenstart = false;
  EXPECT_EQ(ZeigeHinweistext(w.get(), 4)[1], u"");
  w->Gruppenstart = true;

  // Round records 1..3; round 2 lacks a group for one pilot.
  for (int d = 1; d <= 3; ++d)
    TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, d, true);
  // The missing group makes round 2 the one that UNSORTIERTE selects; AKTUELLER gives the same
  // mask because 2 is passed as the current round.
  w->TeilnehmerRootPtr.front()->Gruppe[2] = 0;
  EXPECT_FALSE(GetDurchgangStartreihenfolgeEingeteilt(w.get()));
  DurchgangCheckBoxen boxen;
  struct Fall {
    int Mode;
    std::uint32_t Maske;
  };
  for (const Fall f :
       {Fall{SORT_DURCHGANG_MODE_AKTUELLER, 0b10}, Fall{SORT_DURCHGANG_MODE_UNSORTIERTE, 0b10},
        Fall{SORT_DURCHGANG_MODE_KEINER, 0}, Fall{SORT_DURCHGANG_MODE_ALLE, 0b11111}}) {
    SetAllDurchgangCheckBoxes(w.get(), f.Mode, 2, boxen);
    EXPECT_EQ(DurchgangMaske(w.get(), f.Mode, 2, boxen), f.Maske) << f.Mode;
    for (int k = 1; k <= 5; ++k)
      EXPECT_EQ(boxen[k].Markiert, ((f.Maske >> (k - 1)) & 1) != 0) << f.Mode << " " << k;
  }
  // AnzVorrunden is 5 and AnzDurchgaenge is 6: box 6 is shown but cannot be chosen, and box 7 is
  // hidden.
  EXPECT_FALSE(boxen[6].Aktiv);
  EXPECT_TRUE(boxen[6].Sichtbar);
  EXPECT_FALSE(boxen[7].Sichtbar);
  SetAllDurchgangCheckBoxes(w.get(), SORT_DURCHGANG_MODE_AUSGEWAEHLTE, 2, boxen);
  // The ticks from the preceding mode ALLE are still set, so removing box 1 leaves 2 to 5, the
  // mask 0b11110.
  boxen[4].Markiert = true;
  boxen[1].Markiert = false;
  EXPECT_TRUE(boxen[4].Aktiv);
  EXPECT_EQ(DurchgangMaske(w.get(), SORT_DURCHGANG_MODE_AUSGEWAEHLTE, 2, boxen), 0b11110u);
}

TEST_F(Legacy, WarningGuardsAnAssignedRoundAndRunsOnlyWhenConfirmed) {
  auto w = Wettbewerb(8);
  w->Status = 50;
  TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, 1, true);
  bool gezeigt = false;
  TWarnStartNrForm& warnung = TWarnStartNrForm::Instanz();
  // The callback holds a reference to a local variable and the form is a singleton, so it has to
  // be cleared before the test ends.
  warnung.SetZeigen([&] { gezeigt = true; });
  for (TeilnehmerType* t : Piloten(*w))
    t->StartNr = 100 + t->EdvNr;
  EXPECT_FALSE(Einteilen(w.get(), Auftrag(4, 0b1)));
  EXPECT_TRUE(gezeigt);
  EXPECT_EQ(warnung.CalledBy, WARN_STARTREIHENFLGCY);
  warnung.Abbrechen();
  EXPECT_EQ(Sort().Status(), STATUS_TEILNEHMERERMITTELN_AUS);
  EXPECT_EQ(w->TeilnehmerRootPtr.front()->StartNr, 101);

  EXPECT_FALSE(Einteilen(w.get(), Auftrag(4, 0b1)));
  warnung.Bestaetigen(TWarnStartNrForm::WeiterhinZeigen);
  EXPECT_NE(Sort().Status(), STATUS_TEILNEHMERERMITTELN_AUS);
  // Round 1 is in the mask, so new numbers are in place as soon as the draw starts, before any
  // HandleTeilnehmerErmitteln call.
  EXPECT_LE(w->TeilnehmerRootPtr.front()->StartNr, 8);
  warnung.SetZeigen({});
}

TEST_F(Legacy, DrawBelongsToItsCompetitionAndWritesOnlyItsRounds) {
  auto w = Wettbewerb(8, [](int, TeilnehmerType& t) {
    t.ReflyDurchg[1] = {2, 3, 1, 1};
    t.ReflyDurchg[2] = {4, 5, 1, 1};
  });
  auto andere = Wettbewerb(8);
  w->modified = false;
  StartreihenfolgeEinteilen(w.get(), Auftrag(4, 0b10));
  EXPECT_TRUE(w->modified);
  for (TeilnehmerType* t : Piloten(*w)) {
    EXPECT_EQ(t->ReflyDurchg[1], ReflyDurchgType{}) << "round 2 is drawn again";
    EXPECT_EQ(t->ReflyDurchg[2].UrsprDurchg, 4);
  }
  // A call for another competition answers AUS but leaves the running draw alone; Lauf below still
  // completes it.
  EXPECT_EQ(Sort().HandleTeilnehmerErmitteln(andere.get()), STATUS_TEILNEHMERERMITTELN_AUS);
  EXPECT_FALSE(Sort().DoneTeilnehmerErmitteln(andere.get()));

  // Edits made while the draw runs survive in the rounds it does not draw.
  w->TeilnehmerRootPtr.front()->Gruppe[3] = 9;
  w->TeilnehmerRootPtr.front()->StartNr = 77;
  ASSERT_EQ(Lauf(*w), 1);
  EXPECT_EQ(w->TeilnehmerRootPtr.front()->Gruppe[3], 9);
  // Round 1 is not in the mask, so start numbers are not handed out anew and 77 stays.
  EXPECT_EQ(w->TeilnehmerRootPtr.front()->StartNr, 77);
  EXPECT_GE(w->TeilnehmerRootPtr.front()->Gruppe[2], 1);

  StartreihenfolgeEinteilen(w.get(), Auftrag(4, 0b10));
  Sort().WettbewerbFreigeben(andere.get());
  EXPECT_NE(Sort().Status(), STATUS_TEILNEHMERERMITTELN_AUS);
  Sort().WettbewerbFreigeben(w.get());
  EXPECT_EQ(Sort().Status(), STATUS_TEILNEHMERERMITTELN_AUS);
  int a, b, c, d;
  Sort().GetFortschrittTeilnehmerErmitteln(a, b, c, d);
  EXPECT_EQ(a + b + c + d, 0);
}
