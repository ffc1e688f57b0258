/*
 * Tests the export command, which turns a competition file into HTML pages or CSV tables. Most
 * tests export the example competition into a folder of their own and check the line count, the
 * line ends, the columns and the exit codes. The last test uses the temporary home folder of
 * CliOrdnerTest, because it deals with the target chosen when --out is missing.
 */
#include "clitest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const std::string Beispiel = std::string(AVISCOR_SOURCE_DIR) + "/examples/beispiel.wtb";

class ExportCommand : public ::testing::Test {
protected:
  void SetUp() override {
    // The process number in the name keeps test processes that run at the same time out of each
    // other's folder.
    ordner_ = fs::temp_directory_path() / ("aviscor-export-" + std::to_string(::getpid()));
    fs::create_directories(ordner_);
  }
  void TearDown() override { fs::remove_all(ordner_); }
  std::string P(const std::string& n) const { return (ordner_ / n).string(); }

public:
  // Public and static because the ExportName test, which has a different base class, calls it too.
  static std::string Lesen(const std::string& d) {
    std::ifstream f(d, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  fs::path ordner_;
};

} // namespace

TEST_F(ExportCommand, WritesEveryPageAndLeavesTheCompetitionAlone) {
  const std::string vorher = Lesen(Beispiel);
  std::string out, err;
  // The four pages go to the same target one after the other, so an export must also replace an
  // existing page completely.
  for (const char* art : {"ergebnis", "meldungsliste", "startliste", "teamergebnis"}) {
    ASSERT_EQ(
        AufrufCli({"export", "html", art, Beispiel, "--out", P("s.html"), "--json"}, out, err), 0)
        << err;
    const auto j = nlohmann::json::parse(out);
    EXPECT_EQ(j["Kodierung"], "windows-1252");
    const std::string s = Lesen(P("s.html"));
    // Zeilen has to equal the number of line feeds really found in the file, not a count kept
    // apart from the writing.
    EXPECT_EQ(static_cast<std::size_t>(j["Zeilen"]),
              static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')));
    EXPECT_TRUE(s.ends_with("</html>\r\n")) << art;
  }
  // The boxes as flag pairs: without round lists no round anchors.
  ASSERT_EQ(AufrufCli({"export", "html", "ergebnis", Beispiel, "--out", P("s.html"),
                       "--keine-wertungslisten"},
                      out, err),
            0);
  EXPECT_EQ(Lesen(P("s.html")).find("WertungsListe_Durchgang_1_Gruppe_1\">"), std::string::npos);
  EXPECT_EQ(Lesen(Beispiel), vorher);
}

TEST_F(ExportCommand, CsvAsGridAndErrors) {
  std::string out, err;
  ASSERT_EQ(AufrufCli({"export", "csv", "ergebnis", Beispiel, "--out", P("e.csv"), "--json",
                       "--keine-rohpunkte", "--wettbewerbsdaten"},
                      out, err),
            0)
      << err;
  const auto j = nlohmann::json::parse(out);
  // The header and 32 pilots make 33 rows, so more than 33 proves that the block asked for with
  // --wettbewerbsdaten was added.
  ASSERT_GT(j.size(), 33u); // header, 32 pilots, the data block
  // Without raw points the rounds stand in neighbouring columns, 6 and 7 counted from 0.
  EXPECT_EQ(j[0][6], "1. Vorrunde");
  EXPECT_EQ(j[0][7], "2. Vorrunde");
  // The folder fehlt doesn't exist, so writing fails with 2. An unknown kind of page below is a
  // usage error with 1, and a missing competition file gives 2 again.
  EXPECT_EQ(AufrufCli({"export", "csv", "ergebnis", Beispiel, "--out", P("fehlt/e.csv")}, out, err),
            2);
  EXPECT_NE(err.find("e.csv"), std::string::npos);
  EXPECT_EQ(AufrufCli({"export", "html", "liste", Beispiel, "--out", P("x.html")}, out, err), 1);
  EXPECT_EQ(AufrufCli({"export", "csv", "ergebnis", P("nicht.wtb"), "--out", P("x.csv")}, out, err),
            2);
}

namespace {
// Adds nothing to its base. It gives the test a suite name of its own and the temporary folder as
// home.
class ExportName : public CliOrdnerTest {};
} // namespace

// A received file whose stored page name aims at the user's keys: without
// --out the page goes to the default name beside the competition file.
TEST_F(ExportName, StoredNameOutsideTheOwnFoldersIsNotUsed) {
  // These folders have to exist so that a write along the stored path could succeed. Otherwise the
  // unchanged key file would prove nothing.
  fs::create_directories(dir_ / "home" / "Dokumente");
  fs::create_directories(dir_ / "home" / ".ssh");
  fs::create_directories(dir_ / "wett");
  const fs::path keys = dir_ / "home" / ".ssh" / "authorized_keys";
  std::ofstream(keys) << "ssh-ed25519 AAAA pilot\n";
  std::string wtb = ExportCommand::Lesen(Beispiel);
  const std::string leer = "HTML_EXPORT:   ''";
  // Stops the test if the example no longer has an empty entry, since replace would throw when
  // given npos as its position.
  ASSERT_NE(wtb.find(leer), std::string::npos);
  wtb.replace(wtb.find(leer), leer.size(),
              "HTML_EXPORT:   '<<STDPATH>>../../.ssh/authorized_keys'");
  std::ofstream(P("wett/fremd.wtb"), std::ios::binary) << wtb;

  ASSERT_EQ(Cli({"export", "html", "ergebnis", P("wett/fremd.wtb")}), 0) << err_;
  EXPECT_EQ(ExportCommand::Lesen(keys.string()), "ssh-ed25519 AAAA pilot\n");
  EXPECT_TRUE(ExportCommand::Lesen(P("wett/fremd_ergebnis.html")).ends_with("</html>\r\n"));
  EXPECT_NE(out_.find(P("wett/fremd_ergebnis.html")), std::string::npos) << out_;

  // The CSV export must choose the competition's folder as well; only the folder is checked here,
  // not the name.
  ASSERT_EQ(Cli({"export", "csv", "ergebnis", P("wett/fremd.wtb")}), 0) << err_;
  EXPECT_NE(out_.find(P("wett/")), std::string::npos) << out_;
}
