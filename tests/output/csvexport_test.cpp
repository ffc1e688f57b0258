/*
 * Checks the CSV result table from the quoting of a single field up to the file on disk.
 * ErgebnisExcelPreview turns a competition into a grid of texts, which ErgebnisExcelBytes makes
 * into bytes and ErgebnisExcelExport into a file; the tests look at each of these stages. Zeilen
 * and Felder take the bytes apart again, while one test leaves the reading to Python's csv module,
 * so that a reader independent of the exporter has its say. The last tests cover the proposed file
 * name, one of them with a replaced desktop that it has to reset.
 */
#include "output/csvexport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "foundation/codec.h"
#include "foundation/platform.h"
#include "model/datawertung.h"
#include "model/wettbewerb.h"
#include "persistence/loadwettbewerb.h"
#include "scoring/calcwertung.h"

using namespace TExportForm;

namespace {

namespace fs = std::filesystem;

// Loads the file anew on each call, so a test may change names and scores without affecting
// another.
std::unique_ptr<WettbewerbType> Klein() {
  return TLoadWettbewerbForm::WettbewerbFileLoad(
      Utf8ToU16(std::string(AVISCOR_SOURCE_DIR) + "/tests/output/golden/klein.wtb"));
}

// Returns only lines closed by CR LF: "a\r\nb" gives just "a". Quotes are not looked at, so a line
// break inside a field would split its row; comparing the count with RowCount relies on data
// without such breaks.
std::vector<std::string> Zeilen(const std::string& Bytes) {
  std::vector<std::string> z;
  std::size_t a = 0;
  for (std::size_t p = Bytes.find("\r\n"); p != std::string::npos; p = Bytes.find("\r\n", a)) {
    z.push_back(Bytes.substr(a, p - a));
    a = p + 2;
  }
  return z;
}

// Returns the separators outside quotes, which is one less than the fields: A;"B;C";D gives 2. A
// doubled quote inside a field flips the state twice and so changes nothing.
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

// Quoting and the guard against formulas are separate steps, each with its own expected column:
// CsvFeld leaves "=SUM(A1)" alone, and CsvTextSchutz leaves "A;B" alone. The next test shows both
// applied to one name.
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
  // Without a break the loop ends on the last record with a positive number.
  for (TeilnehmerType& t : w->TeilnehmerRootPtr)
    if (t.EdvNr > 0) ohne = &t;
  // The name needs both the apostrophe and quotes with its inner quotes doubled; the club needs
  // only the quotes.
  ohne->Name.NachnameStr = u"=HYPERLINK(\"x\")";
  ohne->Verein = u"Club; \"Süd\"";
  // The optional blocks bring rows of different kinds into one table, and all of them must still
  // have the same number of fields.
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
  // The literal is split because a hexadecimal escape takes in all hex digits that follow, and the
  // "d" would become part of it.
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
  // A row of nothing but separators is the emptied pilot's. The range leaves out the heading and
  // the last line, so the row has to stand between others.
  EXPECT_TRUE(std::any_of(z2.begin() + 1, z2.end() - 1, [](const std::string& l) {
    return l.find_first_not_of(';') == std::string::npos;
  }));
}

TEST(CsvExport, RoundPointsAndYouthOption) {
  auto w = Klein();
  ASSERT_TRUE(w);
  CsvExportOptionen opt;
  // Without raw points each round has a single column, and without the two region columns only
  // place, youth place, name and club come before it. That is why the rounds start at column 4
  // below.
  opt.Rohpunkte = false;
  opt.Nation = opt.Bundesland = false;
  auto v = ErgebnisExcelPreview(w.get(), opt);
  // Every round point text carries decimals after a comma.
  for (int r = 1; r < v.RowCount(); ++r)
    for (int c = 4; c < 4 + w->AnzDurchgaenge && c < v.ColCount(); ++c) {
      const std::u16string& t = v.Text(r, c);
      // An empty text is a round without points to show, so there is no comma to look for.
      if (t.empty()) continue;
      EXPECT_NE(t.find(u','), std::u16string::npos) << U16ToUtf8(t);
      EXPECT_EQ(t.find(u'.'), std::u16string::npos);
    }
  opt.NurJugend = true;
  v = ErgebnisExcelPreview(w.get(), opt);
  // The youth table has a single place column, which moves the name from column 2 to column 1.
  EXPECT_EQ(v.Text(0, 0), u"Jug-Platz");
  EXPECT_EQ(v.Text(0, 1), u"Teilnehmer");
}

// What a spreadsheet reads: the file opened as Python's csv module opens a
// spreadsheet export (the byte-order mark taken as UTF-8, ";", quotes). The
// counted preliminary rounds, best first and the drops left out, minus the
// penalties give each pilot's total.
TEST(CsvExport, ASpreadsheetReadsItAndTheCountedRoundsAddUpToTheTotal) {
  if (std::system("python3 -c 'import csv' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 fehlt";
  auto w = TLoadWettbewerbForm::WettbewerbFileLoad(
      Utf8ToU16(std::string(AVISCOR_SOURCE_DIR) + "/examples/f3j.wtb"));
  ASSERT_TRUE(w);
  // A penalty, and a club name that needs quotes and more than Windows-1252.
  TeilnehmerType* t = nullptr;
  // The test on t keeps the first record with a positive number.
  for (TeilnehmerType& x : w->TeilnehmerRootPtr)
    if (x.EdvNr > 0 && !t) t = &x;
  ASSERT_TRUE(t);
  WertungType* r2 = TDataWertungForm::GetPtr(w->WertungRootPtr, 2, t->EdvNr, 0, false);
  ASSERT_TRUE(r2);
  r2->Strafpunkte = 100;
  t->Verein = u"Łódź; \"Nord\", e.V.";
  // One drop, so that not every round counts.
  w->AnzGewDurchgaenge = w->AnzVorrunden - 1;
  // The calculation has to follow the penalty and the drop, since both change the total that the
  // script checks.
  w->CalcWertung = true;
  TCalcWertungForm::CalcWertung(w.get());
  const int gewertet = TCalcWertungForm::CalcAnzahlTempGewerteteVorrunden(w.get());
  // With no round dropped, the script's choice of the best rounds would go untested.
  ASSERT_LT(gewertet, w->AnzVorrunden);

  const fs::path ordner =
      fs::temp_directory_path() / ("aviscor-csvlesen-" + std::to_string(::getpid()));
  fs::create_directories(ordner);
  u16 fehler;
  ASSERT_TRUE(ErgebnisExcelExport(ErgebnisExcelPreview(w.get(), CsvExportOptionen{}),
                                  Utf8ToU16((ordner / "erg.csv").string()), &fehler));
  std::ofstream(ordner / "lesen.py") << R"(import csv, sys
gewertet = int(sys.argv[2])
with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
    zeilen = list(csv.reader(f, delimiter=";"))
kopf = zeilen[0]
assert kopf[0] == "Platz", kopf[0]
runden = [i for i, k in enumerate(kopf) if k.endswith("Vorrunde Punkte")]
straf, ergebnis = kopf.index("Strafpunkte"), kopf.index("Ergebnis")
zahl = lambda t: float(t.replace(",", ".")) if t.strip() else 0.0
geprueft = 0
for z in zeilen[1:]:
    assert len(z) == len(kopf), z
    if not z[0].strip() or not z[0].strip().isdigit():
        continue
    werte = sorted((zahl(z[i]) for i in runden if z[i]), reverse=True)
    summe = sum(werte[:gewertet]) - zahl(z[straf])
    gesamt = zahl(z[ergebnis].split("+")[0])
    assert abs(summe - gesamt) < 0.01, (z[2], summe, gesamt)
    geprueft += 1
print("geprueft", geprueft)
for z in zeilen[1:]:
    if z[3].startswith("\u0141"):
        print("verein", z[3], "straf", z[straf])
)";
  // Sending the error output along puts the traceback of a failed assert into ausgabe, where the
  // failure messages show it.
  const std::string befehl = "python3 '" + (ordner / "lesen.py").string() + "' '" +
                             (ordner / "erg.csv").string() + "' " + std::to_string(gewertet) +
                             " 2>&1";
  std::string ausgabe;
  if (FILE* p = ::popen(befehl.c_str(), "r")) {
    char puffer[4096];
    std::size_t n;
    while ((n = std::fread(puffer, 1, sizeof puffer, p)) > 0)
      ausgabe.append(puffer, n);
    // A failed assert ends Python with a non-zero status, which arrives here through pclose.
    EXPECT_EQ(::pclose(p), 0) << ausgabe;
  }
  // Without the count, a script that skipped every row would pass as well.
  EXPECT_NE(ausgabe.find("geprueft 40"), std::string::npos) << ausgabe;
  EXPECT_NE(ausgabe.find("verein \xC5\x81\xC3\xB3"
                         "d\xC5\xBA; \"Nord\", e.V. straf 100"),
            std::string::npos)
      << ausgabe;
  fs::remove_all(ordner);
}

TEST(CsvExport, FailedWriteKeepsTheOldFile) {
  const fs::path ordner = fs::temp_directory_path() / ("aviscor-csv-" + std::to_string(::getpid()));
  fs::create_directories(ordner);
  const fs::path ziel = ordner / "erg.csv";
  std::ofstream(ziel) << "alt";
  // Taking away the write permission is what makes the first export fail; the message must then
  // name the file.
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
  // The same grid goes through once the file can be written again, so the failure came from the
  // file and not from the data.
  fs::permissions(ziel, fs::perms::owner_all);
  EXPECT_TRUE(ErgebnisExcelExport(v, Utf8ToU16(ziel.string()), &fehler));
  fs::remove_all(ordner);
}

// Each unsuitable character becomes one underscore: the slash, the colon, two quotes and the
// question mark give five. A blank name falls back to "ergebnis". The folder comes from the first
// file name, the rest from the competition's name and not from "cup.wtb".
TEST(CsvExport, DefaultNameIsFitForAFile) {
  EXPECT_EQ(CsvDateiNameBereinigt(u"Cup 1/2: \"A\"?"), u"Cup 1_2_ _A__");
  EXPECT_EQ(CsvDateiNameBereinigt(u"  "), u"ergebnis");
  WettbewerbType w;
  w.Name = u"a/b";
  w.WettbewerbFileNamen[0] = u"/daten/cup.wtb";
  EXPECT_EQ(CsvStandardDateiName(&w), u"/daten/a_b.csv");
}

// A link planted under the proposed name in the competition's folder cannot
// aim the table elsewhere: the standard folder's name is proposed instead.
TEST(CsvExport, DefaultNameThroughALinkOutsideIsReplaced) {
  std::string muster = (std::filesystem::temp_directory_path() / "aviscor-csv-XXXXXX").string();
  // mkdtemp overwrites the six X in place, so it needs the string's own writable buffer.
  ASSERT_NE(::mkdtemp(muster.data()), nullptr);
  const std::filesystem::path root = muster;
  std::filesystem::create_directories(root / "home" / "Dokumente");
  std::filesystem::create_directories(root / "wett");
  // The link's target is never created; a link to nothing has to be noticed too.
  std::filesystem::create_symlink(root / "home" / ".bashrc", root / "wett" / "Cup.csv");
  platform::SetDesktop(std::make_unique<platform::FolderDesktop>(root));
  WettbewerbType w;
  w.Name = u"Cup";
  w.WettbewerbFileNamen[0] = Utf8ToU16((root / "wett" / "cup.wtb").string());
  EXPECT_EQ(CsvStandardDateiName(&w),
            Utf8ToU16((root / "home" / "Dokumente" / "Aviscor" / "ergebnis.csv").string()));
  // With the link gone the same call proposes the competition's folder again, so the link alone
  // caused the change.
  std::filesystem::remove(root / "wett" / "Cup.csv");
  EXPECT_EQ(CsvStandardDateiName(&w), Utf8ToU16((root / "wett" / "Cup.csv").string()));
  // The desktop is shared by the whole process, so it is reset before its folder is deleted; later
  // tests would otherwise go on using it.
  platform::SetDesktop(nullptr);
  std::filesystem::remove_all(root);
}
