/*
 * Tests the commands that create, describe, dump and save competition files. Most tests let demo
 * write a file in the temporary folder, pass it to another command and then check the text, the
 * JSON or the bytes of the result. Others write damaged or foreign files by hand to pin down which
 * are refused and which are read with a warning. The stored examples and their overview are
 * compared byte for byte, so a change in the generator shows up here.
 */
#include "clitest.h"

#include "foundation/platform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class CliDatei : public CliOrdnerTest {
protected:
  // Reads the raw bytes without changing line ends. A missing file gives an empty string.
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

  // Saves the file in the older format 2 and reads it back, which shows that the number of pilots
  // and the rule survive the change of format.
  ASSERT_EQ(Cli({"save", P("a.wtb"), P("b.wtb"), "--format", "2"}), 0) << err_;
  ASSERT_EQ(Cli({"info", "--json", P("b.wtb")}), 0) << err_;
  const auto j = nlohmann::json::parse(out_);
  EXPECT_EQ(j["FileFormatNr"], 2);
  EXPECT_EQ(j["Teilnehmer"], 17);
  // rfind with position 0 tests only the start of the string, so what follows F3J in the rule's
  // name may vary.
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
  // The lists have the same length whatever the competition uses: 16 parameters here, and 30
  // groups and 3 channels for a pilot below.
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
  // These names are what users of the JSON rely on, so renaming a field must fail here.
  for (const char* feld :
       {"DurchgangNr", "EdvNr", "ReflyOrder", "ReflyVerursacher", "WertungDurchg", "WertungPunktr",
        "Strafpunkte", "RohPunkte", "Punkte", "ErgebnisPunkte", "KannStreicherSein"})
    EXPECT_TRUE(w.contains(feld)) << feld;
  EXPECT_EQ(w["WertungDurchg"].size(), 6u);
  EXPECT_EQ(w["WertungPunktr"].size(), 16u);

  // The text form has to show the same records as tables with a heading and a line of column
  // names.
  ASSERT_EQ(Cli({"dump", P("a.wtb")}), 0) << err_;
  EXPECT_NE(out_.find("\nTeilnehmer\nEdvNr  StartNr  Name"), std::string::npos);
  EXPECT_NE(out_.find("\nWertungen\nDg  EdvNr  Refly"), std::string::npos);
}

TEST_F(CliDatei, UnusableFilesAndBadOptions) {
  EXPECT_EQ(Cli({"info", P("fehlt.wtb")}), 2);
  EXPECT_NE(err_.find("fehlt.wtb\" existiert nicht"), std::string::npos) << err_;
  // The first line is that of a competition file, but with a format number the reader doesn't
  // support. The command must fail before it prints any part of a dump.
  std::ofstream(P("neu.wtb")) << "KAVELDO Wettbewerbsdaten - Format 7.0\r\n";
  EXPECT_EQ(Cli({"dump", P("neu.wtb")}), 2);
  EXPECT_NE(err_.find("nicht unterstützt"), std::string::npos);
  EXPECT_TRUE(out_.empty());

  ASSERT_EQ(Cli({"demo", P("a.wtb"), "--pilots", "3"}), 0);
  // A target in a folder that doesn't exist is a failure of writing and gives 2. A format that
  // can't be written is a wrong option and gives 1.
  EXPECT_EQ(Cli({"save", P("a.wtb"), P("fehlt/b.wtb")}), 2);
  EXPECT_EQ(Cli({"save", P("a.wtb"), P("b.wtb"), "--format", "4"}), 1);
  EXPECT_EQ(Cli({"demo", P("x.wtb"), "--rule", "Hangflug Spezial"}), 1);
  EXPECT_NE(err_.find("Regelkatalog"), std::string::npos);
  EXPECT_EQ(Cli({"demo", P("x.wtb"), "--pilots", "0"}), 1);
  // Five pilots are too few for two teams, so demo refuses instead of leaving teams incomplete.
  EXPECT_EQ(Cli({"demo", P("x.wtb"), "--pilots", "5", "--teams", "2"}), 1);
  // The refused demo calls all name x.wtb, so one check covers them together.
  EXPECT_FALSE(fs::exists(P("x.wtb")));
  EXPECT_EQ(Cli({"info"}), 1);
}

// The example files are exactly what the generator makes of their recipe, and
// the overview of the main one is the stored one.
TEST_F(CliDatei, ExamplesMatchTheirRecipeAndTheStoredOverview) {
  const std::string beispiele = std::string(AVISCOR_SOURCE_DIR) + "/examples/";
  // Each recipe is a file name followed by the options for demo. After a wanted change of the
  // generator, the example files have to be made again with exactly these options.
  const std::vector<std::vector<std::string>> rezepte = {
      {"beispiel.wtb", "--rule", "F5J", "--pilots", "32", "--teams", "5", "--scores", "--seed",
       "2026"},
      {"f3b_a.wtb", "--rule", "F3B-A", "--pilots", "24", "--scores", "--seed", "3"},
      {"f3j.wtb", "--rule", "F3J", "--pilots", "40", "--teams", "3", "--scores", "--refly",
       "--seed", "7"},
  };
  // Copies the recipe because the loop rewrites it into a full command line: the name becomes a
  // path in the test's folder and demo goes in front.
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

TEST_F(CliDatei, OnlyCompetitionFilesAreReadAndNothingElseIsOverwritten) {
  std::ofstream(P("passwd")) << "root:x:0:0:root:/root:/bin/bash\n";
  // Source and target are the same file. The command must fail on reading, before the target is
  // touched, so the content stays as it was.
  EXPECT_EQ(Cli({"save", P("passwd"), P("passwd")}), 2);
  EXPECT_EQ(err_, "aviscor-cli: Die Datei \"" + P("passwd") + "\" ist keine Wettbewerbsdatei.\n");
  EXPECT_EQ(Lesen(P("passwd")), "root:x:0:0:root:/root:/bin/bash\n");

  // A pipe is refused without waiting for a writer.
  ASSERT_EQ(::mkfifo(P("pipe.wtb").c_str(), 0600), 0);
  EXPECT_EQ(Cli({"info", P("pipe.wtb")}), 2);
  EXPECT_NE(err_.find("keine gewöhnliche Datei"), std::string::npos) << err_;

  // A read-only target is left alone.
  ASSERT_EQ(Cli({"demo", P("a.wtb"), "--pilots", "3"}), 0) << err_;
  ASSERT_EQ(Cli({"demo", P("ziel.wtb"), "--pilots", "4"}), 0) << err_;
  // Leaves only read permission, so the refusal has to come from the missing write bit of the
  // target.
  fs::permissions(P("ziel.wtb"), fs::perms::owner_read | fs::perms::group_read);
  const std::string ziel = Lesen(P("ziel.wtb"));
  EXPECT_EQ(Cli({"save", P("a.wtb"), P("ziel.wtb")}), 2);
  EXPECT_EQ(err_, "aviscor-cli: " + P("ziel.wtb") +
                      ": kann nicht geschrieben werden: die Datei ist schreibgeschützt\n");
  EXPECT_EQ(Lesen(P("ziel.wtb")), ziel);
}

TEST_F(CliDatei, AFileCutShortIsReadWithAWarning) {
  ASSERT_EQ(Cli({"demo", P("a.wtb"), "--pilots", "5", "--scores"}), 0) << err_;
  const std::string ganz = Lesen(P("a.wtb"));
  // Half of the bytes still contain the first line, so the file is recognised, but it stops in the
  // middle of its data.
  std::ofstream(P("kurz.wtb"), std::ios::binary) << ganz.substr(0, ganz.size() / 2);
  ASSERT_EQ(Cli({"info", P("kurz.wtb")}), 0) << err_;
  // The exit code stays 0 and the warning has to stand at the very start of standard error.
  EXPECT_EQ(err_.rfind("aviscor-cli: Warnung: Die Datei \"" + P("kurz.wtb") +
                           "\" scheint unvollständig zu sein",
                       0),
            0u)
      << err_;
  // One line break means one warning; the damage must not be reported once for each missing
  // record.
  EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1);
}

// What reading had to repair is told, one warning per kind, and a save
// writes the repaired competition.
TEST_F(CliDatei, RepairsOnReadingAreToldAsWarnings) {
  // A small file with two things to repair: a parameter far out of range, and two pilots who share
  // the number 1. Each leads to one warning, which makes the two lines counted below.
  std::ofstream(P("r.wtb"), std::ios::binary)
      << "KAVELDO Wettbewerbsdaten - Format 3.0\r\nNAME:          'R'\r\n"
         "PARAMETER:     '1e308'\r\nTEILNEHMER:    '1','A'\r\nTEILNEHMER:    '1','B'\r\n";
  ASSERT_EQ(Cli({"info", P("r.wtb")}), 0) << err_;
  EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 2) << err_;
  EXPECT_NE(err_.find("Warnung: In der Datei \"" + P("r.wtb") + "\" hatte 1 Teilnehmer"),
            std::string::npos)
      << err_;
  EXPECT_NE(err_.find("setzt Parameter 1 außerhalb"), std::string::npos) << err_;
  ASSERT_EQ(Cli({"save", P("r.wtb"), P("s.wtb")}), 0) << err_;
  ASSERT_EQ(Cli({"info", P("s.wtb")}), 0) << err_;
  // No warning for the saved copy shows that the repaired values were written, not the ones first
  // read.
  EXPECT_TRUE(err_.empty()) << err_;
}

// Files written by the tool hold the results of their scores, like the
// program's: another competition imports rounds from these lines.
TEST_F(CliDatei, WritersRecalculateTheResultLines) {
  ASSERT_EQ(Cli({"demo", P("a.wtb"), "--rule", "F3J", "--pilots", "12", "--scores"}), 0) << err_;
  const std::string demo = Lesen(P("a.wtb"));
  // Collects the result lines in file order, so comparing two lists also compares the order of the
  // pilots.
  auto ergebnisse = [](const std::string& datei) {
    std::vector<std::string> v;
    std::istringstream in(datei);
    for (std::string z; std::getline(in, z);)
      if (z.rfind("ERGEBNIS:", 0) == 0) v.push_back(z);
    return v;
  };
  // One result line for each of the 12 pilots.
  ASSERT_EQ(ergebnisse(demo).size(), 12u);
  EXPECT_NE(ergebnisse(demo)[0].find("'0','0','0','0','0','0','0','0','0','0'"), 0u);

  // Results zeroed, as an older tool wrote them: save puts them back.
  std::string genullt;
  {
    std::istringstream in(demo);
    // getline removes the line feed but keeps the carriage return, so other lines get only the
    // line feed back. A result line is cut at its first comma, which keeps the first field, and
    // ends in a single '0' with a new line end.
    for (std::string z; std::getline(in, z);)
      genullt += z.rfind("ERGEBNIS:", 0) == 0 ? z.substr(0, z.find(',')) + ",'0'\r\n" : z + "\n";
  }
  std::ofstream(P("null.wtb"), std::ios::binary) << genullt;
  ASSERT_EQ(Cli({"save", P("null.wtb"), P("b.wtb")}), 0) << err_;
  // The zeroed file still has its scores, so equal lines show that save calculated the results
  // from them instead of copying what it read.
  EXPECT_EQ(ergebnisse(Lesen(P("b.wtb"))), ergebnisse(demo));

  // A file the rounds command wrote is one that save would write the same.
  ASSERT_EQ(Cli({"rounds", "add", P("a.wtb"), "--kind", "vorrunde", "--out", P("c.wtb")}), 0)
      << err_;
  ASSERT_EQ(Cli({"save", P("c.wtb"), P("d.wtb")}), 0) << err_;
  // Saving must change nothing in a file the rounds command wrote, so its result lines were
  // already up to date.
  EXPECT_EQ(Lesen(P("c.wtb")), Lesen(P("d.wtb")));
  EXPECT_NE(ergebnisse(Lesen(P("c.wtb"))), ergebnisse(genullt));
}
