/*
 * Exercises the file helpers on three levels: pure text work on path names, real files in a
 * temporary folder, and the text form of a file's date. The disk tests share a fixture that makes
 * a fresh folder before each test and removes it afterwards, and they reach the helpers through
 * absolute UTF-16 paths. The date test replaces the platform clock, which also answers for file
 * times, so it needs no file on disk.
 */
#include "foundation/l_file.h"

#include "foundation/codec.h"
#include "foundation/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class LFileDisk : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "aviscor-file-XXXXXX").string();
    // mkdtemp writes the unique name over the six X characters in place, so it needs the writable
    // buffer, and the path may be taken from it only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // With an error code remove_all reports trouble instead of throwing, so a failed removal does
    // not fail the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // An empty name gives the folder itself with a slash at the end, which the existence tests rely
  // on.
  std::u16string P(const std::string& rel) const { return Utf8ToU16((dir_ / rel).string()); }
  void Write(const std::string& rel, const std::string& bytes) const {
    // The temporary stream is destroyed at the end of the statement, so the bytes are on file
    // before the next line looks at them.
    std::ofstream(dir_ / rel, std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  std::string Read(const std::string& rel) const {
    std::ifstream in(dir_ / rel, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir_;
};

class FileClock : public platform::Clock {
public:
  explicit FileClock(platform::LocalDateTime t) : t_(t) {}
  platform::LocalDateTime Now() const override { return t_; }
  // The answer depends on the last path component alone: "missing" has no date, while any other
  // name gets the fixed time whether the file exists or not.
  std::optional<platform::LocalDateTime> FileModified(const fs::path& file) const override {
    if (file.filename() == "missing") return std::nullopt;
    return t_;
  }

private:
  platform::LocalDateTime t_;
};

} // namespace

// The extension starts at the last dot of the last component, so Cup.2026.wtb keeps its inner dot
// and the dot in /da.ten/ counts for nothing. Dot components are resolved in the path: /a/./b/../
// becomes /a/.
TEST(LFile, NameDissection) {
  EXPECT_EQ(L_FILE_GetFileName(u"/daten/Cup.2026.wtb"), u"Cup.2026");
  EXPECT_EQ(L_FILE_GetFileExt(u"/daten/Cup.2026.wtb"), u".wtb");
  EXPECT_EQ(L_FILE_GetFilePath(u"/daten/Cup.2026.wtb"), u"/daten/");
  EXPECT_EQ(L_FILE_GetFileName(u"/daten/Liste"), u"Liste");
  EXPECT_EQ(L_FILE_GetFileExt(u"/daten/Liste"), u"");
  EXPECT_EQ(L_FILE_GetFileExt(u"/da.ten/Liste"), u"");
  EXPECT_EQ(L_FILE_GetFileName(u"/daten/"), u"");
  EXPECT_EQ(L_FILE_GetFilePath(u"/daten/"), u"/daten/");
  EXPECT_EQ(L_FILE_GetFilePath(u"/a/./b/../Cup.wtb"), u"/a/");
  EXPECT_EQ(L_FILE_GetFilePath(u"/Cup.wtb"), u"/");
  EXPECT_EQ(L_FILE_GetFileName(u""), u"");
  EXPECT_EQ(L_FILE_GetFilePath(u""), u"");

  // A relative name is taken from the current folder.
  const std::u16string cwd = Utf8ToU16(fs::current_path().string());
  // The root folder already ends in a slash, so none is added there.
  EXPECT_EQ(L_FILE_GetFilePath(u"Cup.wtb"), cwd == u"/" ? cwd : cwd + u"/");
  EXPECT_EQ(L_FILE_GetFileName(u"Cup.wtb"), u"Cup");
}

// Both forms drop blanks and tabs around the text. The pure form loses the closing slash except
// for the root itself; the full form gains one, which turns an empty text into the root.
TEST(LFile, PureAndFullPath) {
  const struct {
    std::u16string in, pure, full;
  } cases[] = {
      {u"/", u"/", u"/"},
      {u"/daten/", u"/daten", u"/daten/"},
      {u"/daten", u"/daten", u"/daten/"},
      {u"  /daten/ \t", u"/daten", u"/daten/"},
      {u"a/", u"a", u"a/"},
      {u"", u"", u"/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(L_FILE_GetPurePath(c.in), c.pure) << U16ToUtf8(c.in);
    EXPECT_EQ(L_FILE_GetFullPath(c.in), c.full) << U16ToUtf8(c.in);
  }
}

TEST_F(LFileDisk, ExistenceTests) {
  Write("Cup.wtb", "x");
  EXPECT_TRUE(L_FILE_Exist(P("Cup.wtb")));
  // Wildcards are not expanded: the pattern fails although Cup.wtb would match it.
  EXPECT_FALSE(L_FILE_Exist(P("*.wtb")));
  EXPECT_FALSE(L_FILE_Exist(P("Cup*")));
  EXPECT_FALSE(L_FILE_Exist(P("missing.wtb")));
  EXPECT_FALSE(L_FILE_Exist(P(""))); // the folder is no file
  EXPECT_FALSE(L_FILE_Exist(u""));
  EXPECT_TRUE(L_FILE_ExistDir(P("")));
  EXPECT_FALSE(L_FILE_ExistDir(P("Cup.wtb")));
  EXPECT_FALSE(L_FILE_ExistDir(u""));
  // A name cut short at a NUL would name another file.
  EXPECT_FALSE(L_FILE_Exist(P("Cup.wtb") + std::u16string(1, u'\0') + u"x"));
  // 8 characters of date, 5 of time, 2 of seconds and two blanks make 17.
  EXPECT_EQ(L_FILE_GetFileDate(P("Cup.wtb")).size(), 17u);
  EXPECT_EQ(L_FILE_GetFileDate(P("missing.wtb")), u"");
}

TEST_F(LFileDisk, MakeDirectoryBuildsTheChain) {
  EXPECT_TRUE(L_FILE_MakeDirectory(P("a/b/c")));
  EXPECT_TRUE(fs::is_directory(dir_ / "a/b/c"));
  EXPECT_TRUE(L_FILE_MakeDirectory(P("a/b/c/"))); // already there
  EXPECT_TRUE(L_FILE_MakeDirectory(u"  " + P("a//d") + u" "));
  EXPECT_TRUE(fs::is_directory(dir_ / "a/d"));
  EXPECT_FALSE(L_FILE_MakeDirectory(u""));

  // A file standing where a folder should be is no success.
  Write("blocker", "");
  EXPECT_FALSE(L_FILE_MakeDirectory(P("blocker")));
  EXPECT_FALSE(L_FILE_MakeDirectory(P("blocker/sub")));
}

TEST_F(LFileDisk, CopyFileInBlocks) {
  const struct {
    const char* name;
    // The sizes cover an empty file, part of a block, exactly 1048576 bytes, and two such blocks
    // with 3 bytes left over.
    std::size_t size;
  } cases[] = {{"empty", 0}, {"small", 10}, {"block", 1048576}, {"more", 1048576 * 2 + 3}};
  for (const auto& c : cases) {
    std::string bytes(c.size, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<char>(i * 7 + 3);
    Write(c.name, bytes);
    const std::string copy = std::string(c.name) + ".copy";
    EXPECT_EQ(L_FILE_CopyFile(P(c.name), P(copy)), static_cast<double>(c.size)) << c.name;
    // A plain truth check, because EXPECT_EQ would print megabytes of both strings on a failure.
    EXPECT_TRUE(Read(copy) == bytes) << c.name;
  }
}

// Opening a target for writing empties it, so the copy must first know that the source opens and
// is a different file. Comparing names is not enough, as ./src shows. The result 0 does not tell a
// refusal from an empty source.
TEST_F(LFileDisk, CopyFileNeverDestroysData) {
  Write("src", "source");
  Write("dst", "target");
  // Onto itself, by the same text or by another name of the same file.
  EXPECT_EQ(L_FILE_CopyFile(P("src"), P("src")), 0);
  EXPECT_EQ(L_FILE_CopyFile(P("src"), P("./src")), 0);
  EXPECT_EQ(Read("src"), "source");
  // A missing source leaves an existing target alone.
  EXPECT_EQ(L_FILE_CopyFile(P("missing"), P("dst")), 0);
  EXPECT_EQ(Read("dst"), "target");
  // An existing target is replaced completely.
  Write("long", "a much longer target text");
  EXPECT_EQ(L_FILE_CopyFile(P("src"), P("long")), 6);
  EXPECT_EQ(Read("long"), "source");
  EXPECT_EQ(L_FILE_CopyFile(P("src"), P("no/such/folder/x")), 0);
}

TEST_F(LFileDisk, DeleteFileIgnoresErrors) {
  Write("gone", "x");
  L_FILE_DeleteFile(P("gone"));
  EXPECT_FALSE(fs::exists(dir_ / "gone"));
  L_FILE_DeleteFile(P("gone"));
  L_FILE_DeleteFile(u"");
  fs::create_directory(dir_ / "folder");
  // Even an empty folder has to stay, which a bare std::filesystem::remove would delete.
  L_FILE_DeleteFile(P("folder"));
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
}

// The hour is padded with a blank, minutes and seconds with a zero. Milliseconds are cut, so
// 23:59:59.999 does not roll over into the next day, and the year keeps two digits, so 2100 shows
// as 00.
TEST(LFile, FileDateText) {
  const struct {
    platform::LocalDateTime t;
    std::u16string text;
  } cases[] = {
      {{2026, 6, 5, 9, 7, 3, 0}, u"05.06.26  9:07 03"},
      {{2026, 12, 31, 23, 59, 59, 999}, u"31.12.26 23:59 59"},
      {{1999, 1, 1, 0, 0, 0, 0}, u"01.01.99  0:00 00"},
      {{2100, 2, 3, 10, 5, 6, 0}, u"03.02.00 10:05 06"},
  };
  for (const auto& c : cases) {
    platform::SetClock(std::make_unique<FileClock>(c.t));
    EXPECT_EQ(L_FILE_GetFileDate(u"/any/file"), c.text);
    EXPECT_EQ(L_FILE_GetFileDate(u"/any/missing"), u"");
  }
  platform::SetClock(nullptr);
  EXPECT_EQ(L_FILE_GetFileDate(u""), u"");
}
