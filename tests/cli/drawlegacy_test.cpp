/*
 * Runs the draw-legacy command on an F3J competition of 20 pilots that SetUp creates afresh for
 * each test. The tests check both drawing methods, the repeatability with a seed, the refusal of
 * bad options and the handling of rounds already flown. Results are read from the JSON, from the
 * text output and from the written file loaded back into the model.
 */
#include "clitest.h"

#include "model/wettbewerb.h"
#include "persistence/loadwettbewerb.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

class CliDrawLegacy : public CliOrdnerTest {
protected:
  void SetUp() override {
    // The base class creates the temporary folder first, because P() and the demo command need it.
    CliOrdnerTest::SetUp();
    ASSERT_EQ(Cli({"demo", P("in.wtb"), "--rule", "F3J", "--pilots", "20"}), 0) << err_;
  }
  static std::string Inhalt(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

} // namespace

TEST_F(CliDrawLegacy, BothMethodsAssignEveryPilotAndASeedRepeatsTheDraw) {
  const std::string vorher = Inhalt(dir_ / "in.wtb");
  std::string ersterLauf;
  for (const char* aus : {"a.wtb", "b.wtb"}) {
    ASSERT_EQ(Cli({"draw-legacy", P("in.wtb"), "--out", P(aus), "--seed", "9", "--rounds", "1,2",
                   "--criteria", "kanal,team", "--size", "5", "--json"}),
              0)
        << err_;
    // The first run is kept and the second compared with it. The two runs write to different
    // files, so the output can only match if it doesn't name the target.
    if (ersterLauf.empty())
      ersterLauf = out_;
    else
      EXPECT_EQ(out_, ersterLauf);
  }
  EXPECT_EQ(Inhalt(dir_ / "a.wtb"), Inhalt(dir_ / "b.wtb"));
  EXPECT_EQ(Inhalt(dir_ / "in.wtb"), vorher) << "the input stays as it was";

  const auto j = nlohmann::json::parse(ersterLauf);
  EXPECT_EQ(j["Verfahren"], "los");
  EXPECT_EQ(j["GruppenGroesse"], 5);
  ASSERT_EQ(j["Durchgaenge"].size(), 2u);
  for (const auto& d : j["Durchgaenge"]) {
    EXPECT_TRUE(d["OhneGruppe"].empty());
    // 20 pilots in groups of 5 give 4 groups, and OhneGruppe must be empty.
    EXPECT_EQ(d["Gruppen"].size(), 4u);
    EXPECT_TRUE(d.contains("BesteDoppelBelegKanal"));
  }
  auto w = TLoadWettbewerbForm::WettbewerbFileLoad((dir_ / "a.wtb").u16string());
  ASSERT_TRUE(w);
  std::set<int> nummern;
  for (const TeilnehmerType& t : w->TeilnehmerRootPtr) {
    nummern.insert(t.StartNr);
    EXPECT_GE(t.Gruppe[2], 1);
  }
  // A set drops duplicates, so 20 entries show that no start number was given twice.
  EXPECT_EQ(nummern.size(), 20u);

  // The other method, this time with text output. The request for all rounds has to reach round 5.
  ASSERT_EQ(Cli({"draw-legacy", P("in.wtb"), "--out", P("m.wtb"), "--method", "matrix", "--rounds",
                 "all", "--size", "4"}),
            0)
      << err_;
  EXPECT_NE(out_.find("Matrixverfahren, Gruppengröße 4, "), std::string::npos) << out_;
  EXPECT_NE(out_.find(" Versuche, "), std::string::npos) << out_;
  EXPECT_NE(out_.find("Durchgang 5"), std::string::npos) << out_;
}

TEST_F(CliDrawLegacy, RefusesBadOptionsAndWritingOverTheInput) {
  // The input can't be the target, so a draw never replaces the file it was made from.
  EXPECT_EQ(Cli({"draw-legacy", P("in.wtb"), "--out", P("in.wtb")}), 1);
  EXPECT_NE(err_.find("überschrieben"), std::string::npos) << err_;
  // Round 1 would be valid, but the invalid 9 makes the command refuse the whole list.
  EXPECT_EQ(Cli({"draw-legacy", P("in.wtb"), "--out", P("x.wtb"), "--rounds", "1,9"}), 1);
  EXPECT_EQ(Cli({"draw-legacy", P("in.wtb"), "--out", P("x.wtb"), "--criteria", "farbe"}), 1);
  EXPECT_EQ(Cli({"draw-legacy", P("in.wtb"), "--out", P("x.wtb"), "--method", "wuerfel"}), 1);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "x.wtb"));
  // A missing input file gives 2, while the bad options above give 1.
  EXPECT_EQ(Cli({"draw-legacy", P("fehlt.wtb"), "--out", P("x.wtb")}), 2);
}

TEST_F(CliDrawLegacy, FlownRoundsAreRedrawnOnlyWhenAskedFor) {
  ASSERT_EQ(
      Cli({"demo", P("s.wtb"), "--rule", "F3J", "--pilots", "20", "--rounds", "3", "--scores"}), 0)
      << err_;
  // All three rounds have scores, so the message lists them together and nothing is written.
  EXPECT_EQ(Cli({"draw-legacy", P("s.wtb"), "--out", P("a.wtb"), "--seed", "1", "--rounds", "all"}),
            1);
  EXPECT_NE(err_.find("Die Durchgänge 1, 2 und 3 sind schon geflogen"), std::string::npos) << err_;
  EXPECT_NE(err_.find("--auch-geflogene"), std::string::npos) << err_;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "a.wtb"));
  // Asking for a single flown round is refused too, with the message in the singular.
  EXPECT_EQ(Cli({"draw-legacy", P("s.wtb"), "--out", P("a.wtb"), "--seed", "1", "--rounds", "2"}),
            1);
  EXPECT_NE(err_.find("Durchgang 2 ist schon geflogen; seine Gruppen"), std::string::npos) << err_;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "a.wtb"));
  // With the option, the same kind of request goes through and the file is written.
  EXPECT_EQ(Cli({"draw-legacy", P("s.wtb"), "--out", P("a.wtb"), "--seed", "1", "--rounds", "3",
                 "--auch-geflogene"}),
            0)
      << err_;
  EXPECT_TRUE(std::filesystem::exists(dir_ / "a.wtb"));
}
