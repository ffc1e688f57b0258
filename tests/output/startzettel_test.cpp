#include "output/startzettel.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "foundation/codec.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/sortkonstanten.h"
#include "output/druck.h"
#include "output/textanpassen.h"
#include "scoring/sortdata.h"
#include "support/wettbewerb.h"

namespace {

// 20 pilots in groups of 8 in every round, five preliminary rounds and a
// fly-off, rule "F3B-J".
struct Zettel20 : ::testing::Test {
  std::unique_ptr<WettbewerbType> w = TDataWettbewerbForm::WettbewerbNew();
  TStartzettelForm f;

  void SetUp() override {
    w->RegelPtr = testsupport::KatalogRegel(u"F3B-J (B-Mod 2026)");
    w->Name = u"Pokal";
    w->Datum = {17, 5, 2026};
    w->AnzVorrunden = 5;
    w->AnzDurchgaenge = 6;
    w->AnzSeniorenFlyOff = 1;
    w->AnzTeilnGruppe = 8;
    w->DurchgangNr = 2;
    for (int i = 1; i <= 20; ++i) {
      // Names in the reverse order of the numbers.
      const u16 name = u"Pilot" + L_STR_FillLeftWithO(L_STR_CnvIntegerToStr(21 - i), 2);
      TeilnehmerType* t = testsupport::NeuerPilot(*w, i, name.c_str(), 100 + i);
      t->Verein = u"MFC";
      t->Kanal[1] = u"61";
      for (int r = 1; r <= MAX_DURCHGAENGE; ++r) {
        // Round r moves everyone r places on, so the groups differ per round.
        const int k = (i - 1 + r) % 20;
        t->Gruppe[r] = k / 8 + 1;
        t->Startplatz[r] = k % 8 + 1;
      }
    }
    TSortDataForm::SortAll(w.get());
  }
  TeilnehmerType* T(int EdvNr) {
    return TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, EdvNr, false);
  }
  std::vector<int> Belegung() const {
    std::vector<int> n;
    for (const ZettelSeiteTyp& s : f.GetSeiten())
      n.push_back(static_cast<int>(s.ZettelRootPtr.size()));
    return n;
  }
  AufzeichnungsCanvas Seite1(bool Vorschau = false) {
    AufzeichnungsCanvas c(707, 1000);
    f.SetPage(1);
    f.DrawImage(c, 707, Vorschau, 1000);
    return c;
  }
};

TEST_F(Zettel20, ByNameEveryPilotsRoundsMakeHisOwnPage) {
  ASSERT_EQ(f.MakeSeiten(w.get(), Druck::DG_VORRUNDEN, SORT_NAME), 20);
  EXPECT_EQ(Belegung(), std::vector<int>(20, 5));
  // Pilot20 sorts first by name.
  const ZettelSeiteTyp& s = f.GetSeiten().front();
  EXPECT_EQ(s.SeitenNr, 1);
  for (int k = 0; k < 5; ++k) {
    const ZettelTyp& z = s.ZettelRootPtr[static_cast<std::size_t>(k)];
    EXPECT_EQ(z.TeilnehmerPtr->EdvNr, 20);
    EXPECT_EQ(z.DurchgangNr, k + 1);
    EXPECT_EQ(z.ZeilenNr, k + 1);
    EXPECT_EQ(z.GruppeNr, z.TeilnehmerPtr->Gruppe[k + 1]);
    EXPECT_EQ(z.StartPlatzNr, z.TeilnehmerPtr->Startplatz[k + 1]);
  }
  EXPECT_EQ(w->DurchgangNr, 2);

  // One round (the current one): eight to a page.
  ASSERT_EQ(f.MakeSeiten(w.get(), Druck::DG_AKTUELL, SORT_NAME), 3);
  EXPECT_EQ(Belegung(), (std::vector<int>{8, 8, 4}));
  EXPECT_EQ(f.GetSeiten()[2].ZettelRootPtr[3].ZeilenNr, 4);
  for (const ZettelSeiteTyp& p : f.GetSeiten())
    for (const ZettelTyp& z : p.ZettelRootPtr)
      EXPECT_EQ(z.DurchgangNr, 2);

  // While the window shows a fly-off only its finalists fly in the current
  // round; the preliminary rounds' sheets are still everybody's.
  for (int i = 9; i <= 20; ++i)
    T(i)->Gruppe[6] = 0;
  w->DurchgangNr = 6;
  TSortDataForm::SortAll(w.get());
  EXPECT_EQ(f.MakeSeiten(w.get(), Druck::DG_VORRUNDEN, SORT_NAME), 20);
  EXPECT_EQ(f.MakeSeiten(w.get(), Druck::DG_NACH_VORRUNDEN, SORT_NAME), 1);
  EXPECT_EQ(Belegung(), std::vector<int>{8});
  EXPECT_EQ(w->DurchgangNr, 6);

  // Several rounds in another order fill the pages without breaks.
  ASSERT_EQ(f.MakeSeiten(w.get(), Druck::DG_VORRUNDEN, SORT_STARTNR), 13);
  EXPECT_EQ(f.GetSeiten()[12].ZettelRootPtr.size(), 4u);
}

TEST_F(Zettel20, FlightOrderGoesRoundByRoundInGroupAndSlotOrder) {
  ASSERT_EQ(f.MakeSeiten(w.get(), Druck::DG_VORRUNDEN, SORT_STARTFOLGE), 13);
  std::vector<std::tuple<int, int, int>> folge;
  for (const ZettelSeiteTyp& s : f.GetSeiten())
    for (const ZettelTyp& z : s.ZettelRootPtr)
      folge.emplace_back(z.DurchgangNr, z.GruppeNr, z.StartPlatzNr);
  ASSERT_EQ(folge.size(), 100u);
  EXPECT_TRUE(std::is_sorted(folge.begin(), folge.end()));
  EXPECT_EQ(folge.front(), std::make_tuple(1, 1, 1));
  EXPECT_EQ(folge.back(), std::make_tuple(5, 3, 4));
  // Eight to a page regardless of group changes: page 3 holds the end of
  // round 1 and the start of round 2.
  EXPECT_EQ(f.GetSeiten()[2].ZettelRootPtr[3].DurchgangNr, 1);
  EXPECT_EQ(f.GetSeiten()[2].ZettelRootPtr[4].DurchgangNr, 2);

  // The fly-off rounds alone.
  ASSERT_EQ(f.MakeSeiten(w.get(), Druck::DG_NACH_VORRUNDEN, SORT_STARTFOLGE), 3);
  EXPECT_EQ(f.GetSeiten()[0].ZettelRootPtr[0].DurchgangNr, 6);
}

TEST_F(Zettel20, TeamOrderStartsWithThePilotsWithoutTeam) {
  testsupport::NeueMannschaft(*w, 1, {3, 4}, u"Zugvögel");
  testsupport::NeueMannschaft(*w, 2, {7}, u"Adler");
  ASSERT_EQ(f.MakeSeiten(w.get(), 3, SORT_TEAM), 3);
  std::vector<int> nr;
  for (const ZettelSeiteTyp& s : f.GetSeiten())
    for (const ZettelTyp& z : s.ZettelRootPtr)
      nr.push_back(z.TeilnehmerPtr->EdvNr);
  ASSERT_EQ(nr.size(), 20u);
  // 17 without team (the last of the list first), then "Adler", then
  // "Zugvögel" with its last member first.
  EXPECT_EQ(nr[0], 20);
  EXPECT_EQ(nr[16], 1);
  EXPECT_EQ(nr[17], 7);
  EXPECT_EQ(nr[18], 4);
  EXPECT_EQ(nr[19], 3);
  EXPECT_EQ(f.GetSeiten()[2].ZettelRootPtr.back().MannschaftPtr->Name, u"Zugvögel");
  EXPECT_EQ(f.GetSeiten()[0].ZettelRootPtr[0].MannschaftPtr, nullptr);
}

TEST_F(Zettel20, SheetTextsChannelsAndLeftBlock) {
  T(20)->Kanal[1] = u"2G4";
  T(19)->Kanal[2] = u"7";
  T(19)->KanalAktiv = 2;
  f.MakeSeiten(w.get(), Druck::DG_AKTUELL, SORT_NAME);
  const AufzeichnungsCanvas c = Seite1();
  for (const char16_t* t :
       {u"17.05.2026", u"Pokal", u"Kanal: 2,4GHz", u"Kanal:   7", u"Kanal:  61", u"ohne Team",
        u"120: Pilot01   MFC", u"Durchgang", u"Gruppe", u"Unterschrift"})
    EXPECT_NE(c.FindeText(t), nullptr) << U16ToUtf8(t);
  EXPECT_EQ(c.FindeText(u"Startnummer"), nullptr);
  // Right-aligned to the inner right edge: 697 less 6 % of the sheet width.
  const auto* datum = c.FindeText(u"17.05.2026");
  EXPECT_EQ(datum->x2, 697 - 687 * 6 / 100);

  w->Gruppenstart = false;
  const AufzeichnungsCanvas o = Seite1();
  ASSERT_NE(o.FindeText(u"Startnummer"), nullptr);
  EXPECT_EQ(o.FindeText(u"Gruppe"), nullptr);
  // The values of the sheet drawn first (the eighth): round 2 and the start
  // number, in the large font.
  const auto* runde = o.FindeText(u"2");
  const auto* startnr = o.FindeText(u"113");
  ASSERT_TRUE(runde && startnr);
  EXPECT_EQ(runde->y1, startnr->y1);
  EXPECT_GT(runde->Schrift.Hoehe, o.FindeText(u"Durchgang")->Schrift.Hoehe);
}

TEST_F(Zettel20, PreviewAddsBackgroundAndCuttingLinesOnly) {
  f.MakeSeiten(w.get(), Druck::DG_AKTUELL, SORT_NAME);
  const AufzeichnungsCanvas druck = Seite1(false);
  const AufzeichnungsCanvas vorschau = Seite1(true);
  auto grau = [](const AufzeichnungsCanvas& c) {
    int n = 0;
    for (const auto& e : c.Aufzeichnung)
      n += e.Typ == AufzeichnungsCanvas::Art::Linie && e.Stift == FarbeTyp{192, 192, 192};
    return n;
  };
  EXPECT_EQ(grau(druck), 0);
  EXPECT_EQ(grau(vorschau), 8 * 4);
  EXPECT_EQ(vorschau.Aufzeichnung.front().Pinsel, (FarbeTyp{208, 240, 255}));
  EXPECT_EQ(druck.Aufzeichnung.front().Pinsel, FARBE_WEISS);
  EXPECT_EQ(druck.Texte(), vorschau.Texte());
}

TEST_F(Zettel20, NarrowFieldsStillGetAHundredPixels) {
  f.MakeSeiten(w.get(), Druck::DG_AKTUELL, SORT_NAME);
  AufzeichnungsCanvas c(600, 1000);
  f.DrawImage(c, 600, false, 1000);
  // Column width of the left block: 580 less the insets, by nine: 56 pixels.
  const auto* d = c.FindeText(u"Durchgang");
  ASSERT_TRUE(d);
  EXPECT_LE(d->x2 - d->x1, 100);
  EXPECT_GT(d->x2 - d->x1, 56);
}

TEST_F(Zettel20, PagingAndEmptyInput) {
  f.MakeSeiten(w.get(), Druck::DG_AKTUELL, SORT_NAME);
  EXPECT_FALSE(f.SetPreviousPage());
  EXPECT_TRUE(f.SetNextPage());
  EXPECT_TRUE(f.SetNextPage());
  EXPECT_FALSE(f.SetNextPage());
  EXPECT_EQ(f.GetPage(), 3);
  EXPECT_FALSE(f.SetPage(0));
  EXPECT_TRUE(f.SetPage(1));

  StartzettelDruckClient client(f);
  EXPECT_EQ(client.JobName(), u"Wertungszettel");
  EXPECT_EQ(client.Seitenzahl(), 3);

  // No rounds, no participants, no competition: no pages, an empty page drawn.
  w->AnzDurchgaenge = 0;
  EXPECT_EQ(f.MakeSeiten(w.get(), Druck::DG_VORRUNDEN, SORT_NAME), 0);
  w->AnzDurchgaenge = 6;
  w->TeilnehmerRootPtr.clear();
  TSortDataForm::SortAll(w.get());
  for (int sort = 0; sort <= 5; ++sort)
    EXPECT_EQ(f.MakeSeiten(w.get(), Druck::DG_VORRUNDEN, sort), 0);
  EXPECT_EQ(f.MakeSeiten(nullptr, Druck::DG_VORRUNDEN, SORT_NAME), 0);
  AufzeichnungsCanvas c(707, 1000);
  f.DrawImage(c, 707, true, 1000);
  EXPECT_TRUE(c.Texte().empty());
  EXPECT_EQ(c.Aufzeichnung.size(), 2u);
  f.DoneZettel();
  EXPECT_EQ(f.GetNrOfPages(), 0);
}

TEST(VariableTextOut, ShrinksToTheSameHeightAsOneStepAtATime) {
  AufzeichnungsCanvas c(1000, 1000);
  for (int start : {1, 7, 40, 333, 5000})
    for (int breite : {-5, 0, 1, 13, 99, 100, 640, 100000})
      for (const u16& text : {u16(), u16(u"x"), u16(u"Pilot Name   Verein"), u16(200, u'W')}) {
        SchriftTyp s;
        s.Hoehe = start;
        c.SetSchrift(s);
        int erwartet = start;
        while (erwartet > 1 && static_cast<int>(text.size()) * erwartet / 2 > breite)
          --erwartet;
        EXPECT_EQ(PassendeSchrifthoehe(c, s, text, breite), erwartet)
            << start << " " << breite << " " << text.size();
        EXPECT_EQ(s.Hoehe, start);
      }
}

TEST(VariableTextOut, DrawsAtTheBaselineCapsAndInverts) {
  AufzeichnungsCanvas c(1000, 1000);
  SchriftTyp s;
  s.Hoehe = 40;
  s.Farbe = FARBE_SCHWARZ;
  c.SetSchrift(s);
  // "12345678" at 40 is 160 wide; 100 wide needs height 25.
  EXPECT_EQ(VariableTextOut(c, s, 10, u"12345678", false, 0, 100, 500), 25);
  const auto& e = c.Aufzeichnung.back();
  EXPECT_EQ(e.y1, 500 - 25 * 13 / 16);
  EXPECT_FALSE(e.Deckend);
  EXPECT_EQ(s.Hoehe, 40);
  // The cap limits what is drawn, not what is answered.
  EXPECT_EQ(VariableTextOut(c, s, 10, u" 7 ", true, 12, 1000, 500), 40);
  const auto& i = c.Aufzeichnung.back();
  EXPECT_EQ(i.Schrift.Hoehe, 12);
  EXPECT_TRUE(i.Deckend);
  EXPECT_EQ(i.Schrift.Farbe, FARBE_WEISS);
  EXPECT_EQ(i.Pinsel, FARBE_SCHWARZ);
  EXPECT_EQ(s.Farbe, FARBE_SCHWARZ);
}

} // namespace
