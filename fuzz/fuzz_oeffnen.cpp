#include "foundation/codec.h"
#include "foundation/platform.h"
#include "model/wettbewerb.h"
#include "persistence/loadwettbewerb.h"
#include "persistence/savewettbewerb.h"
#include "persistence/verzeichnisse.h"
#include "persistence/wtbzeilen.h"
#include "stumm.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

// The whole way of a file that is opened and saved again: its bytes from the
// disk, the competition, the recalculation, the file written with its ".bak"
// and read once more. Whatever the bytes, nothing may crash; reading a file
// from the disk and from memory must agree; a file the program wrote must be
// read back completely; and after one save the file no longer changes.
namespace {

namespace fs = std::filesystem;
using TLoadWettbewerbForm::LadeStatus;

const fs::path& Ordner() {
  static const fs::path ordner = [] {
    // In memory where there is such a folder: every save flushes to the disk.
    std::error_code ec;
    const fs::path basis =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (basis / "aviscor-fuzz-oeffnen-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    fs::create_directories(fs::path(pattern) / "Dokumente");
    platform::SetDesktop(std::make_unique<platform::FolderDesktop>(pattern));
    platform::SetMessages(std::make_unique<Stumm>());
    TVerzeichnisseForm::SetEinstellungenSchreiben(false);
    std::atexit([] {
      std::error_code e;
      fs::remove_all(Ordner(), e);
    });
    return fs::path(pattern);
  }();
  return ordner;
}

std::string Inhalt(const fs::path& Datei) {
  std::string s;
  if (std::FILE* f = std::fopen(Datei.c_str(), "rb")) {
    char puffer[65536];
    for (std::size_t n; (n = std::fread(puffer, 1, sizeof puffer, f)) > 0;)
      s.append(puffer, n);
    std::fclose(f);
  }
  return s;
}

// Saves the competition and reads the file back; it must come back whole.
std::unique_ptr<WettbewerbType> SpeichernUndLesen(WettbewerbType& w, const u16& Datei, int Format) {
  // The parallel copy would write wherever the input says.
  w.WettbewerbParFileEnbl = false;
  if (!SaveWettbewerbForm().DatenWettbewerbSave(&w, Datei, Format)) __builtin_trap();
  TLoadWettbewerbForm::LadeErgebnis e = TLoadWettbewerbForm::WettbewerbDateiLaden(Datei);
  if (e.Status != LadeStatus::Geladen) __builtin_trap();
  return std::move(e.Wettbewerb);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& ordner = Ordner();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const fs::path ein = ordner / "ein.wtb";
  if (std::FILE* f = std::fopen(ein.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  const u16 name = Utf8ToU16(ein.string());
  TLoadWettbewerbForm::LadeErgebnis e = TLoadWettbewerbForm::WettbewerbDateiLaden(name);
  const TLoadWettbewerbForm::LadeErgebnis s =
      TLoadWettbewerbForm::WettbewerbBytesLaden(bytes, name);
  if (e.Status != s.Status || e.Meldung != s.Meldung) __builtin_trap();
  if (!e.Wettbewerb) return 0;

  const u16 aus = Utf8ToU16((ordner / "aus.wtb").string());
  auto r1 = SpeichernUndLesen(*e.Wettbewerb, aus, 3);
  const std::string erste = Inhalt(ordner / "aus.wtb");
  auto r2 = SpeichernUndLesen(*r1, aus, 3);
  if (Inhalt(ordner / "aus.bak") != erste) __builtin_trap();
  const std::string zweite = Inhalt(ordner / "aus.wtb");
  SpeichernUndLesen(*r2, aus, 3);
  // The older formats hold less, but what they hold is read back.
  SpeichernUndLesen(*r2, Utf8ToU16((ordner / "alt.wtb").string()), 2);

  // What the first save wrote reads back as it was, unless a value reached
  // the length limit (doubled apostrophes grow when written): the next saves
  // write the same file again.
  bool kurz = true;
  for (const u16& z : Wtb::DateiZeilen(erste))
    kurz = kurz && z.size() <= Wtb::MAX_WERT_LAENGE;
  if (kurz && Inhalt(ordner / "aus.wtb") != zweite) __builtin_trap();
  return 0;
}
