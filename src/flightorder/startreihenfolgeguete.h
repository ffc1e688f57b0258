#pragma once

// Figures that tell how good a drawn flight order is: how often pairs meet,
// how far the rating lies above the best any draw could reach for this field
// and these group sizes, and the protection and channel conflicts left.

#include <vector>

#include "flightorder/startreihenfolgemodell.h"
#include "flightorder/startreihenfolgeteamgruppe.h"
#include "foundation/l_str.h"

struct WettbewerbType;

struct StartreihenfolgeGuete {
  int AnzahlTeilnehmer = 0;
  // [k]: unordered pairs of participants that meet in k rounds.
  std::vector<long long> Begegnungen;
  long long Begegnungsumme = 0; // ordered meetings over all rounds
  // The rating if the meetings were spread as evenly as possible over the
  // ordered pairs and no conflict pair ever met; 0 with fewer than two
  // participants.
  long long Schranke = 0;
  // A sharper lower bound: for any two rounds the table of how many
  // participants each pair of their groups shares has fixed sums, which
  // bounds how unevenly the meetings must spread (Schranke at least).
  long long SchrankeScharf = 0;
  long long Bewertung = 0; // the rating of the model with the given team groups
  struct Runde {
    int DurchgangNr = 0;
    std::vector<int> Gruppengroessen; // by group number
  };
  std::vector<Runde> Runden; // by round number
  struct Konflikt {
    int DurchgangNr = 0;
    int GruppeNr = 0;
    u16 Erster, Zweiter; // protected pilot and person, or the two pilots on one channel
    u16 Kanal;           // empty for a team-protection conflict
  };
  std::vector<Konflikt> Teamschutzkonflikte;
  std::vector<Konflikt> Kanalkonflikte;
};

// The lower bound of the rating for n participants and this many ordered
// meetings.
long long StartreihenfolgeSchranke(long long n, long long Begegnungen);

StartreihenfolgeGuete GueteErmitteln(WettbewerbType* Wettbewerb, const SortDrchgListe& Modell,
                                     const TeamGroupListe& TeamGruppen);
