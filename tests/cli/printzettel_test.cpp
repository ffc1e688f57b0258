/*
 * Checks the two sheet-like printouts, score sheets ("startzettel") and labels ("etiketten"),
 * through their JSON page model and the text of their PDF. Score sheets are tested for their order
 * and for how they are spread over pages, labels for their grid and for the layout kept in the
 * settings. Where PDF and model are compared, both calls must get the same options, since these
 * decide the order.
 */
#include "clitest.h"

#include "cmd_register.h"
#include "foundation/l_regist.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <set>

namespace {

const std::string Ex = std::string(AVISCOR_SOURCE_DIR) + "/examples/";

using PrintZettelTest = CliOrdnerTest;

// The final "-" sends the text to standard output, so no intermediate file is needed. If the tool
// cannot run, the result is empty, which the callers notice.
std::string PdfTextAusgabe(const std::string& Pdf) {
  std::string text;
  if (FILE* p = ::popen(("pdftotext -layout '" + Pdf + "' -").c_str(), "r")) {
    char puffer[4096];
    std::size_t n;
    while ((n = std::fread(puffer, 1, sizeof puffer, p)) > 0)
      text.append(puffer, n);
    ::pclose(p);
  }
  return text;
}

TEST_F(PrintZettelTest, ScoreSheetsByNameAndByFlightOrder) {
  ASSERT_EQ(Cli({"print", "startzettel", Ex + "f3j.wtb", "--json"}), 0) << err_;
  auto j = nlohmann::json::parse(out_);
  EXPECT_EQ(j["Titel"], "Wertungszettel");
  // "alle", as the help offers it, gives the sheets of every preliminary
  // round: the same as without --round and as "vorrunden".
  for (const char* runde : {"alle", "vorrunden"}) {
    // Whole documents are compared, so page breaks and sheet order have to agree as well as the
    // contents.
    ASSERT_EQ(Cli({"print", "startzettel", Ex + "f3j.wtb", "--json", "--round", runde}), 0)
        << runde << err_;
    EXPECT_EQ(nlohmann::json::parse(out_), j) << runde;
  }
  ASSERT_EQ(Cli({"print", "startzettel", Ex + "f3j.wtb", "--json"}), 0);
  ASSERT_GE(j["Seiten"].size(), 2u);
  // By name over several rounds every page is one pilot's.
  for (const auto& s : j["Seiten"]) {
    // A set drops repeated numbers, so size 1 means that no second pilot shares the page. A page
    // takes up to eight sheets.
    std::set<int> piloten;
    for (const auto& z : s["Zettel"])
      piloten.insert(z["EdvNr"].get<int>());
    EXPECT_EQ(piloten.size(), 1u);
    EXPECT_LE(s["Zettel"].size(), 8u);
  }

  ASSERT_EQ(Cli({"print", "startzettel", Ex + "f3j.wtb", "--json", "--round", "1", "--sort", "3"}),
            0)
      << err_;
  j = nlohmann::json::parse(out_);
  int vorher = 0, anzahl = 0;
  for (const auto& s : j["Seiten"]) {
    EXPECT_LE(s["Zettel"].size(), 8u);
    for (const auto& z : s["Zettel"]) {
      EXPECT_EQ(z["DurchgangNr"], 1);
      // Group and place form one ascending key as long as places stay below 100: group 1, place 12
      // gives 112, and group 2, place 3 gives 203. The strict comparison also rules out a sheet
      // printed twice.
      const int gs = z["GruppeNr"].get<int>() * 100 + z["StartPlatzNr"].get<int>();
      EXPECT_GT(gs, vorher);
      vorher = gs;
      ++anzahl;
    }
  }
  // More than eight sheets need a second page, so the order was also checked across a page break.
  EXPECT_GT(anzahl, 8);

  // The PDF carries every pilot's name in the order of the sheets.
  ASSERT_EQ(Cli({"print", "startzettel", Ex + "f3j.wtb", "--round", "1", "--pdf", P("z.pdf")}), 0)
      << err_;
  const std::string text = PdfTextAusgabe(P("z.pdf"));
  ASSERT_FALSE(text.empty()) << "pdftotext fehlt oder scheiterte";
  // Same options as the PDF call, in particular no --sort, so the model lists the sheets in the
  // order of the PDF.
  ASSERT_EQ(Cli({"print", "startzettel", Ex + "f3j.wtb", "--round", "1", "--json"}), 0);
  j = nlohmann::json::parse(out_);
  // Searching on from the last hit checks the order and not just the presence of the names.
  std::size_t pos = 0;
  for (const auto& s : j["Seiten"])
    for (const auto& z : s["Zettel"]) {
      const std::string n = z["Name"];
      const std::size_t p = text.find(n, pos);
      ASSERT_NE(p, std::string::npos) << n;
      pos = p + n.size();
    }
  EXPECT_NE(text.find("Unterschrift"), std::string::npos);
}

TEST_F(PrintZettelTest, LabelsInTheStoredOrChosenFormat) {
  ASSERT_EQ(Cli({"print", "etiketten", Ex + "beispiel.wtb", "--json"}), 0) << err_;
  auto j = nlohmann::json::parse(out_);
  EXPECT_EQ(j["Titel"], "Etiketten drucken");
  EXPECT_EQ(j["Format"], 1);
  ASSERT_EQ(j["Seiten"].size(), 1u);
  EXPECT_EQ(j["Seiten"][0]["Etiketten"][5]["ZeilenNr"], 1);
  EXPECT_EQ(j["Seiten"][0]["Etiketten"][5]["SpaltenNr"], 1);

  ASSERT_EQ(Cli({"print", "etiketten", Ex + "beispiel.wtb", "--json", "--format", "2"}), 0);
  j = nlohmann::json::parse(out_);
  ASSERT_GE(j["Seiten"].size(), 1u);
  // Format 2 holds up to twelve labels a page in rows counted from 1 to 6.
  for (const auto& s : j["Seiten"]) {
    EXPECT_LE(s["Etiketten"].size(), 12u);
    for (const auto& e : s["Etiketten"]) {
      EXPECT_GE(e["ZeilenNr"], 1);
      EXPECT_LE(e["ZeilenNr"], 6);
    }
  }

  ASSERT_EQ(Cli({"print", "etiketten", Ex + "beispiel.wtb", "--startnummern-hervorheben",
                 "--kanaele-normal", "--pdf", P("e.pdf")}),
            0)
      << err_;
  EXPECT_NE(PdfTextAusgabe(P("e.pdf")).find("Kanal"), std::string::npos);

  // A stored layout that cannot be printed is refused, naming the field.
  {
    // The settings object exists only within this block and is gone before the next command runs.
    // A height factor of 0 is stored, and the command must then fail although the competition file
    // is fine.
    CliProgrammEinstellungen einstellungen;
    L_REGIST_SetIntegerValue(u"FaktorY", HKEY_CURRENT_USER, 0);
  }
  EXPECT_EQ(Cli({"print", "etiketten", Ex + "beispiel.wtb"}), 2);
  EXPECT_NE(err_.find("Höhenfaktor"), std::string::npos);
}

TEST_F(PrintZettelTest, Errors) {
  for (const char* liste : {"startzettel", "etiketten"}) {
    SCOPED_TRACE(liste);
    // This example has no flight order, which both printouts depend on.
    EXPECT_EQ(Cli({"print", liste, Ex + "gesamtwertung.wtb"}), 2);
    EXPECT_NE(err_.find("Startreihenfolge"), std::string::npos);
    EXPECT_EQ(Cli({"print", liste, P("fehlt.wtb")}), 2);
  }
  EXPECT_EQ(Cli({"print", "startzettel", Ex + "f3j.wtb", "--round", "99"}), 1);
  // Round 1 is accepted for score sheets above, so it is the option itself that labels refuse.
  EXPECT_EQ(Cli({"print", "etiketten", Ex + "f3j.wtb", "--round", "1"}), 1);
  EXPECT_EQ(Cli({"print", "etiketten", Ex + "f3j.wtb", "--format", "4"}), 1);
  EXPECT_EQ(Cli({"print", "startzettel", Ex + "f3j.wtb", "--sort", "6"}), 1);
}

} // namespace
