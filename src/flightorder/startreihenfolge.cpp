/*
 * Renumbers the participants of a competition and judges whether its preliminary rounds are drawn.
 * The round check collects the lowest and highest group per round, lets GruppenSindAusgelost judge
 * that span and stores the verdict in the round. The command at the end renumbers directly or
 * leaves it to the confirmation of the progress warning.
 */
#include "flightorder/startreihenfolge.h"

#include <algorithm>
#include <climits>

#include "flightorder/startnrex.h"
#include "model/datadurchgang.h"
#include "model/datawettbewerb.h"
#include "model/hauptfensteranbindung.h"
#include "model/warnstartnr.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"

void StartnummerAufruecken(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  TStartNrForm& ausschluss = TStartNrForm::Instanz();
  ausschluss.LoadAusschlussStartNr();
  bool geaendert = false;
  // Skipped participants use up no number: with 2 excluded, three participants get 1, 3 and 4.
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

bool GetDurchgangStartreihenfolgeEingeteilt(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return false;
  WettbewerbType& w = *WettbewerbPtr;
  const int vorrunden = std::clamp(w.AnzVorrunden, 0, MAX_DURCHGAENGE);
  for (int d = 1; d <= vorrunden; ++d) {
    DurchgangType* runde = TDataDurchgangForm::GetPtr(w.DurchgangRootPtr, d, true);
    int kleinste = INT_MAX, groesste = INT_MIN, gesehen = 0;
    bool ok = true;
    for (const TeilnehmerType& t : w.TeilnehmerRootPtr) {
      // Entries without a first or last name neither block the round nor count towards the field
      // size.
      if (t.Name.VornameStr.empty() || t.Name.NachnameStr.empty()) continue;
      const int g = t.Gruppe[d];
      ++gesehen;
      kleinste = std::min(kleinste, g);
      groesste = std::max(groesste, g);
      // Without group start everybody belongs in group 1. The first misfit ends the loop, and the
      // incomplete span is then not looked at because ok is false.
      ok = w.Gruppenstart ? g > 0 : g == 1;
      if (!ok) break;
    }
    if (ok && w.Gruppenstart &&
        (gesehen == 0 ||
         !GruppenSindAusgelost(kleinste, groesste,
                               TDataWettbewerbForm::CalcAnzahlGruppen(gesehen, w.AnzTeilnGruppe))))
      ok = false;
    runde->DurchgangEingeteilt = ok;
  }
  // Rounds beyond AnzVorrunden do not count, so a competition without preliminary rounds yields
  // true.
  bool alle = true;
  for (const DurchgangType& d : w.DurchgangRootPtr)
    if (d.Nr <= w.AnzVorrunden && !d.DurchgangEingeteilt) alle = false;
  return alle;
}

// Groups 1 to 2 pass for a field of two groups but not of three; 1 to 3 passes for any field. The
// difference is taken in long long because extreme int values would overflow.
bool GruppenSindAusgelost(int Kleinste, int Groesste, int AnzahlGruppen) {
  if (Groesste < Kleinste) return false;
  const long long spanne = static_cast<long long>(Groesste) - Kleinste;
  return spanne > 1 || spanne + 1 >= AnzahlGruppen;
}

bool GetStartreihenfolgeErmittelt(WettbewerbType* WettbewerbPtr) {
  return TWarnStartNrForm::Instanz().FormCheckShow(WettbewerbPtr, 50, 50);
}

void StartnummernAufrueckenBefehl(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  TWarnStartNrForm& warnung = TWarnStartNrForm::Instanz();
  if (warnung.FormCheckShow(WettbewerbPtr, 50, 50)) {
    // The renumbering is only stored here and this call returns without having changed a number.
    warnung.SetCallingFkt(WARN_STARTAUFRUECKEN,
                          [](WettbewerbType* w) { StartnummerAufruecken(w); });
    warnung.Zeigen();
    return;
  }
  StartnummerAufruecken(WettbewerbPtr);
}
