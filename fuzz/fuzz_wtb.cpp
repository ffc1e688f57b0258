#include "foundation/codec.h"
#include "foundation/platform.h"
#include "model/datadef.h"
#include "model/wettbewerb.h"
#include "persistence/loadteilnehmer.h"
#include "persistence/loadwettbewerb.h"
#include "persistence/saveteilnehmer.h"
#include "persistence/savewettbewerb.h"
#include "persistence/verzeichnisse.h"
#include "persistence/wtbzeilen.h"
#include "stumm.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

// The competition-file reader fed arbitrary bytes. Reading must never fail;
// what it read must survive being written and read again; the column reader
// must agree with the data model's one on every line.
namespace {

bool Setup() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "aviscor-fuzz-wtb-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  static std::filesystem::path root = pattern;
  std::filesystem::create_directories(root / "Dokumente");
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  });
  platform::SetDesktop(std::make_unique<platform::FolderDesktop>(root));
  platform::SetMessages(std::make_unique<Stumm>());
  TVerzeichnisseForm::SetEinstellungenSchreiben(false);
  return true;
}

std::vector<u16> Zeilen(WettbewerbType& w) {
  return SaveWettbewerbForm().WettbewerbZeilen(&w, 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Setup();
  (void)ready;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  auto w = TLoadWettbewerbForm::WettbewerbTextLoad(bytes, u"");
  if (!w) return 0;

  // Written and read twice, every list is back in its order: the same text.
  const std::vector<u16> z1 = Zeilen(*w);
  bool kurz = true;
  for (const u16& z : z1)
    kurz = kurz && z.size() <= Wtb::MAX_WERT_LAENGE;
  auto r2 = TLoadWettbewerbForm::WettbewerbTextLoad(Wtb::DateiBytes(z1), u"");
  if (!r2) __builtin_trap();
  auto r3 = TLoadWettbewerbForm::WettbewerbTextLoad(Wtb::DateiBytes(Zeilen(*r2)), u"");
  if (!r3) __builtin_trap();
  if (kurz && Zeilen(*r3) != z1) __builtin_trap();

  // The lines as the other readers of participant lines see them.
  TeilnehmerListe register_;
  for (const u16& zeile : Wtb::DateiZeilen(bytes.substr(0, 4096))) {
    if (zeile.size() > Wtb::MAX_WERT_LAENGE) continue;
    Wtb::SpaltenLeser s(zeile), zahlen(zeile);
    u16 rest = zeile;
    for (int i = 0; i < 8; ++i) {
      const u16 wert = TDataDefForm::SpalteErstenWertAusZeileAb(rest);
      if (s.Text() != wert) __builtin_trap();
      if (zahlen.Real() != L_STR_CnvStrToDouble(wert)) __builtin_trap();
    }
    TLoadTeilnehmerForm::TeilnehmerLoad(register_, zeile, TEILNEHMER_MODUS_STAMMDATEN, 3);
    TLoadTeilnehmerForm::SetTeilnehmerErgebnisDaten(register_.front(), zeile);
  }
  return 0;
}
