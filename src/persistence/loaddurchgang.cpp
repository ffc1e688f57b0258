/*
 * Turns the value of one score line into a score record. The columns are read in file order, and a
 * line is refused before the record is requested, so a refused line creates nothing.
 */
#include "persistence/loaddurchgang.h"

#include <cstdlib>

#include "model/datawertung.h"
#include "model/wettbewerb.h"
#include "persistence/wtbzeilen.h"

namespace TLoadDurchgangForm {

namespace {
constexpr long long MAX_REFLY_ORDER = 250;
}

WertungType* DurchgangLoad(WettbewerbType* WettbewerbPtr, const u16& DatenDurchgangStr,
                           int FormatNr) {
  if (!WettbewerbPtr) return nullptr;
  Wtb::SpaltenLeser s(DatenDurchgangStr);
  // Held wider than int so that negating the smallest int below cannot overflow.
  long long dg = s.Int();
  const int edv = s.Int();
  int reflyOrder = 0;
  bool verursacher = false;
  if (FormatNr >= 3) {
    const long long r = s.Int();
    // From format 3 the sign marks the causer and the amount is the order: -2 gives order 2 with
    // the mark set.
    verursacher = r < 0;
    // Refly groups are numbered like groups; a larger number is no refly
    // group, and reading it as 0 would overwrite the regular flight.
    if (std::llabs(r) > MAX_REFLY_ORDER) return nullptr;
    reflyOrder = static_cast<int>(std::llabs(r));
  } else if (dg < 0) {
    // Older formats mark a refly by a negative round: -4 is round 4, refly order 1.
    reflyOrder = 1;
    dg = -dg;
  }
  if (dg <= 0 || edv <= 0 || dg > MAX_DURCHGAENGE) return nullptr;

  WertungType* w = TDataWertungForm::GetPtr(WettbewerbPtr->WertungRootPtr, static_cast<int>(dg),
                                            edv, reflyOrder, true);
  w->ReflyVerursacher = verursacher;
  for (double& v : w->WertungDurchg)
    v = s.Real();
  for (double& v : w->WertungPunktr)
    v = s.Real();
  w->Strafpunkte = s.Int();
  return w;
}

} // namespace TLoadDurchgangForm
