/*
 * Decides whether a warning is due, builds its texts and carries out the user's answer, all on one
 * shared object. FormCheckShow records the stage and the competition, SetCallingFkt stores the
 * action, and GetAnzeige turns the recorded stage and the competition's current Status into lines
 * and captions. Bestaetigen or Abbrechen then ends the request. Since a later request overwrites
 * this state, the texts and the answer belong to whichever check ran last.
 */
#include "model/warnstartnr.h"

#include <algorithm>
#include <utility>

#include "model/datawettbewerb.h"
#include "model/durchgangstatus.h"
#include "model/wettbewerbstatus.h"

namespace {

// The progress levels that carry texts, in rising order.
constexpr int kStufen[] = {20, 50, 60, 70, 80, 90};

u16 ErsteZeile(int Stufe) {
  switch (Stufe) {
  case 20:
    return u"Es wurden grundlegende Wettbewerbsparameter geändert,";
  case 50:
    return u"Diese Programmfunktion vergibt Startnummern neu,";
  case 60:
    return u"Diese Programmfunktion erstellt neue Ausdrucke,";
  case 70:
    return u"Diese Programmfunktion ändert bestehende Wertungen,";
  case 80:
    return u"Diese Programmfunktion ändert Finalwertungen (Fly-Off),";
  case 90:
    return u"Diese Programmfunktion ändert das Ergebnis,";
  default:
    return u16();
  }
}

// Selected by the competition's Status, whereas the other text helpers get a stage. Status 10, 30
// and 40 have no text here, so the caller drops the line.
u16 ZweiteZeile(int Status) {
  switch (Status) {
  case 20:
    return u"es wurden aber bereits Wettbewerbsparameter festgelegt.";
  case 50:
    return u"es wurden aber bereits Startnummern eingeteilt.";
  case 60:
    return u"es wurden aber bereits Startlisten gedruckt!";
  case 70:
    return u"es wurden aber bereits Durchgänge geflogen!";
  case 80:
    return u"es wurde aber bereits ein Fly-Off geflogen!";
  case 90:
    return u"es wurden aber bereits Ergebnisse exportiert!";
  default:
    return u16();
  }
}

u16 FolgeZeile(int Stufe) {
  switch (Stufe) {
  case 20:
    return u"-> Startreihenfolge müsste ggf. neu vergeben werden!";
  case 50:
    return u"-> Gegebenenfalls bereits kommunizierte Startlisten wären ungültig!";
  case 60:
    return u"-> Start- und Wertungslisten müssten neu gedruckt werden!";
  case 70:
    return u"-> Durchgänge müssten neu geflogen und eingegeben werden!";
  case 80:
    return u"-> Fly-Off müsste neu geflogen und eingegeben werden!";
  case 90:
    return u"-> Ergebnisexporte und -listen müssten neu erstellt werden!";
  default:
    return u16();
  }
}

u16 AbbruchText(int Stufe) {
  switch (Stufe) {
  case 20:
    return u"Abbruch - Parameter lassen";
  case 50:
    return u"Abbruch - Startnummern lassen";
  case 60:
    return u"Abbruch - Ausdrucke lassen";
  case 70:
    return u"Abbruch - Wertungen lassen";
  case 80:
    return u"Abbruch - Fly Off lassen";
  case 90:
    return u"Abbruch - Ergebnis lassen";
  default:
    return u"Abbruch";
  }
}

u16 OkText(int Stufe) {
  switch (Stufe) {
  case 20:
    return u"OK - Parameter ändern";
  case 50:
    return u"Ok - Startnummern neu vergeben";
  case 60:
    return u"Ok - Ausdrucke werden neu erstellt";
  case 70:
    return u"Ok - Wertungen ändern";
  case 80:
    return u"Ok - Fly Off ändern";
  case 90:
    return u"Ok - Ergebnis ändern";
  default:
    return u"Ok";
  }
}

} // namespace

TWarnStartNrForm& TWarnStartNrForm::Instanz() {
  static TWarnStartNrForm instanz;
  return instanz;
}

// Stage and competition are stored even when the result is false or the pointer is null, so a
// failed check also replaces what GetAnzeige describes. With Status 70 and CriticalState 50, a
// Warnstufe of 0 gives true and one of 70 gives false.
bool TWarnStartNrForm::FormCheckShow(WettbewerbType* WettbewerbPtr, int NewState,
                                     int CriticalState) {
  CurProgState = NewState;
  wettbewerb_ = WettbewerbPtr;
  if (!WettbewerbPtr) return false;
  return WettbewerbPtr->Status >= CriticalState && WettbewerbPtr->Warnstufe < WettbewerbPtr->Status;
}

void TWarnStartNrForm::SetCallingFkt(int CalledByFkt, Aktion BeiBestaetigung) {
  CalledBy = CalledByFkt;
  aktion_ = std::move(BeiBestaetigung);
}

bool TWarnStartNrForm::SetDurchgangInfo(WettbewerbType* WettbewerbPtr, int Durchgang,
                                        std::uint32_t Geaendert) {
  // Round r occupies bit r-1, so round 3 gives mask 4. The range test keeps -1 from becoming a
  // negative shift, which is undefined, and leaves the selection empty instead.
  DurchgangAuswahlMaske = Durchgang >= 1 && Durchgang <= 32 ? 1u << (Durchgang - 1) : 0u;
  DurchgangGeaendertMaske = WettbewerbPtr ? Geaendert : 0u;
  return (DurchgangAuswahlMaske & DurchgangGeaendertMaske) != 0;
}

TWarnStartNrForm::Anzeige TWarnStartNrForm::GetAnzeige() {
  Anzeige a;
  a.AbbruchText = AbbruchText(CurProgState);
  a.OkText = OkText(CurProgState);
  WettbewerbType* w = wettbewerb_;
  // Without a competition only the captions are filled; there are no lines and the colours stay
  // normal.
  if (!w) return a;
  const int status = w->Status;
  a.Rot = status >= 70;
  const std::uint32_t m = TDurchgangStatusForm::DatenWettbewerbDurchgangEnthaeltWertung(w);
  // The list of scored rounds replaces the general text only for stage 50 at Status 70 or 80, and
  // only if some round holds scores.
  if (!(CurProgState == 50 && (status == 70 || status == 80) && m != 0)) {
    if (u16 z = ErsteZeile(CurProgState); !z.empty()) a.Zeilen.push_back(z);
    if (u16 z = ZweiteZeile(status); !z.empty()) a.Zeilen.push_back(z);
    // One consequence for each level from the requested stage up to the progress reached: stage 20
    // at Status 60 yields the lines for 20, 50 and 60.
    for (int stufe : kStufen)
      if (stufe >= CurProgState && stufe <= status) a.Zeilen.push_back(FolgeZeile(stufe));
    return a;
  }
  // A new flight order after rounds were scored would regroup pilots whose
  // scores are already entered: name those rounds.
  SetDurchgangInfo(w, -1, m);
  a.Zeilen.push_back(u"Für die Durchgänge");
  u16 zeile;
  bool erster = true;
  for (int r = 1; r <= 32; ++r) {
    if (!(m & (1u << (r - 1)))) continue;
    if (!erster) zeile += u", ";
    erster = false;
    // The length is tested before the next name is added, so a line can exceed 40 characters by
    // that name. A wrapped line keeps its trailing comma because the separator is already in
    // place.
    if (zeile.size() > 40) {
      a.Zeilen.push_back(zeile);
      zeile.clear();
    }
    zeile += TDataWettbewerbForm::GetDurchgangBezeichner(w, r, false, true);
  }
  if (!zeile.empty()) a.Zeilen.push_back(zeile);
  a.Zeilen.push_back(u"wurden bereits Wertungen eingegeben; durch das");
  a.Zeilen.push_back(u"Neusortieren würden die Gruppen neu zusammengestellt");
  a.Zeilen.push_back(u"werden und die bereits bestehenden Wertungen würden");
  a.Zeilen.push_back(u"zu einem falschen Ergebnis führen!");
  return a;
}

void TWarnStartNrForm::Zeigen() {
  if (zeigen_) zeigen_();
}

void TWarnStartNrForm::Bestaetigen(Wiederholung Auswahl) {
  WettbewerbType* w = wettbewerb_;
  // The action may ask for the warning again; it must find a clean slate.
  Aktion aktion = std::move(aktion_);
  // A moved-from std::function has an unspecified content, so it is emptied explicitly.
  aktion_ = {};
  if (aktion) aktion(w);
  if (!w) return;
  int stufe = 0;
  // Status is read after the action has run, so a raise made by it counts. Stage 50 at Status 70
  // stores 70, and the warning stays quiet until Status exceeds 70.
  if (Auswahl == NachFortschrittZeigen) stufe = std::max(CurProgState, w->Status);
  if (Auswahl == NichtMehrZeigen) stufe = WARNSTUFE_NIE;
  // An unchanged level must not mark the competition as modified.
  if (stufe != w->Warnstufe) {
    TWettbewerbStatusForm::SetWettbewerbsWarnstufe(w, stufe);
    SetWettbewerbModified(w);
  }
}

// The competition and its Warnstufe stay as they were, so the next check can warn again.
void TWarnStartNrForm::Abbrechen() {
  aktion_ = {};
}

void TWarnStartNrForm::WettbewerbFreigeben(const WettbewerbType* WettbewerbPtr) {
  // A null argument clears the state whatever competition is remembered; another competition's
  // release leaves it alone.
  if (WettbewerbPtr && WettbewerbPtr != wettbewerb_) return;
  wettbewerb_ = nullptr;
  aktion_ = {};
}
