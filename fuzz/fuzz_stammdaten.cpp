/*
 * Feeds the fuzz input in as the pilot register's section of a settings file and checks what is
 * loaded from it. Setup prepares a temporary folder, silent messages and the program identifiers
 * once per process. Each run resets the register state, loads the register, sends every pilot
 * through Zurueck, then stores the register and loads it into a second competition.
 */
#include "foundation/l_regist.h"
#include "foundation/platform.h"
#include "model/datawettbewerb.h"
#include "model/stammfelder.h"
#include "model/wettbewerb.h"
#include "persistence/loadteilnehmer.h"
#include "persistence/saveteilnehmer.h"
#include "register/datastamm.h"
#include "stumm.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

// The pilot register read from a settings store whose register key holds
// arbitrary bytes (counts, entries, garbage). Reading must end and never fail;
// what was read must survive being stored and read again; a register line
// written and read once more stays as it is.
namespace {

std::filesystem::path& Root() {
  static std::filesystem::path root;
  return root;
}

bool Setup() {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  std::string pattern = (base / "aviscor-fuzz-stamm-XXXXXX").string();
  // mkdtemp fills in the X's in the string itself, so pattern names the real folder only after
  // this call.
  if (!::mkdtemp(pattern.data())) std::abort();
  Root() = pattern;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(Root(), ec);
  });
  platform::SetDesktop(std::make_unique<platform::FolderDesktop>(pattern));
  platform::SetMessages(std::make_unique<Stumm>());
  static const L_REGIST_ProgramIdentifierType ids{u"Aviscor", u"Tessarin", u"1.0"};
  L_REGIST_SetProgramIdentifiers(&ids);
  std::filesystem::create_directories(L_REGIST_StoreFolder());
  return true;
}

// Writes the pilot as a format 3 register line and reads that line into a temporary list. The
// result is returned by value because the list ends with the function.
TeilnehmerType Zurueck(const TeilnehmerType& t) {
  TeilnehmerListe l;
  const u16 zeile = TSaveTeilnehmerForm::MakeTeilnehmerZeile(&t, 3, TEILNEHMER_MODUS_STAMMDATEN);
  return *TLoadTeilnehmerForm::TeilnehmerLoad(l, zeile, TEILNEHMER_MODUS_STAMMDATEN, 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Setup();
  (void)ready;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(L_REGIST_StoreFile(), std::ios::binary | std::ios::trunc);
    // These section names must match the identifiers set in Setup, since the fuzz bytes that
    // follow land under the last one.
    out << "[HKEY_CURRENT_USER/Software/Tessarin/Aviscor/1.0]\nStatusStammdaten=1\n"
           "[HKEY_CURRENT_USER/Software/Tessarin/Aviscor/1.0/StammDaten]\n";
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  using namespace DataStamm;
  // Register state outlives a single run, so without this reset one input could influence the
  // next.
  DatenStammZustandZuruecksetzen();
  auto w = TDataWettbewerbForm::WettbewerbNew();
  DatenStammLaden(w.get());
  DatenStammLaden(w.get()); // from what was kept
  std::vector<TeilnehmerType> gelesen;
  for (const TeilnehmerType& t : w->StammDatenRootPtr) {
    if (t.Name.NachnameStr.empty()) __builtin_trap();
    gelesen.push_back(t);
    const TeilnehmerType einmal = Zurueck(t);
    // The first pass may still change a value, so t is not compared; only a second pass must
    // change nothing.
    if (!StammdatenGleich(Zurueck(einmal), einmal)) __builtin_trap();
  }
  if (!DatenStammWriteRegistry(w.get(), ABGLEICH_NICHT)) return 0;
  auto w2 = TDataWettbewerbForm::WettbewerbNew();
  DatenStammLaden(w2.get());
  if (w2->StammDatenRootPtr.size() != gelesen.size()) __builtin_trap();
  return 0;
}
