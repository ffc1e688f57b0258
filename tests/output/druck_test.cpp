/*
 * Checks how printed competition lists are laid out, filled, navigated and drawn, using a fixture
 * competition, demo competitions and hand-made rows. A typical test sets the shared print options,
 * has the page builder turn a competition into a page set held outside the test, then reads that
 * set back or draws the current page onto a recording canvas. Options must be set before the
 * build, because sort order and column choice go into the pages. Rows point back into the
 * competition's pilots and scores, so pages are to be rebuilt after the pilot list is replaced.
 * Page positions in the set count from 0, while page numbers for navigation and drawing count from
 * 1.
 */
#include "output/druck.h"
#include "output/druckclient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../zaehlziel.h"
#include "foundation/codec.h"
#include "foundation/version.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "persistence/demowettbewerb.h"
#include "scoring/calcwertung.h"
#include "support/uhr.h"
#include "support/wettbewerb.h"

namespace {

using namespace Druck;
using L = ListenSpalte;

// A competition of the catalogue rule "F3B-J" (one judge value, two round
// values: rotation and time) with n pilots in groups of 8 in every round.
struct Feld20 : ::testing::Test {
  // Built anew for every test, since gtest constructs a new fixture object each time. Page headers
  // and rows take raw pointers into this object.
  std::unique_ptr<WettbewerbType> w = TDataWettbewerbForm::WettbewerbNew();

  void SetUp() override {
    // The options outlive a single test. Without this reset a sort order, an ink colour or a
    // recalculation callback holding references to another test's locals would carry over.
    Optionen() = DruckOptionenTyp{};
    w->RegelPtr = testsupport::KatalogRegel(u"F3B-J (B-Mod 2026)");
    w->Name = u"Pokal";
    w->AnzVorrunden = 5;
    // Five preliminary rounds and one senior fly-off make six, so round 6 is the fly-off that
    // later tests select.
    w->AnzDurchgaenge = 6;
    w->AnzSeniorenFlyOff = 1;
    w->AnzTeilnGruppe = 8;
    // Four of five preliminary rounds count, so one is dropped. The result list's KopfMode and the
    // header text about counted rounds both depend on this difference.
    w->AnzGewDurchgaenge = 4;
    Piloten(20);
  }
  // Runs while w still exists, because gtest destroys the fixture's members after TearDown, so the
  // page set is reset before the pilots its rows point to are gone.
  void TearDown() override { InitDruckSeiten(); }

  // Replaces the whole field, so pilot pointers and page rows obtained earlier must not be used
  // after this call. Numbers run from 1 to n, and the loops that look up pilots by number rely on
  // that.
  void Piloten(int n) {
    w->TeilnehmerRootPtr.clear();
    for (int i = 1; i <= n; ++i) {
      const u16 name = u"Pilot" + L_STR_CnvIntegerToStr(i);
      TeilnehmerType* t = testsupport::NeuerPilot(*w, i, name.c_str());
      t->Verein = u"MFC";
      // With the standard 20 pilots this marks 5, 10, 15 and 20 as juniors, the set the youth list
      // is compared with.
      t->Jugendlich = i % 5 == 0;
      t->Kanal[1] = u"35";
      for (int r = 1; r <= MAX_DURCHGAENGE; ++r) {
        // Integer division gives blocks of eight: pilot 9 gets (9 - 1) / 8 + 1 = group 2 and slot
        // (9 - 1) % 8 + 1 = 1. Twenty pilots therefore form groups of 8, 8 and 4, identical in
        // each round.
        t->Gruppe[r] = (i - 1) / 8 + 1;
        t->Startplatz[r] = (i - 1) % 8 + 1;
      }
    }
    w->CalcWertung = true;
  }
  TeilnehmerType* T(int EdvNr) {
    return TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, EdvNr, false);
  }
  // Takes a position from 0, unlike SetPrintPage, which takes 1 for the same first page. The range
  // check of at() turns a missing page into an exception instead of an invalid read.
  const SeiteTyp& S(int i) { return *GetSeiten().at(static_cast<std::size_t>(i)); }
  // Keeps the first occurrence of each column in page order. Columns repeated per round collapse:
  // RohPunkte, RundenPunkte, RohPunkte, RundenPunkte becomes RohPunkte, RundenPunkte. Tests that
  // care about repetitions read GetSpalten directly.
  std::vector<ListenSpalte> Spalten(const SeiteTyp& s) {
    std::vector<ListenSpalte> v;
    for (const SpaltenEintrag& e : GetSpalten(s))
      if (std::find(v.begin(), v.end(), e.Spalte) == v.end()) v.push_back(e.Spalte);
    return v;
  }
  // A positive ZeilenNr marks a row that carries a pilot. The other rows are skipped before
  // TeilnehmerPtr is touched.
  std::vector<int> DatenZeilen(const SeiteTyp& s) {
    std::vector<int> v;
    for (const ZeileTyp& z : s.Text.Zeilen)
      if (z.ZeilenNr > 0) v.push_back(z.TeilnehmerPtr->EdvNr);
    return v;
  }
};

TEST_F(Feld20, TitleHeaderModeAndHeaderLinesPerListKind) {
  struct Fall {
    int Art;
    std::u16string Titel;
    // Bit 0x2 separates 0xFF from 0xFD at the low end; in this table the start and score lists
    // have it and the other four do not.
    std::uint32_t KopfMode;
  };
  for (const Fall& f : std::vector<Fall>{
           {LISTE_START, u"Startliste", 0x5000FF},
           {LISTE_MELDUNG, u"Meldungsliste", 0x1000FD},
           {LISTE_WERTUNG, u"Wertungen", 0x9000FF},
           {LISTE_ERGEBNIS, u"Ergebnis", 0x3000FD},
           {LISTE_REFLY, u"Teilnehmer in klassischen Reflygruppen", 0x1000FD},
           {LISTE_DURCHGREFLY, u"Teilnehmer in durchgangsübergreifenden Reflies", 0x1000FD}}) {
    SCOPED_TRACE(f.Art);
    Optionen().AktSort = DefaultSort(f.Art);
    MakeDruckSeiten(f.Art, 0x80, w.get(), false, 1, 1);
    ASSERT_GE(GetNrOfPrintPages(), 1);
    EXPECT_EQ(S(0).Kopf.ListentypStr, f.Titel);
    EXPECT_EQ(S(0).Kopf.KopfMode, f.KopfMode);
    // Without the recipient/round line the header is one line shorter.
    EXPECT_EQ(S(0).Kopf.AnzZeilen, (f.KopfMode & 0x3) ? 7 : 6);
    EXPECT_EQ(GetPrintListenName(), f.Titel);
    EXPECT_EQ(S(0).Fuss.AnzZeilen, 2);
  }
  // Once all five preliminary rounds count, nothing is dropped and bit 0x200000 disappears from
  // the result list's mode: 0x3000FD becomes 0x1000FD.
  w->AnzGewDurchgaenge = w->AnzVorrunden;
  MakeDruckSeiten(LISTE_ERGEBNIS, 0x80, w.get(), false, 1, 1);
  EXPECT_EQ(S(0).Kopf.KopfMode, 0x1000FDu);
}

TEST_F(Feld20, LayoutFigures) {
  // The layout calculation needs no built pages; a bare page with the line counts of header and
  // footer is enough.
  SeiteTyp s;
  s.Kopf.AnzZeilen = 7;
  s.Fuss.AnzZeilen = 2;
  struct Fall {
    // Orientierung 1 is landscape and 2 is portrait. Stil runs from 1, the smallest lines, to 3,
    // the largest.
    int Orientierung, Stil, ZeilenHoeheText, AnzahlZeilenText;
  };
  // ZeilenHoeheText has a thousand times the resolution of ZeichenHoehe: 1000000 / 55 is cut to
  // 18181, and styles 2 and 3 multiply that by 1.4 and 2.2, giving 25453 and 39998. The factor
  // applies to the already cut value; with the exact quotient style 3 would reach 40000. Portrait
  // starts from 1000000 / 78 = 12820 in the same way.
  for (const Fall& f : std::vector<Fall>{{1, 1, 18181, 47},
                                         {1, 2, 25453, 33},
                                         {1, 3, 39998, 20},
                                         {2, 1, 12820, 70},
                                         {2, 3, 28204, 31}}) {
    SCOPED_TRACE(f.Orientierung * 10 + f.Stil);
    const BlattLayoutTyp l = CalcAnzahlZeilen(f.Orientierung, f.Stil, s);
    EXPECT_EQ(l.ZeichenHoehe, f.Orientierung == 1 ? 1000 / 55 : 1000 / 78);
    EXPECT_EQ(l.ZeilenHoeheText, f.ZeilenHoeheText);
    EXPECT_EQ(l.AnzahlZeilenText, f.AnzahlZeilenText);
    EXPECT_EQ(l.AnzahlZeilenKopf, 6);
  }
  // The writing-space column fills the line up to 190 or 134 characters.
  for (int orient : {1, 2}) {
    MakeDruckSeiten(LISTE_START, 0x4, w.get(), false, orient, 1);
    // Up to one character per shared column is lost to the integer division.
    EXPECT_NEAR(CountZeichenProZeile(S(0)), orient == 1 ? 190 : 134, 6);
  }
}

TEST_F(Feld20, PortraitNoticeBoardColumnsAreNarrower) {
  MakeDruckSeiten(LISTE_START, 0x2, w.get(), false, 1, 1);
  // Held as a copy, because the next MakeDruckSeiten call replaces the page these columns were
  // read from.
  const auto quer = GetSpalten(S(0));
  MakeDruckSeiten(LISTE_START, 0x2, w.get(), false, 2, 1);
  const auto hoch = GetSpalten(S(0));
  // Must stop the test on a mismatch, since the loop below indexes both lists with one counter.
  ASSERT_EQ(quer.size(), hoch.size());
  // The factor is applied before the division, so the cut happens once: a width of 25 becomes 225
  // / 10 = 22, whereas dividing first would give 18.
  for (std::size_t i = 0; i < quer.size(); ++i)
    EXPECT_EQ(hoch[i].Breite, quer[i].Breite * 9 / 10) << SpaltenNr(quer[i].Spalte);
}

TEST_F(Feld20, ColumnsPerListKindAndRecipient) {
  struct Fall {
    int Art;
    std::uint32_t Maske;
    int Durchgang;
    std::vector<ListenSpalte> Spalten;
  };
  // The same recipient can get different columns in different rounds: mask 0x20 shows neither
  // Bundesland nor AktiverKanal in preliminary round 1, but both in round 6, the fly-off.
  for (const Fall& f : std::vector<Fall>{
           {LISTE_START,
            0x1,
            1,
            {L::Gruppe, L::StartNr, L::Name, L::Verein, L::AktiverKanal, L::Jugendlich, L::Helfer}},
           {LISTE_START,
            0x4,
            1,
            {L::Gruppe, L::StartNr, L::Name, L::Verein, L::Bundesland, L::AktiverKanal,
             L::Jugendlich, L::Schreibfelder}},
           {LISTE_START,
            0x10,
            1,
            {L::Gruppe, L::StartNr, L::Name, L::Verein, L::Bundesland, L::Kanal, L::Jugendlich,
             L::Schreibfelder}},
           {LISTE_START,
            0x20,
            1,
            {L::Gruppe, L::StartNr, L::Name, L::Verein, L::Jugendlich, L::Schreibfelder,
             L::Signatur}},
           {LISTE_START,
            0x20,
            6,
            {L::Gruppe, L::StartNr, L::Name, L::Verein, L::Bundesland, L::AktiverKanal,
             L::Jugendlich, L::Schreibfelder, L::Signatur}},
           {LISTE_MELDUNG,
            0x80,
            1,
            {L::MeldgNr, L::Name, L::Verein, L::Bundesland, L::Kanal, L::Jugendlich, L::Helfer}},
           {LISTE_WERTUNG,
            0x80,
            1,
            {L::Platz, L::JugendPlatz, L::Name, L::Verein, L::RichterWerte, L::DurchgangWerte,
             L::RohPunkte, L::RundenPunkte}},
           {LISTE_ERGEBNIS,
            0x80,
            1,
            {L::Platz, L::JugendPlatz, L::Name, L::Verein, L::Verband, L::RohPunkte,
             L::RundenPunkte, L::Ergebnis, L::Teilwertung}},
       }) {
    SCOPED_TRACE(testing::Message() << f.Art << "/" << f.Maske << "/" << f.Durchgang);
    // No round is passed to MakeDruckSeiten here, so the pages are built for the round the
    // competition currently stands at.
    w->DurchgangNr = f.Durchgang;
    Optionen().AktSort = DefaultSort(f.Art);
    ASSERT_GE(MakeDruckSeiten(f.Art, f.Maske, w.get(), false, 1, 1), 1);
    EXPECT_EQ(Spalten(S(0)), f.Spalten);
  }
  // With this option the team takes the place of the club, and the remaining columns keep their
  // order.
  Optionen().TeamAnzeigen = true;
  MakeDruckSeiten(LISTE_START, 0x1, w.get(), false, 1, 1);
  EXPECT_EQ(Spalten(S(0)), (std::vector<ListenSpalte>{L::Gruppe, L::StartNr, L::Name, L::Team,
                                                      L::AktiverKanal, L::Jugendlich, L::Helfer}));
  // Without a fly-off there is no second sum to show beside the first, so Gesamtpunkte replaces
  // Ergebnis.
  w->AnzSeniorenFlyOff = 0;
  MakeDruckSeiten(LISTE_ERGEBNIS, 0x80, w.get(), false, 1, 1);
  EXPECT_EQ(Spalten(S(0)).back(), L::Teilwertung);
  // Position 7 is the eighth distinct column, after place, youth place, name, team, association,
  // raw points and round points.
  EXPECT_EQ(Spalten(S(0))[7], L::Gesamtpunkte);
  // Raw points and points alternate round by round.
  std::vector<std::pair<ListenSpalte, int>> runden, erwartet;
  // Reads the full column list, because Spalten() would drop the repetitions whose order matters
  // here. Six rounds must yield twelve entries: raw 1, points 1, raw 2, points 2 and so on.
  for (const SpaltenEintrag& e : GetSpalten(S(0)))
    if (e.Spalte == L::RohPunkte || e.Spalte == L::RundenPunkte)
      runden.emplace_back(e.Spalte, e.Wiederholung);
  for (int r = 1; r <= 6; ++r)
    erwartet.insert(erwartet.end(), {{L::RohPunkte, r}, {L::RundenPunkte, r}});
  EXPECT_EQ(runden, erwartet);
}

// The page model names a column by its number and marks it by its bit, and
// both leave the program (the CLI's JSON): a new column takes codes of its own
// and never moves those of the others.
TEST(DruckSpalten, CodesOfThePageModelStay) {
  struct Fall {
    ListenSpalte Spalte;
    int Nr;
    // Needs 64 bits: Durchgang and Ursprung lie above the lower 32, at 0x100000000 and
    // 0x200000000.
    std::uint64_t Maske;
  };
  // Number and bit are independent codes, so neither can be computed from the other: Durchgang has
  // number 1 but one of the highest bits, while MeldgNr has number 4 and the lowest. Number 27 is
  // not used by a column in this table.
  const Fall faelle[] = {
      {L::Durchgang, 1, 0x100000000},
      {L::Gruppe, 2, 0x10},
      {L::Ursprung, 3, 0x200000000},
      {L::MeldgNr, 4, 0x1},
      {L::StartNr, 5, 0x2},
      {L::Platz, 6, 0x4},
      {L::JugendPlatz, 7, 0x8},
      {L::Name, 8, 0x20},
      {L::Verein, 9, 0x40},
      {L::Verband, 10, 0x100},
      {L::Team, 11, 0x80},
      {L::Bundesland, 12, 0x200},
      {L::Nation, 13, 0x400},
      {L::Kanal, 14, 0x800},
      {L::AktiverKanal, 15, 0x40000000},
      {L::Jugendlich, 16, 0x1000},
      {L::Helfer, 17, 0x2000},
      {L::Modell, 18, 0x4000},
      {L::RichterWerte, 19, 0x8000},
      {L::DurchgangWerte, 20, 0x10000},
      {L::RohPunkte, 21, 0x20000},
      {L::RundenPunkte, 22, 0x40000},
      {L::Ergebnis, 23, 0x80000},
      {L::Gesamtpunkte, 24, 0x100000},
      {L::Teilwertung, 25, 0x200000},
      {L::Strafpunkte, 26, 0x400000},
      {L::Schreibfelder, 28, 0x1000000},
      {L::ReflyRichterWerte, 29, 0x2000000},
      {L::ReflyDurchgangWerte, 30, 0x4000000},
      {L::ReflyRohPunkte, 31, 0x8000000},
      {L::ReflyPunkte, 32, 0x10000000},
      {L::Signatur, 33, 0x80000000},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(SpaltenNr(f.Spalte), f.Nr);
    EXPECT_EQ(SpaltenMaske(f.Spalte), f.Maske) << f.Nr;
    // A page's TextMode holds column bits and the signature flag together. A column sharing that
    // flag would switch on the signature block wherever the column is shown.
    EXPECT_EQ(SpaltenMaske(f.Spalte) & TEXTMODE_UNTERSCHRIFT, 0u) << f.Nr;
  }
  // A grid-only column has no code on paper.
  EXPECT_EQ(SpaltenNr(L::Bezirk), 0);
  EXPECT_EQ(SpaltenMaske(L::Bezirk), 0u);
}

TEST_F(Feld20, ScoreListHeadingsNameTheRoundValueKinds) {
  Optionen().AktSort = DefaultSort(LISTE_WERTUNG);
  MakeDruckSeiten(LISTE_WERTUNG, 0x80, w.get(), false, 1, 1);
  // Collects the headings of one repeated column. The rule has two round values, so k[0] belongs
  // to the first and k[1] to the second, the time.
  std::vector<std::u16string> k;
  for (const SpaltenEintrag& e : GetSpalten(S(0)))
    if (e.Spalte == L::DurchgangWerte) k.push_back(e.Ueberschrift);
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(k[1], u"Zeit [min:s]");
  EXPECT_NE(k[0], u"Zeit [min:s]");
}

TEST_F(Feld20, StartListCopiesPerRecipientKeepGroupsWhole) {
  Optionen().AktSort = DefaultSort(LISTE_START);
  // Landscape, large lines: 20 lines a page; groups of 8, 8 and 4. The last
  // group would fit after the first two, but not with its spare line.
  ASSERT_EQ(MakeDruckSeiten(LISTE_START, 0x1 | 0x2 | 0x20, w.get(), false, 1, 3), 6);
  // Three recipients with two pages each make six. SeiteIndex runs through the whole set while
  // SeiteAnzeige starts again per recipient: for i = 3 they are 4 and 2.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(S(i).SeiteIndex, i + 1);
    EXPECT_EQ(S(i).SeiteAnzeige, i % 2 + 1);
    // VerteilerArt is the position of the recipient's bit in the mask: 0x1 gives 0, 0x2 gives 1
    // and 0x20 gives 5.
    EXPECT_EQ(S(i).VerteilerArt, (std::vector<int>{0, 0, 1, 1, 5, 5}[static_cast<std::size_t>(i)]));
    EXPECT_EQ(DatenZeilen(S(i)).size(), i % 2 ? 4u : 16u);
  }
  EXPECT_EQ(S(2).Kopf.Verteiler, u"Aushang");
  EXPECT_EQ(S(4).Kopf.Verteiler, u"Punktrichter");
  // Group lines above the first pilot of every group.
  for (const ZeileTyp& z : S(0).Text.Zeilen)
    if (z.ZeilenNr > 0) {
      // Bit 0x400 marks a row with a group line above it. In start order rows 1 and 9 open groups
      // 1 and 2, the two groups on this page.
      EXPECT_EQ((z.ZeilenMode & 0x400) != 0, z.ZeilenNr == 1 || z.ZeilenNr == 9);
    }
  // A group longer than a page is split rather than looping.
  w->AnzTeilnGruppe = 30;
  // Piloten spreads 25 pilots over four groups regardless of AnzTeilnGruppe, so the loop below
  // moves them all into group 1. Those 25 rows exceed the 20 lines of a page and need two pages.
  Piloten(25);
  for (TeilnehmerType& t : w->TeilnehmerRootPtr)
    t.Gruppe.fill(1);
  EXPECT_EQ(MakeDruckSeiten(LISTE_START, 0x1, w.get(), false, 1, 3), 2);
}

TEST_F(Feld20, YouthOnlyResultList) {
  Optionen().AktSort = DefaultSort(LISTE_ERGEBNIS);
  MakeDruckSeiten(LISTE_ERGEBNIS, 0x80, w.get(), true, 1, 1);
  EXPECT_EQ(S(0).Kopf.ListentypStr, u"Ergebnis (Jugend)");
  // Sorted by number because the list itself is ordered by placing, which is not what this test is
  // about.
  auto z = DatenZeilen(S(0));
  std::sort(z.begin(), z.end());
  EXPECT_EQ(z, (std::vector<int>{5, 10, 15, 20}));
  // The signature block belongs to the last page only.
  EXPECT_TRUE(S(GetNrOfPrintPages() - 1).Text.TextMode & TEXTMODE_UNTERSCHRIFT);
}

TEST_F(Feld20, RegistrationAndResultListsNameEveryPilotOnceWhateverTheRound) {
  // Only eight pilots fly round 5 and the fly-off.
  for (TeilnehmerType& t : w->TeilnehmerRootPtr)
    if (t.EdvNr > 8) t.Gruppe[5] = t.Gruppe[6] = 0;
  // Collects pilot numbers over all pages of the current set. Sorting removes the list order but
  // keeps duplicates, so a pilot printed twice or left out makes the comparison fail.
  auto alle = [&] {
    std::vector<int> v;
    for (const auto& s : GetSeiten())
      for (int nr : DatenZeilen(*s))
        v.push_back(nr);
    std::sort(v.begin(), v.end());
    return v;
  };
  std::vector<int> zwanzig(20);
  for (int i = 0; i < 20; ++i)
    zwanzig[static_cast<std::size_t>(i)] = i + 1;
  for (int dg : {5, 6})
    for (int sort : {SORT_MELDUNG, SORT_NAME, SORT_PLATZ}) {
      SCOPED_TRACE(testing::Message() << dg << "/" << sort);
      w->DurchgangNr = dg;
      Optionen().AktSort = sort;
      // Large lines spread the list over several pages, so a pilot lost or repeated at a page
      // break would show up as well.
      MakeDruckSeiten(LISTE_ERGEBNIS, 0x80, w.get(), false, 1, 3);
      EXPECT_EQ(alle(), zwanzig);
      MakeDruckSeiten(LISTE_MELDUNG, 0x80, w.get(), false, 1, 3);
      EXPECT_EQ(alle(), zwanzig);
    }
  // In start order they follow the flight order of the round they are built
  // for, each pilot once.
  w->DurchgangNr = 1;
  Optionen().AktSort = SORT_STARTFOLGE;
  for (int art : {LISTE_ERGEBNIS, LISTE_MELDUNG}) {
    MakeDruckSeiten(art, 0x80, w.get(), false, 1, 1);
    EXPECT_EQ(alle(), zwanzig) << art;
  }
  // A start list stays the list of its round.
  Optionen().AktSort = SORT_NAME;
  // The counterpart to the lists above: under a sort order that ignores groups, the start list
  // must still leave out pilots without a group in round 5.
  w->DurchgangNr = 5;
  MakeDruckSeiten(LISTE_START, 0x1, w.get(), false, 1, 1);
  EXPECT_EQ(alle(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  // Before any flight order the registration list still names everybody.
  for (TeilnehmerType& t : w->TeilnehmerRootPtr)
    t.Gruppe.fill(0);
  w->DurchgangNr = 1;
  Optionen().AktSort = SORT_MELDUNG;
  MakeDruckSeiten(LISTE_MELDUNG, 0x80, w.get(), false, 1, 1);
  EXPECT_EQ(alle(), zwanzig);
}

TEST_F(Feld20, SizeChoiceFollowsTheFieldSize) {
  // Negative input is passed through as -1, which differs from the category of any real field. The
  // other values pin the limits: up to 16 is category 1, 17 to 24 is 2, and 25 starts category 3.
  EXPECT_EQ(GetKategorie(-1), -1);
  EXPECT_EQ(GetKategorie(0), 0);
  EXPECT_EQ(GetKategorie(16), 1);
  EXPECT_EQ(GetKategorie(17), 2);
  EXPECT_EQ(GetKategorie(24), 2);
  EXPECT_EQ(GetKategorie(25), 3);
  struct Fall {
    int Piloten, Schrift, Orientierung;
  };
  for (const Fall& f : std::vector<Fall>{{12, 3, 1}, {20, 3, 2}, {30, 2, 2}}) {
    Piloten(f.Piloten);
    // With -1 as the stored field size the categories cannot match, so size and orientation are
    // chosen afresh for each of the three fields.
    w->AnzahlTeilnehmerDrucken = -1;
    MakePrintAttributesSizeOrientation(w.get());
    EXPECT_EQ(w->GroesseSchrift, f.Schrift);
    EXPECT_EQ(w->Orientierung, f.Orientierung);
    EXPECT_TRUE(w->Scalable);
  }
  // A stored choice stays while the field stays in its category.
  w->Orientierung = 1;
  // 28 pilots are in category 3 like the 30 before, so the landscape setting stays. Going down to
  // 20 changes to category 2 and brings portrait back.
  Piloten(28);
  MakePrintAttributesSizeOrientation(w.get());
  EXPECT_EQ(w->Orientierung, 1);
  Piloten(20);
  MakePrintAttributesSizeOrientation(w.get());
  EXPECT_EQ(w->Orientierung, 2);
}

TEST_F(Feld20, CellTexts) {
  TeilnehmerType* t = T(1);
  t->Kanal[1] = u"2G4";
  // Channels and the last argument of ZellText both count from 1, so the third value in this list
  // answers to repetition 3.
  T(2)->Kanal = {u"35", u"40", u"41"};
  w->CalcWertung = true;
  Optionen().AktSort = DefaultSort(LISTE_START);
  MakeDruckSeiten(LISTE_START, 0x10, w.get(), false, 1, 1);
  const SeiteTyp& s = S(0);
  // These point into the page's own row vector and hold only until the pages are built again.
  const ZeileTyp* z1 = nullptr;
  const ZeileTyp* z2 = nullptr;
  for (const ZeileTyp& z : s.Text.Zeilen) {
    if (z.TeilnehmerPtr == t) z1 = &z;
    if (z.TeilnehmerPtr == T(2)) z2 = &z;
  }
  ASSERT_TRUE(z1 && z2);
  EXPECT_EQ(ZellText(s, *z1, L::Kanal, 1), u"2,4GHz");
  EXPECT_EQ(ZellText(s, *z1, L::Kanal, 2), u"");
  EXPECT_EQ(ZellText(s, *z1, L::Kanal, 3), u"");
  EXPECT_EQ(ZellText(s, *z2, L::Kanal, 3), u"41");
  // Changed after the pages were built: the cell text is formed from the pilot at the time of the
  // call, so the row reflects the new channel without a rebuild.
  T(2)->Kanal[2] = u"2G4";
  EXPECT_EQ(ZellText(s, *z2, L::Kanal, 2), u"2,4GHz");
  EXPECT_EQ(ZellText(s, *z2, L::Gruppe, 1), u"1 (2)");
  EXPECT_EQ(ZellText(s, *z2, L::Jugendlich, 1), u"");
  // A row without an origin prints dashes for round, group and slot instead of an empty cell.
  EXPECT_EQ(ZellText(s, *z1, L::Ursprung, 1), u"DG:- Grp:- (-)");

  // Round cells from hand-made records.
  WertungType r;
  r.RohPunkte = 812.5;
  r.ErgebnisPunkte = 950;
  // A round that cannot be dropped is marked with a leading exclamation mark, hence "!950.00"
  // below.
  r.KannStreicherSein = false;
  WertungType refly;
  refly.ReflyOrder = 1;
  refly.RohPunkte = 900;
  refly.ReflyVerursacher = true;
  // For these cells ZellText needs just the list kind, the competition and the column bits, so no
  // build is required.
  SeiteTyp wert;
  wert.ListenArt = LISTE_WERTUNG;
  wert.Kopf.WettbewerbPtr = w.get();
  ZeileTyp z;
  z.TeilnehmerPtr = t;
  z.DurchgangNr = 1;
  // With no score record for the round, the point and penalty cells show a dash rather than zero.
  EXPECT_EQ(ZellText(wert, z, L::RohPunkte, 1), u"-");
  EXPECT_EQ(ZellText(wert, z, L::RundenPunkte, 1), u"-");
  EXPECT_EQ(ZellText(wert, z, L::Strafpunkte, 1), u"-");
  // Indexed by round number. The row does not own the record, so r has to stay alive as long as z
  // is read.
  z.WertungPtr[1] = &r;
  EXPECT_EQ(ZellText(wert, z, L::RohPunkte, 1), u"812.50");
  EXPECT_EQ(ZellText(wert, z, L::RundenPunkte, 1), u"!950.00");
  // The penalty is subtracted in the cell: 950 - 100 = 850. The S replaces the exclamation mark,
  // and the decimals are dropped.
  r.Strafpunkte = 100;
  EXPECT_EQ(ZellText(wert, z, L::RundenPunkte, 1), u"S850");
  z.ReflyWertungPtr = &refly;
  // The refly cells depend on these column bits as well as on the refly record. With both present
  // the 900 points appear in the refly column and the ordinary raw cell reads "Antrag".
  wert.Text.TextMode = SpaltenMaske(L::ReflyRichterWerte) | SpaltenMaske(L::ReflyRohPunkte);
  EXPECT_EQ(ZellText(wert, z, L::RohPunkte, 1), u"Antrag");
  EXPECT_EQ(ZellText(wert, z, L::ReflyRohPunkte, 1), u"900.00");
  w->DurchgangPromille = false;
  EXPECT_EQ(ZellText(wert, z, L::RundenPunkte, 1), u" ");

  // The two sums are joined as text and not added, each rounded to two decimals: 2843.456 prints
  // as 2843.46.
  t->Punkte = 2843.456;
  t->PunkteEndrunde = 1000;
  EXPECT_EQ(ZellText(wert, z, L::Ergebnis, 1), u"2843.46+1000.00");
  t->PunkteEndrunde = 0;
  EXPECT_EQ(ZellText(wert, z, L::Gesamtpunkte, 1), u"2843.46");
  t->Punkte = 5;
  EXPECT_EQ(ZellText(wert, z, L::Gesamtpunkte, 1), u"5.00");
  EXPECT_EQ(ZellText(wert, z, L::Platz, 1), u"-");
}

TEST_F(Feld20, ResultListMarksABetterReflyWithR) {
  TeilnehmerType* t = T(3);
  // The fourth argument tells the original flight, 0, from its refly, 1. Both records belong to
  // the competition.
  WertungType* r = TDataWertungForm::GetPtr(w->WertungRootPtr, 2, t->EdvNr, 0, true);
  WertungType* rf = TDataWertungForm::GetPtr(w->WertungRootPtr, 2, t->EdvNr, 1, true);
  r->RohPunkte = 10;
  rf->RohPunkte = 20;
  SeiteTyp s;
  s.ListenArt = LISTE_ERGEBNIS;
  s.Kopf.WettbewerbPtr = w.get();
  ZeileTyp z;
  z.TeilnehmerPtr = t;
  // The row gets only the original record; the cell finds the refly through the competition in the
  // page header. A refly of 20 against 10 prints "R20.00", while one of 5 leaves the original
  // "10.00".
  z.WertungPtr[2] = r;
  EXPECT_EQ(ZellText(s, z, L::RohPunkte, 2), u"R20.00");
  EXPECT_EQ(ZellText(s, z, L::RohPunkte, 1), u"-");
  rf->RohPunkte = 5;
  EXPECT_EQ(ZellText(s, z, L::RohPunkte, 2), u"10.00");
}

TEST_F(Feld20, DrawingKeepsMarginsAndShowsWatermarkAndFooter) {
  Optionen().AktSort = DefaultSort(LISTE_START);
  MakeDruckSeiten(LISTE_START, 0x20, w.get(), false, 2, 1);
  AufzeichnungsCanvas c(707, 1000);
  DrawPrintImage(c, 1000);
  // Start values lie beyond the opposite edges, so the first recorded text replaces both.
  int links = 1000, rechts = 0;
  for (const auto& e : c.Aufzeichnung) {
    // Italic type is what tells the watermark from ordinary text here. It starts at y = 10, above
    // the upper margin, and would break the margin checks.
    if (e.Typ != AufzeichnungsCanvas::Art::Text || e.Schrift.Kursiv) continue;
    links = std::min(links, e.x1);
    rechts = std::max(rechts, e.x2);
    EXPECT_GE(e.y1, 1000 / 29 - 5);
    EXPECT_LE(e.y2, 1000 - 1000 / 29 + 5);
  }
  // At a width of 707 the side margin is 707 / 20 = 35, so text has to stay between 35 and 672.
  EXPECT_GE(links, 707 / 20);
  EXPECT_LE(rechts, 707 - 707 / 20);
  const AufzeichnungsCanvas::Eintrag* wz = nullptr;
  for (const auto& e : c.Aufzeichnung)
    if (e.Typ == AufzeichnungsCanvas::Art::Text && e.Schrift.Kursiv) wz = &e;
  ASSERT_NE(wz, nullptr);
  EXPECT_EQ(wz->Inhalt, u"1");
  EXPECT_EQ(wz->Schrift.Farbe, FARBE_ROT);
  // The height of 70 is meant for a page 842 high and scales with the drawing height: 70 * 1000 /
  // 842 = 83.
  EXPECT_EQ(wz->Schrift.Hoehe, 70 * 1000 / 842);
  EXPECT_EQ(wz->y1, 10);
  EXPECT_NE(c.FindeText(u"Startliste"), nullptr);
  EXPECT_NE(c.FindeText(u"Seite 1"), nullptr);
  EXPECT_NE(c.FindeText(u"Pilot1"), nullptr);
  bool fuss = false;
  // rfind with position 0 tests for a prefix, since the date that follows changes from run to run.
  for (const auto& t : c.Texte())
    fuss |= t.rfind(u16(u"erstellt mit Aviscor ") + AVISCOR_VERSION_TEXT_U16 + u" am ", 0) == 0;
  EXPECT_TRUE(fuss);
}

TEST_F(Feld20, InkColourFollowsTheOption) {
  const std::vector<std::pair<int, FarbeTyp>> faelle{
      {FARBDRUCK_AUS, FARBE_SCHWARZ},          {FARBDRUCK_EIN, FARBE_SCHWARZ},
      {FARBDRUCK_BRAUN, FarbeTyp{127, 64, 0}}, {FARBDRUCK_ROT, FARBE_ROT},
      {FARBDRUCK_GRUEN, FARBE_GRUEN},          {FARBDRUCK_BLAU, FARBE_BLAU}};
  for (const auto& [option, farbe] : faelle) {
    Optionen().FarbDruck = option;
    EXPECT_EQ(GetPrintColor(), farbe) << option;
  }
  // Under "ein" a channel conflict in the round is written bold red.
  Optionen().FarbDruck = FARBDRUCK_EIN;
  T(1)->Kanal[1] = u"35";
  T(2)->Kanal[1] = u"35";
  // The red follows from this record and not from comparing channels: all twenty pilots are on 35,
  // but only pilot 2 has a conflict entry for round 1, so exactly one bold red text is expected.
  auto d = std::make_unique<DoppelBelegungType>();
  d->EdvNr = 2;
  d->DurchgangNr = 1;
  d->Kanal = true;
  w->DoppelBelegungRootPtr.push_back(std::move(d));
  Optionen().AktSort = SORT_MELDUNG;
  MakeDruckSeiten(LISTE_START, 0x1, w.get(), false, 1, 1);
  AufzeichnungsCanvas c(1414, 1000);
  DrawPrintImage(c, 1000);
  int rot = 0;
  for (const auto& e : c.Aufzeichnung)
    if (e.Typ == AufzeichnungsCanvas::Art::Text && e.Inhalt == u"35" && e.Schrift.Fett &&
        e.Schrift.Farbe == FARBE_ROT)
      ++rot;
  EXPECT_EQ(rot, 1);
}

TEST_F(Feld20, SignatureBlockUnderTheResultList) {
  w->Organisationsleiter.NachnameStr = u"Orga";
  w->Wettbewerbsleiter.NachnameStr = u"Müller";
  w->Wettbewerbsleiter.VornameStr = u"Max";
  w->Wettbewerbsleiter.TitelStr = u"Dr.";
  // The underscore in the stored name is printed as a space.
  w->PunktRichterName[1].NachnameStr = u"Richter_Eins";
  Optionen().AktSort = DefaultSort(LISTE_ERGEBNIS);
  MakeDruckSeiten(LISTE_ERGEBNIS, 0x80, w.get(), false, 1, 1);
  // The signature block is on the last page, and DrawPrintImage draws the page selected here.
  SetPrintPage(GetNrOfPrintPages());
  AufzeichnungsCanvas c(1414, 1000);
  DrawPrintImage(c, 1000);
  const auto* richter = c.FindeText(u"Punktrichter: Richter Eins");
  const auto* orga = c.FindeText(u"Orga (Organisationsleiter)");
  // Last name first, as typed and as the HTML page shows it.
  const auto* leiter = c.FindeText(u"Müller Max Dr. (Wettbewerbsleiter)");
  ASSERT_TRUE(richter && orga && leiter);
  // Both directors stand on one row, the organiser to the left, and the judges follow further
  // down.
  EXPECT_LT(orga->y1, richter->y1);
  EXPECT_EQ(orga->y1, leiter->y1);
  EXPECT_GT(leiter->x1, orga->x1);
}

// The header counts the preliminary rounds flown and, of those, the ones
// that count, not the rounds planned.
TEST_F(Feld20, ResultHeaderCountsTheRoundsFlown) {
  struct Fall {
    int Geflogen;
    const char16_t* Text;
  } faelle[] = {
      {1, u"   es wurden 1 von 1 Vorrunden gewertet"},
      {5, u"   es wurden 4 von 5 Vorrunden gewertet"},
  };
  for (const Fall& f : faelle) {
    // Starts without scores, so the number of rounds flown comes only from the records created
    // below.
    w->WertungRootPtr.clear();
    for (int r = 1; r <= f.Geflogen; ++r)
      for (int i = 1; i <= 20; ++i) {
        WertungType* s = TDataWertungForm::GetPtr(w->WertungRootPtr, r, i, 0, true);
        // Value 2 is the time under this rule. Adding the pilot number gives each of the twenty a
        // different time.
        s->WertungDurchg[2] = 30 + i;
      }
    // Set once more because the score records were replaced after SetUp.
    w->CalcWertung = true;
    Optionen().AktSort = DefaultSort(LISTE_ERGEBNIS);
    MakeDruckSeiten(LISTE_ERGEBNIS, 0x80, w.get(), false, 1, 1);
    AufzeichnungsCanvas c(1414, 1000);
    DrawPrintImage(c, 1000);
    bool gefunden = false;
    for (const auto& t : c.Texte())
      gefunden |= t.find(f.Text) != u16::npos;
    // After one round nothing is dropped, giving 1 of 1; after five the limit of four counting
    // rounds applies, giving 4 of 5.
    EXPECT_TRUE(gefunden) << f.Geflogen;
    EXPECT_EQ(w->AnzVorrundenGeflogen, f.Geflogen);
  }
}

TEST_F(Feld20, ANewFormatKeepsTheChosenRounds) {
  Optionen().AktSort = DefaultSort(LISTE_START);
  MakeDruckSeiten(LISTE_START, 0x1, w.get(), false, 1, 1);
  // Small lines fit all 20 pilots on one page, so five preliminary rounds make five pages.
  ASSERT_EQ(ReMakeDruckSeiten(DG_VORRUNDEN), 5);
  w->Orientierung = 2;
  w->GroesseSchrift = 3;
  // SetStil takes orientation and size from the competition and rebuilds. Still getting five pages
  // shows that the round selection survived and did not fall back to the current round.
  EXPECT_EQ(SetStil(w.get()), 5);
  EXPECT_EQ(GetDruckSeiten().Orientierung, 2);
  EXPECT_EQ(GetDruckSeiten().Stil, 3);
}

// Building the pages of other rounds than the one the director has on screen
// must not switch the competition to them, not even for a moment: whatever the
// build calls out to (the recalculation, which redraws the window's grids, or
// the clock for the footer's date) has to find the round shown.
TEST_F(Feld20, PagesOfOtherRoundsLeaveTheShownRoundAlone) {
  // Notes which round the competition stands at whenever the page build asks for the time.
  struct BeobachtendeUhr : testsupport::FesteUhr {
    BeobachtendeUhr(const WettbewerbType& W, std::vector<int>& Gesehen)
        : FesteUhr({2026, 5, 17, 10, 0, 0, 0}), W(W), Gesehen(Gesehen) {}
    platform::LocalDateTime Now() const override {
      Gesehen.push_back(W.DurchgangNr);
      return FesteUhr::Now();
    }
    // Both are references to objects of the test, so the clock must be uninstalled before they go
    // out of scope.
    const WettbewerbType& W;
    std::vector<int>& Gesehen;
  };
  std::vector<int> gesehen;
  platform::SetClock(std::make_unique<BeobachtendeUhr>(*w, gesehen));
  // Stands in for the recalculation step, so it has to run the calculation itself after noting the
  // round.
  Optionen().Neuberechnen = [&](WettbewerbType* x) {
    gesehen.push_back(x->DurchgangNr);
    TCalcWertungForm::CalcWertung(x);
  };
  w->DurchgangNr = 6; // the fly-off
  Optionen().AktSort = DefaultSort(LISTE_WERTUNG);
  // The last argument asks for round 1 while the competition stands at round 6, the situation in
  // which a temporary switch would be noticed.
  MakeDruckSeiten(LISTE_WERTUNG, 0x80, w.get(), false, 1, 1, 1);
  ReMakeDruckSeiten(DG_VORRUNDEN);
  platform::SetClock(nullptr);
  ASSERT_EQ(GetSeiten().size(), 5u);
  EXPECT_EQ(DatenZeilen(S(0)).size(), 20u);
  // Rows carry the round they were built for, so the last page says 5 although the competition
  // still says 6.
  EXPECT_EQ(S(4).Text.Zeilen.back().DurchgangNr, 5);
  // Each() also accepts an empty list, so this makes sure that the hooks were really called.
  ASSERT_GT(gesehen.size(), 2u);
  EXPECT_THAT(gesehen, ::testing::Each(6));
  EXPECT_EQ(w->DurchgangNr, 6);
}

TEST_F(Feld20, NavigationRefusesPagesThatDoNotExist) {
  Optionen().AktSort = DefaultSort(LISTE_START);
  // Two recipients with two pages each, so there are pages to move between.
  const int n = MakeDruckSeiten(LISTE_START, 0x3, w.get(), false, 1, 3);
  EXPECT_EQ(GetPrintPage(), 1);
  // A refused move returns false and leaves the current page as it was, which the second check of
  // page 1 confirms.
  EXPECT_FALSE(SetPrintPreviousPage());
  EXPECT_FALSE(SetPrintPage(0));
  EXPECT_FALSE(SetPrintPage(n + 1));
  EXPECT_EQ(GetPrintPage(), 1);
  EXPECT_TRUE(SetPrintNextPage());
  EXPECT_EQ(GetPrintPage(), 2);
  EXPECT_TRUE(SetPrintPage(n));
  EXPECT_FALSE(SetPrintNextPage());
  EXPECT_EQ(GetPrintPage(), n);
}

TEST_F(Feld20, BadInputGivesEmptyPagesOrNothing) {
  AufzeichnungsCanvas c(100, 100);
  // A missing competition and an empty recipient mask both yield zero pages, and drawing must cope
  // with the empty set and with a height of 0.
  EXPECT_EQ(MakeDruckSeiten(LISTE_START, 0x1, nullptr, false, 1, 1), 0);
  DrawPrintImage(c, 100);
  EXPECT_EQ(MakeDruckSeiten(LISTE_START, 0, w.get(), false, 1, 1), 0);
  DrawPrintImage(c, 0);
  for (int art : {LISTE_START, LISTE_MELDUNG, LISTE_WERTUNG, LISTE_ERGEBNIS, LISTE_REFLY,
                  LISTE_DURCHGREFLY}) {
    SCOPED_TRACE(art);
    for (int sel : {DG_AKTUELL, DG_VORRUNDEN, DG_NACH_VORRUNDEN, DG_ALLE, DG_SENIOREN_FLYOFF,
                    DG_JUGEND_FLYOFF, 31, -99}) {
      // Called before the build, so it works on whatever the previous pass left behind, at first
      // an empty set and later pages of another list kind.
      ReMakeDruckSeiten(sel);
      // The remainder serves as the youth flag: 31 % 2 is 1 and -99 % 2 is -1, and both convert to
      // true.
      MakeDruckSeiten(art, 0xFF, w.get(), sel % 2, 1, 1);
      DrawPrintImage(c, 100);
    }
  }
  // No rule, 30 rounds, 200-character names.
  w->RegelPtr.reset();
  w->AnzDurchgaenge = 30;
  w->AnzVorrunden = 30;
  T(1)->Name.NachnameStr = std::u16string(200, u'X');
  for (int art : {LISTE_START, LISTE_MELDUNG, LISTE_WERTUNG, LISTE_ERGEBNIS}) {
    Optionen().AktSort = DefaultSort(art);
    EXPECT_GE(MakeDruckSeiten(art, 0xFF, w.get(), false, 2, 3), 1);
    for (int i = 1; i <= GetNrOfPrintPages(); ++i) {
      SetPrintPage(i);
      DrawPrintImage(c, 100);
    }
  }
  // With neither pilots nor rounds there is nothing to list. The old pages still refer to the
  // removed pilots, so they are rebuilt and not drawn again.
  w->TeilnehmerRootPtr.clear();
  w->AnzDurchgaenge = 0;
  EXPECT_EQ(MakeDruckSeiten(LISTE_ERGEBNIS, 0x80, w.get(), false, 1, 1), 0);
}

// Texts on one row of a page share their vertical centre; no two of them may
// cover each other, and none may leave the drawable area. The watermark is
// meant to lie over the header and is left out.
std::vector<std::u16string> Kollisionen(const AufzeichnungsCanvas& c, int Breite, int Hoehe) {
  std::vector<const AufzeichnungsCanvas::Eintrag*> t;
  for (const auto& e : c.Aufzeichnung)
    if (e.Typ == AufzeichnungsCanvas::Art::Text && !e.Schrift.Kursiv && !e.Inhalt.empty())
      t.push_back(&e);
  std::vector<std::u16string> r;
  // Same margins as the drawing uses: a width of 1414 leaves 70 to 1344, and a height of 1000
  // allows 32 to 968 including the tolerance of 2.
  const int links = Breite / 20, rechts = Breite - Breite / 20;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i]->x1 < links || t[i]->x2 > rechts || t[i]->y1 < Hoehe / 29 - 2 ||
        t[i]->y2 > Hoehe - Hoehe / 29 + 2)
      r.push_back(u"Rand: " + t[i]->Inhalt);
    for (std::size_t j = i + 1; j < t.size(); ++j) {
      const auto& a = *t[i];
      const auto& b = *t[j];
      // Compares sums of the edges, twice the centre, so a tolerance of 2 means one pixel. Texts
      // at 10 to 20 and 11 to 21 count as one row; 12 to 22 does not.
      if (std::abs((a.y1 + a.y2) - (b.y1 + b.y2)) > 2) continue;
      // Strict comparison lets texts touch: one ending at x = 50 and another starting there do not
      // collide.
      if (a.x1 < b.x2 && b.x1 < a.x2) r.push_back(a.Inhalt + u" | " + b.Inhalt);
    }
  }
  return r;
}

TEST(DruckBild, NoTextCoversAnotherOrLeavesThePage) {
  for (int runden : {1, 6, 15, 30}) {
    DemoOptionen o;
    o.RegelName = u"F3B-J";
    o.Piloten = 30;
    o.Vorrunden = runden;
    o.Wertungen = true;
    o.Refly = true;
    auto w = DemoWettbewerb(o);
    ASSERT_TRUE(w);
    // Long texts people typed: they shrink or are cut, never run on.
    w->Name = std::u16string(150, u'W');
    w->ByNummer = u"B-2026-0815-Ausrichter";
    w->TeilnehmerRootPtr.front()->Name.NachnameStr = std::u16string(200, u'N');
    w->TeilnehmerRootPtr.front()->Verein = u"Modellflugclub Oberschwäbische Alb e.V. 1957";
    for (int art : {LISTE_START, LISTE_MELDUNG, LISTE_WERTUNG, LISTE_ERGEBNIS, LISTE_REFLY,
                    LISTE_DURCHGREFLY})
      for (int orient : {1, 2})
        for (int stil : {1, 3}) {
          SCOPED_TRACE(testing::Message()
                       << runden << " Runden, Liste " << art << ", " << orient << "/" << stil);
          // There is no fixture in this test, so the options are reset by hand for each
          // combination.
          Optionen() = DruckOptionenTyp{};
          Optionen().FarbDruck = FARBDRUCK_EIN;
          Optionen().AktSort = DefaultSort(art);
          w->DurchgangNr = 1;
          // The start list is built for seven recipients at once, because their column sets
          // differ; the other lists use the single mask 0x80.
          MakeDruckSeiten(art, art == LISTE_START ? 0x7F : 0x80, w.get(), false, orient, stil);
          const int breite = orient == 1 ? 1414 : 707;
          for (int seite : {1, GetNrOfPrintPages()}) {
            // A demo without entries for a list may give no pages. SetPrintPage then refuses and
            // the combination is skipped.
            if (!SetPrintPage(seite)) continue;
            AufzeichnungsCanvas c(breite, 1000);
            DrawPrintImage(c, 1000);
            const auto k = Kollisionen(c, breite, 1000);
            // gtest evaluates the streamed message only on failure, so front() is called only when
            // there is at least one collision.
            EXPECT_TRUE(k.empty())
                << "Seite " << seite << ", " << k.size() << ", zuerst " << U16ToUtf8(k.front());
          }
        }
  }
  InitDruckSeiten();
}

TEST(DruckBild, ClassicReflyListNamesTheReflyRoundAndSlots) {
  DemoOptionen o;
  o.RegelName = u"F3J";
  o.Piloten = 20;
  o.Wertungen = true;
  o.Refly = true;
  auto w = DemoWettbewerb(o);
  ASSERT_TRUE(w);
  // Printed while the main window shows a later round.
  w->DurchgangNr = w->AnzDurchgaenge;
  Optionen() = DruckOptionenTyp{};
  Optionen().AktSort = DefaultSort(LISTE_REFLY);
  // The single page matters because only the first page is examined below.
  ASSERT_EQ(MakeDruckSeiten(LISTE_REFLY, 0x80, w.get(), false, 1, 1), 1);
  const SeiteTyp& s = *GetSeiten().front();
  ASSERT_GT(s.Text.Zeilen.size(), 1u);
  for (const SpaltenEintrag& e : GetSpalten(s))
    if (e.Spalte == L::RohPunkte) {
      EXPECT_EQ(e.Ueberschrift,
                TDataWettbewerbForm::GetDurchgangBezeichner(w.get(), 1, true, true));
    }
  std::vector<std::u16string> plaetze;
  for (const ZeileTyp& z : s.Text.Zeilen)
    if (z.ZeilenNr > 0) {
      EXPECT_EQ(z.DurchgangNr, 1);
      plaetze.push_back(ZellText(s, z, L::Gruppe, 1));
    }
  std::vector<std::u16string> erwartet;
  // The refly group is number 1 and its slots must be filled without gaps in list order: "1 (1)",
  // "1 (2)" and so on.
  for (std::size_t i = 1; i <= plaetze.size(); ++i)
    erwartet.push_back(u"1 (" + L_STR_CnvIntegerToStr(static_cast<int>(i)) + u")");
  EXPECT_EQ(plaetze, erwartet);
  InitDruckSeiten();
}

} // namespace

TEST_F(Feld20, PrintLoopPrintsTheRangeWithOneBreakBetweenPages) {
  Druck::Optionen().AktSort = Druck::DefaultSort(Druck::LISTE_START);
  // Three recipients with two pages each give the six pages that the ranges below refer to.
  ASSERT_EQ(Druck::MakeDruckSeiten(Druck::LISTE_START, 0x7, w.get(), false, 1, 3), 6);
  ListenDruckClient client;
  struct Fall {
    int Von, Bis, Seiten, Umbrueche;
  };
  // Breaks fall between pages, so there is one fewer than pages printed. The range 5 to 99 is cut
  // to pages 5 and 6, giving two pages and one break, and the reversed range 4 to 3 prints
  // nothing.
  for (const Fall& f : std::vector<Fall>{{2, 3, 2, 1}, {1, 6, 6, 5}, {5, 99, 2, 1}, {4, 3, 0, 0}}) {
    ZaehlZiel z;
    EXPECT_EQ(DruckSeitenbereich(client, z, f.Von, f.Bis), f.Seiten);
    EXPECT_EQ(z.Umbrueche, f.Umbrueche);
  }
  // The client was given neither value; it takes job name and orientation from the pages built
  // above.
  EXPECT_EQ(client.JobName(), u"Startliste");
  EXPECT_EQ(client.Orientierung(), 1);
}
