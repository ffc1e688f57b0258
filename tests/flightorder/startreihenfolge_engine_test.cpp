/*
 * Draws flight orders and checks them, from single drawing steps up to whole runs that write their
 * result back into the participants. Team protection groups come first, then the rounds already
 * assigned are read from the competition into a model of rounds, groups and participants. A run
 * draws several candidates, rates them and takes the best, and the tests compare model,
 * participants and hand-worked ratings. Team groups, model, run settings and random seed are held
 * outside the tests and outlive them, so the fixture seeds before a test and clears up after it. A
 * test that runs several competitions in turn releases each one before it dies.
 */
#include "flightorder/startreihenfolge.h"
#include "flightorder/startreihenfolgebewertung.h"
#include "flightorder/startreihenfolgeconductsort.h"
#include "flightorder/startreihenfolgecore.h"
#include "flightorder/startreihenfolgegruendlich.h"
#include "flightorder/startreihenfolgeguete.h"
#include "flightorder/startreihenfolgeswiointerface.h"
#include "flightorder/startreihenfolgeteamgruppe.h"

#include "foundation/codec.h"
#include "foundation/platform.h"
#include "foundation/stringgridutils.h"
#include "model/datadurchgang.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "persistence/demowettbewerb.h"
#include "scoring/sortdata.h"
#include "support/meldungen.h"
#include "support/wettbewerb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace TStartreihenfolgeCoreForm;
namespace Io = TStartreihenfolgeSwIoInterfaceForm;
namespace Lauf = TStartreihenfolgeConductSortForm;
namespace Team = TStartreihenfolgeTeamgruppeForm;
namespace Bew = TStartreihenfolgeBewertungForm;

namespace {

// Copying char by char into UTF-16 is enough because std::to_string yields only ASCII characters
// here.
std::u16string Z(int i) {
  const std::string s = std::to_string(i);
  return std::u16string(s.begin(), s.end());
}

// Round r is bit r - 1, so rounds 2, 3 and 4 give 0b1110. Round numbers start at 1; a 0 would
// shift by -1, which is undefined.
std::int64_t Maske(std::initializer_list<int> Runden) {
  std::int64_t m = 0;
  for (int r : Runden)
    m |= std::int64_t{1} << (r - 1);
  return m;
}

// The lowest n bits are set, so four rounds give 0b1111 = 15. n has to stay below 63 for the
// signed subtraction to hold.
std::int64_t AlleRunden(int n) {
  return (std::int64_t{1} << n) - 1;
}

class Startreihenfolge : public testing::Test {
protected:
  // Message recorder and desktop folder stand in for the real platform, so nothing pops up and
  // files go to a folder of this test alone. The fixed seed makes a test that sets none of its own
  // repeatable.
  void SetUp() override {
    platform::SetMessages(std::make_unique<testsupport::MeldungsRekorder>());
    // mkdtemp replaces the X's in place, so the string must be writable, and the folder name is
    // only final after the call.
    std::string muster = (fs::temp_directory_path() / "aviscor-draw-XXXXXX").string();
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    dir_ = muster;
    platform::SetDesktop(std::make_unique<platform::FolderDesktop>(dir_));
    SetZufallsStart(7);
  }
  // Runs after the test body has ended and its local competition is gone. Whatever the engine
  // still keeps, including the candidate count and the seed, has to be dropped here or it would
  // reach the next test. The thorough search is not switched off here, so a test that turns it on
  // must turn it off itself.
  void TearDown() override {
    Lauf::Abbrechen();
    Lauf::SetAnzahlKandidaten(COUNT_VERTEIL);
    Io::WettbewerbFreigeben(nullptr);
    Team::DoneTeamGroup(Team::GetTeamGroupRootPtr());
    SetTeamGruppen(nullptr);
    SetZufallsStart(std::nullopt);
    ClearSortLogList();
    platform::SetDesktop(nullptr);
    platform::SetMessages(nullptr);
    std::error_code ec;
    // With the error_code overload a folder that can't be removed does not throw out of the
    // teardown.
    fs::remove_all(dir_, ec);
  }

  // n participants "P1".."Pn" on 2.4 GHz, nobody assigned yet.
  static std::unique_ptr<WettbewerbType> Neu(int n, int Vorrunden, int s) {
    // The list is filled from the last participant to the first, as each new one goes to the head.
    // Groups and start slots begin at 0, which counts as not assigned.
    testsupport::Wettbewerb w;
    w.Durchgaenge(Vorrunden);
    w->AnzVorrunden = Vorrunden;
    w->AnzTeilnGruppe = s;
    w->Gruppenstart = true;
    // Each at the head of the list: P1 comes first.
    for (int i = n; i >= 1; --i)
      w.PilotVorn(i, u"P" + Z(i)).Vorname(u"V").StartNr(i).Gruppe(0, 0, 0);
    return w.Fertig();
  }
  static TeilnehmerType* T(WettbewerbType& w, int EdvNr) { return &testsupport::T(w, EdvNr); }
  // A whole run, headless, with a few candidates.
  static void Auszaehlen(WettbewerbType& w, std::int64_t Runden, int s, bool GruppenStart = true,
                         int Kandidaten = 5) {
    // The assigned rounds must be in the model before the run is set up, because rounds outside
    // the mask are kept and serve as reference for the new ones. Team groups are not made here:
    // the caller creates them beforehand.
    Io::ReadRelevantWettDatenAtStartOfPilotSort(&w);
    const int n = TDataTeilnehmerForm::GetTeilnehmerAnzahl(w.TeilnehmerRootPtr);
    Lauf::SetAnzahlKandidaten(Kandidaten);
    Lauf::SetAnzeigeOptionen(false, false);
    // The number of groups follows from field and group size, for example 10 participants in
    // groups of 4 give 3 groups.
    Lauf::InitStartreihenfolge(Runden, n, TDataWettbewerbForm::CalcAnzahlGruppen(n, s), s,
                               GruppenStart);
    Lauf::LaufKomplett();
  }
  // Group sizes of a model round, largest first.
  static std::vector<int> Groessen(const SortDrchgListe& m, int Runde) {
    // A round that isn't in the model yields an empty vector, so a comparison with expected sizes
    // fails instead of crashing. The sizes are the counts stored in the groups; the lists
    // themselves are not walked.
    std::vector<int> v;
    if (const SortDrchgType* d = SearchDurchgPtr(m, Runde))
      for (const SortGroupType* g = d->GroupRootPtr.get(); g; g = g->next)
        v.push_back(g->Anzahl);
    std::sort(v.rbegin(), v.rend());
    return v;
  }
  // The participants of each group of a round, by group number.
  static std::map<int, std::set<int>> Gruppen(const WettbewerbType& w, int Runde) {
    // Participants without an assignment land under key 0. An entry only comes into being together
    // with a member, so no set in the map is empty.
    std::map<int, std::set<int>> g;
    for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
      g[t.Gruppe[Runde]].insert(t.EdvNr);
    return g;
  }

  fs::path dir_;
};

} // namespace

// The group count is the field divided by the group size, rounded up, and the field is spread
// evenly over it. So 10 by 4 gives 3 groups of 4, 3 and 3, while 12 by 5 also gives 3 groups but
// fills them with 4 each and never reaches 5.
TEST_F(Startreihenfolge, GroupSizesDifferByAtMostOneInEveryRound) {
  struct Fall {
    int n, s;
    std::vector<int> Groessen;
  };
  for (const Fall& f : {Fall{10, 4, {4, 3, 3}}, Fall{16, 4, {4, 4, 4, 4}}, Fall{7, 3, {3, 2, 2}},
                        Fall{9, 2, {2, 2, 2, 2, 1}}, Fall{12, 5, {4, 4, 4}}}) {
    auto w = Neu(f.n, 4, f.s);
    // The three flags stand for protecting every participant instead of only the youth, keeping
    // helpers apart and keeping team mates apart. With the last two off there are no team groups,
    // and only sizes and repeated meetings shape the draw.
    Team::CreateTeamGroup(w.get(), false, false, false);
    Auszaehlen(*w, AlleRunden(4), f.s);
    const SortDrchgListe& m = Io::GetSortRootPtr();
    for (int r = 1; r <= 4; ++r)
      EXPECT_EQ(Groessen(m, r), f.Groessen) << f.n << "/" << f.s << " round " << r;
    EXPECT_EQ(MakeFinalCheck(w.get(), m), 0);
    EXPECT_TRUE(GetDurchgangStartreihenfolgeEingeteilt(w.get())) << f.n << "/" << f.s;
    // Every group deals its start slots 1..k.
    for (int r = 1; r <= 4; ++r)
      for (const auto& [nr, mitglieder] : Gruppen(*w, r)) {
        // The set drops duplicates. As many different slots as members, with the highest equal to
        // that number and none being 0, leaves just 1..k.
        std::set<int> slots;
        for (int edv : mitglieder)
          slots.insert(T(*w, edv)->Startplatz[r]);
        if (*slots.begin() == 0) continue; // dealt after the write-back
        EXPECT_EQ(slots.size(), mitglieder.size());
        EXPECT_EQ(*slots.rbegin(), static_cast<int>(mitglieder.size()));
      }
    // The model points at participants of w, and w dies at the end of this pass, so the engine has
    // to let go of it first.
    Io::WettbewerbFreigeben(nullptr);
  }
}

// 16 pilots make four groups of four, so a round is possible in which no two pilots of a reference
// group meet again. The steps are called one by one here instead of through a run, which keeps
// round 2 free from any later selection among candidates.
TEST_F(Startreihenfolge, PermutationKeepsReferenceGroupsApartInRoundTwo) {
  auto w = Neu(16, 3, 4);
  Team::CreateTeamGroup(w.get(), false, false, false);
  Io::ReadRelevantWettDatenAtStartOfPilotSort(w.get());
  Io::InitWelchenDurchgangSort(AlleRunden(3));
  for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    SetZufallsStart(seed);
    SortDrchgListe m;
    ASSERT_TRUE(SortDurchgangRandom(m, w.get(), 4, 1));
    ClearNewDurchgang(m, w.get(), 3, 1);
    ASSERT_TRUE(SortDurchgangPermutation(m, w.get(), 4, 3, 1));
    // Notes for each pilot the group he had in the reference round 1.
    std::map<const TeilnehmerType*, int> ref;
    for (const SortGroupType* g = SearchDurchgPtr(m, 1)->GroupRootPtr.get(); g; g = g->next)
      for (const SortTeilnType* t = g->TeilnRootPtr.get(); t; t = t->next)
        ref[t->TeilnPtr] = g->GruppeNr;
    const SortDrchgType* r2 = SearchDurchgPtr(m, 2);
    EXPECT_EQ(CountPilotsInDurchg(r2), 16) << seed;
    for (const SortGroupType* g = r2->GroupRootPtr.get(); g; g = g->next) {
      // Two pilots from the same reference group would put the same number into the set twice and
      // leave it smaller than the group. Equal sizes therefore prove that every member comes from
      // a different group.
      std::set<int> herkunft;
      for (const SortTeilnType* t = g->TeilnRootPtr.get(); t; t = t->next)
        herkunft.insert(ref.at(t->TeilnPtr));
      EXPECT_EQ(herkunft.size(), static_cast<std::size_t>(g->Anzahl)) << seed;
    }
  }
}

// 12 pilots in three groups of 4 leave room to keep all pairs apart. In a draw without protection
// a given pair would share a group with probability 3/11, so one good draw proves little; twenty
// seeds make a lucky pass very unlikely.
TEST_F(Startreihenfolge, ReferenceRoundKeepsHelpersAwayFromTheirPilot) {
  auto w = Neu(12, 2, 4);
  // Youth pilots 1, 2, 3 name 4, 5 and 6 (and 1 names himself, which must not
  // keep him from any group).
  for (int p = 1; p <= 3; ++p) {
    T(*w, p)->Jugendlich = true;
    T(*w, p)->Helfer[1] = T(*w, p + 3)->Name;
  }
  T(*w, 1)->Helfer[2] = T(*w, 1)->Name;
  // Pilot 5 now helps both 1 and 2, so his group has to avoid two pilots at once.
  T(*w, 1)->Helfer[3] = T(*w, 5)->Name;
  Team::CreateTeamGroup(w.get(), false, true, false);
  // One team group for each of the three youth pilots; the further helpers of pilot 1 join his
  // group and make no new one.
  ASSERT_EQ(Team::GetTeamGroupRootPtr().size(), 3u);
  Io::ReadRelevantWettDatenAtStartOfPilotSort(w.get());
  Io::InitWelchenDurchgangSort(AlleRunden(2));
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SetZufallsStart(seed);
    SortDrchgListe m;
    ASSERT_TRUE(SortDurchgangRandom(m, w.get(), 4, 1)) << seed;
    const SortDrchgType* d = SearchDurchgPtr(m, 1);
    EXPECT_EQ(CountPilotsInDurchg(d), 12);
    for (const auto& [pilot, helfer] :
         std::vector<std::pair<int, int>>{{1, 4}, {2, 5}, {3, 6}, {1, 5}})
      EXPECT_NE(SearchTeilnehmerInDurchg(d->GroupRootPtr, T(*w, pilot)),
                SearchTeilnehmerInDurchg(d->GroupRootPtr, T(*w, helfer)))
          << seed << ": " << pilot << " with " << helfer;
  }
}

TEST_F(Startreihenfolge, ImpossibleTeamGroupsGiveUpAndLeaveTheCandidateUnrated) {
  // Three youth pilots each naming the other two: they need three groups,
  // and size 5 for 10 pilots gives two.
  auto w = Neu(10, 2, 5);
  for (int p = 1; p <= 3; ++p) {
    T(*w, p)->Jugendlich = true;
    // The modulo walks in a circle: 1 names 2 and 3, 2 names 3 and 1, 3 names 1 and 2.
    T(*w, p)->Helfer[1] = T(*w, p % 3 + 1)->Name;
    T(*w, p)->Helfer[2] = T(*w, (p + 1) % 3 + 1)->Name;
  }
  Team::CreateTeamGroup(w.get(), false, true, false);
  // Three people who must all be apart need three groups, and only two exist, so no draw can
  // succeed.
  EXPECT_EQ(Team::CountTeamschutzMaxVerkettung(Team::GetTeamGroupRootPtr()), 3);
  Io::ReadRelevantWettDatenAtStartOfPilotSort(w.get());
  Io::InitWelchenDurchgangSort(AlleRunden(2));
  SortDrchgListe m;
  EXPECT_FALSE(SortDurchgangRandom(m, w.get(), 5, 1));
  // Held by reference, so the lines that the full sorting below adds are seen by the count at the
  // end.
  const std::vector<u16>& log = GetSortLogList();
  EXPECT_EQ(log.back(),
            u"Pilot-Helfer-Konflikt bez. Teamschutz Durchgang 1 konnte nicht gelöst werden.");
  // The whole drawing starts over ten times before it gives up. It then reports the candidate as
  // not rated and leaves the special score, so a failed candidate can be told from a rated one.
  TeilnSortAllDurchg(m, w.get(), 5);
  EXPECT_FALSE(GetLastBewertet());
  EXPECT_EQ(GetLastBewertungsScore(), SCORE_UNBEWERTET);
  EXPECT_EQ(std::count(log.begin(), log.end(), u"Zu viele Konflikte, starte Verteilung erneut."),
            10);
}

// Without group start each pilot flies alone. The model therefore holds six groups of one pilot
// per round, whereas the participants all get group 1 and are told apart by their start slot only.
TEST_F(Startreihenfolge, WithoutGroupStartEverybodyFliesInGroupOneInARandomOrder) {
  auto w = Neu(6, 3, 4);
  w->Gruppenstart = false;
  Team::CreateTeamGroup(w.get(), false, false, false);
  Auszaehlen(*w, AlleRunden(3), 4, false);
  const SortDrchgListe& m = Io::GetSortRootPtr();
  // The parentheses matter: six elements of value 1, where braces would make a vector of the two
  // numbers 6 and 1.
  for (int r = 1; r <= 3; ++r)
    EXPECT_EQ(Groessen(m, r), std::vector<int>(6, 1));
  std::set<int> slots;
  for (const TeilnehmerType& t : w->TeilnehmerRootPtr) {
    // Goes past the three drawn rounds on purpose: group 1 is written into every round a
    // participant can hold.
    for (int r = 1; r <= MAX_DURCHGAENGE; ++r)
      EXPECT_EQ(t.Gruppe[r], 1);
    // The order is drawn once and used again, so a pilot keeps his slot from round 1 in round 2.
    EXPECT_EQ(t.Startplatz[2], t.Startplatz[1]);
    slots.insert(t.Startplatz[1]);
  }
  EXPECT_EQ(slots, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(GetDurchgangStartreihenfolgeEingeteilt(w.get()));
}

// Three runs on the same competition: all rounds, then all but the first, then round 3 alone.
// After each of the later ones the rounds outside the mask must be as they were.
TEST_F(Startreihenfolge, UnselectedRoundsKeepTheirAssignment) {
  auto w = Neu(12, 4, 4);
  Team::CreateTeamGroup(w.get(), false, false, false);
  Auszaehlen(*w, AlleRunden(4), 4);
  ASSERT_TRUE(GetDurchgangStartreihenfolgeEingeteilt(w.get()));
  // Taken before the second run, which gets another seed; with the old one a wrongly redrawn round
  // 1 might come out the same and go unnoticed.
  const auto runde1 = Gruppen(*w, 1);

  // Round 1 unselected: it stays, the others are drawn against it.
  SetZufallsStart(99);
  Auszaehlen(*w, Maske({2, 3, 4}), 4);
  EXPECT_EQ(Gruppen(*w, 1), runde1);
  EXPECT_NE(GetSortLogList().end(),
            std::find(GetSortLogList().begin(), GetSortLogList().end(),
                      u"Bereits bestehender Durchgang 1 wird Referenzdurchgang als "
                      u"Referenzdurchgang verwendet."));

  // Only round 3: rounds 2 and 4 keep groups and start slots.
  const auto vorher2 = Gruppen(*w, 2);
  const auto vorher4 = Gruppen(*w, 4);
  // Gruppen compares membership only, so the start slots need a snapshot of their own.
  std::map<int, int> slots2;
  for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
    slots2[t.EdvNr] = t.Startplatz[2];
  SetZufallsStart(5);
  // The mask is 0b0100. Rounds on both sides of the selected one are checked, so a run that also
  // touched later rounds would be noticed as well.
  Auszaehlen(*w, Maske({3}), 4);
  EXPECT_EQ(Gruppen(*w, 2), vorher2);
  EXPECT_EQ(Gruppen(*w, 4), vorher4);
  for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
    EXPECT_EQ(t.Startplatz[2], slots2[t.EdvNr]);
  EXPECT_TRUE(GetDurchgangStartreihenfolgeEingeteilt(w.get()));
}

TEST_F(Startreihenfolge, WriteBackDeletesReflyGroupsOnlyInReassignedRounds) {
  DemoOptionen o;
  o.Piloten = 20;
  o.Wertungen = true;
  o.Refly = true;
  auto w = DemoWettbewerb(o);
  ASSERT_TRUE(w);
  TSortDataForm::SortAll(w.get());
  // Counts the scores of one round that belong to a refly; the comparison adds 1 or 0 for each
  // score.
  auto reflyWertungen = [&](int Runde) {
    int n = 0;
    for (const WertungType& s : w->WertungRootPtr)
      n += s.DurchgangNr == Runde && s.ReflyOrder != 0;
    return n;
  };
  const int refly1 = reflyWertungen(1);
  // Without a refly score in round 1 the later checks for kept and deleted scores would pass with
  // nothing to look at.
  ASSERT_GT(refly1, 0);
  Team::CreateTeamGroup(w.get(), false, true, true);

  // Nothing selected: nothing changes at all.
  GetDurchgangStartreihenfolgeEingeteilt(w.get());
  // Cleared after the check above, so whatever that call may change in w is not blamed on the run.
  w->modified = false;
  const auto vorher = Gruppen(*w, 2);
  // A mask of 0 selects no round. The run still goes through all its steps, but the write-back
  // must leave groups, scores and the modified flag alone.
  Auszaehlen(*w, 0, w->AnzTeilnGruppe);
  EXPECT_EQ(reflyWertungen(1), refly1);
  EXPECT_FALSE(w->modified);
  EXPECT_EQ(Gruppen(*w, 2), vorher);

  // Rounds 2 to 5: round 1 keeps its refly group and its flown scores.
  Auszaehlen(*w, Maske({2, 3, 4, 5}), w->AnzTeilnGruppe);
  EXPECT_TRUE(w->modified);
  EXPECT_EQ(reflyWertungen(1), refly1);
  TSortDataForm::SortAll(w.get());
  bool reflyGruppe = false;
  for (const GruppeType& g :
       TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, 1, false)->GruppeRootPtr)
    reflyGruppe = reflyGruppe || g.ReflyOrder != 0;
  EXPECT_TRUE(reflyGruppe);

  // Round 1 reassigned: its refly group goes with its scores.
  Auszaehlen(*w, Maske({1}), w->AnzTeilnGruppe);
  // Scores of a refly belong to groups that no longer exist after a new draw, so they have to be
  // gone too.
  EXPECT_EQ(reflyWertungen(1), 0);
}

// Takes the rating apart into its parts: repeated meetings, shared channel and team protection.
// Pilots 3, 4 and 5 share channel 65, and 1 has 2 as helper in a team list of the test's own, so
// each part can be brought in alone or combined.
TEST_F(Startreihenfolge, RatingAndPlacingScoreFollowTheWorkedValues) {
  auto w = Neu(5, 4, 4);
  T(*w, 3)->Kanal[1] = u"65";
  T(*w, 4)->Kanal[1] = u"65";
  T(*w, 5)->Kanal[1] = u"65";
  TeamGroupListe tg;
  TeamGroupType* g = Team::GetTeamGroupPtr(tg, T(*w, 1));
  Team::InsertHelper(g, T(*w, 2));

  // Builds a model in which each listed group meets once, in its own round.
  auto bewerte = [&](std::vector<std::vector<int>> Gruppen) {
    SortDrchgListe m;
    int r = 0;
    for (const auto& gruppe : Gruppen) {
      SortGroupType* x = GetGroupPtr(GetDurchgPtr(m, ++r)->GroupRootPtr, 1);
      for (int edv : gruppe)
        InsertPilotInToGroup(x, T(*w, edv));
    }
    StartBewertTabelle tab(w->TeilnehmerRootPtr);
    Bew::DurchgangBewertung(tab, m, w->TeilnehmerRootPtr, tg);
    return Bew::BewerteFertigenDurchgang(tab);
  };
  struct Fall {
    std::vector<std::vector<int>> Gruppen;
    long long Rating;
  };
  // A pair that meets k times costs k^4 on each side: 1 and 3 three times give 2 * 81 = 162. A
  // shared channel adds 16384 per meeting and side, so 4 and 5 twice give 2 * (16 + 32768). The
  // helper pair 1 and 2 costs 2 for the meeting and 12288 for the protection, together 12290;
  // adding 3 brings two new pairs at 2 each.
  for (const Fall& f :
       {Fall{{{3, 5}}, 2 * (1 + 16384)}, Fall{{{1, 3}}, 2}, Fall{{{1, 3}, {1, 3}, {1, 3}}, 162},
        Fall{{{4, 5}, {4, 5}}, 2 * (16 + 32768)}, Fall{{{1, 2}}, 12290},
        Fall{{{1, 2, 3}}, 12290 + 4}, Fall{{}, 0}})
    EXPECT_EQ(bewerte(f.Gruppen), f.Rating);

  // Placing scores.
  SortDrchgListe m;
  SortGroupType* x = GetGroupPtr(GetDurchgPtr(m, 1)->GroupRootPtr, 1);
  SortGroupType* y = GetGroupPtr(GetDurchgPtr(m, 2)->GroupRootPtr, 1);
  InsertPilotInToGroup(x, T(*w, 3));
  InsertPilotInToGroup(x, T(*w, 1));
  // The table is filled once, while the group in round 2 is still empty. Pilots put there
  // afterwards don't count as met, so the scores below rest on round 1 only.
  StartBewertTabelle tab(w->TeilnehmerRootPtr);
  Bew::DurchgangBewertung(tab, m, w->TeilnehmerRootPtr, tg);
  SortTeilnType drei;
  drei.TeilnPtr = T(*w, 3);
  SortTeilnType zwei;
  zwei.TeilnPtr = T(*w, 2);
  EXPECT_EQ(Bew::GetScoreIfPilotIsPlacedInToGroup(tab, y, &drei), 0); // empty group
  InsertPilotInToGroup(y, T(*w, 1));
  InsertPilotInToGroup(y, T(*w, 4));
  // Pilot 3 met 1 in round 1, which costs 1, and shares channel 65 with 4, which costs 16384. He
  // has not met 4, so nothing is added for that.
  EXPECT_EQ(Bew::GetScoreIfPilotIsPlacedInToGroup(tab, y, &drei), 16385); // met 1 once, 4 on 65
  InsertPilotInToGroup(y, T(*w, 5));
  EXPECT_EQ(Bew::GetScoreIfPilotIsPlacedInToGroup(tab, y, &drei), 16385); // the channel counts once
  EXPECT_EQ(Bew::GetScoreIfPilotIsPlacedInToGroup(tab, y, &zwei), BEWERT_TEAMSCHUTZ_HELFER);

  // The matrix shows the marks on both sides and the counts symmetrically.
  MemoryStringGrid grid;
  SortDrchgListe m2;
  SortGroupType* z = GetGroupPtr(GetDurchgPtr(m2, 1)->GroupRootPtr, 1);
  InsertPilotInToGroup(z, T(*w, 1));
  InsertPilotInToGroup(z, T(*w, 2));
  // Index 0 holds the names, so pilot i stands at index i. 1 and 2 carry a different mark on each
  // side of the diagonal, and 3 and 4 are marked for their common channel although the model never
  // brings them together.
  Bew::FillBewertStringGrid(w.get(), m2, tg, &grid);
  EXPECT_EQ(grid.Cells(1, 1), u"\\");
  EXPECT_EQ(grid.Cells(0, 1), u"P1 V");
  EXPECT_EQ(grid.Cells(2, 1), u"P1");
  EXPECT_EQ(grid.Cells(1, 2), u"H1");
  EXPECT_EQ(grid.Cells(4, 3), u"K");
}

// Team groups with the most entangled members come first, since those are the hardest to place. A
// group's score is the sum, over its members, of how many groups each of them is in.
TEST_F(Startreihenfolge, TeamGroupsAreOrderedByEntanglementAndCounted) {
  auto w = Neu(8, 2, 4);
  for (int p = 1; p <= 8; ++p)
    T(*w, p)->Jugendlich = true;
  // 5 helps 1, 2 and 3 and pilots a team with 6; 4 is an adult who names 7.
  for (int p = 1; p <= 3; ++p)
    T(*w, p)->Helfer[1] = T(*w, 5)->Name;
  // Takes pilot 4 out of the protected youth again, so neither his helper 7 nor his team makes a
  // team group in the first call.
  T(*w, 4)->Jugendlich = false;
  T(*w, 4)->Helfer[1] = T(*w, 7)->Name;
  // In list order: 4's team first.
  testsupport::NeueMannschaft(*w, 0, {4, 8}); // not youth: no team group with "nur Jugend"
  // 5 stands first and is the one who gets the group of this team; 6 and 7 come in as members and
  // get none of their own.
  testsupport::NeueMannschaft(*w, 0, {5, 6, 7});

  Team::CreateTeamGroup(w.get(), false, true, true);
  const TeamGroupListe& tg = Team::GetTeamGroupRootPtr();
  std::vector<int> piloten;
  for (const TeamGroupType& g : tg)
    piloten.push_back(g.PilotPtr->EdvNr);
  // 5 is in four groups: his own scores 4 + 1 + 1 and goes first; those of
  // 1, 2, 3 score 1 + 4 each and end in reverse of their making (3, 2, 1).
  EXPECT_EQ(piloten, (std::vector<int>{5, 1, 2, 3}));
  // Three groups as helper of 1, 2 and 3, and his own as the fourth.
  EXPECT_EQ(T(*w, 5)->TeamschutzHelferAnz, 4);
  EXPECT_EQ(Team::CountTeamschutzMaxVerkettung(tg), 4);
  EXPECT_EQ(Team::SearchTeamGroupPtr(tg, T(*w, 4)), nullptr);

  // With every participant protected, 4 gets his helper and his team mate.
  Team::CreateTeamGroup(w.get(), true, true, true);
  const TeamGroupType* g4 = Team::SearchTeamGroupPtr(Team::GetTeamGroupRootPtr(), T(*w, 4));
  ASSERT_NE(g4, nullptr);
  // Helper 7 and team mate 8, both in one group instead of two.
  EXPECT_EQ(g4->HelferRootPtr.size(), 2u);

  // Protecting everybody has no effect when neither helpers nor team mates are to be kept apart.
  Team::CreateTeamGroup(w.get(), true, false, false);
  EXPECT_TRUE(Team::GetTeamGroupRootPtr().empty());
}

TEST_F(Startreihenfolge, ASeedRepeatsARunExactly) {
  // Builds competition, team groups and run from scratch and seeds right before the run, so the
  // seed is the only thing that differs between two calls. The groups and slots of all preliminary
  // rounds and the scores of all candidates are returned, hence equal results also mean equal
  // candidates along the way.
  auto lauf = [&](std::uint64_t seed) {
    DemoOptionen o;
    o.Piloten = 30;
    o.Mannschaften = 3;
    auto w = DemoWettbewerb(o);
    Team::CreateTeamGroup(w.get(), false, true, true);
    SetZufallsStart(seed);
    Auszaehlen(*w, AlleRunden(w->AnzVorrunden), 6);
    std::vector<int> alles;
    for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
      for (int r = 1; r <= w->AnzVorrunden; ++r) {
        alles.push_back(t.Gruppe[r]);
        alles.push_back(t.Startplatz[r]);
      }
    std::vector<long long> scores = Lauf::GetSort().Score;
    // The scores are copied by now; the engine must drop w before the lambda returns and destroys
    // it.
    Io::WettbewerbFreigeben(nullptr);
    return std::make_pair(alles, scores);
  };
  const auto a = lauf(11), b = lauf(11), c = lauf(12);
  EXPECT_EQ(a, b);
  // Only the assignments are compared, because two different draws may well reach the same scores.
  EXPECT_NE(a.first, c.first);
}

// Moves the run forward one task at a time, which lets the states between the steps be seen;
// LaufKomplett would only show the end.
TEST_F(Startreihenfolge, ProgressFollowsTheSteps) {
  auto w = Neu(8, 2, 4);
  Team::CreateTeamGroup(w.get(), false, false, false);
  Io::ReadRelevantWettDatenAtStartOfPilotSort(w.get());
  Lauf::SetAnzahlKandidaten(COUNT_VERTEIL);
  Lauf::InitStartreihenfolge(AlleRunden(2), 8, 2, 4, true);
  int state, cur, max;
  auto fortschritt = [&] {
    Lauf::GetProgressStartreihenfolge(state, cur, max);
    return std::make_pair(state, cur);
  };
  EXPECT_EQ(fortschritt(), std::make_pair(SORT_STATE_INIT, 1));
  Lauf::SortierTask();
  // With the first task above this makes 50, and the run is still drawing. One more takes it to
  // the rating, so the step numbers here depend on the candidate count set before.
  for (int i = 0; i < 49; ++i)
    Lauf::SortierTask();
  EXPECT_EQ(fortschritt(), std::make_pair(SORT_STATE_EINTEILEN, 55));
  Lauf::SortierTask();
  EXPECT_EQ(fortschritt(), std::make_pair(SORT_STATE_BEWERTEN, 58));
  Lauf::SortierTask();
  EXPECT_EQ(fortschritt(), std::make_pair(SORT_STATE_SELECT, 60));
  Lauf::SortierTask();
  Lauf::SortierTask();
  EXPECT_EQ(fortschritt(), std::make_pair(SORT_STATE_IDLE, 0));
  // The maximum stays readable after the run has gone idle, although the current value is back at
  // 0.
  EXPECT_EQ(max, 60);
  // The first of the lowest scores is taken.
  const SortType& s = Lauf::GetSort();
  const auto best = std::min_element(s.Score.begin(), s.Score.end());
  // The stored index counts from 1, so the first candidate is 1 while its position in the vector
  // is 0. min_element gives the first of equal values, which fixes the choice on a tie.
  EXPECT_EQ(s.BestScoreIndex, best - s.Score.begin() + 1);
  EXPECT_EQ(s.BestScore, *best);
}

TEST_F(Startreihenfolge, AssignmentCheckTellsADrawFromTheStartingState) {
  // Groups of 4: 8 pilots make 2 groups, 12 make 3. Everybody in group 1 is
  // how new pilots start; a field of 2 groups drawn into 1 and 2 is a draw.

  struct Fall {
    int n;
    std::vector<int> Gruppen;
    bool Gruppenstart, Eingeteilt;
  };
  // What counts is how many different groups are in use: 8 pilots need two, and 1 and 3 will do,
  // whereas 12 need three, so 2 and 3 alone fall short. A single pilot in group 0 spoils the
  // round. Without group start everybody has to be in group 1. An empty field is assigned only in
  // that second sense.
  for (const Fall& f :
       {Fall{8, {1, 2}, true, true}, Fall{8, {1}, true, false}, Fall{4, {1}, true, true},
        Fall{12, {1, 2}, true, false}, Fall{12, {2, 3}, true, false},
        Fall{12, {1, 2, 3}, true, true}, Fall{8, {1, 3}, true, true}, Fall{6, {1}, false, true},
        Fall{6, {1, 2}, false, false}, Fall{6, {0, 1, 2}, true, false}, Fall{0, {}, true, false},
        Fall{0, {}, false, true}}) {
    auto w = Neu(f.n, 1, 4);
    w->Gruppenstart = f.Gruppenstart;
    int i = 0;
    // Deals the listed groups out in turn. With an empty field the loop body never runs, so the
    // modulo by an empty list is not reached.
    for (TeilnehmerType& t : w->TeilnehmerRootPtr)
      t.Gruppe[1] = f.Gruppen[static_cast<std::size_t>(i++) % f.Gruppen.size()];
    EXPECT_EQ(GetDurchgangStartreihenfolgeEingeteilt(w.get()), f.Eingeteilt) << f.n;
  }
}

// 12 pilots in groups of 4 need groups 1 to 3. Only round 1 meets that; the other two each break
// one condition and must not enter the model, not even in part.
TEST_F(Startreihenfolge, ReadTakesOnlyAssignedRounds) {
  auto w = Neu(12, 3, 4);
  int i = 0;
  for (TeilnehmerType& t : w->TeilnehmerRootPtr) {
    t.Gruppe[1] = 1 + i % 3;
    t.Gruppe[2] = 1; // everybody in one group: not a draw
    t.Gruppe[3] = 1 + i % 3;
    ++i;
  }
  // One number out of range drops the whole round, although the other eleven pilots are placed
  // correctly.
  T(*w, 12)->Gruppe[3] = 4; // above the number of groups
  Io::ReadRelevantWettDatenAtStartOfPilotSort(w.get());
  const SortDrchgListe& m = Io::GetSortRootPtr();
  ASSERT_NE(SearchDurchgPtr(m, 1), nullptr);
  EXPECT_EQ(CountPilotsInDurchg(SearchDurchgPtr(m, 1)), 12);
  EXPECT_EQ(SearchDurchgPtr(m, 2), nullptr);
  EXPECT_EQ(SearchDurchgPtr(m, 3), nullptr);
}

// The bound spreads M meetings over the n * (n - 1) ordered pairs and adds the fourth powers. 40
// pilots have 1560 pairs: of 1680 meetings 1440 pairs get one and 120 get two, so 1440 + 120 * 16
// = 3360. With 4 pilots and 13 meetings one of 12 pairs meets twice, which gives 11 + 16. Fewer
// than two pilots have no pairs and a bound of 0.
TEST(StartreihenfolgeSchranke, SpreadsTheMeetingsAsEvenlyAsPossible) {
  struct Fall {
    long long n, M, Schranke;
  };
  for (const Fall& f : {Fall{40, 1680, 3360}, Fall{4, 12, 12}, Fall{4, 13, 11 + 16}, Fall{4, 0, 0},
                        Fall{1, 5, 0}, Fall{0, 0, 0}})
    EXPECT_EQ(StartreihenfolgeSchranke(f.n, f.M), f.Schranke) << f.n << " " << f.M;
}

namespace {

// Round -> sorted group sizes, and every participant once per round.
std::map<int, std::vector<int>> Groessenbild(const SortDrchgListe& m) {
  // Counts by walking the lists instead of using the stored size, so a swap that leaves lists and
  // counts apart shows up. The insertion fails for a pilot seen before in the same round.
  std::map<int, std::vector<int>> b;
  for (const SortDrchgType* d = m.get(); d; d = d->next) {
    std::set<const TeilnehmerType*> gesehen;
    for (const SortGroupType* g = d->GroupRootPtr.get(); g; g = g->next) {
      int k = 0;
      for (const SortTeilnType* t = g->TeilnRootPtr.get(); t; t = t->next, ++k)
        EXPECT_TRUE(gesehen.insert(t->TeilnPtr).second);
      b[d->DurchgangNr].push_back(k);
    }
    std::sort(b[d->DurchgangNr].begin(), b[d->DurchgangNr].end());
  }
  return b;
}

} // namespace

// Runs the search directly on a finished draw of 26 pilots in five groups, with protected helpers
// and a channel shared by three. It may only exchange pilots: sizes must stay, and conflicts may
// not grow in return for a better rating.
TEST_F(Startreihenfolge, ThoroughSearchOnlyImprovesAndKeepsSizesAndProtection) {
  auto w = Neu(26, 6, 6);
  T(*w, 1)->Jugendlich = true;
  T(*w, 1)->Helfer[1] = T(*w, 2)->Name;
  T(*w, 1)->Helfer[2] = T(*w, 3)->Name;
  for (int i : {4, 5, 6})
    T(*w, i)->Kanal[1] = u"65";
  Team::CreateTeamGroup(w.get(), false, true, false);
  Auszaehlen(*w, AlleRunden(6), 6);
  SortDrchgListe m;
  // The search changes its model in place, so it gets a copy and the engine's own result stays as
  // drawn.
  CopyDrchg(Io::GetSortRootPtr(), m);
  const StartreihenfolgeGuete vorher = GueteErmitteln(w.get(), m, Team::GetTeamGroupRootPtr());
  const auto groessen = Groessenbild(m);

  // Round 2 stays as it is.
  std::map<const TeilnehmerType*, int> runde2;
  for (const SortGroupType* g = SearchDurchgPtr(m, 2)->GroupRootPtr.get(); g; g = g->next)
    for (const SortTeilnType* t = g->TeilnRootPtr.get(); t; t = t->next)
      runde2[t->TeilnPtr] = g->GruppeNr;

  GruendlicheSuche suche(
      w.get(), m, Team::GetTeamGroupRootPtr(), [](int r) { return r != 2; }, 3);
  EXPECT_EQ(suche.Vorher(), vorher.Bewertung);
  suche.Suchen(20000, {});
  EXPECT_EQ(suche.Schritte(), 20000);
  const StartreihenfolgeGuete nachher = GueteErmitteln(w.get(), m, Team::GetTeamGroupRootPtr());
  // The search keeps its rating up to date as it goes; rating the finished model from scratch
  // shows that the two have not drifted apart.
  EXPECT_EQ(nachher.Bewertung, suche.Bewertung());
  EXPECT_LT(nachher.Bewertung, vorher.Bewertung);
  EXPECT_EQ(Groessenbild(m), groessen);
  EXPECT_LE(nachher.Teamschutzkonflikte.size(), vorher.Teamschutzkonflikte.size());
  EXPECT_LE(nachher.Kanalkonflikte.size(), vorher.Kanalkonflikte.size());
  for (const SortGroupType* g = SearchDurchgPtr(m, 2)->GroupRootPtr.get(); g; g = g->next)
    for (const SortTeilnType* t = g->TeilnRootPtr.get(); t; t = t->next)
      EXPECT_EQ(runde2.at(t->TeilnPtr), g->GruppeNr);
  DoneDrchg(m);
}

TEST_F(Startreihenfolge, ThoroughRunWithFixedStepsRepeatsAndBeatsThePlainRun) {
  // Same field, same seed and same candidates in both modes, so a difference in score comes from
  // the thorough search alone. The limit is a number of steps, not a time, because a clock would
  // make two runs differ.
  auto gruppen = [](bool Gruendlich, long long& Score) {
    auto w = Neu(30, 5, 6);
    Team::CreateTeamGroup(w.get(), false, false, false);
    SetZufallsStart(11);
    Lauf::SetGruendlich(Gruendlich, 3000);
    Auszaehlen(*w, AlleRunden(5), 6);
    // Switched off at once, since the setting would otherwise carry over into the next call and
    // the next test.
    Lauf::SetGruendlich(false);
    Score = Lauf::GetSort().BestScore;
    EXPECT_EQ(MakeFinalCheck(w.get(), Io::GetSortRootPtr()), 0);
    EXPECT_EQ(GueteErmitteln(w.get(), Io::GetSortRootPtr(), Team::GetTeamGroupRootPtr()).Bewertung,
              Score);
    std::vector<int> g;
    // Takes all group entries of a participant, including rounds that were not drawn.
    for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
      g.insert(g.end(), t.Gruppe.begin(), t.Gruppe.end());
    Io::WettbewerbFreigeben(nullptr);
    return g;
  };
  long long schlicht = 0, a = 0, b = 0;
  gruppen(false, schlicht);
  const std::vector<int> erste = gruppen(true, a);
  EXPECT_EQ(Lauf::GetGruendlichSchritte(), 3000);
  EXPECT_EQ(gruppen(true, b), erste);
  EXPECT_EQ(a, b);
  // Strictly less: 3000 steps must find at least one improvement on the plain result.
  EXPECT_LT(a, schlicht);
}

TEST_F(Startreihenfolge, ThoroughRunShowsItsProgressByTimeAndCanBeCancelled) {
  auto w = Neu(24, 4, 6);
  Team::CreateTeamGroup(w.get(), false, false, false);
  Io::ReadRelevantWettDatenAtStartOfPilotSort(w.get());
  // All groups are still unassigned at this point; the snapshot later shows that a cancelled run
  // has written nothing back.
  std::vector<int> vorher;
  for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
    vorher.insert(vorher.end(), t.Gruppe.begin(), t.Gruppe.end());
  Lauf::SetAnzahlKandidaten(3);
  Lauf::SetAnzeigeOptionen(false, false);
  // An hour for the run: the bar stands by the time spent, not at the end
  // once the candidates are done.
  Lauf::SetGruendlich(true, 0, std::chrono::steady_clock::now() + std::chrono::hours(1));
  Lauf::InitStartreihenfolge(AlleRunden(4), 24, 4, 6, true);
  int state = 0, cur = 0, max = 0;
  // Bounded to five tasks, so a run that never reaches the thorough state fails at the check below
  // and does not loop forever.
  for (int i = 0; i < 5 && Lauf::GetState() != SORT_STATE_GRUENDLICH; ++i)
    Lauf::SortierTask();
  ASSERT_EQ(Lauf::GetState(), SORT_STATE_GRUENDLICH);
  Lauf::GetProgressStartreihenfolge(state, cur, max);
  // Hardly any of the hour has passed, so the bar must still be near its start. Progress counted
  // by finished candidates would already stand close to the end.
  EXPECT_LT(cur, 10);
  const u16 text = Lauf::GetFortschrittText();
  EXPECT_TRUE(text.starts_with(u"Startreihenfolge: gründliche Suche, noch etwa "))
      << U16ToUtf8(text);
  // Cancelling has to clear state and progress text and drop the candidates without a write-back.
  Lauf::Abbrechen();
  Lauf::SetGruendlich(false);
  EXPECT_EQ(Lauf::GetState(), SORT_STATE_IDLE);
  EXPECT_TRUE(Lauf::GetFortschrittText().empty());
  std::vector<int> nachher;
  for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
    nachher.insert(nachher.end(), t.Gruppe.begin(), t.Gruppe.end());
  EXPECT_EQ(nachher, vorher);
}

TEST_F(Startreihenfolge, ThoroughRunKeepsTeamProtectionAndChannelsAndNeverGetsWorse) {
  // 36 pilots in groups of 6 (G = 6: symmetric draws over Z6 and Z3), a
  // youth pilot with two helpers who fly, a team protection chain and two
  // pilots on one channel.
  auto w = Neu(36, 6, 6);
  for (int i : {1, 7, 13})
    T(*w, i)->Jugendlich = true;
  T(*w, 1)->Helfer[1] = T(*w, 2)->Name;
  T(*w, 1)->Helfer[2] = T(*w, 3)->Name;
  T(*w, 7)->Helfer[1] = T(*w, 8)->Name;
  // Links the groups: 13 must avoid 1, who in turn must avoid 2 and 3.
  T(*w, 13)->Helfer[1] = T(*w, 1)->Name;
  for (int i : {20, 21}) {
    T(*w, i)->KanalAktiv = 1;
    T(*w, i)->Kanal[1] = u"35,030";
  }
  Team::CreateTeamGroup(w.get(), false, true, false);
  SetZufallsStart(3);
  Lauf::SetGruendlich(true, 400000);
  Auszaehlen(*w, AlleRunden(6), 6);
  Lauf::SetGruendlich(false);
  const StartreihenfolgeGuete g =
      GueteErmitteln(w.get(), Io::GetSortRootPtr(), Team::GetTeamGroupRootPtr());
  EXPECT_EQ(MakeFinalCheck(w.get(), Io::GetSortRootPtr()), 0);
  EXPECT_TRUE(g.Teamschutzkonflikte.empty());
  EXPECT_TRUE(g.Kanalkonflikte.empty());
  // The score kept by the run must be that of the model it left. The rating also has to lie
  // between the lower bound for this field and the value the search started from.
  EXPECT_EQ(g.Bewertung, Lauf::GetSort().BestScore);
  EXPECT_LE(g.Bewertung, Lauf::GetGruendlichVorher());
  EXPECT_GE(g.Bewertung, g.SchrankeScharf);
  for (const auto& r : g.Runden)
    EXPECT_EQ(r.Gruppengroessen, std::vector<int>(6, 6));
}
