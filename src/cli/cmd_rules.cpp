/*
 * Lists the built-in rule catalogue as a table or as JSON. The callback picks the catalogue
 * numbers to show, either the active rules or all of them, and passes them on to RegelJson or
 * Tabelle. Numbers instead of copied rules travel between these steps, so an entry keeps its
 * catalogue number however the list is filtered. Numbers count from 1, the list from 0.
 */
#include "cmd_rules.h"

#include "tabelle.h"

#include "foundation/codec.h"
#include "model/regel.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

std::string Utf8(const std::u16string& text) {
  return U16ToUtf8(text);
}

// Converts every element of a text field, empty ones included, so positions in the JSON array
// match positions in the field.
template <class Feld> json Texte(const Feld& feld) {
  json a = json::array();
  for (const auto& t : feld)
    a.push_back(Utf8(t));
  return a;
}

// nr is the place in the catalogue counted from 1 and is separate from EdvNr, which is a value of
// the rule. The plain json type sorts its keys by name, so the order of the assignments does not
// show in the output.
json RegelJson(int nr, const RegelType& r) {
  json j;
  j["Nr"] = nr;
  j["Name"] = Utf8(r.Name);
  j["EdvNr"] = r.EdvNr;
  j["AnzGewerteteDurchg"] = Utf8(r.AnzGewerteteDurchg);
  j["PermntNullDurchg"] = r.PermntNullDurchg;
  j["AnzDurchgaenge"] = r.AnzDurchgaenge;
  j["AnzPunktrichter"] = r.AnzPunktrichter;
  j["AnzGruppen"] = r.AnzGruppen;
  j["Gruppenstart"] = r.Gruppenstart;
  j["Aktiv"] = r.Aktiv;
  // ParaNr is copied into a vector of int first, so that its elements are written as JSON integers
  // whatever their own type. Anzahl is given beside the arrays, which are written in full and not
  // cut to that count.
  j["ParameterWettb"] = {
      {"Anzahl", r.ParameterWettb.Anzahl},
      {"ParaNr",
       json(std::vector<int>(r.ParameterWettb.ParaNr.begin(), r.ParameterWettb.ParaNr.end()))},
      {"DefaultWert", Texte(r.ParameterWettb.DefaultWert)},
      {"Bezeichner", Texte(r.ParameterWettb.Bezeichner)},
  };
  j["ParameterPunktr"] = {{"Anzahl", r.ParameterPunktr.Anzahl},
                          {"Bezeichner", Texte(r.ParameterPunktr.Bezeichner)}};
  j["ParameterDurchg"] = {{"Anzahl", r.ParameterDurchg.Anzahl},
                          {"Bezeichner", Texte(r.ParameterDurchg.Bezeichner)}};
  j["Beschreibung"] = Texte(r.Beschreibung);
  // The defaults for a competition's rounds go into an object of their own, under the names of
  // their fields.
  const RegelDefaultDurchgTyp& d = r.RegelDefaultDurchg;
  j["RegelDefaultDurchg"] = {
      {"AnzVorrunden", d.AnzVorrunden},           {"AnzahlStreicher", d.AnzahlStreicher},
      {"AnzSeniorenFlyOff", d.AnzSeniorenFlyOff}, {"AnzahlJugFlyOff", d.AnzahlJugFlyOff},
      {"AnzTeilnGruppe", d.AnzTeilnGruppe},       {"AnzTeilnInEndRunde", d.AnzTeilnInEndRunde},
      {"AnzJugInEndRunde", d.AnzJugInEndRunde},
  };
  j["UeberschrPunktr"] = Utf8(r.UeberschrPunktr);
  j["UeberschrZeitn"] = Utf8(r.UeberschrZeitn);
  j["TrennliniePunktr"] = Utf8(r.TrennliniePunktr);
  j["TrennlinieZeitn"] = Utf8(r.TrennlinieZeitn);
  j["TeilnehmerPunktr"] = Utf8(r.TeilnehmerPunktr);
  j["TeilnehmerZeitn"] = Utf8(r.TeilnehmerZeitn);
  j["StartplatzStr"] = Utf8(r.StartplatzStr);
  return j;
}

// std::to_string yields plain ASCII digits and perhaps a minus sign, so widening character by
// character gives correct UTF-16.
std::u16string Zahl(int z) {
  const std::string s = std::to_string(z);
  return std::u16string(s.begin(), s.end());
}

// Each number has to lie between 1 and the size of the catalogue, because it is used as an index
// without a further check. The rows follow the order of nummern.
void Tabelle(std::ostream& out, const std::vector<int>& nummern) {
  std::vector<std::vector<std::u16string>> zeilen;
  const std::vector<RegelType>& liste = RegelListe();
  for (int nr : nummern) {
    const RegelType& r = liste[nr - 1];
    const RegelDefaultDurchgTyp& d = r.RegelDefaultDurchg;
    // RegelEdvListe is read for EdvNr 1 to ANZAHL_REGEL_EDV only; a rule outside that range shows
    // "-" instead of an algorithm.
    const std::u16string algorithmus = r.EdvNr >= 1 && r.EdvNr <= ANZAHL_REGEL_EDV
                                           ? std::u16string(RegelEdvListe[r.EdvNr])
                                           : std::u16string(u"-");
    // The 15 cells have to stay in the same order as the 15 headings below; a new column needs a
    // change in both places.
    zeilen.push_back({Zahl(nr), r.Name, Zahl(r.EdvNr), algorithmus, r.Aktiv ? u"ja" : u"nein",
                      Zahl(r.AnzPunktrichter), Zahl(r.Gruppenstart), Zahl(r.PermntNullDurchg),
                      Zahl(d.AnzVorrunden), Zahl(d.AnzahlStreicher), Zahl(d.AnzSeniorenFlyOff),
                      Zahl(d.AnzahlJugFlyOff), Zahl(d.AnzTeilnGruppe), Zahl(d.AnzTeilnInEndRunde),
                      Zahl(d.AnzJugInEndRunde)});
  }
  TabelleAusgeben(out,
                  {{u"Nr", true},
                   {u"Name"},
                   {u"EdvNr", true},
                   {u"Algorithmus"},
                   {u"Aktiv"},
                   {u"Punktr.", true},
                   {u"Gruppe", true},
                   {u"Null", true},
                   {u"Vorr.", true},
                   {u"Streich.", true},
                   {u"FlyOff", true},
                   {u"JugFO", true},
                   {u"ProGr.", true},
                   {u"Endr.", true},
                   {u"JugEndr.", true}},
                  zeilen);
}

} // namespace

void RegisterRulesCommand(CLI::App& app, std::ostream& out) {
  CLI::App* cmd =
      app.add_subcommand("rules", "Regelkatalog anzeigen (aktive Regeln, mit --all alle Einträge)");
  // The flags are shared pointers because CLI11 writes them during parsing, when this function has
  // long returned. The callback holds copies of the pointers and so keeps the values alive.
  auto alle = std::make_shared<bool>(false);
  auto alsJson = std::make_shared<bool>(false);
  cmd->add_flag("--all", *alle, "alle 95 Einträge, auch frühere Ausgaben");
  cmd->add_flag("--json", *alsJson, "als JSON ausgeben");
  cmd->callback([&out, alle, alsJson] {
    const std::vector<RegelType>& liste = RegelListe();
    // Collects numbers from 1. If entry 2 is not active, the list without --all goes from 1 to 3
    // instead of closing the gap, so a number means the same entry with and without the flag.
    std::vector<int> nummern;
    for (int nr = 1; nr <= static_cast<int>(liste.size()); ++nr)
      if (*alle || liste[nr - 1].Aktiv) nummern.push_back(nr);
    if (*alsJson) {
      // Starting from an explicit array makes an empty selection print as [] and not as null.
      json a = json::array();
      for (int nr : nummern)
        a.push_back(RegelJson(nr, liste[nr - 1]));
      out << a.dump(2) << '\n';
    } else {
      Tabelle(out, nummern);
    }
  });
}
