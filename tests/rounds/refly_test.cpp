#include "rounds/reflygruppe.h"
#include "rounds/reflynewround.h"
#include "rounds/strafpunkte.h"

#include "foundation/platform.h"
#include "model/datadurchgang.h"
#include "model/datagruppe.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "scoring/calcwertung.h"
#include "scoring/sortdata.h"
#include "support/wettbewerb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace TReflyNewRoundForm;

namespace {

constexpr int kGruppen = 3;
// Pilots per group, which is also the planned group size and the divisor for group and slot in
// SetUp. The expected slot lists below are written out for six, so they depend on this value.
constexpr int kGroesse = 6;

// Five preliminary rounds; 18 pilots in three groups of six, pilot i in group
// (i-1)/6+1, slot (i-1)%6+1 of every round.
class Refly : public ::testing::Test {
protected:
  void SetUp() override {
    TSortDataForm::Init();
    // The entered value is the raw points.
    testsupport::Wettbewerb b;
    b.Algorithmus(REGEL_EDV_MANUELLE_EINGABE).Runden(5, 0, 5);
    b->DurchgangPromille = false;
    b->VorrundenPromille = false;
    b->AnzGewDurchgaenge = 5;
    b->StreicherAbDurchg = 6;
    b->AnzTeilnGruppe = kGroesse;
    b->DurchgangNr = 1;
    // Each at the head of the list: the last pilot comes first.
    for (int i = 1; i <= kGruppen * kGroesse; ++i) {
      b.PilotVorn(i, u"Pilot" + L_STR_CnvIntegerToStr(i)).StartNr(100 + i);
      for (int r = 1; r <= MAX_DURCHGAENGE; ++r)
        b.Gruppe(r, r <= 5 ? (i - 1) / kGroesse + 1 : 0, (i - 1) % kGroesse + 1);
    }
    w = b.Fertig();
    TSortDataForm::SortAll(w.get());
  }

  TeilnehmerType* T(int EdvNr) { return &testsupport::T(*w, EdvNr); }
  // The matrix grows a row per group as soon as a slot beyond the others is
  // used.
  int Zeile(int Gruppe, int Slot) {
    return TReflyDataLinkForm::StartMatrixZeilenProGruppe(w.get()) * (Gruppe - 1) + Slot;
  }

  // A drag in the start matrix from (round, row) to (round, row).
  bool Ziehe(int VonRunde, int VonZeile, int NachRunde, int NachZeile) {
    // Just the two mouse cells are filled in here. LeseAblage completes the same structure from
    // the cell contents, and TeilnehmerMove then acts on it, so the reading has to come first.
    DragAndDropTeilnMoveType m;
    m.ColumnRelevant = true;
    m.MouseDownColIndex = VonRunde;
    m.MouseDownRowIndex = VonZeile;
    m.MouseUpColIndex = NachRunde;
    m.MouseUpRowIndex = NachZeile;
    const ZellLeser leser = [this](int c, int r) {
      return TReflyDataLinkForm::GetStartMatrixZelle(w.get(), c, r);
    };
    // The last argument is the first row after group 3, row 22 with seven rows per group, and
    // bounds the drop; the row just before it is still accepted. A drop that cannot be read ends
    // here, before a pilot is touched.
    if (!LeseAblage(w.get(), m, leser, Zeile(kGruppen + 1, 1))) return false;
    return TeilnehmerMove(w.get(), &m);
  }

  // The result is ordered by pilot and not by slot: {1, 5, 2, 3, 4, 6} says that pilot 2 sits on
  // slot 5 and pilot 3 on slot 2.
  std::vector<int> Slots(int Runde, int Von, int Bis) {
    std::vector<int> v;
    for (int i = Von; i <= Bis; ++i)
      v.push_back(T(i)->Startplatz[Runde]);
    return v;
  }

  std::unique_ptr<WettbewerbType> w;
};

TEST_F(Refly, MovingWithinAGroupRenumbersTheSlotsBetween) {
  // Pilot 2 (slot 2) to slot 5: slots 3..5 move up to 2..4.
  ASSERT_TRUE(Ziehe(1, Zeile(1, 2), 1, Zeile(1, 5)));
  EXPECT_EQ(Slots(1, 1, 6), (std::vector<int>{1, 5, 2, 3, 4, 6}));
  // The dragged pilot is marked as placed by hand in that round, and the competition as modified.
  // A refused drag must leave that second flag alone, which ImpossibleMovesChangeNothing checks.
  EXPECT_TRUE(T(2)->StartPlatzFlyOffManu[1]);
  EXPECT_TRUE(w->modified);
  // And back up again: slots 2..4 move down.
  ASSERT_TRUE(Ziehe(1, Zeile(1, 5), 1, Zeile(1, 2)));
  EXPECT_EQ(Slots(1, 1, 6), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // To the empty slot 7 only his own slot changes.
  ASSERT_TRUE(Ziehe(1, Zeile(1, 2), 1, Zeile(1, 7)));
  EXPECT_EQ(Slots(1, 1, 6), (std::vector<int>{1, 7, 3, 4, 5, 6}));
  // Other rounds are untouched.
  EXPECT_EQ(Slots(2, 1, 6), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(Refly, MovingToAnotherGroupTakesItsFirstFreeSlot) {
  // The row dropped on chooses the group and nothing more. Slots 1 to 6 of group 2 are taken, so
  // the drop on row 4 gives slot 7; on the way back the drop on row 3 gives slot 1, which he had
  // left.
  ASSERT_TRUE(Ziehe(3, Zeile(1, 1), 3, Zeile(2, 4)));
  EXPECT_EQ(T(1)->Gruppe[3], 2);
  EXPECT_EQ(T(1)->Startplatz[3], 7);
  // Back: group 1 has slot 1 free again.
  ASSERT_TRUE(Ziehe(3, Zeile(2, 7), 3, Zeile(1, 3)));
  EXPECT_EQ(T(1)->Gruppe[3], 1);
  EXPECT_EQ(T(1)->Startplatz[3], 1);
}

TEST_F(Refly, AFlightMovesToAnotherRoundOnAndBack) {
  // Pilot 2 of round 2 into group 3 of round 4.
  ASSERT_TRUE(Ziehe(2, Zeile(1, 2), 4, Zeile(3, 3)));
  // An entry reads round of origin, round flown in, group, slot: the flight of round 2 is flown in
  // round 4, group 3, on slot 7, the first one free there.
  EXPECT_EQ(T(2)->ReflyDurchg[1], (ReflyDurchgType{2, 4, 3, 7}));
  EXPECT_EQ(GetTeilnehmerPtrAmStartplatz(w.get(), 4, 3, 7, 0), T(2));
  EXPECT_EQ(GetTeilnehmerStartPlatz(T(2), 2, 1), -1); // gone from round 2
  EXPECT_TRUE(IstDurchgangsuebergreifenderRefly(
      TReflyDataLinkForm::GetStartMatrixZelle(w.get(), 4, Zeile(3, 7))));
  // On into group 2 of round 5: the entry follows, its origin stays.
  ASSERT_TRUE(Ziehe(4, Zeile(3, 7), 5, Zeile(2, 1)));
  EXPECT_EQ(T(2)->ReflyDurchg[1], (ReflyDurchgType{2, 5, 2, 7}));
  // Back into round 2, group 2: the entry goes, his own flight returns.
  ASSERT_TRUE(Ziehe(5, Zeile(2, 7), 2, Zeile(2, 1)));
  EXPECT_EQ(T(2)->ReflyDurchg[1], ReflyDurchgType{});
  // Back in its own round the flight is described by the regular group and slot again. It takes
  // the group it was dropped on, so he ends up in group 2 and not in his former group 1.
  EXPECT_EQ(T(2)->Gruppe[2], 2);
  EXPECT_EQ(T(2)->Startplatz[2], 7);
  EXPECT_TRUE(T(2)->StartPlatzFlyOffManu[2]);
}

TEST_F(Refly, DraggingTheOwnFlightLeavesAFlightMovedIntoTheSameRoundAlone) {
  // Pilot 2 flies his round-2 flight in round 4, group 3, and his own
  // round-4 flight in group 1. Dragging the own one to round 5 moves that
  // flight, not the one moved in.
  ASSERT_TRUE(Ziehe(2, Zeile(1, 2), 4, Zeile(3, 3)));
  ASSERT_TRUE(Ziehe(4, Zeile(1, 2), 5, Zeile(2, 3)));
  EXPECT_EQ(T(2)->ReflyDurchg[1], (ReflyDurchgType{2, 4, 3, 7}));
  // The own flight gets a second entry, from round 4 to round 5, group 2, slot 7. Had the drag
  // picked the flight moved in, the first entry would have changed instead.
  EXPECT_EQ(T(2)->ReflyDurchg[2], (ReflyDurchgType{4, 5, 2, 7}));
}

TEST_F(Refly, ImpossibleMovesChangeNothing) {
  TeilnehmerType* p = T(1);
  // Already in the target group of that round.
  EXPECT_FALSE(TeilnehmerMoveDurchgang(w.get(), p, 1, 1, 2, 1));
  // Three flights moved: no fourth.
  ASSERT_TRUE(Ziehe(1, Zeile(1, 1), 2, Zeile(2, 1)));
  // Pilot 1 now flies twice in round 2, his own flight in group 1 and the moved one in group 2.
  // Pressing slot 1 of group 1 picks the own flight, so the three drags fill three separate
  // entries.
  ASSERT_TRUE(Ziehe(2, Zeile(1, 1), 3, Zeile(2, 1)));
  ASSERT_TRUE(Ziehe(3, Zeile(1, 1), 4, Zeile(2, 1)));
  const auto vorher = p->ReflyDurchg;
  // The successful drags above have set the flag, so it is cleared here; otherwise the check after
  // the refused drag would say nothing.
  w->modified = false;
  EXPECT_FALSE(Ziehe(4, Zeile(1, 1), 5, Zeile(2, 1)));
  EXPECT_EQ(p->ReflyDurchg, vorher);
  EXPECT_FALSE(w->modified);
  // A pressed empty cell, the same cell, a cell outside the grid.
  EXPECT_FALSE(Ziehe(1, Zeile(1, 7), 1, Zeile(1, 2)));
  EXPECT_FALSE(Ziehe(1, Zeile(1, 3), 1, Zeile(1, 3)));
  EXPECT_FALSE(Ziehe(0, Zeile(1, 3), 1, Zeile(1, 4)));
  // Rounds beyond the preliminary ones take no moved flights.
  w->AnzVorrunden = 4;
  EXPECT_FALSE(Ziehe(1, Zeile(2, 1), 5, Zeile(3, 1)));
  EXPECT_FALSE(TeilnehmerMove(nullptr, nullptr));
}

TEST_F(Refly, ADropBelowTheLastGroupGoesToTheNearestGroupAboveOrOnePastTheCount) {
  // This is the last row belonging to group 3, which has no pilot in it. The group is still
  // recognised, and the pilot gets its first free slot, 7.
  ASSERT_TRUE(Ziehe(1, Zeile(1, 1), 1, Zeile(4, 1) - 1));
  EXPECT_EQ(T(1)->Gruppe[1], 3);
  EXPECT_EQ(T(1)->Startplatz[1], 7);
  // With a planned group size that makes one group only, the group found
  // (3) is beyond the count: the pilot goes to group 2.
  w->AnzTeilnGruppe = 18;
  ASSERT_TRUE(Ziehe(2, Zeile(1, 1), 2, Zeile(4, 1) - 1));
  EXPECT_EQ(T(1)->Gruppe[2], 2);
}

TEST_F(Refly, ThePanelTellsWhatADropWouldDo) {
  struct Fall {
    int VonRunde, VonZeile, NachRunde, NachZeile;
    bool Matrix;
    const char16_t* Text;
    bool Erlaubt;
  };
  // Cases three and five use the same cells and differ in the Matrix flag alone: with it the
  // flight may go to round 3, without it the drop is refused. Case four fails because pilot 2
  // already flies in group 1 of round 3.
  const Fall faelle[] = {
      {1, Zeile(1, 2), 1, Zeile(1, 4), true, u" - verschieben innerhalb Gruppe, neue Startplätze",
       true},
      {1, Zeile(1, 2), 1, Zeile(2, 4), true,
       u" - verschieben auf freien Startplatz in anderer Gruppe", true},
      {1, Zeile(1, 2), 3, Zeile(2, 4), true, u" - verschieben zum Refly in einen anderen Durchgang",
       true},
      {1, Zeile(1, 2), 3, Zeile(1, 4), true, u" - kommt in dieser Gruppe schon vor!", false},
      {1, Zeile(1, 2), 3, Zeile(2, 4), false,
       u" - verschieben in andere Gruppe ist hier nicht möglich", false},
  };
  for (const Fall& f : faelle) {
    DragAndDropTeilnMoveType m;
    m.ColumnRelevant = true;
    m.MouseDownColIndex = f.VonRunde;
    m.MouseDownRowIndex = f.VonZeile;
    m.MouseUpColIndex = f.NachRunde;
    m.MouseUpRowIndex = f.NachZeile;
    ASSERT_TRUE(LeseAblage(
        w.get(), m,
        [this](int c, int r) { return TReflyDataLinkForm::GetStartMatrixZelle(w.get(), c, r); },
        30));
    // Changed after the reading, which therefore runs alike for the whole table; GetZiehHinweis is
    // the one to see the value of the case.
    m.ColumnRelevant = f.Matrix;
    const ZiehHinweisType h = GetZiehHinweis(w.get(), m);
    EXPECT_EQ(h.Text, f.Text);
    EXPECT_EQ(h.Erlaubt, f.Erlaubt);
  }
  w->AnzVorrunden = 2;
  // This drop is put together by hand instead of being read from cells. With two preliminary
  // rounds the target, round 3, lies past them, and the text has to give that as the reason.
  DragAndDropTeilnMoveType m;
  m.ColumnRelevant = true;
  m.MouseDownTeilnPtr = T(1);
  m.MouseDownDurchgang = 1;
  m.MouseUpDurchgang = 3;
  m.MouseDownGruppe = 1;
  m.MouseUpGruppe = 2;
  EXPECT_EQ(GetZiehHinweis(w.get(), m).Text,
            u" - durchgangweises Verschieben nur in Vorrunden möglich!");
}

TEST_F(Refly, NamesakesAreToldApartByTheirSlot) {
  T(5)->Name = T(2)->Name;
  // Pilot 5 goes from slot 5 to 1 and pilots 1 to 4 move down by one, so pilot 2 lands on slot 3.
  // Taking the wrong namesake would have put pilot 2 on slot 1.
  ASSERT_TRUE(Ziehe(1, Zeile(1, 5), 1, Zeile(1, 1)));
  EXPECT_EQ(T(5)->Startplatz[1], 1);
  EXPECT_EQ(T(2)->Startplatz[1], 3);
}

TEST_F(Refly, TheScoreOfAMovedFlightIsTheRecordOfItsRoundOfOrigin) {
  ASSERT_TRUE(Ziehe(2, Zeile(1, 2), 4, Zeile(3, 1)));
  // Before the rebuild links it, asking twice gives the same record of
  // round 2, created once.
  TSortDataForm::SortAll(w.get());
  WertungType* a = GetWertungDurchgReflyPtr(w.get(), T(2), 4, 3, true);
  WertungType* b = GetWertungDurchgReflyPtr(w.get(), T(2), 4, 3, true);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->DurchgangNr, 2);
  EXPECT_EQ(a->ReflyOrder, 0);
  // Equal pointers alone would not show a surplus record elsewhere in the list, so the records of
  // pilot 2 for round 2 are counted as well.
  int anzahl = 0;
  for (const WertungType& s : w->WertungRootPtr)
    anzahl += s.EdvNr == 2 && s.DurchgangNr == 2;
  EXPECT_EQ(anzahl, 1);
  // Group 1 is his own flight of round 4, for which nothing is recorded, and without the create
  // flag the answer is null. Without a competition it is null even with the flag.
  EXPECT_EQ(GetWertungDurchgReflyPtr(w.get(), T(2), 4, 1, false), nullptr);
  EXPECT_EQ(GetWertungDurchgReflyPtr(nullptr, T(2), 4, 3, true), nullptr);
}

TEST_F(Refly, StartPositionQueries) {
  TeilnehmerType* p = T(8); // group 2, slot 2
  // Written straight into the second entry while the first stays empty, so the queries have to
  // cope with a gap. It says: flight of round 1, flown in round 3, group 1, slot 9.
  p->ReflyDurchg[2] = {1, 3, 1, 9};
  StartSlotType s;
  GetTeilnehmerGruppeUndStartPlatz(p, 3, s);
  EXPECT_EQ(
      std::make_tuple(s.Position[1].GruppeNr, s.Position[1].StartPlatz, s.Position[1].IsRefly),
      std::make_tuple(2, 2, false));
  EXPECT_EQ(
      std::make_tuple(s.Position[2].GruppeNr, s.Position[2].StartPlatz, s.Position[2].IsRefly),
      std::make_tuple(1, 9, true));
  // A start slot of -1 marks an unused position. Position 1 is kept for the round's own flight, so
  // it is unused for round 1, whose flight was moved away.
  EXPECT_EQ(s.Position[3].StartPlatz, -1);
  GetTeilnehmerGruppeUndStartPlatz(p, 1, s); // own flight of round 1 moved away
  EXPECT_EQ(s.Position[1].StartPlatz, -1);
  EXPECT_EQ(GetTeilnehmerStartPlatz(p, 3, 1), 9);
  EXPECT_EQ(GetTeilnehmerStartPlatzInGruppe(p, 3, 2), 2);
  // With origin 1 and -1 as the target round the search finds entry 2, although its target is 3,
  // so -1 does not restrict it. Searching for 0 and 0 finds the empty entry 1.
  EXPECT_EQ(TeilnehmerDurchgReflyActive(p, 1, -1), 2);
  EXPECT_EQ(TeilnehmerDurchgReflyActive(p, 0, 0), 1);
  EXPECT_EQ(TeilnehmerDurchgReflyActive(nullptr, -1, -1), -1);
  EXPECT_EQ(TeilnehmerGetFreienStartPlatzInGruppe(w.get(), 1, 2, 0), 7);
  EXPECT_EQ(TeilnehmerGetFreienStartPlatzInGruppe(w.get(), 1, 9, 0), 1);
  EXPECT_EQ(GetTeilnehmerPtrAmStartplatz(w.get(), 1, 2, 3, 0), T(9));
  EXPECT_EQ(GetTeilnehmerPtrAmStartplatz(w.get(), 1, 2, 0, 0), nullptr);
}

TEST_F(Refly, GroupSizeFollowsTheLargestSlotButStaysWithoutStartLinks) {
  T(1)->Startplatz[2] = 9;
  TSortDataForm::SortAll(w.get());
  EXPECT_EQ(TReflyDataLinkForm::GetMaxStartPlatz(w.get()), 9);
  EXPECT_EQ(w->AnzTeilnGruppe, 9);
  TReflyDataLinkForm::WriteStringGridPositions(w.get());
  // Without rounds there are no start links to take a largest slot from. The answer is then -1,
  // and the group size of 7 must not be overwritten with it.
  w->DurchgangRootPtr.clear();
  w->AnzTeilnGruppe = 7;
  EXPECT_EQ(TReflyDataLinkForm::GetMaxStartPlatz(w.get()), -1);
  EXPECT_EQ(w->AnzTeilnGruppe, 7);
}

// ---------------------------------------------------------------------------
// Classic refly

std::vector<int> StartNummern(const std::vector<ReflyZeileType>& z) {
  std::vector<int> v;
  // Row 0 is the heading. Empty rows give 0 instead of being left out, so the position in the
  // result still tells the row.
  for (std::size_t i = 1; i < z.size(); ++i)
    v.push_back(z[i].TeilnehmerPtr ? z[i].TeilnehmerPtr->StartNr : 0);
  return v;
}

// Pilot number and list row differ because of the heading and the separators: pilot 9 is in row
// 10. Separator rows have a null pilot, which is tested before his number is read; -1 means not
// listed.
int ZeileVon(const TReflyForm& f, int EdvNr) {
  for (std::size_t i = 1; i < f.TeilnehmerZeilen.size(); ++i)
    if (f.TeilnehmerZeilen[i].TeilnehmerPtr && f.TeilnehmerZeilen[i].TeilnehmerPtr->EdvNr == EdvNr)
      return static_cast<int>(i);
  return -1;
}

TEST_F(Refly, TheDialogComposesTheReflyGroupAndOkWritesItIntoItsRound) {
  TReflyForm f;
  f.FormShow(w.get(), 3);
  ASSERT_EQ(f.ReflyZeilen.size(), 8u); // heading + MaxGruppenGroesse - 1
  // The participant list: three groups with a row between them.
  EXPECT_EQ(f.TeilnehmerZeilen.size(), 1u + 18 + 2);
  EXPECT_EQ(f.TeilnehmerZeilen[7].TeilnehmerPtr, nullptr);

  // "<- Gruppe" on pilot 9 (group 2) copies group 2 in list order.
  f.ReflyZeilen[7] = {REFLY_FUELLER, T(1)};
  f.GruppeButton(ZeileVon(f, 9));
  // Group 2 has six members, so row 7 is empty afterwards and pilot 1, put there beforehand, is
  // gone: the button replaces the list. Pilot 9, on whom it was pressed, becomes the causer.
  EXPECT_EQ(StartNummern(f.ReflyZeilen), (std::vector<int>{107, 108, 109, 110, 111, 112, 0}));
  EXPECT_EQ(f.ReflyZeilen[3].Rolle, REFLY_VERURSACHER);
  EXPECT_EQ(f.ReflyZeilen[1].Rolle, REFLY_FUELLER);
  // Picking a listed pilot again keeps his row; a new one takes the free row.
  f.TeilnehmerButton(ZeileVon(f, 8));
  f.VerursacherButton(ZeileVon(f, 1));
  EXPECT_EQ(StartNummern(f.ReflyZeilen), (std::vector<int>{107, 108, 109, 110, 111, 112, 101}));
  EXPECT_EQ(f.ReflyZeilen[7].Rolle, REFLY_VERURSACHER);
  // A separator row picks nobody; toggling an empty row does nothing.
  f.TeilnehmerButton(7);
  // Row 4 is emptied without closing the gap, and the row after it is returned.
  EXPECT_EQ(f.EntfernenButton(4), 5);
  f.RolleUmschalten(4);
  EXPECT_TRUE(f.ReflyZeilen[4].Rolle.empty());
  f.RolleUmschalten(1);
  EXPECT_EQ(f.ReflyZeilen[1].Rolle, REFLY_VERURSACHER);

  // The main window switches round meanwhile; Ok still writes round 3.
  w->DurchgangNr = 4;
  f.OkButtonClick();
  EXPECT_TRUE(TReflyForm::GetReflyInDurchgang(w.get(), 3));
  EXPECT_FALSE(TReflyForm::GetReflyInDurchgang(w.get(), 4));
  EXPECT_TRUE(TReflyForm::GetReflyInWettbewerb(w.get(), -1));
  // The arguments are round, pilot and refly order, where 0 is the regular flight. Pilot 7 was in
  // row 1, which becomes his refly slot; pilot 10 was removed before Ok and gets no record.
  const WertungType* s = TDataWertungForm::GetPtr(w->WertungRootPtr, 3, 7, 1, false);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->ReflyVerursacher);
  EXPECT_EQ(T(7)->StartplatzRefly[3], 1);
  EXPECT_EQ(TDataWertungForm::GetPtr(w->WertungRootPtr, 3, 10, 1, false), nullptr);

  // Shown again, every member sits in the row of his refly slot.
  TReflyForm g;
  g.FormShow(w.get(), 3);
  EXPECT_EQ(StartNummern(g.ReflyZeilen), (std::vector<int>{107, 108, 109, 0, 111, 112, 101}));

  // Removing everybody deletes the refly.
  g.AlleEntfernenButton();
  g.OkButtonClick();
  EXPECT_FALSE(TReflyForm::GetReflyInDurchgang(w.get(), 3));
  EXPECT_FALSE(TReflyForm::GetReflyInWettbewerb(w.get(), -1));
  EXPECT_EQ(T(7)->StartplatzRefly[3], -1);
  for (const WertungType& x : w->WertungRootPtr)
    EXPECT_EQ(x.ReflyOrder, 0);
}

TEST_F(Refly, TheDialogListsOnlyTheMembersOfItsRound) {
  // The first element stands for the heading row, so the members start at index 1, as in the
  // dialog's own list.
  TReflyForm::AktRefly(w.get(), 2, {{}, {REFLY_VERURSACHER, T(1)}});
  TReflyForm::AktRefly(w.get(), 4, {{}, {REFLY_VERURSACHER, T(5)}, {REFLY_FUELLER, T(6)}});
  TReflyForm f;
  f.FormShow(w.get(), 4);
  EXPECT_EQ(StartNummern(f.ReflyZeilen), (std::vector<int>{105, 106, 0, 0, 0, 0, 0}));
  // A competition closed meanwhile is let go.
  f.WettbewerbFreigeben(w.get());
  EXPECT_EQ(f.WettbewerbPtr(), nullptr);
  f.OkButtonClick(); // nothing to write into
  EXPECT_TRUE(TReflyForm::GetReflyInDurchgang(w.get(), 4));
}

TEST_F(Refly, RandomPilotIsNeverOneAlreadyListed) {
  // A fixed seed makes the picks repeatable.
  platform::SetRandom(std::make_unique<platform::StdRandom>(7));
  TReflyForm f;
  f.FormShow(w.get(), 1);
  for (int i = 0; i < 40; ++i)
    f.ZufaelligerTeilnehmerButton();
  std::vector<int> nummern = StartNummern(f.ReflyZeilen);
  // Sorting brings equal numbers together for adjacent_find. Zeros are empty rows and may repeat,
  // and the last check makes sure that at least one pilot was picked.
  std::sort(nummern.begin(), nummern.end());
  EXPECT_EQ(std::adjacent_find(nummern.begin(), nummern.end(),
                               [](int a, int b) { return a != 0 && a == b; }),
            nummern.end());
  EXPECT_GE(std::count_if(nummern.begin(), nummern.end(), [](int n) { return n != 0; }), 1);
}

TEST_F(Refly, TheCauserKeepsHisReflyTheFillerTheBetterFlight) {
  for (int i = 1; i <= 2; ++i)
    TDataWertungForm::GetPtr(w->WertungRootPtr, 1, i, 0, true)->WertungDurchg[1] = 950;
  // Creates the refly records, which is why the two lookups after it do without the create flag.
  // The causer ends with his refly of 800 although he first flew 950; the filler keeps the 950.
  TReflyForm::AktRefly(w.get(), 1, {{}, {REFLY_VERURSACHER, T(1)}, {REFLY_FUELLER, T(2)}});
  TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 1, 1, false)->WertungDurchg[1] = 800;
  TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 2, 1, false)->WertungDurchg[1] = 800;
  w->CalcWertung = true;
  TCalcWertungForm::CalcWertung(w.get());
  EXPECT_DOUBLE_EQ(T(1)->Punkte, 800);
  EXPECT_DOUBLE_EQ(T(2)->Punkte, 950);
}

// ---------------------------------------------------------------------------
// Penalty points

TEST_F(Refly, PenaltiesReachThePilotOfTheRowWhateverTheListOrder) {
  for (int i = 1; i <= 18; ++i)
    for (int r = 1; r <= 5; ++r)
      TDataWertungForm::GetPtr(w->WertungRootPtr, r, i, 0, true)->WertungDurchg[1] = 500;
  w->Sortierung[SORTLIST_STRAFPUNKTE] = SORT_STARTFOLGE_DG;
  TStrafpunkteForm f;
  MemoryStringGrid grid;
  // Fills the grid for round 2: row 3 is pilot 3, row 7 separates the groups and row 9 is
  // therefore pilot 8. Column 0 shows group and slot, column 5 the penalty.
  f.FillTeilnehmerStringGrid(w.get(), 2, &grid, false);
  EXPECT_EQ(grid.Cells(5, 0), u"Strafpunkte");
  EXPECT_EQ(grid.Cells(1, 3), u"103");
  EXPECT_EQ(grid.Cells(0, 3), u"1 (3)");
  EXPECT_EQ(grid.Cells(5, 3), u"0");
  EXPECT_TRUE(grid.Cells(5, 7).empty()); // between two groups
  grid.SetCells(5, 3, u"10");
  grid.SetCells(5, 4, u"12 Punkte");
  grid.SetCells(5, 5, u"viel");
  grid.SetCells(5, 9, u"-5");
  w->DurchgangNr = 5; // switched meanwhile
  EXPECT_TRUE(f.StrafpunkteRead(&grid));
  // Reads the regular record without a null check, which works because the loop above created one
  // for each pilot and round.
  auto straf = [&](int EdvNr, int r) {
    return TDataWertungForm::GetPtr(w->WertungRootPtr, r, EdvNr, 0, false)->Strafpunkte;
  };
  EXPECT_EQ(straf(3, 2), 10);
  EXPECT_EQ(straf(4, 2), 12);
  EXPECT_EQ(straf(5, 2), 0);
  EXPECT_EQ(straf(8, 2), -5);
  EXPECT_EQ(straf(3, 5), 0);
  TSortDataForm::SortAll(w.get());
  EXPECT_TRUE(TStrafpunkteForm::GetStrafpunkteInDurchgang(w.get(), 2));
  EXPECT_FALSE(TStrafpunkteForm::GetStrafpunkteInDurchgang(w.get(), 3));

  w->CalcWertung = true;
  TCalcWertungForm::CalcWertung(w.get());
  // Five flights of 500 give 2500. The penalty is subtracted, so 10 leaves 2490, while the -5 of
  // pilot 8 raises his total to 2505.
  EXPECT_DOUBLE_EQ(T(3)->Punkte, 2500 - 10);
  EXPECT_DOUBLE_EQ(T(8)->Punkte, 2500 + 5);

  // Clearing the cell stores 0.
  f.FillTeilnehmerStringGrid(w.get(), 2, &grid, false);
  EXPECT_EQ(grid.Cells(5, 3), u"10");
  grid.SetCells(5, 3, u"");
  EXPECT_TRUE(f.StrafpunkteRead(&grid));
  EXPECT_EQ(straf(3, 2), 0);
}

TEST_F(Refly, PenaltiesOfADroppedRoundStillCount) {
  // Four of five results count, so the 100 of round 2 is dropped and 4000 remain. The 10 points
  // entered for that round are still taken off: 3990.
  w->AnzGewDurchgaenge = 4;
  w->StreicherAbDurchg = 5;
  for (int r = 1; r <= 5; ++r)
    TDataWertungForm::GetPtr(w->WertungRootPtr, r, 1, 0, true)->WertungDurchg[1] =
        r == 2 ? 100 : 1000;
  TSortDataForm::SortAll(w.get());
  bool geaendert = false;
  ASSERT_TRUE(TStrafpunkteForm::SetStrafpunkte(w.get(), T(1), 2, 10, geaendert));
  EXPECT_TRUE(geaendert);
  w->CalcWertung = true;
  TCalcWertungForm::CalcWertung(w.get());
  EXPECT_DOUBLE_EQ(T(1)->Punkte, 4000 - 10);
}

} // namespace

namespace {

TEST_F(Refly, FlyOffPenaltiesLeaveTheFlyOffTotalAlone) {
  w->AnzSeniorenFlyOff = 1;
  w->AnzDurchgaenge = 6;
  for (int i = 1; i <= 18; ++i)
    for (int r = 1; r <= 5; ++r)
      TDataWertungForm::GetPtr(w->WertungRootPtr, r, i, 0, true)->WertungDurchg[1] = 100 * i;
  // This first pass makes the finalists: pilot 18 has 1800 in each round and leads. Only then does
  // he have a group in round 6, where his fly-off value is entered next.
  w->CalcWertung = true;
  TCalcWertungForm::CalcWertung(w.get());
  ASSERT_EQ(T(18)->Gruppe[6], 1); // the best pilot flies the fly-off
  TDataWertungForm::GetPtr(w->WertungRootPtr, 6, 18, 0, true)->WertungDurchg[1] = 1000;
  w->CalcWertung = true;
  TCalcWertungForm::CalcWertung(w.get());
  const double vorher = T(18)->PunkteEndrunde;
  ASSERT_GT(vorher, 0);

  TStrafpunkteForm f;
  MemoryStringGrid grid;
  f.FillTeilnehmerStringGrid(w.get(), 6, &grid, false);
  // The row is looked up by pilot, because a fly-off list holds finalists and the pilot number
  // says nothing about the row. Row 0 is the heading, so a hit is greater than 0.
  int zeile = -1;
  for (std::size_t i = 1; i < f.Zeilen().size(); ++i)
    if (f.Zeilen()[i].TeilnehmerPtr == T(18)) zeile = static_cast<int>(i);
  ASSERT_GT(zeile, 0);
  grid.SetCells(5, zeile, u"50");
  ASSERT_TRUE(f.StrafpunkteRead(&grid));
  w->CalcWertung = true;
  TCalcWertungForm::CalcWertung(w.get());
  EXPECT_EQ(TDataWertungForm::GetPtr(w->WertungRootPtr, 6, 18, 0, false)->Strafpunkte, 50);
  EXPECT_DOUBLE_EQ(T(18)->PunkteEndrunde, vorher);
  EXPECT_TRUE(TStrafpunkteForm::GetStrafpunkteInDurchgang(w.get(), 6));
}

} // namespace
