/*
 * Checks the display tables on competitions built in memory: which columns appear, what the cells
 * show, and what reaches the records when edited cells are taken back. Score tests set the round
 * counts and pilots, sort, build the columns with InitTeilnehmer, fill the rows with
 * DispTeilnehmer and then read edits through AktReflyDaten or HoleReflyEingabe. Participant tests
 * do the same through the helpers Neu, Tippe and Nimm. Cells are addressed by column, then row;
 * row 0 holds the headings and data starts at row 1.
 */
#include "tables/dispspalten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/codec.h"
#include "foundation/platform.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/durchgangstatus.h"
#include "model/eingabe.h"
#include "model/landepunkte.h"
#include "model/regel.h"
#include "rounds/reflygruppe.h"
#include "scoring/sortdata.h"
#include "support/meldungen.h"
#include "support/wettbewerb.h"
#include "tables/dispstartreihenfolge.h"
#include "tables/dispteilnehmerdaten.h"
namespace {

// UTF-8 lets the expectations be ordinary string literals and keeps failure output readable.
std::string U8(const u16& s) {
  return U16ToUtf8(s);
}

// The position in the result is the grid column, so Kopf(grid)[6] is the heading of column 6.
std::vector<std::string> Kopf(const AnzeigeGrid& g) {
  std::vector<std::string> v;
  for (int c = 0; c < g.ColCount(); ++c)
    v.push_back(U8(g.Cells(c, 0)));
  return v;
}

std::unique_ptr<RegelType> Regel(const char16_t* Name) {
  return testsupport::KatalogRegel(Name);
}

// A rule of the manual kind with the given entry columns.
std::unique_ptr<RegelType> EigeneRegel(int Richter, std::vector<const char16_t*> ProRichter,
                                       std::vector<const char16_t*> ProDurchgang) {
  auto r = std::make_unique<RegelType>();
  r->Name = u"Test";
  r->EdvNr = REGEL_EDV_MANUELLE_EINGABE;
  r->AnzPunktrichter = Richter;
  r->ParameterPunktr.Anzahl = static_cast<int>(ProRichter.size());
  // Labels count from 1 but the vectors from 0, so ProRichter[0] becomes Bezeichner[1].
  for (std::size_t i = 0; i < ProRichter.size(); ++i)
    r->ParameterPunktr.Bezeichner[static_cast<int>(i) + 1] = ProRichter[i];
  r->ParameterDurchg.Anzahl = static_cast<int>(ProDurchgang.size());
  for (std::size_t i = 0; i < ProDurchgang.size(); ++i)
    r->ParameterDurchg.Bezeichner[static_cast<int>(i) + 1] = ProDurchgang[i];
  return r;
}

// Nr serves as EDV, registration and start number. The pilot is in group 0 everywhere, so a test
// has to set group and slot for the rounds he flies.
TeilnehmerType* Pilot(WettbewerbType& w, int Nr, const char16_t* Nachname,
                      const char16_t* Verein = u"MFC") {
  TeilnehmerType* t = testsupport::NeuerPilot(w, Nr, Nachname);
  t->Verein = Verein;
  return t;
}

// Records what the core tells the user while it lives.
struct Meldungen {
  std::vector<std::string> texte;
  Meldungen() {
    // The sink captures this object, so a Meldungen must stay where it was constructed. No answer
    // queue is passed, which leaves questions with their default answer.
    platform::SetMessages(std::make_unique<testsupport::MeldungsRekorder>(
        [this](const testsupport::Meldung& m) { texte.push_back(U8(m.Text)); }));
  }
  // Runs before texte is destroyed, so the recorder never writes into a dead vector.
  ~Meldungen() { platform::SetMessages(nullptr); }
};

// GoogleTest constructs a new fixture for each test, so no columns, rows or records carry over.
// The competition is declared first and so destroyed last, after the form and the grid that were
// filled from it.
struct Fixture : ::testing::Test {
  std::unique_ptr<WettbewerbType> w = TDataWettbewerbForm::WettbewerbNew();
  TDispTeilnehmerForm disp;
  MemoryAnzeigeGrid grid;
};

using DispSpalten = Fixture;

TEST_F(DispSpalten, ResultColumnsFollowRoundCounts) {
  w->RegelPtr = Regel(u"F3B-A (B-Mod 2026)");
  w->AnzVorrunden = 6;
  w->AnzSeniorenFlyOff = 2;
  // Ten rounds less 6 preliminary and 2 open fly-off rounds leave 2 for the youth fly-off. The
  // headings place youth before open, although the open rounds have the lower numbers.
  w->AnzDurchgaenge = 10;
  disp.InitTeilnehmer(w.get(), &grid, false, LISTIDX_ERGEBNIS, SORTLIST_ERGEBNIS);
  EXPECT_EQ(Kopf(grid),
            (std::vector<std::string>{"Platz", "jug.", "Name", "Verein", "1", "2", "3", "4", "5",
                                      "6", "1. Jug.FlyOff", "2. Jug.FlyOff", "1. Fly-Off",
                                      "2. Fly-Off", "Ergebnis", "Teilw. [%]"}));

  // Round of each score column: preliminary 1..6, youth 9 and 10, open 7 and 8.
  auto* t = Pilot(*w, 1, u"Adler");
  t->Gruppe.fill(1);
  t->Startplatz.fill(1);
  for (int r = 1; r <= 10; ++r) {
    WertungType* s = TDataWertungForm::GetPtr(w->WertungRootPtr, r, 1, 0, true);
    s->WertungDurchg[1] = 1; // flown: a record without entries shows empty
    // Points of 100 times the round number make each cell tell which round it came from, so a
    // swapped fly-off column shows up at once.
    s->ErgebnisPunkte = r * 100;
    // Round 3 alone may not be dropped, which is what the "!" in its expected cell marks.
    s->KannStreicherSein = r != 3;
  }
  TSortDataForm::SortAll(w.get());
  w->Sortierung[SORTLIST_ERGEBNIS] = SORT_PLATZ;
  disp.DispTeilnehmer(LISTIDX_ERGEBNIS);
  std::vector<std::string> zeile;
  // Columns 0 to 3 hold place, youth mark, name and club; the ten rounds follow in columns 4 to
  // 13.
  for (int c = 4; c <= 13; ++c)
    zeile.push_back(U8(L_STR_Unblank(grid.Cells(c, 1))));
  EXPECT_EQ(zeile, (std::vector<std::string>{"100", "200", "!   300", "400", "500", "600", "900",
                                             "1000", "700", "800"}));
}

// The result list walks round 1 while the window shows a fly-off only one
// pilot flies; the competition keeps showing the fly-off.
TEST_F(DispSpalten, AListShowsTheRoundItIsToldWithoutChangingTheShownRound) {
  w->RegelPtr = Regel(u"F3J (B-Mod 2026)");
  w->AnzVorrunden = 1;
  w->AnzSeniorenFlyOff = 1;
  w->AnzDurchgaenge = 2;
  for (int nr : {1, 2}) {
    TeilnehmerType* t = Pilot(*w, nr, nr == 1 ? u"Adler" : u"Bauer");
    t->Gruppe[1] = 1;
    t->Startplatz[1] = nr;
    // Group 0 keeps pilot 2 out of round 2, so a list walking that round finds Adler alone.
    t->Gruppe[2] = nr == 1 ? 1 : 0;
    t->Startplatz[2] = nr == 1 ? 1 : 0;
    t->PlatzNr = nr;
    t->Punkte = 1000 / nr;
    for (int r = 1; r <= (nr == 1 ? 2 : 1); ++r)
      TDataWertungForm::GetPtr(w->WertungRootPtr, r, nr, 0, true)->WertungDurchg[1] = 1;
  }
  TSortDataForm::SortAll(w.get());
  w->Sortierung[SORTLIST_ERGEBNIS] = SORT_PLATZ;
  // Set before the columns are built, so that round 2 is the shown round when a call names no
  // other.
  w->DurchgangNr = 2;
  disp.InitTeilnehmer(w.get(), &grid, false, LISTIDX_ERGEBNIS, SORTLIST_ERGEBNIS);
  auto namen = [&] {
    std::vector<std::string> v;
    // Skips heading and blank separator rows, leaving just the names in the order shown.
    for (int r = 1; r < grid.RowCount(); ++r)
      if (!grid.Cells(2, r).empty()) v.push_back(U8(L_STR_Unblank(grid.Cells(2, r))));
    return v;
  };
  disp.DispTeilnehmer(LISTIDX_ERGEBNIS);
  EXPECT_EQ(namen(), (std::vector<std::string>{"Adler"}));
  disp.DispTeilnehmer(LISTIDX_ERGEBNIS, 1);
  EXPECT_EQ(namen(), (std::vector<std::string>{"Adler", "Bauer"}));
  EXPECT_EQ(w->DurchgangNr, 2);
  // A filled row remembers the round it was read from. Taking cells back depends on this, because
  // the shown round may differ, as it does here.
  EXPECT_EQ(disp.GetZeilenHerkunft(&grid, 2)->DurchgangNr, 1);
}

// Under this rule the result list ends with "Ergebnis" and has no percentage column, unlike the
// F3B list above. Penalty and landing columns are likewise absent from the score list at first.
TEST_F(DispSpalten, OverallRankingAndNoPenaltiesDropColumns) {
  w->RegelPtr = Regel(u"Gesamtwertung");
  w->AnzVorrunden = 1;
  w->AnzSeniorenFlyOff = 0;
  w->AnzDurchgaenge = 1;
  disp.InitTeilnehmer(w.get(), &grid, false, LISTIDX_ERGEBNIS, SORTLIST_ERGEBNIS);
  EXPECT_EQ(Kopf(grid),
            (std::vector<std::string>{"Platz", "jug.", "Name", "Verein", "1", "Ergebnis"}));

  MemoryAnzeigeGrid wertung;
  disp.InitTeilnehmer(w.get(), &wertung, true, LISTIDX_WERTUNG, SORTLIST_WERTUNG);
  for (const std::string& h : Kopf(wertung)) {
    EXPECT_NE(h, "Strafpunkte");
    EXPECT_NE(h, "Landepunkte");
  }

  // One penalty in a start score brings the column back.
  auto* t = Pilot(*w, 1, u"Adler");
  t->Gruppe[1] = 1;
  t->Startplatz[1] = 1;
  TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 1, 0, true)->Strafpunkte = 100;
  TSortDataForm::SortAll(w.get());
  // The columns are fixed when InitTeilnehmer runs, so a penalty recorded later leaves them
  // outdated until the next call.
  EXPECT_TRUE(disp.SpaltenVeraltet(LISTIDX_WERTUNG));
  disp.InitTeilnehmer(w.get(), &wertung, true, LISTIDX_WERTUNG, SORTLIST_WERTUNG);
  EXPECT_EQ(Kopf(wertung)[6], "Strafpunkte");
  EXPECT_FALSE(disp.SpaltenVeraltet(LISTIDX_WERTUNG));
}

TEST_F(DispSpalten, EntryColumnsMapToJudgeAndRoundValues) {
  w->RegelPtr = EigeneRegel(0, {u"Anflug"}, {u"Zeit[min:s]"});
  // The judge columns follow the competition's count, not the 0 in the rule: one label for 2
  // judges gives two "Anflug" columns, followed by the round's time.
  w->AnzPunktrichter = 2;
  w->AnzVorrunden = 2;
  w->AnzDurchgaenge = 2;
  auto* t = Pilot(*w, 1, u"Adler");
  t->Gruppe[1] = 1;
  t->Startplatz[1] = 1;
  TSortDataForm::SortAll(w.get());
  disp.InitTeilnehmer(w.get(), &grid, true, LISTIDX_WERTUNG, SORTLIST_WERTUNG);
  EXPECT_EQ(Kopf(grid),
            (std::vector<std::string>{"Durchg.", "Gruppe", "Startnr.", "Name", "Verein",
                                      "Rohpunkte", "Ergebnis", "Anflug", "Anflug", "Zeit[min:s]"}));
  // The seven columns before the entries are fixed, so the entry columns are 7, 8 and 9, as the
  // two checks on the column numbers below confirm.
  EXPECT_EQ(grid.FixedCols(), 7);
  disp.DispTeilnehmer(LISTIDX_WERTUNG);
  ASSERT_EQ(U8(grid.Cells(3, 1)), "Adler");
  EXPECT_EQ(disp.SpaltenNummer[2][SORTLIST_WERTUNG], 7);
  EXPECT_EQ(disp.LetzteEingabeSpalte(w.get(), SORTLIST_WERTUNG), 9);

  // A decimal comma is accepted, "L" stands for an invalid flight, and a time becomes seconds:
  // 1:35.5 gives 60 + 35.5 = 95.5.
  grid.SetCells(7, 1, u"7,5");
  grid.SetCells(8, 1, u"L");
  grid.SetCells(9, 1, u"1:35.5");
  disp.AktReflyDaten(1, 1, SORTLIST_WERTUNG, &grid, w.get());
  // The lookup must not create the record itself, otherwise the null check below could not show
  // that taking the row made it.
  const WertungType* s = TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 1, 0, false);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->WertungPunktr[1], 7.5);
  EXPECT_EQ(s->WertungPunktr[2], WERTUNG_UNGUELTIG);
  EXPECT_EQ(s->WertungDurchg[1], 95.5);

  // The refill shows what was understood.
  TSortDataForm::SortAll(w.get());
  disp.DispTeilnehmer(LISTIDX_WERTUNG);
  EXPECT_EQ(U8(grid.Cells(7, 1)), "7.5");
  EXPECT_EQ(U8(grid.Cells(8, 1)), "ungültig");
  EXPECT_EQ(U8(grid.Cells(9, 1)), "1:35.5");
  // The row has to refer to the very record that was written, not merely to one with equal values.
  EXPECT_EQ(disp.ListWertung.GetWertungPtr(SORTLIST_WERTUNG, 1), s);
}

TEST_F(DispSpalten, RowsWithoutKnownParticipantAreIgnored) {
  w->RegelPtr = EigeneRegel(1, {u"Anflug"}, {});
  auto* t = Pilot(*w, 1, u"Adler", u"MFC");
  t->Gruppe[1] = 1;
  t->Startplatz[1] = 1;
  TSortDataForm::SortAll(w.get());
  disp.InitTeilnehmer(w.get(), &grid, true, LISTIDX_WERTUNG, SORTLIST_WERTUNG);
  disp.DispTeilnehmer(LISTIDX_WERTUNG);
  // Makes room for three data rows: the real pilot in row 1, a row without a name, and a row whose
  // club fits no pilot.
  grid.SetRowCount(4);
  const int e = disp.SpaltenNummer[2][SORTLIST_WERTUNG];
  grid.SetCells(e, 2, u"5");     // separator row: no name
  grid.SetCells(3, 3, u"Adler"); // same name, other club
  grid.SetCells(4, 3, u"LSV");
  grid.SetCells(e, 3, u"9");
  // The range reaches beyond both ends of the grid on purpose; rows that do not exist have to be
  // skipped.
  disp.AktReflyDaten(-5, 99, SORTLIST_WERTUNG, &grid, w.get());
  // Row 1, which nobody typed into, makes no record either.
  EXPECT_TRUE(w->WertungRootPtr.empty());
  // Zero is typed because it equals the value of an untouched record; a check on the number alone
  // would take it for no entry.
  grid.SetCells(e, 1, u"0");
  disp.AktReflyDaten(1, 1, SORTLIST_WERTUNG, &grid, w.get());
  const WertungType* s = TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 1, 0, false);
  ASSERT_NE(s, nullptr); // a typed 0 is a value
  EXPECT_EQ(s->WertungPunktr[1], 0);
  EXPECT_EQ(w->WertungRootPtr.size(), 1u);
}

TEST_F(DispSpalten, CellsStillShowingTheirValueAreNotReadBack) {
  w->RegelPtr = EigeneRegel(1, {u"Punkte"}, {u"Zeit[min:s]", u"Abstand[m]"});
  auto* t = Pilot(*w, 1, u"Adler");
  t->Gruppe[1] = 1;
  t->Startplatz[1] = 1;
  WertungType* s = TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 1, 0, true);
  // Values whose text is wide, rounded, or (0 in a distance column: "-") a
  // marker that reads back as something else.
  s->WertungPunktr[1] = 12345678.125;
  // As a time this is 99999999 minutes and 0.25 seconds, since 99999999 * 60 = 5999999940. The
  // cell rounds it to 00.3, so reading the text back would change the value.
  s->WertungDurchg[1] = 5999999940.25;
  s->WertungDurchg[2] = 0;
  s->RohPunkte = 1000.25;
  TSortDataForm::SortAll(w.get());
  disp.InitTeilnehmer(w.get(), &grid, true, LISTIDX_WERTUNG, SORTLIST_WERTUNG);
  disp.DispTeilnehmer(LISTIDX_WERTUNG);
  // From e on come the judge's value, the time and the distance, in the order of the labels given
  // to the rule.
  const int e = disp.SpaltenNummer[2][SORTLIST_WERTUNG];
  EXPECT_EQ(U8(grid.Cells(e, 1)), "12345678.13");
  EXPECT_EQ(U8(grid.Cells(e + 1, 1)), "99999999:00.3");
  EXPECT_EQ(U8(grid.Cells(e + 2, 1)), "-");
  EXPECT_EQ(U8(L_STR_Unblank(grid.Cells(disp.SpaltenNummer[3][SORTLIST_WERTUNG], 1))), "1000.25");

  // False means that nothing was changed. Unedited cells must be recognised by their displayed
  // text, because parsing "12345678.13" would lose the stored .125.
  EXPECT_FALSE(disp.AktReflyDaten(1, 1, SORTLIST_WERTUNG, &grid, w.get()));
  EXPECT_EQ(s->WertungPunktr[1], 12345678.125);
  EXPECT_EQ(s->WertungDurchg[1], 5999999940.25);
  EXPECT_EQ(s->WertungDurchg[2], 0);

  // What the user typed is read, and only that.
  grid.SetCells(e + 2, 1, u"3,5");
  EXPECT_TRUE(disp.AktReflyDaten(1, 1, SORTLIST_WERTUNG, &grid, w.get()));
  EXPECT_EQ(s->WertungDurchg[2], 3.5);
  EXPECT_EQ(s->WertungPunktr[1], 12345678.125);
  // A negative time is an entry, but not a valid one, so it is stored as invalid instead of -330
  // seconds.
  grid.SetCells(e + 1, 1, u"-5:30");
  EXPECT_TRUE(disp.AktReflyDaten(1, 1, SORTLIST_WERTUNG, &grid, w.get()));
  EXPECT_EQ(s->WertungDurchg[1], WERTUNG_UNGUELTIG);
}

// A record only passed through shows nothing; reading its empty cells back
// (a distance cell would read as "no value") leaves it without entries.
TEST_F(DispSpalten, RecordWithoutEntriesShowsAndKeepsEmptyCells) {
  w->RegelPtr = EigeneRegel(1, {u"Punkte"}, {u"Zeit[min:s]", u"Abstand[m]"});
  auto* t = Pilot(*w, 1, u"Adler");
  t->Gruppe[1] = 1;
  t->Startplatz[1] = 1;
  WertungType* s = TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 1, 0, true);
  TSortDataForm::SortAll(w.get());
  disp.InitTeilnehmer(w.get(), &grid, true, LISTIDX_WERTUNG, SORTLIST_WERTUNG);
  disp.DispTeilnehmer(LISTIDX_WERTUNG);
  // Starts behind round, group, start number, name and club, which are filled for any pilot; the
  // columns after them must all be blank.
  for (int c = 5; c < grid.ColCount(); ++c)
    EXPECT_EQ(U8(L_STR_Unblank(grid.Cells(c, 1))), "") << U8(grid.Cells(c, 0));
  EXPECT_FALSE(disp.AktReflyDaten(1, 1, SORTLIST_WERTUNG, &grid, w.get()));
  EXPECT_TRUE(TDurchgangStatusForm::OhneEintrag(*s));

  // A penalty alone is an entry: the row shows its numbers again.
  s->Strafpunkte = 100;
  // The same record still holds zeros in its entry values, but they now appear as "0:00" and "-"
  // because the record counts as having an entry.
  disp.DispTeilnehmer(LISTIDX_WERTUNG);
  const int e = disp.SpaltenNummer[2][SORTLIST_WERTUNG];
  EXPECT_EQ(U8(grid.Cells(e + 1, 1)), "0:00");
  EXPECT_EQ(U8(grid.Cells(e + 2, 1)), "-");
}

TEST_F(DispSpalten, MovedFlightWritesItsRecordOfOrigin) {
  w->RegelPtr = EigeneRegel(1, {u"Anflug"}, {});
  w->AnzVorrunden = 4;
  w->AnzDurchgaenge = 4;
  auto* a = Pilot(*w, 1, u"Adler");
  auto* b = Pilot(*w, 2, u"Bussard");
  for (int r = 1; r <= 4; ++r) {
    a->Gruppe[r] = 1, a->Startplatz[r] = 1;
    b->Gruppe[r] = 1, b->Startplatz[r] = 2;
  }
  // Adler's round-2 flight is repeated in group 3 of round 4.
  a->ReflyDurchg[1] = ReflyDurchgType{2, 4, 3, 1};
  // Sorting comes after the move is entered, so that the sorted lists the grid is filled from
  // include the extra flight in round 4.
  TSortDataForm::SortAll(w.get());
  w->DurchgangNr = 4;
  disp.InitTeilnehmer(w.get(), &grid, true, LISTIDX_WERTUNG, SORTLIST_WERTUNG);
  disp.DispTeilnehmer(LISTIDX_WERTUNG);
  // Adler appears twice in round 4, in group 1 with his regular flight and in group 3 with the
  // repeated one, so the name alone does not identify the row.
  int zeileGruppe3 = -1;
  for (int r = 1; r < grid.RowCount(); ++r)
    if (U8(grid.Cells(3, r)) == "Adler" && L_STR_CnvStrToInteger(grid.Cells(1, r)) == 3)
      zeileGruppe3 = r;
  ASSERT_GT(zeileGruppe3, 0);
  EXPECT_EQ(U8(grid.Cells(1, zeileGruppe3)), "3 (1)");
  const int e = disp.SpaltenNummer[2][SORTLIST_WERTUNG];
  grid.SetCells(e, zeileGruppe3, u"42");
  disp.HoleReflyEingabe(zeileGruppe3, w.get(), SORTLIST_WERTUNG, &grid);
  const WertungType* s2 = TDataWertungForm::GetPtr(w->WertungRootPtr, 2, 1, 0, false);
  ASSERT_NE(s2, nullptr);
  EXPECT_EQ(s2->WertungPunktr[1], 42);
  EXPECT_EQ(s2->DurchgangNr, 2);
  // The value went to round 2, and the lookup confirms that no record for round 4 was made beside
  // it.
  EXPECT_EQ(TDataWertungForm::GetPtr(w->WertungRootPtr, 4, 1, 0, false), nullptr);
}

// Round 1 flown with a classic refly (one causer, three others); the grids
// are built while round 2 is shown, some before and some after the switch.
// Taking every row back must leave every record as it was: a row of round 1
// belongs to round 1, whatever round is shown when it is taken.
TEST_F(DispSpalten, RowsOfAnotherRoundNeverWriteIntoTheShownRound) {
  w->RegelPtr = EigeneRegel(1, {u"Anflug"}, {});
  w->AnzVorrunden = 2;
  w->AnzDurchgaenge = 2;
  std::vector<TeilnehmerType*> p;
  const char16_t* namen[] = {u"Adler", u"Bussard", u"Condor", u"Dohle"};
  for (int i = 0; i < 4; ++i) {
    p.push_back(Pilot(*w, i + 1, namen[i]));
    for (int r = 1; r <= 2; ++r)
      p.back()->Gruppe[r] = 1, p.back()->Startplatz[r] = i + 1;
  }
  TSortDataForm::SortAll(w.get());
  // Element 0 is a placeholder, so the four pilots stand at positions 1 to 4.
  std::vector<ReflyZeileType> refly(1);
  for (int i = 0; i < 4; ++i)
    refly.push_back({i == 0 ? u16(REFLY_VERURSACHER) : u16(REFLY_FUELLER), p[i]});
  TReflyForm::AktRefly(w.get(), 1, refly);
  for (int i = 0; i < 4; ++i) {
    // Regular flights get 10 to 13 and the reflies 20 to 23, so a value written into the wrong
    // record is recognisable. The refly lookup does not create, because AktRefly has to have made
    // those records already.
    TDataWertungForm::GetPtr(w->WertungRootPtr, 1, i + 1, 0, true)->WertungPunktr[1] = 10 + i;
    TDataWertungForm::GetPtr(w->WertungRootPtr, 1, i + 1, 1, false)->WertungPunktr[1] = 20 + i;
  }
  TSortDataForm::SortAll(w.get());
  // Takes a comparable copy of every score record. Sorting it makes the comparison independent of
  // list order, while an added, missing or altered record still shows.
  auto records = [&] {
    std::vector<std::tuple<int, int, int, double, bool>> v;
    for (const WertungType& s : w->WertungRootPtr)
      v.emplace_back(s.DurchgangNr, s.EdvNr, s.ReflyOrder, s.WertungPunktr[1], s.ReflyVerursacher);
    std::sort(v.begin(), v.end());
    return v;
  };
  const auto vorher = records();

  // The score grid built in round 1 and taken back after the switch.
  MemoryAnzeigeGrid wertung;
  w->DurchgangNr = 1;
  disp.InitTeilnehmer(w.get(), &wertung, true, LISTIDX_WERTUNG, SORTLIST_WERTUNG);
  disp.DispTeilnehmer(LISTIDX_WERTUNG);
  w->DurchgangNr = 2;
  // The grid still holds round 1's rows while round 2 is shown, so the target must come from the
  // rows and not from DurchgangNr.
  disp.AktReflyDaten(1, wertung.RowCount() - 1, SORTLIST_WERTUNG, &wertung, w.get());
  EXPECT_EQ(records(), vorher);

  // Both refly grids built in round 2 list round 1's refly group.
  for (auto [li, sl] : {std::pair{LISTIDX_REFLY, SORTLIST_REFLY},
                        std::pair{LISTIDX_DURCHGREFLY, SORTLIST_DURCHGREFLY}}) {
    // A new grid for each list keeps rows of the previous one from being taken back again.
    MemoryAnzeigeGrid g;
    disp.InitTeilnehmer(w.get(), &g, true, li, sl);
    disp.DispTeilnehmer(li);
    disp.AktReflyDaten(1, g.RowCount() - 1, sl, &g, w.get());
    EXPECT_EQ(records(), vorher) << "sort list " << sl;
  }

  // A value typed into the causer's refly row still reaches round 1.
  disp.InitTeilnehmer(w.get(), &grid, true, LISTIDX_REFLY, SORTLIST_REFLY);
  disp.DispTeilnehmer(LISTIDX_REFLY);
  const int e = disp.SpaltenNummer[2][SORTLIST_REFLY];
  int zeile = -1;
  for (int r = 1; r < grid.RowCount(); ++r)
    if (U8(grid.Cells(disp.SpaltenNummer[1][SORTLIST_REFLY], r)) == "Adler") zeile = r;
  ASSERT_GT(zeile, 0);
  grid.SetCells(e, zeile, u"33");
  // Replaces the 20 of the causer's refly in round 1. The last check makes sure that no refly
  // record appeared in round 2.
  EXPECT_TRUE(disp.HoleReflyEingabe(zeile, w.get(), SORTLIST_REFLY, &grid));
  EXPECT_EQ(TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 1, 1, false)->WertungPunktr[1], 33);
  EXPECT_EQ(TDataWertungForm::GetPtr(w->WertungRootPtr, 2, 1, 1, false), nullptr);
}

TEST_F(DispSpalten, GroupChangesLeaveOneEmptyRowInFlightOrder) {
  w->RegelPtr = EigeneRegel(1, {u"Anflug"}, {});
  const char16_t* namen[] = {u"Adler", u"Bussard", u"Condor"};
  for (int i = 0; i < 3; ++i) {
    auto* t = Pilot(*w, i + 1, namen[i]);
    t->Gruppe[1] = i < 2 ? 1 : 2;
    t->Startplatz[1] = i < 2 ? i + 1 : 1;
  }
  TSortDataForm::SortAll(w.get());
  // Flight order keeps the members of a group together. Adler and Bussard fill rows 1 and 2, the
  // change of group leaves row 3 empty, and Condor of group 2 starts in row 4.
  w->Sortierung[SORTLIST_WERTUNG] = SORT_STARTFOLGE_DG;
  disp.InitTeilnehmer(w.get(), &grid, true, LISTIDX_WERTUNG, SORTLIST_WERTUNG);
  disp.DispTeilnehmer(LISTIDX_WERTUNG);
  EXPECT_EQ(U8(grid.Cells(3, 1)), "Adler");
  EXPECT_EQ(U8(grid.Cells(3, 2)), "Bussard");
  EXPECT_EQ(U8(grid.Cells(3, 3)), "");
  EXPECT_EQ(U8(grid.Cells(3, 4)), "Condor");
  EXPECT_EQ(U8(grid.Cells(1, 4)), "2 (1)");
}

// --- participant grid -------------------------------------------------------

struct TeilnehmerGrid : Fixture {
  // Copies the rule's settings into the competition and then fills the grid once, so each test
  // starts with an empty but ready participant table.
  void SetUp() override {
    w->RegelPtr = Regel(u"F3J (B-Mod 2026)");
    TLoadRegelForm::DatenRegelToWettbewerb(w.get(), w->RegelPtr.get());
    Neu();
  }
  // The columns have to be built before the rows, since the data decides how many channel columns
  // there are and so where later columns stand.
  void Neu() {
    TeilnehmerGridDaten::InitTeilnehmerEditStringGrid(disp, w.get(), &grid);
    TeilnehmerGridDaten::DispTeilnehmerDaten(disp, w.get());
  }
  // Benannt is a fixed column number that SpaltenIdx maps to the present grid column, so number 3
  // is the name even though it stands in grid column 2. The text stays in the cell until Nimm
  // takes it.
  void Tippe(int Row, int Benannt, const char16_t* Text) {
    disp.StringGridOut(&grid, disp.SpaltenIdx, Text, Row, Benannt);
  }
  // Takes every data row and does not refill the grid; tests that check the redrawn table call Neu
  // afterwards.
  void Nimm() {
    TeilnehmerGridDaten::AktTeilnehmerDaten(disp, &grid, 1, grid.RowCount() - 1, w.get());
  }
};

TEST_F(TeilnehmerGrid, AllOnTwoPointFourShowOneChannelColumn) {
  EXPECT_EQ(Kopf(grid),
            (std::vector<std::string>{"Meldg.", "Startnr.", "Name", "Verein", "Kanal", "jugendlich",
                                      "Verband", "Nation", "Bundesland", "Bezirk", "Helfer",
                                      "Helfer", "Helfer", "Modell", "Modell"}));
  EXPECT_EQ(grid.FixedCols(), 2);
  // One heading row and 54 rows for typing, although the competition has no pilot yet.
  EXPECT_EQ(grid.RowCount(), 55);
}

TEST_F(TeilnehmerGrid, TypedRowBecomesNumberedParticipant) {
  // Surplus blanks are dropped, the first word becomes the surname, and "Dr." is recognised as the
  // title although it comes last.
  Tippe(1, 3, u"  Müller  Hans Dr. ");
  Tippe(1, 4, u" MFC Adler ");
  // Blanks, comma and lower case are all accepted, and the channel is stored in the one form
  // "2G4".
  Tippe(1, 5, u" 2,4 ghz");
  Tippe(1, 8, u"j");
  Tippe(1, 10, u"ger");
  Tippe(1, 13, u"Meier Sepp");
  Nimm();
  ASSERT_EQ(w->TeilnehmerRootPtr.size(), 1u);
  const TeilnehmerType& t = *w->TeilnehmerRootPtr.get();
  EXPECT_EQ(U8(t.Name.NachnameStr), "Müller");
  EXPECT_EQ(U8(t.Name.VornameStr), "Hans");
  EXPECT_EQ(U8(t.Name.TitelStr), "Dr.");
  EXPECT_EQ(U8(t.Verein), "MFC Adler");
  EXPECT_EQ(U8(t.Kanal[1]), "2G4");
  EXPECT_TRUE(t.Jugendlich);
  EXPECT_EQ(U8(t.Land.Nation), "GER");
  EXPECT_EQ(U8(t.Helfer[1].NachnameStr), "Meier");
  EXPECT_EQ(t.EdvNr, 1);
  EXPECT_EQ(t.StartNr, 1);
  EXPECT_EQ(t.MeldgNr, 1);
  // A typed pilot joins group 1 in every round; round 30 is checked as well as round 1 to show
  // that the whole array is set.
  EXPECT_EQ(t.Gruppe[1], 1);
  EXPECT_EQ(t.Gruppe[30], 1);
  // Taking the row also rewrites the cell in its standard form, here "j" as "J", without a refill.
  EXPECT_EQ(U8(grid.Cells(disp.SpaltenIdx[8], 1)), "J");

  Tippe(2, 3, u"Schulz Eva");
  // Only the first channel is typed, so the other channels must keep 2G4, as the check on Kanal[2]
  // shows.
  Tippe(2, 5, u"35");
  Nimm();
  Neu();
  // The second pilot got the next numbers and the next slot of group 1; a
  // real channel brings all three channel columns back.
  const TeilnehmerType* s =
      TDataTeilnehmerForm::GetTeilnehmerName(w->TeilnehmerRootPtr, u"Schulz Eva");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->EdvNr, 2);
  EXPECT_EQ(s->StartNr, 2);
  EXPECT_EQ(s->Startplatz[1], 2);
  EXPECT_EQ(U8(s->Kanal[1]), "35");
  EXPECT_EQ(U8(s->Kanal[2]), "2G4");
  EXPECT_EQ(Kopf(grid)[5], "Kanal");
  EXPECT_EQ(U8(grid.Cells(0, 2)), "2");
  EXPECT_EQ(U8(grid.Cells(2, 2)), "Schulz Eva");

  // Blanking the name removes him everywhere.
  Tippe(2, 3, u"");
  Nimm();
  TSortDataForm::SortAll(w.get());
  Neu();
  EXPECT_EQ(TDataTeilnehmerForm::GetAnzTeilnehmer(w->TeilnehmerRootPtr), 1);
  EXPECT_EQ(U8(grid.Cells(2, 2)), "");
}

TEST_F(TeilnehmerGrid, NameOfAnotherPilotIsHeldAsTypedAndReportedOnce) {
  // Collects messages so that the test can show that a name conflict opens no message box.
  Meldungen m;
  Tippe(1, 3, u"Adler Anna");
  Tippe(1, 4, u"MFC");
  Tippe(2, 3, u"Bussard Ben");
  Nimm();
  Neu();
  // A new row with a name already entered (in other case and spacing), and
  // a row renamed to another pilot's name; the club and channel typed next
  // must stay with the row.
  Tippe(3, 3, u"adler  anna");
  Tippe(2, 3, u"Adler Anna");
  Tippe(2, 4, u"FSV");
  EXPECT_TRUE(
      TeilnehmerGridDaten::AktTeilnehmerDaten(disp, &grid, 1, grid.RowCount() - 1, w.get()));
  Tippe(3, 4, u"LSV");
  Tippe(3, 5, u"35");
  Nimm();
  // Told without a message box, once per row and name, naming the other pilot.
  EXPECT_EQ(TeilnehmerGridDaten::NeueNamenskonflikte(disp, w.get()), (std::vector<int>{3, 2}));
  EXPECT_TRUE(TeilnehmerGridDaten::NeueNamenskonflikte(disp, w.get()).empty());
  EXPECT_TRUE(m.texte.empty());
  const std::string h3 = U8(TeilnehmerGridDaten::NamenskonfliktHinweis(disp, w.get(), 3));
  // The hint points to the row and start number of the pilot who has the name and suggests an
  // addition such as "jun." to tell them apart.
  EXPECT_NE(h3.find("Zeile 1 (Startnr. 1)"), std::string::npos) << h3;
  EXPECT_NE(h3.find("jun."), std::string::npos);
  const std::string h2 = U8(TeilnehmerGridDaten::NamenskonfliktHinweis(disp, w.get(), 2));
  EXPECT_NE(h2.find("bleibt „Bussard Ben“"), std::string::npos) << h2;
  // Row 1 owns the name, so the conflict is not held against it.
  EXPECT_EQ(TeilnehmerGridDaten::NamenskonfliktHinweis(disp, w.get(), 1), u16());

  EXPECT_EQ(TDataTeilnehmerForm::GetAnzTeilnehmer(w->TeilnehmerRootPtr), 2);
  const TeilnehmerType* a =
      TDataTeilnehmerForm::GetTeilnehmerName(w->TeilnehmerRootPtr, u"Adler Anna");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(U8(a->Verein), "MFC");
  // The renamed pilot keeps his name and takes the rest of his row.
  const TeilnehmerType* b =
      TDataTeilnehmerForm::GetTeilnehmerName(w->TeilnehmerRootPtr, u"Bussard Ben");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(U8(b->Verein), "FSV");

  // Refills show what the data holds, and the new row as typed.
  Neu();
  // The second refill shows that the text of a held row outlives more than one redraw, although no
  // pilot stands behind it.
  Neu();
  EXPECT_EQ(U8(grid.Cells(2, 2)), "Bussard Ben");
  EXPECT_EQ(U8(grid.Cells(2, 3)), "adler  anna");
  EXPECT_EQ(U8(grid.Cells(disp.SpaltenIdx[4], 3)), "LSV");
  EXPECT_EQ(U8(grid.Cells(disp.SpaltenIdx[5], 3)), "35");
  // The cell shows the old name again, yet the hint stays, so the user can still learn why the new
  // name was not taken.
  EXPECT_NE(TeilnehmerGridDaten::NamenskonfliktHinweis(disp, w.get(), 2), u16());
  // Cutting a held row cuts nobody.
  grid.SetRow(3);
  EXPECT_FALSE(TeilnehmerGridDaten::EntferneTeilnehmerAusWettbewerb(disp, &grid, w.get()));

  // Told apart, the row becomes a pilot with everything typed in it; the
  // renamed row typed anew loses its mark.
  Tippe(3, 3, u"Adler Anna jun.");
  Tippe(2, 3, u"Bussard Bernd");
  EXPECT_TRUE(
      TeilnehmerGridDaten::AktTeilnehmerDaten(disp, &grid, 1, grid.RowCount() - 1, w.get()));
  EXPECT_TRUE(disp.OffeneZeilen.empty());
  EXPECT_TRUE(disp.NamensHinweise.empty());
  const TeilnehmerType* j =
      TDataTeilnehmerForm::GetTeilnehmerName(w->TeilnehmerRootPtr, u"Adler Anna jun.");
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(U8(j->Verein), "LSV");
  EXPECT_EQ(U8(j->Kanal[1]), "35");
  EXPECT_EQ(TDataTeilnehmerForm::GetAnzTeilnehmer(w->TeilnehmerRootPtr), 3);
}

// Row 3 held back for a taken name, row 4 typed with another taken name and
// then told apart: the pilot of row 4 must stay in row 4, where the cursor
// is and the next cells are typed, and row 3 stays held as typed.
TEST_F(TeilnehmerGrid, ARowTakenBelowAHeldRowStaysWhereItWasTyped) {
  Tippe(1, 3, u"Adler Anna");
  Tippe(2, 3, u"Bussard Ben");
  Nimm();
  Neu();
  Tippe(3, 3, u"Adler Anna");
  Tippe(4, 3, u"Bussard Ben");
  // Both rows are now held, because each repeats the name of a pilot already in the list.
  Nimm();
  Neu();
  Tippe(4, 3, u"Bussard Ben jun.");
  Nimm();
  Neu();
  EXPECT_EQ(U8(grid.Cells(2, 3)), "Adler Anna");
  EXPECT_EQ(U8(grid.Cells(2, 4)), "Bussard Ben jun.");
  Tippe(4, 4, u"LSV");
  Nimm();
  Neu();
  const TeilnehmerType* j =
      TDataTeilnehmerForm::GetTeilnehmerName(w->TeilnehmerRootPtr, u"Bussard Ben jun.");
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(U8(j->Verein), "LSV");
  // He is the third pilot but belongs to row 4, so the row has to be remembered with him. Placed
  // by list position he would move up into row 3.
  EXPECT_EQ(j->ZeilenNr[0], 4);
  // The club typed in row 4 must reach neither the real Adler Anna nor, as the last check shows,
  // the held row with her name.
  EXPECT_EQ(U8(TDataTeilnehmerForm::GetTeilnehmerName(w->TeilnehmerRootPtr, u"Adler Anna")->Verein),
            "");
  EXPECT_EQ(U8(grid.Cells(disp.SpaltenIdx[4], 3)), "");
}

// Only the rows typed into are read back: a row nobody touched cannot
// rewrite its pilot, even where its text would read differently (here a
// club stored with blanks the grid would trim).
TEST_F(TeilnehmerGrid, OnlyRowsTypedIntoAreTakenBack) {
  Tippe(1, 3, u"Adler Anna");
  Nimm();
  // The lookup returns a pointer to const. The test writes the club directly to get blanks into
  // the record that typing in the grid would not leave there.
  TeilnehmerType* a = const_cast<TeilnehmerType*>(
      TDataTeilnehmerForm::GetTeilnehmerName(w->TeilnehmerRootPtr, u"Adler Anna"));
  ASSERT_NE(a, nullptr);
  a->Verein = u"MFC  Adler ";
  Neu();
  // From here on only rows reported through TeilnehmerZeileBearbeitet are taken back. Tippe does
  // not report them, so the test has to do it after typing.
  disp.TeilnehmerZeilenVerfolgt = true;
  Tippe(2, 3, u"Bussard Ben");
  TeilnehmerGridDaten::TeilnehmerZeileBearbeitet(disp, 2);
  TeilnehmerGridDaten::TeilnehmerEditZustand z;
  grid.SetCol(disp.SpaltenIdx[3]);
  grid.SetRow(2);
  EXPECT_TRUE(TeilnehmerGridDaten::StammdatenInTeilnehmerfeldUebernehmen(disp, &grid, nullptr,
                                                                         false, z, false, w.get()));
  EXPECT_NE(TDataTeilnehmerForm::GetTeilnehmerName(w->TeilnehmerRootPtr, u"Bussard Ben"), nullptr);
  EXPECT_EQ(U8(a->Verein), "MFC  Adler ");
  // Taking the rows also empties the set, so a row is not read again until it is edited again.
  EXPECT_TRUE(disp.BearbeiteteTeilnehmerZeilen.empty());
  // Typed into, the row is read as typed.
  TeilnehmerGridDaten::TeilnehmerZeileBearbeitet(disp, 1);
  TeilnehmerGridDaten::AktBearbeiteteTeilnehmerDaten(disp, &grid, w.get());
  // Only the trailing blank is trimmed; the two blanks inside the club name stay.
  EXPECT_EQ(U8(a->Verein), "MFC  Adler");
  disp.TeilnehmerZeilenVerfolgt = false;
}

TEST_F(TeilnehmerGrid, TextTypedBeforeTheNameWaitsForIt) {
  Tippe(1, 4, u"LSV");
  // Without a name there is no pilot to hold the club, so the row is kept as open text and has to
  // survive the refill that follows.
  Nimm();
  Neu();
  EXPECT_EQ(U8(grid.Cells(disp.SpaltenIdx[4], 1)), "LSV");
  EXPECT_TRUE(w->TeilnehmerRootPtr.empty());
  // The name completes the row, and the pilot made from it receives the club typed earlier.
  Tippe(1, 3, u"Condor Carl");
  Nimm();
  ASSERT_EQ(w->TeilnehmerRootPtr.size(), 1u);
  EXPECT_EQ(U8(w->TeilnehmerRootPtr.get()->Verein), "LSV");
}

TEST_F(TeilnehmerGrid, TakingBackUnchangedRowsChangesNothing) {
  Tippe(1, 3, u"Adler Anna");
  Tippe(1, 4, u"MFC");
  EXPECT_TRUE(
      TeilnehmerGridDaten::AktTeilnehmerDaten(disp, &grid, 1, grid.RowCount() - 1, w.get()));
  Neu();
  // Creating the pilot set the flag, so it is cleared to show that neither way of taking unchanged
  // rows sets it again.
  w->modified = false;
  EXPECT_FALSE(
      TeilnehmerGridDaten::AktTeilnehmerDaten(disp, &grid, 1, grid.RowCount() - 1, w.get()));
  TeilnehmerGridDaten::TeilnehmerEditZustand z;
  grid.SetCol(disp.SpaltenIdx[3]);
  grid.SetRow(1);
  EXPECT_FALSE(TeilnehmerGridDaten::StammdatenInTeilnehmerfeldUebernehmen(
      disp, &grid, nullptr, false, z, false, w.get()));
  EXPECT_FALSE(w->modified);
  // One real difference is enough to make the call return true and to mark the competition as
  // changed.
  Tippe(1, 4, u"LSV");
  EXPECT_TRUE(TeilnehmerGridDaten::StammdatenInTeilnehmerfeldUebernehmen(disp, &grid, nullptr,
                                                                         false, z, false, w.get()));
  EXPECT_TRUE(w->modified);
}

TEST_F(TeilnehmerGrid, CutAndPasteKeepTheSlotReserved) {
  Tippe(1, 3, u"Adler Anna");
  Tippe(2, 3, u"Bussard Ben");
  Nimm();
  Neu();
  grid.SetRow(1);
  ASSERT_TRUE(TeilnehmerGridDaten::EntferneTeilnehmerAusWettbewerb(disp, &grid, w.get()));
  EXPECT_TRUE(TDataTeilnehmerForm::TeilnehmerZwischenablageGueltig);
  EXPECT_TRUE(w->modified);
  Neu();
  // The remaining pilot moves up into row 1, which is why the paste below goes to row 2.
  EXPECT_EQ(U8(grid.Cells(2, 1)), "Bussard Ben");
  grid.SetRow(2);
  ASSERT_TRUE(TeilnehmerGridDaten::EinfuegeTeilnehmerInWettbewerb(&grid, w.get()));
  Neu();
  const TeilnehmerType* a =
      TDataTeilnehmerForm::GetTeilnehmerName(w->TeilnehmerRootPtr, u"Adler Anna");
  ASSERT_NE(a, nullptr);
  // The pasted pilot does not get his old number 1 back; he is numbered after Bussard, who has 2.
  EXPECT_EQ(a->EdvNr, 3);
  EXPECT_EQ(U8(grid.Cells(2, 2)), "Adler Anna");
  // The flag is static and outlives the fixture, so it is reset to keep later tests from finding a
  // filled clipboard.
  TDataTeilnehmerForm::TeilnehmerZwischenablageGueltig = false;
}

TEST_F(TeilnehmerGrid, EnterCompletesFromTheRegister) {
  // This builder only borrows the fixture's competition, so the chain ends with Letzter and never
  // with Fertig, which would have nothing to hand over.
  testsupport::Wettbewerb(*w)
      .Stammeintrag(u"Müller", u"Hans")
      .Verein(u"LSV")
      .Kanal(u"72")
      .Letzter()
      ->LetztTeiln.Year = w->Datum.Year;
  MemoryAnzeigeGrid stamm;
  TeilnehmerGridDaten::TeilnehmerEditZustand z;
  grid.SetCol(disp.SpaltenIdx[3]);
  grid.SetRow(1);
  // Two lower-case letters must be enough to find "Müller Hans" in the register, whose matches
  // start in row 1 of the second grid.
  Tippe(1, 3, u"mü");
  TeilnehmerGridDaten::DispStammDaten(disp, &grid, &stamm, w.get());
  ASSERT_EQ(U8(stamm.Cells(disp.SpaltenIdx[3], 1)), "Müller Hans");
  TeilnehmerGridDaten::StammdatenInTeilnehmerfeldUebernehmen(disp, &grid, &stamm, true, z, true,
                                                             w.get());
  ASSERT_TRUE(TeilnehmerGridDaten::StammdatenVervollstaendigen(disp, &grid, &stamm, z, w.get()));
  // After completion the cursor stands in the name column of the next row, ready for the next
  // pilot.
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Col(), disp.SpaltenIdx[3]);
  // The typed "mü" must not remain as a pilot of its own beside the completed one.
  ASSERT_EQ(w->TeilnehmerRootPtr.size(), 1u);
  const TeilnehmerType& t = *w->TeilnehmerRootPtr.get();
  EXPECT_EQ(U8(t.Name.NachnameStr), "Müller");
  EXPECT_EQ(U8(t.Verein), "LSV");
  EXPECT_EQ(U8(t.Kanal[1]), "72");
  EXPECT_TRUE(w->StammDatenRootPtr.get()->TeilnehmerAusStammDat);
}

TEST(DispTeams, RowsBecomeTeamsAndBlankRowsGo) {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  Pilot(*w, 1, u"Adler");
  Pilot(*w, 2, u"Bussard");
  MemoryAnzeigeGrid g;
  TeilnehmerGridDaten::InitMannschaftenEditStringGrid(&g, w.get());
  EXPECT_EQ(g.ColCount(), 22);
  EXPECT_EQ(U8(g.Cells(21, 0)), "19. Teilnehmer");
  // Column 2 fills member slot 1, column 3 slot 2 and so on. Names are matched regardless of case
  // and shown later as stored, here "Adler".
  g.SetCells(2, 3, u"adler");
  // An unknown name leaves its slot at 0, and the members after it do not move up: Bussard stays
  // in slot 3.
  g.SetCells(3, 3, u"Niemand");
  g.SetCells(4, 3, u"Bussard");
  TeilnehmerGridDaten::AktMannschaftDaten(&g, 1, g.RowCount() - 1, w.get());
  ASSERT_EQ(w->MannschaftRootPtr.size(), 1u);
  const MannschaftType& m = *w->MannschaftRootPtr.get();
  // The team takes its number from the grid row. Since no name was typed in row 3 it is called
  // "Team 3", and the blank rows 1 and 2 make no teams.
  EXPECT_EQ(m.Nr, 3);
  EXPECT_EQ(U8(m.Name), "Team 3");
  EXPECT_EQ(m.TeilnehmerEdvNr[1], 1);
  EXPECT_EQ(m.TeilnehmerEdvNr[2], 0);
  EXPECT_EQ(m.TeilnehmerEdvNr[3], 2);
  TeilnehmerGridDaten::DispMannschaft(&g, w.get());
  EXPECT_EQ(U8(g.Cells(2, 3)), "Adler");
  EXPECT_EQ(U8(g.Cells(3, 3)), "");
  // Cells holding a single blank count as empty, so taking the row removes the team.
  for (int c = 1; c < 22; ++c)
    g.SetCells(c, 3, u" ");
  TeilnehmerGridDaten::AktMannschaftDaten(&g, 3, 3, w.get());
  EXPECT_TRUE(w->MannschaftRootPtr.empty());
}

TEST(DispStartreihenfolge, GroupsStackedBySlot) {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  w->AnzVorrunden = 2;
  w->AnzDurchgaenge = 2;
  const char16_t* namen[] = {u"Adler", u"Bussard", u"Condor"};
  for (int i = 0; i < 3; ++i) {
    auto* t = Pilot(*w, i + 1, namen[i]);
    t->Gruppe[1] = i < 2 ? 1 : 2;
    t->Startplatz[1] = i < 2 ? i + 1 : 1;
    t->Gruppe[2] = 1;
    // Round 2 reverses the order: Adler gets slot 3, Bussard 2 and Condor 1. Its slot 3 is also
    // the largest of all, although no group of round 1 goes beyond slot 2.
    t->Startplatz[2] = 3 - i;
  }
  TSortDataForm::SortAll(w.get());
  MemoryAnzeigeGrid g;
  TDispStartreihenfolgeForm::InitTeilnehmer(&g);
  TDispStartreihenfolgeForm::DispTeilnehmer(w.get(), &g, SORTLIST_STARTREIHENFOLGE);
  // Largest slot 3, so each group takes four rows.
  EXPECT_EQ(U8(g.Cells(1, 1)), "Adler");
  EXPECT_EQ(U8(g.Cells(1, 2)), "Bussard");
  // Each round has its own column. Group 2 begins one block of four rows below group 1, so its
  // slot 1 stands in row 4 + 1 = 5.
  EXPECT_EQ(U8(g.Cells(1, 5)), "Condor");
  EXPECT_EQ(U8(g.Cells(0, 5)), "2 (1)");
  EXPECT_EQ(U8(g.Cells(2, 1)), "Condor");
  EXPECT_EQ(U8(g.Cells(2, 3)), "Adler");
}

} // namespace

// The fixture alias comes from the unnamed namespace closed above, whose names stay visible in the
// rest of the file.
TEST_F(DispSpalten, ResultTotalsShowThePointsWhichAlreadyHoldEveryPenalty) {
  w->RegelPtr = Regel(u"F3B-A (B-Mod 2026)");
  w->AnzVorrunden = 2;
  w->AnzSeniorenFlyOff = 1;
  w->AnzDurchgaenge = 3;
  w->DurchgangNr = 2;
  auto* t = Pilot(*w, 1, u"Adler");
  t->Gruppe.fill(1);
  t->Startplatz.fill(1);
  for (int r = 1; r <= 3; ++r) {
    WertungType* s = TDataWertungForm::GetPtr(w->WertungRootPtr, r, 1, 0, true);
    s->ErgebnisPunkte = 1000;
    s->Punkte = 1000;
    s->KannStreicherSein = true;
    s->Strafpunkte = r * 10;
  }
  // Two preliminary rounds of 1000 points, less their penalties of 10 and 20, give 1970. The total
  // cell has to show this number as it is, without taking penalties off a second time.
  t->Punkte = 2000 - 30; // as the scoring leaves it
  TSortDataForm::SortAll(w.get());
  w->Sortierung[SORTLIST_ERGEBNIS] = SORT_ERGEBNISFOLGE_DG;
  disp.InitTeilnehmer(w.get(), &grid, false, LISTIDX_ERGEBNIS, SORTLIST_ERGEBNIS);
  disp.DispTeilnehmer(LISTIDX_ERGEBNIS);
  const std::vector<std::string> kopf = Kopf(grid);
  // Finds a column by its heading; an unknown heading gives the number of columns, which lies one
  // past the last.
  auto spalte = [&](const std::string& h) {
    return static_cast<int>(std::find(kopf.begin(), kopf.end(), h) - kopf.begin());
  };
  EXPECT_EQ(U8(L_STR_Unblank(grid.Cells(spalte("Ergebnis"), 1))), "1970");
  // A round's value, fly-off included, is shown with its own penalty off.
  EXPECT_EQ(U8(L_STR_Unblank(grid.Cells(spalte("2"), 1))), "980");
  // Round 3 shows 1000 - 30 = 970. With a single fly-off round the heading carries no number.
  EXPECT_EQ(U8(L_STR_Unblank(grid.Cells(spalte("Fly-Off"), 1))), "970");

  // So does the total of the team results.
  MemoryAnzeigeGrid team;
  w->Sortierung[SORTLIST_TEAMERGEBNIS] = SORT_ERGEBNISFOLGE_DG;
  TLegacyDispTeilnehmerForm::InitTeamergebnisStringGrid(&team, w.get());
  TLegacyDispTeilnehmerForm::DispTeilnehmer(disp, w.get(), &team, SORTLIST_TEAMERGEBNIS);
  ASSERT_EQ(U8(team.Cells(3, 1)), "Adler");
  // The total follows the preliminary rounds, here in column 5 + 2 = 7.
  EXPECT_EQ(U8(L_STR_Unblank(team.Cells(5 + w->AnzVorrunden, 1))), "1970");
}
