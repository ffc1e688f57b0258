#pragma once

// Draws with structure, over abstract places 0..n-1 instead of pilots: the
// parallel classes of an affine plane (no pair meets twice), and symmetric
// draws in which a cyclic group shifts the pilots of each class through the
// groups, so that the whole draw is a small matrix that a tabu search can
// handle. A local search on all places then finishes what the structure
// leaves open, with the pairs that must never meet kept apart.
//
// Nothing here knows the competition: the caller maps pilots to places and
// back. All of it runs on whatever thread calls it and touches only its own
// data.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace StartreihenfolgeStruktur {

// What a search may spend: a number of steps (0: no limit), a point in time,
// and a stop asked for from outside. Parts of it go to the phases.
struct Budget {
  long long Schritte = 0;
  std::chrono::steady_clock::time_point Beginn{};
  std::chrono::steady_clock::time_point Ende = std::chrono::steady_clock::time_point::max();
  std::function<bool()> Stopp;

  bool Zeitlich() const { return Ende != std::chrono::steady_clock::time_point::max(); }
  // The share [von, bis) of this budget (fractions of its steps and time).
  Budget Teil(double von, double bis) const;
  bool Um(long long Gemacht) const;
};

// Round r puts place p into group Gruppe[r][p] (0..G-1).
struct Auslosung {
  int n = 0;
  int G = 0;
  std::vector<std::vector<int>> Gruppe;
};

// Balanced sizes of G groups for n places, the big ones first.
std::vector<int> Gruppengroessen(int n, int G);
// Every round puts every place in a group 0..G-1, with the balanced sizes.
bool Ausgewogen(const Auslosung& A);

// The smallest prime power q with the same value as G, or nothing.
bool IstPrimzahlpotenz(int q);

// Up to R rounds of the affine plane of order G (G a prime power, G*G >= n):
// no pair meets twice. Places beyond n are left out along lines of one
// slope, whose class then goes unused (except when at most one is missing).
// Nothing when the field does not fit.
std::optional<Auslosung> AffineEbene(int n, int G, int R);

// A symmetric draw for n = G*GG: the cyclic group Z_q (q divides G) shifts
// the groups within each of G/q orbits. Place x*q + h (class x, h in Z_q)
// flies in round r in group orb[r][x]*q + (h + t[r][x] mod q), every orbit
// taking the same number of classes. With Klassenrunde (n/q = G only) one
// round is the class partition itself. The matrices come from a tabu search
// within the budget; an iteration counts as many steps as it costs swaps of
// the local search, and the steps spent go to Verbraucht.
std::optional<Auslosung> SymmetrischeAuslosung(int n, int G, int q, int R, bool Klassenrunde,
                                               std::mt19937_64& Zufall, const Budget& B,
                                               long long* Verbraucht = nullptr);

// Adds rounds up to R, each built greedily against the meetings so far and
// the weights of pairs that must not meet (n*n, may be empty).
void Auffuellen(Auslosung& A, int R, std::mt19937_64& Zufall, const std::vector<int>& Gewicht = {});

// How often each pair of places meets: n*n, both halves.
std::vector<int> Treffen(const Auslosung& A);

// A place for every pilot (pilot i -> place Platz[i]) such that the pairs in
// Verboten land on pairs of places the draw puts together as seldom as
// possible.
std::vector<int> Umbenennen(const Auslosung& A, const std::vector<std::pair<int, int>>& Verboten,
                            std::mt19937_64& Zufall, long long Schritte);

// Local search over pilots: swaps of two pilots between groups of a round
// that may change, judged by the rating (each unordered pair meeting m times
// costs 2 m^4 + m * Gewicht), with meetings from rounds that stay counted
// in. A swap that lets a weighted pair meet more often is never made.
class Feinsuche {
public:
  // Gewicht and Fest: n*n, both halves; Veraenderbar: by round of A.
  Feinsuche(Auslosung A, std::vector<int> Gewicht, const std::vector<int>& Fest,
            std::vector<bool> Veraenderbar);
  // Annealing from temperature Warm to Kalt within the budget; the best
  // draw seen is kept. Returns the steps made.
  long long Suchen(const Budget& B, double Warm, double Kalt, std::mt19937_64& Zufall);
  // Tabu search from the best draw seen: each iteration makes the best
  // swap of a pilot who meets someone of his group once too often (or a
  // pair that must not meet) with any pilot of another group, even when it
  // makes things worse; a pilot may not return to a group he just left. It
  // goes where annealing's random swaps rarely get: across the plateaus of
  // a structured draw. Steps are the swaps judged; returns them.
  long long Tabu(const Budget& B, std::mt19937_64& Zufall);
  void SetVeraenderbar(std::vector<bool> V) { veraenderbar_ = std::move(V); }
  long long Bewertung() const { return beste_; }
  // Weighted pairs that meet in the best draw.
  long long Konflikte() const { return besteKonflikte_; }
  const Auslosung& Beste() const { return besteA_; }
  // The mean number of meetings of a pair; a temperature scale.
  double MittlereTreffen() const;

private:
  long long Kosten(int a, int b, int m) const {
    const long long mm = m;
    return 2 * mm * mm * mm * mm + mm * w_[static_cast<std::size_t>(a) * n_ + b];
  }
  void Uebernehmen();
  // Makes the best draw seen the current one again.
  void ZumBesten();
  std::size_t n_;
  Auslosung A_, besteA_;
  std::vector<int> w_, m_;
  std::vector<bool> veraenderbar_;
  std::vector<std::vector<std::vector<int>>> glieder_; // [round][group] places
  std::vector<std::vector<int>> pos_;                  // [round][place] index in its group
  long long kosten_ = 0, beste_ = 0, konflikte_ = 0, besteKonflikte_ = 0;
};

// The rating of a draw with weights and fixed meetings as Feinsuche counts it.
long long Bewerten(const Auslosung& A, const std::vector<int>& Gewicht,
                   const std::vector<int>& Fest);

// The smallest sum of squares of a table with these row and column sums
// (non-negative integers).
long long MinQuadratsumme(const std::vector<int>& Zeilen, const std::vector<int>& Spalten);

// A lower bound of the rating (no conflict meeting) for n participants and
// rounds with these group sizes: for every two rounds the table of how many
// participants each pair of their groups shares has fixed sums, which bounds
// the sum of squared meeting counts from below; with their sum fixed too,
// that bounds the sum of fourth powers.
long long Schranke(long long n, const std::vector<std::vector<int>>& RundenGroessen);
// The least sum of k^4 over N integers k in 0..K with sum S and sum of
// squares at least Q (0 when there are none).
long long MinVierteSumme(long long N, long long S, long long Q, int K);

} // namespace StartreihenfolgeStruktur
