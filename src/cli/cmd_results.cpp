/*
 * Prints the final standings of a competition file as a table or as JSON. Ausfuehren loads the
 * file, recalculates it, indexes the score records by round and participant, and then walks the
 * placement list in its order. The index has to be built after the recalculation, as it points
 * into the competition and is read for points and groups. Both output forms look up the rounds in
 * the same index.
 */
#include "cmd_results.h"

#include "clidatei.h"
#include "tabelle.h"
#include "teilnehmertext.h"

#include "foundation/codec.h"
#include "model/wettbewerb.h"
#include "tables/dispspalten.h"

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
  // Points into the competition and owns nothing, so an index must not outlive the competition it
  // was built from.
  const WertungType* Wertung;
  int GruppeNr;
};
using RundenIndex = std::map<std::pair<int, int>, Geflogen>; // (round, EdvNr)

// Walks rounds, groups and result links in list order. try_emplace leaves an existing key alone,
// which is what makes the first record win: if EdvNr 7 is listed in groups 1 and 2 of round 3, key
// (3, 7) keeps group 1. Links without a record are passed over.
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

// Writes the totals and places of one participant, then one element per round taken from the
// index.
ordered_json TeilnehmerJson(const WettbewerbType& w, const TeilnehmerType& t,
                            const RundenIndex& index) {
  ordered_json j;
  j["EdvNr"] = static_cast<int>(t.EdvNr);
  j["Name"] = NameJson(t);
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
  // Each round adds an element, null where the participant has no record, so element d - 1 belongs
  // to round d. With three rounds and none flown in round 2 the array is object, null, object. The
  // clamp bounds the loop should the stored count be out of range.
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

void Ausfuehren(std::ostream& out, const Optionen& o) {
  const std::unique_ptr<WettbewerbType> w = CliWettbewerbLaden(o.Datei);
  CliNeuberechnen(*w);
  const RundenIndex index = Wertungen(*w);
  // The same bound as in TeilnehmerJson, so table and JSON show the same rounds.
  const int runden = std::clamp(w->AnzDurchgaenge, 0, MAX_DURCHGAENGE);

  if (o.Json) {
    ordered_json a = ordered_json::array();
    for (const TeilnehmerLinkType& l : w->TeilnehmerPlatzRootPtr)
      if (l.TeilnehmerPtr) a.push_back(TeilnehmerJson(*w, *l.TeilnehmerPtr, index));
    out << a.dump(2) << '\n';
    return;
  }

  // The column list and the cells pushed per row below have to stay in step: four fixed columns,
  // one per round, then five more. With five rounds that makes 14.
  std::vector<Tabellenspalte> spalten = {{u"Platz", true}, {u"Name"}, {u"Verein"}, {u"Nr", true}};
  for (int d = 1; d <= runden; ++d)
    spalten.push_back({u"D" + Utf8ToU16(std::to_string(d)), true});
  spalten.insert(spalten.end(), {{u"Streicher", true},
                                 {u"Punkte", true},
                                 {u"Vorr.-Pl.", true},
                                 {u"Fly-Off", true},
                                 {u"Export", true}});
  // Selects which of the two ExportPunkte the table shows; the JSON form gives both.
  const int export_ = w->BonusTeilnehmer ? EXPORTPUNKTE_TEILNEHMERZAHL : EXPORTPUNKTE_KLASSISCH;
  std::vector<std::vector<std::u16string>> zeilen;
  for (const TeilnehmerLinkType& l : w->TeilnehmerPlatzRootPtr) {
    if (!l.TeilnehmerPtr) continue;
    const TeilnehmerType& t = *l.TeilnehmerPtr;
    // Rows stand in final order, so the first column is the final place.
    std::vector<std::u16string> z = {PlatzText(t.PlatzNrFlyOff, t.PlatzNr), AnzeigeName(t, true),
                                     t.Verein, GanzzahlText(t.EdvNr)};
    // A round without a record leaves a blank cell, which keeps the later columns in place and
    // tells it apart from a round that was scored.
    for (int d = 1; d <= runden; ++d) {
      const auto it = index.find({d, static_cast<int>(t.EdvNr)});
      z.push_back(it == index.end() ? u"" : PunkteText(it->second.Wertung->ErgebnisPunkte));
    }
    z.push_back(PunkteText(t.StreicherPunkte));
    z.push_back(PunkteText(t.Punkte));
    // Passing 0 in place of the fly-off place makes this column depend on PlatzNr alone, unlike
    // the first column.
    z.push_back(PlatzText(0, t.PlatzNr));
    // Filled only if the competition has senior fly-off rounds and this participant has a fly-off
    // place; otherwise the cell stays blank.
    z.push_back(w->AnzSeniorenFlyOff > 0 && t.PlatzNrFlyOff > 0 ? PunkteText(t.PunkteEndrunde)
                                                                : u"");
    z.push_back(PunkteText(t.ExportPunkte[export_]));
    zeilen.push_back(std::move(z));
  }
  out << U16ToUtf8(w->Name) << '\n';
  TabelleAusgeben(out, spalten, zeilen);
}

} // namespace

void RegisterResultsCommand(CLI::App& app, std::ostream& out) {
  CLI::App* cmd =
      app.add_subcommand("results", "Ergebnisliste eines Wettbewerbs nach Neuberechnung ausgeben");
  // Shared with the callback, because CLI11 writes the options during parsing, after this function
  // has returned.
  auto o = std::make_shared<Optionen>();
  cmd->add_option("FILE", o->Datei, "Wettbewerbsdatei (.wtb)")->required();
  cmd->add_flag("--json", o->Json, "als JSON ausgeben");
  cmd->callback([&out, o] { Ausfuehren(out, *o); });
}
