#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "model/linkteilnehmer.h"
#include "model/verkettungdurchgang.h"
#include "ordnung_hilfen.h"
#include "scoring/sortdata.h"

using namespace ordnung_test;

namespace {

// --- ordered participant lists ------------------------------------------------

TEST(Teilnehmerfolge, KeysAscendWithTiesInParticipantListOrder) {
  auto w = Wettbewerb();
  TeilnehmerType* a = Pilot(*w, 1, u"abel", 7);
  TeilnehmerType* b = Pilot(*w, 2, u"Abel", 3);
  TeilnehmerType* c = Pilot(*w, 3, u"Zander", 7);
  TeilnehmerType* d = Pilot(*w, 4, u"Abel", 3);
  a->MeldgNr = 4;
  b->MeldgNr = 2;
  c->MeldgNr = 2;
  d->MeldgNr = 1;
  d->Name.VornameStr = u"Zoe"; // "Abel Zoe" after the plain "Abel"
  TSortDataForm::SortAll(w.get());

  EXPECT_EQ(EdvNrn(w->TeilnehmerMeldgNrRootPtr), (std::vector<int>{4, 2, 3, 1}));
  EXPECT_EQ(EdvNrn(w->TeilnehmerStartNrRootPtr), (std::vector<int>{2, 4, 1, 3}));
  // Case is ignored; only names alike but for case fall back to lower case
  // first.
  EXPECT_EQ(EdvNrn(w->TeilnehmerNameRootPtr), (std::vector<int>{1, 2, 4, 3}));
}

// German order: an umlaut sorts as its base letter, "ß" as "ss".
TEST(Teilnehmerfolge, NameOrderIsGerman) {
  auto w = Wettbewerb();
  const char16_t* namen[] = {u"Braun", u"Öztürk", u"Bäumler", u"zander",
                             u"Otto",  u"Strauß", u"Strasser"};
  int e = 0;
  for (const char16_t* n : namen)
    Pilot(*w, ++e, n);
  TSortDataForm::SortAll(w.get());
  EXPECT_EQ(EdvNrn(w->TeilnehmerNameRootPtr), (std::vector<int>{3, 1, 5, 2, 7, 6, 4}));
  TeilnehmerLinkListe einzeln;
  for (TeilnehmerType& t : w->TeilnehmerRootPtr)
    SortEin(einzeln, &t, SORT_NAME);
  EXPECT_EQ(EdvNrn(einzeln), EdvNrn(w->TeilnehmerNameRootPtr));
}

TEST(Teilnehmerfolge, FinalistsThenPreliminaryPlacesThenUnplacedInReverse) {
  auto w = Wettbewerb();
  // Preliminary places 1..10; the eight finalists end in another order.
  const int flyOff[] = {3, 1, 2, 8, 5, 4, 7, 6, 0, 0};
  std::vector<TeilnehmerType*> t;
  for (int i = 0; i < 10; ++i) {
    t.push_back(Pilot(*w, 20 - i));
    t.back()->PlatzNr = i + 1;
    t.back()->PlatzNrFlyOff = flyOff[i];
  }
  Pilot(*w, 30); // no place at all
  Pilot(*w, 31);
  TSortDataForm::SortAll(w.get());
  EXPECT_EQ(EdvNrn(w->TeilnehmerPlatzRootPtr),
            (std::vector<int>{19, 18, 20, 15, 16, 13, 14, 17, 12, 11, 31, 30}));

  // The youth order uses the youth places the same way.
  TeilnehmerType j1, j2, j3;
  j1.PlatzNrJugend = 2;
  j2.PlatzNrJugend = 5;
  j2.PlatzNrFlyOffJugend = 1;
  EXPECT_TRUE(PruefeVorgaengerTeilnehmerSortPlatz(&j2, &j1, true));
  EXPECT_TRUE(PruefeVorgaengerTeilnehmerSortPlatz(&j1, &j3, true));
  EXPECT_FALSE(PruefeVorgaengerTeilnehmerSortPlatz(&j3, &j1, true));
}

TEST(Teilnehmerfolge, TeamOrderKeepsListOrderWithoutTeamPlaces) {
  auto w = Wettbewerb();
  for (int e : {5, 3, 9, 1})
    Pilot(*w, e);
  TSortDataForm::SortAll(w.get());
  EXPECT_EQ(EdvNrn(w->TeilnehmerTeamRootPtr), (std::vector<int>{5, 3, 9, 1}));

  TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, 9, false)->PlatzTeilnTeamWertung = 2;
  TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, 1, false)->PlatzTeilnTeamWertung = 1;
  TSortDataForm::SortAll(w.get());
  EXPECT_EQ(EdvNrn(w->TeilnehmerTeamRootPtr), (std::vector<int>{1, 9, 5, 3}));
}

// The lists are built by sorting; they must come out exactly as inserting
// one participant after the other into a linked list would put them.
TEST(Teilnehmerfolge, SortingMatchesOneByOneInsertion) {
  std::mt19937 zufall(4711);
  auto zahl = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
  const char16_t* namen[] = {u"Abel", u"abel", u"Berg", u"Berg ", u"Ölz", u"Olz", u""};
  for (int runde = 0; runde < 20; ++runde) {
    auto w = Wettbewerb();
    for (int e = 1; e <= 60; ++e) {
      TeilnehmerType* t = Pilot(*w, e, namen[zahl(7)], zahl(15));
      t->MeldgNr = zahl(15);
      t->Name.VornameStr = namen[zahl(7)];
      t->PlatzNr = zahl(12);
      t->PlatzNrFlyOff = zahl(3) == 0 ? zahl(9) : 0;
      t->PlatzTeilnTeamWertung = zahl(4);
    }
    TSortDataForm::SortAll(w.get());
    const std::pair<int, TeilnehmerLinkListe*> listen[] = {
        {SORT_MELDUNG, &w->TeilnehmerMeldgNrRootPtr}, {SORT_STARTNR, &w->TeilnehmerStartNrRootPtr},
        {SORT_NAME, &w->TeilnehmerNameRootPtr},       {SORT_PLATZ, &w->TeilnehmerPlatzRootPtr},
        {SORT_TEAM, &w->TeilnehmerTeamRootPtr},
    };
    for (auto [sort, liste] : listen) {
      TeilnehmerLinkListe einzeln;
      for (TeilnehmerType& t : w->TeilnehmerRootPtr)
        SortEin(einzeln, &t, sort);
      EXPECT_EQ(EdvNrn(*liste), EdvNrn(einzeln)) << "mode " << sort;
    }
  }
}

// The place order searches a field of hundreds block by block; it must still
// put everyone exactly where inserting one by one would.
TEST(Teilnehmerfolge, PlaceOrderOfLargeFieldsMatchesOneByOneInsertion) {
  std::mt19937 zufall(815);
  auto zahl = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
  struct Fall {
    int Teilnehmer, Plaetze, FlyOffPlaetze, FlyOffJeder;
  };
  // Few places (long runs of ties), many places, mostly finalists.
  for (const Fall f : {Fall{500, 12, 9, 3}, Fall{700, 400, 30, 5}, Fall{300, 50, 40, 1}}) {
    auto w = Wettbewerb();
    for (int e = 1; e <= f.Teilnehmer; ++e) {
      TeilnehmerType* t = Pilot(*w, e);
      t->PlatzNr = zahl(f.Plaetze) - (zahl(40) == 0);
      t->PlatzNrFlyOff = zahl(f.FlyOffJeder) == 0 ? zahl(f.FlyOffPlaetze) : 0;
    }
    TSortDataTeilnehmerForm::SortTeilnehmerPlatz(w.get());
    TeilnehmerLinkListe einzeln;
    for (TeilnehmerType& t : w->TeilnehmerRootPtr)
      SortEin(einzeln, &t, SORT_PLATZ);
    EXPECT_EQ(EdvNrn(w->TeilnehmerPlatzRootPtr), EdvNrn(einzeln)) << f.Teilnehmer;
  }
}

TEST(Teilnehmerfolge, RegisterByLastParticipationThenName) {
  auto w = Wettbewerb();
  auto eintrag = [&](const char16_t* name, std::uint16_t jahr) {
    TeilnehmerType* t = w->StammDatenRootPtr.push_back(TDataTeilnehmerForm::TeilnehmerNew());
    t->Name.NachnameStr = name;
    t->LetztTeiln.Year = jahr;
    return t;
  };
  eintrag(u"Berg", 2019);
  eintrag(u"Abel", 2019);
  eintrag(u"Zorn", 2024);
  eintrag(u"Abel", 2024);
  auto namen = [&] {
    std::vector<std::u16string> v;
    for (const TeilnehmerLinkType& l : w->StammDatenNameRootPtr)
      v.push_back(l.TeilnehmerPtr->Name.NachnameStr + u" " +
                  static_cast<char16_t>(u'0' + l.TeilnehmerPtr->LetztTeiln.Year % 10));
    return v;
  };
  TSortDataTeilnehmerForm::SortStammDatenNamen(w.get(), false);
  EXPECT_EQ(namen(), (std::vector<std::u16string>{u"Abel 4", u"Zorn 4", u"Abel 9", u"Berg 9"}));
  TSortDataTeilnehmerForm::SortStammDatenNamen(w.get(), true);
  EXPECT_EQ(namen(), (std::vector<std::u16string>{u"Abel 9", u"Abel 4", u"Berg 9", u"Zorn 4"}));
}

// --- sort modes of the lists ----------------------------------------------------

TEST(SortModus, AliasAndGroupStart) {
  auto w = Wettbewerb();
  struct Fall {
    int Liste, Gewuenscht, Gespeichert;
  };
  const Fall faelle[] = {
      {SORTLIST_ERGEBNIS, SORT_ERGEBNISFOLGE, SORT_ERGEBNISFOLGE_DG},
      {SORTLIST_STARTREIHENFOLGE, SORT_STARTFOLGE_DG, SORT_STARTFOLGE},
      {SORTLIST_STARTREIHENFOLGE, SORT_ERGEBNISFOLGE, SORT_ERGEBNISFOLGE},
      {SORTLIST_REFLY, SORT_STARTFOLGE, SORT_CLASSICREFLY},
      {SORTLIST_REFLY, SORT_STARTFOLGE_DG, SORT_CLASSICREFLY},
      {SORTLIST_WERTUNG, SORT_STARTFOLGE, SORT_STARTFOLGE_DG},
      {SORTLIST_DUMMY, SORT_ERGEBNISFOLGE_DG, SORT_ERGEBNISFOLGE},
      {SORTLIST_TEILNEHMER, SORT_NAME, SORT_NAME},
      {SORTLIST_DURCHGREFLY, SORT_DURCHGREFLY, SORT_DURCHGREFLY},
  };
  for (const Fall& f : faelle) {
    TSortDataForm::SetSort(w.get(), f.Liste, f.Gewuenscht);
    EXPECT_EQ(w->Sortierung[f.Liste], f.Gespeichert) << f.Liste << "/" << f.Gewuenscht;
    EXPECT_EQ(TSortDataForm::GetSort(w.get(), f.Liste), f.Gespeichert);
  }

  // Without group start the flight order falls back to start numbers.
  TSortDataForm::SetSort(w.get(), SORTLIST_STARTREIHENFOLGE, SORT_STARTFOLGE);
  w->Gruppenstart = false;
  EXPECT_EQ(TSortDataForm::GetSort(w.get(), SORTLIST_STARTREIHENFOLGE), SORT_STARTNR);
  EXPECT_EQ(w->Sortierung[SORTLIST_STARTREIHENFOLGE], SORT_STARTFOLGE);

  // Damaged or out-of-range values give the neutral mode and change nothing.
  w->Sortierung[SORTLIST_ERGEBNIS] = 77;
  EXPECT_EQ(TSortDataForm::GetSort(w.get(), SORTLIST_ERGEBNIS), SORT_NONE);
  TSortDataForm::SetSort(w.get(), SORTLIST_ERGEBNIS, 11);
  TSortDataForm::SetSort(w.get(), 10, 1);
  EXPECT_EQ(w->Sortierung[SORTLIST_ERGEBNIS], 77);
  EXPECT_EQ(TSortDataForm::GetSort(w.get(), -1), SORT_NONE);
  EXPECT_EQ(TSortDataForm::GetSort(nullptr, 0), SORT_NONE);
}

// --- group rebuild --------------------------------------------------------------

TEST(Gruppenaufbau, MembersBySlotWithRecordsOnBothSides) {
  auto w = Wettbewerb(2);
  TeilnehmerType* a = Pilot(*w, 1);
  TeilnehmerType* b = Pilot(*w, 2);
  TeilnehmerType* c = Pilot(*w, 3);
  TeilnehmerType* d = Pilot(*w, 4);
  Setze(a, 1, 2, 3);
  Setze(b, 1, 2, 1);
  Setze(c, 1, 2, 3); // same slot as a: stays behind a
  Setze(d, 1, 1, 1);
  for (TeilnehmerType* t : {a, b, c, d})
    Setze(t, 3, 1, 1); // round 3 is beyond AnzDurchgaenge
  WertungType* wa = Wertung(*w, 1, a);
  WertungType* wb = Wertung(*w, 1, b);
  Wertung(*w, 1, a, 1); // a refly record is no regular record

  // The second build reuses the links of the first; nothing may differ.
  for (int lauf = 1; lauf <= 2; ++lauf) {
    SCOPED_TRACE(lauf);
    TSortDataForm::SortAll(w.get());
    ASSERT_EQ(w->DurchgangRootPtr.size(), 2u); // rounds 1 and 3 hold groups
    GruppeType* g = Gruppe(*w, 1, 2);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Glieder(g->ErgebTeilnLinkRootPtr), (std::vector<EdvSlot>{{2, 1}, {1, 3}, {3, 3}}));
    EXPECT_EQ(Glieder(g->StartTeilnLinkRootPtr), (std::vector<EdvSlot>{{2, 1}, {1, 3}, {3, 3}}));
    // Score links are put in front, so they run against the slots.
    EXPECT_EQ(Glieder(g->ErgebWertgLinkRootPtr), (std::vector<EdvSlot>{{1, 3}, {2, 1}}));
    EXPECT_EQ(Glieder(g->StartWertgLinkRootPtr), (std::vector<EdvSlot>{{1, 3}, {2, 1}}));
    EXPECT_EQ(g->ErgebWertgLinkRootPtr.get()->WertungPtr, wa);
    EXPECT_EQ(g->StartWertgLinkRootPtr.get()->next->WertungPtr, wb);
    EXPECT_EQ(g->StartWertgLinkRootPtr.get()->DurchgangNr, 1);
    EXPECT_EQ(g->StartWertgLinkRootPtr.get()->GruppeNr, 2);
    // Round 1 holds refly group 1 and groups 1 and 2 in number order; round 3
    // exists but has none.
    ASSERT_EQ(w->DurchgangRootPtr.get()->GruppeRootPtr.size(), 3u);
    EXPECT_EQ(w->DurchgangRootPtr.get()->GruppeRootPtr.get()->GruppeNr, 1);
    EXPECT_TRUE(w->DurchgangRootPtr.get()->next->GruppeRootPtr.empty());
  }
}

TEST(Gruppenaufbau, ModelRebuildUsesTheInstalledBuilder) {
  auto w = Wettbewerb();
  TeilnehmerType* a = Pilot(*w, 1);
  Setze(a, 1, 1, 1);
  WertungType* s = Wertung(*w, 1, a);
  TVerkettungDurchgangForm::NeuVerkettungDurchgang(w.get());
  TVerkettungDurchgangForm::NeuVerkettungGruppen(w.get());
  GruppeType* g = Gruppe(*w, 1, 1);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->StartWertgLinkRootPtr.size(), 1u);
  EXPECT_EQ(g->StartWertgLinkRootPtr.get()->WertungPtr, s);
  // A second rebuild replaces everything instead of adding to it.
  TVerkettungDurchgangForm::NeuVerkettungGruppen(w.get());
  g = Gruppe(*w, 1, 1);
  EXPECT_EQ(g->ErgebTeilnLinkRootPtr.size(), 1u);
  EXPECT_EQ(g->StartWertgLinkRootPtr.size(), 1u);
}

TEST(Gruppenaufbau, MovedFlightStartsInTargetRoundButScoresInItsOwn) {
  auto w = Wettbewerb();
  TeilnehmerType* p = Pilot(*w, 1);
  TeilnehmerType* q = Pilot(*w, 2);
  Setze(p, 3, 1, 1);
  Setze(p, 4, 1, 2);
  Setze(q, 3, 1, 2);
  Setze(q, 4, 2, 1);
  p->ReflyDurchg[2] = ReflyDurchgType{3, 4, 2, 5};
  WertungType* p3 = Wertung(*w, 3, p);
  WertungType* p4 = Wertung(*w, 4, p);
  WertungType* q4 = Wertung(*w, 4, q);
  TSortDataForm::SortAll(w.get());

  GruppeType* g31 = Gruppe(*w, 3, 1);
  GruppeType* g42 = Gruppe(*w, 4, 2);
  EXPECT_EQ(Glieder(g31->StartTeilnLinkRootPtr), (std::vector<EdvSlot>{{2, 2}}));
  EXPECT_EQ(Glieder(g31->ErgebTeilnLinkRootPtr), (std::vector<EdvSlot>{{1, 1}, {2, 2}}));
  EXPECT_EQ(g31->ErgebWertgLinkRootPtr.get()->WertungPtr, p3); // result stays in round 3
  EXPECT_EQ(Glieder(g42->StartTeilnLinkRootPtr), (std::vector<EdvSlot>{{2, 1}, {1, 5}}));
  EXPECT_EQ(Glieder(g42->ErgebTeilnLinkRootPtr), (std::vector<EdvSlot>{{2, 1}}));
  EXPECT_EQ(TSortDataForm::GetWertungInGruppePtr(w.get(), 4, 2, 1), p3);
  EXPECT_EQ(TSortDataForm::GetWertungInGruppePtr(w.get(), 4, 2, 2), q4);
  EXPECT_EQ(TSortDataForm::GetWertungInGruppePtr(w.get(), 4, 1, 1), p4); // his own round-4 flight
  EXPECT_EQ(TSortDataForm::GetWertungInGruppePtr(w.get(), 3, 1, 1), nullptr);
  for (const WertungLinkType& l : g42->StartWertgLinkRootPtr)
    EXPECT_EQ(l.DurchgangNr, 4);

  // A flight moved into a group number the target round does not have yet
  // opens that group instead of vanishing from every start list.
  p->ReflyDurchg[2] = ReflyDurchgType{3, 4, 3, 1};
  TSortDataForm::SortAll(w.get());
  GruppeType* g43 = Gruppe(*w, 4, 3);
  ASSERT_NE(g43, nullptr);
  EXPECT_EQ(Glieder(g43->StartTeilnLinkRootPtr), (std::vector<EdvSlot>{{1, 1}}));
  EXPECT_EQ(TSortDataForm::GetWertungInGruppePtr(w.get(), 4, 3, 1), p3);
}

TEST(Gruppenaufbau, ReflyGroupsFromReflyRecords) {
  auto w = Wettbewerb();
  TeilnehmerType* a = Pilot(*w, 1, u"A", 17);
  TeilnehmerType* b = Pilot(*w, 2, u"B", 5);
  TeilnehmerType* c = Pilot(*w, 3, u"C", 9);
  for (TeilnehmerType* t : {a, b, c})
    Setze(t, 2, 1, static_cast<int>(t->EdvNr));
  Wertung(*w, 2, a, 1);
  Wertung(*w, 2, b, 1);
  TSortDataForm::SortAll(w.get());
  GruppeType* r = Gruppe(*w, 2, 1, 1);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GruppeNr, 1);
  // Without refly slots the lower start number flies first.
  EXPECT_EQ(Glieder(r->ErgebTeilnLinkRootPtr), (std::vector<EdvSlot>{{2, 1}, {1, 2}}));
  EXPECT_EQ(Glieder(r->StartTeilnLinkRootPtr), Glieder(r->ErgebTeilnLinkRootPtr));
  for (const WertungLinkListe* l : {&r->ErgebWertgLinkRootPtr, &r->StartWertgLinkRootPtr})
    for (const WertungLinkType& x : *l)
      EXPECT_EQ(x.StartPlatzNr, x.WertungPtr->EdvNr == 2 ? 1 : 2);
  EXPECT_TRUE(r->StartTeilnLinkRootPtr.get()->IsRoundRefly);
  // The normal group 1 of round 2 is a different group.
  EXPECT_EQ(Gruppe(*w, 2, 1)->ErgebTeilnLinkRootPtr.size(), 3u);

  // A member that already holds slot 1 keeps it; the others take the free
  // slots after it instead of doubling it.
  Wertung(*w, 2, c, 1);
  c->StartplatzRefly[2] = 1;
  TSortDataForm::SortAll(w.get());
  r = Gruppe(*w, 2, 1, 1);
  EXPECT_EQ(Glieder(r->StartTeilnLinkRootPtr), (std::vector<EdvSlot>{{3, 1}, {2, 2}, {1, 3}}));
  EXPECT_EQ(a->StartplatzRefly[2], 0); // derived slots are not written back
}

TEST(Gruppenaufbau, MissingStartSlotsTakeTheFirstFreeOnes) {
  auto w = Wettbewerb();
  TeilnehmerType* a = Pilot(*w, 1);
  TeilnehmerType* b = Pilot(*w, 2);
  TeilnehmerType* c = Pilot(*w, 3);
  TeilnehmerType* d = Pilot(*w, 4);
  Setze(a, 1, 1, 2);
  Setze(b, 1, 1, 0); // e.g. left without a slot by the flight order
  Setze(c, 1, 1, 4);
  Setze(d, 1, 1, 0);
  Wertung(*w, 1, b);
  TSortDataForm::SortAll(w.get());
  GruppeType* g = Gruppe(*w, 1, 1);
  EXPECT_EQ(Glieder(g->StartTeilnLinkRootPtr),
            (std::vector<EdvSlot>{{2, 1}, {1, 2}, {4, 3}, {3, 4}}));
  EXPECT_EQ(Glieder(g->StartWertgLinkRootPtr), (std::vector<EdvSlot>{{2, 1}}));
  EXPECT_EQ(b->Startplatz[1], 0);
  EXPECT_EQ(TSortDataForm::GetFreienStartPlatz(g), 5);

  // In a refly group the slot handed out is stored as the refly slot.
  GruppeType* r = TDataGruppeForm::GetPtr(
      TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, 1, false)->GruppeRootPtr, 1, 1, true);
  r->StartTeilnLinkRootPtr.push_front(TLinkTeilnehmerForm::TeilnehmerNew())->TeilnehmerPtr = c;
  r->StartTeilnLinkRootPtr.push_front(TLinkTeilnehmerForm::TeilnehmerNew())->TeilnehmerPtr = a;
  a->StartplatzRefly[1] = 3; // already placed: left alone
  TSortDataForm::VerteileStartPlaetze(w.get());
  EXPECT_EQ(Glieder(r->StartTeilnLinkRootPtr), (std::vector<EdvSlot>{{1, -1}, {3, 1}}));
  EXPECT_EQ(c->StartplatzRefly[1], 1);
}

TEST(Gruppenaufbau, RoundFlagsAndGroupMaximaSurviveSortAll) {
  auto w = Wettbewerb();
  TeilnehmerType* a = Pilot(*w, 1);
  Setze(a, 1, 2, 1);
  Setze(a, 2, 2, 1);
  Wertung(*w, 1, a, 2); // refly group 2 beside normal group 2
  TSortDataForm::SortAll(w.get());
  DurchgangType* d1 = TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, 1, false);
  d1->DurchgangEingeteilt = true;
  d1->DurchgangGeflogen = true;
  Gruppe(*w, 1, 2)->MaxRohPunkte = 812.5;
  Gruppe(*w, 1, 2, 2)->MaxRohPunkte = 300;
  TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, 2, false)->DurchgangEingeteilt = true;

  a->Gruppe[2] = 0; // round 2 loses its last participant
  TSortDataForm::SortAll(w.get());
  d1 = TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, 1, false);
  ASSERT_NE(d1, nullptr);
  EXPECT_TRUE(d1->DurchgangEingeteilt);
  EXPECT_TRUE(d1->DurchgangGeflogen);
  EXPECT_EQ(Gruppe(*w, 1, 2)->MaxRohPunkte, 812.5);
  EXPECT_EQ(Gruppe(*w, 1, 2, 2)->MaxRohPunkte, 300);
  EXPECT_EQ(TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, 2, false), nullptr);
  a->Gruppe[2] = 2;
  TSortDataForm::SortAll(w.get());
  EXPECT_FALSE(TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, 2, false)->DurchgangEingeteilt);
}

// Everything a rebuild makes, as text: rounds by number, their groups in
// list order, every link of the four lists.
std::string Bild(const WettbewerbType& w) {
  std::map<int, std::string> runden;
  for (const DurchgangType& d : w.DurchgangRootPtr) {
    std::string& r = runden[d.Nr];
    for (const GruppeType& g : d.GruppeRootPtr) {
      r += "G" + std::to_string(g.GruppeNr) + "/" + std::to_string(g.ReflyOrder) + " max " +
           std::to_string(g.MaxRohPunkte) + "\n";
      for (const TeilnehmerLinkListe* l : {&g.StartTeilnLinkRootPtr, &g.ErgebTeilnLinkRootPtr}) {
        for (const TeilnehmerLinkType& x : *l)
          r += " " + std::to_string(x.TeilnehmerPtr->EdvNr) + "@" + std::to_string(x.StartPlatzNr) +
               (x.IsRoundRefly ? "r" : "") + "," + std::to_string(x.ColIdx);
        r += "\n";
      }
      for (const WertungLinkListe* l : {&g.StartWertgLinkRootPtr, &g.ErgebWertgLinkRootPtr}) {
        for (const WertungLinkType& x : *l)
          r += " " + std::to_string(x.WertungPtr->EdvNr) + ":" +
               std::to_string(x.WertungPtr->DurchgangNr) + "/" +
               std::to_string(x.WertungPtr->ReflyOrder) + "@" + std::to_string(x.StartPlatzNr);
        r += "\n";
      }
    }
  }
  std::string bild;
  for (const auto& [nr, text] : runden)
    bild += "R" + std::to_string(nr) + "\n" + text;
  return bild;
}

// Rebuilds take the former groups and their links back. Whatever changed in
// between, the result must be exactly what a build from nothing gives, with
// no link, member or group of the former state left over.
TEST(Gruppenaufbau, RebuildAfterEditsEqualsBuildFromNothing) {
  auto feld = [] {
    auto w = Wettbewerb(3);
    for (int e = 1; e <= 12; ++e) {
      TeilnehmerType* t = Pilot(*w, e);
      for (int r = 1; r <= 3; ++r) {
        Setze(t, r, (e + r) % 3 + 1, (e * 7 + r) % 5 + 1);
        if ((e + r) % 4) Wertung(*w, r, t);
      }
    }
    Wertung(*w, 2, TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, 4, false), 1);
    TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, 5, false)->ReflyDurchg[1] =
        ReflyDurchgType{1, 3, 2, 6};
    return w;
  };
  auto pilot = [](WettbewerbType& w, int e) {
    return TDataTeilnehmerForm::GetPtr(w.TeilnehmerRootPtr, e, false);
  };
  using Aenderung = void (*)(WettbewerbType&, TeilnehmerType * (*)(WettbewerbType&, int));
  struct Fall {
    const char* Was;
    Aenderung Aendern;
  };
  const Fall faelle[] = {
      {"nothing", [](WettbewerbType&, auto) {}},
      {"moves to another group", [](WettbewerbType& w, auto p) { Setze(p(w, 3), 2, 3, 6); }},
      {"leaves the competition",
       [](WettbewerbType& w, auto p) { w.TeilnehmerRootPtr.erase(p(w, 6)); }},
      {"record deleted",
       [](WettbewerbType& w, auto) { w.WertungRootPtr.erase(w.WertungRootPtr.get()); }},
      {"group emptied",
       [](WettbewerbType& w, auto) {
         for (TeilnehmerType& t : w.TeilnehmerRootPtr)
           if (t.Gruppe[1] == 2) t.Gruppe[1] = 1;
       }},
      {"round emptied",
       [](WettbewerbType& w, auto) {
         for (TeilnehmerType& t : w.TeilnehmerRootPtr)
           t.Gruppe[3] = 0;
       }},
      {"refly record and moved flight added",
       [](WettbewerbType& w, auto p) {
         Wertung(w, 1, p(w, 9), 2);
         p(w, 10)->ReflyDurchg[2] = ReflyDurchgType{2, 1, 1, 9};
       }},
      {"slots swapped",
       [](WettbewerbType& w, auto p) {
         std::swap(p(w, 1)->Startplatz[2], p(w, 2)->Startplatz[2]);
         p(w, 7)->Startplatz[1] = 0;
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Was);
    auto frisch = feld();
    f.Aendern(*frisch, pilot);
    TSortDataForm::SortAll(frisch.get());

    // Through SortAll, with grid cells written into the links in between.
    auto w = feld();
    TSortDataForm::SortAll(w.get());
    GruppeType* bleibt = Gruppe(*w, 1, 1);
    for (DurchgangType& d : w->DurchgangRootPtr)
      for (GruppeType& g : d.GruppeRootPtr)
        for (TeilnehmerLinkType& l : g.StartTeilnLinkRootPtr)
          l.ColIdx = 4;
    f.Aendern(*w, pilot);
    TSortDataForm::SortAll(w.get());
    EXPECT_EQ(Bild(*w), Bild(*frisch));
    EXPECT_EQ(Gruppe(*w, 1, 1), bleibt); // a group built again keeps its address

    // Through the model's group rebuild on the rounds that are there.
    auto m = feld();
    TSortDataForm::SortAll(m.get());
    f.Aendern(*m, pilot);
    TVerkettungDurchgangForm::NeuVerkettungGruppen(m.get());
    auto n = feld();
    f.Aendern(*n, pilot);
    for (const DurchgangType& d : m->DurchgangRootPtr)
      TDataDurchgangForm::GetPtr(n->DurchgangRootPtr, d.Nr, true);
    TVerkettungDurchgangForm::NeuVerkettungGruppen(n.get());
    EXPECT_EQ(Bild(*m), Bild(*n));
  }
}

TEST(Gruppenaufbau, DamagedAssignmentsAndRecordsAreIgnored) {
  auto w = Wettbewerb();
  TeilnehmerType* a = Pilot(*w, 1);
  Setze(a, 1, 1, 1);
  a->ReflyDurchg[1] = ReflyDurchgType{45, 1, 1, 2};            // origin beyond the rounds
  a->ReflyDurchg[2] = ReflyDurchgType{1, 99, 1, 2};            // target beyond the rounds
  a->ReflyDurchg[3] = ReflyDurchgType{0, 1, 1, 3};             // no origin
  Wertung(*w, 99, a, 1);                                       // refly record of no round
  TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 77, 1, true); // refly of nobody
  w->AnzDurchgaenge = 500;
  TSortDataForm::SortAll(w.get());
  EXPECT_EQ(Glieder(Gruppe(*w, 1, 1)->ErgebTeilnLinkRootPtr), (std::vector<EdvSlot>{{1, 1}}));
  EXPECT_EQ(TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, 99, false), nullptr);
  EXPECT_EQ(Gruppe(*w, 1, 1, 1), nullptr);
  TSortDataForm::SortAll(nullptr);
  TSortDataErgebnisForm::NeuVerkettungGruppen(nullptr);
  TSortDataStartForm::NeuVerkettungGruppen(nullptr);
}

// --- lookups --------------------------------------------------------------------

TEST(Nachschlagen, GetWertungPtrFindsOrCreatesTheRoundRecord) {
  auto w = Wettbewerb();
  TeilnehmerType* a = Pilot(*w, 1);
  TeilnehmerType* b = Pilot(*w, 2);
  Setze(a, 1, 1, 1);
  Setze(b, 1, 1, 2);
  WertungType* wa = Wertung(*w, 1, a);
  TSortDataForm::SortAll(w.get());
  DurchgangType* d = TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, 1, false);

  EXPECT_EQ(TSortDataForm::GetWertungPtr(w.get(), d, 1, false), wa);
  EXPECT_EQ(TSortDataForm::GetWertungPtr(w.get(), d, 2, false), nullptr);
  EXPECT_EQ(w->WertungRootPtr.size(), 1u);
  WertungType* wb = TSortDataForm::GetWertungPtr(w.get(), d, 2, true);
  ASSERT_NE(wb, nullptr);
  EXPECT_EQ(wb->DurchgangNr, 1);
  EXPECT_EQ(wb->ReflyOrder, 0);
  EXPECT_EQ(TSortDataForm::GetWertungPtr(w.get(), d, 2, false), wb);
  const WertungLinkType* l = d->GruppeRootPtr.get()->ErgebWertgLinkRootPtr.get();
  EXPECT_EQ(l->WertungPtr, wb);
  EXPECT_EQ(l->StartPlatzNr, 2);
  // Somebody who is no member of the round gets nothing created.
  EXPECT_EQ(TSortDataForm::GetWertungPtr(w.get(), d, 9, true), nullptr);
  EXPECT_EQ(w->WertungRootPtr.size(), 2u);
  EXPECT_EQ(TSortDataForm::GetWertungPtr(w.get(), nullptr, 1, true), nullptr);
}

TEST(Nachschlagen, StartSlotFromIndexOrAssignment) {
  auto w = Wettbewerb();
  TeilnehmerType* a = Pilot(*w, 1);
  TeilnehmerType* b = Pilot(*w, 2);
  Setze(a, 1, 1, 3);
  Setze(b, 1, 1, 0);
  Wertung(*w, 1, a, 1);
  a->StartplatzRefly[1] = 2;
  TSortDataForm::SortAll(w.get());
  EXPECT_EQ(TSortDataForm::GetTeilnehmerStartPlatzNr(w.get(), a, 1, 1, 0), 3);
  EXPECT_EQ(TSortDataForm::GetTeilnehmerStartPlatzNr(w.get(), b, 1, 1, 0), 1);
  EXPECT_EQ(TSortDataForm::GetTeilnehmerStartPlatzNr(w.get(), a, 1, 1, 1), 2);

  // Assigned after the last rebuild: the index learns about it.
  Setze(b, 2, 4, 6);
  EXPECT_EQ(TSortDataForm::GetTeilnehmerStartPlatzNr(w.get(), b, 2, 4, 0), 6);
  ASSERT_NE(Gruppe(*w, 2, 4), nullptr);
  EXPECT_EQ(Glieder(Gruppe(*w, 2, 4)->StartTeilnLinkRootPtr), (std::vector<EdvSlot>{{2, 6}}));
  // Asking about a group he is not in leaves the index as it was.
  EXPECT_EQ(TSortDataForm::GetTeilnehmerStartPlatzNr(w.get(), b, 2, 5, 0), -1);
  EXPECT_EQ(Gruppe(*w, 2, 5), nullptr);
  EXPECT_EQ(TSortDataForm::GetTeilnehmerStartPlatzNr(w.get(), b, 1, 0, 0), -1);
  EXPECT_EQ(Gruppe(*w, 1, 0), nullptr);
  EXPECT_EQ(TSortDataForm::GetTeilnehmerStartPlatzNr(w.get(), b, 31, 1, 0), -1);
}

TEST(Nachschlagen, ParticipantByStartNumber) {
  auto w = Wettbewerb();
  Pilot(*w, -1, u"Weg", 5); // vacated record keeps his number
  TeilnehmerType* a = Pilot(*w, 3, u"A", 5);
  Pilot(*w, 4, u"B", 5);
  EXPECT_EQ(TSortDataForm::GetTeilnehmerStartNr(w.get(), 5), a);
  EXPECT_EQ(TSortDataForm::GetTeilnehmerStartNr(w.get(), 6), nullptr);
  EXPECT_EQ(TSortDataForm::GetTeilnehmerStartNr(nullptr, 5), nullptr);
}

} // namespace
