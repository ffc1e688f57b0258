#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "ordnung_hilfen.h"
#include "scoring/listcursor.h"
#include "scoring/sortdata.h"

using namespace ordnung_test;

namespace {

// One stop of a walk: participant, round (-1 outside the round orders), the
// group and slot the cursor reports, and the score record at the cursor.
struct Halt {
  int EdvNr, Runde, Gruppe, Slot;
  const WertungType* Wertung;
  bool operator==(const Halt&) const = default;
};
[[maybe_unused]] void PrintTo(const Halt& h, std::ostream* os) {
  *os << "{" << h.EdvNr << ", r" << h.Runde << ", g" << h.Gruppe << ", s" << h.Slot << ", "
      << (h.Wertung ? "rec" : "none") << "}";
}

std::vector<Halt> Gang(WettbewerbType* w, int Sort) {
  std::vector<Halt> v;
  InfoTeilnehmerType info;
  for (TeilnehmerType* t = GetFirstTeilnehmer(w, Sort, info); t; t = GetNextTeilnehmer(info)) {
    EXPECT_EQ(info.TeilnLinkPtr->TeilnehmerPtr, t);
    v.push_back({t->EdvNr, info.DurchgangPtr ? info.DurchgangPtr->Nr : -1,
                 info.GruppePtr ? info.GruppePtr->GruppeNr : info.TeilnLinkPtr->GruppeNr,
                 info.TeilnLinkPtr->StartPlatzNr, GetFirstNextWertungPtr(info)});
    if (v.size() > 100) break;
  }
  return v;
}

// Round 4 is the active round. Pilot 1 flies his own round-4 flight in group 1
// and his round-3 flight, moved, in group 2 of round 4. Pilot 5's round-4
// flight is moved to round 5. Pilot 3 has no group in round 4; the vacated
// record still holds slot 1 of group 1.
class Cursor : public ::testing::Test {
protected:
  void SetUp() override {
    w = Wettbewerb();
    w->DurchgangNr = 4;
    p1 = Pilot(*w, 1, u"Berg", 3);
    p2 = Pilot(*w, 2, u"Cramer", 1);
    p3 = Pilot(*w, 3, u"Adler", 2);
    weg = Pilot(*w, -1, u"", 0);
    p5 = Pilot(*w, 5, u"Dorn", 4);
    Setze(p1, 3, 1, 1);
    Setze(p1, 4, 1, 2);
    p1->ReflyDurchg[1] = ReflyDurchgType{3, 4, 2, 3};
    Setze(p2, 3, 1, 2);
    Setze(p2, 4, 2, 1);
    Setze(p2, 5, 1, 1);
    Setze(p3, 3, 2, 1);
    Setze(weg, 4, 1, 1);
    Setze(p5, 3, 2, 2);
    Setze(p5, 4, 1, 3);
    p5->ReflyDurchg[1] = ReflyDurchgType{4, 5, 1, 2};
    w13 = Wertung(*w, 3, p1);
    w23 = Wertung(*w, 3, p2);
    w14 = Wertung(*w, 4, p1);
    w24 = Wertung(*w, 4, p2);
    w54 = Wertung(*w, 4, p5);
    r23 = Wertung(*w, 3, p2, 1);
    p2->StartplatzRefly[3] = 1;
    p1->PlatzNr = 2;
    p2->PlatzNr = 1;
    p3->PlatzNr = 3;
    p5->PlatzNr = 4;
    TSortDataForm::SortAll(w.get());
  }
  std::unique_ptr<WettbewerbType> w;
  TeilnehmerType *p1, *p2, *p3, *weg, *p5;
  WertungType *w13, *w23, *w14, *w24, *w54, *r23;
};

TEST_F(Cursor, ParticipantOrdersReportGroupAndSlotOfTheActiveRound) {
  // By start number: pilot 1 twice (his own and his moved flight), pilot 3
  // and pilot 5 skipped (no start in round 4), the vacated record skipped.
  EXPECT_EQ(
      Gang(w.get(), SORT_STARTNR),
      (std::vector<Halt>{{2, -1, 2, 1, nullptr}, {1, -1, 1, 2, nullptr}, {1, -1, 2, 3, nullptr}}));
  // The registration order searches further groups among results: once each.
  EXPECT_EQ(Gang(w.get(), SORT_MELDUNG),
            (std::vector<Halt>{{1, -1, 1, 2, nullptr}, {2, -1, 2, 1, nullptr}}));
  // Place order goes by whose result is in the group: pilot 5 is listed.
  EXPECT_EQ(
      Gang(w.get(), SORT_PLATZ),
      (std::vector<Halt>{{2, -1, 2, 1, nullptr}, {1, -1, 1, 2, nullptr}, {5, -1, 1, 3, nullptr}}));
  // The first of an order is shown even without a group in the round.
  EXPECT_EQ(Gang(w.get(), SORT_NAME), (std::vector<Halt>{{3, -1, -1, -1, nullptr},
                                                         {1, -1, 1, 2, nullptr},
                                                         {1, -1, 2, 3, nullptr},
                                                         {2, -1, 2, 1, nullptr}}));
}

TEST_F(Cursor, RoundOrdersWalkRoundsGroupsAndSlots) {
  EXPECT_EQ(Gang(w.get(), SORT_STARTFOLGE),
            (std::vector<Halt>{{2, 3, 1, 2, w23},
                               {3, 3, 2, 1, nullptr},
                               {5, 3, 2, 2, nullptr},
                               {1, 4, 1, 2, w14},
                               {2, 4, 2, 1, w24},
                               {1, 4, 2, 3, w13}, // moved flight, scored in round 3
                               {2, 5, 1, 1, nullptr},
                               {5, 5, 1, 2, w54}}));
  EXPECT_EQ(Gang(w.get(), SORT_STARTFOLGE_DG),
            (std::vector<Halt>{{1, 4, 1, 2, w14}, {2, 4, 2, 1, w24}, {1, 4, 2, 3, w13}}));
  EXPECT_EQ(Gang(w.get(), SORT_ERGEBNISFOLGE), (std::vector<Halt>{{1, 3, 1, 1, w13},
                                                                  {2, 3, 1, 2, w23},
                                                                  {3, 3, 2, 1, nullptr},
                                                                  {5, 3, 2, 2, nullptr},
                                                                  {1, 4, 1, 2, w14},
                                                                  {5, 4, 1, 3, w54},
                                                                  {2, 4, 2, 1, w24},
                                                                  {2, 5, 1, 1, nullptr}}));
  // The results list asked for every round shows the active round's results,
  // including the flight that was flown elsewhere.
  TSortDataForm::SetSort(w.get(), SORTLIST_ERGEBNIS, SORT_ERGEBNISFOLGE);
  EXPECT_EQ(Gang(w.get(), TSortDataForm::GetSort(w.get(), SORTLIST_ERGEBNIS)),
            (std::vector<Halt>{{1, 4, 1, 2, w14}, {5, 4, 1, 3, w54}, {2, 4, 2, 1, w24}}));
  EXPECT_EQ(Gang(w.get(), SORT_CLASSICREFLY), (std::vector<Halt>{{2, 3, 1, 1, r23}}));
  EXPECT_EQ(Gang(w.get(), SORT_DURCHGREFLY),
            (std::vector<Halt>{{1, 4, 2, 3, w13}, {5, 5, 1, 2, w54}}));
}

TEST_F(Cursor, LookingAheadMovesNothing) {
  InfoTeilnehmerType info;
  ASSERT_EQ(GetFirstTeilnehmer(w.get(), SORT_STARTNR, info), p2);
  ASSERT_EQ(GetNextTeilnehmer(info), p1);
  TeilnehmerLinkType* link = info.TeilnLinkPtr;
  EXPECT_EQ(CalcNextTeilnehmer(info), p1); // his second start in round 4
  EXPECT_EQ(info.TeilnLinkPtr, link);
  EXPECT_EQ(link->GruppeNr, 1);
  EXPECT_EQ(link->StartPlatzNr, 2);
  EXPECT_EQ(GetNextTeilnehmer(info), p1);
  EXPECT_EQ(link->GruppeNr, 2);
  EXPECT_EQ(CalcNextTeilnehmer(info), nullptr);
  EXPECT_EQ(GetNextTeilnehmer(info), nullptr);
  EXPECT_EQ(GetNextTeilnehmer(info), nullptr); // stays at the end

  // Round orders as well.
  ASSERT_EQ(GetFirstTeilnehmer(w.get(), SORT_STARTFOLGE_DG, info), p1);
  EXPECT_EQ(CalcNextTeilnehmer(info), p2);
  EXPECT_EQ(info.GruppePtr->GruppeNr, 1);
}

TEST_F(Cursor, RegisterAndOddRequests) {
  for (bool lebendig : {true, false, true}) {
    TeilnehmerType* s = w->StammDatenRootPtr.push_back(TDataTeilnehmerForm::TeilnehmerNew());
    s->Name.NachnameStr = lebendig ? u"Da" : u"Fort";
    s->Lebendig = lebendig;
  }
  TSortDataTeilnehmerForm::SortStammDatenNamen(w.get(), true);
  InfoTeilnehmerType info;
  int n = 0;
  for (TeilnehmerType* t = GetFirstTeilnehmer(w.get(), MASKE_STAMMDATEN | SORT_NAME, info); t;
       t = GetNextTeilnehmer(info)) {
    EXPECT_TRUE(t->Lebendig);
    ++n;
  }
  EXPECT_EQ(n, 2);

  EXPECT_EQ(GetFirstTeilnehmer(w.get(), 11, info), nullptr);
  EXPECT_EQ(GetFirstTeilnehmer(nullptr, SORT_STARTNR, info), nullptr);
  EXPECT_EQ(GetNextTeilnehmer(info), nullptr);
  EXPECT_EQ(GetFirstNextWertungPtr(info), nullptr);
  // An active round that does not exist: nothing in the round's orders.
  w->DurchgangNr = 9;
  EXPECT_EQ(GetFirstTeilnehmer(w.get(), SORT_STARTFOLGE_DG, info), nullptr);
  EXPECT_EQ(Gang(w.get(), SORT_STARTNR).size(), 1u);
}

TEST(Zeilen, RowMapReplacesAndClears) {
  TListWertungForm zeilen;
  WertungType a, b;
  zeilen.AddWertungPtr(SORTLIST_WERTUNG, 3, &a);
  zeilen.AddWertungPtr(SORTLIST_WERTUNG, 4, &b);
  zeilen.AddWertungPtr(SORTLIST_WERTUNG, 3, &b);
  zeilen.AddWertungPtr(SORTLIST_ERGEBNIS, 3, &a);
  EXPECT_EQ(zeilen.WertungPtrListRootPtr[SORTLIST_WERTUNG].size(), 2u);
  EXPECT_EQ(zeilen.GetWertungPtr(SORTLIST_WERTUNG, 3), &b);
  EXPECT_EQ(zeilen.GetWertungPtr(SORTLIST_ERGEBNIS, 3), &a);
  zeilen.ClrWertungPtr(SORTLIST_WERTUNG);
  EXPECT_EQ(zeilen.GetWertungPtr(SORTLIST_WERTUNG, 3), nullptr);
  EXPECT_EQ(zeilen.GetWertungPtr(SORTLIST_ERGEBNIS, 3), &a);
  zeilen.AddWertungPtr(12, 1, &a);
  zeilen.ClrWertungPtr(-1);
  EXPECT_EQ(zeilen.GetWertungPtr(12, 1), nullptr);
}

} // namespace
