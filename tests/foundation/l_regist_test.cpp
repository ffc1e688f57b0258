/*
 * Runs registry-style reads and writes against real files in a fresh temporary folder: a sectioned
 * settings file as the store, a mirror with one text file per value, and the desktop files that
 * register a file type. The fixture points the platform desktop at that folder and sets the
 * program identifiers, then resets both, so no test sees another's store. The tests work from both
 * sides: they write through the functions and read the raw bytes, or write bytes and ask the
 * functions. With identifiers set, writes go to the store; without them, they go to the mirror.
 */
#include "foundation/l_regist.h"

#include "foundation/codec.h"
#include "foundation/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Every user folder inside the test's own temporary folder.
class LRegist : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp overwrites the six X in place, so the pattern must be a writable string, and dir_
    // can only be taken from it after the call. If the call fails, the ASSERT leaves SetUp and the
    // test body is skipped.
    std::string pattern = (fs::temp_directory_path() / "aviscor-regist-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    platform::SetDesktop(std::make_unique<platform::FolderDesktop>(dir_));
    L_REGIST_SetProgramIdentifiers(&ids_);
  }
  void TearDown() override {
    // These settings outlive the fixture object, while ids_ dies with it, so the pointer must be
    // taken back here. The registry path is reset for every test, although only MirrorFiles
    // changes it.
    L_REGIST_SetProgramIdentifiers(nullptr);
    L_REGIST_SetRegistryPath(u"");
    platform::SetDesktop(nullptr);
    // With an error code remove_all does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Binary mode keeps carriage returns visible to the comparisons. A file that cannot be opened
  // gives an empty string, so this alone cannot tell a missing file from an empty one.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The stream creates the file but not its folders, hence the first step. Old content is
  // replaced, and the temporary stream closes at the end of the statement, so the bytes are there
  // for the next read.
  static void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  std::string StoreText() const { return Read(L_REGIST_StoreFile()); }

  // A member rather than a local of SetUp, so that the address handed over there stays valid
  // during the whole test.
  const L_REGIST_ProgramIdentifierType ids_{u"Aviscor", u"Tessarin", u"1.0"};
  fs::path dir_;
};

} // namespace

TEST_F(LRegist, StoreLivesInTheUsersConfigFolder) {
  EXPECT_EQ(L_REGIST_StoreFile(), dir_ / "config/Tessarin/Aviscor/settings.ini");
  EXPECT_EQ(L_REGIST_GetRegistryPath(), Utf8ToU16((dir_ / "config/Tessarin/Aviscor").string()));
}

TEST_F(LRegist, AbsentValuesAndReadingWritesNothing) {
  // 2147483647 is the answer for an absent integer, the same as L_REGIST_ABSENT_INTEGER. A stored
  // 2147483647 therefore looks just like no value at all; for text the same holds for the empty
  // string.
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"StammDaten\\Count", HKEY_CURRENT_USER), 2147483647);
  EXPECT_EQ(L_REGIST_GetStringValue(u"StammDaten\\Name", HKEY_CURRENT_USER), u"");
  EXPECT_FALSE(fs::exists(L_REGIST_StoreFile()));
  EXPECT_FALSE(L_REGIST_DelValue(u"StammDaten\\Count", HKEY_CURRENT_USER));

  // Nor does reading keys a store lacks, inside a batch or not.
  L_REGIST_SetIntegerValue(u"Da", HKEY_CURRENT_USER, 1);
  const std::string vorher = StoreText();
  const L_REGIST_Stand stand = L_REGIST_GetStand();
  {
    // The batch closes at the end of this block, before text and stand are compared, so a close
    // that wrote without any change would show.
    L_REGIST_Batch batch;
    EXPECT_EQ(L_REGIST_GetIntegerValue(u"Fehlt\\Count", HKEY_CURRENT_USER), 2147483647);
  }
  EXPECT_EQ(L_REGIST_GetStringValue(u"Auch\\Fehlt\\Name", HKEY_CURRENT_USER), u"");
  EXPECT_EQ(StoreText(), vorher);
  EXPECT_EQ(L_REGIST_GetStand(), stand);
}

TEST_F(LRegist, IntegersRoundTrip) {
  // The smallest value is spelled as a subtraction because 2147483648 does not fit an int; its
  // negation would have a wider type, and the list could not settle on one element type.
  for (std::int32_t v : {0, 1, -1, 42, 2147483647, -2147483647 - 1}) {
    L_REGIST_SetIntegerValue(u"Fenster\\Haupt\\Left", HKEY_CURRENT_USER, v);
    EXPECT_EQ(L_REGIST_GetIntegerValue(u"Fenster\\Haupt\\Left", HKEY_CURRENT_USER), v);
  }
}

TEST_F(LRegist, AnyTextAndNameRoundTrips) {
  const std::u16string texts[] = {
      u"Müller",
      u"C:\\Daten\\Cup.wtb",
      u"zwei\nZeilen\r\nund\tTab",
      u"\"quoted\" = [x] # ; /",
      u"  blanks  ",
      u"\\u0041 is no escape",
      std::u16string(u"nul\0inside", 10),
      u"\U0001F600 \u20AC",
      std::u16string(1, u'\xD800') + u"lone" + std::u16string(1, u'\xDC00'),
      u"\uFEFFbom",
  };
  // The names use characters that mean something in the file: "=" ends a name, "#" starts a note,
  // "[" opens a section. An empty value name is valid too, unlike an empty key name.
  const std::u16string names[] = {u"Datei", u"a=b", u"#x", u"[y]", u"Ä ö/ü", u""};
  for (const auto& name : names) {
    for (const auto& text : texts) {
      const std::u16string value = u"Sub\\" + name;
      L_REGIST_SetStringValue(value, HKEY_CURRENT_USER, text);
      EXPECT_EQ(L_REGIST_GetStringValue(value, HKEY_CURRENT_USER), text)
          << U16ToUtf8(name) << " / " << U16ToUtf8(text);
    }
  }
  // Each value stays on one line of the file.
  const std::string text = StoreText();
  EXPECT_EQ(text.find("zwei\n"), std::string::npos);
}

TEST_F(LRegist, FileIsPlainText) {
  L_REGIST_SetIntegerValue(u"StammDaten\\Count", HKEY_CURRENT_USER, 12);
  L_REGIST_SetStringValue(u"StammDaten\\Name", HKEY_CURRENT_USER, u"a\"b\nc");
  L_REGIST_SetStringValue(u"Top", HKEY_CURRENT_USER, u"oben");
  const std::string text = StoreText();
  // The section joins root, Software, the identifiers and the key path with slashes. A number
  // stands bare and text stands in quotes, which is how the two kinds are told apart when read.
  EXPECT_NE(text.find("[HKEY_CURRENT_USER/Software/Tessarin/Aviscor/1.0/StammDaten]\n"
                      "Count=12\n"
                      "Name=\"a\\\"b\\nc\"\n"),
            std::string::npos)
      << text;
  // A value name without a backslash belongs to the program's own key, so its section ends at the
  // version.
  EXPECT_NE(text.find("[HKEY_CURRENT_USER/Software/Tessarin/Aviscor/1.0]\nTop=\"oben\"\n"),
            std::string::npos)
      << text;
  // Written by rename: no temporary file stays behind.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(L_REGIST_StoreFolder())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST_F(LRegist, KindsNamesAndDeletion) {
  L_REGIST_SetStringValue(u"StammDaten\\Count", HKEY_CURRENT_USER, u"zwölf");
  L_REGIST_SetIntegerValue(u"StammDaten\\Count", HKEY_CURRENT_USER, 12);
  // The last write decides the kind; a value of the other kind reads as absent.
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"StammDaten\\Count", HKEY_CURRENT_USER), 12);
  EXPECT_EQ(L_REGIST_GetStringValue(u"StammDaten\\Count", HKEY_CURRENT_USER), u"");
  // Names match regardless of letter case.
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"stammdaten\\COUNT", HKEY_CURRENT_USER), 12);
  // Roots are separate.
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"StammDaten\\Count", HKEY_LOCAL_MACHINE), 2147483647);

  // The delete matches in another letter case than the write. The second one returns false because
  // nothing is left to delete.
  EXPECT_TRUE(L_REGIST_DelValue(u"StammDaten\\count", HKEY_CURRENT_USER));
  EXPECT_FALSE(L_REGIST_DelValue(u"StammDaten\\Count", HKEY_CURRENT_USER));
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"StammDaten\\Count", HKEY_CURRENT_USER), 2147483647);

  // An unknown root or an empty key name holds nothing.
  L_REGIST_SetIntegerValue(u"X", HKEY_NONE, 5);
  // The name reads A, two backslashes, B, so the key between them is empty. Both writes are
  // dropped without an error, and the reads below give the absent value.
  L_REGIST_SetIntegerValue(u"A\\\\B", HKEY_CURRENT_USER, 5);
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"X", HKEY_NONE), 2147483647);
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"A\\\\B", HKEY_CURRENT_USER), 2147483647);
}

TEST_F(LRegist, RootNames) {
  // The last row casts a number outside the named handles; it falls back to the HKEY_NONE text.
  const std::pair<KeyHandle, const char16_t*> cases[] = {
      {HKEY_CLASSES_ROOT, u"HKEY_CLASSES_ROOT"},
      {HKEY_CURRENT_USER, u"HKEY_CURRENT_USER"},
      {HKEY_LOCAL_MACHINE, u"HKEY_LOCAL_MACHINE"},
      {HKEY_USERS, u"HKEY_USERS"},
      {HKEY_PERFORMANCE_DATA, u"HKEY_PERFORMANCE_DATA"},
      {HKEY_CURRENT_CONFIG, u"HKEY_CURRENT_CONFIG"},
      {HKEY_DYN_DATA, u"HKEY_DYN_DATA"},
      {HKEY_NONE, u"HKEY_NONE"},
      {static_cast<KeyHandle>(200), u"HKEY_NONE"},
  };
  for (const auto& [key, name] : cases)
    EXPECT_EQ(L_REGIST_CnvKeyToStr(key), name);
}

TEST_F(LRegist, DamagedFileReadsAsAbsentAndKeepsWhatItCannotRead) {
  const std::string header = "[HKEY_CURRENT_USER/Software/Tessarin/Aviscor/1.0]\n";
  // A number too large for 32 bits reads as absent rather than being clamped, and so does a value
  // of the wrong kind or one that stands before any section. A byte order mark and carriage
  // returns do no harm. With a repeated section the later Count wins, giving 2. In the last row C3
  // opens a two-byte sequence that 28, a "(", cannot continue, so C3 alone becomes U+FFFD and the
  // bracket stays.
  const struct {
    std::string bytes;
    std::int32_t count;
    std::u16string name;
  } cases[] = {
      {std::string("\0\xff\xfe\x01[\n=\"\\", 9), 2147483647, u""},
      {header + "Count=abc\nName=\"unterminated\n", 2147483647, u""},
      {header + "Count=99999999999\nName=\"bad \\q escape\"\n", 2147483647, u""},
      {header + "Count=\"7\"\nName=7\n", 2147483647, u""},
      {"[broken\nCount=1\n", 2147483647, u""},
      {"Count=1\n" + header, 2147483647, u""},
      {"\xEF\xBB\xBF" + header + "Count=-5\r\nName=\"ok\"\r\n", -5, u"ok"},
      {header + "Count=1\n" + header + "Count=2\n; note\n", 2, u""},
      {header + "Name=\"\xC3\x28\"\n", 2147483647, u"\uFFFD("},
  };
  for (const auto& c : cases) {
    // The file is replaced behind the functions' back, after the previous round has written to it,
    // so the reads must notice that the content on disk has changed.
    Write(L_REGIST_StoreFile(), c.bytes);
    EXPECT_EQ(L_REGIST_GetIntegerValue(u"Count", HKEY_CURRENT_USER), c.count) << c.bytes;
    EXPECT_EQ(L_REGIST_GetStringValue(u"Name", HKEY_CURRENT_USER), c.name) << c.bytes;
    // Damage must not block writing: a new value has to be stored and found again whatever the
    // file held before.
    L_REGIST_SetIntegerValue(u"Neu", HKEY_CURRENT_USER, 3);
    EXPECT_EQ(L_REGIST_GetIntegerValue(u"Neu", HKEY_CURRENT_USER), 3) << c.bytes;
  }

  // A hand edit gone wrong survives the next write.
  Write(L_REGIST_StoreFile(), header + "Count=abc\n# mine\n");
  L_REGIST_SetIntegerValue(u"Neu", HKEY_CURRENT_USER, 3);
  // The unreadable line and the note stay byte for byte, and the new value follows them in the
  // same section.
  EXPECT_EQ(StoreText(), header + "Count=abc\n# mine\nNeu=3\n");

  // Something that is no regular file reads as absent.
  fs::remove(L_REGIST_StoreFile());
  // The file has to go first, as a folder cannot be created under a name a regular file holds.
  fs::create_directories(L_REGIST_StoreFile());
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"Count", HKEY_CURRENT_USER), 2147483647);
}

TEST_F(LRegist, MirrorFiles) {
  L_REGIST_SetRegistryPath(Utf8ToU16((dir_ / "my.mirror").string()));
  const std::u16string base = Utf8ToU16((dir_ / "my.mirror").string());
  // Dots go from the key part only, never from the base folder.
  const std::u16string file = L_REGIST_MirrorFileName(u"StammDaten\\Count.v2", HKEY_CURRENT_USER);
  // The version 1.0 is part of the key and becomes the folder 10, while the value name Count.v2
  // keeps its dot and gets .txt added.
  EXPECT_EQ(file,
            base + u"/HKEY_CURRENT_USER/Software/Tessarin/Aviscor/10/StammDaten/Count.v2.txt");

  // The mirror fills in what the store lacks; the store wins where it has a value.
  const struct {
    // Only the first line of a mirror file counts, without its line end. An integer is taken from
    // the leading digits after blanks, so " 2026) Jahr" gives 2026, and a line without digits
    // gives 0. A file with no line at all is absent, which sets "" apart from "\n".
    std::string content;
    std::int32_t integer;
    std::u16string text;
  } cases[] = {
      {"17\nrest\n", 17, u"17"},
      {" 2026) Jahr\r\n", 2026, u" 2026) Jahr"},
      {"\n", 0, u""},
      {"", 2147483647, u""},
      {"Müller", 0, u"Müller"},
  };
  for (const auto& c : cases) {
    Write(fs::path(U16ToUtf8(file)), c.content);
    EXPECT_EQ(L_REGIST_GetIntegerValue(u"StammDaten\\Count.v2", HKEY_CURRENT_USER), c.integer)
        << c.content;
    EXPECT_EQ(L_REGIST_GetStringValue(u"StammDaten\\Count.v2", HKEY_CURRENT_USER), c.text)
        << c.content;
  }
  // The mirror file still holds the last row, which reads as 0, so the 4 below can only come from
  // the store.
  L_REGIST_SetIntegerValue(u"StammDaten\\Count.v2", HKEY_CURRENT_USER, 4);
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"StammDaten\\Count.v2", HKEY_CURRENT_USER), 4);
  // Deleting from the store leaves the mirror, which then shows through again.
  EXPECT_TRUE(L_REGIST_DelValue(u"StammDaten\\Count.v2", HKEY_CURRENT_USER));
  EXPECT_EQ(L_REGIST_GetStringValue(u"StammDaten\\Count.v2", HKEY_CURRENT_USER), u"Müller");
}

TEST_F(LRegist, WithoutIdentifiersWritesGoToTheMirror) {
  L_REGIST_SetProgramIdentifiers(nullptr);
  EXPECT_FALSE(L_REGIST_GetAllowRegistryAccess());
  L_REGIST_SetIntegerValue(u"Pfad\\Zahl", HKEY_CURRENT_USER, -12);
  L_REGIST_SetStringValue(u"Pfad\\Text", HKEY_CURRENT_USER, u"Zeile");
  // The base folder keeps both names even without identifiers, but the key path loses the parts
  // they add: Pfad follows Software directly, where MirrorFiles has Tessarin/Aviscor/10 in
  // between.
  const fs::path folder = dir_ / "config/Tessarin/Aviscor/HKEY_CURRENT_USER/Software/Pfad";
  EXPECT_EQ(Read(folder / "Zahl.txt"), "-12\n");
  EXPECT_EQ(Read(folder / "Text.txt"), "Zeile\n");
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"Pfad\\Zahl", HKEY_CURRENT_USER), -12);
  EXPECT_EQ(L_REGIST_GetStringValue(u"Pfad\\Text", HKEY_CURRENT_USER), u"Zeile");
  EXPECT_FALSE(fs::exists(L_REGIST_StoreFile()));

  // A value name cannot lead the mirror file out of its folder.
  L_REGIST_SetStringValue(u"Pfad\\../../../../../../escaped", HKEY_CURRENT_USER, u"x");
  // Only backslashes separate keys. The slashes of the value name turn into underscores, so the
  // six ".." remain plain characters within one file name.
  EXPECT_TRUE(fs::exists(folder / ".._.._.._.._.._.._escaped.txt"));
}

TEST_F(LRegist, DataLinkRegistersTheFileType) {
  // The path gathers what an Exec line has to protect: a blank, quotes, a dollar and a percent
  // sign.
  const std::u16string prog = u"/opt/Avi scor/bin/\"avi$cor\"%";
  // Fatal on failure, since the checks below read the files this call writes. The type name and
  // both file names come from the program name in lower case.
  ASSERT_TRUE(L_REGIST_SetDataLink(u".wtb", u"Aviscor", u"Modellflug & <Wettbewerb>", prog,
                                   u"KAVELDO \"Daten\""));
  const std::string xml = Read(dir_ / "data/mime/packages/aviscor.xml");
  EXPECT_NE(xml.find("<mime-type type=\"application/x-aviscor\">"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<comment>Modellflug &amp; &lt;Wettbewerb&gt;</comment>"), std::string::npos);
  EXPECT_NE(xml.find("<glob pattern=\"*.wtb\"/>"), std::string::npos);
  // The user's type stands in for the system's one: icons and the content rule too.
  EXPECT_NE(xml.find("<icon name=\"application-x-aviscor\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<generic-icon name=\"x-office-document\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<match type=\"string\" offset=\"0\" value=\"KAVELDO &quot;Daten&quot;\"/>"),
            std::string::npos)
      << xml;
  const std::string desktop = Read(dir_ / "data/applications/aviscor.desktop");
  // Searching backwards from position 0 can match only there, so this checks that the file starts
  // with the group header.
  EXPECT_EQ(desktop.rfind("[Desktop Entry]\n", 0), 0u) << desktop;
  // Quoted, with the quote, dollar and backslash escaped and the percent sign doubled.
  EXPECT_NE(desktop.find("\nExec=\"/opt/Avi scor/bin/\\\\\"avi\\\\$cor\\\\\"%%\" %f\n"),
            std::string::npos)
      << desktop;
  EXPECT_NE(desktop.find("\nMimeType=application/x-aviscor;\n"), std::string::npos);

  // An empty extension or an empty program path is refused.
  EXPECT_FALSE(L_REGIST_SetDataLink(u"", u"Aviscor", u"x", u"/bin/aviscor"));
  EXPECT_FALSE(L_REGIST_SetDataLink(u".wtb", u"Aviscor", u"x", u""));
  // A data folder that cannot be created.
  std::ofstream(dir_ / "blocker") << "x";
  class Blocked : public platform::FolderDesktop {
  public:
    using FolderDesktop::FolderDesktop;
    // HomeDir has to lie directly below dir_ for this to reach the blocker. A regular file in the
    // middle of a path stops folder creation even for root, which missing permissions would not.
    fs::path DataDir() const override { return HomeDir().parent_path() / "blocker" / "data"; }
  };
  platform::SetDesktop(std::make_unique<Blocked>(dir_));
  EXPECT_FALSE(L_REGIST_SetDataLink(u".wtb", u"Aviscor", u"x", u"/bin/aviscor"));
}

TEST_F(LRegist, BatchWritesTheStoreOnceWhenTheOutermostCloses) {
  L_REGIST_SetIntegerValue(u"Vorher", HKEY_CURRENT_USER, 1);
  const std::string vorher = StoreText();
  // A stand is kept only to be compared: it differs after the store was written and stays equal
  // across reads.
  const L_REGIST_Stand stand = L_REGIST_GetStand();
  {
    // The inner batch closes first, and the store is compared while this one is still open, so the
    // inner close must not write. In that gap reads already see the new values and the deletion,
    // although the file still holds the old state.
    L_REGIST_Batch aussen;
    {
      L_REGIST_Batch innen;
      for (int i = 0; i < 100; ++i)
        L_REGIST_SetStringValue(u"Viele\\Data" + Utf8ToU16(std::to_string(i)), HKEY_CURRENT_USER,
                                u"Wert");
      EXPECT_TRUE(L_REGIST_DelValue(u"Vorher", HKEY_CURRENT_USER));
    }
    EXPECT_EQ(StoreText(), vorher); // nothing written while a batch is open
    EXPECT_EQ(L_REGIST_GetStringValue(u"Viele\\data99", HKEY_CURRENT_USER), u"Wert");
    EXPECT_EQ(L_REGIST_GetIntegerValue(u"Vorher", HKEY_CURRENT_USER), L_REGIST_ABSENT_INTEGER);
  }
  EXPECT_FALSE(L_REGIST_GetStand() == stand);
  EXPECT_EQ(L_REGIST_GetStringValue(u"Viele\\Data42", HKEY_CURRENT_USER), u"Wert");
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"Vorher", HKEY_CURRENT_USER), L_REGIST_ABSENT_INTEGER);
  const std::string text = StoreText();
  EXPECT_NE(text.find("Data0=\"Wert\"\nData1=\"Wert\"\n"), std::string::npos);
  // Reading changes nothing, so the stand stays.
  const L_REGIST_Stand danach = L_REGIST_GetStand();
  L_REGIST_GetStringValue(u"Viele\\Data7", HKEY_CURRENT_USER);
  EXPECT_TRUE(L_REGIST_GetStand() == danach);
}

// A store of tens of thousands of keys (each looked up by walking them all,
// reading it took minutes): every key is still found, letters folded, and a
// repeated key still continues its first section.
TEST_F(LRegist, ManyKeysAreFoundAndRepeatedOnesContinueTheFirst) {
  const std::string basis = "[HKEY_CURRENT_USER/Software/Tessarin/Aviscor/1.0";
  std::string text;
  for (int i = 0; i < 5000; ++i)
    text += basis + "/K" + std::to_string(i) + "]\nWert=" + std::to_string(i) + "\n";
  // A part holding an escaped "/" is no path of two parts.
  text += basis + "/a\\u002Fb]\nWert=-1\n" + basis + "/a/b]\nWert=-2\n";
  // k17 folds to K17, so its first value 17 is replaced by 99 and then by each of the 3000 lines
  // that follow, leaving 2999. Neu joins the same key.
  text += basis + "/k17]\nWert=99\nNeu=1\n";
  for (int i = 0; i < 3000; ++i)
    text += "Wert=" + std::to_string(i) + "\n"; // the last one counts
  Write(L_REGIST_StoreFile(), text);
  for (int i : {0, 1, 4999})
    EXPECT_EQ(L_REGIST_GetIntegerValue(u"K" + Utf8ToU16(std::to_string(i)) + u"\\Wert",
                                       HKEY_CURRENT_USER),
              i);
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"k17\\wert", HKEY_CURRENT_USER), 2999);
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"K17\\Neu", HKEY_CURRENT_USER), 1);
  // One key named "a/b" gives -1; the keys a and b, one inside the other, give -2. Joining the
  // parts with plain slashes would mix the two up.
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"a/b\\Wert", HKEY_CURRENT_USER), -1);
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"a\\b\\Wert", HKEY_CURRENT_USER), -2);
  // The keys run from K0 to K4999, so this one is absent until the write below creates it.
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"K5000\\Wert", HKEY_CURRENT_USER), 2147483647);
  // A write keeps every key, and the values stay where they were.
  L_REGIST_SetIntegerValue(u"K5000\\Wert", HKEY_CURRENT_USER, 5000);
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"K4999\\Wert", HKEY_CURRENT_USER), 4999);
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"K5000\\Wert", HKEY_CURRENT_USER), 5000);
  const std::string nachher = StoreText();
  // Writing merges the repeated section into the first: it keeps the spelling K17 and has a single
  // Wert line with the last value, followed by Neu.
  EXPECT_NE(nachher.find(basis + "/K17]\nWert=2999\nNeu=1\n"), std::string::npos)
      << nachher.substr(nachher.find("/K17]"), 60);
}
