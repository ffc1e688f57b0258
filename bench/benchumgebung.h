#pragma once

// What several benchmarks share: a settings store and documents folder of
// their own, and the large competition most of them measure.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "foundation/l_regist.h"
#include "foundation/platform.h"
#include "model/wettbewerb.h"
#include "persistence/demowettbewerb.h"
#include "persistence/verzeichnisse.h"

// A settings store and documents folder of the run's own, on a memory file
// system where there is one (every write of the store is flushed to the
// disk), so that the settings of the user running the benchmarks stay
// untouched. Made once a run, removed at its end.
inline void EigenerSpeicherOrdner() {
  namespace fs = std::filesystem;
  static const bool fertig = [] {
    std::error_code ec;
    const fs::path basis =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    static std::string pattern = (basis / "aviscor-bench-speicher-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    fs::create_directories(fs::path(pattern) / "home" / "Dokumente");
    platform::SetDesktop(std::make_unique<platform::FolderDesktop>(pattern));
    static const L_REGIST_ProgramIdentifierType ids{u"Aviscor", u"Tessarin", u"1.0"};
    L_REGIST_SetProgramIdentifiers(&ids);
    TVerzeichnisseForm::SetEinstellungenSchreiben(false);
    std::atexit([] {
      std::error_code e;
      fs::remove_all(pattern, e);
    });
    return true;
  }();
  (void)fertig;
}

// 300 pilots in 20 teams, 25 preliminary rounds, every flight scored.
inline std::unique_ptr<WettbewerbType> GrosserDemoWettbewerb() {
  DemoOptionen o;
  o.Piloten = 300;
  o.Vorrunden = 25;
  o.Mannschaften = 20;
  o.Wertungen = true;
  o.Seed = 300;
  return DemoWettbewerb(o);
}
