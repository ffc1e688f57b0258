#include "clitest.h"

#include "foundation/platform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class CliDatei : public CliOrdnerTest {
protected:
  static std::string Lesen(const std::string& datei) {
    std::ifstream in(datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

} // namespace

TEST_F(CliDatei, DemoInfoAndSaveWorkTogether) {
  ASSERT_EQ(Cli({"demo", P("a.wtb"), "--rule", "F3J", "--pilots", "17", "--teams", "2", "--scores",
                 "--seed", "5"}),
            0)
      << err_;
  ASSERT_EQ(Cli({"info", P("a.wtb")}), 0) << err_;
  EXPECT_NE(out_.find("Format:       3\n"), std::string::npos) << out_;
  EXPECT_NE(out_.find("Regel:        F3J (B-Mod 2026)\n"), std::string::npos) << out_;
  EXPECT_NE(out_.find("Teilnehmer:   17\n"), std::string::npos) << out_;
  EXPECT_NE(out_.find("Mannschaften: 2\n"), std::string::npos) << out_;

  ASSERT_EQ(Cli({"save", P("a.wtb"), P("b.wtb"), "--format", "2"}), 0) << err_;
  ASSERT_EQ(Cli({"info", "--json", P("b.wtb")}), 0) << err_;
  const auto j = nlohmann::json::parse(out_);
  EXPECT_EQ(j["FileFormatNr"], 2);
  EXPECT_EQ(j["Teilnehmer"], 17);
  EXPECT_EQ(j["Regel"].get<std::string>().rfind("F3J", 0), 0u);

  // The same seed gives the same file, another seed another one.
  ASSERT_EQ(Cli({"demo", P("c.wtb"), "--rule", "F3J", "--pilots", "17", "--teams", "2", "--scores",
                 "--seed", "5"}),
            0);
  EXPECT_EQ(Lesen(P("a.wtb")), Lesen(P("c.wtb")));
  ASSERT_EQ(Cli({"demo", P("c.wtb"), "--rule", "F3J", "--pilots", "17", "--seed", "6"}), 0);
  EXPECT_NE(Lesen(P("a.wtb")), Lesen(P("c.wtb")));
}

TEST_F(CliDatei, DumpShowsEveryRecord) {
  ASSERT_EQ(Cli({"demo", P("a.wtb"), "--pilots", "9", "--scores", "--teams", "1"}), 0) << err_;
  ASSERT_EQ(Cli({"dump", "--json", P("a.wtb")}), 0) << err_;
  const auto j = nlohmann::json::parse(out_);
  EXPECT_EQ(j["Wettbewerb"]["Parameter"].size(), 16u);
  EXPECT_EQ(j["Wettbewerb"]["Datum"]["Year"], 2026);
  ASSERT_EQ(j["Teilnehmer"].size(), 9u);
  const auto& t = j["Teilnehmer"][0];
  EXPECT_EQ(t["EdvNr"], 1); // the file holds them last first; reading turns them round
  EXPECT_EQ(t["Gruppe"].size(), 30u);
  EXPECT_EQ(t["Kanal"].size(), 3u);
  EXPECT_TRUE(t["Name"].contains("NachnameStr"));
  EXPECT_EQ(j["Mannschaften"][0]["TeilnehmerEdvNr"].size(), 20u);
  ASSERT_FALSE(j["Wertungen"].empty());
  const auto& w = j["Wertungen"][0];
  for (const char* feld :
       {"DurchgangNr", "EdvNr", "ReflyOrder", "ReflyVerursacher", "WertungDurchg", "WertungPunktr",
        "Strafpunkte", "RohPunkte", "Punkte", "ErgebnisPunkte", "KannStreicherSein"})
    EXPECT_TRUE(w.contains(feld)) << feld;
  EXPECT_EQ(w["WertungDurchg"].size(), 6u);
  EXPECT_EQ(w["WertungPunktr"].size(), 16u);

  ASSERT_EQ(Cli({"dump", P("a.wtb")}), 0) << err_;
  EXPECT_NE(out_.find("\nTeilnehmer\nEdvNr  StartNr  Name"), std::string::npos);
  EXPECT_NE(out_.find("\nWertungen\nDg  EdvNr  Refly"), std::string::npos);
}

TEST_F(CliDatei, UnusableFilesAndBadOptions) {
  EXPECT_EQ(Cli({"info", P("fehlt.wtb")}), 2);
  EXPECT_NE(err_.find("fehlt.wtb\" existiert nicht"), std::string::npos) << err_;
  std::ofstream(P("neu.wtb")) << "KAVELDO Wettbewerbsdaten - Format 7.0\r\n";
  EXPECT_EQ(Cli({"dump", P("neu.wtb")}), 2);
  EXPECT_NE(err_.find("nicht unterstützt"), std::string::npos);
  EXPECT_TRUE(out_.empty());

  ASSERT_EQ(Cli({"demo", P("a.wtb"), "--pilots", "3"}), 0);
  EXPECT_EQ(Cli({"save", P("a.wtb"), P("fehlt/b.wtb")}), 2);
  EXPECT_EQ(Cli({"save", P("a.wtb"), P("b.wtb"), "--format", "4"}), 1);
  EXPECT_EQ(Cli({"demo", P("x.wtb"), "--rule", "Hangflug Spezial"}), 1);
  EXPECT_NE(err_.find("Regelkatalog"), std::string::npos);
  EXPECT_EQ(Cli({"demo", P("x.wtb"), "--pilots", "0"}), 1);
  EXPECT_EQ(Cli({"demo", P("x.wtb"), "--pilots", "5", "--teams", "2"}), 1);
  EXPECT_FALSE(fs::exists(P("x.wtb")));
  EXPECT_EQ(Cli({"info"}), 1);
}

// The example files are exactly what the generator makes of their recipe, and
// the overview of the main one is the stored one.
TEST_F(CliDatei, ExamplesMatchTheirRecipeAndTheStoredOverview) {
  const std::string beispiele = std::string(AVISCOR_SOURCE_DIR) + "/examples/";
  const std::vector<std::vector<std::string>> rezepte = {
      {"beispiel.wtb", "--rule", "F5J", "--pilots", "32", "--teams", "5", "--scores", "--seed",
       "2026"},
      {"f3b_a.wtb", "--rule", "F3B-A", "--pilots", "24", "--scores", "--seed", "3"},
      {"f3j.wtb", "--rule", "F3J", "--pilots", "40", "--teams", "3", "--scores", "--refly",
       "--seed", "7"},
  };
  for (std::vector<std::string> r : rezepte) {
    const std::string name = r[0];
    r[0] = P(name);
    r.insert(r.begin(), "demo");
    ASSERT_EQ(Cli(r), 0) << err_;
    EXPECT_EQ(Lesen(P(name)), Lesen(beispiele + name)) << name;
  }
  ASSERT_EQ(Cli({"info", beispiele + "beispiel.wtb"}), 0) << err_;
  EXPECT_EQ(out_, Lesen(std::string(AVISCOR_SOURCE_DIR) + "/tests/cli/golden/info_beispiel.txt"));
}
