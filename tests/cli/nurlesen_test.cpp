#include "clitest.h"

#include "foundation/l_regist.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Beispiel(const std::string& name) {
  return std::string(AVISCOR_SOURCE_DIR) + "/examples/" + name;
}

struct Stand {
  std::string Inhalt;
  fs::file_time_type Zeit;
  bool operator==(const Stand&) const = default;
};

// Every file below the folder with its content and time.
std::map<fs::path, Stand> Dateien(const fs::path& Ordner) {
  std::map<fs::path, Stand> m;
  for (const auto& e : fs::recursive_directory_iterator(Ordner)) {
    if (!e.is_regular_file()) {
      m[e.path()] = {};
      continue;
    }
    std::ifstream in(e.path(), std::ios::binary);
    m[e.path()] = {{std::istreambuf_iterator<char>(in), {}}, e.last_write_time()};
  }
  return m;
}

} // namespace

// Looking at a competition or the register must leave the user's files and
// settings as they are (listing the register used to rewrite the settings).
TEST_F(CliOrdnerTest, ReadOnlyCommandsWriteNothing) {
  fs::copy_file(Beispiel("f3j.wtb"), P("f3j.wtb"));
  fs::copy_file(Beispiel("anmeldungen.csv"), P("a.csv"));
  {
    // A store of another version of the program: none of the keys read exist.
    fs::create_directories(L_REGIST_StoreFolder());
    std::ofstream(L_REGIST_StoreFile(), std::ios::binary)
        << "[HKEY_CURRENT_USER/Software/Tessarin/Aviscor/0.9]\nStatusStammdaten=1\n";
  }
  const auto vorher = Dateien(dir_);
  const std::vector<std::vector<std::string>> befehle = {
      {"info", P("f3j.wtb")},
      {"info", P("f3j.wtb"), "--json"},
      {"dump", P("f3j.wtb")},
      {"results", P("f3j.wtb")},
      {"teams", P("f3j.wtb")},
      {"channels", P("f3j.wtb")},
      {"penalty", "list", P("f3j.wtb")},
      {"register", "list"},
      {"register", "list", "--json"},
      {"import-csv", P("f3j.wtb"), P("a.csv"), "--preview"},
      {"rules"},
  };
  for (const auto& b : befehle) {
    EXPECT_EQ(Cli(b), 0) << b[0] << ": " << err_;
    EXPECT_EQ(Dateien(dir_), vorher) << b[0] << " " << (b.size() > 1 ? b[1] : "");
  }
}
