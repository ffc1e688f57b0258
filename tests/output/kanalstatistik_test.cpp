/*
 * Checks the channel usage charts: how channels are sorted, which columns and bars each band gets,
 * and how the charts lie on screen and on paper. A test adds pilots to the competition in w, lets
 * the form work on it, and reads back either the channel list or the drawing calls kept by a
 * recording canvas. The form only points to the competition, which SetUp hands over. Tests that
 * ask for columns or a single chart directly call Vorbereiten first, while the window and print
 * tests go straight to the drawing call. The expected coordinates follow from the canvas size by
 * integer division.
 */
#include "output/kanalstatistik.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/datakanal.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "support/wettbewerb.h"

namespace {

using Art = AufzeichnungsCanvas::Art;

// Cuts each 16-bit character down to one byte, so the result is readable only for plain ASCII
// channel names like those used here.
std::string Zeige(const u16& s) {
  return std::string(s.begin(), s.end());
}

// A competition built pilot by pilot, the statistics looking at it.
struct KanalStatistik : ::testing::Test {
  // Declared before the form, so it is destroyed after it and the form's pointer stays valid for
  // the form's whole life.
  std::unique_ptr<WettbewerbType> w = TDataWettbewerbForm::WettbewerbNew();
  TKanalStatForm form;
  int edv = 1;

  void SetUp() override { form.SetWettbewerb(w.get()); }

  // The number keeps counting when a test clears the participant list and starts a new case, so no
  // two pilots of one test share a number.
  void Pilot(const u16& Kanal, const char16_t* Nachname = u"Pilot") {
    testsupport::Wettbewerb(*w).Pilot(edv++, Nachname).Frisch().Kanal(Kanal);
  }
  void Piloten(std::initializer_list<const char16_t*> Kanaele) {
    for (const char16_t* k : Kanaele)
      Pilot(k);
  }
  std::vector<u16> Liste() const {
    std::vector<u16> l;
    for (const KanalListeType& k : w->KanalRootPtr)
      l.push_back(k.Kanal);
    return l;
  }
  // The window's three charts on recording canvases of 680 x 400.
  std::array<AufzeichnungsCanvas, 3> Fenster() {
    std::array<AufzeichnungsCanvas, 3> c{AufzeichnungsCanvas(680, 400),
                                         AufzeichnungsCanvas(680, 400),
                                         AufzeichnungsCanvas(680, 400)};
    // The charts are passed in the order A band, B band, special channels, and the tests index the
    // returned array the same way. The form gets the addresses of the canvases, so they must exist
    // until drawing is finished.
    form.ZeichneKanalStatistik(
        {KanalBildTyp{&c[0], 680, 400}, KanalBildTyp{&c[1], 680, 400}, {&c[2], 680, 400}});
    return c;
  }
};

// Keeps the drawing order, which the tests rely on when they take the first bar for the lowest
// channel or compare neighbouring dots.
std::vector<AufzeichnungsCanvas::Eintrag> Alle(const AufzeichnungsCanvas& c, Art Typ) {
  std::vector<AufzeichnungsCanvas::Eintrag> e;
  std::copy_if(c.Aufzeichnung.begin(), c.Aufzeichnung.end(), std::back_inserter(e),
               [&](const auto& x) { return x.Typ == Typ; });
  return e;
}

// Dots are lines of length 1; the axes are long.
std::vector<AufzeichnungsCanvas::Eintrag> Punkte(const AufzeichnungsCanvas& c) {
  auto l = Alle(c, Art::Linie);
  // Keeps horizontal lines from x to x + 1 and drops everything else, including both axes.
  std::erase_if(l, [](const auto& e) { return e.x2 - e.x1 != 1 || e.y1 != e.y2; });
  return l;
}

// ---------------------------------------------------------------------------
// Sorting the channel list

TEST_F(KanalStatistik, SortingComparesTheZeroPaddedUpperCaseText) {
  struct Fall {
    std::vector<const char16_t*> kanaele; // participant order
    std::vector<u16> sortiert;            // the list afterwards, head first
  };
  // Without padding, "7" would sort after "40". Padded to equal width it becomes "07" and comes
  // first. In the same way "2G4" comes before "1234567", since "00002G4" is smaller. Letters
  // follow digits, so A1 stands after 99. The blanks around " 65 " are gone in the list.
  const Fall faelle[] = {
      {{u"40", u"7", u"A1", u"99"}, {u"7", u"40", u"99", u"A1"}},
      {{u"182", u"61", u" 65 "}, {u"61", u"65", u"182"}},
      // Lower case sorts as upper case; equal keys swap their previous order.
      {{u"b2", u"a7", u"A7"}, {u"a7", u"A7", u"b2"}},
      {{u"7", u"07", u"007"}, {u"7", u"07", u"007"}},
      {{u"1234567", u"2G4", u""}, {u"", u"2G4", u"1234567"}},
      {{}, {}},
  };
  for (const Fall& f : faelle) {
    // Only the participants are cleared here. InitKanalListe then has to rebuild the channel list
    // from them, otherwise channels of the previous case would still be in it.
    w->TeilnehmerRootPtr.clear();
    for (const char16_t* k : f.kanaele)
      Pilot(k);
    TDataKanalForm::InitKanalListe(w.get());
    form.SortKanalListe();
    EXPECT_EQ(Liste(), f.sortiert) << (f.kanaele.empty() ? "leer" : Zeige(f.kanaele[0]));
  }
}

// Entries of the occupancy list point at entries of the channel list. Sorting must therefore
// reorder the existing entries and not replace them with copies, or those pointers would lead
// nowhere.
TEST_F(KanalStatistik, SortingKeepsTheOccupancyListValid) {
  Piloten({u"65", u"61", u"65", u"A1", u"65"});
  TDataKanalForm::InitKanalListe(w.get());
  // Needs the channel list that the line above builds, because each occupancy entry refers to one
  // of its channels.
  TDataKanalForm::KanalBelegungToHeap(w.get());
  std::vector<const KanalListeType*> vorher;
  for (const BelegungType& b : w->BelegungRootPtr)
    vorher.push_back(b.KanalPtr);
  form.SortKanalListe();
  EXPECT_EQ(Liste(), (std::vector<u16>{u"61", u"65", u"A1"}));
  std::vector<const KanalListeType*> nachher;
  for (const KanalListeType& k : w->KanalRootPtr)
    nachher.push_back(&k);
  // Compares addresses and not channel names, since a copied entry with the same name would be the
  // very mistake this looks for.
  for (const KanalListeType* p : vorher)
    EXPECT_NE(std::find(nachher.begin(), nachher.end(), p), nachher.end());
  // Channel 65 is used by three pilots and is the busiest one, though it stands only once in the
  // list.
  EXPECT_EQ(TDataKanalForm::GetKanaeleMax(w.get()), 3);

  TKanalStatForm ohne;
  ohne.SortKanalListe(); // no competition: nothing happens
  EXPECT_EQ(ohne.GetKanalAnzeigeMenge(BAND_35MHZ_A), 0);
}

// ---------------------------------------------------------------------------
// Columns and bars

TEST_F(KanalStatistik, ColumnsCountsAndColoursPerBand) {
  struct Fall {
    const char* name;
    std::vector<const char16_t*> kanaele;
    int max;
    std::vector<int> menge; // A, B, special
    // Special columns as channel=count.
    std::vector<std::string> sonder;
  };
  // A band shows all 20 columns and B band all 10 as soon as one of their channels is used, and
  // none otherwise. The special group shows one column per channel in use. Any number of pilots on
  // 2,4 GHz raises the maximum to 1 at most and gives no column. The spellings a7 and A7 sort as
  // equal but are counted apart, as 2 and 1.
  const Fall faelle[] = {
      {"65/61", {u"65", u"65", u"61", u"65"}, 3, {20, 0, 0}, {}},
      {"2,4 GHz nowhere, 40 special", {u"2G4", u"2.4GHz", u"40", u" 61 "}, 1, {20, 0, 1}, {"40=1"}},
      {"odd spellings", {u"a7", u"A7", u"a7", u"2G4", u"182"}, 2, {0, 10, 2}, {"a7=2", "A7=1"}},
      {"nobody", {}, 0, {0, 0, 0}, {}},
      {"only 2,4 GHz", {u"2G4", u"2G4"}, 1, {0, 0, 0}, {}},
  };
  for (const Fall& f : faelle) {
    w->TeilnehmerRootPtr.clear();
    for (const char16_t* k : f.kanaele)
      Pilot(k);
    const int max = form.Vorbereiten();
    EXPECT_EQ(max, f.max) << f.name;
    std::vector<int> menge;
    for (int band : {BAND_35MHZ_A, BAND_35MHZ_B, BAND_SONDER})
      menge.push_back(form.GetKanalAnzeigeMenge(band));
    EXPECT_EQ(menge, f.menge) << f.name;
    std::vector<std::string> sonder;
    for (const KanalSpalteTyp& s : form.KanalSpalten(BAND_SONDER, max, menge[2]))
      sonder.push_back(Zeige(s.Kanal) + "=" + std::to_string(s.Anzahl));
    EXPECT_EQ(sonder, f.sonder) << f.name;
  }
}

TEST_F(KanalStatistik, ThreeOnSixtyFiveOneOnSixtyOne) {
  Piloten({u"65", u"65", u"61", u"65"});
  const auto c = Fenster();

  // A band: 20 columns 61..80 under the zero line, the value axis 1 to 3.
  const auto texte = c[0].Texte();
  EXPECT_EQ(texte.front(), u"35 MHz A-Band");
  for (int k = 61; k <= 80; ++k)
    EXPECT_NE(std::find(texte.begin(), texte.end(), L_STR_CnvIntegerToStr(k)), texte.end()) << k;
  for (const char16_t* k : {u"1", u"2", u"3"})
    EXPECT_TRUE(c[0].FindeText(k)) << Zeige(k);
  // The search has to match a whole label here, because the column labels 64 and 74 contain a 4 as
  // well.
  EXPECT_FALSE(c[0].FindeText(u"4"));

  // Chart 680 x 400, letters 5 x 10: zero line 387, top 10, columns 32 wide
  // from x 20, bars 16 wide.
  const auto balken = Alle(c[0], Art::Rahmen);
  // Only 61 and 65 are in use, so the other 18 columns have a label but no bar. The bars are drawn
  // from left to right.
  ASSERT_EQ(balken.size(), 2u);
  const auto& b61 = balken[0];
  const auto& b65 = balken[1];
  // One of three pilots gives a third of the height: 377 / 3 = 125, and 387 - 125 = 262. The bar
  // sits in the middle of its column, 20 + 8 + 1 = 29, and ends one pixel below the zero line.
  // Channel 65 is four columns further on, 20 + 4 * 32 + 8 + 1 = 157, and reaches the top.
  EXPECT_EQ(std::vector<int>({b61.x1, b61.y1, b61.x2, b61.y2}),
            std::vector<int>({29, 262, 45, 388}));
  EXPECT_EQ(std::vector<int>({b65.x1, b65.y1, b65.x2, b65.y2}),
            std::vector<int>({157, 10, 173, 388}));
  EXPECT_EQ(b61.Pinsel, KANAL_FARBE_EINZELN);
  EXPECT_EQ(b65.Pinsel, KANAL_FARBE_MAXIMUM);
  EXPECT_EQ(b65.Stift, FARBE_SCHWARZ);

  // B band and special channels: title and axes, no columns, no bars.
  EXPECT_EQ(c[1].Texte().front(), u"35 MHz B-Band");
  EXPECT_EQ(c[2].Texte().front(), u"Sonderkanäle");
  for (int i : {1, 2}) {
    EXPECT_TRUE(Alle(c[static_cast<std::size_t>(i)], Art::Rahmen).empty());
    EXPECT_FALSE(c[static_cast<std::size_t>(i)].FindeText(u"182"));
  }
}

// With one pilot the count of 1 is also the maximum, so both colours would apply. The colour for a
// single user wins.
TEST_F(KanalStatistik, OnePilotAloneIsGreenNotRed) {
  Pilot(u"61");
  const auto c = Fenster();
  const auto balken = Alle(c[0], Art::Rahmen);
  ASSERT_EQ(balken.size(), 1u);
  EXPECT_EQ(balken[0].Pinsel, KANAL_FARBE_EINZELN);
  EXPECT_EQ(balken[0].y1, 10); // full height
}

TEST_F(KanalStatistik, MostUsedRedMiddleBlack) {
  Piloten({u"182", u"182", u"182", u"183", u"183", u"184"});
  form.Vorbereiten();
  // Three, two and one pilots on 182, 183 and 184 give one column of each colour. The ten columns
  // run from 182 to 191, and unused channels keep their place with a count of 0.
  const auto spalten = form.KanalSpalten(BAND_35MHZ_B, 3, 10);
  ASSERT_EQ(spalten.size(), 10u);
  EXPECT_EQ(spalten[0].Farbe, KANAL_FARBE_MAXIMUM);
  EXPECT_EQ(spalten[1].Farbe, KANAL_FARBE_SONST);
  EXPECT_EQ(spalten[2].Farbe, KANAL_FARBE_EINZELN);
  EXPECT_EQ(spalten[9].Kanal, u"191");
  EXPECT_EQ(spalten[9].Anzahl, 0);
}

TEST_F(KanalStatistik, ThirtySpecialChannelsShowTheFirstTwentyFive) {
  // The pilots are added from S30 down to S01. The first 25 channels are therefore right only if
  // the list is sorted before it is cut off.
  for (int i = 30; i >= 1; --i)
    Pilot(u"S" + L_STR_FillLeftWithO(L_STR_CnvIntegerToStr(i), 2));
  const auto c = Fenster();
  EXPECT_EQ(form.GetKanalAnzeigeMenge(BAND_SONDER), MAX_KANAELE_PRO_BAND);
  EXPECT_TRUE(c[2].FindeText(u"S01"));
  EXPECT_TRUE(c[2].FindeText(u"S25"));
  EXPECT_FALSE(c[2].FindeText(u"S26"));
  EXPECT_EQ(Alle(c[2], Art::Rahmen).size(), 25u);
}

TEST_F(KanalStatistik, BarsNeverWiderThanInAnEarlierChart) {
  Piloten({u"61", u"182", u"A7"});
  std::array<AufzeichnungsCanvas, 3> c{AufzeichnungsCanvas(1400, 400),
                                       AufzeichnungsCanvas(300, 400),
                                       AufzeichnungsCanvas(1400, 400)};
  // The bar width is passed on from chart to chart and can only shrink. The narrow B chart thus
  // limits the special channels drawn after it, but not the A chart, which is already finished.
  form.ZeichneKanalStatistik(
      {KanalBildTyp{&c[0], 1400, 400}, KanalBildTyp{&c[1], 300, 400}, {&c[2], 1400, 400}});
  std::vector<int> breite;
  for (const auto& x : c)
    breite.push_back(Alle(x, Art::Rahmen).at(0).x2 - Alle(x, Art::Rahmen).at(0).x1);
  // A: (1390 - 20) / 20 / 2 = 34; B: (290 - 20) / 10 / 2 = 13; the one
  // special channel would get 60 but keeps B's 13.
  EXPECT_EQ(breite, (std::vector<int>{34, 13, 13}));
}

TEST_F(KanalStatistik, NoChannelInUseDrawsAxesOnly) {
  for (const auto& x : Fenster()) {
    EXPECT_TRUE(Alle(x, Art::Rahmen).empty());
    EXPECT_EQ(x.Texte().size(), 1u); // the title
    // Just the two axes: with a maximum of 0 there is no scale, so neither grid dots nor value
    // labels are drawn.
    EXPECT_EQ(Alle(x, Art::Linie).size(), 2u);
  }
  // 2.4 GHz pilots count for the top of the scale but get no column.
  Piloten({u"2G4", u"2G4"});
  for (const auto& x : Fenster()) {
    EXPECT_TRUE(Alle(x, Art::Rahmen).empty());
    EXPECT_EQ(x.Texte().size(), 2u); // the title and "1"
  }
}

TEST_F(KanalStatistik, DegenerateRectanglesAndInputsStayDefined) {
  Piloten({u"61", u"61", u"A7"});
  const int max = form.Vorbereiten();
  struct Fall {
    int breite, hoehe, max, menge;
  };
  // The drawing routine gets each size with a maximum and a column count that need not fit the
  // real list, and must cope with all of them. In the row with maximum 1, channel 61 has two
  // pilots: its bar would be 2 * 377 = 754 high and start at 387 - 754 = -367, so it has to be cut
  // off at 10.
  const Fall faelle[] = {{0, 0, max, 20},     {1, 1, max, 20},
                         {-50, -20, max, 20}, {680, 400, 0, 20}, // bars but no scale
                         {680, 400, -3, 20},                     // nonsense maximum
                         {680, 400, 1, 20},                      // a list that outgrew its maximum
                         {680, 400, max, 99}, // more columns asked than the band has
                         {5, 2000, max, 20}};
  for (const Fall& f : faelle)
    for (int band : {BAND_35MHZ_A, BAND_35MHZ_B, BAND_SONDER, 7}) {
      AufzeichnungsCanvas c(680, 400);
      // The routine narrows this value through the reference, so it is set afresh for every chart.
      // Otherwise one tiny chart would affect all later cases.
      int balken = KANAL_BALKEN_FENSTER;
      form.DrawKanalStatistik(0, 0, f.breite, f.hoehe, static_cast<std::uint16_t>(band), f.max,
                              f.menge, balken, 0, c);
      // Even a chart without any area must leave a width of at least 1, as the next chart takes
      // the value over.
      EXPECT_GE(balken, 1);
      // The top line at 10 belongs to a chart 400 high, so the other heights are left out of this
      // check.
      if (f.hoehe == 400) {
        for (const auto& r : Alle(c, Art::Rahmen))
          EXPECT_GE(r.y1, 10) << f.max << " " << band; // never above the top line
      }
    }
  // Band 7 counts as the special channels.
  AufzeichnungsCanvas c(680, 400);
  int balken = KANAL_BALKEN_FENSTER;
  form.DrawKanalStatistik(0, 0, 680, 400, 7, max, 1, balken, 0, c);
  EXPECT_TRUE(c.FindeText(u"A7"));
  EXPECT_EQ(c.Texte().front(), u"Sonderkanäle");
}

// ---------------------------------------------------------------------------
// Grid dots and the printed page

TEST_F(KanalStatistik, DotSpacingFollowsThePenWidth) {
  Piloten({u"61", u"61"});
  struct Fall {
    int blattBreite;
    int abstand, dicke;
  };
  // Spacing and pen width depend on the sheet width, and a small sheet ends up with the same three
  // units and pen 0 as the screen.
  for (const Fall f : {Fall{5000, 12, 3}, Fall{2400, 9, 2}, Fall{800, 3, 0}}) {
    AufzeichnungsCanvas c(f.blattBreite, f.blattBreite * 1414 / 1000);
    form.PrintKanalStatistik(c, c.Breite(), c.Hoehe());
    const auto p = Punkte(c);
    // Makes sure there are dots to look at, because the loop below would pass on an empty list and
    // the comparison after it reads the first two.
    ASSERT_GT(p.size(), 10u);
    for (const auto& e : p) {
      // A dot lies on a horizontal or a vertical grid line, so only one of its coordinates has to
      // be a multiple of the spacing.
      EXPECT_TRUE(e.y1 % f.abstand == 0 || e.x1 % f.abstand == 0);
      EXPECT_EQ(e.StiftDicke, f.dicke);
    }
    // Neighbouring dots on one grid line are exactly one spacing apart.
    EXPECT_EQ(p[1].x1 - p[0].x1, f.abstand) << f.blattBreite;
  }
  // On screen: three pixels.
  const auto c = Fenster();
  const auto p = Punkte(c[0]);
  ASSERT_GT(p.size(), 2u);
  EXPECT_EQ(p[1].x1 - p[0].x1, 3);
  EXPECT_EQ(p[0].StiftDicke, 0);
}

TEST_F(KanalStatistik, PrintStacksTheBandsInUse) {
  // Sheet 1000 x 1400: usable area 50..950 x 70..1330.
  struct Fall {
    std::vector<const char16_t*> kanaele;
    std::vector<std::u16string> titel;
    int hoehe;
  };
  // The usable height of 1260 is shared by the bands in use, less a gap of 4 each: 1260 / 1 - 4 =
  // 1256 and 1260 / 3 - 4 = 416.
  const Fall faelle[] = {
      {{u"182"}, {u"35 MHz B-Band"}, 1256},
      {{u"61", u"182", u"A7"}, {u"35 MHz A-Band", u"35 MHz B-Band", u"Sonderkanäle"}, 416},
      {{u"2G4"}, {}, 0},
  };
  for (const Fall& f : faelle) {
    w->TeilnehmerRootPtr.clear();
    for (const char16_t* k : f.kanaele)
      Pilot(k);
    AufzeichnungsCanvas c(1000, 1400);
    form.PrintKanalStatistik(c, 1000, 1400);
    auto flaechen = Alle(c, Art::Rechteck);
    std::erase_if(flaechen, [](const auto& e) { return e.Pinsel != FARBE_WEISS; }); // bars
    // The white sheet, then one white chart background per band in use.
    ASSERT_GE(flaechen.size(), 1 + f.titel.size());
    EXPECT_EQ(std::vector<int>({flaechen[0].x2, flaechen[0].y2}), std::vector<int>({1000, 1400}));
    for (std::size_t i = 0; i < f.titel.size(); ++i) {
      const auto& h = flaechen[1 + i];
      EXPECT_EQ(h.x1, 50);
      // With three bands the charts start at 70, 490 and 910, and the last one ends at 1326,
      // inside the usable area.
      EXPECT_EQ(h.y1, 70 + static_cast<int>(i) * (f.hoehe + 4));
      EXPECT_EQ(h.y2 - h.y1, f.hoehe);
      EXPECT_EQ(h.Schrift.Name, u"Arial");
      // Integer division from left to right: 126000 / 5200 = 24, and 24 * 80 / 100 = 19. The
      // number of charts does not enter, so the letters are equally large on every sheet of this
      // size.
      EXPECT_EQ(h.Schrift.Hoehe, 1260 * 100 / 5200 * 80 / 100);
      EXPECT_TRUE(c.FindeText(f.titel[i]));
    }
    if (f.titel.empty()) {
      // Pilots on 2,4 GHz alone leave the sheet white, without even a title.
      EXPECT_EQ(c.Texte().size(), 0u);
    }
  }
}

TEST_F(KanalStatistik, PrintClientIsOnePageOnlyWithACompetition) {
  Pilot(u"61");
  // The client works on the form itself, so it follows later changes: once the form has no
  // competition, this same object reports no pages.
  KanalStatDruckClient client(form);
  EXPECT_EQ(client.Seitenzahl(), 1);
  EXPECT_TRUE(client.WaehleSeite(1));
  EXPECT_FALSE(client.WaehleSeite(2));
  EXPECT_EQ(client.JobName(), u"Kanalstatistik drucken");
  struct Ziel : DruckZiel {
    AufzeichnungsCanvas C{707, 1000};
    int Neu = 0;
    Canvas& Leinwand() override { return C; }
    bool NeueSeite() override { return ++Neu, true; }
  } ziel;
  // Five pages are asked for and one exists, so one is printed. A new page is started only between
  // two pages, hence the count of 0.
  EXPECT_EQ(DruckSeitenbereich(client, ziel, 1, 5), 1);
  EXPECT_EQ(ziel.Neu, 0);
  EXPECT_TRUE(ziel.C.FindeText(u"61"));

  // The recalculation passed in runs first.
  int gerechnet = 0;
  form.Neuberechnen = [&](WettbewerbType* x) {
    EXPECT_EQ(x, w.get());
    ++gerechnet;
    TDataKanalForm::InitKanalListe(x);
    TDataKanalForm::KanalBelegungToHeap(x);
  };
  form.PrintKanalStatistik(ziel.C, 707, 1000);
  EXPECT_EQ(gerechnet, 1);

  // The form outlives the body of this test, while the callback holds a reference to the local
  // counter. The callback is therefore removed along with the competition.
  form.SetWettbewerb(nullptr);
  form.Neuberechnen = nullptr;
  EXPECT_EQ(client.Seitenzahl(), 0);
  EXPECT_FALSE(client.WaehleSeite(1));
  AufzeichnungsCanvas leer(100, 100);
  form.PrintKanalStatistik(leer, 100, 100);
  EXPECT_TRUE(leer.Texte().empty());
}

} // namespace
