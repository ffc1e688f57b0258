#include "flightorder/startreihenfolge.h"

#include "flightorder/startnrex.h"
#include "flightorder/warnstartnr.h"
#include "model/hauptfensteranbindung.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"

void StartnummerAufruecken(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  TStartNrForm& ausschluss = TStartNrForm::Instanz();
  ausschluss.LoadAusschlussStartNr();
  bool geaendert = false;
  int naechste = 0;
  for (TeilnehmerType& t : WettbewerbPtr->TeilnehmerRootPtr) {
    if (t.EdvNr <= 0) continue;
    // The list holds at most MAX_EXCLUDE numbers, so this ends.
    do
      ++naechste;
    while (!ausschluss.IsStartNrAvailable(naechste));
    if (t.StartNr != naechste) {
      t.StartNr = naechste;
      geaendert = true;
    }
  }
  if (geaendert) {
    SetWettbewerbModified(WettbewerbPtr);
    Hauptfenster::Repaint();
  }
}

bool GetStartreihenfolgeErmittelt(WettbewerbType* WettbewerbPtr) {
  return TWarnStartNrForm::Instanz().FormCheckShow(WettbewerbPtr, 50, 50);
}

void StartnummernAufrueckenBefehl(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  TWarnStartNrForm& warnung = TWarnStartNrForm::Instanz();
  if (warnung.FormCheckShow(WettbewerbPtr, 50, 50)) {
    warnung.SetCallingFkt(WARN_STARTAUFRUECKEN,
                          [](WettbewerbType* w) { StartnummerAufruecken(w); });
    warnung.Zeigen();
    return;
  }
  StartnummerAufruecken(WettbewerbPtr);
}
