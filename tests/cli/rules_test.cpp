/*
 * Checks the list of scoring rules as a table and as JSON, for the active rules and, with --all,
 * for the complete set. The calls go straight to RunCli with string streams in place of the
 * console. Both forms must agree on the counts, 17 active rules and 95 in total, and one rule is
 * examined in detail to show that its nested parameters arrive complete.
 */
#include "commands.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

// RunCli expects the whole argument list including the program name, so both leading words are put
// in front. out and err are replaced on each call, never appended to.
int Rules(std::vector<std::string> args, std::string& out, std::string& err) {
  args.insert(args.begin(), {"aviscor-cli", "rules"});
  std::ostringstream o, e;
  const int rc = RunCli(args, o, e);
  out = o.str();
  err = e.str();
  return rc;
}

std::vector<std::string> Zeilen(const std::string& text) {
  std::vector<std::string> z;
  std::istringstream in(text);
  for (std::string s; std::getline(in, s);)
    z.push_back(s);
  return z;
}

} // namespace

TEST(CliRules, TabelleDerAktivenOderAllerRegeln) {
  std::string out, err;
  ASSERT_EQ(Rules({}, out, err), 0);
  std::vector<std::string> z = Zeilen(out);
  // One heading line plus one line per rule, so the index of a line equals its row number.
  ASSERT_EQ(z.size(), 1u + 17u);
  EXPECT_EQ(z[0].rfind("Nr  Name", 0), 0u) << z[0];
  EXPECT_NE(z[1].find("Manuelle Auswertung"), std::string::npos);
  EXPECT_NE(z[1].find("MANUELLE_EINGABE"), std::string::npos);
  EXPECT_NE(z[17].find("F3B-A (B-Mod 2025)"), std::string::npos);
  // Aligned: the algorithm column starts at the same place in every row.
  const std::size_t spalte = z[0].find("EdvNr");
  for (std::size_t i = 1; i < z.size(); ++i)
    EXPECT_EQ(z[i][spalte + 5], ' ') << z[i];

  ASSERT_EQ(Rules({"--all"}, out, err), 0);
  z = Zeilen(out);
  ASSERT_EQ(z.size(), 1u + 95u);
  EXPECT_NE(z[95].find("Oldi Funfly (5 Drchg.)"), std::string::npos);
  // With all rules listed, the last row carries the number 95, the same as its index.
  EXPECT_EQ(z[95].rfind("95", 0), 0u);
}

TEST(CliRules, JsonMitAllenFeldern) {
  std::string out, err;
  ASSERT_EQ(Rules({"--json", "--all"}, out, err), 0);
  const nlohmann::json j = nlohmann::json::parse(out);
  ASSERT_TRUE(j.is_array());
  ASSERT_EQ(j.size(), 95u);
  // The numbering starts at 1 and the array at 0, so index 8 holds rule 9.
  const nlohmann::json& f3ba = j[8];
  EXPECT_EQ(f3ba["Nr"], 9);
  EXPECT_EQ(f3ba["Name"], "F3B-A (B-Mod 2026)");
  EXPECT_EQ(f3ba["EdvNr"], 1);
  EXPECT_EQ(f3ba["Aktiv"], true);
  ASSERT_EQ(f3ba["ParameterWettb"]["ParaNr"].size(), 15u);
  EXPECT_EQ(f3ba["ParameterWettb"]["ParaNr"][1], 1);
  EXPECT_EQ(f3ba["ParameterWettb"]["DefaultWert"][3], "120");
  EXPECT_EQ(f3ba["ParameterWettb"]["Bezeichner"][2], "max. für Landebew.");
  EXPECT_EQ(f3ba["ParameterPunktr"]["Bezeichner"].size(), 16u);
  EXPECT_EQ(f3ba["ParameterDurchg"]["Bezeichner"][0], "Zeit[min:s]");
  EXPECT_EQ(f3ba["Beschreibung"].size(), 18u);
  EXPECT_EQ(f3ba["RegelDefaultDurchg"]["AnzVorrunden"], 5);
  EXPECT_NE(f3ba["UeberschrPunktr"].get<std::string>().find("\u00B3"), std::string::npos);
  for (const char* feld :
       {"AnzGewerteteDurchg", "PermntNullDurchg", "AnzDurchgaenge", "AnzPunktrichter", "AnzGruppen",
        "Gruppenstart", "UeberschrZeitn", "TrennliniePunktr", "TrennlinieZeitn", "TeilnehmerPunktr",
        "TeilnehmerZeitn", "StartplatzStr"})
    EXPECT_TRUE(f3ba.contains(feld)) << feld;
  // The list link of the record in memory must not become part of the output.
  EXPECT_FALSE(f3ba.contains("next"));

  ASSERT_EQ(Rules({"--json"}, out, err), 0);
  EXPECT_EQ(nlohmann::json::parse(out).size(), 17u);
}

TEST(CliRules, Bedienfehler) {
  std::string out, err;
  EXPECT_EQ(Rules({"--bogus"}, out, err), 1);
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(Rules({"--help"}, out, err), 0);
  EXPECT_NE(out.find("--all"), std::string::npos);
}
