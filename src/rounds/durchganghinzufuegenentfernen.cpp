/*
 * Turns the add and remove commands for the three round kinds into calls of EinfuegeDurchgaenge
 * and EntferneDurchgaenge. Adding passes straight through. Removing refreshes the flown flags,
 * picks a round record within the number range of the kind and notes its number in a single static
 * slot. ExecPipedAction consumes that note and removes the round, either at once or later as the
 * callback of the progress warning. A note serves one attempt, because it is cleared before it is
 * checked.
 */
#include "rounds/durchganghinzufuegenentfernen.h"

#include <cmath>

#include "model/hauptfensteranbindung.h"
#include "model/warnstartnr.h"
#include "model/wettbewerb.h"
#include "rounds/durchgangaufraeumen.h"

namespace TDurchgangHinzufuegenEntfernenForm {

using namespace TDurchgangAufraeumenForm;

namespace {

// The removal waiting for confirmation. The round is kept by number, not by
// its record: every recalculation rebuilds the round records, and a record
// kept across that would be a dangling reference.
struct Wartend {
  WettbewerbType* Wettbewerb = nullptr;
  int Klasse = 0;
  int Nr = 0; // 0: none
  // GetAenderungsZaehler at the time of the choice; a different value later means the round
  // numbers have shifted.
  int Zaehler = 0;
};

Wartend& EntferneDurchgang() {
  static Wartend w;
  return w;
}

// Both ends are included. The default 1 to 0 is empty, so an unknown kind matches no round.
struct Bereich {
  int Von = 1, Bis = 0;
};

// The kinds follow one another: 5 preliminary and 2 open-class rounds out of 8 give 1-5, 6-7 and
// 8-8.
Bereich BereichDerKlasse(const WettbewerbType& w, int Klasse) {
  switch (Klasse) {
  case VORRUNDE:
    return {1, w.AnzVorrunden};
  case SENFLYOFF:
    return {w.AnzVorrunden + 1, w.AnzVorrunden + w.AnzSeniorenFlyOff};
  case JUGFLYOFF:
    return {w.AnzVorrunden + w.AnzSeniorenFlyOff + 1, w.AnzDurchgaenge};
  default:
    return {};
  }
}

// The absolute value is tested, so negative raw points count as flown too; links without a record
// are skipped.
bool GruppeGeflogen(const GruppeType& g) {
  auto hatPunkte = [](const WertungLinkListe& l) {
    for (const WertungLinkType& x : l)
      if (x.WertungPtr && std::fabs(x.WertungPtr->RohPunkte) > 0.000001) return true;
    return false;
  };
  return hatPunkte(g.StartWertgLinkRootPtr) || hatPunkte(g.ErgebWertgLinkRootPtr);
}

} // namespace

bool VorrundeHinzufuegen(WettbewerbType* w) {
  return EinfuegeDurchgaenge(w, VORRUNDE);
}
bool SenFlyOffHinzufuegen(WettbewerbType* w) {
  return EinfuegeDurchgaenge(w, SENFLYOFF);
}
bool JugFlyOffHinzufuegen(WettbewerbType* w) {
  return EinfuegeDurchgaenge(w, JUGFLYOFF);
}
bool VorrundeEntfernen(WettbewerbType* w) {
  return DurchgangEntfernen(w, VORRUNDE);
}
bool SenFlyOffEntfernen(WettbewerbType* w) {
  return DurchgangEntfernen(w, SENFLYOFF);
}
bool JugFlyOffEntfernen(WettbewerbType* w) {
  return DurchgangEntfernen(w, JUGFLYOFF);
}

bool DurchgangGeflogen(WettbewerbType* WettbewerbPtr, int DurchgangNr) {
  if (!WettbewerbPtr) return false;
  bool ergebnis = false;
  // A match does not end the loop, since every record needs its flag refreshed.
  for (DurchgangType& d : WettbewerbPtr->DurchgangRootPtr) {
    bool geflogen = false;
    for (const GruppeType& g : d.GruppeRootPtr)
      if ((geflogen = GruppeGeflogen(g))) break;
    d.DurchgangGeflogen = geflogen;
    if (DurchgangNr <= 0 || d.Nr == DurchgangNr) ergebnis = geflogen;
  }
  return ergebnis;
}

bool DurchgangEntfernen(WettbewerbType* WettbewerbPtr, int DurchgangKlasse) {
  // Comes before the checks, so even a rejected call drops an earlier waiting removal.
  VerwerfePipedAction();
  if (!WettbewerbPtr) return false;
  WettbewerbType& w = *WettbewerbPtr;
  if (DurchgangKlasse != VORRUNDE && DurchgangKlasse != SENFLYOFF && DurchgangKlasse != JUGFLYOFF)
    return false;
  // Called for the flags it sets, which the selection below reads; the result is not needed.
  DurchgangGeflogen(&w, 0);

  const Bereich b = BereichDerKlasse(w, DurchgangKlasse);
  const DurchgangType* maxLeer = nullptr;
  const DurchgangType* maxD = nullptr;
  for (const DurchgangType& d : w.DurchgangRootPtr) {
    if (d.Nr < b.Von || d.Nr > b.Bis) continue;
    if (!maxD || d.Nr > maxD->Nr) maxD = &d;
    if (!d.DurchgangGeflogen && (!maxLeer || d.Nr > maxLeer->Nr)) maxLeer = &d;
  }

  Wartend& wartend = EntferneDurchgang();
  auto vormerken = [&](int Nr) { wartend = {&w, DurchgangKlasse, Nr, GetAenderungsZaehler()}; };

  // With rounds 1-3 and 5 flown and 4 empty, 4 goes although 5 is higher.
  if (maxLeer) {
    vormerken(maxLeer->Nr);
    return ExecPipedAction(&w);
  }
  if (!maxD) {
    // No round record of the kind: remove its last round, if it has one.
    if (b.Bis < b.Von) return false;
    return EntferneDurchgaenge(&w, b.Bis);
  }
  vormerken(maxD->Nr);
  TWarnStartNrForm& warnung = TWarnStartNrForm::Instanz();
  // The note stays in the slot while the warning is open; its callback finds the round there.
  if (warnung.FormCheckShow(&w, 70, 70)) {
    warnung.SetCallingFkt(WARN_DURCHGANGFOLGE, [](WettbewerbType* x) { ExecPipedAction(x); });
    warnung.Zeigen();
    return false;
  }
  return ExecPipedAction(&w);
}

bool ExecPipedAction(WettbewerbType* WettbewerbPtr) {
  // A copy, not a reference: the next line empties the slot.
  const Wartend wartend = EntferneDurchgang();
  VerwerfePipedAction();
  if (wartend.Nr == 0 || !WettbewerbPtr || wartend.Wettbewerb != WettbewerbPtr) return false;
  // Rounds inserted or removed since the choice: the number may now name
  // another round, so nothing is removed.
  if (wartend.Zaehler != GetAenderungsZaehler()) return false;
  const Bereich b = BereichDerKlasse(*WettbewerbPtr, wartend.Klasse);
  if (wartend.Nr < b.Von || wartend.Nr > b.Bis) return false;

  // Read before the removal, which redraws the main window. If round 4 was shown and removed, 3 is
  // selected; for round 1 it stays 1.
  const int gezeigt = Hauptfenster::GetDurchgangNr();
  const bool ok = EntferneDurchgaenge(WettbewerbPtr, wartend.Nr);
  if (ok && gezeigt == wartend.Nr) Hauptfenster::SetDurchgangNr(gezeigt > 1 ? gezeigt - 1 : 1);
  return ok;
}

int GetEntferneDurchgangNr() {
  return EntferneDurchgang().Nr;
}

void VerwerfePipedAction() {
  EntferneDurchgang() = {};
}

} // namespace TDurchgangHinzufuegenEntfernenForm
