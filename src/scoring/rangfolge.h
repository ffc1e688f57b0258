#pragma once

// Places by a pair of keys compared in hundredths: the preliminary places,
// the fly-off places and the places of the teams are all handed out this way.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace TCalcWertungForm {

// Totals compare in hundredths so that sums differing only by floating-point
// noise rank together.
inline double Hundertstel(double Punkte) {
  return std::trunc(Punkte * 100 + 0.5);
}

// K1 decides, K2 breaks ties.
struct Rangschluessel {
  double K1 = 0;
  double K2 = 0;
  bool operator==(const Rangschluessel&) const = default;
  bool groesserAls(const Rangschluessel& o) const { return K1 > o.K1 || (K1 == o.K1 && K2 > o.K2); }
};

template <class T> using Rangliste = std::vector<std::pair<Rangschluessel, T*>>;

// Numbers the candidates in descending key order (equal keys in the order they
// are handed in) and gives each its number as place, except where
// OhnePlatz(number, candidate) says it gets none. Then each candidate tied
// with the one numbered just before him shares that one's place (1, 1, 3);
// this walk stops at the first number that gave no place. Candidates whose key
// does not exceed (-1, -1) get no number, and their place is left as it was.
template <class T, class PlatzFeld, class OhnePlatzFn>
void Platziere(Rangliste<T> Kandidaten, PlatzFeld Platz, OhnePlatzFn OhnePlatz) {
  const Rangschluessel Untergrenze{-1, -1};
  std::erase_if(Kandidaten, [&](const auto& e) { return !e.first.groesserAls(Untergrenze); });
  std::stable_sort(Kandidaten.begin(), Kandidaten.end(),
                   [](const auto& a, const auto& b) { return a.first.groesserAls(b.first); });
  for (std::size_t i = 0; i < Kandidaten.size(); ++i) {
    const int nr = static_cast<int>(i + 1);
    T& t = *Kandidaten[i].second;
    Platz(t) = OhnePlatz(nr, t) ? 0 : nr;
  }
  for (std::size_t i = 0; i + 1 < Kandidaten.size(); ++i) {
    T& vorher = *Kandidaten[i].second;
    T& naechster = *Kandidaten[i + 1].second;
    if (Platz(vorher) == 0 || Platz(naechster) == 0) break;
    if (Kandidaten[i + 1].first == Kandidaten[i].first) Platz(naechster) = Platz(vorher);
  }
}

} // namespace TCalcWertungForm
