#include "output/csvexport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/codec.h"
#include "model/wettbewerb.h"
#include "persistence/loadwettbewerb.h"

using namespace TExportForm;

namespace {

namespace fs = std::filesystem;

std::unique_ptr<WettbewerbType> Klein() {
  return TLoadWettbewerbForm::WettbewerbFileLoad(
      Utf8ToU16(std::string(AVISCOR_SOURCE_DIR) + "/tests/output/golden/klein.wtb"));
}

std::vector<std::string> Zeilen(const std::string& Bytes) {
  std::vector<std::string> z;
  std::size_t a = 0;
  for (std::size_t p = Bytes.find("\r\n"); p != std::string::npos; p = Bytes.find("\r\n", a)) {
    z.push_back(Bytes.substr(a, p - a));
    a = p + 2;
  }
  return z;
}

std::size_t Felder(const std::string& Zeile) {
  std::size_t n = 0;
  bool inQuote = false;
  for (char c : Zeile) {
    if (c == '"') inQuote = !inQuote;
    if (c == ';' && !inQuote) ++n;
  }
  return n;
}

} // namespace

TEST(CsvExport, FieldsAreQuotedAndFormulasNeutralised) {
  struct Fall {
    std::u16string Text, Feld, Schutz;
  } faelle[] = {
      {u"Müller", u"Müller", u"Müller"},
      {u"A;B", u"\"A;B\"", u"A;B"},
      {u"986,30", u"\"986,30\"", u"986,30"},
      {u"Sagt \"Hallo\"", u"\"Sagt \"\"Hallo\"\"\"", u"Sagt \"Hallo\""},
      {u"zwei\r\nZeilen", u"\"zwei\r\nZeilen\"", u"zwei\r\nZeilen"},
      {u"=SUM(A1)", u"=SUM(A1)", u"'=SUM(A1)"},
      {u"+49", u"+49", u"'+49"},
      {u"-x", u"-x", u"'-x"},
      {u"@cmd", u"@cmd", u"'@cmd"},
      {u"\tx", u"\tx", u"'\tx"},
      {u"", u"", u""},
  };
  for (const Fall& c : faelle) {
    EXPECT_EQ(CsvFeld(c.Text), c.Feld) << U16ToUtf8(c.Text);
    EXPECT_EQ(CsvTextSchutz(c.Text), c.Schutz) << U16ToUtf8(c.Text);
  }
}

TEST(CsvExport, EveryLineHasTheSameFieldsAndEmptyRowsStayInPlace) {
  auto w = Klein();
  ASSERT_TRUE(w);
  // A pilot without points keeps his row, empty.
  TeilnehmerType* ohne = nullptr;
  for (TeilnehmerType& t : w->TeilnehmerRootPtr)
    if (t.EdvNr > 0) ohne = &t;
  ohne->Name.NachnameStr = u"=HYPERLINK(\"x\")";
  ohne->Verein = u"Club; \"Süd\"";
  CsvExportOptionen opt;
  opt.Punktrichter = opt.Wettbewerbsdaten = opt.WettOrgaLeiter = true;
  const auto v = ErgebnisExcelPreview(w.get(), opt);
  const auto z = Zeilen(ErgebnisExcelBytes(v));
  ASSERT_EQ(static_cast<int>(z.size()), v.RowCount());
  // Separators between the fields only: no unheaded empty column at the end.
  for (const auto& l : z)
    EXPECT_EQ(Felder(l) + 1, static_cast<std::size_t>(v.ColCount())) << l;
  EXPECT_TRUE(z[0].starts_with("\xEF\xBB\xBFPlatz;Jugend;Teilnehmer;Verein;Land;Bundesland;1. "
                               "Vorrunde Rohpunkte;1. Vorrunde Punkte;"));
  EXPECT_NE(z[0].find(";Strafpunkte;Ergebnis;Fly-Off gesamt;Teilwertung"), std::string::npos);
  const std::string alles = ErgebnisExcelBytes(v);
  EXPECT_NE(alles.find(";\"'=HYPERLINK(\"\"x\"\") "), std::string::npos);
  EXPECT_NE(alles.find(";\"Club; \"\"S\xC3\xBC"
                       "d\"\"\";"),
            std::string::npos);
  // A decimal comma is quoted, so a spreadsheet that also splits at commas
  // keeps the number whole.
  EXPECT_NE(alles.find(";\"1000,0\";"), std::string::npos);
  EXPECT_NE(alles.find("Wettbewerbsname:;F3J-Wettbewerb"), std::string::npos);

  ohne->Punkte = 0;
  // Recalculation gives points back; clear the last name instead.
  ohne->Name.NachnameStr = u" ";
  const auto z2 = Zeilen(ErgebnisExcelBytes(ErgebnisExcelPreview(w.get(), CsvExportOptionen{})));
  EXPECT_TRUE(std::any_of(z2.begin() + 1, z2.end() - 1, [](const std::string& l) {
    return l.find_first_not_of(';') == std::string::npos;
  }));
}

TEST(CsvExport, RoundPointsAndYouthOption) {
  auto w = Klein();
  ASSERT_TRUE(w);
  CsvExportOptionen opt;
  opt.Rohpunkte = false;
  opt.Nation = opt.Bundesland = false;
  auto v = ErgebnisExcelPreview(w.get(), opt);
  // Every round point text carries decimals after a comma.
  for (int r = 1; r < v.RowCount(); ++r)
    for (int c = 4; c < 4 + w->AnzDurchgaenge && c < v.ColCount(); ++c) {
      const std::u16string& t = v.Text(r, c);
      if (t.empty()) continue;
      EXPECT_NE(t.find(u','), std::u16string::npos) << U16ToUtf8(t);
      EXPECT_EQ(t.find(u'.'), std::u16string::npos);
    }
  opt.NurJugend = true;
  v = ErgebnisExcelPreview(w.get(), opt);
  EXPECT_EQ(v.Text(0, 0), u"Jug-Platz");
  EXPECT_EQ(v.Text(0, 1), u"Teilnehmer");
}

TEST(CsvExport, FailedWriteKeepsTheOldFile) {
  const fs::path ordner = fs::temp_directory_path() / ("aviscor-csv-" + std::to_string(::getpid()));
  fs::create_directories(ordner);
  const fs::path ziel = ordner / "erg.csv";
  std::ofstream(ziel) << "alt";
  fs::permissions(ziel, fs::perms::owner_read);
  CsvVorschau v;
  v.AddText(0, u"x");
  u16 fehler;
  EXPECT_FALSE(ErgebnisExcelExport(v, Utf8ToU16(ziel.string()), &fehler));
  EXPECT_NE(fehler.find(u"erg.csv"), u16::npos);
  std::ifstream f(ziel);
  std::string inhalt;
  f >> inhalt;
  EXPECT_EQ(inhalt, "alt");
  fs::permissions(ziel, fs::perms::owner_all);
  EXPECT_TRUE(ErgebnisExcelExport(v, Utf8ToU16(ziel.string()), &fehler));
  fs::remove_all(ordner);
}

TEST(CsvExport, DefaultNameIsFitForAFile) {
  EXPECT_EQ(CsvDateiNameBereinigt(u"Cup 1/2: \"A\"?"), u"Cup 1_2_ _A__");
  EXPECT_EQ(CsvDateiNameBereinigt(u"  "), u"ergebnis");
  WettbewerbType w;
  w.Name = u"a/b";
  w.WettbewerbFileNamen[0] = u"/daten/cup.wtb";
  EXPECT_EQ(CsvStandardDateiName(&w), u"/daten/a_b.csv");
}
