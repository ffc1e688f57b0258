/*
 * Runs the refly and penalty commands on the F3J example and checks both their output and the
 * files they write. Each changing call writes a new file with --out, and the next call reads that
 * file, so the steps within a test build on each other while the example stays the common starting
 * point. Text output is compared with stored golden files, JSON output field by field. Refused
 * requests must end with code 1, name the reason and leave no file behind.
 */
#include "clitest.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kF3j = std::string(AVISCOR_SOURCE_DIR) + "/examples/f3j.wtb";

// Reads the expected output whole. A golden file that cannot be opened gives an empty string, so
// the comparison fails as soon as the command has printed something.
std::string Golden(const std::string& Name) {
  std::ifstream f(std::string(AVISCOR_SOURCE_DIR) + "/tests/cli/golden/" + Name);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

using CliRefly = CliOrdnerTest;

TEST_F(CliRefly, GroupComposesAsTheDialogAndShowListsIt) {
  // Group 1 of round 2 with pilot 2 as causer, pilot 16 taken out again and
  // pilot 35 of group 2 added as filler.
  ASSERT_EQ(Cli({"refly", "group", kF3j, "--round", "2", "--group-of", "2", "--filler", "35",
                 "--remove", "16", "--out", P("a.wtb")}),
            0)
      << err_;
  ASSERT_EQ(Cli({"refly", "show", P("a.wtb"), "--round", "2"}), 0) << err_;
  EXPECT_EQ(out_, Golden("refly_show_f3j.txt"));

  ASSERT_EQ(Cli({"refly", "show", P("a.wtb"), "--round", "2", "--json"}), 0) << err_;
  const auto j = nlohmann::json::parse(out_);
  // Taking out pilot 16 and adding pilot 35 cancel out, which keeps the group at 8. The filler
  // goes to the end, at index 7 with refly place 8.
  ASSERT_EQ(j["Mitglieder"].size(), 8u);
  EXPECT_EQ(j["Mitglieder"][1]["Rolle"], "Verursacher");
  EXPECT_EQ(j["Mitglieder"][7]["StartNr"], 35);
  EXPECT_EQ(j["Mitglieder"][7]["StartplatzRefly"], 8);

  // Clearing it leaves round 2 without refly.
  ASSERT_EQ(Cli({"refly", "group", P("a.wtb"), "--round", "2", "--clear", "--out", P("b.wtb")}), 0)
      << err_;
  ASSERT_EQ(Cli({"refly", "show", P("b.wtb"), "--round", "2", "--json"}), 0) << err_;
  EXPECT_TRUE(nlohmann::json::parse(out_)["Mitglieder"].empty());

  // A random filler is reproducible with a seed.
  std::string erste;
  // Both passes start from the unchanged example with the same seed and overwrite c.wtb; the
  // second output must equal the first character by character.
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Cli({"refly", "group", kF3j, "--round", "3", "--random", "3", "--seed", "5", "--out",
                   P("c.wtb"), "--json"}),
              0)
        << err_;
    EXPECT_EQ(nlohmann::json::parse(out_)["Mitglieder"].size(), 3u);
    if (i == 0) erste = out_;
  }
  EXPECT_EQ(out_, erste);
}

TEST_F(CliRefly, MoveCarriesAFlightIntoAnotherRoundOnAndBack) {
  // The first moved-flight entry of the output, "-" when free.
  auto flug = [&] {
    const auto e = nlohmann::ordered_json::parse(out_)["ReflyDurchg"][0];
    return e["UrsprDurchg"] == 0 ? std::string("-") : e.dump();
  };
  // A target reads as round:group, so "4:3" is round 4, group 3; the start place 9 is assigned by
  // the command.
  ASSERT_EQ(Cli({"refly", "move", kF3j, "--pilot", "2", "--from", "2", "--to", "4:3", "--out",
                 P("b.wtb"), "--json"}),
            0)
      << err_;
  EXPECT_EQ(flug(), R"({"UrsprDurchg":2,"ZielDurchg":4,"GruppeNr":3,"StartPlatzNr":9})");
  ASSERT_EQ(Cli({"refly", "move", P("b.wtb"), "--pilot", "2", "--from", "4:3", "--to", "5:1",
                 "--out", P("c.wtb"), "--json"}),
            0)
      << err_;
  // The flight was taken from round 4 this time, yet its origin remains round 2: moving on changes
  // the target of the existing entry and adds no second step.
  EXPECT_EQ(flug(), R"({"UrsprDurchg":2,"ZielDurchg":5,"GruppeNr":1,"StartPlatzNr":9})");
  // The third number names the start place: round 2, group 2, place 1. Being back in its round of
  // origin, the flight no longer counts as moved and the entry becomes free.
  ASSERT_EQ(Cli({"refly", "move", P("c.wtb"), "--pilot", "2", "--from", "5:1", "--to", "2:2:1",
                 "--out", P("d.wtb"), "--json"}),
            0)
      << err_;
  EXPECT_EQ(flug(), "-");
  const auto j = nlohmann::json::parse(out_);
  // First the round the flight left, where the pilot is shown with his ordinary place again, then
  // the round it returned to. Neither is marked as a refly.
  EXPECT_EQ(
      j["Startplaetze"][0],
      (nlohmann::json{{"DurchgangNr", 5}, {"GruppeNr", 4}, {"StartPlatz", 8}, {"IsRefly", false}}));
  EXPECT_EQ(
      j["Startplaetze"][1],
      (nlohmann::json{{"DurchgangNr", 2}, {"GruppeNr", 2}, {"StartPlatz", 1}, {"IsRefly", false}}));
}

TEST_F(CliRefly, ImpossibleRequestsWriteNothing) {
  struct Fall {
    std::vector<std::string> Args;
    std::string Meldung;
  };
  const Fall faelle[] = {
      {{"refly", "move", kF3j, "--pilot", "2", "--from", "2", "--to", "3:3"},
       "kommt in dieser Gruppe schon vor!"},
      {{"refly", "move", kF3j, "--pilot", "2", "--from", "2", "--to", "6:1"},
       "durchgangweises Verschieben nur in Vorrunden möglich!"},
      {{"refly", "move", kF3j, "--pilot", "999", "--from", "2", "--to", "3:2"},
       "keinen Teilnehmer mit Startnummer 999"},
      {{"refly", "move", kF3j, "--pilot", "2", "--from", "2", "--to", "drei"}, "ist keine Angabe"},
      {{"refly", "group", kF3j, "--causer", "999"}, "keinen Teilnehmer mit Startnummer 999"},
      {{"refly", "group", kF3j, "--round", "2", "--remove", "2"}, "ist nicht im Refly"},
      {{"penalty", "set", kF3j, "--set", "2=zehn"}, "keine Angabe Startnummer=Strafpunkte"},
      {{"penalty", "set", kF3j, "--set", "999=10"}, "keinen Teilnehmer mit Startnummer 999"},
  };
  for (const Fall& f : faelle) {
    std::vector<std::string> args = f.Args;
    // Every case gets a valid output path, so a missing --out cannot be the reason for the
    // refusal.
    args.insert(args.end(), {"--out", P("x.wtb")});
    EXPECT_EQ(Cli(args), 1) << args[2];
    EXPECT_NE(err_.find(f.Meldung), std::string::npos) << err_;
    EXPECT_FALSE(fs::exists(P("x.wtb")));
  }
}

TEST_F(CliRefly, PenaltiesLowerTheTotalAndShowInTheList) {
  ASSERT_EQ(Cli({"penalty", "set", kF3j, "--round", "2", "--set", "2=100", "--set", "8=5", "--out",
                 P("p.wtb")}),
            0)
      << err_;
  EXPECT_EQ(out_, Golden("penalty_set_f3j.txt"));
  ASSERT_EQ(Cli({"penalty", "list", P("p.wtb"), "--round", "2", "--json"}), 0) << err_;
  const auto j = nlohmann::json::parse(out_);
  int summe = 0;
  for (const auto& t : j["Teilnehmer"])
    summe += t["Strafpunkte"].get<int>();
  // 100 + 5 over the whole list, so the penalties are not spread to other pilots.
  EXPECT_EQ(summe, 105);
  EXPECT_EQ(j["Teilnehmer"][1]["StartNr"], 2);
  EXPECT_EQ(j["Teilnehmer"][1]["Strafpunkte"], 100);
}

} // namespace
