/*
 * Checks the "rohpunkte" command, which computes the raw points of a single flight from a rule
 * name and the entered times and judge values. No competition file is involved, so plain tests
 * without a folder suffice. Rohpunkte puts the command name in front and runs the CLI; Json builds
 * on it for calls that must succeed. The tests cover the computed record, the aligned table and
 * the refusal of bad input.
 */
#include "clitest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// args is taken by value because the command name is inserted into it. The exit code is returned
// unchecked, as some tests expect a failure.
int Rohpunkte(std::vector<std::string> args, std::string& out, std::string& err) {
  args.insert(args.begin(), "rohpunkte");
  return AufrufCli(std::move(args), out, err);
}

// ASSERT macros need a void function, so a failed call is recorded with EXPECT; parsing output
// that is not JSON then throws and ends the test.
json Json(std::vector<std::string> args) {
  args.push_back("--json");
  std::string out, err;
  EXPECT_EQ(Rohpunkte(args, out, err), 0) << err;
  return json::parse(out);
}

// A newline at the end of the text adds no empty last entry, so the size equals the number of
// printed lines.
std::vector<std::string> Zeilen(const std::string& text) {
  std::vector<std::string> z;
  std::istringstream in(text);
  for (std::string s; std::getline(in, s);)
    z.push_back(s);
  return z;
}

TEST(CliRohpunkte, JsonHoldsPointsAndTheWholeRecord) {
  const json j = Json({"--rule", "F3B-A (B-Mod 2026)", "--durchg", "610", "--punktr", "0.21"});
  EXPECT_EQ(j["RohPunkte"], 689.0); // 590 flight + 99 landing points
  EXPECT_EQ(j["Landepunkte"], 99.0);
  // The record has a fixed size, 6 flight and 16 judge entries, and those not given on the command
  // line are 0.
  ASSERT_EQ(j["WertungDurchg"].size(), 6u);
  ASSERT_EQ(j["WertungPunktr"].size(), 16u);
  EXPECT_EQ(j["WertungDurchg"][0], 610.0);
  EXPECT_EQ(j["WertungDurchg"][1], 0.0);
  EXPECT_EQ(j["WertungPunktr"][0], 0.21);
  EXPECT_EQ(j["WertungPunktr"][15], 0.0);
}

TEST(CliRohpunkte, RoundClassAndParametersReachTheComputation) {
  // Round 6 is the open fly-off of the default F3B-A rounds: 120 s more.
  EXPECT_EQ(Json({"--rule", "F3B-A (B-Mod 2026)", "--round", "6", "--durchg", "720", "--punktr",
                  "0.2"})["RohPunkte"],
            820.0);
  // --param may be repeated, each time as number=value.
  EXPECT_EQ(Json({"--rule", "F3B-A (B-Mod 2026)", "--param", "1=300", "--param", "4=2", "--durchg",
                  "300", "--punktr", "3"})["RohPunkte"],
            300.0);
}

// Beyond the setup field's range points became infinite.
TEST(CliRohpunkte, ParametersOutsideTheirRangeAreClampedWithAWarning) {
  std::string out, err;
  // A value out of range is not an error: the exit code stays 0, and the warning goes to the error
  // output so that the JSON remains readable.
  ASSERT_EQ(Rohpunkte({"--rule", "F3B-A (B-Mod 2026)", "--param", "1=1e308", "--durchg", "300",
                       "--punktr", "3", "--json"},
                      out, err),
            0)
      << err;
  EXPECT_NE(err.find("--param 1=1e308: außerhalb des erlaubten Bereichs"), std::string::npos)
      << err;
  // The JSON library writes infinity as null, in which case get<double> would throw.
  EXPECT_TRUE(std::isfinite(json::parse(out)["RohPunkte"].get<double>()));
}

TEST(CliRohpunkte, RecordIsShownAsTheComputationLeftIt) {
  const json f5j = Json({"--rule", "F5J (B-Mod 2026)", "--durchg", "661,120", "--punktr", "0.5"});
  EXPECT_EQ(f5j["RohPunkte"], 0.0);
  // The computation replaces the entered 661 with a mark and awards no points, while the second
  // time stays as entered.
  EXPECT_EQ(f5j["WertungDurchg"][0], -2.0); // over flight
  EXPECT_EQ(f5j["WertungDurchg"][1], 120.0);

  // The judge count comes from the rule's "Punktrichter" parameter.
  const json funfly = Json(
      {"--rule", "Oldtimer Funfly", "--param", "1=2", "--punktr", "10,20,30,40,50,120,5,5,5,5,99"});
  // Two judges with five values each use the first ten: 10+20+30+40+50, then the 120, which is set
  // to 0, then four times 5. That makes 170, divided by two judges 85. The eleventh value is kept
  // in the record but does not count.
  EXPECT_EQ(funfly["RohPunkte"], 85.0);
  EXPECT_EQ(funfly["WertungPunktr"][5], 0.0);
  EXPECT_EQ(funfly["WertungPunktr"][10], 99.0);
}

TEST(CliRohpunkte, ClassNameFindsACurrentEdition) {
  // The name carries no edition, yet one is found and computes 700 points.
  EXPECT_EQ(Json({"--rule", "F3J", "--durchg", "600", "--punktr", "0.2"})["RohPunkte"], 700.0);
}

TEST(CliRohpunkte, TableShowsTheRulesColumnsAligned) {
  std::string out, err;
  ASSERT_EQ(
      Rohpunkte({"--rule", "F3B-E Bavarian Open", "--durchg", "2,300", "--punktr", "8,9,8,9,8,9"},
                out, err),
      0)
      << err;
  const std::vector<std::string> z = Zeilen(out);
  // Two heading lines, six judge values, two times and two totals. Entries the rule does not use
  // are left out, although the record has 16 and 6.
  ASSERT_EQ(z.size(), 2u + 6u + 2u + 2u) << out;
  EXPECT_EQ(z[0], "Regel: F3B-E Bavarian Open");
  EXPECT_EQ(z[1].rfind("Durchgang: 1 (", 0), 0u) << z[1];
  // The numbers are right-aligned over all rows: the 8 here, the 300, the 0 and the 334 below end
  // in the same position.
  EXPECT_EQ(z[2], "WertungPunktr[1]    8  Anflug");
  EXPECT_EQ(z[9], "WertungDurchg[2]  300  Zeit[min:s]");
  EXPECT_EQ(z[10], "Landepunkte         0");
  EXPECT_EQ(z[11], "RohPunkte         334");
}

TEST(CliRohpunkte, UsageErrors) {
  // Several cases are just outside a limit: parameters 0 and 17, a seventh time, a seventeenth
  // judge value, rounds 0 and 31. Others are not plain finite numbers, such as "10:00", "inf" or
  // the gap in "600,,1".
  const std::vector<std::vector<std::string>> faelle = {
      {},
      {"--rule", "Keine solche Regel"},
      {"--rule", ""},
      {"--rule", "F3J", "--param", "17=1"},
      {"--rule", "F3J", "--param", "0=1"},
      {"--rule", "F3J", "--param", "1"},
      {"--rule", "F3J", "--param", "1=zehn"},
      {"--rule", "F3J", "--durchg", "1,2,3,4,5,6,7"},
      {"--rule", "F3J", "--punktr", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17"},
      {"--rule", "F3J", "--durchg", "600,,1"},
      {"--rule", "F3J", "--durchg", "10:00"},
      {"--rule", "F3J", "--durchg", "inf"},
      {"--rule", "F3J", "--round", "0"},
      {"--rule", "F3J", "--round", "31"},
  };
  for (const auto& f : faelle) {
    std::string out, err;
    std::string aufruf;
    for (const std::string& a : f)
      aufruf += " " + a;
    EXPECT_EQ(Rohpunkte(f, out, err), 1) << aufruf;
    // The message starts with the program name and nothing reaches standard output, so a script
    // cannot mistake a refused call for a result.
    EXPECT_EQ(err.rfind("aviscor-cli: ", 0), 0u) << aufruf << ": " << err;
    EXPECT_TRUE(out.empty()) << aufruf;
  }
  std::string out, err;
  Rohpunkte({"--rule", "Keine solche Regel"}, out, err);
  EXPECT_NE(err.find("Keine solche Regel"), std::string::npos) << err;
}

} // namespace
