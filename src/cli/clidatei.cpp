#include "clidatei.h"

#include "foundation/codec.h"
#include "model/wettbewerb.h"
#include "persistence/loadwettbewerb.h"
#include "scoring/calcwertung.h"
#include "scoring/sortdata.h"

#include <CLI/CLI.hpp>

std::unique_ptr<WettbewerbType> CliWettbewerbLaden(const std::string& Datei) {
  std::u16string fehler;
  auto w = TLoadWettbewerbForm::WettbewerbFileLoad(Utf8ToU16(Datei), &fehler);
  if (!w) throw CLI::RuntimeError(Datei + ": " + U16ToUtf8(fehler), 2);
  return w;
}

void CliNeuberechnen(WettbewerbType& w) {
  TSortDataForm::Init();
  w.CalcWertung = true;
  TCalcWertungForm::CalcWertung(&w);
}
