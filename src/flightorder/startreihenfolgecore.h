#pragma once

// Computing one flight order on the working model: a random reference round,
// the other rounds dealt from it by permutation, whatever is left placed
// where it costs least, then a hill climb that pulls out pilots who meet too
// often and places them again. Every step writes its progress to the run log.

#include <cstdint>
#include <optional>

#include "flightorder/startreihenfolgemodell.h"
#include "flightorder/startreihenfolgeteamgruppe.h"

struct WettbewerbType;

// Placement modes of the best-fit step.
inline constexpr int INSERTMODE_HELPER = 1;
inline constexpr int INSERTMODE_PILOTS = 2;
inline constexpr int INSERTMODE_KANAL = 4;
inline constexpr int INSERTMODE_ALL = 7;

// The score of a candidate that was never rated; it loses against every
// rated one.
inline constexpr long long SCORE_UNBEWERTET = 0xFFFFFF;
// Added to the score of an incomplete candidate.
inline constexpr long long SCORE_UNVOLLSTAENDIG = 0x10000;

namespace TStartreihenfolgeCoreForm {

// Where the random numbers start. With a seed every attempt re-seeds from the
// seed and its own attempt number, so a run repeats exactly; without one from
// the clock. Setting it restarts the attempt count.
void SetZufallsStart(std::optional<std::uint64_t> Seed);
// Re-seeds the program's random source for the next attempt.
void NeuSeeden();
// A random group number 1..G.
int ZufallsGruppe(int G);

int CalcBestGruppenGroesse(int n, int s);
// How many participants a group of the round may hold right now.
int GetGruppenGroesse(const SortGroupListe& Gruppen, int n, int G);

// The team groups the steps use: those built last, unless a caller set others.
void SetTeamGruppen(const TeamGroupListe* Liste);
const TeamGroupListe& TeamGruppen();

// One candidate with group start; leaves its score for GetLastBewertungsScore.
void TeilnSortAllDurchg(SortDrchgListe& Modell, WettbewerbType* Wettbewerb, int s);
// One candidate without group start: a random start order, the same in every
// round.
void TeilnSortOhneGruppenstart(SortDrchgListe& Modell, WettbewerbType* Wettbewerb);
long long GetLastBewertungsScore();
// Whether the last candidate got a score at all.
bool GetLastBewertet();

bool SortDurchgangRandom(SortDrchgListe& Modell, WettbewerbType* Wettbewerb, int s,
                         int DurchgangNr);
bool SortEinPilotTeamSchutz(SortDrchgListe& Modell, WettbewerbType* Wettbewerb, int s,
                            int DurchgangNr);
bool SortEinHelferTeamSchutz(SortDrchgListe& Modell, WettbewerbType* Wettbewerb, int s,
                             int DurchgangNr);
bool SortEinTeilnehmer(SortDrchgListe& Modell, WettbewerbType* Wettbewerb, int s, int DurchgangNr);
bool SortDurchgangPermutation(SortDrchgListe& Modell, WettbewerbType* Wettbewerb, int s, int Anzahl,
                              int RefDurchgang);
void OrdnungsNummerVergabeTeilnehmer(SortDrchgListe& Modell, int DurchgangNr, int GG);
// The last group / node found carrying the order number.
SortGroupType* SearchOrdnungsNummerInGroups(const SortGroupListe& Gruppen, int OrdnungsNr);
SortTeilnType* SearchOrdnungNummer(const SortTeilnListe& Teilnehmer, int OrdnungsNr);
bool SortDurchgangBestFit(SortDrchgListe& Modell, WettbewerbType* Wettbewerb, int s, int Mode);
bool SortDurchgangOptimization(SortDrchgListe& Modell, WettbewerbType* Wettbewerb, int s);
void SortUnsortierteTeilnehmerNachSperrigkeit(WettbewerbType* Wettbewerb, SortDrchgListe& Modell);
void SortGruppenNachGroesse(SortDrchgListe& Modell);
void SortDurchgNachGroesse(SortDrchgListe& Modell);
void SetStartplatz(SortDrchgListe& Modell);
bool CheckStartPlatzFrei(const SortTeilnListe& Teilnehmer, int StartPlatz);
long long BewerteFertigenDurchgang(WettbewerbType* Wettbewerb, const SortDrchgListe& Modell);
long long MakeFinalCheck(WettbewerbType* Wettbewerb, const SortDrchgListe& Modell);

} // namespace TStartreihenfolgeCoreForm
