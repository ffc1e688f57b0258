#include "cmd_results.h"

#include "clidatei.h"

#include "foundation/codec.h"
#include "foundation/l_str.h"
#include "model/wettbewerb.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;

struct Optionen {
  std::string Datei;
  bool Json = false;
};

// The score record of a round that counts for a participant: the first one in
// the result lists of the round's groups, with the group it was flown in.
struct Geflogen {
  const WertungType* Wertung;
  int GruppeNr;
};
using RundenIndex = std::map<std::pair<int, int>, Geflogen>; // (round, EdvNr)

RundenIndex Wertungen(const WettbewerbType& w) {
  RundenIndex index;
  for (const DurchgangType& d : w.DurchgangRootPtr)
    for (const GruppeType& g : d.GruppeRootPtr)
      for (const WertungLinkType& l : g.ErgebWertgLinkRootPtr)
        if (l.WertungPtr)
          index.try_emplace({d.Nr, static_cast<int>(l.WertungPtr->EdvNr)},
                            Geflogen{l.WertungPtr, g.GruppeNr});
  return index;
}

std::string Zahl(double v) {
  return U16ToUtf8(L_STR_DoubleToStr(v, 1, 20, 0, 2));
}

ordered_json TeilnehmerJson(const WettbewerbType& w, const TeilnehmerType& t,
                            const RundenIndex& index) {
  ordered_json j;
  j["EdvNr"] = static_cast<int>(t.EdvNr);
  j["Name"] = {{"NachnameStr", U16ToUtf8(t.Name.NachnameStr)},
               {"VornameStr", U16ToUtf8(t.Name.VornameStr)},
               {"TitelStr", U16ToUtf8(t.Name.TitelStr)}};
  j["Verein"] = U16ToUtf8(t.Verein);
  j["Jugendlich"] = t.Jugendlich;
  j["Punkte"] = t.Punkte;
  j["StreicherPunkte"] = t.StreicherPunkte;
  j["PlatzNr"] = t.PlatzNr;
  j["PlatzNrJugend"] = t.PlatzNrJugend;
  j["PlatzNrFlyOff"] = t.PlatzNrFlyOff;
  j["PlatzNrFlyOffJugend"] = t.PlatzNrFlyOffJugend;
  j["PunkteEndrunde"] = t.PunkteEndrunde;
  j["PunkteEndrundeJugend"] = t.PunkteEndrundeJugend;
  j["ExportPunkte"] = {t.ExportPunkte[0], t.ExportPunkte[1]};
  ordered_json runden = ordered_json::array();
  for (int d = 1; d <= std::clamp(w.AnzDurchgaenge, 0, MAX_DURCHGAENGE); ++d) {
    const auto it = index.find({d, static_cast<int>(t.EdvNr)});
    if (it == index.end()) {
      runden.push_back(nullptr);
      continue;
    }
    const WertungType& r = *it->second.Wertung;
    runden.push_back({{"RohPunkte", r.RohPunkte},
                      {"Punkte", r.Punkte},
                      {"ErgebnisPunkte", r.ErgebnisPunkte},
                      {"Strafpunkte", r.Strafpunkte},
                      {"KannStreicherSein", r.KannStreicherSein},
                      {"GruppeNr", it->second.GruppeNr}});
  }
  j["Runden"] = std::move(runden);
  return j;
}

void Tabelle(std::ostream& out, const std::vector<std::vector<std::string>>& zeilen) {
  std::vector<std::size_t> breite;
  for (const auto& z : zeilen)
    for (std::size_t i = 0; i < z.size(); ++i) {
      if (breite.size() <= i) breite.push_back(0);
      breite[i] = std::max(breite[i], Utf8ToU16(z[i]).size());
    }
  for (const auto& z : zeilen) {
    std::string zeile;
    for (std::size_t i = 0; i < z.size(); ++i) {
      const std::string fuell(breite[i] - Utf8ToU16(z[i]).size(), ' ');
      // Names and clubs to the left, numbers to the right.
      zeile += (i == 1 || i == 2) ? z[i] + fuell : fuell + z[i];
      zeile += "  ";
    }
    while (!zeile.empty() && zeile.back() == ' ')
      zeile.pop_back();
    out << zeile << '\n';
  }
}

void Ausfuehren(std::ostream& out, const Optionen& o) {
  const std::unique_ptr<WettbewerbType> w = CliWettbewerbLaden(o.Datei);
  CliNeuberechnen(*w);
  const RundenIndex index = Wertungen(*w);
  const int runden = std::clamp(w->AnzDurchgaenge, 0, MAX_DURCHGAENGE);

  if (o.Json) {
    ordered_json a = ordered_json::array();
    for (const TeilnehmerLinkType& l : w->TeilnehmerPlatzRootPtr)
      if (l.TeilnehmerPtr) a.push_back(TeilnehmerJson(*w, *l.TeilnehmerPtr, index));
    out << a.dump(2) << '\n';
    return;
  }

  std::vector<std::vector<std::string>> zeilen;
  std::vector<std::string> kopf = {"Platz", "Name", "Verein", "Nr"};
  for (int d = 1; d <= runden; ++d)
    kopf.push_back("D" + std::to_string(d));
  kopf.insert(kopf.end(), {"Streicher", "Punkte", "Fly-Off"});
  zeilen.push_back(kopf);
  for (const TeilnehmerLinkType& l : w->TeilnehmerPlatzRootPtr) {
    if (!l.TeilnehmerPtr) continue;
    const TeilnehmerType& t = *l.TeilnehmerPtr;
    std::string name = U16ToUtf8(t.Name.NachnameStr);
    if (!t.Name.VornameStr.empty()) name += ", " + U16ToUtf8(t.Name.VornameStr);
    if (t.Jugendlich) name += " (J)";
    std::vector<std::string> z = {t.PlatzNr > 0 ? std::to_string(t.PlatzNr) : "-", name,
                                  U16ToUtf8(t.Verein), std::to_string(t.EdvNr)};
    for (int d = 1; d <= runden; ++d) {
      const auto it = index.find({d, static_cast<int>(t.EdvNr)});
      z.push_back(it == index.end() ? "" : Zahl(it->second.Wertung->Punkte));
    }
    z.push_back(Zahl(t.StreicherPunkte));
    z.push_back(Zahl(t.Punkte));
    z.push_back(t.PlatzNrFlyOff > 0 ? std::to_string(t.PlatzNrFlyOff) : "");
    zeilen.push_back(std::move(z));
  }
  out << U16ToUtf8(w->Name) << '\n';
  Tabelle(out, zeilen);
}

} // namespace

void RegisterResultsCommand(CLI::App& app, std::ostream& out) {
  CLI::App* cmd =
      app.add_subcommand("results", "Ergebnisliste eines Wettbewerbs nach Neuberechnung ausgeben");
  auto o = std::make_shared<Optionen>();
  cmd->add_option("FILE", o->Datei, "Wettbewerbsdatei (.wtb)")->required();
  cmd->add_flag("--json", o->Json, "als JSON ausgeben");
  cmd->callback([&out, o] { Ausfuehren(out, *o); });
}
