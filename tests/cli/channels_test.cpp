/*
 * Runs the channels command on the example competition and checks that its channel list and its
 * conflict list agree.
 */
#include "clitest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <sstream>

TEST(ChannelsCommand, UsageListAndConflictsOfAFile) {
  std::string out, err;
  const std::string datei = std::string(AVISCOR_SOURCE_DIR) + "/examples/beispiel.wtb";
  ASSERT_EQ(AufrufCli({"channels", datei, "--json"}, out, err), 0) << err;
  const auto j = nlohmann::json::parse(out);
  std::set<std::string> kanaele;
  std::set<int> auf2G4;
  for (const auto& k : j["Kanaele"]) {
    // The second value of insert is false for a channel already seen, so a repeated entry fails
    // here.
    EXPECT_TRUE(kanaele.insert(k["Kanal"].get<std::string>()).second) << "twice: " << k["Kanal"];
    EXPECT_EQ(k["Anzahl"], k["Teilnehmer"].size());
    if (k["Kanal"] == "2G4") {
      EXPECT_EQ(k["Band"], "2,4 GHz");
      for (const auto& t : k["Teilnehmer"])
        auf2G4.insert(t.get<int>());
    }
  }
  // With nobody on 2G4 the loop below would check nothing and still pass.
  ASSERT_FALSE(auf2G4.empty());
  // 2.4 GHz never jams: no pilot on it carries a channel conflict.
  for (const auto& d : j["DoppelBelegungen"])
    if (auf2G4.count(d["EdvNr"].get<int>())) {
      EXPECT_FALSE(d["Kanal"].get<bool>());
      EXPECT_FALSE(d["KanalNextGruppe"].get<bool>());
    }
  EXPECT_EQ(AufrufCli({"channels", "/nicht/vorhanden.wtb"}, out, err), 2);
}
