/*
 * Runs the draw command in-process on competitions that the demo command creates in a temporary
 * folder, then checks exit code, messages, JSON figures and written files. Repeatability is tested
 * by comparing whole files byte for byte. The tests cover the plain draw, the thorough search,
 * refused input and rounds that already have scores. One test compares the printed table of the
 * example competition with a stored text.
 */
#include "clitest.h"

#include "clidatei.h"

#include "flightorder/startreihenfolge.h"
#include "model/wettbewerb.h"
#include "persistence/loadwettbewerb.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class CliDraw : public CliOrdnerTest {
protected:
  // Reads in binary mode so that comparisons see each byte, line ends included. A file that can't
  // be opened reads as an empty string, so the exit code of the command is checked before its
  // files are compared.
  std::string Inhalt(const std::string& name) {
    std::ifstream f(P(name), std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Loads through the program's own reader, so a test can look at the model itself instead of
  // trusting what the command printed about it.
  std::unique_ptr<WettbewerbType> Lesen(const std::string& name) {
    auto w = TLoadWettbewerbForm::WettbewerbFileLoad((dir_ / name).u16string());
    EXPECT_TRUE(w) << name;
    return w;
  }
};

} // namespace

TEST_F(CliDraw, DrawsEveryRoundIntoANewFileAndRepeatsWithASeed) {
  ASSERT_EQ(Cli({"demo", P("in.wtb"), "--pilots", "30", "--teams", "3", "--seed", "4"}), 0) << err_;
  const std::string vorher = Inhalt("in.wtb");

  ASSERT_EQ(Cli({"draw", P("in.wtb"), "--out", P("a.wtb"), "--seed", "9", "--candidates", "8",
                 "--json", "--log", P("a.log")}),
            0)
      << err_;
  EXPECT_EQ(Inhalt("in.wtb"), vorher);
  const nlohmann::json j = nlohmann::json::parse(out_);
  EXPECT_EQ(j["AnzahlTeilnehmer"], 30);
  EXPECT_EQ(j["Score"].size(), 8u);
  // BestScoreIndex counts from 1 while the JSON array counts from 0: index 1 belongs to Score[0].
  const int best = j["BestScoreIndex"];
  EXPECT_EQ(j["Score"][static_cast<std::size_t>(best - 1)], j["BestScore"]);
  EXPECT_GT(j["Schranke"].get<long long>(), 0);
  // The ratio sets the best score against a lower bound, so it can't fall below 1.
  EXPECT_GE(j["Verhaeltnis"].get<double>(), 1.0);
  long long paare = 0;
  for (const auto& k : j["Begegnungen"])
    paare += k.get<long long>();
  // Begegnungen holds counts of pairs, and each pair of pilots must be counted exactly once. For
  // 30 pilots that makes 30 * 29 / 2 = 435, whatever the draw looks like.
  EXPECT_EQ(paare, 30 * 29 / 2);
  // In each round the group sizes must add up to the whole field, or a pilot was left out or
  // placed twice.
  for (const auto& r : j["Gruppengroessen"]) {
    int summe = 0;
    for (const auto& g : r["Gruppen"])
      summe += g.get<int>();
    EXPECT_EQ(summe, 30);
  }
  EXPECT_TRUE(j["Teamschutzkonflikte"].empty());
  EXPECT_NE(Inhalt("a.log").find("Auszählung mit Ergebnis"), std::string::npos);

  auto a = Lesen("a.wtb");
  EXPECT_TRUE(GetDurchgangStartreihenfolgeEingeteilt(a.get()));

  // Same seed and candidates, but without --json and --log. The files must still be equal, so
  // neither the output form nor the log may influence the draw. The text output is then checked as
  // well.
  ASSERT_EQ(Cli({"draw", P("in.wtb"), "--out", P("b.wtb"), "--seed", "9", "--candidates", "8"}), 0)
      << err_;
  EXPECT_EQ(Inhalt("a.wtb"), Inhalt("b.wtb"));
  EXPECT_NE(out_.find("Verhältnis"), std::string::npos) << out_;
}

TEST_F(CliDraw, BadInputGivesAMessageAndLeavesTheInputAlone) {
  ASSERT_EQ(Cli({"demo", P("eins.wtb"), "--pilots", "1"}), 0) << err_;
  ASSERT_EQ(Cli({"demo", P("viele.wtb"), "--pilots", "24"}), 0) << err_;
  // A file without participants: the one-pilot file with its pilot taken out.
  {
    auto w = Lesen("eins.wtb");
    w->TeilnehmerRootPtr.clear();
    CliWettbewerbSchreiben(P("leer.wtb"), *w, 3);
    auto v = Lesen("viele.wtb");
    // Group 0 means not drawn. With it in all rounds, the request for rounds 2-3 below has to fail
    // because round 1 has no groups yet.
    for (TeilnehmerType& t : v->TeilnehmerRootPtr)
      t.Gruppe.fill(0);
    CliWettbewerbSchreiben(P("roh.wtb"), *v, 3);
  }
  // One refused call with its exit code and a part of its message. In the table, 2 goes with
  // competition files that are missing or have too few pilots, and 1 with options or requests that
  // can't be carried out.
  struct Fall {
    std::vector<std::string> Args;
    int Rc;
    std::string Meldung;
  };
  const std::vector<Fall> faelle = {
      {{"draw", P("leer.wtb"), "--out", P("o.wtb")}, 2, "keine Teilnehmer"},
      {{"draw", P("eins.wtb"), "--out", P("o.wtb")}, 2, "nur einem Teilnehmer"},
      {{"draw", P("viele.wtb"), "--out", P("viele.wtb")}, 1, "andere als die gelesene"},
      {{"draw", P("viele.wtb"), "--out", P("o.wtb"), "--rounds", "0"}, 1, "keine Vorrunde"},
      {{"draw", P("viele.wtb"), "--out", P("o.wtb"), "--rounds", "1-x"}, 1, "kein Durchgang"},
      {{"draw", P("roh.wtb"), "--out", P("o.wtb"), "--rounds", "2-3"}, 1, "Durchgang 1 hat"},
      {{"draw", P("fehlt.wtb"), "--out", P("o.wtb")}, 2, "fehlt.wtb"},
  };
  // Taken before the loop because one case names this file as both input and output.
  const std::string viele = Inhalt("viele.wtb");
  for (const Fall& f : faelle) {
    EXPECT_EQ(Cli(f.Args), f.Rc) << f.Args[1];
    EXPECT_NE(err_.find(f.Meldung), std::string::npos) << err_;
    // The cases share the target o.wtb, apart from the one that writes to its own input. A file
    // left by one refused call would therefore show up here at once.
    EXPECT_FALSE(fs::exists(P("o.wtb")));
  }
  EXPECT_EQ(Inhalt("viele.wtb"), viele);

  // Sizes outside what the field allows are brought into range, with a word.
  for (const std::string size : {"0", "1000"}) {
    ASSERT_EQ(Cli({"draw", P("viele.wtb"), "--out", P("o.wtb"), "--size", size, "--candidates", "2",
                   "--seed", "1", "--json"}),
              0)
        << err_;
    EXPECT_NE(err_.find("begrenzt"), std::string::npos) << err_;
    const nlohmann::json j = nlohmann::json::parse(out_);
    // For these 24 pilots a size of 0 is raised to 2 and a size of 1000 is lowered to 12. The run
    // still succeeds, and the remark goes to standard error, so the JSON on standard output stays
    // parseable.
    EXPECT_EQ(j["GruppenGroesse"], size == "0" ? 2 : 12);
  }

  // Every round already drawn and only the undrawn ones asked for: nothing
  // to do, nothing written.
  ASSERT_EQ(Cli({"draw", P("viele.wtb"), "--out", P("p.wtb"), "--candidates", "2"}), 0) << err_;
  // Having nothing to do counts as success: the exit code is 0 and the message stands on standard
  // output.
  ASSERT_EQ(Cli({"draw", P("p.wtb"), "--out", P("q.wtb"), "--rounds", "unassigned"}), 0) << err_;
  EXPECT_NE(out_.find("nichts geschrieben"), std::string::npos) << out_;
  EXPECT_FALSE(fs::exists(P("q.wtb")));
}

TEST_F(CliDraw, ManyPilotsInManyRoundsFinish) {
  ASSERT_EQ(Cli({"demo", P("gross.wtb"), "--pilots", "300", "--rounds", "30"}), 0) << err_;
  // A single candidate keeps the run short, as the size of the field and the number of rounds are
  // what matters here.
  ASSERT_EQ(Cli({"draw", P("gross.wtb"), "--out", P("o.wtb"), "--candidates", "1", "--seed", "2",
                 "--json"}),
            0)
      << err_;
  const nlohmann::json j = nlohmann::json::parse(out_);
  // One list of group sizes is expected per preliminary round. The number is read from the input's
  // model, so it follows what the file really holds.
  EXPECT_EQ(j["Gruppengroessen"].size(),
            static_cast<std::size_t>(Lesen("gross.wtb")->AnzVorrunden));
  EXPECT_TRUE(GetDurchgangStartreihenfolgeEingeteilt(Lesen("o.wtb").get()));
}

TEST_F(CliDraw, TableOfTheExampleStaysAsItWas) {
  const std::string beispiel = std::string(AVISCOR_SOURCE_DIR) + "/examples/beispiel.wtb";
  ASSERT_EQ(Cli({"draw", beispiel, "--out", P("o.wtb"), "--seed", "3", "--candidates", "5",
                 "--auch-geflogene"}),
            0)
      << err_;
  // The first line names the written file, which lives in the test's folder.
  std::ifstream f(std::string(AVISCOR_SOURCE_DIR) + "/tests/cli/golden/draw_beispiel.txt",
                  std::ios::binary);
  std::ostringstream erwartet;
  erwartet << f.rdbuf();
  // Cuts the output after its first line break. Without any line break npos + 1 wraps to 0, and
  // the whole output is compared.
  EXPECT_EQ(out_.substr(out_.find('\n') + 1), erwartet.str());
}

TEST_F(CliDraw, ThoroughDrawWithFixedStepsRepeatsAndImprovesTheCandidate) {
  ASSERT_EQ(Cli({"demo", P("in.wtb"), "--pilots", "30", "--teams", "3", "--seed", "4"}), 0) << err_;
  // Both kinds of run share seed 5 and 4 candidates and differ only in the thorough search, which
  // makes their scores comparable. The lambda uses EXPECT because ASSERT can't be used in a
  // function that returns a value.
  auto zeichnen = [this](const std::string& aus, bool gruendlich) {
    std::vector<std::string> args = {"draw", P("in.wtb"),    "--out", P(aus),  "--seed",
                                     "5",    "--candidates", "4",     "--json"};
    // A fixed number of steps ties the search to the seed and not to the speed of the machine.
    if (gruendlich) args.insert(args.end(), {"--gruendlich", "--schritte", "20000"});
    EXPECT_EQ(Cli(args), 0) << err_;
    return nlohmann::json::parse(out_);
  };
  const nlohmann::json schlicht = zeichnen("s.wtb", false);
  const nlohmann::json a = zeichnen("a.wtb", true);
  const nlohmann::json b = zeichnen("b.wtb", true);
  EXPECT_EQ(Inhalt("a.wtb"), Inhalt("b.wtb"));
  EXPECT_EQ(a["GruendlichSchritte"], 20000);
  // The search starts from the plain run's choice and never makes it worse.
  EXPECT_EQ(a["GruendlichVorher"], schlicht["BestScore"]);
  EXPECT_LT(a["BestScore"].get<long long>(), schlicht["BestScore"].get<long long>());
  // A better score must not be bought with more conflicts between team mates or channels.
  EXPECT_LE(a["Teamschutzkonflikte"].size(), schlicht["Teamschutzkonflikte"].size());
  EXPECT_LE(a["Kanalkonflikte"].size(), schlicht["Kanalkonflikte"].size());
  // The search may move pilots between groups, but the sizes of the groups stay as the plain draw
  // set them.
  EXPECT_EQ(a["Gruppengroessen"], schlicht["Gruppengroessen"]);

  EXPECT_EQ(Cli({"draw", P("in.wtb"), "--out", P("x.wtb"), "--gruendlich", "--schritte", "0"}), 1);
}

TEST_F(CliDraw, FlownRoundsAreRedrawnOnlyWhenAskedFor) {
  // --scores gives the three rounds scores, and that is what makes them count as flown.
  ASSERT_EQ(Cli({"demo", P("in.wtb"), "--pilots", "20", "--rounds", "3", "--scores"}), 0) << err_;
  // Refused as a request, with exit code 1, and the message has to name both the rounds and the
  // option that allows the draw.
  EXPECT_EQ(Cli({"draw", P("in.wtb"), "--out", P("a.wtb"), "--seed", "1", "--candidates", "2"}), 1);
  EXPECT_NE(err_.find("Die Durchgänge 1, 2 und 3 sind schon geflogen"), std::string::npos) << err_;
  EXPECT_NE(err_.find("--auch-geflogene"), std::string::npos) << err_;
  EXPECT_FALSE(fs::exists(P("a.wtb")));
  EXPECT_EQ(Cli({"draw", P("in.wtb"), "--out", P("a.wtb"), "--seed", "1", "--candidates", "2",
                 "--auch-geflogene"}),
            0)
      << err_;
  EXPECT_TRUE(fs::exists(P("a.wtb")));
}

TEST_F(CliDraw, ThoroughDrawReportsTheSharperBoundAndReachesItOnAnAffinePlane) {
  // 16 pilots in groups of 4 over 5 rounds: the affine plane of order 4
  // lets every pair meet exactly once.
  ASSERT_EQ(Cli({"demo", P("in.wtb"), "--pilots", "16", "--rounds", "5"}), 0) << err_;
  ASSERT_EQ(
      Cli({"draw", P("in.wtb"), "--out", P("a.wtb"), "--size", "4", "--teamschutz", "kein",
           "--seed", "3", "--candidates", "3", "--gruendlich", "--schritte", "200000", "--json"}),
      0)
      << err_;
  const nlohmann::json j = nlohmann::json::parse(out_);
  // 16 pilots form 16 * 15 / 2 = 120 pairs. Five rounds of 4 groups with 6 pairs each give 5 * 4 *
  // 6 = 120 meetings, just enough for each pair to meet once. The score of 240 is 2 for each of
  // these pairs, and the sharper bound has the same value, so their ratio is exactly 1.
  EXPECT_EQ(j["BestScore"], 240);
  EXPECT_EQ(j["SchrankeScharf"], 240);
  EXPECT_DOUBLE_EQ(j["VerhaeltnisScharf"].get<double>(), 1.0);
  EXPECT_LE(j["BestScore"].get<long long>(), j["GruendlichVorher"].get<long long>());
  EXPECT_EQ(j["GruendlichSchritte"], 200000);
  EXPECT_EQ(j["Kanalkonflikte"].size(), 0u);
}

TEST_F(CliDraw, ThoroughDrawWithATimeAndASeedRepeats) {
  ASSERT_EQ(Cli({"demo", P("in.wtb"), "--pilots", "24", "--rounds", "4", "--seed", "2"}), 0)
      << err_;
  // The clock never runs quite the same twice. Equal files show that with a seed the given time
  // doesn't let the result depend on how far a run happened to get.
  for (const char* aus : {"a.wtb", "b.wtb"})
    ASSERT_EQ(Cli({"draw", P("in.wtb"), "--out", P(aus), "--seed", "8", "--candidates", "2",
                   "--gruendlich", "--zeit", "0.05"}),
              0)
        << err_;
  EXPECT_EQ(Inhalt("a.wtb"), Inhalt("b.wtb"));
}
