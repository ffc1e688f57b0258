/*
 * Prepares a fresh competition under a bare manual-entry rule before each test and stores entered
 * values directly in the first per-round value of a score.
 */
#include "support/handeingabe.h"

#include "model/regel.h"
#include "scoring/sortdata.h"

namespace testsupport {

void Handeingabe::SetUp() {
  TSortDataForm::Init();
  w = Wettbewerb().Algorithmus(REGEL_EDV_MANUELLE_EINGABE).Fertig();
  w->DurchgangPromille = false;
}

WertungType* Handeingabe::Eintrag(int EdvNr, int Runde, double Roh, int ReflyOrder) {
  WertungType* s = Wertung(*w, Runde, EdvNr, ReflyOrder);
  s->WertungDurchg[1] = Roh;
  return s;
}

} // namespace testsupport
