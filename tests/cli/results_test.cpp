/*
 * Checks the results command on the example competition, first as JSON and then as the text table.
 * The parsed JSON is kept as the reference for the table, whose rows must come in the same order.
 * The last test separates an unusable file, code 2, from a missing argument, code 1.
 */
#include "clitest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

const std::string Beispiel = std::string(AVISCOR_SOURCE_DIR) + "/examples/beispiel.wtb";

} // namespace

TEST(ResultsCommand, ListsParticipantsInPlaceOrderWithEveryRound) {
  std::string out, err;
  ASSERT_EQ(AufrufCli({"results", Beispiel, "--json"}, out, err), 0) << err;
  const auto j = nlohmann::json::parse(out);
  ASSERT_GT(j.size(), 2u);
  // The finalists first in fly-off order, then everybody else by place.
  int flyOffVorher = 0, vorher = 0;
  // Larger than any real score, so the first participant passes the comparison.
  double punkteVorher = 1e18;
  for (const auto& t : j) {
    const int flyOff = t["PlatzNrFlyOff"];
    const int platz = t["PlatzNr"];
    const double punkte = t["Punkte"];
    if (flyOff > 0) {
      // vorher stays 0 until the first placed participant outside the final, so a finalist listed
      // later is caught here.
      EXPECT_EQ(vorher, 0) << "a finalist after the others";
      EXPECT_GE(flyOff, flyOffVorher);
      flyOffVorher = flyOff;
    } else if (platz > 0) {
      EXPECT_GE(platz, vorher);
      EXPECT_LE(punkte, punkteVorher + 1e-9);
      vorher = platz;
      punkteVorher = punkte;
    }
    ASSERT_TRUE(t["Runden"].is_array());
    for (const auto& r : t["Runden"])
      if (!r.is_null()) {
        EXPECT_TRUE(r.contains("GruppeNr"));
        EXPECT_TRUE(r["KannStreicherSein"].is_boolean());
      }
  }
  // The fly-off places never fall within the list, so the last one seen is also the highest.
  EXPECT_EQ(flyOffVorher, 8); // the example flies a final of eight
  EXPECT_EQ(j[0]["PlatzNrFlyOff"], 1);
  EXPECT_EQ(j[0]["ExportPunkte"].size(), 2u);

  // The text table numbers its rows by final place: the fly-off places
  // first, then the preliminary places of the others.
  ASSERT_EQ(AufrufCli({"results", Beispiel}, out, err), 0);
  std::istringstream zeilen(out);
  std::string zeile;
  std::getline(zeilen, zeile); // competition name
  std::getline(zeilen, zeile);
  EXPECT_EQ(zeile.rfind("Platz", 0), 0u) << zeile;
  std::vector<int> plaetze;
  while (std::getline(zeilen, zeile)) {
    std::string platz;
    std::istringstream(zeile) >> platz;
    // The table prints "-" for a participant without a place, which the JSON gives as 0.
    plaetze.push_back(platz == "-" ? 0 : std::stoi(platz));
  }
  ASSERT_EQ(plaetze.size(), j.size());
  for (std::size_t i = 0; i < plaetze.size(); ++i) {
    const int flyOff = j[i]["PlatzNrFlyOff"];
    EXPECT_EQ(plaetze[i], flyOff > 0 ? flyOff : j[i]["PlatzNr"].get<int>()) << i;
    // Rows without a place are left out of the order check, as their 0 would look like a step
    // back.
    if (i > 0 && plaetze[i] > 0) {
      EXPECT_GE(plaetze[i], plaetze[i - 1]) << i;
    }
  }
}

TEST(ResultsCommand, UnusableFileEndsWithCodeTwo) {
  std::string out, err;
  EXPECT_EQ(AufrufCli({"results", "/nicht/vorhanden.wtb"}, out, err), 2);
  EXPECT_NE(err.find("/nicht/vorhanden.wtb"), std::string::npos);
  EXPECT_EQ(AufrufCli({"results"}, out, err), 1);
}
