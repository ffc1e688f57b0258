/*
 * Checks the team ranking on the F3J example. The JSON pass verifies the order and adds up the
 * members' points for each team; the first team from it then serves to build the row expected in
 * the text table. Wrong calls end with code 1, unusable files with code 2.
 */
#include "clitest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// Three teams of three, ranked by their best three members.
const std::string F3J = std::string(AVISCOR_SOURCE_DIR) + "/examples/f3j.wtb";

} // namespace

TEST(TeamsCommand, ListsTheTeamsInPlaceOrderWithTheMembersThatCount) {
  std::string out, err;
  ASSERT_EQ(AufrufCli({"teams", F3J, "--json"}, out, err), 0) << err;
  const auto j = nlohmann::json::parse(out);
  ASSERT_EQ(j.size(), 3u);
  int vorher = 0;
  double punkteVorher = 1e18;
  for (const auto& team : j) {
    const int platz = team["Platz"];
    const double punkte = team["Punkte"];
    ASSERT_GT(platz, 0) << team.dump();
    EXPECT_GE(platz, vorher);
    EXPECT_LE(punkte, punkteVorher);
    vorher = platz;
    punkteVorher = punkte;
    ASSERT_EQ(team["Mitglieder"].size(), 3u);
    double summe = 0;
    for (const auto& m : team["Mitglieder"]) {
      // All three members count here, so their sum must give the team's points; the tolerance
      // below absorbs rounding in the addition.
      EXPECT_TRUE(m["TeilDerTeamWertung"].get<bool>());
      EXPECT_GT(m["EdvNr"].get<int>(), 0);
      EXPECT_FALSE(m["Name"]["NachnameStr"].get<std::string>().empty());
      summe += m["Punkte"].get<double>();
    }
    EXPECT_NEAR(punkte, summe, 1e-6);
  }
  EXPECT_EQ(j[0]["Platz"], 1);

  ASSERT_EQ(AufrufCli({"teams", F3J}, out, err), 0) << err;
  EXPECT_NE(out.find("Platz  Nr  Name"), std::string::npos) << out;
  const std::string erstes = j[0]["Name"];
  // The place is right-aligned to the five characters of "Platz", hence four blanks before the 1.
  EXPECT_NE(out.find("    1   " + std::to_string(j[0]["Nr"].get<int>()) + "  " + erstes),
            std::string::npos)
      << out;

  EXPECT_EQ(AufrufCli({"teams", "/nicht/vorhanden.wtb"}, out, err), 2);
  EXPECT_EQ(AufrufCli({"teams"}, out, err), 1);
}
