#pragma once

// The pages of a printout built one after the other, numbered from 1, and the
// page shown. Pages keep their addresses while further pages are added.

#include <deque>

template <class SeiteT> class Seitenfolge {
public:
  void Leeren() {
    seiten_.clear();
    nr_ = 1;
  }
  // A new last page with the number Nr.
  SeiteT* Neu(int Nr) {
    seiten_.emplace_back();
    seiten_.back().SeitenNr = Nr;
    return &seiten_.back();
  }
  SeiteT* Letzte() { return seiten_.empty() ? nullptr : &seiten_.back(); }
  const SeiteT* Seite(int Nr) const {
    if (Nr < 1 || Nr > Anzahl()) return nullptr;
    return &seiten_[static_cast<std::size_t>(Nr - 1)];
  }
  int Anzahl() const { return static_cast<int>(seiten_.size()); }
  int Aktuell() const { return nr_; }
  // False, the page shown unchanged, when there is no such page.
  bool Waehle(int Nr) {
    if (!Seite(Nr)) return false;
    nr_ = Nr;
    return true;
  }
  const std::deque<SeiteT>& Alle() const { return seiten_; }

private:
  std::deque<SeiteT> seiten_;
  int nr_ = 1;
};
