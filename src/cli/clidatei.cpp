/*
 * Loads, saves and recalculates competition files for the commands, turning failures into a
 * CLI::RuntimeError with exit code 2 and lesser problems into warnings. The warnings go to a
 * borrowed stream held in a file-wide pointer, so that stream must outlive every command that may
 * warn.
 */
#include "clidatei.h"

#include "foundation/codec.h"
#include "model/wettbewerb.h"
#include "persistence/dateisicherung.h"
#include "persistence/loadwettbewerb.h"
#include "persistence/savewettbewerb.h"
#include "scoring/calcwertung.h"
#include "scoring/sortdata.h"

#include <CLI/CLI.hpp>

#include <ostream>

namespace {
std::ostream* warnungen = nullptr;
}

void CliWarnungenAn(std::ostream* Ziel) {
  warnungen = Ziel;
}

void CliWarnung(const std::string& Text) {
  if (warnungen) *warnungen << "aviscor-cli: Warnung: " << Text << '\n';
}

std::unique_ptr<WettbewerbType> CliWettbewerbLaden(const std::string& Datei) {
  TLoadWettbewerbForm::LadeErgebnis e = TLoadWettbewerbForm::WettbewerbDateiLaden(Utf8ToU16(Datei));
  if (!e.Wettbewerb) throw CLI::RuntimeError(U16ToUtf8(e.Meldung), 2);
  if (!e.Meldung.empty()) CliWarnung(U16ToUtf8(e.Meldung));
  // Gives each line of the hint its own warning: "a\nb" yields "a" and "b". A line feed at the
  // very end adds no empty warning, because a has then reached the size.
  for (std::size_t a = 0; a < e.Hinweis.size();) {
    std::size_t b = e.Hinweis.find(u'\n', a);
    if (b == u16::npos) b = e.Hinweis.size();
    CliWarnung(U16ToUtf8(e.Hinweis.substr(a, b - a)));
    a = b + 1;
  }
  return std::move(e.Wettbewerb);
}

void CliWettbewerbSchreiben(const std::string& Datei, WettbewerbType& w, int Format) {
  std::u16string fehler, bakFehler;
  if (!DateiMitBakSchreiben(Utf8ToU16(Datei),
                            SaveWettbewerbForm().WettbewerbDateiInhalt(&w, Format), &fehler,
                            &bakFehler))
    throw CLI::RuntimeError(Datei + ": kann nicht geschrieben werden: " + U16ToUtf8(fehler), 2);
  if (!bakFehler.empty()) CliWarnung(Datei + ": " + U16ToUtf8(bakFehler));
}

void CliNeuberechnen(WettbewerbType& w) {
  TSortDataForm::Init();
  w.CalcWertung = true;
  TCalcWertungForm::CalcWertung(&w);
}
