#pragma once

// A flight-order run: many candidates, one per step, the best one written
// back. The run is cut into steps so that the program can drive it from a
// timer and stay usable; a command line drives it in one go.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flightorder/startreihenfolgemodell.h"
#include "foundation/l_str.h"

struct WettbewerbType;

inline constexpr int COUNT_VERTEIL = 50;

inline constexpr int SORT_STATE_IDLE = 0;
inline constexpr int SORT_STATE_INIT = 1;
inline constexpr int SORT_STATE_EINTEILEN = 2;
inline constexpr int SORT_STATE_BEWERTEN = 3;
inline constexpr int SORT_STATE_SELECT = 4;
inline constexpr int SORT_STATE_FINISH = 5;
// The thorough search over the best candidate runs on its own thread.
inline constexpr int SORT_STATE_GRUENDLICH = 6;

// The bookkeeping of one run.
struct SortType {
  std::vector<SortDrchgListe> DurchgRootPtr; // the candidates, [0] is candidate 1
  long long BestScore = 0;
  int BestScoreIndex = 0;       // 1-based
  std::vector<long long> Score; // [0] is candidate 1
  std::vector<bool> Bewertet;   // whether the candidate got a score at all
  std::int64_t DurchgangInfo = 0;
  int AnzahlTeilnehmer = 0;
  int AnzahlGruppen = 0;
  int GruppenGroesse = 0;
  int LoopCnt = 0;
  bool GruppenStart = true;
  int AnzahlKandidaten = COUNT_VERTEIL;
};

namespace TStartreihenfolgeConductSortForm {

void InitStartreihenfolge(std::int64_t DurchgangInfo, int AnzahlTeilnehmer, int AnzahlGruppen,
                          int GruppenGroesse, bool GruppenStart);
// One step of the run; nothing while idle.
void SortierTask();
void SortierTaskInit();
void SortierTaskEinteilen();
void SortierTaskBewerten();
void SortierTaskSelect();
void SortierFinish();
void SortierTaskGruendlich();
// Progress grows with the work: the candidates, and for a thorough run with
// a time limit the time spent of it.
void GetProgressStartreihenfolge(int& CurrentState, int& CurProgress, int& MaxProgress);
// What the run is doing and how long it still takes, for the status bar;
// empty while idle.
u16 GetFortschrittText();
int GetState();
// Stops a run under way; its candidates are dropped and nothing is written.
void Abbrechen();

// Options of the run: how many candidates, whether the run log and the
// result matrix are shown at the start and the end.
void SetAnzahlKandidaten(int Anzahl);
void SetAnzeigeOptionen(bool VerlaufZeigen, bool ErgebnismatrixZeigen);
void SetErgebnismatrixZeigen(std::function<void()> Zeigen);
// The thorough draw: with An, after the candidates a search on its own
// thread builds structured draws beside the best candidate and improves
// them, for at most MaxSchritte steps (0: no limit) and until Ende (if set);
// only the best found is written back, never worse than the best candidate.
// Off, the run is the plain one.
void SetGruendlich(bool An, long long MaxSchritte = 0,
                   std::optional<std::chrono::steady_clock::time_point> Ende = std::nullopt);
// Rating of the best candidate before and after the search of the last run
// (both -1 when there was none), and the steps it took.
long long GetGruendlichVorher();
long long GetGruendlichSchritte();
// Where the written draw came from ("Standard", "Ebene", "symmetrisch" ...).
std::string GetGruendlichHerkunft();

const SortType& GetSort();

// Runs every step at once (for a caller without a timer).
void LaufKomplett();

// The competition is about to be released: a run for it stops, and the
// exchange forgets it.
void WettbewerbFreigeben(const WettbewerbType* Wettbewerb);

// The group size the options allow: at least 2, and at most the number of
// participants over the number of groups the team protection needs (at
// least 2). A range in the wrong order counts reversed.
int GruppenGroesseBegrenzen(int Gewuenscht, int AnzahlTeilnehmer, int MaxVerkettung);

} // namespace TStartreihenfolgeConductSortForm
