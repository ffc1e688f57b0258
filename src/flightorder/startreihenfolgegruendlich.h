#pragma once

// A thorough draw: beside the finished flight order it was given, it builds
// draws with structure (affine planes, symmetric draws), relabels them so
// that team-protection and channel pairs land on pairs those draws never
// put together, and improves each by swapping pilots between groups of one
// round. Only the best draw found goes into the model, and only when it
// rates better than what the model held. Swaps keep every group's size, and
// a swap that would let a team-protection or channel pair meet more often
// is never made.
//
// Everything the search needs from the competition is read when it is
// prepared, on the caller's thread; the search itself touches only its own
// tables and the nodes of the model it was given, so it may run on another
// thread while the program goes on (the model must stay untouched meanwhile).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "flightorder/startreihenfolgemodell.h"
#include "flightorder/startreihenfolgeteamgruppe.h"

struct WettbewerbType;

class GruendlicheSuche {
public:
  // Rounds for which Veraenderbar says false stay as they are.
  // Bestand, when given, holds the rounds that stay as the competition has
  // them; otherwise they are taken from Modell.
  GruendlicheSuche(WettbewerbType* Wettbewerb, SortDrchgListe& Modell,
                   const TeamGroupListe& TeamGruppen,
                   const std::function<bool(int DurchgangNr)>& Veraenderbar, std::uint64_t Seed,
                   const SortDrchgListe* Bestand = nullptr);

  // Tries up to MaxSchritte steps (0: no limit), until Ende (if set) and
  // until Aufhoeren says so; Aufhoeren is asked every few hundred steps. A
  // fixed number of steps repeats exactly with the same seed.
  void Suchen(long long MaxSchritte, const std::function<bool()>& Aufhoeren,
              std::optional<std::chrono::steady_clock::time_point> Ende = std::nullopt);

  long long Vorher() const { return vorher_; }
  long long Bewertung() const { return bewertung_; }
  long long Schritte() const { return schritte_; }
  // Where the best draw came from ("Standard", "Ebene", "symmetrisch" ...).
  const char* Herkunft() const { return herkunft_; }
  // Share of the search done, 0..1; may be read from another thread.
  double Fortschritt() const { return fortschritt_.load(); }

private:
  struct Knotendaten {
    TeilnehmerType* TeilnPtr = nullptr;
    bool TeamSchutz = false;
    int OrdnungsNr = -1;
    int TabIdx = -1;
  };
  struct Runde {
    std::vector<std::vector<int>> Gruppen;           // participant indices
    std::vector<std::vector<SortTeilnType*>> Knoten; // the model nodes, same layout
    std::vector<std::pair<int, int>> Wo;             // by participant: group, position
    std::vector<Knotendaten> Daten;                  // by participant: what his node carries
  };
  long long Paarkosten(int a, int b, int m) const;
  long long Aenderung(const Runde& r, int p, int ga, int q, int gb, int& Konflikte) const;
  void Tauschen(Runde& r, int p, int q);
  // Back to the best assignment found, in the tables and the meeting counts.
  void ZumBesten();
  void InsModell();
  void SuchenEinfach(long long MaxSchritte, const std::function<bool()>& Aufhoeren);
  // The structured search; false when the rounds do not allow it (then the
  // plain one runs).
  bool SuchenStrukturiert(long long MaxSchritte, const std::function<bool()>& Aufhoeren,
                          std::optional<std::chrono::steady_clock::time_point> Ende);
  int& M(int a, int b) { return treffen_[static_cast<std::size_t>(a) * n_ + b]; }
  int M(int a, int b) const { return treffen_[static_cast<std::size_t>(a) * n_ + b]; }
  int W(int a, int b) const { return gewicht_[static_cast<std::size_t>(a) * n_ + b]; }

  std::size_t n_ = 0;
  std::vector<int> treffen_; // meetings of the unordered pair, both halves kept
  std::vector<int> gewicht_; // conflict cost per meeting of the pair, both directions summed
  std::vector<Runde> runden_;
  std::vector<int> festeTreffen_; // meetings in the rounds that stay
  std::vector<std::vector<std::vector<int>>> besteGruppen_;
  std::mt19937_64 zufall_;
  long long vorher_ = 0, bewertung_ = 0, schritte_ = 0;
  const char* herkunft_ = "Standard";
  std::atomic<double> fortschritt_{0};
};
