#include "rounds/durchgangaufraeumen.h"

#include <unordered_set>

#include "model/datadurchgang.h"
#include "model/hauptfensteranbindung.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "scoring/calcwertung.h"

namespace TDurchgangAufraeumenForm {

namespace {

// Discards every score record for which Weg is true, with the group links
// that point at it, in one pass over the groups.
template <class Pred> void WertungenHaengAus(WettbewerbType& w, Pred Weg) {
  std::unordered_set<const WertungType*> raus;
  for (WertungType& x : w.WertungRootPtr)
    if (Weg(x)) raus.insert(&x);
  if (raus.empty()) return;
  auto zeigtDrauf = [&raus](const WertungLinkType& l) { return raus.count(l.WertungPtr) != 0; };
  for (DurchgangType& d : w.DurchgangRootPtr)
    for (GruppeType& g : d.GruppeRootPtr) {
      g.StartWertgLinkRootPtr.erase_if(zeigtDrauf);
      g.ErgebWertgLinkRootPtr.erase_if(zeigtDrauf);
    }
  w.WertungRootPtr.erase_if([&raus](const WertungType& x) { return raus.count(&x) != 0; });
}

int& Zaehler() {
  static int n = 0;
  return n;
}

int& LetzterEntfernter() {
  static int n = 0;
  return n;
}

void Neuberechnen(WettbewerbType* w) {
  w->CalcWertung = true;
  TCalcWertungForm::CalcWertung(w);
}

// A round record follows its new number, down to its groups and links.
void Umnummerieren(DurchgangType& d, int Nr) {
  d.Nr = Nr;
  for (GruppeType& g : d.GruppeRootPtr) {
    g.DurchgangNr = Nr;
    for (WertungLinkType& l : g.StartWertgLinkRootPtr)
      l.DurchgangNr = Nr;
    for (WertungLinkType& l : g.ErgebWertgLinkRootPtr)
      l.DurchgangNr = Nr;
  }
}

} // namespace

void SchiebeTeilnehmerImDurchgang(WettbewerbType* WettbewerbPtr, int DurchgangNr, int Richtung) {
  if (!WettbewerbPtr || DurchgangNr < 1 || DurchgangNr > MAX_DURCHGAENGE) return;
  const int p = DurchgangNr;
  for (TeilnehmerType& t : WettbewerbPtr->TeilnehmerRootPtr) {
    if (Richtung > 0) {
      for (int r = MAX_DURCHGAENGE; r > p; --r) {
        t.Gruppe[r] = t.Gruppe[r - 1];
        t.Startplatz[r] = t.Startplatz[r - 1];
        t.StartplatzRefly[r] = t.StartplatzRefly[r - 1];
        t.StartPlatzFlyOffManu[r] = t.StartPlatzFlyOffManu[r - 1];
      }
      t.Gruppe[p] = 0;
      t.Startplatz[p] = t.StartNr;
      t.StartplatzRefly[p] = 0;
      t.StartPlatzFlyOffManu[p] = false;
    } else {
      for (int r = p; r < MAX_DURCHGAENGE; ++r) {
        t.Gruppe[r] = t.Gruppe[r + 1];
        t.Startplatz[r] = t.Startplatz[r + 1];
        t.StartplatzRefly[r] = t.StartplatzRefly[r + 1];
        t.StartPlatzFlyOffManu[r] = t.StartPlatzFlyOffManu[r + 1];
      }
    }
  }
}

void SpreizeDurchgangsuebergreifendenRefly(WettbewerbType* WettbewerbPtr, int DurchgangNr,
                                           int Richtung) {
  if (!WettbewerbPtr) return;
  const int p = DurchgangNr;
  for (TeilnehmerType& t : WettbewerbPtr->TeilnehmerRootPtr)
    for (ReflyDurchgType& r : t.ReflyDurchg) {
      if (Richtung > 0) {
        if (r.UrsprDurchg >= p) ++r.UrsprDurchg;
        if (r.ZielDurchg >= p) ++r.ZielDurchg;
        // A flight pushed past the last round the arrays hold has nowhere to go.
        if (r.UrsprDurchg > MAX_DURCHGAENGE || r.ZielDurchg > MAX_DURCHGAENGE) r = {};
      } else if (r.UrsprDurchg == p || r.ZielDurchg == p) {
        r = {};
      } else {
        if (r.UrsprDurchg >= p) --r.UrsprDurchg;
        if (r.ZielDurchg >= p) --r.ZielDurchg;
      }
    }
}

void WertungHaengAus(WettbewerbType* WettbewerbPtr, WertungType* WertungPtr) {
  if (!WettbewerbPtr || !WertungPtr) return;
  WertungenHaengAus(*WettbewerbPtr,
                    [WertungPtr](const WertungType& x) { return &x == WertungPtr; });
}

void SchiebeWertungen(WettbewerbType* WettbewerbPtr, int DurchgangNr, int Richtung) {
  if (!WettbewerbPtr) return;
  WettbewerbType& w = *WettbewerbPtr;
  const int p = DurchgangNr;
  if (Richtung > 0) {
    for (WertungType& x : w.WertungRootPtr)
      if (x.DurchgangNr >= p) ++x.DurchgangNr;
  } else {
    WertungenHaengAus(w, [p](const WertungType& x) { return x.DurchgangNr == p; });
    for (WertungType& x : w.WertungRootPtr)
      if (x.DurchgangNr > p) --x.DurchgangNr;
  }
  const int anz = w.AnzDurchgaenge;
  WertungenHaengAus(w, [anz](const WertungType& x) { return x.DurchgangNr > anz; });
}

int GetAenderungsZaehler() {
  return Zaehler();
}
int GetLetzterEntfernterDurchgang() {
  return LetzterEntfernter();
}

void NachAenderung(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  ++Zaehler();
  Neuberechnen(WettbewerbPtr);
  Hauptfenster::ReinitAndRedraw();
  Hauptfenster::SetDurchgangListRadionButton();
  SetWettbewerbModified(WettbewerbPtr);
}

bool EinfuegeDurchgaenge(WettbewerbType* WettbewerbPtr, int DurchgangNr) {
  if (!WettbewerbPtr) return false;
  WettbewerbType& w = *WettbewerbPtr;
  int p = 0;
  switch (DurchgangNr) {
  case VORRUNDE:
    p = w.AnzVorrunden + 1;
    break;
  case SENFLYOFF:
    p = w.AnzVorrunden + w.AnzSeniorenFlyOff + 1;
    break;
  case JUGFLYOFF:
    p = w.AnzDurchgaenge + 1;
    break;
  default:
    return false;
  }
  // The per-round arrays end at MAX_DURCHGAENGE: a further round would push
  // the last one out of the competition.
  if (w.AnzDurchgaenge >= MAX_DURCHGAENGE || p < 1 || p > MAX_DURCHGAENGE) return false;

  if (DurchgangNr == VORRUNDE) ++w.AnzVorrunden;
  if (DurchgangNr == SENFLYOFF) ++w.AnzSeniorenFlyOff;
  ++w.AnzDurchgaenge;

  SchiebeTeilnehmerImDurchgang(&w, p, +1);
  SpreizeDurchgangsuebergreifendenRefly(&w, p, +1);

  if (DurchgangNr == VORRUNDE) {
    // Without a group size every pilot would land in one group per pilot;
    // a size below 1 counts as 1, as when groups are counted.
    const int groesse = w.AnzTeilnGruppe < 1 ? 1 : w.AnzTeilnGruppe;
    int c = 0;
    for (TeilnehmerType& t : w.TeilnehmerRootPtr) {
      t.Gruppe[p] = c / groesse + 1;
      t.Startplatz[p] = c % groesse + 1;
      ++c;
    }
  }

  for (DurchgangType& d : w.DurchgangRootPtr)
    if (d.Nr >= p) Umnummerieren(d, d.Nr + 1);
  w.DurchgangRootPtr.erase_if([](const DurchgangType& d) { return d.Nr > MAX_DURCHGAENGE; });

  SchiebeWertungen(&w, p, +1);
  NachAenderung(&w);
  return true;
}

bool EntferneDurchgaenge(WettbewerbType* WettbewerbPtr, int DurchgangNr) {
  if (!WettbewerbPtr) return false;
  WettbewerbType& w = *WettbewerbPtr;
  const int p = DurchgangNr;
  if (p < 1 || p > w.AnzDurchgaenge || p > MAX_DURCHGAENGE) return false;

  // The participants' data move even when no round record exists for the
  // round: the score records move in any case, and both must stay together.
  SchiebeTeilnehmerImDurchgang(&w, p, -1);
  SpreizeDurchgangsuebergreifendenRefly(&w, p, -1);

  // The groups of the removed round go with it; their links must not outlive
  // the score records removed next, nor the other way round.
  w.DurchgangRootPtr.erase_if([p](const DurchgangType& d) { return d.Nr == p; });
  for (DurchgangType& d : w.DurchgangRootPtr)
    if (d.Nr > p) Umnummerieren(d, d.Nr - 1);

  SchiebeWertungen(&w, p, -1);

  if (p <= w.AnzVorrunden) {
    --w.AnzVorrunden;
    --w.AnzGewDurchgaenge;
    // One counted round stays as long as there is a preliminary round.
    if (w.AnzGewDurchgaenge < 1 && w.AnzVorrunden >= 1) w.AnzGewDurchgaenge = 1;
    if (w.StreicherAbDurchg > w.AnzVorrunden) w.StreicherAbDurchg = w.AnzVorrunden;
  } else if (p <= w.AnzVorrunden + w.AnzSeniorenFlyOff) {
    --w.AnzSeniorenFlyOff;
  }
  --w.AnzDurchgaenge;
  const int anz = w.AnzDurchgaenge;
  WertungenHaengAus(w, [anz](const WertungType& x) { return x.DurchgangNr > anz; });

  LetzterEntfernter() = p;
  NachAenderung(&w);
  return true;
}

} // namespace TDurchgangAufraeumenForm
