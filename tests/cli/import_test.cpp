/*
 * Tests the three ways of bringing foreign data in: import-csv for registrations, import-round for
 * a finished competition that becomes one round of an overall ranking, and register for the stored
 * pilot list. The imports take a source and a target and write their result to --out, so the tests
 * check both the JSON report and the reloaded file. The register has no file argument and keeps
 * its state between calls, which makes the order of calls within its test significant.
 */
#include "clitest.h"

#include "model/regel.h"
#include "model/wettbewerb.h"
#include "persistence/loadwettbewerb.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

namespace fs = std::filesystem;

std::string Beispiel(const std::string& name) {
  return std::string(AVISCOR_SOURCE_DIR) + "/examples/" + name;
}

class CliImport : public CliOrdnerTest {
protected:
  void SetUp() override {
    CliOrdnerTest::SetUp();
    // A header line alone is a valid competition without pilots, so the pilots found after an
    // import must come from the imported file.
    std::ofstream(P("leer.wtb"), std::ios::binary) << "KAVELDO Wettbewerbsdaten - Format 3.0\r\n";
  }
  nlohmann::json Json() const { return nlohmann::json::parse(out_); }
  // Loads a result through the program's own reader. The pointer can be null, so callers assert it
  // before looking inside.
  std::unique_ptr<WettbewerbType> Lesen(const std::string& name) {
    return TLoadWettbewerbForm::WettbewerbFileLoad((dir_ / name).u16string());
  }
};

} // namespace

TEST_F(CliImport, PreviewShowsTheFileAndWritesNothing) {
  ASSERT_EQ(Cli({"import-csv", P("leer.wtb"), Beispiel("anmeldungen.csv"), "--preview", "--json",
                 "--out", P("aus.wtb")}),
            0)
      << err_;
  const auto j = Json();
  EXPECT_EQ(j["Kodierung"], "UTF-8");
  EXPECT_EQ(j["Trennzeichen"], ",");
  EXPECT_EQ(j["Zeilen"], 6);
  EXPECT_EQ(j["Spalten"]["PILOT LAST NAME"], 7);
  EXPECT_TRUE(j["NurTeilnehmer"]);
  EXPECT_TRUE(j["MitWettbewerb"]);
  // A preview writes nothing, even when --out is given as it is here.
  EXPECT_FALSE(fs::exists(P("aus.wtb")));
}

TEST_F(CliImport, ExampleImportsWithTheCompetitionAndAgainWithoutChange) {
  ASSERT_EQ(Cli({"import-csv", P("leer.wtb"), Beispiel("anmeldungen.csv"), "--with-competition",
                 "--out", P("cup.wtb"), "--json"}),
            0)
      << err_;
  auto j = Json();
  EXPECT_EQ(j["Neu"].size(), 6u);
  EXPECT_EQ(j["Teams"], nlohmann::json::array({"Team Südwind"}));
  // A helper who can't be matched to a pilot is reported by name but doesn't fail the import: the
  // exit code above is still 0.
  EXPECT_EQ(j["HelferNichtGefunden"], nlohmann::json::array({"Fähnrich Ulrike: Otto Unbekannt"}));
  auto w = Lesen("cup.wtb");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Name, u"Lerchenfelder Thermik-Cup 2026");
  EXPECT_EQ(w->TeilnehmerRootPtr.size(), 6u);
  ASSERT_TRUE(w->RegelPtr);
  EXPECT_NE(w->RegelPtr->Name.find(u"F5J"), std::u16string::npos);

  // The result of the first import is now the target. All six rows must be recognised as the
  // pilots already there; poor matching would list them as new or updated.
  ASSERT_EQ(Cli({"import-csv", P("cup.wtb"), Beispiel("anmeldungen.csv"), "--out", P("cup2.wtb"),
                 "--json"}),
            0)
      << err_;
  j = Json();
  EXPECT_EQ(j["Unveraendert"].size(), 6u);
  EXPECT_TRUE(j["Neu"].empty());
  EXPECT_TRUE(j["Aktualisiert"].empty());
}

TEST_F(CliImport, UnusableCsvExitsTwoAndMissingOutIsAUsageError) {
  // The length has to be given because the data starts with a zero byte; taken as a plain C string
  // it would end there and the file would be empty.
  std::ofstream(P("binaer.csv"), std::ios::binary) << std::string("\x00\x01\xFE\x02,\x00", 6);
  std::ofstream(P("ohne.csv"), std::ios::binary)
      << "Pilot First Name;Pilot Birthday;Pilot Uses 2.4 GHz\nA;2000-01-01;yes\n";
  const std::pair<std::string, std::string> faelle[] = {
      {"binaer.csv", "keinen Text"},
      {"ohne.csv", "Spalte „PILOT LAST NAME“ fehlt"},
      {"fehlt.csv", "existiert nicht"}};
  for (const auto& [datei, grund] : faelle) {
    // Runs each bad file with and without --preview, six calls in all: a preview has to report the
    // same error as the real import.
    for (bool vorschau : {false, true}) {
      std::vector<std::string> args{"import-csv", P("leer.wtb"), P(datei), "--out", P("aus.wtb")};
      if (vorschau) args.push_back("--preview");
      EXPECT_EQ(Cli(args), 2) << datei;
      EXPECT_NE(err_.find(datei), std::string::npos) << err_;
      EXPECT_NE(err_.find(grund), std::string::npos) << err_;
    }
  }
  EXPECT_FALSE(fs::exists(P("aus.wtb")));
  // The CSV is good this time; what is missing is either --out or --preview.
  EXPECT_EQ(Cli({"import-csv", P("leer.wtb"), Beispiel("anmeldungen.csv")}), 1);
}

TEST_F(CliImport, RoundIntoAnOverallRanking) {
  ASSERT_EQ(Cli({"import-round", Beispiel("gesamtwertung.wtb"), Beispiel("f3b_a.wtb"), "--round",
                 "2", "--out", P("gw.wtb"), "--json"}),
            0)
      << err_;
  EXPECT_EQ(Json()["Neu"], 24);
  auto w = Lesen("gw.wtb");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->TeilnehmerRootPtr.size(), 24u);
  // The source path is stored under the round number, here 2, in normalised form. The expected
  // path is normalised too, since the source directory may contain parts such as "..".
  EXPECT_EQ(w->WettbewerbImportFileName[2],
            fs::path(Beispiel("f3b_a.wtb")).lexically_normal().u16string());

  // The first two calls ask for something impossible, a target that is no overall ranking and a
  // round out of range, and give 1. The third has a source that is no competition file and gives
  // 2.
  EXPECT_EQ(Cli({"import-round", Beispiel("f3j.wtb"), Beispiel("f3b_a.wtb"), "--round", "1",
                 "--out", P("x.wtb")}),
            1);
  EXPECT_NE(err_.find("keine Gesamtwertung"), std::string::npos);
  EXPECT_EQ(Cli({"import-round", Beispiel("gesamtwertung.wtb"), Beispiel("f3b_a.wtb"), "--round",
                 "9", "--out", P("x.wtb")}),
            1);
  EXPECT_EQ(Cli({"import-round", Beispiel("gesamtwertung.wtb"), Beispiel("anmeldungen.csv"),
                 "--round", "1", "--out", P("x.wtb")}),
            2);
  EXPECT_NE(err_.find("keine Wettbewerbsdatei"), std::string::npos);
  EXPECT_FALSE(fs::exists(P("x.wtb")));
}

TEST_F(CliImport, RegisterCommandsFollowTheStoredMode) {
  ASSERT_EQ(Cli({"register", "list", "--json"}), 0) << err_;
  EXPECT_EQ(Json()["AbgleichStatus"], 0);
  EXPECT_TRUE(Json()["Eintraege"].empty());
  // In mode 0 the register can be listed, but the three commands that would change it are refused
  // with a message naming the mode.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"register", "merge", Beispiel("f3b_a.wtb")},
                                             {"register", "delete", "Weiß, Helmut"},
                                             {"register", "reset"}}) {
    EXPECT_EQ(Cli(args), 1) << args[1];
    EXPECT_NE(err_.find("Abgleich-Modus 0"), std::string::npos) << err_;
  }

  ASSERT_EQ(Cli({"register", "mode", "2"}), 0) << err_;
  ASSERT_EQ(Cli({"register", "merge", Beispiel("f3b_a.wtb"), "--json"}), 0) << err_;
  EXPECT_EQ(Json()["Eintraege"].size(), 24u);
  // Blanks around the parts and upper or lower case don't matter when a name is looked up, so this
  // removes "Weiß, Helmut" and leaves 24 - 1 = 23 entries.
  ASSERT_EQ(Cli({"register", "delete", "  weiß ,HELMUT", "--json"}), 0) << err_;
  EXPECT_EQ(Json()["Eintraege"].size(), 23u);
  // The entry is gone by now, and deleting an unknown name is an error rather than a silent
  // success.
  EXPECT_EQ(Cli({"register", "delete", "Weiß, Helmut"}), 1);

  ASSERT_EQ(Cli({"register", "mode", "1"}), 0);
  // Mode 1 refuses the merge but keeps what is stored: the list still shows 23 entries, and reset
  // is allowed to empty it.
  EXPECT_EQ(Cli({"register", "merge", Beispiel("f3b_a.wtb")}), 1);
  ASSERT_EQ(Cli({"register", "list"}), 0);
  EXPECT_NE(out_.find("Einträge: 23"), std::string::npos) << out_;
  ASSERT_EQ(Cli({"register", "reset", "--json"}), 0) << err_;
  EXPECT_TRUE(Json()["Eintraege"].empty());
  EXPECT_EQ(Cli({"register", "mode", "7"}), 1);
}
