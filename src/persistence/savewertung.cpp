/*
 * Turns score records into text lines, one per call, after InitWertungDaten has started the pass.
 * GetNextWertungsDaten moves the index on, GetNextWertungsDatenPtr only looks up the record at the
 * current index, and MakeWertungZeile builds the line.
 */
#include "persistence/savewertung.h"

#include <cmath>

namespace {

// Values no further from 0 than this count as no value.
constexpr double WERT_NULL_TOLERANZ = 0.00000001;
constexpr int WERTUNG_NACHKOMMA = 2;

bool HaeltWerte(const WertungType& w) {
  for (double v : w.WertungDurchg)
    if (std::fabs(v) > WERT_NULL_TOLERANZ) return true;
  for (double v : w.WertungPunktr)
    if (std::fabs(v) > WERT_NULL_TOLERANZ) return true;
  return false;
}

} // namespace

void TSaveWertungForm::InitWertungDaten() {
  WertungIndex = 0;
  position_.Reset();
}

const WertungType* TSaveWertungForm::GetNextWertungsDatenPtr(const WertungListe& WertungRootPtr) {
  return position_.Element(WertungRootPtr.get(), WertungIndex);
}

u16 TSaveWertungForm::GetNextWertungsDaten(const WertungListe& WertungRootPtr, int FormatNr) {
  ++WertungIndex;
  const WertungType* w = GetNextWertungsDatenPtr(WertungRootPtr);
  if (!w) return u16();
  return MakeWertungZeile(w, FormatNr);
}

u16 TSaveWertungForm::MakeWertungZeile(const WertungType* WertungPtr, int FormatNr) {
  if (!WertungPtr) return u"-";
  const WertungType& w = *WertungPtr;
  if (w.ReflyOrder <= 0 && !HaeltWerte(w)) return u"-";
  Wtb::WertListe z;
  const long long dg = w.DurchgangNr;
  if (FormatNr >= 3) {
    z.Int(dg).Int(w.EdvNr);
    // Built as text because the sign is a mark of its own: order 2 becomes "-2", and order 0 still
    // keeps its mark as "-0".
    z.Text((w.ReflyVerursacher ? u"-" : u"") + Wtb::IntText(w.ReflyOrder));
  } else {
    // Older formats mark a refly by a negative round, so round 4 becomes -4 and the order number
    // is not written.
    z.Int(w.ReflyOrder != 0 ? -dg : dg).Int(w.EdvNr);
  }
  for (double v : w.WertungDurchg)
    z.Real(v, WERTUNG_NACHKOMMA);
  for (double v : w.WertungPunktr)
    z.Real(v, WERTUNG_NACHKOMMA);
  z.Int(w.Strafpunkte);
  return Wtb::SchluesselFeld(u"WERTUNG") + z.str();
}

TSaveWertungForm& SaveWertungForm() {
  static TSaveWertungForm instanz;
  return instanz;
}
