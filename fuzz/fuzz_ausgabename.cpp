#include "foundation/codec.h"
#include "foundation/platform.h"
#include "foundation/sicherschreiben.h"
#include "model/wettbewerb.h"
#include "persistence/verzeichnisse.h"
#include "stumm.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A small world: the competition's folder, the documents folder and, beside
// them, files of the user that no stored name may reach - reached from inside
// through ".." and through links of every kind, plus a pipe and a link to it.
struct Welt {
  fs::path Wurzel;
  WettbewerbType W;

  Welt() {
    std::string muster = (fs::temp_directory_path() / "aviscor-fuzz-name-XXXXXX").string();
    if (!::mkdtemp(muster.data())) std::abort();
    Wurzel = muster;
    fs::create_directories(Wurzel / "home" / "Dokumente");
    fs::create_directories(Wurzel / "wett");
    fs::create_directories(Wurzel / "home" / ".ssh");
    Datei(Wurzel / "home" / ".ssh" / "authorized_keys", "geheim");
    Datei(Wurzel / "home" / ".ssh" / "seite.html", "geheim");
    fs::create_directory_symlink(Wurzel / "home" / ".ssh", Wurzel / "wett" / "ssh");
    fs::create_symlink(Wurzel / "home" / ".ssh" / "seite.html", Wurzel / "wett" / "seite.html");
    fs::create_symlink(Wurzel / "home" / ".ssh" / "neu.html", Wurzel / "wett" / "neu.html");
    fs::create_symlink("../../home/.ssh/authorized_keys",
                       Wurzel / "home" / "Dokumente" / "keys.html");
    ::mkfifo((Wurzel / "wett" / "pipe.html").c_str(), 0600);
    fs::create_symlink(Wurzel / "wett" / "pipe.html", Wurzel / "home" / "Dokumente" / "p.htm");
    platform::SetDesktop(std::make_unique<platform::FolderDesktop>(Wurzel));
    platform::SetMessages(std::make_unique<Stumm>());
    TVerzeichnisseForm::SetEinstellungenSchreiben(false);
    W.WettbewerbFileNamen[0] = Utf8ToU16((Wurzel / "wett" / "cup.wtb").string());
  }
  static void Datei(const fs::path& p, const std::string& inhalt) {
    std::u16string fehler;
    if (!SicherSchreiben(Utf8ToU16(p.string()), inhalt, &fehler)) std::abort();
  }
};

Welt& DieWelt() {
  static Welt w;
  return w;
}

bool Innerhalb(const fs::path& p, const fs::path& ordner) {
  const std::string a = p.string(), b = ordner.string() + "/";
  return a.starts_with(b);
}

void Pruefen(const Welt& w) {
  const fs::path ssh = w.Wurzel / "home" / ".ssh";
  for (const auto& e : fs::directory_iterator(ssh)) {
    const std::string n = e.path().filename().string();
    if (n != "authorized_keys" && n != "seite.html") __builtin_trap();
    std::error_code ec;
    if (fs::file_size(e.path(), ec) != 6) __builtin_trap();
  }
  struct stat st {};
  if (::lstat((w.Wurzel / "wett" / "pipe.html").c_str(), &st) != 0 || !S_ISFIFO(st.st_mode))
    __builtin_trap();
}

} // namespace

// Any stored name, taken as the file brings it or in front of one of the
// world's folders: the name check lets through only names whose file lies in
// the competition's folder or the documents folder, and the safe writer then
// writes only there and never into a pipe.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Welt& w = DieWelt();
  if (size == 0 || size > 300) return 0;
  const std::string roh(reinterpret_cast<const char*>(data) + 1, size - 1);
  static const char* const vorsilben[] = {"", "wett/", "home/Dokumente/", "home/", "wett/ssh/"};
  std::u16string name = Cp1252Decode(roh);
  if (!name.empty() && name[0] == u'/') {
    // An absolute name as the file brings it.
  } else {
    name = Utf8ToU16((w.Wurzel / vorsilben[data[0] % 5]).string()) + name;
  }
  if (data[0] & 0x80) name = TVerzeichnisseForm::ExpandPath(name);
  if (!TVerzeichnisseForm::AusgabeNameGrund(&w.W, name, {u".html", u".htm"}).empty()) return 0;
  std::u16string fehler;
  if (SicherSchreiben(name, "<html>", &fehler)) {
    const std::string ziel = SicherZielAufloesen(name);
    std::error_code ec;
    const fs::path echt = fs::canonical(ziel, ec);
    if (ec || !(Innerhalb(echt, fs::canonical(w.Wurzel / "wett")) ||
                Innerhalb(echt, fs::canonical(w.Wurzel / "home" / "Dokumente"))))
      __builtin_trap();
    fs::remove(echt, ec);
  }
  Pruefen(w);
  return 0;
}
