/*
 * Runs the "print" command for lists and checks its exit code, its text and the files it writes.
 * With --json the command returns the page model, which tells the tests the pages, columns and
 * rows to expect; with --pdf it writes a file whose text is pulled out by pdftotext, so that tool
 * must be installed. The result list test joins both: names come from the model and are then
 * searched in the PDF. out_ and err_ belong to the latest Cli call, so they are read or parsed
 * before the next one.
 */
#include "clitest.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "foundation/version.h"
#include "support/vollefestplatte.h"

namespace {

const std::string Ex = std::string(AVISCOR_SOURCE_DIR) + "/examples/";

using PrintTest = CliOrdnerTest;

TEST_F(PrintTest, EveryListOfTheExamplesHasPagesAndAPageModel) {
  // Liste is the word on the command line, Titel the heading expected in both text and JSON,
  // ListenArt the number the page model gives the list.
  struct Fall {
    std::string Liste, Titel;
    int ListenArt;
  };
  for (const Fall& f : std::vector<Fall>{
           {"meldungsliste", "Meldungsliste", 2},
           {"startliste", "Startliste", 1},
           {"wertungen", "Wertungen", 3},
           {"ergebnis", "Ergebnis", 4},
           {"reflyliste", "Teilnehmer in klassischen Reflygruppen", 10},
           {"durchgangsreflyliste", "Teilnehmer in durchgangsübergreifenden Reflies", 11}}) {
    SCOPED_TRACE(f.Liste);
    ASSERT_EQ(Cli({"print", f.Liste, Ex + "f3j.wtb"}), 0) << err_;
    // rfind with position 0 can only match at the very start, so the title must be the whole first
    // line.
    EXPECT_EQ(out_.rfind(f.Titel + "\n", 0), 0u);
    ASSERT_EQ(Cli({"print", f.Liste, Ex + "f3j.wtb", "--json"}), 0) << err_;
    const auto j = nlohmann::json::parse(out_);
    EXPECT_EQ(j["ListenArt"], f.ListenArt);
    // Must stop the test when there is no page: indexing a const JSON array past its end is
    // undefined.
    ASSERT_GE(j["Seiten"].size(), 1u);
    const auto& s = j["Seiten"][0];
    EXPECT_EQ(s["Kopf"]["ListentypStr"], f.Titel);
    // A row with a cell too few or too many would put its values under the wrong headings.
    for (const auto& z : s["Zeilen"])
      EXPECT_EQ(z["Zellen"].size(), s["Spalten"].size());
  }
}

TEST_F(PrintTest, StartListCopiesForTheChosenRecipients) {
  ASSERT_EQ(Cli({"print", "startliste", Ex + "beispiel.wtb", "--json", "--round", "vorrunden",
                 "--verteiler", "aushang,zeitnehmer"}),
            0)
      << err_;
  const auto j = nlohmann::json::parse(out_);
  // Six preliminary rounds, two copies each, one page per copy.
  ASSERT_EQ(j["Seiten"].size(), 12u);
  // The copies of one round follow each other before the next round starts. Index 11 is 5 * 2 + 1,
  // the second copy of round 6.
  EXPECT_EQ(j["Seiten"][0]["Kopf"]["Verteiler"], "Aushang");
  EXPECT_EQ(j["Seiten"][1]["Kopf"]["Verteiler"], "Zeitnehmer");
  EXPECT_EQ(j["Seiten"][11]["Kopf"]["DurchgangStr"], "6");
  // SeiteIndex runs on from 1 through the whole job, whereas SeiteAnzeige is 1 again on this
  // one-page copy.
  EXPECT_EQ(j["Seiten"][11]["SeiteIndex"], 12);
  EXPECT_EQ(j["Seiten"][11]["SeiteAnzeige"], 1);
}

TEST_F(PrintTest, Errors) {
  // Exit code 1 stands for arguments the command refuses: an unknown list, an unknown recipient, a
  // round the competition lacks. Code 2 below means that the arguments were fine but a file could
  // not be read, printed or written.
  EXPECT_EQ(Cli({"print", "liste", Ex + "f3j.wtb"}), 1);
  EXPECT_EQ(Cli({"print", "startliste", Ex + "f3j.wtb", "--verteiler", "kantine"}), 1);
  EXPECT_EQ(Cli({"print", "ergebnis", Ex + "f3j.wtb", "--round", "99"}), 1);
  EXPECT_EQ(Cli({"print", "ergebnis", P("fehlt.wtb")}), 2);
  // Start and score lists need the flight order.
  EXPECT_EQ(Cli({"print", "startliste", Ex + "gesamtwertung.wtb"}), 2);
  EXPECT_NE(err_.find("Startreihenfolge"), std::string::npos);
  // Missing folders on the way to the target are not created.
  EXPECT_EQ(Cli({"print", "ergebnis", Ex + "f3j.wtb", "--pdf", P("kein/ordner/x.pdf")}), 2);
}

// The text of a PDF in reading order, as the poppler tools extract it.
std::string PdfText(const std::string& Pdf, const std::string& Txt) {
  // The -layout option keeps the cells of a table row on one text line, and the quotes hold paths
  // with blanks together. A failed run gives an empty string, which the caller has to check.
  const std::string befehl = "pdftotext -layout '" + Pdf + "' '" + Txt + "'";
  if (std::system(befehl.c_str()) != 0) return {};
  std::ifstream in(Txt);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(PrintTest, ResultListPdfHoldsEveryPlacedPilotInPlaceOrder) {
  struct Fall {
    std::string Datei;
    std::vector<std::string> Format;
    int Piloten, Seiten;
  };
  // The second case runs over two pages.
  for (const Fall& f : std::vector<Fall>{
           {"beispiel.wtb", {}, 32, 1}, {"f3j.wtb", {"--hochformat", "--grosse-schrift"}, 40, 2}}) {
    SCOPED_TRACE(f.Datei);
    std::vector<std::string> a{"print", "ergebnis", Ex + f.Datei};
    // The format options go into both calls, because paper orientation and font size decide the
    // page breaks; otherwise model and PDF could not be compared.
    a.insert(a.end(), f.Format.begin(), f.Format.end());
    auto json = a;
    json.push_back("--json");
    ASSERT_EQ(Cli(json), 0) << err_;
    const auto j = nlohmann::json::parse(out_);
    ASSERT_EQ(j["Seiten"].size(), static_cast<std::size_t>(f.Seiten));
    a.insert(a.end(), {"--pdf", P("ergebnis.pdf")});
    ASSERT_EQ(Cli(a), 0) << err_;
    const std::string text = PdfText(P("ergebnis.pdf"), P("ergebnis.txt"));
    ASSERT_FALSE(text.empty()) << "pdftotext fehlt oder scheiterte";
    EXPECT_NE(text.find("Ergebnis"), std::string::npos);
    // Every page carries the version of the build in its footer.
    EXPECT_NE(text.find(std::string("erstellt mit Aviscor ") + AVISCOR_VERSION_TEXT + " am "),
              std::string::npos);
    // The search resumes behind the last hit, so a name that stands only further up fails, and two
    // pilots of the same name need two hits.
    std::size_t pos = 0;
    int piloten = 0;
    for (const auto& s : j["Seiten"]) {
      // Names are in the column numbered 8. Its index is looked up on each page instead of being
      // assumed.
      std::size_t name = 0;
      while (s["Spalten"][name]["Nr"] != 8)
        ++name;
      for (const auto& z : s["Zeilen"]) {
        const std::string n = z["Zellen"][name];
        const std::size_t p = text.find(n, pos);
        ASSERT_NE(p, std::string::npos) << n;
        pos = p + n.size();
        ++piloten;
      }
    }
    EXPECT_EQ(piloten, f.Piloten);
    EXPECT_FALSE(std::filesystem::exists(P("ergebnis.pdf.tmp")));
  }
}

using testsupport::VolleFestplatte;

// Reads the bytes unchanged for exact comparison; a file that cannot be opened gives an empty
// string.
std::string DateiInhalt(const std::string& d) {
  std::ifstream f(d, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The PDF goes through the safe writer: a full disk keeps the good PDF and
// fails, a pipe stays a pipe, and links planted under temporary names lead
// nowhere.
TEST_F(PrintTest, PdfIsWrittenSafelyOrNotAtAll) {
  ASSERT_EQ(Cli({"print", "ergebnis", Ex + "f3j.wtb", "--pdf", P("gut.pdf")}), 0) << err_;
  const std::string gut = DateiInhalt(P("gut.pdf"));
  ASSERT_TRUE(gut.starts_with("%PDF"));
  {
    // Half the size of the good PDF cannot hold the same document again. The block ends the
    // shortage before the next files are written.
    VolleFestplatte voll(gut.size() / 2);
    EXPECT_EQ(Cli({"print", "ergebnis", Ex + "f3j.wtb", "--pdf", P("gut.pdf")}), 2);
  }
  EXPECT_NE(err_.find("die Datei wird zu groß"), std::string::npos) << err_;
  EXPECT_EQ(DateiInhalt(P("gut.pdf")), gut);

  // Opening a pipe for writing blocks while nobody reads it, so a command that tried would hang
  // here instead of returning 2. lstat then shows that the entry was not replaced by a regular
  // file.
  ASSERT_EQ(::mkfifo(P("pipe.pdf").c_str(), 0600), 0);
  EXPECT_EQ(Cli({"print", "ergebnis", Ex + "f3j.wtb", "--pdf", P("pipe.pdf")}), 2);
  EXPECT_NE(err_.find("keine gewöhnliche Datei"), std::string::npos) << err_;
  struct stat st {};
  ASSERT_EQ(::lstat(P("pipe.pdf").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  std::ofstream(P("opfer.txt")) << "meins";
  // One link has a plain .tmp suffix, the other is a mkstemp pattern taken literally. Writing
  // through either would change opfer.txt.
  std::filesystem::create_symlink(P("opfer.txt"), P("neu.pdf.tmp"));
  std::filesystem::create_symlink(P("opfer.txt"), P(".neu.pdf.XXXXXX"));
  ASSERT_EQ(Cli({"print", "ergebnis", Ex + "f3j.wtb", "--pdf", P("neu.pdf")}), 0) << err_;
  EXPECT_EQ(DateiInhalt(P("opfer.txt")), "meins");
  EXPECT_TRUE(DateiInhalt(P("neu.pdf")).starts_with("%PDF"));
  EXPECT_TRUE(std::filesystem::is_symlink(P("neu.pdf.tmp")));

  // No English system text: the reason is worded in German.
  ::chmod(dir_.c_str(), 0500);
  // The result is kept and checked only after the folder is writable again, so a failing check
  // cannot leave it locked.
  const int rc = Cli({"print", "ergebnis", Ex + "f3j.wtb", "--pdf", P("gesperrt.pdf")});
  ::chmod(dir_.c_str(), 0700);
  // Root may write despite the mode bits, so the refusal can only be expected for other users.
  if (::geteuid() != 0) {
    EXPECT_EQ(rc, 2);
    EXPECT_NE(err_.find("keine Schreibberechtigung"), std::string::npos) << err_;
    EXPECT_EQ(err_.find("Permission denied"), std::string::npos) << err_;
  }
}

} // namespace
