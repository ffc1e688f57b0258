#pragma once

// What the flight-order options dialog decides, without its widgets: which
// rounds a run assigns, the group-size range the team protection allows, the
// hints about the expected mixing, and the start of the run. The dialog keeps
// one StartreihenfolgeOptionen, lets the user change it and shows it.

#include <array>
#include <cstdint>
#include <vector>

#include "flightorder/startreihenfolgelegacy.h" // the round modes of the box "Durchgang"
#include "flightorder/startreihenfolgeteamgruppe.h"
#include "foundation/l_str.h"

struct WettbewerbType;

// The dialog has a check box for each of the first 20 rounds.
inline constexpr int ANZ_DURCHGANG_CHECKBOX = 20;

// The box "Teambildung".
enum class Teambildung { Helfer, HelferUndTeam, Team, Kein };

struct DurchgangWahl {
  bool Sichtbar = false;
  bool Aktiv = false;
  bool Angehakt = false;
  u16 Beschriftung;
};

struct StartreihenfolgeOptionen {
  int AnzahlTeilnehmer = 0;
  int AnzahlGruppen = 0;
  int GruppenGroesse = 0;
  int MinAnzahlGruppen = 1;
  // What the labels "minimale/maximale Gruppengröße" show.
  int MinGruppenGroesse = 2;
  int MaxGruppenGroesse = 2;
  // The edit field "Gruppengröße" as typed.
  u16 GruppenGroesseText;

  int DurchgangMode = SORT_DURCHGANG_MODE_ALLE;
  // The round the main window shows; "nur aktueller" assigns it.
  int AktDurchgang = 1;
  std::array<DurchgangWahl, ANZ_DURCHGANG_CHECKBOX + 1> Durchgang{}; // [1..20]

  Teambildung Teamschutzart = Teambildung::HelferUndTeam;
  bool TeamschutzAlle = false; // "alle Teilnehmer" instead of "nur Jugend"

  bool GruppenEinteilen = true;
  bool GruppenEinteilenAktiv = true;

  bool VerlaufZeigen = false;
  bool ErgebnismatrixZeigen = true;
  bool Gruendlich = true;
};

namespace TStartreihenfolgeUserInterfaceForm {

// Whether the rule lets the user choose group start at all (its value 2 or 3;
// a competition without rule counts as 3).
bool GruppenstartWaehlbar(const WettbewerbType* Wettbewerb);

// The whole opening sequence of the dialog.
void FormShow(StartreihenfolgeOptionen& O, WettbewerbType* Wettbewerb, int AktDurchgang);
void FillDialog(StartreihenfolgeOptionen& O, WettbewerbType* Wettbewerb, int AktDurchgang);
// Also after every click on "Gruppen einteilen": the competition takes the
// box's state.
void FillGruppenstart(StartreihenfolgeOptionen& O, WettbewerbType* Wettbewerb);
// Rebuilds the program's team groups from the team-protection choice.
void FillFormTeamDataOnShowOrOnChange(StartreihenfolgeOptionen& O, WettbewerbType* Wettbewerb);
// The team-protection plan: header row, then one row per team group (pilot,
// then his persons), all rows as wide as the widest.
std::vector<std::vector<u16>> FillTeamSchutzplan(const TeamGroupListe& TeamGruppen);
void FillFormDurchgangOnShowOrOnChange(StartreihenfolgeOptionen& O, WettbewerbType* Wettbewerb);
void FillGruppenGroesse(StartreihenfolgeOptionen& O, const TeamGroupListe& TeamGruppen);
void FillFormWettbKriteriaOnShowOrOnChange(StartreihenfolgeOptionen& O);
std::vector<u16> ShowHints(const StartreihenfolgeOptionen& O, const WettbewerbType* Wettbewerb);
// The lines about the quality a finished run reached.
std::vector<u16> GueteHinweise(long long Bewertung, long long Schranke);

// The lower bound of the rating for a field of n participants in G groups
// over R rounds, before any draw.
long long SchrankeFuerFeld(int n, int G, int R);
std::vector<u16> SchrankeHinweise(long long Schranke);

// The preliminary rounds that already hold scores (bit r-1 for round r): a
// new draw must not reshuffle them unasked.
std::int64_t GeflogeneDurchgaenge(const WettbewerbType* Wettbewerb);
// "Durchgang 1 ist schon geflogen" / "Die Durchgänge 1 und 3 sind schon
// geflogen"; empty for an empty mask.
u16 GeflogenText(std::int64_t Maske);
// The question before a run that would reassign such rounds.
u16 GeflogenFrage(std::int64_t Maske);
// "Durchgang 1 ist schon geflogen; seine Gruppen würden neu ausgelost": why a
// run without a user refuses such rounds.
u16 GeflogenAbgelehnt(std::int64_t Maske);

int GetDurchgangSortMode(const StartreihenfolgeOptionen& O);
bool GetDurchgangIstEinzuteilen(const StartreihenfolgeOptionen& O, const WettbewerbType* Wettbewerb,
                                int DurchgangNr);
// Bit r-1 for every preliminary round r the run assigns.
std::int64_t DurchgangMaske(const StartreihenfolgeOptionen& O, const WettbewerbType* Wettbewerb);
// Whether starting needs the warning that start numbers are handed out anew:
// a round to be assigned has its flight order already and numbers are given.
bool StartnummernWarnungNoetig(const StartreihenfolgeOptionen& O, WettbewerbType* Wettbewerb);
// Clears the manual fly-off start slots, makes the chosen group size the
// competition's and starts the run.
void StartTriggerStartreihenfolgeVerteilen(const StartreihenfolgeOptionen& O,
                                           WettbewerbType* Wettbewerb);

} // namespace TStartreihenfolgeUserInterfaceForm
