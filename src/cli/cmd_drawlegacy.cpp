/*
 * Registers the draw-legacy subcommand and carries it out: the options become an order for
 * StartreihenfolgeLegacy::Einteilen, and if that starts a TlnSortLegacy run for the competition,
 * the run is driven step by step to its end. The competition is then recalculated and written, and
 * the report is built once as JSON, which the text output reads as well. The sort, the warning
 * form and the clock are shared by the whole process, so a guard declared after the competition
 * resets them on every way out.
 */
#include "cmd_drawlegacy.h"

#include "clidatei.h"

#include "flightorder/startreihenfolgelegacy.h"
#include "flightorder/startreihenfolgeoptionen.h"
#include "flightorder/tlnsortlegacy.h"
#include "foundation/codec.h"
#include "foundation/platform.h"
#include "model/datadef.h"
#include "model/datakanal.h"
#include "model/datateilnehmer.h"
#include "model/warnstartnr.h"
#include "model/wettbewerb.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Optionen {
  std::string Datei;
  std::string Aus;
  std::string Verfahren = "los";
  int Groesse = 0; // 0: as the dialog proposes
  std::string Runden;
  std::vector<std::string> Kriterien;
  // Tells "--criteria not given", which selects the default criteria, from a list that was given.
  bool KriterienGesetzt = false;
  // Negative means no seed. The option accepts 0, so 0 is a seed like any other.
  long long Seed = -1;
  bool Json = false;
  bool AuchGeflogene = false;
};

// With --seed the stopwatch advances one millisecond per reading (one per
// iteration), so a seed repeats a run on any machine.
class ZaehlUhr : public platform::Clock {
public:
  platform::LocalDateTime Now() const override {
    // Counts before use, so the first reading is 1 ms. Reading 61,001 gives minute 1, second 1,
    // millisecond 1. The counter is mutable because Now() is const in the interface.
    const long long ms = ++ms_;
    platform::LocalDateTime t;
    t.Year = 2026;
    t.Day = 1 + static_cast<int>(ms / 86400000);
    t.Hour = static_cast<int>(ms / 3600000 % 24);
    t.Minute = static_cast<int>(ms / 60000 % 60);
    t.Second = static_cast<int>(ms / 1000 % 60);
    t.Millisecond = static_cast<int>(ms % 1000);
    return t;
  }

private:
  mutable long long ms_ = 0;
};

// Destroyed before the competition, so the sort and the warning form drop their hold on it while
// it still exists. The clock is reset only if this run replaced it.
struct UhrZurueck {
  bool Aktiv = false;
  ~UhrZurueck() {
    if (Aktiv) platform::SetClock(nullptr);
    TlnSortLegacy::Instanz().Abbrechen();
    TWarnStartNrForm::Instanz().SetZeigen({});
    TWarnStartNrForm::Instanz().WettbewerbFreigeben(nullptr);
  }
};

// Starts from a default LegacyKriterien and only switches criteria on. "keine" therefore changes
// nothing by itself, and "keine,kanal" means the same as "kanal".
LegacyKriterien KriterienAus(const std::vector<std::string>& Namen) {
  LegacyKriterien k;
  for (const std::string& n : Namen) {
    if (n == "kanal")
      k.Kanal = true;
    else if (n == "pilot-helfer")
      k.PilotHelfer = true;
    else if (n == "helfer-helfer")
      k.HelferHelfer = true;
    else if (n == "team")
      k.Mannschaft = true;
    else if (n == "team-jugend")
      k.JugendTeam = true;
    else if (n == "wiederholung")
      k.Gruppenwiederholung = true;
    else if (n != "keine")
      throw CLI::ValidationError("--criteria", "unbekanntes Kriterium: " + n);
  }
  return k;
}

std::uint32_t RundenAus(WettbewerbType& w, const std::string& Text, int Aktuell) {
  DurchgangCheckBoxen boxen;
  // Applies when --rounds is not given: all rounds if the current one is 1, otherwise the current
  // one alone.
  int mode = Aktuell == 1 ? SORT_DURCHGANG_MODE_ALLE : SORT_DURCHGANG_MODE_AKTUELLER;
  if (Text == "all")
    mode = SORT_DURCHGANG_MODE_ALLE;
  else if (Text == "current")
    mode = SORT_DURCHGANG_MODE_AKTUELLER;
  else if (Text == "unassigned")
    mode = SORT_DURCHGANG_MODE_UNSORTIERTE;
  else if (!Text.empty()) {
    // An explicit list bypasses the check boxes and builds the mask directly: "1,3" gives 1 + 4 =
    // 5. Ranges are not understood here.
    std::uint32_t maske = 0;
    std::stringstream s(Text);
    std::string teil;
    while (std::getline(s, teil, ',')) {
      int r = 0;
      try {
        std::size_t ende = 0;
        r = std::stoi(teil, &ende);
        // Unreadable parts become 0 and so fail the range check below together with real numbers
        // out of range. In "3-5" std::stoi reads one of three characters, so it is refused and not
        // taken as 3.
        if (ende != teil.size()) r = 0;
      } catch (const std::exception&) {
        r = 0;
      }
      if (r < 1 || r > std::min(w.AnzVorrunden, MAX_DURCHGAENGE))
        throw CLI::ValidationError("--rounds", "keine Vorrunde: " + teil);
      maske |= std::uint32_t{1} << (r - 1);
    }
    return maske;
  }
  StartreihenfolgeLegacy::SetAllDurchgangCheckBoxes(&w, mode, Aktuell, boxen);
  return StartreihenfolgeLegacy::DurchgangMaske(&w, mode, Aktuell, boxen);
}

bool GleicheDatei(const std::string& a, const std::string& b) {
  std::error_code ec;
  // If a file is missing, this form reports through ec and returns false instead of throwing, and
  // the paths decide.
  if (std::filesystem::equivalent(a, b, ec)) return true;
  return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}

void Ausfuehren(std::ostream& out, const Optionen& o) {
  if (GleicheDatei(o.Datei, o.Aus))
    throw CLI::ValidationError("--out", "die gelesene Datei wird nicht überschrieben");
  // Evaluated before the file is loaded, so an unknown criterion stops the command at once.
  const LegacyKriterien kriterien = o.KriterienGesetzt ? KriterienAus(o.Kriterien) : [] {
    LegacyKriterien k;
    k.Mannschaft = k.Gruppenwiederholung = true;
    return k;
  }();
  auto w = CliWettbewerbLaden(o.Datei);
  UhrZurueck zurueck;
  // Both are needed for a repeatable run: the seed fixes the random numbers, and the counting
  // clock removes the influence of real time.
  if (o.Seed >= 0) {
    platform::GetRandom().Seed(static_cast<std::uint64_t>(o.Seed));
    platform::SetClock(std::make_unique<ZaehlUhr>());
    zurueck.Aktiv = true;
  }
  // A competition without a current round, with a number of 0 or less, is treated as being in
  // round 1.
  const int aktuell = std::max(1, w->DurchgangNr);
  const LegacyDialogStart start =
      StartreihenfolgeLegacy::FktErmittleStartreihenfolgeDialog(w.get(), aktuell);
  LegacyAuftrag auftrag;
  auftrag.GruppenGroesse = o.Groesse > 0 ? o.Groesse : start.Var.GruppenGroesse;
  auftrag.Kriterien = kriterien;
  auftrag.Matrix = o.Verfahren == "matrix";
  auftrag.Maske = RundenAus(*w, o.Runden, aktuell);
  // Flown rounds keep their groups unless asked for, as with the draw.
  const std::int64_t geflogen = TStartreihenfolgeUserInterfaceForm::GeflogeneDurchgaenge(w.get()) &
                                static_cast<std::int64_t>(auftrag.Maske);
  // Checked before Einteilen touches the competition. The mask is limited to the selected rounds,
  // so flown rounds outside it do not block the run.
  if (geflogen != 0 && !o.AuchGeflogene) {
    throw CLI::RuntimeError(
        o.Datei + ": " +
            U16ToUtf8(TStartreihenfolgeUserInterfaceForm::GeflogenAbgelehnt(geflogen)) +
            " (mit --auch-geflogene trotzdem). Nichts geschrieben.",
        1);
  }

  // Without a user the warning is confirmed; its text goes to stderr.
  TWarnStartNrForm& warnung = TWarnStartNrForm::Instanz();
  // Has to be installed before Einteilen, so that a warning raised there or later in the sort is
  // answered at once.
  warnung.SetZeigen([&warnung] {
    for (const u16& z : warnung.GetAnzeige().Zeilen)
      CliWarnung(U16ToUtf8(z));
    warnung.Bestaetigen(TWarnStartNrForm::WeiterhinZeigen);
  });
  StartreihenfolgeLegacy::Einteilen(w.get(), auftrag);

  TlnSortLegacy& sort = TlnSortLegacy::Instanz();
  long long iterationen = 0;
  std::vector<TlnSortLegacy::DurchgangErgebnis> ergebnisse;
  // The sort may not have taken on this competition. Then there is nothing to drive, and the
  // report shows 0 iterations and no ratings.
  if (sort.Wettbewerb() == w.get()) {
    // Every round ends by its iteration cap at the latest.
    while (sort.HandleTeilnehmerErmitteln(w.get()) != STATUS_TEILNEHMERERMITTELN_FERTIG &&
           sort.Status() != STATUS_TEILNEHMERERMITTELN_AUS) {
    }
    // Fetched before the run is closed. ergebnisse is a copy of its own, which the pointers in
    // proRunde rely on later.
    iterationen = sort.IterationenGesamt();
    ergebnisse = sort.Ergebnisse();
    sort.DoneTeilnehmerErmitteln(w.get());
  }
  CliNeuberechnen(*w);
  CliWettbewerbSchreiben(o.Aus, *w, 3);
  const int konflikte = TDataKanalForm::CountDoppelBelegung(w.get());

  // Holds pointers into the competition's own list, so participants must not be added or removed
  // from here on. Entries without a positive EdvNr or without a surname are left out of the
  // report.
  std::vector<TeilnehmerType*> piloten;
  for (TeilnehmerType& t : w->TeilnehmerRootPtr)
    if (t.EdvNr > 0 && !t.Name.NachnameStr.empty()) piloten.push_back(&t);
  std::stable_sort(
      piloten.begin(), piloten.end(),
      [](const TeilnehmerType* a, const TeilnehmerType* b) { return a->StartNr < b->StartNr; });
  std::map<int, const TlnSortLegacy::DurchgangErgebnis*> proRunde;
  for (const auto& e : ergebnisse)
    proRunde[e.Durchgang] = &e;
  auto name = [](const TeilnehmerType* t) {
    return U16ToUtf8(TDataDefForm::CnvNameTypToNameStr(&t->Name, true));
  };

  // Built even without --json, because the text output further down takes its rounds and groups
  // from it.
  nlohmann::ordered_json j;
  j["Verfahren"] = auftrag.Matrix ? "matrix" : "los";
  j["GruppenGroesse"] = w->AnzTeilnGruppe;
  j["Iterationen"] = iterationen;
  j["Konflikte"] = konflikte;
  j["StartNr"] = nlohmann::ordered_json::array();
  for (const TeilnehmerType* t : piloten)
    j["StartNr"].push_back(
        {{"EdvNr", static_cast<int>(t->EdvNr)}, {"StartNr", t->StartNr}, {"Name", name(t)}});
  j["Durchgaenge"] = nlohmann::ordered_json::array();
  for (int r = 1; r <= std::min(w->AnzVorrunden, MAX_DURCHGAENGE); ++r) {
    if (!((auftrag.Maske >> (r - 1)) & 1u)) continue;
    nlohmann::ordered_json d;
    d["DurchgangNr"] = r;
    // A selected round without a sort result simply lacks these keys; the text output tests for
    // BestBewertung for that reason.
    if (auto it = proRunde.find(r); it != proRunde.end()) {
      const LegacyBewertung& b = it->second->Beste;
      d["Iterationen"] = it->second->Iterationen;
      d["BestBewertung"] = it->second->BestBewertung;
      d["BesteDoppelBelegKanal"] = b.DoppelKanal;
      d["BesteDoppelBelegMannschaft"] = b.DoppelMannschaft;
      d["BesteDoppelBelegHelfer"] = b.DoppelHelfer;
      d["BesteDoppelBelegLetztDurchg"] = b.PaarLetzterDurchg;
      d["BesteDoppelBelegVorLetztDurchg"] = b.PaarVorletzterDurchg;
      d["BesteDoppelBelegVorVorLetztDurchg"] = b.PaarVorVorLetzterDurchg;
    }
    // The map puts the groups in ascending order by number. A group number below 1 means the pilot
    // has none in this round, and the pilot goes to OhneGruppe instead.
    std::map<int, std::vector<const TeilnehmerType*>> gruppen;
    nlohmann::ordered_json ohne = nlohmann::ordered_json::array();
    for (const TeilnehmerType* t : piloten) {
      if (t->Gruppe[r] < 1)
        ohne.push_back(static_cast<int>(t->EdvNr));
      else
        gruppen[t->Gruppe[r]].push_back(t);
    }
    d["Gruppen"] = nlohmann::ordered_json::array();
    for (auto& [g, m] : gruppen) {
      std::stable_sort(m.begin(), m.end(), [r](const TeilnehmerType* a, const TeilnehmerType* b) {
        return a->Startplatz[r] < b->Startplatz[r];
      });
      nlohmann::ordered_json gj;
      gj["GruppeNr"] = g;
      gj["Teilnehmer"] = nlohmann::ordered_json::array();
      for (const TeilnehmerType* t : m)
        gj["Teilnehmer"].push_back({{"EdvNr", static_cast<int>(t->EdvNr)},
                                    {"StartNr", t->StartNr},
                                    {"Startplatz", t->Startplatz[r]}});
      d["Gruppen"].push_back(gj);
    }
    d["OhneGruppe"] = ohne;
    j["Durchgaenge"].push_back(d);
  }
  if (o.Json) {
    out << j.dump(2) << '\n';
    return;
  }

  out << o.Aus << ": " << (auftrag.Matrix ? "Matrixverfahren" : "Losverfahren") << ", Gruppengröße "
      << w->AnzTeilnGruppe << ", " << iterationen
      << (auftrag.Matrix ? " Versuche, " : " Iterationen, ") << konflikte << " Konflikte\n";
  for (const auto& d : j["Durchgaenge"]) {
    out << "Durchgang " << d["DurchgangNr"].get<int>();
    if (d.contains("BestBewertung"))
      out << ": " << d["Iterationen"].get<int>() << " Iterationen, Bewertung "
          << d["BestBewertung"].get<double>();
    out << '\n';
    for (const auto& g : d["Gruppen"]) {
      out << "  Gruppe " << g["GruppeNr"].get<int>() << ':';
      // Prints start number and start place as a pair: "12/3" is start number 12 on place 3.
      for (const auto& t : g["Teilnehmer"])
        out << ' ' << t["StartNr"].get<int>() << '/' << t["Startplatz"].get<int>();
      out << '\n';
    }
    if (!d["OhneGruppe"].empty()) out << "  ohne Gruppe: " << d["OhneGruppe"].size() << '\n';
  }
}

} // namespace

void RegisterDrawLegacyCommand(CLI::App& app, std::ostream& out) {
  auto o = std::make_shared<Optionen>();
  CLI::App* cmd = app.add_subcommand(
      "draw-legacy", "Startreihenfolge nach dem alten Verfahren (Team- und Kanaltrennung)");
  cmd->add_option("FILE", o->Datei, "gelesene Wettbewerbsdatei")->required();
  cmd->add_option("--out", o->Aus, "geschriebene Wettbewerbsdatei")->required();
  cmd->add_option("--method", o->Verfahren, "los (Losverfahren) oder matrix (Matrixverfahren)")
      ->check(CLI::IsMember({"los", "matrix"}));
  cmd->add_option("--size", o->Groesse, "Gruppengröße (sonst wie der Dialog sie vorschlägt)")
      ->check(CLI::Range(1, 10000));
  cmd->add_option("--rounds", o->Runden,
                  "all, current, unassigned oder eine Liste wie 1,3 (sonst wie der Dialog)");
  // The delimiter splits "team,kanal" into two values, and the hook runs for each of them, so one
  // value is enough to replace the default criteria.
  cmd->add_option("--criteria", o->Kriterien,
                  "kanal,pilot-helfer,helfer-helfer,team,team-jugend,wiederholung oder keine "
                  "(sonst team,wiederholung)")
      ->delimiter(',')
      ->each([o](const std::string&) { o->KriterienGesetzt = true; });
  cmd->add_option("--seed", o->Seed, "Zufall und Stoppuhr reproduzierbar")
      ->check(CLI::NonNegativeNumber);
  cmd->add_flag("--json", o->Json, "Ergebnis als JSON");
  cmd->add_flag("--auch-geflogene", o->AuchGeflogene,
                "auch Durchgänge neu auslosen, die schon Wertungen haben");
  cmd->callback([&out, o] { Ausfuehren(out, *o); });
}
