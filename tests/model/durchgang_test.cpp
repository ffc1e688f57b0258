/*
 * Checks the lists that hold score records, groups and rounds: finding or creating entries,
 * clearing, copying, deleting and stable sorting. The GetPtr functions share one pattern,
 * returning a match or, if asked, adding a new entry at the front, so many expectations depend on
 * newest-first order. Groups refer to score records through links that do not own them, which is
 * why removing a score has to visit the groups. The last test derives rounds from the
 * participants' assignments and rebuilds their groups through a replaceable callback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/datadurchgang.h"
#include "model/datagruppe.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/linkteilnehmer.h"
#include "model/linkwertung.h"
#include "model/sortdatadurchgang.h"
#include "model/sortdatagruppe.h"
#include "model/verkettungdurchgang.h"

namespace WF = TDataWertungForm;

namespace {

TEST(Wertung, ReflyOrderMinusOneMatchesAnyFlightOfTheRound) {
  WertungListe l;
  // The arguments after the list are round, EdvNr and refly order; the last one permits creation.
  WertungType* refly = WF::GetPtr(l, 3, 7, 2, true);
  EXPECT_EQ(refly->ReflyOrder, 2);
  EXPECT_EQ(WF::GetPtr(l, 3, 7, -1, false), refly);
  // Unlike -1, the value 0 is compared exactly, and so far just refly 2 exists for this round.
  EXPECT_EQ(WF::GetPtr(l, 3, 7, 0, false), nullptr);
  WertungType* regulaer = WF::GetPtr(l, 3, 7, -1, false);
  EXPECT_EQ(regulaer, refly); // found, not created

  // The wildcard is not stored: a record created with -1 gets refly order 0. It goes to the head
  // of the list.
  WertungType* neu = WF::GetPtr(l, 4, 7, -1, true);
  EXPECT_EQ(neu->ReflyOrder, 0);
  EXPECT_EQ(neu->DurchgangNr, 4);
  EXPECT_EQ(neu->EdvNr, 7);
  EXPECT_EQ(l.get(), neu);

  WertungType* null = WF::GetPtr(l, 3, 7, 0, true);
  EXPECT_NE(null, refly);
  // The newest record is first in the list, so -1 now finds it.
  EXPECT_EQ(WF::GetPtr(l, 3, 7, -1, false), null);
  EXPECT_EQ(WF::GetPtr(l, 3, 8, -1, false), nullptr);
  // The three are refly 2 and flight 0 of round 3 and the one of round 4. The failed lookup above
  // added nothing.
  EXPECT_EQ(l.size(), 3u);
}

TEST(Wertung, ClearAndCopyKeepTheListIntact) {
  WertungListe l;
  WertungType* a = WF::GetPtr(l, 1, 1, 0, true);
  WertungType* b = WF::GetPtr(l, 2, 1, 0, true);
  a->WertungDurchg[1] = 120;
  a->Strafpunkte = 100;
  // The target comes first. The keys are copied as well, so b moves from round 2 to round 1, but
  // its place in the list stays.
  WF::WertungCopy(b, a);
  EXPECT_EQ(b->WertungDurchg[1], 120);
  EXPECT_EQ(b->DurchgangNr, 1);
  EXPECT_EQ(l.size(), 2u);
  // Clearing resets the values and sets EdvNr to -1. The record remains in the list and no longer
  // matches a real pilot.
  WF::WertungClear(a);
  EXPECT_EQ(a->EdvNr, -1);
  EXPECT_EQ(a->Strafpunkte, 0);
  EXPECT_EQ(l.size(), 2u);
  // b is now the only record of (1, 1).
  EXPECT_EQ(WF::GetPtr(l, 1, 1, 0, false), b);
  WertungType fremd;
  // A record that is not in the list, or null, is ignored.
  WF::WertungDelete(l, &fremd);
  WF::WertungDelete(l, nullptr);
  EXPECT_EQ(l.size(), 2u);
}

TEST(Wertung, RemovingFromACompetitionLeavesNoDanglingLink) {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  WertungType* weg = WF::GetPtr(w->WertungRootPtr, 1, 1, 0, true);
  WertungType* bleibt = WF::GetPtr(w->WertungRootPtr, 1, 2, 0, true);
  GruppeType* g = TDataGruppeForm::GetPtr(
      TDataDurchgangForm::GetDurchgangPtr(w->DurchgangRootPtr, 1)->GruppeRootPtr, 1, 0, true);
  // Both lists of the group get a link to each score, so removal has to clean up two places and
  // leave the other link alone.
  for (WertungLinkListe* l : {&g->StartWertgLinkRootPtr, &g->ErgebWertgLinkRootPtr})
    for (WertungType* s : {weg, bleibt})
      l->push_front(TLinkWertungForm::WertungLinkNew())->WertungPtr = s;

  // This takes the whole competition because the links are reached through its rounds and groups.
  // Deleting from the score list alone would leave them pointing at a released record.
  WF::WertungEntfernen(w.get(), weg);
  for (WertungLinkListe* l : {&g->StartWertgLinkRootPtr, &g->ErgebWertgLinkRootPtr}) {
    ASSERT_EQ(l->size(), 1u);
    EXPECT_EQ(l->get()->WertungPtr->EdvNr, 2);
  }
  EXPECT_EQ(WF::GetPtr(w->WertungRootPtr, 1, 1, -1, false), nullptr);
}

TEST(WertungLink, StopsAtTheFirstLinkWithoutRecord) {
  WertungListe wl;
  WertungType* s5 = WF::GetPtr(wl, 1, 5, 0, true);
  WertungLinkListe l;
  // A link made by number carries that number but no score yet.
  WertungLinkType* leer = TLinkWertungForm::GetPtr(l, 5, true);
  EXPECT_EQ(leer->EdvNr, 5);
  EXPECT_EQ(leer->WertungPtr, nullptr);
  EXPECT_EQ(TLinkWertungForm::GetPtr(l, 99, false), leer); // any number

  // With a score attached, the link is matched by number again: 5 finds it and 6 does not.
  leer->WertungPtr = s5;
  EXPECT_EQ(TLinkWertungForm::GetPtr(l, 5, false), leer);
  EXPECT_EQ(TLinkWertungForm::GetPtr(l, 6, false), nullptr);
  WertungLinkType* neu = TLinkWertungForm::GetPtr(l, 6, true);
  EXPECT_EQ(l.get(), neu);
  TLinkWertungForm::WertungLinkClear(neu);
  EXPECT_EQ(neu->StartPlatzNr, -1);
  // Removes the one link, and Done then empties what is left.
  TLinkWertungForm::WertungLinkDelete(l, neu);
  TLinkWertungForm::Done(l);
  EXPECT_TRUE(l.empty());
  EXPECT_EQ(wl.size(), 1u); // links never release score records
}

TEST(Gruppe, NumberAndReflyOrderTogetherIdentifyAGroup) {
  GruppeListe l;
  EXPECT_EQ(TDataGruppeForm::GetMaxGruppeNr(l), 0);
  l.push_front(TDataGruppeForm::GruppeNew()); // cleared: number -1
  // The cleared group has number -1, which must not pull the maximum below 0.
  EXPECT_EQ(TDataGruppeForm::GetMaxGruppeNr(l), 0);

  // Creates the refly group first, so the lookup with order 0 shows that the number alone is not
  // enough.
  GruppeType* refly = TDataGruppeForm::GetPtr(l, 2, 2, true);
  EXPECT_EQ(TDataGruppeForm::GetPtr(l, 2, 0, false), nullptr);
  GruppeType* normal = TDataGruppeForm::GetPtr(l, 2, 0, true);
  EXPECT_NE(normal, refly);
  EXPECT_EQ(TDataGruppeForm::GetPtr(l, 2, 2, false), refly);
  EXPECT_EQ(TDataGruppeForm::GetMaxGruppeNr(l), 2);

  normal->StartTeilnLinkRootPtr.push_front(TLinkTeilnehmerForm::TeilnehmerNew());
  normal->ErgebWertgLinkRootPtr.push_front(TLinkWertungForm::WertungLinkNew());
  normal->MaxRohPunkte = 900;
  GruppeType kopie;
  TDataGruppeForm::GruppeCopy(&kopie, normal);
  EXPECT_EQ(kopie.MaxRohPunkte, 900);
  EXPECT_TRUE(kopie.StartTeilnLinkRootPtr.empty()); // lists stay with their owner
  // Clearing empties the group's own link lists and resets its number, but the group itself stays,
  // so the size is still 3.
  TDataGruppeForm::GruppeClear(normal);
  EXPECT_EQ(normal->GruppeNr, -1);
  EXPECT_TRUE(normal->StartTeilnLinkRootPtr.empty());
  EXPECT_EQ(l.size(), 3u);
  TDataGruppeForm::GruppeDelete(l, refly);
  EXPECT_EQ(l.size(), 2u);
}

// Gives number and refly order in list order, which makes groups with equal numbers
// distinguishable when sorting is checked.
std::vector<std::pair<int, int>> GruppenFolge(const GruppeListe& l) {
  std::vector<std::pair<int, int>> v;
  for (const GruppeType& g : l)
    v.emplace_back(g.GruppeNr, g.ReflyOrder);
  return v;
}

TEST(Gruppe, SortingIsStable) {
  GruppeListe l;
  // Created 1/a, 2, 1/b, 3: front insertion gives 3, 1/b, 2, 1/a.
  TDataGruppeForm::GetPtr(l, 1, 0, true);
  TDataGruppeForm::GetPtr(l, 2, 0, true);
  TDataGruppeForm::GetPtr(l, 1, 1, true);
  TDataGruppeForm::GetPtr(l, 3, 0, true);
  TSortDataGruppeForm::SortGruppeNr(l);
  // 1/1 was created after 1/0 and stood in front of it, and it stays there because the numbers are
  // equal.
  EXPECT_EQ(GruppenFolge(l), (std::vector<std::pair<int, int>>{{1, 1}, {1, 0}, {2, 0}, {3, 0}}));

  auto neu = [](int nr, int refly) {
    auto g = TDataGruppeForm::GruppeNew();
    g->GruppeNr = nr;
    g->ReflyOrder = refly;
    return g;
  };
  // SortEin expects a sorted list and places the new group after those with the same number.
  TSortDataGruppeForm::SortEin(l, neu(1, 7)); // behind the other ones
  TSortDataGruppeForm::SortEin(l, neu(0, 0)); // new head
  TSortDataGruppeForm::SortEin(l, neu(9, 0)); // end
  EXPECT_EQ(GruppenFolge(l), (std::vector<std::pair<int, int>>{
                                 {0, 0}, {1, 1}, {1, 0}, {1, 7}, {2, 0}, {3, 0}, {9, 0}}));
}

TEST(Durchgang, RoundsSortedWithTheirGroups) {
  DurchgangListe l;
  EXPECT_EQ(TDataDurchgangForm::GetMaxDurchgangNr(l), 0);
  // Rounds are added at the front, so the list reads 3, 1, 2 before sorting.
  for (int nr : {2, 1, 3}) {
    DurchgangType* d = TDataDurchgangForm::GetDurchgangPtr(l, nr);
    for (int g : {2, 1})
      TDataGruppeForm::GetPtr(d->GruppeRootPtr, g, 0, true);
  }
  // An existing round is returned whether or not creation is allowed.
  EXPECT_EQ(TDataDurchgangForm::GetPtr(l, 1, true), TDataDurchgangForm::GetPtr(l, 1, false));
  EXPECT_EQ(TDataDurchgangForm::GetPtr(l, 4, false), nullptr);
  EXPECT_EQ(TDataDurchgangForm::GetMaxDurchgangNr(l), 3);
  TSortDataDurchgangForm::SortDurchgangNr(l);
  int erwartet = 1;
  for (const DurchgangType& d : l) {
    EXPECT_EQ(d.Nr, erwartet++);
    EXPECT_EQ(GruppenFolge(d.GruppeRootPtr), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}}));
  }
  // A new round has number 0, so it is sorted in ahead of round 1.
  auto d0 = TDataDurchgangForm::DurchgangNew();
  TSortDataDurchgangForm::SortEin(l, std::move(d0));
  EXPECT_EQ(l.get()->Nr, 0);

  DurchgangType* zwei = TDataDurchgangForm::GetPtr(l, 2, false);
  zwei->DurchgangEingeteilt = true;
  DurchgangType kopie;
  // The flag is copied, but the groups stay with the original.
  TDataDurchgangForm::DurchgangCopy(&kopie, zwei);
  EXPECT_TRUE(kopie.DurchgangEingeteilt);
  EXPECT_TRUE(kopie.GruppeRootPtr.empty());
  TDataDurchgangForm::DurchgangDelete(l, zwei);
  // Of the rounds 0 to 3, number 2 is gone. Clearing the head below resets it without removing it.
  EXPECT_EQ(l.size(), 3u);
  TDataDurchgangForm::DurchgangClear(l.get());
  EXPECT_EQ(l.size(), 3u);
}

// The callback is a plain function and reports through this counter, which has to be set to 0
// before use.
int aufbauAufrufe = 0;
void AufbauZaehlen(WettbewerbType* w) {
  ++aufbauAufrufe;
  // Each rebuild sees rounds without groups.
  for (DurchgangType& d : w->DurchgangRootPtr)
    EXPECT_TRUE(d.GruppeRootPtr.empty());
}

TEST(Verkettung, RoundsFromAssignmentsAndGroupRebuild) {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  TeilnehmerType* t = TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, 1, true);
  // A new participant is assigned to group 1 in each round, which would otherwise create all the
  // rounds.
  t->Gruppe.fill(0);
  t->Gruppe[2] = 1;
  t->Gruppe[5] = 3;
  TeilnehmerType* leer = TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, -1, true);
  leer->Gruppe.fill(0);
  leer->Gruppe[30] = 1; // a vacated record keeps its place in the flight order
  // Round 9 exists beforehand and nobody is assigned to it. It must survive with its flag set.
  TDataDurchgangForm::GetDurchgangPtr(w->DurchgangRootPtr, 9)->DurchgangEingeteilt = true;

  TVerkettungDurchgangForm::NeuVerkettungDurchgang(w.get());
  std::vector<int> runden;
  for (const DurchgangType& d : w->DurchgangRootPtr)
    runden.push_back(d.Nr);
  // Rounds missing from the list are added at the front in ascending order: 2, then 5, then 30,
  // with the older 9 left at the end. A second call finds them present and adds none.
  EXPECT_EQ(runden, (std::vector<int>{30, 5, 2, 9}));
  TVerkettungDurchgangForm::NeuVerkettungDurchgang(w.get());
  EXPECT_EQ(w->DurchgangRootPtr.size(), 4u);

  GruppeType* g = TDataGruppeForm::GetPtr(
      TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, 5, false)->GruppeRootPtr, 3, 0, true);
  // Gives round 5 a filled group, so the callback can tell that old groups are gone before it
  // runs.
  g->StartTeilnLinkRootPtr.push_front(TLinkTeilnehmerForm::TeilnehmerNew())->TeilnehmerPtr = t;
  TVerkettungDurchgangForm::SetGruppenAufbau(&AufbauZaehlen);
  aufbauAufrufe = 0;
  // Keeps the rounds and their flags, drops the groups and calls the callback once for the
  // competition.
  TVerkettungDurchgangForm::NeuVerkettungGruppen(w.get());
  // The setting outlasts the call, so it is taken back before other code rebuilds groups.
  TVerkettungDurchgangForm::SetGruppenAufbau(nullptr);
  EXPECT_EQ(aufbauAufrufe, 1);
  EXPECT_EQ(w->DurchgangRootPtr.size(), 4u);
  EXPECT_TRUE(TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, 9, false)->DurchgangEingeteilt);

  // Removes the rounds, while both participants stay in the competition.
  TVerkettungDurchgangForm::DeleteVerkettungDurchgang(w.get());
  EXPECT_TRUE(w->DurchgangRootPtr.empty());
  EXPECT_EQ(w->TeilnehmerRootPtr.size(), 2u);
  // A null competition is accepted by both functions.
  TVerkettungDurchgangForm::NeuVerkettungDurchgang(nullptr);
  TVerkettungDurchgangForm::NeuVerkettungGruppen(nullptr);
}

} // namespace
