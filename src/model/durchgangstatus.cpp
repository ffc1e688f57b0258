/*
 * Reduces a competition to masks of rounds, one computed from the configured round counts, the
 * other by walking rounds, groups and result links down to the score records. Both get their bits
 * from one helper and return 0 for a null competition. Nothing is cached, so a mask is only as
 * current as the data at the call.
 */
#include "model/durchgangstatus.h"

#include <algorithm>

#include "model/wettbewerb.h"

namespace TDurchgangStatusForm {

namespace {

// Rounds outside 1..30 cannot exist in the per-round arrays; a damaged file
// must not shift a bit out of the mask.
std::uint32_t Bit(int DurchgangNr) {
  if (DurchgangNr < 1 || DurchgangNr > MAX_DURCHGAENGE) return 0;
  return std::uint32_t{1} << (DurchgangNr - 1);
}

// The markers -1 and -2 count as values too; only numbers within 0.001 of zero are empty.
bool HatWert(double Wert) {
  return Wert > 0.001 || Wert < -0.001;
}

} // namespace

bool EnthaeltWert(const WertungType& w) {
  for (double v : w.WertungPunktr)
    if (HatWert(v)) return true;
  for (double v : w.WertungDurchg)
    if (HatWert(v)) return true;
  return false;
}

bool OhneEintrag(const WertungType& w) {
  return !EnthaeltWert(w) && w.Strafpunkte == 0 && !w.ReflyVerursacher && !HatWert(w.RohPunkte) &&
         !HatWert(w.ErgebnisPunkte);
}

std::uint32_t DatenWettbewerbDurchgangIstFlyOff(const WettbewerbType* WettbewerbPtr,
                                                bool FlagSenior) {
  if (!WettbewerbPtr) return 0;
  const WettbewerbType& w = *WettbewerbPtr;
  // Widened so that the sums below cannot overflow int.
  const long long vorrunden = w.AnzVorrunden;
  const long long flyoff = w.AnzSeniorenFlyOff;
  long long von, bis;
  if (FlagSenior) {
    von = vorrunden + 1;
    bis = vorrunden + flyoff;
  } else {
    // With 6 preliminary, 2 senior and 10 total rounds, seniors get 7..8 (0xC0) and youth 9..10
    // (0x300).
    von = vorrunden + flyoff + 1;
    bis = w.AnzDurchgaenge;
  }
  // Clamping first keeps the loop short even for absurd counts.
  von = std::max<long long>(von, 1);
  bis = std::min<long long>(bis, MAX_DURCHGAENGE);
  std::uint32_t maske = 0;
  for (long long n = von; n <= bis; ++n)
    maske |= Bit(static_cast<int>(n));
  return maske;
}

std::uint32_t DatenWettbewerbDurchgangEnthaeltWertung(const WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return 0;
  std::uint32_t maske = 0;
  for (const DurchgangType& d : WettbewerbPtr->DurchgangRootPtr) {
    const std::uint32_t bit = Bit(d.Nr);
    // A repeated round number is searched again only while its bit is unset.
    if (!bit || (maske & bit)) continue;
    for (const GruppeType& g : d.GruppeRootPtr) {
      bool gefunden = false;
      for (const WertungLinkType& l : g.ErgebWertgLinkRootPtr)
        if (l.WertungPtr && EnthaeltWert(*l.WertungPtr)) {
          gefunden = true;
          break;
        }
      if (gefunden) {
        maske |= bit;
        break;
      }
    }
  }
  return maske;
}

} // namespace TDurchgangStatusForm
