/*
 * Copies and compares one fixed set of participant fields. Both functions name the same fields, so
 * StammdatenGleich holds after a copy; a field added to one belongs in the other too, or equal
 * records would differ in it unnoticed.
 */
#include "model/stammfelder.h"

void StammdatenKopieren(TeilnehmerType* DestPtr, const TeilnehmerType* SourcePtr) {
  // Without both records, or with the same record twice, Dest stays as it is.
  if (!DestPtr || !SourcePtr || DestPtr == SourcePtr) return;
  TeilnehmerType& d = *DestPtr;
  const TeilnehmerType& s = *SourcePtr;
  d.Name = s.Name;
  d.Verein = s.Verein;
  for (int k = 1; k <= 3; ++k)
    d.Kanal[k] = s.Kanal[k];
  d.KanalAktiv = s.KanalAktiv;
  d.Land = s.Land;
  d.Jugendlich = s.Jugendlich;
  d.Lebendig = s.Lebendig;
  d.GebDatum = s.GebDatum;
  d.LetztTeiln = s.LetztTeiln;
  for (int k = 1; k <= 3; ++k)
    d.Helfer[k] = s.Helfer[k];
  d.Modell[1] = s.Modell[1];
  d.Modell[2] = s.Modell[2];
  d.Verband = s.Verband;
}

bool StammdatenGleich(const TeilnehmerType& a, const TeilnehmerType& b) {
  return a.Name == b.Name && a.Verein == b.Verein && a.Kanal[1] == b.Kanal[1] &&
         a.Kanal[2] == b.Kanal[2] && a.Kanal[3] == b.Kanal[3] && a.KanalAktiv == b.KanalAktiv &&
         a.Land == b.Land && a.Jugendlich == b.Jugendlich && a.Lebendig == b.Lebendig &&
         a.GebDatum == b.GebDatum && a.LetztTeiln == b.LetztTeiln && a.Helfer[1] == b.Helfer[1] &&
         a.Helfer[2] == b.Helfer[2] && a.Helfer[3] == b.Helfer[3] && a.Modell[1] == b.Modell[1] &&
         a.Modell[2] == b.Modell[2] && a.Verband == b.Verband;
}
