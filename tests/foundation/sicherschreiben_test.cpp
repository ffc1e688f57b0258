/*
 * Checks which targets the file writer accepts and how system errors are worded. The fixture gives
 * a test its own temporary directory, passes names to the writer as UTF-16 and reads results back
 * with plain streams, independent of the code under test. The wording test needs no files and
 * stands outside the fixture.
 */
#include "foundation/sicherschreiben.h"

#include "foundation/codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class SicherSchreibenTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string muster = (fs::temp_directory_path() / "aviscor-sicher-XXXXXX").string();
    // mkdtemp writes the real name over the X characters, so it needs a writable buffer, and
    // muster holds the path only after the call.
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    dir_ = muster;
  }
  void TearDown() override {
    // The form with an error code does not throw, so a failed clean-up cannot break off the run.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::u16string P(const std::string& n) const { return Utf8ToU16((dir_ / n).string()); }
  std::string Lesen(const std::string& n) const {
    std::ifstream f(dir_ / n, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  std::vector<std::string> Dateien() const {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(dir_))
      v.push_back(e.path().filename().string());
    // A directory is listed in no particular order; sorting makes the comparison stable.
    std::sort(v.begin(), v.end());
    return v;
  }
  fs::path dir_;
};

} // namespace

// Devices and pipes are never replaced by a file, also not through a link;
// the new file gets the rights asked for.
TEST_F(SicherSchreibenTest, OnlyRegularFilesAreReplaced) {
  std::u16string fehler;
  fs::create_symlink("/dev/null", dir_ / "geraet.txt");
  EXPECT_FALSE(SicherSchreiben(P("geraet.txt"), "x", &fehler));
  EXPECT_EQ(fehler, u"unter diesem Namen liegt keine gewöhnliche Datei");
  EXPECT_TRUE(fs::is_symlink(dir_ / "geraet.txt"));
  // Opening a pipe for writing waits until somebody reads, so the writer has to recognise it
  // beforehand or this test would hang.
  ASSERT_EQ(::mkfifo((dir_ / "pipe.txt").c_str(), 0600), 0);
  EXPECT_FALSE(SicherSchreiben(P("pipe.txt"), "x", &fehler));
  EXPECT_TRUE(fs::is_fifo(dir_ / "pipe.txt"));
  EXPECT_FALSE(SicherSchreiben(P("fehlt/x.txt"), "x", &fehler));
  EXPECT_EQ(fehler, u"der Ordner existiert nicht");

  SicherSchreibArt privat;
  privat.NeueRechte = 0600;
  ASSERT_TRUE(SicherSchreiben(P("neu.txt"), "inhalt", &fehler, privat));
  EXPECT_EQ(Lesen("neu.txt"), "inhalt");
  EXPECT_EQ(fs::status(dir_ / "neu.txt").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // The exact list also shows that no additional file stays behind after the refused and the
  // successful writes.
  EXPECT_EQ(Dateien(), (std::vector<std::string>{"geraet.txt", "neu.txt", "pipe.txt"}));
}

// Every system error the program can meet is told in German, never in the
// system's own English words.
TEST(SystemFehlerText, IsGermanForEveryErrorNumber) {
  for (int e = 1; e < 134; ++e) {
    const std::u16string t = SystemFehlerText(e);
    ASSERT_FALSE(t.empty()) << e;
    EXPECT_NE(U16ToUtf8(t), std::string(std::strerror(e))) << e;
  }
  EXPECT_EQ(SystemFehlerText(ELOOP), u"zu viele symbolische Verknüpfungen hintereinander");
  EXPECT_EQ(SystemFehlerText(EACCES), u"keine Schreibberechtigung");
  // A number without a text of its own is still named, so the message stays useful.
  EXPECT_EQ(SystemFehlerText(9999), u"Systemfehler Nummer 9999");
}
