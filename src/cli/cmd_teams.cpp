/*
 * Prints the team ranking of one competition file. The registered callback loads the file,
 * recalculates it, gathers the teams with their members and writes them as JSON or as a text
 * table. The gathered teams hold plain pointers into the loaded competition, so that object has to
 * live until the output is done.
 */
#include "cmd_teams.h"

#include "clidatei.h"
#include "tabelle.h"
#include "teilnehmertext.h"

#include "foundation/codec.h"
#include "model/datateilnehmer.h"
#include "model/wettbewerb.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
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

struct Team {
  const MannschaftType* Mannschaft;
  std::vector<const TeilnehmerType*> Mitglieder; // slot order, each once
};

// The teams in the order of their places, teams without a place last; teams
// sharing a place keep the order of the team list.
std::vector<Team> Teams(WettbewerbType& w) {
  std::vector<Team> teams;
  for (const MannschaftType& m : w.MannschaftRootPtr) {
    Team t{&m, {}};
    for (int edvNr : m.TeilnehmerEdvNr) {
      if (edvNr <= 0) continue;
      const TeilnehmerType* p = TDataTeilnehmerForm::GetPtr(w.TeilnehmerRootPtr, edvNr, false);
      // A person entered in two slots is listed once, at the first one; a number without a
      // participant is dropped.
      if (p && std::find(t.Mitglieder.begin(), t.Mitglieder.end(), p) == t.Mitglieder.end())
        t.Mitglieder.push_back(p);
    }
    teams.push_back(std::move(t));
  }
  // Place 0 means "no place" and must not sort as the smallest number: places 2, 0, 1, 1 come out
  // as 1, 1, 2, 0. Two teams without a place compare as equal, as a valid sort order requires.
  std::stable_sort(teams.begin(), teams.end(), [](const Team& a, const Team& b) {
    const int pa = a.Mannschaft->Platz, pb = b.Mannschaft->Platz;
    return pa != 0 && (pb == 0 || pa < pb);
  });
  return teams;
}

ordered_json TeamJson(const Team& t) {
  const MannschaftType& m = *t.Mannschaft;
  ordered_json j;
  j["Nr"] = m.Nr;
  j["Name"] = U16ToUtf8(m.Name);
  j["Punkte"] = m.Punkte;
  j["Platz"] = m.Platz;
  ordered_json mitglieder = ordered_json::array();
  for (const TeilnehmerType* p : t.Mitglieder)
    mitglieder.push_back({{"EdvNr", static_cast<int>(p->EdvNr)},
                          {"Name", NameJson(*p)},
                          {"Punkte", p->Punkte},
                          {"TeilDerTeamWertung", p->TeilDerTeamWertung}});
  j["Mitglieder"] = std::move(mitglieder);
  return j;
}

void Ausfuehren(std::ostream& out, const Optionen& o) {
  const std::unique_ptr<WettbewerbType> w = CliWettbewerbLaden(o.Datei);
  // Has to run before Teams, which sorts by the stored Platz.
  CliNeuberechnen(*w);
  const std::vector<Team> teams = Teams(*w);

  // JSON output is the array alone, without the competition name or the notice about team scoring.
  if (o.Json) {
    ordered_json a = ordered_json::array();
    for (const Team& t : teams)
      a.push_back(TeamJson(t));
    out << a.dump(2) << '\n';
    return;
  }

  out << U16ToUtf8(w->Name) << '\n';
  if (w->TeamwertungStatus == TEAMWERTUNG_KEINE) out << "Keine Teamwertung eingestellt.\n";
  // A row per team, its members below it; "*" marks the members that count.
  const std::vector<Tabellenspalte> spalten = {
      {u"Platz", true}, {u"Nr", true}, {u"Name"}, {u"Punkte", true}, {u"gewertet"}};
  std::vector<std::vector<std::u16string>> zeilen;
  for (const Team& t : teams) {
    const MannschaftType& m = *t.Mannschaft;
    // A team without a place shows "-" here, while the JSON keeps the 0.
    zeilen.push_back({m.Platz > 0 ? GanzzahlText(m.Platz) : u"-", GanzzahlText(m.Nr), m.Name,
                      PunkteText(m.Punkte), u""});
    for (const TeilnehmerType* p : t.Mitglieder)
      zeilen.push_back({u"", GanzzahlText(p->EdvNr), u"  " + AnzeigeName(*p, true),
                        PunkteText(p->Punkte), p->TeilDerTeamWertung ? u"*" : u""});
  }
  TabelleAusgeben(out, spalten, zeilen);
}

} // namespace

void RegisterTeamsCommand(CLI::App& app, std::ostream& out) {
  CLI::App* cmd =
      app.add_subcommand("teams", "Teamwertung eines Wettbewerbs nach Neuberechnung ausgeben");
  // CLI11 fills these fields through references after this function has returned; the pointer
  // copied into the callback keeps them alive until then.
  auto o = std::make_shared<Optionen>();
  cmd->add_option("FILE", o->Datei, "Wettbewerbsdatei (.wtb)")->required();
  cmd->add_flag("--json", o->Json, "als JSON ausgeben");
  cmd->callback([&out, o] { Ausfuehren(out, *o); });
}
