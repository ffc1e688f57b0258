/*
 * Provides the commands info, dump, save and demo, which inspect, convert or create competition
 * files. The first three load a file: info prints it in brief, dump recalculates it and prints all
 * of it, and save writes it again in a chosen format, while demo builds a new competition and
 * writes that. The JSON functions turn one record each into an object, and the text form of dump
 * reuses the one for the competition settings. RegisterFileCommands connects each command to its
 * callback, where loading, output and writing take place.
 */
#include "cmd_file.h"

#include "clidatei.h"
#include "tabelle.h"

#include "foundation/codec.h"
#include "model/datadef.h"
#include "model/datamannschaft.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "persistence/demowettbewerb.h"
#include "persistence/savewettbewerb.h"
#include "persistence/verzeichnisse.h"
#include "persistence/wtbzeilen.h"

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
using nlohmann::ordered_json;

// JSON strings and the output stream take UTF-8, while the model holds UTF-16, so text passes
// through here on its way out.
std::string Utf8(const std::u16string& text) {
  return U16ToUtf8(text);
}

// --- JSON -----------------------------------------------------------------

ordered_json Datum(const DateRec& d) {
  return {{"Day", d.Day}, {"Month", d.Month}, {"Year", d.Year}};
}
ordered_json Name(const NameType& n) {
  return {{"TitelStr", Utf8(n.TitelStr)},
          {"VornameStr", Utf8(n.VornameStr)},
          {"NachnameStr", Utf8(n.NachnameStr)}};
}
// Turns a field of the model into a JSON array. The array counts from 0 whatever lower bound V the
// field has, so for a field that starts at 1, position 0 holds element 1. Element types without a
// branch of their own go straight to push_back; another structure type needs its own branch.
template <class T, int V, int B> ordered_json Liste(const Feld<T, V, B>& f) {
  ordered_json a = ordered_json::array();
  for (const T& x : f) {
    if constexpr (std::is_same_v<T, std::u16string>)
      a.push_back(Utf8(x));
    else if constexpr (std::is_same_v<T, NameType>)
      a.push_back(Name(x));
    else if constexpr (std::is_same_v<T, ReflyDurchgType>)
      a.push_back({{"UrsprDurchg", x.UrsprDurchg},
                   {"ZielDurchg", x.ZielDurchg},
                   {"GruppeNr", x.GruppeNr},
                   {"StartPlatzNr", x.StartPlatzNr}});
    else
      a.push_back(x);
  }
  return a;
}

// Also supplies the settings part of the text dump, so a key added here shows up in both outputs.
// The keys appear in the order of these lines because ordered_json keeps insertion order.
ordered_json WettbewerbJson(const WettbewerbType& w) {
  ordered_json j;
  j["Name"] = Utf8(w.Name);
  j["Datum"] = Datum(w.Datum);
  j["ByNummer"] = Utf8(w.ByNummer);
  // A competition without a rule gives null here, whereas info prints an empty string in JSON and
  // "(keine)" as text.
  j["Regel"] = w.RegelPtr
                   ? ordered_json{{"Name", Utf8(w.RegelPtr->Name)}, {"EdvNr", w.RegelPtr->EdvNr}}
                   : ordered_json();
  j["WettbewerbFileNamen"] = Liste(w.WettbewerbFileNamen);
  j["WettbewerbParFileName"] = Utf8(w.WettbewerbParFileName);
  j["WettbewerbParFileEnbl"] = w.WettbewerbParFileEnbl;
  j["StammdatenFileName"] = Utf8(w.StammdatenFileName);
  j["FileFormatNr"] = w.FileFormatNr;
  j["AnzVorrunden"] = w.AnzVorrunden;
  j["StreicherAbDurchg"] = w.StreicherAbDurchg;
  j["AnzSeniorenFlyOff"] = w.AnzSeniorenFlyOff;
  j["AnzDurchgaenge"] = w.AnzDurchgaenge;
  j["AnzGewDurchgaenge"] = w.AnzGewDurchgaenge;
  j["AnzTeilnInEndRunde"] = w.AnzTeilnInEndRunde;
  j["AnzJugInEndRunde"] = w.AnzJugInEndRunde;
  j["AnzPunktrichter"] = w.AnzPunktrichter;
  j["AnzTeilnGruppe"] = w.AnzTeilnGruppe;
  j["DurchgangNr"] = w.DurchgangNr;
  j["DurchgangAlias"] = Liste(w.DurchgangAlias);
  j["PunktRichterName"] = Liste(w.PunktRichterName);
  j["Wettbewerbsleiter"] = Name(w.Wettbewerbsleiter);
  j["Organisationsleiter"] = Name(w.Organisationsleiter);
  j["Parameter"] = Liste(w.Parameter);
  j["Gruppenstart"] = w.Gruppenstart;
  j["VorrundenPromille"] = w.VorrundenPromille;
  j["DurchgangPromille"] = w.DurchgangPromille;
  j["Teilwertung"] = w.Teilwertung;
  j["AnzNachkomma"] = w.AnzNachkomma;
  j["Sortierung"] = Liste(w.Sortierung);
  j["BonusTeilnehmer"] = w.BonusTeilnehmer;
  j["PermntNullMode"] = w.PermntNullMode;
  j["Status"] = w.Status;
  j["Warnstufe"] = w.Warnstufe;
  j["saved"] = w.saved;
  j["modified"] = w.modified;
  j["BackUpHistory"] = w.BackUpHistory;
  j["BackUpSaved"] = w.BackUpSaved;
  j["CalcWertung"] = w.CalcWertung;
  j["WinPosLeft"] = w.WinPosLeft;
  j["WinPosTop"] = w.WinPosTop;
  j["WinPosWidth"] = w.WinPosWidth;
  j["WinPosHeight"] = w.WinPosHeight;
  // Any state other than wsMaximized is reported as wsNormal.
  j["WinState"] = w.WinState == WinStateType::wsMaximized ? "wsMaximized" : "wsNormal";
  j["WinPosTeiler"] = w.WinPosTeiler;
  j["KanWinPosLeft"] = w.KanWinPosLeft;
  j["KanWinPosTop"] = w.KanWinPosTop;
  j["KanWinPosWidth"] = w.KanWinPosWidth;
  j["KanWinPosHeight"] = w.KanWinPosHeight;
  j["KanHorWinPosTeiler"] = w.KanHorWinPosTeiler;
  j["KanVerWinPosTeiler"] = w.KanVerWinPosTeiler;
  j["KanWinAktiv"] = w.KanWinAktiv;
  j["TeamwertungStatus"] = w.TeamwertungStatus;
  j["MaxGruppenGroesse"] = w.MaxGruppenGroesse;
  j["Orientierung"] = w.Orientierung;
  j["GroesseSchrift"] = w.GroesseSchrift;
  j["AnzahlTeilnehmerDrucken"] = w.AnzahlTeilnehmerDrucken;
  j["Scalable"] = w.Scalable;
  j["AnzVorrundenGeflogen"] = w.AnzVorrundenGeflogen;
  j["WettbewerbImportFileName"] = Liste(w.WettbewerbImportFileName);
  j["ImportIndexStr"] = Utf8(w.ImportIndexStr);
  return j;
}

// Puts out the complete lists, among them all three Kanal entries that KanalAktiv can choose from;
// the text table shows only the chosen one.
ordered_json TeilnehmerJson(const TeilnehmerType& t) {
  ordered_json j;
  j["EdvNr"] = static_cast<int>(t.EdvNr);
  j["Name"] = Name(t.Name);
  j["Verein"] = Utf8(t.Verein);
  j["Kanal"] = Liste(t.Kanal);
  j["KanalAktiv"] = t.KanalAktiv;
  j["Land"] = {{"Nation", Utf8(t.Land.Nation)},
               {"Bundesland", Utf8(t.Land.Bundesland)},
               {"Bezirk", Utf8(t.Land.Bezirk)}};
  j["MeldgNr"] = t.MeldgNr;
  j["StartNr"] = t.StartNr;
  j["Gruppe"] = Liste(t.Gruppe);
  j["Startplatz"] = Liste(t.Startplatz);
  j["StartplatzRefly"] = Liste(t.StartplatzRefly);
  j["StartPlatzFlyOffManu"] = Liste(t.StartPlatzFlyOffManu);
  j["Jugendlich"] = t.Jugendlich;
  j["Lebendig"] = t.Lebendig;
  j["GebDatum"] = Datum(t.GebDatum);
  j["LetztTeiln"] = Datum(t.LetztTeiln);
  j["Helfer"] = Liste(t.Helfer);
  j["Modell"] = Liste(t.Modell);
  j["Verband"] = Utf8(t.Verband);
  j["ReflyDurchg"] = Liste(t.ReflyDurchg);
  j["Punkte"] = t.Punkte;
  j["PunkteEndrunde"] = t.PunkteEndrunde;
  j["PunkteEndrundeJugend"] = t.PunkteEndrundeJugend;
  j["StreicherPunkte"] = t.StreicherPunkte;
  j["PlatzNr"] = t.PlatzNr;
  j["PlatzNrJugend"] = t.PlatzNrJugend;
  j["PlatzNrFlyOff"] = t.PlatzNrFlyOff;
  j["PlatzNrFlyOffJugend"] = t.PlatzNrFlyOffJugend;
  j["ExportPunkte"] = Liste(t.ExportPunkte);
  j["TeilDerTeamWertung"] = t.TeilDerTeamWertung;
  j["PunkteTeamWertung"] = t.PunkteTeamWertung;
  j["PlatzTeamWertung"] = t.PlatzTeamWertung;
  j["PlatzTeilnTeamWertung"] = t.PlatzTeilnTeamWertung;
  return j;
}

ordered_json MannschaftJson(const MannschaftType& m) {
  ordered_json j;
  j["Nr"] = m.Nr;
  j["Name"] = Utf8(m.Name);
  // Unused places stay in the list as 0, so positions are preserved; the text table drops them.
  j["TeilnehmerEdvNr"] = Liste(m.TeilnehmerEdvNr);
  j["Jugendlich"] = m.Jugendlich;
  j["Platz"] = m.Platz;
  j["Punkte"] = m.Punkte;
  return j;
}

// Values appear as stored: a score of -1 stays -1 here, while the text table shows it as "-".
ordered_json WertungJson(const WertungType& r) {
  ordered_json j;
  j["DurchgangNr"] = static_cast<int>(r.DurchgangNr);
  j["EdvNr"] = static_cast<int>(r.EdvNr);
  j["ReflyOrder"] = r.ReflyOrder;
  j["ReflyVerursacher"] = r.ReflyVerursacher;
  j["WertungDurchg"] = Liste(r.WertungDurchg);
  j["WertungPunktr"] = Liste(r.WertungPunktr);
  j["Strafpunkte"] = r.Strafpunkte;
  j["RohPunkte"] = r.RohPunkte;
  j["Punkte"] = r.Punkte;
  j["ErgebnisPunkte"] = r.ErgebnisPunkte;
  j["StatusStreicher"] = r.StatusStreicher;
  j["KannStreicherSein"] = r.KannStreicherSein;
  return j;
}

// --- tables for people ------------------------------------------------------

template <class T> std::u16string Text(T x) {
  if constexpr (std::is_floating_point_v<T>)
    return Wtb::RealText(x, 2);
  else
    return Wtb::IntText(static_cast<long long>(x));
}

// The values up to the last one that is set, "-" for "no value".
template <int V, int B> std::u16string Werte(const Feld<double, V, B>& f) {
  // Starts one below the first index, so a field of zeros gives an empty text. Zeros before the
  // last set value are kept to hold the positions: 0, 7, -1, 0, 0 becomes three entries, the zero,
  // the seven and a "-". The -1 counts as set because it differs from 0.
  int letzter = V - 1;
  for (int i = V; i <= B; ++i)
    if (f[i] != 0) letzter = i;
  std::u16string s;
  for (int i = V; i <= letzter; ++i) {
    if (!s.empty()) s += u' ';
    s += f[i] == -1 ? u16(u"-") : Text(f[i]);
  }
  return s;
}

// Rounds with at least one entered value, straight from the score records.
int AnzahlRundenMitWertung(const WettbewerbType& w) {
  // One slot more than there are rounds, so the round number can be the index; slot 0 stays false.
  std::vector<bool> runde(MAX_DURCHGAENGE + 1);
  for (const WertungType& r : w.WertungRootPtr) {
    bool wert = false;
    for (double v : r.WertungDurchg)
      wert = wert || std::fabs(v) > 0.001;
    for (double v : r.WertungPunktr)
      wert = wert || std::fabs(v) > 0.001;
    // The range check protects the index into runde. A record with a round number outside 1 to
    // MAX_DURCHGAENGE is ignored.
    if (wert && r.DurchgangNr >= 1 && r.DurchgangNr <= MAX_DURCHGAENGE)
      runde[static_cast<std::size_t>(r.DurchgangNr)] = true;
  }
  return static_cast<int>(std::count(runde.begin(), runde.end(), true));
}

// Works on the competition as loaded, since the info command does not recalculate.
void InfoAusgeben(std::ostream& out, WettbewerbType& w, bool alsJson) {
  const int teilnehmer = TDataTeilnehmerForm::GetTeilnehmerAnzahl(w.TeilnehmerRootPtr);
  const int mannschaften = static_cast<int>(w.MannschaftRootPtr.size());
  const int wertungen = static_cast<int>(w.WertungRootPtr.size());
  // Rounds beyond the preliminary ones: 12 rounds with 10 preliminary give 2. The lower limit of 0
  // covers a file with fewer rounds than preliminary rounds. Only the text output shows this
  // number.
  const int flyOff = std::max(0, w.AnzDurchgaenge - w.AnzVorrunden);
  if (alsJson) {
    ordered_json j;
    j["FileFormatNr"] = w.FileFormatNr;
    j["Name"] = Utf8(w.Name);
    j["Datum"] = Datum(w.Datum);
    j["Regel"] = w.RegelPtr ? Utf8(w.RegelPtr->Name) : "";
    j["Teilnehmer"] = teilnehmer;
    j["Mannschaften"] = mannschaften;
    j["Wertungen"] = wertungen;
    j["AnzDurchgaenge"] = w.AnzDurchgaenge;
    j["AnzVorrunden"] = w.AnzVorrunden;
    j["DurchgaengeMitWertung"] = AnzahlRundenMitWertung(w);
    out << j.dump(2) << '\n';
    return;
  }
  auto zeile = [&](const char* was, const std::u16string& wert) {
    out << Spalte(Utf8ToU16(was), 14, false) << Utf8(wert) << '\n';
  };
  zeile("Format:", Text(w.FileFormatNr));
  zeile("Name:", w.Name);
  // Keeps the first six characters of the date string and appends the year from the record in
  // full.
  zeile("Datum:", L_CALEND_GetDateString(&w.Datum).substr(0, 6) + Text(w.Datum.Year));
  zeile("Regel:", w.RegelPtr ? w.RegelPtr->Name : u"(keine)");
  zeile("Teilnehmer:", Text(teilnehmer));
  zeile("Mannschaften:", Text(mannschaften));
  zeile("Wertungen:", Text(wertungen));
  zeile("Durchgänge:", Text(w.AnzDurchgaenge) + u" (" + Text(w.AnzVorrunden) + u" Vorrunden, " +
                           Text(flyOff) + u" Fly-Off; " + Text(AnzahlRundenMitWertung(w)) +
                           u" mit Wertungen)");
}

// Prints the competition and its three record lists. Both forms go through the lists in stored
// order, without sorting or filtering records.
void DumpAusgeben(std::ostream& out, WettbewerbType& w, bool alsJson) {
  if (alsJson) {
    ordered_json j;
    j["Wettbewerb"] = WettbewerbJson(w);
    j["Teilnehmer"] = ordered_json::array();
    for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
      j["Teilnehmer"].push_back(TeilnehmerJson(t));
    j["Mannschaften"] = ordered_json::array();
    for (const MannschaftType& m : w.MannschaftRootPtr)
      j["Mannschaften"].push_back(MannschaftJson(m));
    j["Wertungen"] = ordered_json::array();
    for (const WertungType& r : w.WertungRootPtr)
      j["Wertungen"].push_back(WertungJson(r));
    out << j.dump(2) << '\n';
    return;
  }
  // The values are printed as one-line JSON, so texts keep their quotes and lists their brackets.
  const ordered_json einstellungen = WettbewerbJson(w);
  for (const auto& [k, v] : einstellungen.items())
    out << Spalte(Utf8ToU16(k) + u":", 26, false) << v.dump() << '\n';

  out << "\nTeilnehmer\n";
  std::vector<std::vector<std::u16string>> zeilen;
  for (const TeilnehmerType& t : w.TeilnehmerRootPtr) {
    std::u16string gruppen;
    // Shows at least one round, and the upper limit keeps the index within Gruppe and Startplatz.
    // "2/5 1/3" means group 2, place 5 in round 1 and group 1, place 3 in round 2.
    for (int dg = 1; dg <= std::clamp(w.AnzDurchgaenge, 1, MAX_DURCHGAENGE); ++dg)
      gruppen += (dg > 1 ? u" " : u"") + Text(t.Gruppe[dg]) + u"/" + Text(t.Startplatz[dg]);
    // The cells must follow the order of the headings below. KanalAktiv picks entry 2 or 3, and
    // any other value falls back to entry 1, which keeps the index valid.
    zeilen.push_back({Text(t.EdvNr), Text(t.StartNr),
                      TDataDefForm::CnvNameTypToNameStr(&t.Name, true), t.Verein,
                      t.Kanal[t.KanalAktiv == 2   ? 2
                              : t.KanalAktiv == 3 ? 3
                                                  : 1],
                      t.Jugendlich ? u"j" : u"", Text(t.Punkte), Text(t.PlatzNr),
                      Text(t.PunkteEndrunde), Text(t.PlatzNrFlyOff), gruppen});
  }
  TabelleAusgeben(out,
                  {{u"EdvNr", true},
                   {u"StartNr", true},
                   {u"Name"},
                   {u"Verein"},
                   {u"Kanal"},
                   {u"Jug."},
                   {u"Punkte", true},
                   {u"Platz", true},
                   {u"Fly-Off", true},
                   {u"Pl.FO", true},
                   {u"Gruppe/Startplatz je Durchgang"}},
                  zeilen);

  out << "\nMannschaften\n";
  // The row buffer is shared by the three tables, so it has to be emptied before each further one;
  // old rows would otherwise appear under the wrong headings.
  zeilen.clear();
  for (const MannschaftType& m : w.MannschaftRootPtr) {
    std::u16string mitglieder;
    // A 0 marks an unused place and is skipped, and the separator is added only once something is
    // there: 4, 0, 9 gives "4 9".
    for (int edv : m.TeilnehmerEdvNr)
      if (edv != 0) mitglieder += (mitglieder.empty() ? u"" : u" ") + Text(edv);
    zeilen.push_back({Text(m.Nr), m.Name, mitglieder, Text(m.Punkte), Text(m.Platz)});
  }
  TabelleAusgeben(
      out, {{u"Nr", true}, {u"Name"}, {u"Mitglieder (EdvNr)"}, {u"Punkte", true}, {u"Platz", true}},
      zeilen);

  out << "\nWertungen\n";
  zeilen.clear();
  // A star behind the refly number marks records with ReflyVerursacher set, so "1*" carries both
  // values in one cell.
  for (const WertungType& r : w.WertungRootPtr)
    zeilen.push_back(
        {Text(r.DurchgangNr), Text(r.EdvNr), Text(r.ReflyOrder) + (r.ReflyVerursacher ? u"*" : u""),
         Werte(r.WertungDurchg), Werte(r.WertungPunktr), Text(r.Strafpunkte), Text(r.RohPunkte),
         Text(r.Punkte), Text(r.ErgebnisPunkte), r.KannStreicherSein ? u"j" : u""});
  TabelleAusgeben(out,
                  {{u"Dg", true},
                   {u"EdvNr", true},
                   {u"Refly", true},
                   {u"WertungDurchg"},
                   {u"WertungPunktr"},
                   {u"Straf", true},
                   {u"RohPunkte", true},
                   {u"Punkte", true},
                   {u"Ergebnis", true},
                   {u"Streicher"}},
                  zeilen);
}

} // namespace

// The setting is switched off while the commands are being registered, so it already applies when
// one of the callbacks runs.
void RegisterFileCommands(CLI::App& app, std::ostream& out) {
  // Reading or converting a file here must not change what the desktop
  // program proposes next.
  TVerzeichnisseForm::SetEinstellungenSchreiben(false);

  {
    CLI::App* cmd = app.add_subcommand("info", "Überblick über eine Wettbewerbsdatei");
    // The parser keeps a reference to this string and fills it later, when the local pointer is
    // gone. The callback therefore holds a copy of the pointer; the other commands here do the
    // same with their values.
    auto datei = std::make_shared<std::string>();
    auto alsJson = std::make_shared<bool>(false);
    cmd->add_option("FILE", *datei, "Wettbewerbsdatei (.wtb)")->required();
    cmd->add_flag("--json", *alsJson, "als JSON ausgeben");
    cmd->callback([&out, datei, alsJson] {
      auto w = CliWettbewerbLaden(*datei);
      InfoAusgeben(out, *w, *alsJson);
    });
  }
  {
    CLI::App* cmd =
        app.add_subcommand("dump", "Alle Daten eines Wettbewerbs, wie gelesen und neu berechnet");
    auto datei = std::make_shared<std::string>();
    auto alsJson = std::make_shared<bool>(false);
    cmd->add_option("FILE", *datei, "Wettbewerbsdatei (.wtb)")->required();
    cmd->add_flag("--json", *alsJson, "als JSON ausgeben");
    cmd->callback([&out, datei, alsJson] {
      auto w = CliWettbewerbLaden(*datei);
      // Needed before the output, because scores, places and totals are to be shown as newly
      // calculated and not as they came from the file.
      CliNeuberechnen(*w);
      DumpAusgeben(out, *w, *alsJson);
    });
  }
  {
    CLI::App* cmd =
        app.add_subcommand("save", "Wettbewerbsdatei lesen und in einem Dateiformat neu schreiben");
    auto ein = std::make_shared<std::string>();
    auto aus = std::make_shared<std::string>();
    auto format = std::make_shared<int>(3);
    cmd->add_option("IN", *ein, "gelesene Wettbewerbsdatei")->required();
    cmd->add_option("OUT", *aus, "geschriebene Wettbewerbsdatei")->required();
    cmd->add_option("--format", *format, "Dateiformat 1, 2 oder 3 (Standard 3)")
        ->check(CLI::Range(1, 3));
    // There is no recalculation between reading and writing, unlike in dump.
    cmd->callback([&out, ein, aus, format] {
      auto w = CliWettbewerbLaden(*ein);
      CliWettbewerbSchreiben(*aus, *w, *format);
      out << *aus << ": Format " << *format << " geschrieben\n";
    });
  }
  {
    CLI::App* cmd =
        app.add_subcommand("demo", "Einen erfundenen, wirklichkeitsnahen Wettbewerb erzeugen");
    auto aus = std::make_shared<std::string>();
    // Holds the defaults for pilots, rounds and teams; an option that is not given leaves them as
    // they are. Rule and seed have their own variables and are copied in by the callback.
    auto o = std::make_shared<DemoOptionen>();
    auto regel = std::make_shared<std::string>("F5J");
    auto seed = std::make_shared<std::uint64_t>(1);
    cmd->add_option("OUT", *aus, "geschriebene Wettbewerbsdatei")->required();
    cmd->add_option("--rule", *regel, "Regel aus dem Regelkatalog (Standard F5J)");
    cmd->add_option("--pilots", o->Piloten, "Zahl der Piloten (Standard 40)")
        ->check(CLI::Range(1, 5000));
    cmd->add_option("--rounds", o->Vorrunden, "Zahl der Vorrunden (Standard: nach Regel)")
        ->check(CLI::Range(1, MAX_DURCHGAENGE));
    cmd->add_option("--teams", o->Mannschaften, "Zahl der Mannschaften zu drei Piloten")
        ->check(CLI::Range(0, 1000));
    cmd->add_option("--seed", *seed, "Startwert des Zufalls (Standard 1)");
    cmd->add_flag("--scores", o->Wertungen, "Wertungen aller Flüge eintragen");
    cmd->add_flag("--refly", o->Refly, "eine Reflygruppe in Durchgang 1 anlegen");
    cmd->callback([&out, aus, o, regel, seed] {
      // Conversion to UTF-16 has to wait for the callback, because the rule name is known only
      // after parsing.
      o->RegelName = Utf8ToU16(*regel);
      o->Seed = *seed;
      std::u16string fehler;
      auto w = DemoWettbewerb(*o, &fehler);
      // A null result means that no competition could be built; the reason in fehler becomes the
      // error message, and no file is written.
      if (!w) throw CLI::ValidationError("demo", Utf8(fehler));
      CliWettbewerbSchreiben(*aus, *w, 3);
      out << *aus << ": " << Utf8(w->Name) << ", " << Utf8(w->RegelPtr->Name) << ", " << o->Piloten
          << " Piloten\n";
    });
  }
}
