/*
 * Checks "print kanalstatistik", which counts the pilots on each radio channel and groups the
 * channels by band. The first test builds a small competition in memory, saves it to the test
 * folder and lets the command read it back as JSON, text and PDF. The second uses the example
 * files and covers failing paths.
 */
#include "clitest.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "foundation/codec.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "persistence/savewettbewerb.h"
#include "support/wettbewerb.h"

namespace {

const std::string Ex = std::string(AVISCOR_SOURCE_DIR) + "/examples/";

using PrintKanalTest = CliOrdnerTest;

TEST_F(PrintKanalTest, BandsColumnsAndBarsOfAFile) {
  // Three pilots on 65, one on 61, one on 2.4 GHz, one on a special channel
  // typed with blanks.
  testsupport::Wettbewerb b;
  b.Name(u"Kanaltest");
  int edv = 1;
  // edv is already 1 for the first pilot, so the names run from PilotB to PilotG.
  for (const char16_t* k : {u"65", u"61", u"65", u"2G4", u" a7 ", u"65"}) {
    b.Pilot(edv, u"Pilot" + std::u16string(1, static_cast<char16_t>(u'A' + edv))).Frisch().Kanal(k);
    ++edv;
  }
  auto w = b.Fertig();
  ASSERT_TRUE(SaveWettbewerbForm().DatenWettbewerbSave(w.get(), Utf8ToU16(P("k.wtb")), 3));

  ASSERT_EQ(Cli({"print", "kanalstatistik", P("k.wtb"), "--json"}), 0) << err_;
  const auto j = nlohmann::json::parse(out_);
  // The highest count on a single channel: three pilots share 65.
  EXPECT_EQ(j["MaxKanaele"], 3);
  ASSERT_EQ(j["Baender"].size(), 3u);
  // The A band has a column for each channel from 61 to 80, used or not, so channel 65 is at index
  // 65 - 61 = 4. One pilot gives a green bar, three a red one, an empty channel no colour.
  const auto& a = j["Baender"][0];
  EXPECT_EQ(a["KanalNameStr"], "35 MHz A-Band");
  ASSERT_EQ(a["Spalten"].size(), 20u);
  EXPECT_EQ(a["Spalten"][0], (nlohmann::json{{"Kanal", "61"}, {"Anzahl", 1}, {"Farbe", "gruen"}}));
  EXPECT_EQ(a["Spalten"][4], (nlohmann::json{{"Kanal", "65"}, {"Anzahl", 3}, {"Farbe", "rot"}}));
  EXPECT_EQ(a["Spalten"][19], (nlohmann::json{{"Kanal", "80"}, {"Anzahl", 0}, {"Farbe", ""}}));
  // The 2.4 GHz pilot shows up neither here nor among the special channels, where " a7 " is listed
  // without its blanks.
  EXPECT_EQ(j["Baender"][1]["Spalten"].size(), 0u);
  EXPECT_EQ(j["Baender"][2]["Spalten"],
            (nlohmann::json::array({{{"Kanal", "a7"}, {"Anzahl", 1}, {"Farbe", "gruen"}}})));

  ASSERT_EQ(Cli({"print", "kanalstatistik", P("k.wtb")}), 0) << err_;
  EXPECT_EQ(out_.rfind("Kanalstatistik drucken\n", 0), 0u);
  EXPECT_NE(out_.find("MaxKanaele: 3"), std::string::npos);

  ASSERT_EQ(Cli({"print", "kanalstatistik", P("k.wtb"), "--pdf", P("k.pdf")}), 0) << err_;
  const std::string befehl = "pdftotext '" + P("k.pdf") + "' '" + P("k.txt") + "'";
  ASSERT_EQ(std::system(befehl.c_str()), 0);
  std::ifstream in(P("k.txt"));
  std::stringstream text;
  text << in.rdbuf();
  for (const char* t : {"35 MHz A-Band", "Sonderkanäle", "a7", "80"})
    EXPECT_NE(text.str().find(t), std::string::npos) << t;
  // A band without columns is left out of the PDF, heading included, while the unused channel 80
  // still labels its axis.
  EXPECT_EQ(text.str().find("35 MHz B-Band"), std::string::npos);
}

TEST_F(PrintKanalTest, ExamplesAndErrors) {
  // The overall-ranking example has no pilots of its own: axes only.
  for (auto [datei, max] : {std::pair{"beispiel.wtb", 1}, std::pair{"gesamtwertung.wtb", 0}}) {
    ASSERT_EQ(Cli({"print", "kanalstatistik", Ex + datei, "--json"}), 0) << datei << err_;
    const auto j = nlohmann::json::parse(out_);
    EXPECT_EQ(j["MaxKanaele"], max) << datei;
    EXPECT_EQ(j["Baender"][0]["Spalten"].size(), max ? 20u : 0u) << datei;
  }
  EXPECT_EQ(Cli({"print", "kanalstatistik", P("fehlt.wtb")}), 2);
  EXPECT_EQ(Cli({"print", "kanalstatistik", Ex + "f3j.wtb", "--pdf", P("kein/ordner/x.pdf")}), 2);
}

} // namespace
