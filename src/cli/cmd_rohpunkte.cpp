/*
 * Calculates raw points and landing points for a single score record without a competition file.
 * Ausfuehren parses the value lists, builds a trial competition for the rule and its parameters,
 * puts the values into one record and lets the scoring code work on it. The raw points come first
 * and the landing points second. Output is taken from the record after the calculation, so it may
 * differ from the values typed in.
 */
#include "cmd_rohpunkte.h"

#include "probewettbewerb.h"
#include "tabelle.h"

#include "foundation/codec.h"
#include "foundation/l_str.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/landepunkte.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "scoring/calcrohpunkte.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Durchg and Punktr stay unparsed text here; Werte splits them when the command runs.
struct Optionen {
  std::string Regel;
  std::vector<std::string> Parameter;
  int Durchgang = 1;
  std::string Durchg;
  std::string Punktr;
  bool Json = false;
};

// Splits a comma list into numbers: "10,20" yields 10 from the two characters before the comma,
// then 20 from position 3 to the end. An empty list returns at once, so an option left out gives
// no values. More than hoechstens values is an error, which protects the fixed-size fields that
// are filled from the result.
std::vector<double> Werte(const std::string& liste, std::size_t hoechstens,
                          const std::string& option) {
  std::vector<double> werte;
  if (liste.empty()) return werte;
  std::size_t von = 0;
  for (;;) {
    const std::size_t komma = liste.find(',', von);
    // Without a further comma the length is far beyond the text, and substr cuts it at the end.
    werte.push_back(CliZahl(liste.substr(von, komma - von), option));
    if (komma == std::string::npos) break;
    von = komma + 1;
  }
  if (werte.size() > hoechstens)
    throw CLI::ValidationError(option, "höchstens " + std::to_string(hoechstens) + " Werte");
  return werte;
}

std::u16string ZahlText(double wert) {
  return L_STR_DoubleToStr(wert, 1, 20, 0, 4);
}

// Takes any field that can be walked element by element, so one function serves both value fields.
// Every element is written, including those not set on the command line.
template <class F> json Reihe(const F& feld) {
  json a = json::array();
  for (double v : feld)
    a.push_back(v);
  return a;
}

void Ausfuehren(std::ostream& out, const Optionen& o) {
  // Both lists are parsed before the competition is built, and their limits of 6 and 16 match the
  // highest index written below.
  const std::vector<double> durchg = Werte(o.Durchg, 6, "--durchg");
  const std::vector<double> punktr = Werte(o.Punktr, 16, "--punktr");

  std::unique_ptr<WettbewerbType> w = ProbeWettbewerb(o.Regel, o.Parameter);

  WertungType* s = TDataWertungForm::GetPtr(w->WertungRootPtr, o.Durchgang, 1, 0, true);
  // The list counts from 0 and the record from 1, so the first value given goes to
  // WertungDurchg[1]. Values not given keep what the record already holds.
  for (std::size_t i = 0; i < durchg.size(); ++i)
    s->WertungDurchg[static_cast<int>(i) + 1] = durchg[i];
  for (std::size_t i = 0; i < punktr.size(); ++i)
    s->WertungPunktr[static_cast<int>(i) + 1] = punktr[i];

  // Stored in the record before the landing points are calculated, since that call receives the
  // same record.
  s->RohPunkte = GetRegelRohPunkte(w.get(), s, o.Durchgang);
  // After the raw points, because they may have corrected the record; this is
  // the value the score grid shows beside them.
  const double landepunkte = CalcLandepunkteAusAbstand(w.get(), s, o.Durchgang);

  if (o.Json) {
    json j;
    j["RohPunkte"] = s->RohPunkte;
    j["Landepunkte"] = landepunkte;
    j["WertungDurchg"] = Reihe(s->WertungDurchg);
    j["WertungPunktr"] = Reihe(s->WertungPunktr);
    out << j.dump(2) << '\n';
    return;
  }

  const RegelType& r = *w->RegelPtr;
  out << "Regel: " << U16ToUtf8(r.Name) << '\n';
  out << "Durchgang: " << o.Durchgang << " ("
      << U16ToUtf8(TDataWettbewerbForm::GetDurchgangBezeichner(w.get(), o.Durchgang, false, false))
      << ")\n";
  std::vector<std::vector<std::u16string>> zeilen;
  // The judges' values the rule uses, and any given beyond them.
  const int kriterien = std::max(r.ParameterPunktr.Anzahl, 0);
  // As many judges as the raw points count, at least one.
  const int richter = std::max(TDataWettbewerbForm::GetAnzahlPunktrichter(w.get()), 1);
  // Three criteria and two judges use 6 values; the cap of 16 is the size of the record's range.
  const int genutzt = std::min(16, kriterien * richter);
  // Lists the values in use and those the user gave beyond them. The names repeat per judge: with
  // three criteria, value 4 has (4 - 1) % 3 + 1 = 1 and gets the first name again. The test for
  // kriterien keeps the modulo away from zero.
  for (int i = 1; i <= 16; ++i)
    if (i <= genutzt || i <= static_cast<int>(punktr.size()))
      zeilen.push_back(
          {u"WertungPunktr[" + Utf8ToU16(std::to_string(i)) + u"]", ZahlText(s->WertungPunktr[i]),
           i <= genutzt && kriterien > 0 ? r.ParameterPunktr.Bezeichner[(i - 1) % kriterien + 1]
                                         : u""});
  // The count from the rule is limited to the six values of the record, which also bounds the
  // index into Bezeichner.
  const int rundenWerte = std::clamp(r.ParameterDurchg.Anzahl, 0, 6);
  for (int i = 1; i <= 6; ++i)
    if (i <= rundenWerte || i <= static_cast<int>(durchg.size()))
      zeilen.push_back({u"WertungDurchg[" + Utf8ToU16(std::to_string(i)) + u"]",
                        ZahlText(s->WertungDurchg[i]),
                        i <= rundenWerte ? r.ParameterDurchg.Bezeichner[i] : u""});
  zeilen.push_back({u"Landepunkte", ZahlText(landepunkte)});
  zeilen.push_back({u"RohPunkte", ZahlText(s->RohPunkte)});
  TabelleAusgeben(out, {{}, {{}, true}, {}}, zeilen);
}

} // namespace

void RegisterRohpunkteCommand(CLI::App& app, std::ostream& out) {
  CLI::App* cmd = app.add_subcommand(
      "rohpunkte", "Rohpunkte und Landepunkte einer Wertung unter einer Regel berechnen");
  auto o = std::make_shared<Optionen>();
  cmd->add_option("--rule", o->Regel,
                  "Regel: genauer Name aus dem Katalog (siehe \"rules --all\") oder Klassenname")
      ->required();
  // Each --param takes a single K=V, so several parameters need the option repeated and following
  // words are not swallowed.
  cmd->add_option("--param", o->Parameter,
                  "Wettbewerbsparameter K=V (K 1 bis 16), überschreibt den Vorgabewert der Regel")
      ->allow_extra_args(false);
  cmd->add_option("--round", o->Durchgang, "Durchgang (Vorgabe 1)")
      ->check(CLI::Range(1, MAX_DURCHGAENGE));
  cmd->add_option("--durchg", o->Durchg,
                  "Werte je Durchgang V1,V2,… (bis 6, gespeicherte Zahlen: Sekunden, Meter, …)");
  cmd->add_option("--punktr", o->Punktr, "Werte der Punktrichter V1,V2,… (bis 16)");
  cmd->add_flag("--json", o->Json, "als JSON ausgeben");
  // The callback shares ownership of the options, as they are filled and read after this function
  // returns.
  cmd->callback([&out, o] { Ausfuehren(out, *o); });
}
