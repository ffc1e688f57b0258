/*
 * Adds or removes one round of a competition file and writes the result to the path given with
 * --out. Ausfuehren loads and recalculates the competition, changes it through the round functions
 * of the model and only then writes, so a refused change leaves no output file. BestaetigeWarnung
 * stands in for the user while this happens. Round numbers run through all three kinds, and
 * BereichDerArt translates between a kind and its numbers.
 */
#include "cmd_rounds.h"

#include "clidatei.h"

#include "model/datawettbewerb.h"
#include "model/warnstartnr.h"
#include "model/wettbewerb.h"
#include "rounds/durchgangaufraeumen.h"
#include "rounds/durchganghinzufuegenentfernen.h"
#include "scoring/calcwertung.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace {

using namespace TDurchgangAufraeumenForm;

// The keys must equal the names that the --kind option accepts; only then can the lookup with at()
// not throw.
const std::map<std::string, int> kArten = {
    {"vorrunde", VORRUNDE}, {"senflyoff", SENFLYOFF}, {"jugflyoff", JUGFLYOFF}};

struct Bereich {
  int Von, Bis;
};

// Preliminary rounds come first, then senior fly-offs, then junior fly-offs. With 6, 2 and 9
// rounds in total the ranges are 1 to 6, 7 to 8 and 9 to 9. A kind without rounds gives Bis = Von
// - 1, for example 7 to 6, so no number lies inside it.
Bereich BereichDerArt(const WettbewerbType& w, int Art) {
  if (Art == VORRUNDE) return {1, w.AnzVorrunden};
  if (Art == SENFLYOFF) return {w.AnzVorrunden + 1, w.AnzVorrunden + w.AnzSeniorenFlyOff};
  return {w.AnzVorrunden + w.AnzSeniorenFlyOff + 1, w.AnzDurchgaenge};
}

// Without a user, the progress warning is answered with its default:
// confirmed, and shown again next time.
struct BestaetigeWarnung {
  BestaetigeWarnung() {
    TWarnStartNrForm::Instanz().SetZeigen(
        [] { TWarnStartNrForm::Instanz().Bestaetigen(TWarnStartNrForm::WeiterhinZeigen); });
  }
  // The form is a single shared instance, so the handler, the competition it may hold and a
  // pending action have to be cleared, or they would reach into the next command of this process.
  ~BestaetigeWarnung() {
    TWarnStartNrForm::Instanz().SetZeigen({});
    TWarnStartNrForm::Instanz().WettbewerbFreigeben(nullptr);
    TDurchgangHinzufuegenEntfernenForm::VerwerfePipedAction();
  }
};

struct Optionen {
  std::string Datei;
  std::string Aus;
  std::string Art;
  // 0 means that --round was not given; the option itself accepts numbers from 1.
  int Runde = 0;
  bool Json = false;
};

void Ausfuehren(std::ostream& out, const Optionen& o, bool Hinzufuegen) {
  auto w = CliWettbewerbLaden(o.Datei);
  // The flown flags come from the raw points of the recalculation.
  TCalcWertungForm::CalcWertung(w.get());

  const int art = kArten.at(o.Art);
  // Kept to recognise below whether the form removed anything.
  const int vorher = w->AnzDurchgaenge;
  int runde = 0;
  // Declared after w, so its destructor runs while the competition still exists, also when an
  // exception is thrown.
  BestaetigeWarnung antwort;
  if (Hinzufuegen) {
    if (!EinfuegeDurchgaenge(w.get(), art))
      throw CLI::ValidationError("add", "der Wettbewerb hat schon " +
                                            std::to_string(MAX_DURCHGAENGE) + " Durchgänge");
    // Read after the insertion: the new round is the last of its kind, so a sixth preliminary
    // round becomes a seventh as number 7.
    runde = BereichDerArt(*w, art).Bis;
  } else if (o.Runde != 0) {
    // The range has to be taken before the removal, which shifts the later rounds and shrinks the
    // kind.
    const Bereich b = BereichDerArt(*w, art);
    if (o.Runde < b.Von || o.Runde > b.Bis)
      throw CLI::ValidationError("--round", "Durchgang " + std::to_string(o.Runde) +
                                                " ist keiner der Art " + o.Art);
    runde = o.Runde;
    EntferneDurchgaenge(w.get(), runde);
  } else {
    // Here the form chooses the round itself, so its number has to be asked for afterwards. An
    // unchanged count means that there was none to remove.
    TDurchgangHinzufuegenEntfernenForm::DurchgangEntfernen(w.get(), art);
    runde = GetLetzterEntfernterDurchgang();
    if (w->AnzDurchgaenge == vorher)
      throw CLI::ValidationError("remove", "der Wettbewerb hat keinen Durchgang der Art " + o.Art);
  }

  CliWettbewerbSchreiben(o.Aus, *w, 3);

  if (o.Json) {
    nlohmann::ordered_json j;
    j["DurchgangNr"] = runde;
    j["AnzVorrunden"] = w->AnzVorrunden;
    j["AnzSeniorenFlyOff"] = w->AnzSeniorenFlyOff;
    j["AnzDurchgaenge"] = w->AnzDurchgaenge;
    j["AnzGewDurchgaenge"] = w->AnzGewDurchgaenge;
    j["StreicherAbDurchg"] = w->StreicherAbDurchg;
    out << j.dump(2) << '\n';
    return;
  }
  // The number of junior fly-offs is derived as the rest: 9 rounds less 6 and 2 leave 1.
  out << o.Aus << ": Durchgang " << runde << (Hinzufuegen ? " hinzugefügt" : " entfernt") << "; "
      << w->AnzVorrunden << " Vorrunden, " << w->AnzSeniorenFlyOff << " Fly-Off, "
      << w->AnzDurchgaenge - w->AnzVorrunden - w->AnzSeniorenFlyOff << " Jugend-Fly-Off\n";
}

} // namespace

void RegisterRoundsCommand(CLI::App& app, std::ostream& out) {
  CLI::App* rounds = app.add_subcommand(
      "rounds", "Einen Durchgang einer Art hinzufügen oder entfernen; spätere Durchgänge rücken");
  rounds->require_subcommand(1);
  for (bool hinzufuegen : {true, false}) {
    CLI::App* cmd = rounds->add_subcommand(
        hinzufuegen ? "add" : "remove",
        hinzufuegen ? "Einen Durchgang am Ende seiner Art hinzufügen"
                    : "Einen Durchgang der Art entfernen (ohne --round: den letzten noch nicht "
                      "geflogenen, sonst den letzten; Rückfragen werden bejaht)");
    auto o = std::make_shared<Optionen>();
    cmd->add_option("FILE", o->Datei, "gelesene Wettbewerbsdatei")->required();
    cmd->add_option("--kind", o->Art, "vorrunde, senflyoff oder jugflyoff")
        ->required()
        ->check(CLI::IsMember({"vorrunde", "senflyoff", "jugflyoff"}));
    // Only "remove" gets this option; "add" puts its round at the end of the kind, and Runde stays
    // 0.
    if (!hinzufuegen)
      cmd->add_option("--round", o->Runde, "genau diesen Durchgang entfernen")
          ->check(CLI::Range(1, MAX_DURCHGAENGE));
    cmd->add_option("--out", o->Aus, "geschriebene Wettbewerbsdatei")->required();
    cmd->add_flag("--json", o->Json, "Ergebnis als JSON");
    cmd->callback([&out, o, hinzufuegen] { Ausfuehren(out, *o, hinzufuegen); });
  }
}
