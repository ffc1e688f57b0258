/*
 * Gives each distinct participant number the next free index in list order, through a flat array
 * or, when the numbers lie too far apart, a hash map.
 */
#include "scoring/edvnrindex.h"

EdvNrIndex::EdvNrIndex(const TeilnehmerListe& Teilnehmer) {
  long long min = 0, max = -1, n = 0;
  for (const TeilnehmerType& t : Teilnehmer) {
    if (n == 0 || t.EdvNr < min) min = t.EdvNr;
    if (n == 0 || t.EdvNr > max) max = t.EdvNr;
    ++n;
  }
  // With 10 participants a span of up to 1064 still gets the array; an empty list gives -1 and an
  // empty array.
  direkt_ = max - min <= 4 * n + 1024;
  basis_ = min;
  if (direkt_) feld_.assign(static_cast<std::size_t>(max - min + 1), -1);
  for (const TeilnehmerType& t : Teilnehmer)
    if (Index(t.EdvNr) < 0) {
      if (direkt_)
        feld_[static_cast<std::size_t>(t.EdvNr - basis_)] = anzahl_;
      else
        karte_.emplace(t.EdvNr, anzahl_);
      ++anzahl_;
    }
}
