/*
 * Feeds each fuzz input through the portal importer as a CSV file and traps when a result breaks a
 * rule. The table is read once, then imported twice in each of the two modes, and the outcome is
 * checked against what EnableDisableButtons allowed. Setup must run before the first import,
 * because it installs the temporary desktop and the message handler.
 */
#include "foundation/platform.h"
#include "import/importanmeldeportal.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "persistence/verzeichnisse.h"
#include "stumm.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

// The registration-portal reader fed arbitrary bytes: reading, checking and
// both imports must never fail, and an import that runs leaves only
// participants with a last name and distinct numbers.
namespace {

bool Setup() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "aviscor-fuzz-csv-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  // Static, so that the exit handler can reach the path without a capture.
  static std::filesystem::path root = pattern;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  });
  platform::SetDesktop(std::make_unique<platform::FolderDesktop>(root));
  platform::SetMessages(std::make_unique<Stumm>());
  TVerzeichnisseForm::SetEinstellungenSchreiben(false);
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Setup();
  (void)ready;
  namespace A = TImportAnmeldeportal;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const A::CsvTabelle t = A::LoadPreviewBytes(bytes);
  if (t.Zeilen.size() > static_cast<std::size_t>(A::MAX_ZEILEN) + 1) __builtin_trap();
  const A::ImportMoeglich m = A::EnableDisableButtons(t);
  // A full import may be offered only where the participants-only import is offered too.
  if (m.MitWettbewerb && !m.NurTeilnehmer) __builtin_trap();
  for (bool mitWettbewerb : {false, true}) {
    // Each mode starts with its own new competition, so the first import cannot meet pilots left
    // by the other mode.
    auto w = TDataWettbewerbForm::WettbewerbNew();
    const A::ImportBericht b = A::Import(w.get(), t, mitWettbewerb);
    if (b.Ausgefuehrt != (mitWettbewerb ? m.MitWettbewerb : m.NurTeilnehmer)) __builtin_trap();
    // Twice: the second import finds every pilot of the first.
    const std::size_t vorher = w->TeilnehmerRootPtr.size();
    A::Import(w.get(), t, mitWettbewerb);
    if (w->TeilnehmerRootPtr.size() != vorher) __builtin_trap();
    std::vector<int> nummern;
    for (const TeilnehmerType& p : w->TeilnehmerRootPtr) {
      if (p.Name.NachnameStr.empty()) __builtin_trap();
      nummern.push_back(p.EdvNr);
    }
    // Sorting brings equal numbers next to each other, which is what adjacent_find needs to detect
    // a duplicate.
    std::sort(nummern.begin(), nummern.end());
    if (std::adjacent_find(nummern.begin(), nummern.end()) != nummern.end()) __builtin_trap();
  }
  return 0;
}
