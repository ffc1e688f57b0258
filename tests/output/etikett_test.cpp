/*
 * Checks label pages for the participants of a competition, from the stored format down to the
 * drawn page. The fixture makes a competition with sixty pilots and a form f; a test changes
 * f.Format, calls MakeSeiten and then reads GetSeiten or draws on a recording canvas that can be
 * searched for texts and rectangles. Drawing and printing use the pages built by the last
 * MakeSeiten, so a changed format or participant list needs that call again. Desktop and program
 * identifiers are set globally for the length of one test.
 */
#include "output/etikett.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

#include "foundation/codec.h"
#include "foundation/l_regist.h"
#include "foundation/platform.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/sortkonstanten.h"
#include "scoring/sortdata.h"
#include "support/wettbewerb.h"

namespace {

namespace fs = std::filesystem;

struct Etiketten : ::testing::Test {
  std::unique_ptr<WettbewerbType> w = TDataWettbewerbForm::WettbewerbNew();
  TEtikettForm f;
  fs::path dir_;
  // SetUp hands over the address of this member, so it has to live until TearDown has set the
  // pointer back to null.
  const L_REGIST_ProgramIdentifierType ids_{u"Aviscor", u"Tessarin", u"1.0"};

  void SetUp() override {
    // mkdtemp replaces the six X in place, so it gets a writable string, and dir_ is read from
    // that string only afterwards.
    std::string muster = (fs::temp_directory_path() / "aviscor-etikett-XXXXXX").string();
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    dir_ = muster;
    platform::SetDesktop(std::make_unique<platform::FolderDesktop>(dir_));
    L_REGIST_SetProgramIdentifiers(&ids_);
    w->Name = u"Pokal";
    w->Datum = {17, 5, 2026};
    // Sixty pilots fill one page and part of a second in the first format (48 + 12) and whole
    // pages in the other two.
    Piloten(60);
  }
  void TearDown() override {
    // Both globals are cleared first, since ids_ and the folder behind the desktop are about to
    // go.
    L_REGIST_SetProgramIdentifiers(nullptr);
    platform::SetDesktop(nullptr);
    // With an error code remove_all reports a failure there and does not throw, so TearDown runs
    // to its end.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Replaces all participants by n new ones. The padding to two digits makes the order by name
  // equal the order by number: Pilot02 comes before Pilot10, while Pilot2 would come after it.
  void Piloten(int n) {
    w->TeilnehmerRootPtr.clear();
    testsupport::Wettbewerb b(*w);
    for (int i = 1; i <= n; ++i)
      b.Pilot(i, u"Pilot" + L_STR_FillLeftWithO(L_STR_CnvIntegerToStr(i), 2))
          .Vorname(u"Max")
          .Kanal(u"61")
          .Gruppe(0, 1, 1);
    TSortDataForm::SortAll(w.get());
  }
  // One entry per page with its number of labels, so a single comparison covers page count and
  // filling.
  std::vector<int> Belegung() const {
    std::vector<int> n;
    for (const EtikettSeiteTyp& s : f.GetSeiten())
      n.push_back(static_cast<int>(s.EtikettRootPtr.size()));
    return n;
  }
};

TEST_F(Etiketten, DefaultFormatsOnA4) {
  struct Fall {
    int Format, ErsteZeile, Zeilen, Spalten;
    std::vector<int> Belegung;
  };
  // Rows times columns give the labels of a page: 12 x 4 = 48 leaves 12 for page two, 6 x 2 = 12
  // makes five pages, 4 x 1 = 4 makes fifteen. The round brackets in the last case mean fifteen
  // fours, where braces would mean the two values 15 and 4.
  for (const Fall& fall : std::vector<Fall>{{0, 0, 12, 4, {48, 12}},
                                            {1, 1, 6, 2, {12, 12, 12, 12, 12}},
                                            {2, 1, 4, 1, std::vector<int>(15, 4)}}) {
    SCOPED_TRACE(fall.Format);
    f.Format.AktFormat = fall.Format;
    const EtikettRasterTyp r = TEtikettForm::Raster(f.Format);
    EXPECT_EQ(r.ErsteZeile, fall.ErsteZeile);
    EXPECT_EQ(r.AnzZeilen, fall.Zeilen);
    EXPECT_EQ(r.ErsteSpalte, 0);
    EXPECT_EQ(r.AnzSpalten, fall.Spalten);
    f.MakeSeiten(w.get(), SORT_STARTNR);
    EXPECT_EQ(Belegung(), fall.Belegung);
  }
  // Format 2: rows 2 to 7 of the sheet, two labels each, in reading order.
  f.Format.AktFormat = 1;
  f.MakeSeiten(w.get(), SORT_STARTNR);
  const auto& e = f.GetSeiten()[0].EtikettRootPtr;
  // Row and column numbers count from zero: first row 1 and six rows end at index 6.
  EXPECT_EQ(e.front().ZeilenNr, 1);
  EXPECT_EQ(e.back().ZeilenNr, 6);
  EXPECT_EQ(e[1].SpaltenNr, 1);
  EXPECT_EQ(e[1].TeilnehmerPtr->StartNr, 2);
  // Page one holds the start numbers 1 to 12, so page two opens with 13.
  EXPECT_EQ(f.GetSeiten()[1].EtikettRootPtr.front().TeilnehmerPtr->StartNr, 13);
  EXPECT_EQ(e[0].Kanal, u"61");
}

TEST_F(Etiketten, ValuesShownAndReadBackKeepTheirStoredValue) {
  // Lengths are whole hundredths of a millimetre, factors whole thousandths.
  EXPECT_EQ(TEtikettForm::CnvMillimeterToString(4572), u"45.72 mm");
  EXPECT_EQ(TEtikettForm::CnvMillimeterToString(5), u"0.05 mm");
  EXPECT_EQ(TEtikettForm::CnvMillimeterToString(-250), u"-2.50 mm");
  EXPECT_EQ(TEtikettForm::CnvFaktorToString(1000), u" 1.0");
  // A number without a unit is taken as centimetres: 50 cm are 500.00 mm, stored as 50000, while
  // "50 mm" gives 5000. Text without a number gives 0.
  EXPECT_EQ(TEtikettForm::CnvStringToMillimeter(u"50"), 50000);
  EXPECT_EQ(TEtikettForm::CnvStringToMillimeter(u"50 mm"), 5000);
  EXPECT_EQ(TEtikettForm::CnvStringToMillimeter(u"4,572cm"), 4572);
  EXPECT_EQ(TEtikettForm::CnvStringToMillimeter(u"Unsinn"), 0);
  // Showing a value and reading it back must not change it, otherwise merely opening and
  // confirming the settings would move the layout.
  for (std::int32_t v : {0, 1, 99, 120, 2117, 4572, 21000, -250, 99999999})
    EXPECT_EQ(TEtikettForm::CnvStringToMillimeter(TEtikettForm::CnvMillimeterToString(v)), v) << v;
  for (std::int32_t v : {1, 999, 1000, 1234, 99999})
    EXPECT_EQ(TEtikettForm::CnvStringToFaktor(TEtikettForm::CnvFaktorToString(v)), v) << v;
  EXPECT_EQ(TEtikettForm::Tabtitel(TEtikettForm::DefaultFormat().Abmessungen[0]),
            u"46x21mm 4-reihig");
  EXPECT_EQ(TEtikettForm::Millimeter(21.17), 2117);
}

TEST_F(Etiketten, SettingsStoreValuesAbsentNegativeHugeAndWrittenBack) {
  f.ReadRegistry();
  EXPECT_EQ(f.Format.Abmessungen, TEtikettForm::DefaultFormat().Abmessungen);
  // The number in the key counts from one, so Etikett2 lands in Abmessungen[1]. Odd sizes are kept
  // as stored, but a format index of 7 falls back to 0 and 99 labels across come out as 6 columns.
  L_REGIST_SetIntegerValue(u"Etikett2Breite", HKEY_CURRENT_USER, -400);
  L_REGIST_SetIntegerValue(u"Etikett2AnzahlReihen", HKEY_CURRENT_USER, 99);
  L_REGIST_SetIntegerValue(u"PapierHoehe", HKEY_CURRENT_USER, 2147483646);
  L_REGIST_SetIntegerValue(u"FaktorY", HKEY_CURRENT_USER, 0);
  L_REGIST_SetIntegerValue(u"AktFormatIndex", HKEY_CURRENT_USER, 7);
  f.ReadRegistry();
  EXPECT_EQ(f.Format.Abmessungen[1].Breite, -400);
  EXPECT_EQ(f.Format.PapierHoehe, 2147483646);
  EXPECT_EQ(f.Format.AktFormat, 0);
  EXPECT_EQ(TEtikettForm::GetAnzahlSpalten(f.Format.Abmessungen[1]), 6);
  // Whatever was read, building and drawing end.
  for (int format = 0; format < 3; ++format) {
    f.Format.AktFormat = format;
    EXPECT_GE(f.MakeSeiten(w.get(), SORT_NAME), 1);
    AufzeichnungsCanvas c(707, 1000);
    f.DrawImage(c, 707, true, 1000);
  }

  f.Format.FaktorX = 1234;
  f.Format.Abmessungen[2].UntererAbstand = 321;
  f.Format.AktFormat = 2;
  f.WriteRegistry();
  // A second form reads the values, so they must have passed through the store and cannot come
  // from the memory of f.
  TEtikettForm g;
  g.ReadRegistry();
  EXPECT_EQ(g.Format.FaktorX, 1234);
  EXPECT_EQ(g.Format.Abmessungen, f.Format.Abmessungen);
  EXPECT_EQ(g.Format.Sperrbereich, f.Format.Sperrbereich);
  EXPECT_EQ(g.Format.AktFormat, 2);
}

TEST_F(Etiketten, RefusedLayoutsNameTheFieldAndNeverDivideByZero) {
  struct Fall {
    void (*Aendern)(FormatTyp&);
    const char16_t* Wort;
    int Seiten;
  };
  // Sixty pages mean one label each, two pages the usual 48 + 12. The spacing of -2117 cancels the
  // label height of 21.17 mm, so the step from row to row becomes 0.
  for (const Fall& fall : std::vector<Fall>{
           {[](FormatTyp& x) { x.Abmessungen[0].Breite = 0; }, u"Breite des Etiketts", 2},
           {[](FormatTyp& x) { x.Abmessungen[0].Hoehe = -1; }, u"Höhe des Etiketts", 60},
           {[](FormatTyp& x) { x.Abmessungen[0].UntererAbstand = -2117; }, u"unterer Abstand", 60},
           {[](FormatTyp& x) { x.PapierBreite = 1250; }, u"Papierbreite", 2},
           {[](FormatTyp& x) { x.PapierHoehe = 0; }, u"Papierhöhe", 60},
           {[](FormatTyp& x) { x.FaktorX = 0; }, u"Breitenfaktor", 2},
           {[](FormatTyp& x) { x.FaktorY = -1000; }, u"Höhenfaktor", 2}}) {
    // Starting from the default each time leaves just one field wrong per case; the empty message
    // before the change proves that.
    f.Format = TEtikettForm::DefaultFormat();
    EXPECT_EQ(TEtikettForm::PruefeFormat(f.Format), u"");
    fall.Aendern(f.Format);
    const u16 meldung = TEtikettForm::PruefeFormat(f.Format);
    SCOPED_TRACE(U16ToUtf8(meldung));
    EXPECT_NE(meldung.find(fall.Wort), u16::npos);
    // The layout code still ends: without a usable row one label a page.
    EXPECT_EQ(f.MakeSeiten(w.get(), SORT_NAME), fall.Seiten);
    AufzeichnungsCanvas c(707, 1000);
    f.DrawImage(c, 707, false, 1000);
    f.DrawImageAufBlatt(c, 707, 1000);
  }
}

TEST_F(Etiketten, LabelTextsAndHighlightedStartNumber) {
  Piloten(3);
  w->TeilnehmerRootPtr.front()->Kanal[1] = u"182";
  f.MakeSeiten(w.get(), SORT_STARTNR);
  AufzeichnungsCanvas c(2100, 2970);
  f.DrawImage(c, 2100, false, 2970);
  for (const char16_t* t :
       {u"2026", u"Pokal", u"Pilot01 Max", u"Start", u"Kanal", u"1", u"  61 ", u" 182 "})
    EXPECT_NE(c.FindeText(t), nullptr) << U16ToUtf8(t);
  // Channels padded to four characters shrink alike.
  EXPECT_EQ(c.FindeText(u" 182 ")->Schrift.Hoehe, c.FindeText(u"  61 ")->Schrift.Hoehe);
  EXPECT_FALSE(c.FindeText(u"1")->Deckend);

  // Without the smaller channels the text is the bare "61"; a highlighted number gets a blank on
  // both sides and is drawn opaque, white on black. The new canvas keeps the earlier texts out of
  // the search.
  f.KanaeleKleiner = false;
  f.StartnummernHervorheben = true;
  AufzeichnungsCanvas h(2100, 2970);
  f.DrawImage(h, 2100, false, 2970);
  EXPECT_NE(h.FindeText(u"61"), nullptr);
  const auto* nr = h.FindeText(u" 1 ");
  ASSERT_NE(nr, nullptr);
  EXPECT_TRUE(nr->Deckend);
  EXPECT_EQ(nr->Schrift.Farbe, FARBE_WEISS);
  EXPECT_EQ(nr->Pinsel, FARBE_SCHWARZ);

  // The year keeps its width; the right edge of the first label's inner area.
  const auto* jahr = h.FindeText(u"2026");
  const auto* start = h.FindeText(u"Start");
  EXPECT_LT(start->x1, jahr->x1);
}

TEST_F(Etiketten, TwoPointFourGigahertzAndAThreeDigitStartNumberReadAsOnTheLists) {
  Piloten(1);
  TeilnehmerType* t = w->TeilnehmerRootPtr.front();
  t->StartNr = 110;
  t->Kanal[1] = u"2G4";
  for (bool kleiner : {true, false}) {
    f.KanaeleKleiner = kleiner;
    f.MakeSeiten(w.get(), SORT_STARTNR);
    AufzeichnungsCanvas c(2100, 2970);
    f.DrawImage(c, 2100, false, 2970);
    // "2,4GHz" is longer than the four characters channels are padded to, so the smaller form only
    // gains its closing blank.
    EXPECT_NE(c.FindeText(kleiner ? u"2,4GHz " : u"2,4GHz"), nullptr) << kleiner;
    const auto* nr = c.FindeText(u"110");
    const auto* kanal = c.FindeText(u"Kanal");
    ASSERT_TRUE(nr && kanal);
    EXPECT_LT(nr->x2, kanal->x1) << "the number touches \"Kanal\"";
  }
}

// A target whose page is the whole sheet (a PDF) or a printer's printable area.
struct BlattZiel : DruckZiel {
  explicit BlattZiel(bool Ganz) : ganz(Ganz) {}
  AufzeichnungsCanvas C{2100, 2970}; // a tenth of a millimetre per pixel
  bool ganz;
  Canvas& Leinwand() override { return C; }
  // The target accepts each new page but keeps drawing on the same canvas.
  bool NeueSeite() override { return true; }
  bool GanzesBlatt() const override { return ganz; }
};

TEST_F(Etiketten, OnAWholeSheetTheLabelsSitWhereTheyAreOnPaper) {
  f.MakeSeiten(w.get(), SORT_STARTNR);
  EtikettDruckClient client(f);
  // The loop does not stop at a hit, so the rectangle recorded last is returned, or null if there
  // is none. The pointer leads into the canvas and is valid as long as its recording is.
  auto ersteEtikett = [](const AufzeichnungsCanvas& c) {
    const AufzeichnungsCanvas::Eintrag* e = nullptr;
    for (const auto& x : c.Aufzeichnung)
      if (x.Typ == AufzeichnungsCanvas::Art::Rechteck) e = &x;
    return e;
  };
  BlattZiel blatt(true), drucker(false);
  ASSERT_EQ(DruckSeitenbereich(client, blatt, 1, 1), 1);
  // 9.90 mm from the left edge, 21.41 mm from the top, 45.72 x 21.17 mm.
  const auto* e = ersteEtikett(blatt.C);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->x1, 99);
  EXPECT_EQ(e->y1, 214);
  // One pixel of tolerance allows for rounding: 45.72 mm are 457.2 pixels, 21.17 mm are 211.7.
  EXPECT_NEAR(e->x2 - e->x1, 457, 1);
  EXPECT_NEAR(e->y2 - e->y1, 212, 1);
  // On a printer the page starts at the strips.
  ASSERT_EQ(DruckSeitenbereich(client, drucker, 1, 1), 1);
  EXPECT_LT(ersteEtikett(drucker.C)->x1, 99);
}

TEST_F(Etiketten, NoParticipantsGiveOneEmptyPageAndPagingStaysInside) {
  Piloten(0);
  EXPECT_EQ(f.MakeSeiten(w.get(), SORT_NAME), 1);
  EXPECT_TRUE(f.GetSeiten()[0].EtikettRootPtr.empty());
  EXPECT_FALSE(f.SetNextPage());
  EXPECT_EQ(f.MakeSeiten(nullptr, SORT_NAME), 1);
  Piloten(60);
  EXPECT_EQ(f.MakeSeiten(w.get(), SORT_NAME), 2);
  // Pages count from 1. A step past either end or a jump to page 3 of 2 returns false and leaves
  // the current page as it was.
  EXPECT_TRUE(f.SetNextPage());
  EXPECT_FALSE(f.SetNextPage());
  EXPECT_TRUE(f.SetPreviousPage());
  EXPECT_FALSE(f.SetPage(3));
  EXPECT_EQ(f.GetPage(), 1);
  // A fly-off shown in the window still gives every pilot his label.
  w->AnzDurchgaenge = 6;
  // Only eight pilots have a group in round 6, yet sixty labels on two pages are expected, and the
  // shown round must still be 6 afterwards.
  for (TeilnehmerType& t : w->TeilnehmerRootPtr)
    t.Gruppe[6] = t.EdvNr <= 8 ? 1 : 0;
  w->DurchgangNr = 6;
  TSortDataForm::SortAll(w.get());
  EXPECT_EQ(f.MakeSeiten(w.get(), SORT_NAME), 2);
  EXPECT_EQ(w->DurchgangNr, 6);
  EtikettDruckClient client(f);
  EXPECT_EQ(client.JobName(), u"Etiketten drucken");
  // The print client asks the form each time, so clearing the form also brings its page count to
  // 0. InitEtikett fills the three format names again.
  f.DoneEtikett();
  EXPECT_EQ(client.Seitenzahl(), 0);
  EXPECT_TRUE(f.Format.Namen.empty());
  f.InitEtikett();
  EXPECT_EQ(f.Format.Namen.size(), 3u);
}

} // namespace
