/*
 * Reads typed score texts under a column heading and shows what each becomes: the parsed value,
 * the text that value is displayed as, and a hint. The callback runs once CLI11 has filled the
 * options. It builds one competition from the rule and its parameters, and each text passes
 * through the TDataWettbewerbForm functions with that same competition and heading. The results
 * are gathered before any output, then written as JSON or as a table.
 */
#include "cmd_entry.h"

#include "probewettbewerb.h"
#include "tabelle.h"

#include "foundation/codec.h"
#include "foundation/l_str.h"
#include "model/eingabe.h"
#include "model/wettbewerb.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Optionen {
  std::string Regel;
  std::string Ueberschrift;
  std::vector<std::string> Parameter;
  int Durchgang = 1;
  std::vector<std::string> Eingaben;
  bool Json = false;
};

void Ausfuehren(std::ostream& out, const Optionen& o) {
  const std::unique_ptr<WettbewerbType> w = ProbeWettbewerb(o.Regel, o.Parameter);
  const std::u16string ueberschrift = Utf8ToU16(o.Ueberschrift);

  struct Ergebnis {
    std::string Eingabe;
    double Wert;
    std::string Anzeige;
    std::string Hinweis;
  };
  // Filled completely before anything is printed, so an exception at a later entry leaves no
  // half-written output behind.
  std::vector<Ergebnis> ergebnisse;
  for (const std::string& eingabe : o.Eingaben) {
    const double wert = TDataWettbewerbForm::ParseAllEingabe(w.get(), o.Durchgang,
                                                             Utf8ToU16(eingabe), ueberschrift);
    // The display text is made from the parsed number, not from the typed text, so a row shows
    // what a round trip does to the entry.
    ergebnisse.push_back(
        {eingabe, wert, U16ToUtf8(TDataWettbewerbForm::DispAllWertung(w.get(), ueberschrift, wert)),
         U16ToUtf8(TDataWettbewerbForm::EingabeHinweis(w.get(), o.Durchgang, Utf8ToU16(eingabe),
                                                       ueberschrift))});
  }

  if (o.Json) {
    nlohmann::json a = nlohmann::json::array();
    for (const Ergebnis& e : ergebnisse)
      a.push_back({{"Eingabe", e.Eingabe},
                   {"Wert", e.Wert},
                   {"Anzeige", e.Anzeige},
                   {"Hinweis", e.Hinweis}});
    out << a.dump(2) << '\n';
    return;
  }

  std::vector<std::vector<std::u16string>> zeilen;
  // The quotes keep blanks at either end of an entry, and an empty entry, visible in the table.
  for (const Ergebnis& e : ergebnisse)
    zeilen.push_back({u"\"" + Utf8ToU16(e.Eingabe) + u"\"", L_STR_DoubleToStr(e.Wert, 1, 20, 0, 4),
                      Utf8ToU16(e.Anzeige), Utf8ToU16(e.Hinweis)});
  TabelleAusgeben(out, {{}, {{}, true}, {}, {}}, zeilen);
}

} // namespace

void RegisterEntryCommand(CLI::App& app, std::ostream& out) {
  CLI::App* cmd = app.add_subcommand(
      "entry", "Eingaben einer Wertungsspalte lesen und wieder anzeigen, wie die Wertungstabelle");
  // The callback holds a copy of this pointer, so the fields bound by reference below outlive this
  // function.
  auto o = std::make_shared<Optionen>();
  cmd->add_option("--rule", o->Regel,
                  "Regel: genauer Name aus dem Katalog (siehe \"rules --all\") oder Klassenname")
      ->required();
  cmd->add_option("--heading", o->Ueberschrift,
                  "Spaltenüberschrift, z. B. \"Zeit[min:s]\", \"Abstand[m]\", \"Drehung[°]\"")
      ->required();
  cmd->add_option("--round", o->Durchgang, "Durchgang (Vorgabe 1)")
      ->check(CLI::Range(1, MAX_DURCHGAENGE));
  // One value per --param: in "--param 1=5 2:30" the second word stays a TEXT instead of being
  // taken as another parameter.
  cmd->add_option("--param", o->Parameter,
                  "Wettbewerbsparameter K=V (K 1 bis 16), überschreibt den Vorgabewert der Regel")
      ->allow_extra_args(false);
  cmd->add_option("TEXT", o->Eingaben, "Eingaben, wie sie in eine Zelle getippt werden")
      ->required();
  cmd->add_flag("--json", o->Json, "als JSON ausgeben");
  cmd->callback([&out, o] { Ausfuehren(out, *o); });
}
