/*
 * Checks the HTML result pages and, beside them, the CSV table of the same competition. Most tests
 * load the small example with Klein, change some fields and build the page as encoded bytes with
 * Seite or as decoded text with SeiteText, then search it for cells, anchors and links. Others
 * call single export steps and look at the lines these append. The embedding tests feed pages back
 * in, where two marker comments bound the part that is taken over. Files are written to temporary
 * folders named after the process.
 */
#include "foundation/platform.h"
#include "output/htmlexport.h"
#include "output/seiteneinbettung.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "foundation/codec.h"
#include "model/datadef.h"
#include "model/datawertung.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "output/csvexport.h"
#include "persistence/importdurchgang.h"
#include "persistence/loadwettbewerb.h"
#include "persistence/savewettbewerb.h"
#include "scoring/calcwertung.h"
#include "scoring/sortdata.h"
#include "support/meldungen.h"

namespace {

namespace fs = std::filesystem;

// Leads into the source tree, so an update run rewrites the stored files there.
const std::string Golden = std::string(AVISCOR_SOURCE_DIR) + "/tests/output/golden/";

// Loads the example and calculates its scores. EXPECT is used because ASSERT cannot stand in a
// function that returns a value; a failed load therefore comes back as null.
std::unique_ptr<WettbewerbType> Klein() {
  auto w = TLoadWettbewerbForm::WettbewerbFileLoad(Utf8ToU16(Golden + "klein.wtb"));
  EXPECT_TRUE(w);
  if (w) TCalcWertungForm::CalcWertung(w.get());
  return w;
}

// Binary mode keeps CR LF as it is in the file. A file that cannot be opened gives an empty
// string.
std::string Lesen(const std::string& Datei) {
  std::ifstream f(Datei, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Compares with a stored file; AVISCOR_GOLDEN_UPDATE=1 rewrites it instead.
void VergleicheGolden(const std::string& Name, const std::string& Bytes) {
  // Only the presence of the variable counts, not its value, and in this mode nothing is compared.
  if (std::getenv("AVISCOR_GOLDEN_UPDATE")) {
    std::ofstream(Golden + Name, std::ios::binary) << Bytes;
    return;
  }
  EXPECT_EQ(Bytes, Lesen(Golden + Name)) << Name;
}

// Builds the page with a new form each time and returns it encoded, so the choice of character set
// is part of what the callers see.
std::string Seite(WettbewerbType* W, const HtmlExportOptionen& Opt = {}) {
  THtmlExportForm f;
  f.Optionen = Opt;
  return HtmlSeiteKodieren(f.HtmlExportZeilen(W));
}

// Decodes the bytes again and joins the lines with a plain line feed, so a search text can run
// over several lines.
std::u16string SeiteText(WettbewerbType* W, const HtmlExportOptionen& Opt = {}) {
  std::u16string t;
  for (const auto& z : HtmlSeiteDekodieren(Seite(W, Opt)))
    t += z + u"\n";
  return t;
}

bool Enthaelt(const std::u16string& Text, std::u16string_view Teil) {
  return Text.find(Teil) != std::u16string::npos;
}

// The first entry in list order that has a number and a place, which need not be the winner. The
// pointer leads into the competition; null if no entry qualifies.
TeilnehmerType* Erster(WettbewerbType* W) {
  for (TeilnehmerType& t : W->TeilnehmerRootPtr)
    if (t.EdvNr > 0 && t.PlatzNr > 0) return &t;
  return nullptr;
}

} // namespace

TEST(HtmlExport, ExamplePagesMatchTheStoredFilesByteForByte) {
  auto w = Klein();
  ASSERT_TRUE(w);
  VergleicheGolden("klein_ergebnis.html", Seite(w.get()));
  HtmlExportOptionen ohne;
  // With scores, links and statistics switched off the page must match a stored file of its own.
  ohne.Wertung = ohne.Link = ohne.TwLink = ohne.Statistik = false;
  VergleicheGolden("klein_ergebnis_schlicht.html", Seite(w.get(), ohne));
  VergleicheGolden("klein_ergebnis.csv",
                   TExportForm::ErgebnisExcelBytes(
                       TExportForm::ErgebnisExcelPreview(w.get(), CsvExportOptionen{})));
}

TEST(HtmlExport, PageIsWindows1252WithCrLfAndMarkers) {
  auto w = Klein();
  const std::string s = Seite(w.get());
  // The example has no character outside windows-1252, so the page carries no byte order mark.
  EXPECT_FALSE(s.starts_with("\xEF\xBB\xBF"));
  EXPECT_NE(s.find("charset=windows-1252"), std::string::npos);
  // Compares the first line feed with the first CR LF. With no line end at all both searches give
  // npos, and npos + 1 wraps to 0, so that case fails too.
  EXPECT_EQ(s.find("\n"), s.find("\r\n") + 1);
  for (std::size_t p = s.find('\n'); p != std::string::npos; p = s.find('\n', p + 1))
    ASSERT_EQ(s[p - 1], '\r');
  // These two markers are what the embedding looks for; with other wording in the page its body
  // would no longer be found.
  EXPECT_NE(s.find(" <!-- Ende Kopftext -->\r\n"), std::string::npos);
  EXPECT_NE(s.find(" <!-- Anfang Fusstext -->\r\n"), std::string::npos);
  EXPECT_TRUE(s.ends_with("</html>\r\n"));
}

TEST(HtmlExport, TextsFromTheCompetitionComeBackAsText) {
  auto w = Klein();
  TeilnehmerType* t = Erster(w.get());
  ASSERT_TRUE(t);
  // Name, club and competition name all hold characters with a meaning in HTML. They must arrive
  // as entities, in attributes such as the anchor name as well as in the cells.
  t->Name.NachnameStr = u"<script>alert(1)</script>";
  t->Name.VornameStr = u"";
  t->Verein = u"Müller & Söhne";
  w->Name = u"\"A\" & B";
  const std::u16string s = SeiteText(w.get());
  EXPECT_FALSE(Enthaelt(s, u"<script>"));
  EXPECT_TRUE(Enthaelt(s, u"&lt;script&gt;alert(1)"));
  EXPECT_TRUE(Enthaelt(s, u"Müller &amp; Söhne"));
  EXPECT_TRUE(Enthaelt(s, u"width:738pt'>&quot;A&quot; &amp; B</td>"));
  // Anchors and the links to them are built alike, so they still meet.
  EXPECT_TRUE(Enthaelt(s, u"<a name=\"&quot;A&quot;_&amp;_B_ErgebnisListe_Teilnehmer_" +
                              StrInt(t->EdvNr) + u"\""));
  EXPECT_TRUE(Enthaelt(s, u"<title>&quot;A&quot; &amp; B - Ergebnisliste</title>"));
  // The link and the anchor of the same round list must both carry the escaped name, since a
  // difference in one character would leave the link without a target.
  EXPECT_TRUE(Enthaelt(s, u"<a href=\"#&quot;A&quot;_&amp;_B_WertungsListe_Durchgang_1_Gruppe_"));
  EXPECT_TRUE(Enthaelt(s, u"<a name=\"&quot;A&quot;_&amp;_B_WertungsListe_Durchgang_1_Gruppe_"));
  const std::string bytes = Seite(w.get());
  EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF"));
  // In windows-1252 ü is the single byte FC and ö is F6, which shows that the text was not written
  // as UTF-8.
  EXPECT_NE(bytes.find("M\xFCller &amp; S\xF6hne"), std::string::npos);
}

TEST(HtmlExport, APolishNameMakesThePageUtf8) {
  auto w = Klein();
  // Ł does not exist in windows-1252, so one name switches the whole page to UTF-8 with a byte
  // order mark. The letter is then the two bytes C5 81.
  Erster(w.get())->Name.NachnameStr = u"Łukasiewicz";
  const std::string s = Seite(w.get());
  ASSERT_TRUE(s.starts_with("\xEF\xBB\xBF"));
  EXPECT_NE(s.find("charset=utf-8"), std::string::npos);
  EXPECT_EQ(s.find("charset=windows-1252"), std::string::npos);
  EXPECT_NE(s.find("\xC5\x81ukasiewicz"), std::string::npos);
  EXPECT_TRUE(Enthaelt(SeiteText(w.get()), u"Łukasiewicz"));
}

TEST(HtmlExport, ResultListCells) {
  auto w = Klein();
  TeilnehmerType* t = Erster(w.get());
  WertungType* r1 =
      TSortDataForm::GetWertungPtr(w.get(), &*w->DurchgangRootPtr.begin(), t->EdvNr, false);
  ASSERT_TRUE(r1);
  THtmlExportForm f;
  HtmlZeilen z;
  // ExportErgebnis is called directly here, without HtmlExportZeilen, so the column widths are
  // worked out first.
  f.MakeSpaltenBreite(w.get(), LISTENTYP_ERGEBNISLISTE);

  struct Fall {
    double Ergebnis;
    int Straf;
    bool Streichbar;
    std::u16string_view Zelle;
  } faelle[] = {
      {987.5, 0, true, u"x:num=\"987.5\"><a href=\"#"},
      {987.5, 0, false, u"x:num=\"!987.5\"><a href=\"#"},
      {1000, 10, true, u"x:num=\"990\">"},
      {12345678, 0, true, u"x:num=\"#######\">"},
  };
  // The x:num attribute carries the score less the penalty, 1000 - 10 = 990, with a decimal point.
  // A score that cannot be dropped gets "!" in front, and 12345678 is too wide and becomes a row
  // of "#".
  for (const Fall& c : faelle) {
    r1->ErgebnisPunkte = c.Ergebnis;
    r1->Strafpunkte = c.Straf;
    r1->KannStreicherSein = c.Streichbar;
    z.clear();
    f.ExportErgebnis(w.get(), z, true);
    std::u16string s;
    for (const auto& l : z)
      s += l + u"\n";
    EXPECT_TRUE(Enthaelt(s, c.Zelle)) << U16ToUtf8(std::u16string(c.Zelle));
  }
  // The loop left 12345678 in the record, so the normal score is put back. The visible text then
  // has a decimal comma, unlike x:num.
  r1->ErgebnisPunkte = 987.5;
  r1->Strafpunkte = 0;
  r1->KannStreicherSein = true;
  z.clear();
  f.ExportErgebnis(w.get(), z, true);
  std::u16string s;
  for (const auto& l : z)
    s += l + u"\n";
  EXPECT_TRUE(Enthaelt(s, u">987,5</a></td>"));

  // A fly-off total shows the preliminary total, "+" and the fly-off sum.
  t->Punkte = 987.5;
  t->PunkteEndrunde = 1000;
  z.clear();
  f.ExportErgebnis(w.get(), z, false);
  s.clear();
  for (const auto& l : z)
    s += l + u"\n";
  EXPECT_TRUE(Enthaelt(s, u"x:num=\"987.5+1000\">987,5+1000</td>"));

  // A moved flight links to the round and group it was flown in.
  t->ReflyDurchg[1] = ReflyDurchgType{1, 3, 2, 4};
  z.clear();
  f.ExportErgebnis(w.get(), z, true);
  s.clear();
  for (const auto& l : z)
    s += l + u"\n";
  EXPECT_TRUE(Enthaelt(s, u"WertungsListe_Durchgang_3_Gruppe_2\">987,5</a>"));
}

TEST(HtmlExport, NamesakesHaveAnchorsOfTheirOwnAndEveryLinkMeetsOne) {
  auto w = Klein();
  std::vector<TeilnehmerType*> p;
  for (TeilnehmerType& t : w->TeilnehmerRootPtr)
    if (t.EdvNr > 0) p.push_back(&t);
  ASSERT_GE(p.size(), 3u);
  // Three pilots now share one name, so only the EdvNr can keep their anchors apart.
  p[1]->Name = p[0]->Name;
  p[2]->Name = p[0]->Name;
  const std::u16string s = SeiteText(w.get());
  std::set<std::u16string> anker;
  const std::u16string name = u"<a name=\"", ziel = u"<a href=\"#";
  for (std::size_t i = s.find(name); i != std::u16string::npos; i = s.find(name, i + 1)) {
    // Starts behind the search text and reads up to the next quotation mark. That mark does end
    // the name, because a quotation mark inside it is written as &quot;.
    const std::size_t a = i + name.size();
    const std::u16string n = s.substr(a, s.find(u'"', a) - a);
    // Every header row marks the print area, as the spreadsheet expects.
    if (n != u"Print_Area") {
      // insert reports false in second when the name was already there, which reveals a doubled
      // anchor.
      EXPECT_TRUE(anker.insert(n).second) << U16ToUtf8(n);
    }
  }
  for (const TeilnehmerType* t : {p[0], p[1], p[2]})
    EXPECT_TRUE(anker.contains(u"F3J-Wettbewerb_Auenstein_2026_ErgebnisListe_Teilnehmer_" +
                               StrInt(t->EdvNr)));
  // The place anchor of the overall ranking is the only target outside.
  for (std::size_t i = s.find(ziel); i != std::u16string::npos; i = s.find(ziel, i + 1)) {
    const std::size_t a = i + ziel.size();
    const std::u16string z = s.substr(a, s.find(u'"', a) - a);
    if (!z.starts_with(u"Gesamtliste_")) {
      EXPECT_TRUE(anker.contains(z)) << U16ToUtf8(z);
    }
  }
}

// Anchors and link targets of a page, by name.
struct Verweise {
  // Both lists follow the order of the page and keep duplicates, so a caller can still notice an
  // anchor that appears twice.
  std::vector<std::u16string> Anker, Ziele;
};
Verweise VerweiseIn(const std::u16string& s) {
  Verweise v;
  // One loop serves both kinds: each pair joins a search text with the list in v that takes its
  // hits.
  for (auto [muster, liste] : {std::pair{std::u16string(u"<a name=\""), &v.Anker},
                               std::pair{std::u16string(u"<a href=\"#"), &v.Ziele}})
    for (std::size_t i = s.find(muster); i != std::u16string::npos; i = s.find(muster, i + 1)) {
      const std::size_t a = i + muster.size();
      liste->push_back(s.substr(a, s.find(u'"', a) - a));
    }
  return v;
}

TEST(HtmlExport, AnOverallRankingEmbedsItsCompetitionsAndEveryLinkMeetsItsPilot) {
  // The process number in the folder name keeps test runs at the same time apart.
  const fs::path ordner =
      fs::temp_directory_path() / ("aviscor-html-gw-" + std::to_string(::getpid()));
  fs::create_directories(ordner);
  const std::string ex = std::string(AVISCOR_SOURCE_DIR) + "/examples/";
  // The test saves the competition again and writes a page beside it, so it works on a copy and
  // leaves the example as it is.
  fs::copy_file(ex + "f3b_a.wtb", ordner / "f3b_a.wtb");
  auto teil = TLoadWettbewerbForm::WettbewerbFileLoad(Utf8ToU16((ordner / "f3b_a.wtb").string()));
  auto gesamt = TLoadWettbewerbForm::WettbewerbFileLoad(Utf8ToU16(ex + "gesamtwertung.wtb"));
  ASSERT_TRUE(teil && gesamt);
  // Two namesakes in the single competition: each keeps his own anchor.
  std::vector<TeilnehmerType*> p;
  for (TeilnehmerType& t : teil->TeilnehmerRootPtr)
    if (t.EdvNr > 0) p.push_back(&t);
  ASSERT_GE(p.size(), 2u);
  p[1]->Name = p[0]->Name;
  THtmlExportForm f;
  f.Optionen.TwLink = true;
  f.DateiNameStr = Utf8ToU16((ordner / "f3b_a.html").string());
  u16 fehler;
  // The page is exported before the competition is saved, since a successful export also enters
  // the page's file name in the competition.
  ASSERT_TRUE(f.HtmlExportExec(teil.get(), &fehler)) << U16ToUtf8(fehler);
  ASSERT_TRUE(SaveWettbewerbForm().DatenWettbewerbSave(
      teil.get(), Utf8ToU16((ordner / "f3b_a.wtb").string()), 3));
  // Takes the saved single competition into round 1 of the overall ranking, so its scores there
  // have an embedded page to lead to.
  ASSERT_TRUE(TImportDurchgangForm::DatenWettbewerbImportDurchgang(
                  gesamt.get(), Utf8ToU16((ordner / "f3b_a.wtb").string()), 1)
                  .Ausgefuehrt);

  THtmlExportForm g;
  // The defaults come first, then the list of pages to embed is read; Import must be on after
  // that, or the page would hold no embedded part to check.
  g.SetzeStandardOptionen(gesamt.get());
  g.LiesImportListen(gesamt.get());
  ASSERT_TRUE(g.Optionen.Import);
  std::u16string s;
  for (const auto& z : g.HtmlExportZeilen(gesamt.get()))
    s += z + u"\n";
  const Verweise v = VerweiseIn(s);
  std::set<std::u16string> anker;
  for (const std::u16string& a : v.Anker)
    if (a != u"Print_Area") {
      EXPECT_TRUE(anker.insert(a).second) << U16ToUtf8(a);
    }
  int insTeil = 0, insGesamt = 0;
  for (const std::u16string& z : v.Ziele) {
    EXPECT_TRUE(anker.contains(z)) << U16ToUtf8(z);
    // Counts links to a pilot's line in the embedded result list, leaving out those that begin
    // with the overall ranking's own name. That name is changed as in the links, blanks to
    // underlines and then escaped, or the comparison would never match.
    insTeil += z.find(u"ErgebnisListe_Teilnehmer_") != std::u16string::npos &&
               !z.starts_with(HtmlText(BlankZuUnderline(gesamt->Name)));
    insGesamt += z.starts_with(u"Gesamtliste_Teilnehmer_");
  }
  // The round scores of the overall ranking lead into the embedded page, its
  // partial results back to the overall ranking's places.
  EXPECT_GT(insTeil, 10);
  EXPECT_GT(insGesamt, 10);
  fs::remove_all(ordner);
}

TEST(HtmlExport, ARoundOnlyOpenedIsEmptyNotAFlownZero) {
  auto w = Klein();
  // A placed pilot without a refly in round 1, whose record then holds nothing.
  TeilnehmerType* t = nullptr;
  // There is no break, so t ends up as the last pilot that fits.
  for (TeilnehmerType& x : w->TeilnehmerRootPtr)
    if (x.EdvNr > 0 && x.PlatzNr > 0 &&
        !TDataWertungForm::GetPtr(w->WertungRootPtr, 1, x.EdvNr, 1, false))
      t = &x;
  ASSERT_TRUE(t);
  WertungType* r1 = TDataWertungForm::GetPtr(w->WertungRootPtr, 1, t->EdvNr, 0, false);
  ASSERT_TRUE(r1);
  // All raw values and all round values of the record go to 0, while the record itself stays. This
  // is the state that must read as not flown.
  for (double& v : r1->WertungPunktr)
    v = 0;
  for (double& v : r1->WertungDurchg)
    v = 0;
  w->CalcWertung = true;
  const HtmlZeilen z = HtmlSeiteDekodieren(Seite(w.get()));
  const std::u16string anker =
      u"<a name=\"F3J-Wettbewerb_Auenstein_2026_ErgebnisListe_Teilnehmer_" + StrInt(t->EdvNr);
  // The search text ends with the number, without the closing quotation mark, and the first line
  // that contains it is taken.
  const auto zeile =
      std::find_if(z.begin(), z.end(), [&](const u16& l) { return Enthaelt(l, anker); });
  // Guards the access to the lines behind it: if nothing was found the distance is 0 and the test
  // stops here.
  ASSERT_GT(std::distance(zeile, z.end()), std::ptrdiff_t{5});
  // Name, club, federation, then round 1.
  EXPECT_EQ(*(zeile + 3), u"  <td class=xl26 align=right></td>");
  // The next cell must still hold a number, so only the opened round is blank and not the whole
  // line.
  EXPECT_TRUE(Enthaelt(*(zeile + 4), u"x:num"));

  CsvExportOptionen opt;
  const auto v = TExportForm::ErgebnisExcelPreview(w.get(), opt);
  // Row 0 is left out, and the pilot is found by his full name in column 2. Columns 6 and 7 must
  // be blank as on the page, while column 9 still has a value.
  for (int r = 1; r < v.RowCount(); ++r)
    if (v.Text(r, 2) == TDataDefForm::CnvNameTypToNameStr(&t->Name, true)) {
      EXPECT_EQ(v.Text(r, 6), u"");
      EXPECT_EQ(v.Text(r, 7), u"");
      EXPECT_FALSE(v.Text(r, 9).empty());
    }
}

TEST(HtmlExport, LongHeadersSplitAndTimeLabels) {
  auto w = Klein();
  // "1. Vorrunde" fits into one header cell, but "10. Vorrunde" is too long and is split into
  // "10." and "Vorrunde" in two cells.
  w->AnzVorrunden = 10;
  w->AnzDurchgaenge = 10;
  w->AnzSeniorenFlyOff = 0;
  THtmlExportForm f;
  HtmlZeilen z;
  f.MakeSpaltenBreite(w.get(), LISTENTYP_ERGEBNISLISTE);
  f.ExportErgebnis(w.get(), z, false);
  std::u16string s;
  for (const auto& l : z)
    s += l + u"\n";
  EXPECT_TRUE(Enthaelt(s, u"<td class=xl29 align=right>1. Vorrunde</td>"));
  EXPECT_TRUE(Enthaelt(s, u"<td class=xl28 align=right>10.</td>"));
  EXPECT_TRUE(Enthaelt(s, u"<td class=xl28 align=right>Vorrunde</td>"));

  // A label in seconds is shown as minutes and seconds, with a blank before the bracket.
  w->RegelPtr->ParameterDurchg.Bezeichner[1] = u"Zeit[s]";
  z.clear();
  f.ExportWertung(w.get(), z, false, 1);
  s.clear();
  for (const auto& l : z)
    s += l + u"\n";
  EXPECT_TRUE(Enthaelt(s, u">Zeit [min:s]</td>"));
}

TEST(HtmlExport, WideCompetitionsGrowTheTable) {
  auto w = Klein();
  w->AnzVorrunden = 30;
  w->AnzDurchgaenge = 30;
  THtmlExportForm f;
  // Five columns in front, one for each of the 30 rounds and two more make 37.
  EXPECT_EQ(f.MakeSpaltenBreite(w.get(), LISTENTYP_ERGEBNISLISTE), 5 + 30 + 1 + 1);
  HtmlZeilen z;
  f.ExportKopf(w.get(), z, LISTENTYP_ERGEBNISLISTE);
  // Each round adds exactly one column of 54pt, so the count must equal the number of rounds.
  EXPECT_EQ(std::count(z.begin(), z.end(), u" width:54pt'>"), 30);
  // Without a rule only the fixed columns of the round lists remain (and
  // those of the refly in round 1).
  w->RegelPtr.reset();
  // With no rule the width is 4 + 2 + 2 = 8, and the whole page can still be built.
  EXPECT_EQ(f.MakeSpaltenBreiteWertung(w.get()), 4 + 2 + 2);
  EXPECT_FALSE(Seite(w.get()).empty());
}

TEST(HtmlExport, EmbeddingTakesOnlyTheBodyBetweenTheMarkers) {
  struct Fall {
    const char* Name;
    // A std::string, since the binary case holds zero bytes and is built with an explicit length;
    // a plain character pointer would end at the first of them.
    std::string Bytes;
    // An empty list means nothing is taken over, which is the case when either marker is missing.
    // In the other cases incomplete markup is completed: a lone cell gets its row, an open row is
    // closed and text outside a cell is dropped.
    std::vector<std::u16string> Erwartet;
  } faelle[] = {
      {"both markers",
       "<html>\r\n <!-- Ende Kopftext -->\r\n <tr>\r\n  <td>x\xE4</td>\r\n </tr>\r\n <!-- "
       "Anfang Fusstext -->\r\n</html>\r\n",
       {u" <tr>", u"  <td>xä</td>", u" </tr>"}},
      {"no head marker", "<tr>\n<!-- Anfang Fusstext -->\n", {}},
      {"no foot marker", " <!-- Ende Kopftext -->\n<tr>\n</table></html>\n", {}},
      {"utf-8 page",
       "\xEF\xBB\xBF<!-- Ende Kopftext -->\n<td>\xC5\x81\n<!-- Anfang Fusstext -->\n",
       {u"<tr><td>Ł</td></tr>"}},
      {"text outside a cell",
       "<!-- Ende Kopftext -->\nfrei <tr>\n<!-- Anfang Fusstext -->\n",
       {u" <tr></tr>"}},
      {"binary", std::string("\0\xFF\x81<!-- Ende Kopf\0text -->", 25), {}},
      {"empty", "", {}},
  };
  for (const Fall& c : faelle) {
    HtmlZeilen z;
    THtmlExportForm::ExportFileBytes(z, c.Bytes);
    EXPECT_EQ(z, c.Erwartet) << c.Name;
  }
  HtmlZeilen z;
  // A file that cannot be read adds no lines.
  THtmlExportForm::ExportFile(z, u"/nonexistent/seite.html");
  EXPECT_TRUE(z.empty());
}

// A page of another club's competition with script in every place a page
// can hold it: only our own kind of rows, cells, anchors and links survive.
TEST(HtmlExport, EmbeddedPageKeepsRowsAndCellsButNoScript) {
  HtmlZeilen z;
  THtmlExportForm::ExportFile(
      z, Utf8ToU16(std::string(AVISCOR_SOURCE_DIR) + "/tests/output/fixtures/fremde_seite.html"));
  // The lines are joined so that markup spread over two of them is searched as well.
  std::u16string s;
  for (const auto& zeile : z)
    s += zeile + u"\n";
  for (std::u16string_view boese :
       {u"<script", u"alert", u"onerror", u"onmouseover", u"onclick", u"javascript", u"url(",
        u"<iframe", u"<img", u"<div", u"</table", u"Fusstext", u"x.example"})
    EXPECT_FALSE(Enthaelt(s, boese)) << U16ToUtf8(std::u16string(boese)) << "\n" << U16ToUtf8(s);
  // The counterpart to the list above: formatting such as bold and font stays, a link inside the
  // page keeps its target, and one link keeps only its text in a bare <a>.
  for (std::u16string_view gut :
       {u" <tr height=15 style=\"height:11.25pt\">", u"  <td class=xl25 align=right x:num>1</td>",
        u"<td class=xl25>Hoffmann Jonas</td>", u"<td class=xl26><a>1000</a></td>",
        u"<a href=\"#Gesamtliste_Teilnehmer_Koch_Oliver\">2</a>",
        u"<td class=xl25>&lt;b&gt; &amp; <b>fett</b></td>", u"<td class=xl25>Verein</td>",
        // Open elements are closed where the embedded part ends.
        u"<a name=\"Anker\"><font size=2 color=#ff0000>Rot", u"</font></a></td></tr>"})
    EXPECT_TRUE(Enthaelt(s, gut)) << U16ToUtf8(std::u16string(gut)) << "\n" << U16ToUtf8(s);
}

TEST(HtmlExport, EmbeddedPageOverFiveMegabytesIsRefusedWithAMessage) {
  std::vector<std::u16string> texte;
  // The recorder writes into the local list through a reference, so it must be taken out again
  // before the test ends.
  platform::SetMessages(std::make_unique<testsupport::MeldungsRekorder>(
      [&texte](const testsupport::Meldung& m) { texte.push_back(m.Text); }));
  const fs::path datei =
      fs::temp_directory_path() / ("aviscor-gross-" + std::to_string(::getpid()) + ".html");
  {
    // The inner block closes the stream, so all bytes are in the file before it is read.
    std::ofstream aus(datei, std::ios::binary);
    aus << "<!-- Ende Kopftext -->\n";
    const std::string zeile = " <tr><td class=xl25>x</td></tr>\n";
    // Adds rows until they alone reach the limit; the markers then bring the file above it. Both
    // markers are present, so only the size can be the reason for the refusal.
    for (std::size_t n = 0; n * zeile.size() < MAX_EINGEBETTETE_SEITE; ++n)
      aus << zeile;
    aus << "<!-- Anfang Fusstext -->\n";
  }
  HtmlZeilen z;
  THtmlExportForm::ExportFile(z, Utf8ToU16(datei.string()));
  EXPECT_TRUE(z.empty());
  // Exactly one message is expected, and ASSERT stops the test before texte[0] is read from an
  // empty list.
  ASSERT_EQ(texte.size(), 1u);
  EXPECT_TRUE(Enthaelt(texte[0], u"größer als 5 MB")) << U16ToUtf8(texte[0]);
  fs::remove(datei);
  platform::SetMessages(nullptr);
}

TEST(HtmlExport, EmbeddedPagesFollowTwoEmptyRowsAndTheDateStandsAlone) {
  const fs::path ordner =
      fs::temp_directory_path() / ("aviscor-html-" + std::to_string(::getpid()));
  fs::create_directories(ordner);
  auto w = Klein();
  const std::string teil = Seite(w.get());
  // The stream is a temporary object and closes at the end of this statement, so the file is
  // complete before it is embedded.
  std::ofstream(ordner / "teil.html", std::ios::binary) << teil;
  HtmlExportOptionen opt;
  opt.Import = true;
  // The second page does not exist and there is only one name for two pages; the export must still
  // give a page with the first one in it.
  opt.ImportListe = {Utf8ToU16((ordner / "teil.html").string()), u"/fehlt/nicht.html"};
  opt.WettNamenListe = {w->Name};
  const std::u16string s = SeiteText(w.get(), opt);
  EXPECT_TRUE(Enthaelt(s, u"colspan'>\n     15.04.26</td>"));
  EXPECT_TRUE(Enthaelt(s, u" </tr>\n <tr>\n  <td class=xl24>&nbsp;</td>\n </tr>\n <tr>\n  <td "
                          u"class=xl24>&nbsp;</td>\n </tr>\n <tr height=27"));
  // One page head and foot only: the embedded body has neither.
  std::size_t koepfe = 0;
  for (std::size_t p = s.find(u"<html "); p != std::u16string::npos; p = s.find(u"<html ", p + 1))
    ++koepfe;
  // The embedded file is a complete page of the same kind, so a second "<html " would show that
  // its head had come along.
  EXPECT_EQ(koepfe, 1u);
  fs::remove_all(ordner);
}

TEST(HtmlExport, WritingKeepsTheOldFileOnFailureAndRemembersTheName) {
  const fs::path ordner =
      fs::temp_directory_path() / ("aviscor-html-w-" + std::to_string(::getpid()));
  fs::create_directories(ordner);
  auto w = Klein();
  THtmlExportForm f;
  f.DateiNameStr = Utf8ToU16((ordner / "erg.html").string());
  std::ofstream(ordner / "erg.html") << "alt";
  // Read-only, so the export has to fail. It must then name the file in the message, leave the old
  // content alone and not enter the name in the competition.
  fs::permissions(ordner / "erg.html", fs::perms::owner_read | fs::perms::group_read);
  u16 fehler;
  EXPECT_FALSE(f.HtmlExportExec(w.get(), &fehler));
  EXPECT_TRUE(Enthaelt(fehler, u"erg.html"));
  EXPECT_EQ(Lesen((ordner / "erg.html").string()), "alt");
  EXPECT_NE(w->WettbewerbFileNamen[1], f.DateiNameStr);

  fs::permissions(ordner / "erg.html", fs::perms::owner_all);
  // Cleared first, so that a true value afterwards can only come from the successful export, which
  // enters the file name.
  w->modified = false;
  EXPECT_TRUE(f.HtmlExportExec(w.get(), &fehler));
  EXPECT_EQ(w->WettbewerbFileNamen[1], f.DateiNameStr);
  EXPECT_TRUE(w->modified);
  EXPECT_TRUE(Lesen((ordner / "erg.html").string())
                  .starts_with("<!DOCTYPE html>\r\n<html lang=\"de\">\r\n"));
  fs::remove_all(ordner);
}

TEST(HtmlExport, HelpersAndAnchorNames) {
  EXPECT_EQ(PunktZuKomma(u"987.5+1000.25"), u"987,5+1000,25");
  // Each blank becomes one underline, so two blanks in a row stay two characters.
  EXPECT_EQ(BlankZuUnderline(u"a b  c"), u"a_b__c");
  WettbewerbType w;
  w.Name = u"Sommer & Cup";
  TeilnehmerType t;
  t.Name.NachnameStr = u"Nachname";
  t.Name.VornameStr = u"Vorname";
  t.EdvNr = 17;
  // The flags choose the kind of list and the parts of the name. With the pilot part the EdvNr is
  // used, so 17 appears and not the pilot's name.
  EXPECT_EQ(MakeLinkName(&w, &t, 0, 0, true, false, false, true, true, false, false),
            u"Sommer_&amp;_Cup_Gesamtliste_Teilnehmer_17");
  EXPECT_EQ(MakeLinkName(&w, &t, 0, 0, false, true, false, true, true, false, false),
            u"Sommer_&amp;_Cup_ErgebnisListe_Teilnehmer_17");
  // Gives the same form as the result list anchor above from just a name and a number, without a
  // competition object.
  EXPECT_EQ(MakeLinkNameMitWettName(u"Herbst Cup", 4), u"Herbst_Cup_ErgebnisListe_Teilnehmer_4");
  // This anchor is built from the pilot's name and has no competition name or number in it, unlike
  // the others.
  EXPECT_EQ(GesamtlistenAnker(&t), u"Gesamtliste_Teilnehmer_Nachname_Vorname");
  // With the round and group parts the name holds 3 and 2, and the pilot passed along does not
  // appear in it.
  EXPECT_EQ(MakeLinkName(&w, &t, 3, 2, false, false, true, true, false, true, true),
            u"Sommer_&amp;_Cup_WertungsListe_Durchgang_3_Gruppe_2");
  // Carriage return and line feed each become a blank, hence the two blanks before d. The
  // ampersand must be escaped only once, or the other entities would be spoilt.
  EXPECT_EQ(HtmlText(u"a<b>&\"c\"\r\nd"), u"a&lt;b&gt;&amp;&quot;c&quot;  d");
}
