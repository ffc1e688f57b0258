#pragma once

// A private world for tests of files and folders: a temporary home with its
// own documents, downloads and settings folders, whose messages from the
// core are recorded.

#include "foundation/codec.h"
#include "foundation/l_regist.h"
#include "foundation/platform.h"
#include "persistence/verzeichnisse.h"
#include "support/meldungen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace testumgebung {

namespace fs = std::filesystem;

// Opening a file with the user's program does nothing in tests.
class OrdnerDesktop : public platform::FolderDesktop {
public:
  using FolderDesktop::FolderDesktop;
  bool OpenFile(const fs::path&) const override { return true; }
};

using testsupport::Meldung;

class Umgebung : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "aviscor-wtb-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "home" / "Dokumente");
    fs::create_directories(root_ / "config");
    fs::create_directories(root_ / "daten");
    platform::SetDesktop(std::make_unique<OrdnerDesktop>(root_));
    platform::SetMessages(std::make_unique<testsupport::MeldungsRekorder>(&meldungen_));
    static const L_REGIST_ProgramIdentifierType ids{u"Aviscor", u"Tessarin", u"1.0"};
    L_REGIST_SetProgramIdentifiers(&ids);
    TVerzeichnisseForm::SetEinstellungenSchreiben(true);
  }
  void TearDown() override {
    platform::SetDesktop(nullptr);
    platform::SetMessages(nullptr);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // A path in the test's data folder.
  std::u16string P(const std::string& rel) const {
    return Utf8ToU16((root_ / "daten" / rel).string());
  }
  std::u16string Standard() const {
    return Utf8ToU16((root_ / "home" / "Dokumente" / "Aviscor").string()) + u"/";
  }
  static std::string Lesen(const std::u16string& datei) {
    std::ifstream in(fs::path(U16ToUtf8(datei)), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Schreiben(const std::u16string& datei, const std::string& bytes) {
    std::ofstream(fs::path(U16ToUtf8(datei)), std::ios::binary) << bytes;
  }
  static bool Existiert(const std::u16string& datei) {
    return fs::exists(fs::path(U16ToUtf8(datei)));
  }

  fs::path root_;
  std::vector<Meldung> meldungen_;
};

} // namespace testumgebung
