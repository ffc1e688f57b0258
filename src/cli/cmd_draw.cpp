/*
 * Registers the draw subcommand and carries it out: the competition is loaded and recalculated,
 * team protection and group size are settled, the chosen rounds become a bit mask, and the
 * flight-order forms draw. The outcome is checked, written to the new file and reported as JSON or
 * as tables. The forms keep settings and results in static state, so the order of the calls
 * matters and a guard resets that state on the way out. Refusals and the final check come before
 * the writing, so a run they stop writes no competition file.
 */
#include "cmd_draw.h"

#include "clidatei.h"
#include "tabelle.h"

#include "flightorder/startreihenfolgeconductsort.h"
#include "flightorder/startreihenfolgecore.h"
#include "flightorder/startreihenfolgeguete.h"
#include "flightorder/startreihenfolgeoptionen.h"
#include "flightorder/startreihenfolgeswiointerface.h"
#include "flightorder/startreihenfolgeteamgruppe.h"
#include "foundation/codec.h"
#include "model/datadurchgang.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

struct Optionen {
  std::string Datei;
  std::string Aus;
  // Left empty when --size is not given; the group size stored in the competition then applies.
  std::optional<int> Groesse;
  std::string Runden = "all";
  std::string Teamschutz = "helfer+team";
  bool Alle = false;
  bool OhneGruppen = false;
  int Kandidaten = COUNT_VERTEIL;
  std::optional<std::uint64_t> Seed;
  std::string Log;
  bool Json = false;
  bool Gruendlich = false;
  bool AuchGeflogene = false;
  double Zeit = 10;
  // 0 stands for "not given". The option accepts values from 1 up, so a user cannot enter 0 by
  // hand.
  long long Schritte = 0;
};

// About what the thorough search manages per second on one core of a
// current laptop.
constexpr double SCHRITTE_PRO_SEKUNDE = 4e6;

std::string Utf8(const std::u16string& s) {
  return U16ToUtf8(s);
}

// Reading and writing the same file would overwrite the input.
bool GleicheDatei(const std::string& a, const std::string& b) {
  std::error_code ec;
  // Two existing files are compared by identity, so a link or another spelling of the input's path
  // is recognised as well. If one of them does not exist yet, only the normalised paths are left
  // to compare.
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

// "all", "current", "unassigned" or a list like "1,3-5".
std::int64_t RundenMaske(const std::string& Angabe, WettbewerbType& w) {
  // The count comes from the file, so it is clamped before it decides which bits may be set in the
  // mask.
  const int vorrunden = std::clamp(w.AnzVorrunden, 0, MAX_DURCHGAENGE);
  std::int64_t maske = 0;
  // Round r takes bit r - 1, so "1,3-5" gives 1 + 4 + 8 + 16 = 29. Naming a round twice changes
  // nothing. The error thrown here derives from std::runtime_error, so it passes the
  // std::logic_error handler of the list parser and keeps its more exact message.
  auto dazu = [&](int r) {
    if (r < 1 || r > vorrunden)
      throw CLI::ValidationError("--rounds", "Durchgang " + std::to_string(r) +
                                                 " ist keine Vorrunde (1 bis " +
                                                 std::to_string(vorrunden) + ")");
    maske |= std::int64_t{1} << (r - 1);
  };
  if (Angabe == "all") {
    for (int r = 1; r <= vorrunden; ++r)
      dazu(r);
  } else if (Angabe == "current") {
    dazu(w.DurchgangNr);
  } else if (Angabe == "unassigned") {
    for (int r = 1; r <= vorrunden; ++r)
      if (!TDataDurchgangForm::GetPtr(w.DurchgangRootPtr, r, true)->DurchgangEingeteilt) dazu(r);
  } else {
    std::size_t pos = 0;
    // The comparison includes the end of the text so that an empty last part is seen too: "1,"
    // yields "1" and then "", which std::stoi rejects. An empty argument fails the same way.
    while (pos <= Angabe.size()) {
      const std::size_t ende = std::min(Angabe.find(',', pos), Angabe.size());
      const std::string teil = Angabe.substr(pos, ende - pos);
      const std::size_t strich = teil.find('-');
      try {
        // gelesen tells how many characters made up the number. For "3x" it is 1 of 2, so a part
        // without a dash is refused instead of being read as 3.
        std::size_t gelesen = 0;
        const int von = std::stoi(teil.substr(0, strich), &gelesen);
        int bis = von;
        if (strich != std::string::npos)
          bis = std::stoi(teil.substr(strich + 1));
        else if (gelesen != teil.size())
          throw std::invalid_argument(teil);
        // A reversed range such as "5-3" is an error, not an empty selection. The split happens at
        // the first dash, so von cannot be negative, and the subtraction cannot overflow once bis
        // < von is ruled out.
        if (bis < von || bis - von > MAX_DURCHGAENGE) throw std::invalid_argument(teil);
        for (int r = von; r <= bis; ++r)
          dazu(r);
      } catch (const std::logic_error&) {
        // Covers both std::invalid_argument and std::out_of_range from std::stoi, so text and
        // numbers too large for an int end in the same message.
        throw CLI::ValidationError("--rounds", "\"" + teil +
                                                   "\" ist kein Durchgang; erlaubt sind all, "
                                                   "current, unassigned oder eine Liste wie 1,3-5");
      }
      pos = ende + 1;
    }
  }
  return maske;
}

std::u16string Text(long long x) {
  return Utf8ToU16(std::to_string(x));
}

void Ausfuehren(std::ostream& out, const Optionen& o) {
  if (GleicheDatei(o.Datei, o.Aus))
    throw CLI::ValidationError("--out", "die Ausgabedatei muss eine andere als die gelesene sein");
  auto w = CliWettbewerbLaden(o.Datei);
  CliNeuberechnen(*w);

  const int n = TDataTeilnehmerForm::GetTeilnehmerAnzahl(w->TeilnehmerRootPtr);
  if (n == 0)
    throw CLI::RuntimeError(o.Datei + ": Der Wettbewerb hat keine Teilnehmer; es gibt keine "
                                      "Startreihenfolge auszuzählen.",
                            2);
  if (w->AnzVorrunden < 1)
    throw CLI::RuntimeError(o.Datei + ": Der Wettbewerb hat keine Vorrunde; es gibt keine "
                                      "Startreihenfolge auszuzählen.",
                            2);
  // The switch is turned off in the loaded competition itself, so the later steps and the writing
  // work with the changed value too.
  if (o.OhneGruppen) w->Gruppenstart = false;
  const bool gruppenStart = w->Gruppenstart;
  if (gruppenStart && n < 2)
    throw CLI::RuntimeError(o.Datei + ": Mit nur einem Teilnehmer lassen sich keine Gruppen "
                                      "auslosen.",
                            2);

  // "helfer+team" turns on both kinds of protection and "kein" leaves both off. The option's check
  // admits just the four words, so no other case needs handling.
  const bool helfer = o.Teamschutz == "helfer" || o.Teamschutz == "helfer+team";
  const bool team = o.Teamschutz == "team" || o.Teamschutz == "helfer+team";
  TStartreihenfolgeTeamgruppeForm::CreateTeamGroup(w.get(), o.Alle, helfer, team);
  const TeamGroupListe& teamGruppen = TStartreihenfolgeTeamgruppeForm::GetTeamGroupRootPtr();
  const int verkettung = TStartreihenfolgeTeamgruppeForm::CountTeamschutzMaxVerkettung(teamGruppen);

  // From here on s, not the requested size, is the group size: it determines the number of groups,
  // goes into the draw and appears in the report. The chain length from team protection takes part
  // in the limit, which is why the team groups must be created first.
  const int gewuenscht = o.Groesse.value_or(w->AnzTeilnGruppe);
  const int s =
      TStartreihenfolgeConductSortForm::GruppenGroesseBegrenzen(gewuenscht, n, verkettung);
  if (gruppenStart && s != gewuenscht)
    CliWarnung("Gruppengröße " + std::to_string(gewuenscht) + " auf " + std::to_string(s) +
               " begrenzt (" + std::to_string(n) + " Teilnehmer" +
               (verkettung > 2
                    ? ", Teamschutz verlangt mindestens " + std::to_string(verkettung) + " Gruppen"
                    : std::string()) +
               ")");
  const int gruppen = TDataWettbewerbForm::CalcAnzahlGruppen(n, s);

  // Runs on return and on exceptions alike. It is declared after w and is therefore destroyed
  // before it, so the forms let go of the competition while it still exists.
  struct Aufraeumen {
    ~Aufraeumen() {
      // The sink has to go first. The log stream is declared later than this guard and is already
      // destroyed here, so a line logged by one of the following calls would reach a dead stream.
      TStartreihenfolgeCoreForm::SetSortLogSink({});
      TStartreihenfolgeCoreForm::ClearSortLogList();
      TStartreihenfolgeCoreForm::SetZufallsStart(std::nullopt);
      TStartreihenfolgeConductSortForm::Abbrechen();
      TStartreihenfolgeConductSortForm::SetAnzahlKandidaten(COUNT_VERTEIL);
      TStartreihenfolgeConductSortForm::SetGruendlich(false);
      TStartreihenfolgeSwIoInterfaceForm::WettbewerbFreigeben(nullptr);
      TStartreihenfolgeTeamgruppeForm::DoneTeamGroup(
          TStartreihenfolgeTeamgruppeForm::GetTeamGroupRootPtr());
    }
  } aufraeumen;

  TStartreihenfolgeSwIoInterfaceForm::ReadRelevantWettDatenAtStartOfPilotSort(w.get());
  const std::int64_t maske = RundenMaske(o.Runden, *w);
  // Reached, for example, with "unassigned" when every preliminary round already has its order.
  // This counts as success, but no output file is created.
  if (maske == 0) {
    out << o.Datei << ": keine Vorrunde auszuzählen, nichts geschrieben\n";
    return;
  }
  // Flown rounds keep their groups unless asked for.
  const std::int64_t geflogen =
      TStartreihenfolgeUserInterfaceForm::GeflogeneDurchgaenge(w.get()) & maske;
  // Only flown rounds inside the selection count. With rounds 1 and 2 flown (mask 3) and --rounds
  // 2-4 (mask 14), 3 & 14 = 2 leaves round 2 as the reason for refusing. Exit code 1 sets this
  // apart from the other runtime errors in this function, which use 2.
  if (geflogen != 0 && !o.AuchGeflogene) {
    throw CLI::RuntimeError(
        o.Datei + ": " + Utf8(TStartreihenfolgeUserInterfaceForm::GeflogenAbgelehnt(geflogen)) +
            " (mit --auch-geflogene trotzdem). Nichts geschrieben.",
        1);
  }
  // The other rounds are drawn against round 1; one that is kept must have
  // its flight order.
  if (!(maske & 1) &&
      !TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, 1, true)->DurchgangEingeteilt)
    throw CLI::ValidationError("--rounds", "Durchgang 1 hat noch keine Startreihenfolge; die "
                                           "anderen Durchgänge werden gegen ihn ausgezählt, er "
                                           "muss also mit ausgezählt werden");

  std::ofstream log;
  if (!o.Log.empty()) {
    // Opening truncates the file, so it waits until the refusals above are past; a refused run
    // leaves an earlier log as it was.
    log.open(o.Log, std::ios::binary | std::ios::trunc);
    if (!log) throw CLI::RuntimeError(o.Log + ": kann nicht geschrieben werden", 2);
  }
  TStartreihenfolgeCoreForm::ClearSortLogList();
  if (log.is_open())
    TStartreihenfolgeCoreForm::SetSortLogSink([&log](const u16& z) { log << Utf8(z) << '\n'; });

  // Cleared for every participant, whichever rounds are selected. As w is also what gets written,
  // the flags are gone in the output file too.
  for (TeilnehmerType& t : w->TeilnehmerRootPtr)
    t.StartPlatzFlyOffManu.fill(false);
  // Without --seed this passes an empty optional, which also replaces a start value left from
  // before.
  TStartreihenfolgeCoreForm::SetZufallsStart(o.Seed);
  TStartreihenfolgeConductSortForm::SetAnzahlKandidaten(o.Kandidaten);
  TStartreihenfolgeConductSortForm::SetAnzeigeOptionen(false, false);
  if (o.Gruendlich) {
    // A fixed number of steps repeats exactly; so does a time given with
    // --seed, counted as the steps this machine class makes in that time. A
    // time limit alone depends on the machine.
    std::optional<std::chrono::steady_clock::time_point> ende;
    long long schritte = o.Schritte;
    // --schritte takes precedence over --zeit. With a seed, the default 10 seconds become 10 * 4e6
    // = 40,000,000 steps. The minimum of 1 matters for --zeit 0: a result of 0 would select the
    // clock limit below and the run would no longer repeat.
    if (schritte == 0 && o.Seed)
      schritte = std::max(1LL, static_cast<long long>(o.Zeit * SCHRITTE_PRO_SEKUNDE));
    // The deadline is fixed before the draw starts, so the time spent on the candidates counts
    // against it. Fractions survive to the millisecond: 2.5 becomes 2500 ms.
    if (schritte == 0)
      ende = std::chrono::steady_clock::now() +
             std::chrono::milliseconds(static_cast<long long>(o.Zeit * 1000));
    TStartreihenfolgeConductSortForm::SetGruendlich(true, schritte, ende);
  }
  TStartreihenfolgeConductSortForm::InitStartreihenfolge(maske, n, gruppen, s, gruppenStart);
  TStartreihenfolgeConductSortForm::LaufKomplett();

  // Both references point into the forms' static state. They may be used until the guard runs at
  // the end of this function, but not be kept beyond it.
  const SortType& sort = TStartreihenfolgeConductSortForm::GetSort();
  const SortDrchgListe& gewaehlt = TStartreihenfolgeSwIoInterfaceForm::GetSortRootPtr();
  // Must stay ahead of the writing, so that an incomplete draw never reaches the output file. A
  // log written up to this point remains and can help to explain the failure.
  if (TStartreihenfolgeCoreForm::MakeFinalCheck(w.get(), gewaehlt) != 0)
    throw CLI::RuntimeError(
        o.Datei + ": Die Startreihenfolge konnte nicht vollständig ausgezählt werden" +
            (verkettung > 0
                 ? "; vermutlich lässt sich der Teamschutz mit " + std::to_string(gruppen) +
                       " Gruppen nicht einhalten (kleinere Gruppen mit --size oder "
                       "weniger Teamschutz mit --teamschutz)"
                 : std::string()) +
            ". Nichts geschrieben.",
        2);

  // A failed write throws, so the report below appears only once the file is in place.
  CliWettbewerbSchreiben(o.Aus, *w, 3);

  const StartreihenfolgeGuete g = GueteErmitteln(w.get(), gewaehlt, teamGruppen);
  // Without group start there is no candidate score to report, so 0 stands in.
  const long long score = gruppenStart ? sort.BestScore : 0;
  std::vector<int> runden;
  // Turns the mask back into round numbers: 29 gives 1, 3, 4 and 5.
  for (int r = 1; r <= MAX_DURCHGAENGE; ++r)
    if ((maske >> (r - 1)) & 1) runden.push_back(r);

  if (o.Json) {
    ordered_json j;
    j["Datei"] = o.Aus;
    j["AnzahlTeilnehmer"] = n;
    // Without groups every participant counts as a group of one: n groups of size 1.
    j["AnzahlGruppen"] = gruppenStart ? gruppen : n;
    j["GruppenGroesse"] = gruppenStart ? s : 1;
    j["GruppenStart"] = gruppenStart;
    j["Durchgaenge"] = runden;
    j["BestScoreIndex"] = sort.BestScoreIndex;
    j["BestScore"] = score;
    // Takes the first LoopCnt scores, so Score must hold at least that many entries.
    j["Score"] = gruppenStart ? ordered_json(std::vector<long long>(
                                    sort.Score.begin(), sort.Score.begin() + sort.LoopCnt))
                              : ordered_json::array();
    if (o.Gruendlich) {
      j["GruendlichVorher"] = TStartreihenfolgeConductSortForm::GetGruendlichVorher();
      j["GruendlichSchritte"] = TStartreihenfolgeConductSortForm::GetGruendlichSchritte();
      j["GruendlichHerkunft"] = TStartreihenfolgeConductSortForm::GetGruendlichHerkunft();
    }
    j["Begegnungen"] = g.Begegnungen;
    j["Schranke"] = g.Schranke;
    // A bound of 0 yields JSON null instead of a division by zero. The casts are needed because
    // both values may be integers: 90 of 120 should give 0.75, not 0.
    j["Verhaeltnis"] =
        g.Schranke > 0 ? ordered_json(static_cast<double>(score) / static_cast<double>(g.Schranke))
                       : ordered_json();
    j["SchrankeScharf"] = g.SchrankeScharf;
    j["VerhaeltnisScharf"] =
        g.SchrankeScharf > 0
            ? ordered_json(static_cast<double>(score) / static_cast<double>(g.SchrankeScharf))
            : ordered_json();
    ordered_json groessen = ordered_json::array();
    for (const auto& r : g.Runden)
      groessen.push_back({{"DurchgangNr", r.DurchgangNr}, {"Gruppen", r.Gruppengroessen}});
    j["Gruppengroessen"] = groessen;
    // Both conflict lists share one element type, in which Zweiter is the helper for team
    // protection but the second pilot for channels. The flag picks the matching keys.
    auto konflikte = [](const std::vector<StartreihenfolgeGuete::Konflikt>& v, bool kanal) {
      ordered_json a = ordered_json::array();
      for (const auto& k : v) {
        ordered_json e{{"DurchgangNr", k.DurchgangNr}, {"GruppeNr", k.GruppeNr}};
        if (kanal) {
          e["Kanal"] = Utf8(k.Kanal);
          e["Pilot1"] = Utf8(k.Erster);
          e["Pilot2"] = Utf8(k.Zweiter);
        } else {
          e["Pilot"] = Utf8(k.Erster);
          e["Helfer"] = Utf8(k.Zweiter);
        }
        a.push_back(e);
      }
      return a;
    };
    j["Teamschutzkonflikte"] = konflikte(g.Teamschutzkonflikte, false);
    j["Kanalkonflikte"] = konflikte(g.Kanalkonflikte, true);
    out << j.dump(2) << '\n';
    // Ends here so that the output stays a single JSON document with no text after it.
    return;
  }

  out << o.Aus << ": Startreihenfolge ausgezählt\n";
  std::u16string rundenText;
  for (int r : runden) {
    if (!rundenText.empty()) rundenText += u',';
    rundenText += Text(r);
  }
  std::vector<std::vector<std::u16string>> zeilen = {
      {u"Teilnehmer", Text(n)},
      {u"Gruppen", gruppenStart ? Text(gruppen) + u" zu höchstens " + Text(s) : u"keine"},
      {u"Durchgänge", rundenText},
  };
  if (gruppenStart) {
    zeilen.push_back({u"Gewählt", u"Kandidat " + Text(sort.BestScoreIndex) + u" von " +
                                      Text(sort.LoopCnt) + u", Score " + Text(score)});
    if (o.Gruendlich)
      zeilen.push_back(
          {u"Gründlich",
           u"vorher " + Text(TStartreihenfolgeConductSortForm::GetGruendlichVorher()) + u", " +
               Text(TStartreihenfolgeConductSortForm::GetGruendlichSchritte()) + u" Schritte"});
    zeilen.push_back({u"Schranke", Text(g.Schranke)});
    if (g.Schranke > 0) {
      char verhaeltnis[32];
      std::snprintf(verhaeltnis, sizeof verhaeltnis, "%.3f",
                    static_cast<double>(score) / static_cast<double>(g.Schranke));
      zeilen.push_back({u"Verhältnis", Utf8ToU16(verhaeltnis)});
    }
    // The plain run's report stays as it was; the thorough one is judged
    // against the sharper bound.
    if (o.Gruendlich && g.SchrankeScharf > 0) {
      char verhaeltnis[32];
      std::snprintf(verhaeltnis, sizeof verhaeltnis, "%.3f",
                    static_cast<double>(score) / static_cast<double>(g.SchrankeScharf));
      zeilen.push_back({u"Schranke scharf", Text(g.SchrankeScharf)});
      zeilen.push_back({u"Verhältnis scharf", Utf8ToU16(verhaeltnis)});
    }
    // The index is how often a pair meets and the value is how many pairs do so: {3, 20, 5} prints
    // as "0×: 3  1×: 20  2×: 5".
    std::u16string treffen;
    for (std::size_t k = 0; k < g.Begegnungen.size(); ++k)
      treffen +=
          (k ? u"  " : u"") + Text(static_cast<long long>(k)) + u"×: " + Text(g.Begegnungen[k]);
    zeilen.push_back({u"Paare", treffen});
    zeilen.push_back(
        {u"Teamschutzkonflikte", Text(static_cast<long long>(g.Teamschutzkonflikte.size()))});
    zeilen.push_back({u"Kanalkonflikte", Text(static_cast<long long>(g.Kanalkonflikte.size()))});
  }
  TabelleAusgeben(out, {{u""}, {u""}}, zeilen);
  if (!gruppenStart) return;

  out << '\n';
  // The row buffer is reused for the next table, so the rows already printed have to be dropped.
  zeilen.clear();
  for (const auto& r : g.Runden) {
    std::u16string groessen;
    for (int x : r.Gruppengroessen) {
      if (!groessen.empty()) groessen += u' ';
      groessen += Text(x);
    }
    zeilen.push_back({Text(r.DurchgangNr), groessen});
  }
  TabelleAusgeben(out, {{u"Durchgang", true}, {u"Gruppengrößen"}}, zeilen);
  if (g.Teamschutzkonflikte.empty() && g.Kanalkonflikte.empty()) return;
  out << '\n';
  zeilen.clear();
  // Team and channel conflicts share one table; the third column tells them apart, and the last
  // two hold the names involved.
  for (const auto& k : g.Teamschutzkonflikte)
    zeilen.push_back({Text(k.DurchgangNr), Text(k.GruppeNr), u"Teamschutz", k.Erster, k.Zweiter});
  for (const auto& k : g.Kanalkonflikte)
    zeilen.push_back(
        {Text(k.DurchgangNr), Text(k.GruppeNr), u"Kanal " + k.Kanal, k.Erster, k.Zweiter});
  TabelleAusgeben(out,
                  {{u"Durchgang", true}, {u"Gruppe", true}, {u"Konflikt"}, {u"Teilnehmer"}, {u""}},
                  zeilen);
}

} // namespace

void RegisterDrawCommand(CLI::App& app, std::ostream& out) {
  CLI::App* cmd = app.add_subcommand(
      "draw", "Startreihenfolge (Gruppen und Startplätze der Vorrunden) auszählen und in eine "
              "neue Datei schreiben");
  // Parsing fills the options after this function has returned. The copy of the pointer in the
  // callback keeps them alive until then, whereas out is captured by reference and must outlive
  // the app's parsing.
  auto o = std::make_shared<Optionen>();
  cmd->add_option("FILE", o->Datei, "gelesene Wettbewerbsdatei (bleibt unverändert)")->required();
  cmd->add_option("--out", o->Aus, "geschriebene Wettbewerbsdatei (Format 3)")->required();
  cmd->add_option("--size", o->Groesse, "Gruppengröße (Standard: die des Wettbewerbs)");
  cmd->add_option("--rounds", o->Runden,
                  "all (Standard), current, unassigned oder eine Liste wie 1,3-5");
  cmd->add_option("--teamschutz", o->Teamschutz, "helfer, helfer+team (Standard), team oder kein")
      ->check(CLI::IsMember({"helfer", "helfer+team", "team", "kein"}));
  cmd->add_flag("--alle", o->Alle, "Teamschutz für alle Teilnehmer statt nur für Jugendliche");
  cmd->add_flag("--ohne-gruppen", o->OhneGruppen,
                "keine Gruppen einteilen, nur eine Startreihenfolge");
  cmd->add_option("--candidates", o->Kandidaten, "Zahl der Kandidaten (Standard 50)")
      ->check(CLI::Range(1, 1000));
  cmd->add_option("--seed", o->Seed, "Startwert des Zufalls: gleiche Eingabe, gleiches Ergebnis");
  cmd->add_option("--log", o->Log, "den Verlauf der Auszählung in diese Datei schreiben");
  cmd->add_flag("--json", o->Json, "Ergebnis und Gütezahlen als JSON");
  cmd->add_flag("--auch-geflogene", o->AuchGeflogene,
                "auch Durchgänge neu auszählen, die schon Wertungen haben");
  cmd->add_flag("--gruendlich", o->Gruendlich,
                "gründlich auszählen: strukturierte Auslosungen neben den Kandidaten, das Beste "
                "weiter verbessern");
  cmd->add_option(
         "--zeit", o->Zeit,
         "Sekunden für --gruendlich (Standard 10, Kandidaten eingeschlossen; mit --seed als "
         "Schrittzahl gezählt, so dass sich der Lauf wiederholt)")
      ->check(CLI::Range(0.0, 3600.0));
  cmd->add_option(
         "--schritte", o->Schritte,
         "feste Zahl von Schritten für --gruendlich statt --zeit (wiederholbar mit --seed)")
      ->check(CLI::Range(1LL, 1000000000LL));
  // Runs during parsing, so errors thrown by Ausfuehren leave through the app's parse call, where
  // the caller can turn them into an exit code.
  cmd->callback([&out, o] { Ausfuehren(out, *o); });
}
