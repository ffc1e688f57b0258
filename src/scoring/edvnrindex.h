#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "model/teilnehmer.h"

// Dense numbers 0 … Anzahl()-1 for the participant numbers of a competition,
// so that tables per participant (and round) can be flat arrays instead of a
// hash lookup per flight. Numbers are usually small and close together, so a
// plain array finds them; a stray huge number from a damaged file falls back
// to hashing. A number held by several participants gets one index.
class EdvNrIndex {
public:
  explicit EdvNrIndex(const TeilnehmerListe& Teilnehmer);

  // -1 for a number no participant holds.
  int Index(int EdvNr) const {
    if (direkt_) {
      const long long i = static_cast<long long>(EdvNr) - basis_;
      return i >= 0 && i < static_cast<long long>(feld_.size()) ? feld_[static_cast<std::size_t>(i)]
                                                                : -1;
    }
    const auto it = karte_.find(EdvNr);
    return it == karte_.end() ? -1 : it->second;
  }
  std::size_t Anzahl() const { return static_cast<std::size_t>(anzahl_); }

private:
  bool direkt_ = true;
  long long basis_ = 0;
  int anzahl_ = 0;
  std::vector<int> feld_;
  std::unordered_map<int, int> karte_;
};
