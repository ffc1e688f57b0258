/*
 * Shows and changes the refly group, moves pilots between rounds, groups and slots, and lists or
 * sets penalties. The commands drive the same classes as the dialogs: a competition is loaded and
 * recalculated, a form or its static functions change it in memory, and it is recalculated again
 * and written to the --out file. Refused requests throw before that write, so a run leaves either
 * the complete result or no new file. The show and list commands stop after the first
 * recalculation and only print. Options live in small structs that the parser fills and the
 * callbacks read later.
 */
#include "cmd_refly.h"

#include "clidatei.h"
#include "tabelle.h"
#include "teilnehmertext.h"

#include "foundation/codec.h"
#include "foundation/platform.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "rounds/reflygruppe.h"
#include "rounds/reflynewround.h"
#include "rounds/strafpunkte.h"
#include "scoring/sortdata.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;

// An impossible request: a German message and exit code 1, nothing written.
[[noreturn]] void Abbruch(const std::string& Option, const std::string& Text) {
  throw CLI::ValidationError(Option, Text);
}

// Picks the round to work on: a positive choice wins, otherwise the competition's current round.
// Both pass the same range test, so a file whose current round is 0 is refused as well. Callers
// use the result as an array index without testing it again.
int Runde(const WettbewerbType& w, int Gewaehlt) {
  const int r = Gewaehlt > 0 ? Gewaehlt : w.DurchgangNr;
  if (r < 1 || r > w.AnzDurchgaenge)
    Abbruch("--round", "Durchgang " + std::to_string(r) + " gibt es im Wettbewerb nicht");
  return r;
}

// Returns a reference into the competition, valid as long as w lives. Option is the name shown in
// the message, so that the user learns which option held the unknown number.
TeilnehmerType& Pilot(WettbewerbType& w, int StartNr, const std::string& Option) {
  TeilnehmerType* t = TSortDataForm::GetTeilnehmerStartNr(&w, StartNr);
  if (!t) Abbruch(Option, "keinen Teilnehmer mit Startnummer " + std::to_string(StartNr));
  return *t;
}

std::u16string Text(long long Zahl) {
  return GanzzahlText(Zahl);
}

ordered_json FlugJson(const ReflyDurchgType& e) {
  return {{"UrsprDurchg", e.UrsprDurchg},
          {"ZielDurchg", e.ZielDurchg},
          {"GruppeNr", e.GruppeNr},
          {"StartPlatzNr", e.StartPlatzNr}};
}

// Flights moved into or out of the round.
struct Verschoben {
  // Points into the competition, so a list of these must not outlive it. The flight itself is a
  // copy.
  const TeilnehmerType* Teilnehmer;
  ReflyDurchgType Flug;
};
// Entries with UrsprDurchg below 1 are unused and skipped. A flight moved from round 2 to round 4
// is listed for r 2 and for r 4 but not for 3; one moved within round 2 is listed once.
std::vector<Verschoben> VerschobeneFluege(const WettbewerbType& w, int r) {
  std::vector<Verschoben> v;
  for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
    for (const ReflyDurchgType& e : t.ReflyDurchg)
      if (e.UrsprDurchg >= 1 && (e.UrsprDurchg == r || e.ZielDurchg == r)) v.push_back({&t, e});
  return v;
}

void VerschobeneAusgeben(std::ostream& out, const std::vector<Verschoben>& v) {
  if (v.empty()) return;
  out << "\nVerschobene Flüge:\n";
  std::vector<std::vector<std::u16string>> zeilen;
  for (const Verschoben& x : v)
    zeilen.push_back({Text(x.Teilnehmer->StartNr), AnzeigeName(*x.Teilnehmer, false),
                      Text(x.Flug.UrsprDurchg), Text(x.Flug.ZielDurchg), Text(x.Flug.GruppeNr),
                      Text(x.Flug.StartPlatzNr)});
  TabelleAusgeben(out,
                  {{u"Startnr.", true},
                   {u"Name"},
                   {u"Ursprung", true},
                   {u"Ziel", true},
                   {u"Gruppe", true},
                   {u"Startplatz", true}},
                  zeilen);
}

// ---------------------------------------------------------------------------
// refly show / group

struct Mitglied {
  // The three pointers belong to the competition. Flug and Refly can be null when the pilot has no
  // such score, so readers test them first.
  const TeilnehmerType* Teilnehmer;
  const WertungType* Flug;  // the regular flight of the round
  const WertungType* Refly; // the refly flight
  bool ReflyZaehlt;
};

// Lets the refly form work out the members and then looks up both scores of each one. Rows are
// read from 1, and rows without a pilot are passed over.
std::vector<Mitglied> ReflyMitglieder(WettbewerbType& w, int r) {
  std::vector<Mitglied> v;
  TReflyForm f;
  f.FormShow(&w, r);
  for (std::size_t i = 1; i < f.ReflyZeilen.size(); ++i) {
    const TeilnehmerType* t = f.ReflyZeilen[i].TeilnehmerPtr;
    if (!t) continue;
    const WertungType* refly = TDataWertungForm::GetPtr(w.WertungRootPtr, r, t->EdvNr, 1, false);
    const WertungType* flug = TDataWertungForm::GetPtr(w.WertungRootPtr, r, t->EdvNr, 0, false);
    // The causer's refly replaces his flight; a filler keeps the better one.
    const bool zaehlt = refly && (refly->ReflyVerursacher || !flug || refly->Punkte > flug->Punkte);
    // The comparison is strict, so a filler with 900 points in both flights keeps the regular one,
    // and 901 in the refly makes it count. Without a regular flight the refly counts; without a
    // refly zaehlt is false.
    v.push_back({t, flug, refly, zaehlt});
  }
  return v;
}

// Reads the group and the moved flights afresh from the competition, so callers that change it
// must have taken their changes over and recalculated before. A missing score is null in the JSON
// and an empty cell in the table, which keeps it apart from a score of 0.
void ReflyAusgeben(std::ostream& out, WettbewerbType& w, int r, bool Json) {
  const std::vector<Mitglied> m = ReflyMitglieder(w, r);
  const std::vector<Verschoben> v = VerschobeneFluege(w, r);
  if (Json) {
    ordered_json j;
    j["DurchgangNr"] = r;
    // Created even when there are no members, so the key holds an empty array instead of null.
    j["Mitglieder"] = ordered_json::array();
    for (const Mitglied& x : m)
      j["Mitglieder"].push_back(
          {{"Rolle", x.Refly && x.Refly->ReflyVerursacher ? "Verursacher" : "-"},
           {"StartNr", x.Teilnehmer->StartNr},
           {"StartplatzRefly", x.Teilnehmer->StartplatzRefly[r]},
           {"Name", NameJson(*x.Teilnehmer)},
           {"Punkte", x.Flug ? ordered_json(x.Flug->Punkte) : ordered_json()},
           {"ErgebnisPunkte", x.Flug ? ordered_json(x.Flug->ErgebnisPunkte) : ordered_json()},
           {"ReflyPunkte", x.Refly ? ordered_json(x.Refly->Punkte) : ordered_json()},
           {"ReflyErgebnisPunkte",
            x.Refly ? ordered_json(x.Refly->ErgebnisPunkte) : ordered_json()},
           {"ReflyZaehlt", x.ReflyZaehlt}});
    j["ReflyDurchg"] = ordered_json::array();
    for (const Verschoben& x : v) {
      ordered_json e = FlugJson(x.Flug);
      e["StartNr"] = x.Teilnehmer->StartNr;
      j["ReflyDurchg"].push_back(e);
    }
    out << j.dump(2) << '\n';
    return;
  }
  out << "Refly " << U16ToUtf8(TDataWettbewerbForm::GetDurchgangBezeichner(&w, r, false, true))
      << '\n';
  // Without a group there is a notice in place of the table, but the output goes on, as flights
  // can have been moved without any refly group.
  if (m.empty()) out << "keine Refly-Gruppe\n";
  std::vector<std::vector<std::u16string>> zeilen;
  for (const Mitglied& x : m)
    zeilen.push_back(
        {x.Refly && x.Refly->ReflyVerursacher ? u"Verursacher" : u"-", Text(x.Teilnehmer->StartNr),
         Text(x.Teilnehmer->StartplatzRefly[r]), AnzeigeName(*x.Teilnehmer, false),
         x.Flug ? PunkteText(x.Flug->Punkte) : u"", x.Refly ? PunkteText(x.Refly->Punkte) : u"",
         x.Refly ? PunkteText(x.Refly->ErgebnisPunkte) : u"", x.ReflyZaehlt ? u"Refly" : u"Flug"});
  if (!zeilen.empty())
    TabelleAusgeben(out,
                    {{u"Rolle"},
                     {u"Startnr.", true},
                     {u"Startplatz", true},
                     {u"Name"},
                     {u"Flug", true},
                     {u"Refly", true},
                     {u"Ergebnis", true},
                     {u"zählt"}},
                    zeilen);
  VerschobeneAusgeben(out, v);
}

// Serves both show and group; show fills only the file, the round and the JSON switch.
struct ReflyOptionen {
  std::string Datei, Aus;
  int Runde = 0;
  bool Json = false;
  bool Leeren = false;
  // Optional, so the button is pressed only when the option was given.
  std::optional<int> GruppeVon;
  std::vector<int> Verursacher, Fueller, Entfernen;
  int Zufaellig = 0;
  // Optional because 0 is a usable seed and can't stand for "none".
  std::optional<std::uint64_t> Seed;
};

// Finds the row a button click needs. Pilots are compared by address, so t must come from the
// competition the form was opened on. Abbruch does not return, so no value is needed after the
// loop.
int TeilnehmerZeile(const TReflyForm& f, const TeilnehmerType& t, const std::string& Option) {
  for (std::size_t i = 1; i < f.TeilnehmerZeilen.size(); ++i)
    if (f.TeilnehmerZeilen[i].TeilnehmerPtr == &t) return static_cast<int>(i);
  Abbruch(Option, "Startnummer " + std::to_string(t.StartNr) + " fliegt nicht in Durchgang " +
                      std::to_string(f.AktDurchgangNr()));
}

// Replays the dialog: open it, press the buttons in a fixed order, confirm, save. The order on the
// command line plays no part; --clear comes first even if typed last, so it can't undo the other
// options.
void ReflyGruppe(std::ostream& out, const ReflyOptionen& o) {
  auto w = CliWettbewerbLaden(o.Datei);
  CliNeuberechnen(*w);
  const int r = Runde(*w, o.Runde);
  TReflyForm f;
  f.FormShow(w.get(), r);
  if (o.Leeren) f.AlleEntfernenButton();
  if (o.GruppeVon)
    f.GruppeButton(TeilnehmerZeile(f, Pilot(*w, *o.GruppeVon, "--group-of"), "--group-of"));
  for (int s : o.Verursacher)
    f.VerursacherButton(TeilnehmerZeile(f, Pilot(*w, s, "--causer"), "--causer"));
  for (int s : o.Fueller)
    f.TeilnehmerButton(TeilnehmerZeile(f, Pilot(*w, s, "--filler"), "--filler"));
  // Must come before the first draw, so that the seed governs all of them and a run can be
  // repeated.
  if (o.Seed) platform::GetRandom().Seed(*o.Seed);
  for (int i = 0; i < o.Zufaellig; ++i)
    f.ZufaelligerTeilnehmerButton();
  // Runs after the random draws, so a pilot drawn above can be removed again in the same call.
  for (int s : o.Entfernen) {
    const TeilnehmerType& t = Pilot(*w, s, "--remove");
    bool gefunden = false;
    // size() is read anew on each pass, which keeps the index in bounds if the click shortens the
    // list.
    for (std::size_t i = 1; i < f.ReflyZeilen.size(); ++i)
      if (f.ReflyZeilen[i].TeilnehmerPtr == &t) {
        f.EntfernenButton(static_cast<int>(i));
        gefunden = true;
      }
    if (!gefunden) Abbruch("--remove", "Startnummer " + std::to_string(s) + " ist nicht im Refly");
  }
  // Hands the group over to the competition; ReflyAusgeben opens a form of its own and sees only
  // what has arrived there. The recalculation has to follow, so that the file and the output carry
  // the scores with the new refly.
  f.OkButtonClick();
  SetWettbewerbModified(w.get());
  CliNeuberechnen(*w);
  CliWettbewerbSchreiben(o.Aus, *w, 3);
  ReflyAusgeben(out, *w, r, o.Json);
}

// ---------------------------------------------------------------------------
// refly move

struct MoveOptionen {
  // Von and Nach stay text until Verschieben takes them apart.
  std::string Datei, Aus, Von, Nach;
  int StartNr = 0;
  bool Json = false;
};

// "R", "R:G" or "R:G:SLOT"; absent parts are -1.
std::vector<int> Position(const std::string& Text, const std::string& Option, std::size_t Min) {
  // "3:2:5" becomes {3, 2, 5} and "3:2" becomes {3, 2, -1}. Min is the number of parts the option
  // demands, 1 for --from and 2 for --to, so a bare "3" passes only for --from.
  std::vector<int> teile;
  std::size_t von = 0;
  while (true) {
    const std::size_t bis = Text.find(':', von);
    const std::string teil = Text.substr(von, bis == std::string::npos ? bis : bis - von);
    try {
      std::size_t n = 0;
      const int zahl = std::stoi(teil, &n);
      // Refuses trailing characters such as "2x", and also 0 and negative numbers, so that -1 in
      // the result can only mean an absent part. An empty part, as at the end of "3:", makes stoi
      // throw, and both ways lead to the one message below.
      if (n != teil.size() || zahl < 1) throw std::invalid_argument(teil);
      teile.push_back(zahl);
    } catch (const std::exception&) {
      Abbruch(Option, "\"" + Text + "\" ist keine Angabe Durchgang[:Gruppe[:Startplatz]]");
    }
    if (bis == std::string::npos) break;
    von = bis + 1;
  }
  if (teile.size() < Min || teile.size() > 3)
    Abbruch(Option, "\"" + Text + "\" ist keine Angabe Durchgang:Gruppe[:Startplatz]");
  teile.resize(3, -1);
  return teile;
}

// Turns --from and --to into the mouse drag of the flight order window, asks whether it is
// allowed, carries it out and saves. The checks before the first move work on the loaded
// competition alone, and a refusal ends the command before the file is written.
void Verschieben(std::ostream& out, const MoveOptionen& o) {
  auto w = CliWettbewerbLaden(o.Datei);
  CliNeuberechnen(*w);
  TeilnehmerType& t = Pilot(*w, o.StartNr, "--pilot");
  const std::vector<int> von = Position(o.Von, "--from", 1);
  const std::vector<int> nach = Position(o.Nach, "--to", 2);
  // Position has already ruled out rounds below 1, so only the upper end is left to test.
  for (int r : {von[0], nach[0]})
    if (r > w->AnzDurchgaenge)
      Abbruch("--from", "Durchgang " + std::to_string(r) + " gibt es im Wettbewerb nicht");
  // Without a group in --from, the group of position entry 1 in that round is taken. A result
  // below 1 from the slot lookup that follows means the pilot does not fly there, and this also
  // covers a wrong group that was typed.
  int gruppe = von[1];
  if (gruppe < 0) {
    StartSlotType s;
    TReflyNewRoundForm::GetTeilnehmerGruppeUndStartPlatz(&t, von[0], s);
    gruppe = s.Position[1].GruppeNr;
  }
  const int slot = TReflyNewRoundForm::GetTeilnehmerStartPlatz(&t, von[0], gruppe);
  if (slot < 1)
    Abbruch("--from", "Startnummer " + std::to_string(o.StartNr) + " fliegt nicht in Durchgang " +
                          std::to_string(von[0]) + ", Gruppe " + std::to_string(gruppe));

  DragAndDropTeilnMoveType m;
  m.ColumnRelevant = true;
  m.MouseDownTeilnPtr = &t;
  m.MouseDownDurchgang = von[0];
  m.MouseDownGruppe = gruppe;
  m.MouseUpDurchgang = nach[0];
  m.MouseUpGruppe = nach[1];
  m.MouseDownRowIndex = slot;
  // Without a slot in --to the pilot is dropped on the row he came from: dragged from slot 4, he
  // is dropped on row 4 of the target group.
  m.MouseUpRowIndex = nach[2] > 0 ? nach[2] : slot;
  // Within one group, a drop without a slot would land on its own row and change nothing, so
  // --from 2:1 --to 2:1 needs a third part.
  const bool innerhalb = von[0] == nach[0] && gruppe == nach[1];
  if (innerhalb && nach[2] < 0)
    Abbruch("--to", "innerhalb der Gruppe fehlt der neue Startplatz (Durchgang:Gruppe:Startplatz)");
  // Asked before the move, while the pilot is still at the old place. The text serves twice: as
  // the reason when the drag is refused and as the success line at the end.
  const TReflyNewRoundForm::ZiehHinweisType h = TReflyNewRoundForm::GetZiehHinweis(w.get(), m);
  const std::string name = U16ToUtf8(AnzeigeName(t, false));
  if (!h.Erlaubt) Abbruch("--to", name + U16ToUtf8(h.Text));
  if (!TReflyNewRoundForm::TeilnehmerMove(w.get(), &m))
    Abbruch("--to", name + ": nicht möglich (schon drei Flüge verschoben?)");
  // A slot named for another group is a second drop inside that group.
  if (!innerhalb && nach[2] > 0) {
    // The slot reached by the first drop is looked up, not assumed. For --from 2:1 --to 4:3:2 with
    // the pilot now on slot 6 of group 3, the second drag goes from row 6 to row 2. n starts as a
    // copy of m and so keeps the pilot and the column setting.
    const int neu = TReflyNewRoundForm::GetTeilnehmerStartPlatz(&t, nach[0], nach[1]);
    DragAndDropTeilnMoveType n = m;
    n.MouseDownDurchgang = nach[0];
    n.MouseDownGruppe = nach[1];
    n.MouseDownRowIndex = neu;
    n.MouseUpRowIndex = nach[2];
    TReflyNewRoundForm::TeilnehmerMove(w.get(), &n);
  }
  CliNeuberechnen(*w);
  CliWettbewerbSchreiben(o.Aus, *w, 3);

  // Called after the move and the recalculation, so it gives the new places. t still refers to the
  // pilot inside w.
  auto positionen = [&](int r) {
    StartSlotType s;
    TReflyNewRoundForm::GetTeilnehmerGruppeUndStartPlatz(&t, r, s);
    return s;
  };
  if (o.Json) {
    ordered_json j;
    j["StartNr"] = t.StartNr;
    j["Name"] = NameJson(t);
    j["Startplaetze"] = ordered_json::array();
    for (int r : {von[0], nach[0]}) {
      // When both rounds are the same, the first pass has listed them already, and this stops the
      // second from repeating them. A move from round 2 to round 4 runs both passes.
      if (r == nach[0] && r == von[0] && !j["Startplaetze"].empty()) break;
      // The loop binds to a member of the returned object, which keeps that object alive until the
      // loop ends. Entries with StartPlatz -1 are empty and left out.
      for (const StartPositionType& p : positionen(r).Position)
        if (p.StartPlatz != -1)
          j["Startplaetze"].push_back({{"DurchgangNr", p.DurchgangNr},
                                       {"GruppeNr", p.GruppeNr},
                                       {"StartPlatz", p.StartPlatz},
                                       {"IsRefly", p.IsRefly}});
    }
    j["ReflyDurchg"] = ordered_json::array();
    // Lists the pilot's entries unfiltered, whichever rounds they concern, unlike the list in the
    // refly output.
    for (const ReflyDurchgType& e : t.ReflyDurchg)
      j["ReflyDurchg"].push_back(FlugJson(e));
    out << j.dump(2) << '\n';
    return;
  }
  out << o.Aus << ": " << name << U16ToUtf8(h.Text) << '\n';
  std::vector<std::vector<std::u16string>> zeilen;
  for (int r : {von[0], nach[0]}) {
    // The same stop as in the JSON, with the rows collected so far showing that the round was
    // listed.
    if (r == nach[0] && r == von[0] && !zeilen.empty()) break;
    for (const StartPositionType& p : positionen(r).Position)
      if (p.StartPlatz != -1)
        zeilen.push_back({Text(p.DurchgangNr), Text(p.GruppeNr), Text(p.StartPlatz),
                          p.IsRefly ? u"verschoben" : u""});
  }
  TabelleAusgeben(out, {{u"Durchgang", true}, {u"Gruppe", true}, {u"Startplatz", true}, {u"Flug"}},
                  zeilen);
}

// ---------------------------------------------------------------------------
// penalty

struct StrafOptionen {
  // Serves list and set; Aus and Setzen stay empty for list.
  std::string Datei, Aus;
  int Runde = 0;
  bool Json = false;
  std::vector<std::string> Setzen;
};

// One call of the form fills both its row list and the grid. The JSON takes numbers from the rows,
// the table takes finished texts from the grid, and nothing is written back.
void StrafpunkteListe(std::ostream& out, const StrafOptionen& o) {
  auto w = CliWettbewerbLaden(o.Datei);
  CliNeuberechnen(*w);
  const int r = Runde(*w, o.Runde);
  TStrafpunkteForm f;
  MemoryStringGrid grid;
  f.FillTeilnehmerStringGrid(w.get(), r, &grid, false);
  if (o.Json) {
    ordered_json j;
    j["DurchgangNr"] = r;
    j["Teilnehmer"] = ordered_json::array();
    for (std::size_t i = 1; i < f.Zeilen().size(); ++i) {
      const TeilnehmerZeileType& z = f.Zeilen()[i];
      // Rows without a pilot are skipped. A pilot without a penalty score is reported with 0.
      if (!z.TeilnehmerPtr) continue;
      const WertungType* s =
          TStrafpunkteForm::GetStrafpunkteWertung(w.get(), z.TeilnehmerPtr, r, false);
      j["Teilnehmer"].push_back({{"GruppeNr", z.GruppeNr},
                                 {"StartPlatz", z.StartPlatz},
                                 {"StartNr", z.TeilnehmerPtr->StartNr},
                                 {"Name", NameJson(*z.TeilnehmerPtr)},
                                 {"Strafpunkte", s ? s->Strafpunkte : 0}});
    }
    out << j.dump(2) << '\n';
    return;
  }
  out << "Strafpunkte "
      << U16ToUtf8(TDataWettbewerbForm::GetDurchgangBezeichner(w.get(), r, false, true)) << '\n';
  std::vector<std::vector<std::u16string>> zeilen;
  // Row 0 is passed over, as are rows with no start number in column 1. Columns 0, 1, 3 and 5
  // supply the four table columns.
  for (int i = 1; i < grid.RowCount(); ++i)
    if (!grid.Cells(1, i).empty())
      zeilen.push_back({grid.Cells(0, i), grid.Cells(1, i), grid.Cells(3, i), grid.Cells(5, i)});
  TabelleAusgeben(out, {{u"Gruppe"}, {u"Startnr.", true}, {u"Name"}, {u"Strafpunkte", true}},
                  zeilen);
}

// Works in two passes: the first parses the entries and notes the old values, the second applies
// them. The old points and places therefore all come from the state before the first change, and a
// typing error in the last entry stops the command before anything is set.
void StrafpunkteSetzen(std::ostream& out, const StrafOptionen& o) {
  auto w = CliWettbewerbLaden(o.Datei);
  CliNeuberechnen(*w);
  const int r = Runde(*w, o.Runde);
  // The old values are copies, while the new ones are read through Teilnehmer after the
  // recalculation. The pilots must therefore keep their addresses in the competition until the
  // output is done.
  struct Aenderung {
    TeilnehmerType* Teilnehmer;
    int Punkte, StrafVorher;
    double PunkteVorher;
    int PlatzVorher;
  };
  std::vector<Aenderung> a;
  for (const std::string& s : o.Setzen) {
    const std::size_t gleich = s.find('=');
    int startNr = 0, punkte = 0;
    try {
      std::size_t n1 = 0, n2 = 0;
      if (gleich == std::string::npos) throw std::invalid_argument(s);
      // Splits at the first "=": "7=100" gives 7 and 100. "7=1=2" leaves "1=2" on the right, where
      // only one of three characters is a number, and is refused, as are "7=" and "=100".
      const std::string links = s.substr(0, gleich), rechts = s.substr(gleich + 1);
      startNr = std::stoi(links, &n1);
      punkte = std::stoi(rechts, &n2);
      if (n1 != links.size() || n2 != rechts.size()) throw std::invalid_argument(s);
    } catch (const std::exception&) {
      Abbruch("--set", "\"" + s + "\" ist keine Angabe Startnummer=Strafpunkte");
    }
    TeilnehmerType& t = Pilot(*w, startNr, "--set");
    const WertungType* alt = TStrafpunkteForm::GetStrafpunkteWertung(w.get(), &t, r, false);
    a.push_back({&t, punkte, alt ? alt->Strafpunkte : 0, t.Punkte, t.PlatzNr});
  }
  bool geaendert = false;
  // Entries are applied in the order given, so for 7=100 and then 7=0 the later one is set last.
  // An abort here can leave earlier entries applied, but only in memory, since the file is written
  // further down.
  for (const Aenderung& x : a)
    if (!TStrafpunkteForm::SetStrafpunkte(w.get(), x.Teilnehmer, r, x.Punkte, geaendert))
      Abbruch("--set", "Startnummer " + std::to_string(x.Teilnehmer->StartNr) +
                           " fliegt nicht in Durchgang " + std::to_string(r));
  if (geaendert) SetWettbewerbModified(w.get());
  // Points and places change only through this recalculation; without it the columns for before
  // and after would be filled from the same state.
  CliNeuberechnen(*w);
  CliWettbewerbSchreiben(o.Aus, *w, 3);
  if (o.Json) {
    ordered_json j;
    j["DurchgangNr"] = r;
    j["Teilnehmer"] = ordered_json::array();
    for (const Aenderung& x : a)
      j["Teilnehmer"].push_back({{"StartNr", x.Teilnehmer->StartNr},
                                 {"Name", NameJson(*x.Teilnehmer)},
                                 {"StrafpunkteVorher", x.StrafVorher},
                                 {"Strafpunkte", x.Punkte},
                                 {"PunkteVorher", x.PunkteVorher},
                                 {"PlatzNrVorher", x.PlatzVorher},
                                 {"Punkte", x.Teilnehmer->Punkte},
                                 {"PlatzNr", x.Teilnehmer->PlatzNr}});
    out << j.dump(2) << '\n';
    return;
  }
  std::vector<std::vector<std::u16string>> zeilen;
  for (const Aenderung& x : a)
    zeilen.push_back({Text(x.Teilnehmer->StartNr), AnzeigeName(*x.Teilnehmer, false),
                      Text(x.StrafVorher), Text(x.Punkte), PunkteText(x.PunkteVorher),
                      Text(x.PlatzVorher), PunkteText(x.Teilnehmer->Punkte),
                      Text(x.Teilnehmer->PlatzNr)});
  TabelleAusgeben(out,
                  {{u"Startnr.", true},
                   {u"Name"},
                   {u"Strafe vorher", true},
                   {u"Strafe", true},
                   {u"Punkte vorher", true},
                   {u"Platz vorher", true},
                   {u"Punkte", true},
                   {u"Platz", true}},
                  zeilen);
}

// Here the range ends at MAX_DURCHGAENGE because the file is not loaded while options are parsed;
// Runde later tests against the real number of rounds. A typed 0 is refused, so 0 keeps meaning
// "the current one".
void RundeOption(CLI::App* cmd, int& Runde) {
  cmd->add_option("--round", Runde, "Durchgang (Standard: der aktuelle der Datei)")
      ->check(CLI::Range(1, MAX_DURCHGAENGE));
}

} // namespace

// The parser writes into the option structs and runs the callbacks after this function has
// returned. Each callback therefore holds its struct through a shared pointer, while out is held
// by reference and must outlive the parsing.
void RegisterReflyCommand(CLI::App& app, std::ostream& out) {
  CLI::App* refly = app.add_subcommand(
      "refly", "Klassischer Refly eines Durchgangs und Verschieben von Piloten und Flügen");
  refly->require_subcommand(1);

  {
    CLI::App* cmd = refly->add_subcommand(
        "show", "Mitglieder der Refly-Gruppe und verschobene Flüge eines Durchgangs zeigen");
    auto o = std::make_shared<ReflyOptionen>();
    cmd->add_option("FILE", o->Datei, "gelesene Wettbewerbsdatei")->required();
    RundeOption(cmd, o->Runde);
    cmd->add_flag("--json", o->Json, "Ergebnis als JSON");
    cmd->callback([&out, o] {
      auto w = CliWettbewerbLaden(o->Datei);
      CliNeuberechnen(*w);
      ReflyAusgeben(out, *w, Runde(*w, o->Runde), o->Json);
    });
  }
  {
    CLI::App* cmd = refly->add_subcommand(
        "group", "Die Refly-Gruppe zusammenstellen wie im Dialog (Schaltflächen in der Reihenfolge "
                 "--clear, --group-of, --causer, --filler, --random, --remove), dann übernehmen");
    auto o = std::make_shared<ReflyOptionen>();
    cmd->add_option("FILE", o->Datei, "gelesene Wettbewerbsdatei")->required();
    RundeOption(cmd, o->Runde);
    cmd->add_flag("--clear", o->Leeren, "\"-> alle entfernen\"");
    cmd->add_option("--group-of", o->GruppeVon,
                    "\"<- Gruppe\": die Gruppe dieser Startnummer, sie als Verursacher");
    cmd->add_option("--causer", o->Verursacher, "\"<- Verursacher\" für diese Startnummer");
    cmd->add_option("--filler", o->Fueller, "\"<- Teilnehmer\" für diese Startnummer");
    cmd->add_option("--random", o->Zufaellig, "so oft \"<- zufälliger Teiln.\"")
        ->check(CLI::Range(0, 1000));
    cmd->add_option("--remove", o->Entfernen, "\"-> entfernen\" für diese Startnummer");
    cmd->add_option("--seed", o->Seed, "Startwert des Zufalls");
    cmd->add_option("--out", o->Aus, "geschriebene Wettbewerbsdatei")->required();
    cmd->add_flag("--json", o->Json, "Ergebnis als JSON");
    cmd->callback([&out, o] { ReflyGruppe(out, *o); });
  }
  {
    CLI::App* cmd = refly->add_subcommand(
        "move", "Einen Piloten verschieben wie beim Ziehen in der Startreihenfolge");
    auto o = std::make_shared<MoveOptionen>();
    cmd->add_option("FILE", o->Datei, "gelesene Wettbewerbsdatei")->required();
    cmd->add_option("--pilot", o->StartNr, "Startnummer des Piloten")->required();
    cmd->add_option("--from", o->Von, "Durchgang[:Gruppe] des gezogenen Flugs")->required();
    cmd->add_option("--to", o->Nach, "Durchgang:Gruppe[:Startplatz] des Ziels")->required();
    cmd->add_option("--out", o->Aus, "geschriebene Wettbewerbsdatei")->required();
    cmd->add_flag("--json", o->Json, "Ergebnis als JSON");
    cmd->callback([&out, o] { Verschieben(out, *o); });
  }
}

// Follows the pattern of the refly command: one subcommand is demanded, and each has its own
// option struct kept alive by its callback. Only set asks for an output file, as list changes
// nothing.
void RegisterPenaltyCommand(CLI::App& app, std::ostream& out) {
  CLI::App* penalty = app.add_subcommand("penalty", "Strafpunkte eines Durchgangs");
  penalty->require_subcommand(1);
  {
    CLI::App* cmd = penalty->add_subcommand("list", "Strafpunkte eines Durchgangs zeigen");
    auto o = std::make_shared<StrafOptionen>();
    cmd->add_option("FILE", o->Datei, "gelesene Wettbewerbsdatei")->required();
    RundeOption(cmd, o->Runde);
    cmd->add_flag("--json", o->Json, "Ergebnis als JSON");
    cmd->callback([&out, o] { StrafpunkteListe(out, *o); });
  }
  {
    CLI::App* cmd = penalty->add_subcommand(
        "set", "Strafpunkte vergeben; zeigt Gesamtpunkte und Platz vorher und nachher");
    auto o = std::make_shared<StrafOptionen>();
    cmd->add_option("FILE", o->Datei, "gelesene Wettbewerbsdatei")->required();
    RundeOption(cmd, o->Runde);
    cmd->add_option("--set", o->Setzen, "Startnummer=Strafpunkte")->required();
    cmd->add_option("--out", o->Aus, "geschriebene Wettbewerbsdatei")->required();
    cmd->add_flag("--json", o->Json, "Ergebnis als JSON");
    cmd->callback([&out, o] { StrafpunkteSetzen(out, *o); });
  }
}
