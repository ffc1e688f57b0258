#include "scoring/calcwertung.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "foundation/l_round.h"
#include "model/regel.h"
#include "model/verkettungdurchgang.h"
#include "model/wettbewerb.h"
#include "scoring/calcflyoff.h"
#include "scoring/calcrohpunkte.h"
#include "scoring/edvnrindex.h"
#include "scoring/rangfolge.h"
#include "scoring/sortdata.h"

namespace TCalcWertungForm {

namespace {

// Rounds, and with them every per-participant array, are numbered 1..30; a
// damaged file may claim more.
int VorrundenBis(const WettbewerbType& w) {
  return std::clamp(w.AnzVorrunden, 0, MAX_DURCHGAENGE);
}

double GruppeMaxRohPunkte(const GruppeType& g) {
  double m = 0;
  for (const WertungLinkType& l : g.StartWertgLinkRootPtr)
    if (l.WertungPtr) m = std::max(m, l.WertungPtr->RohPunkte);
  return m;
}

// Every group and start slot of every participant: what the groups are
// built from.
std::vector<int> Einteilung(const WettbewerbType& w) {
  std::vector<int> e;
  for (const TeilnehmerType& t : w.TeilnehmerRootPtr) {
    e.insert(e.end(), t.Gruppe.begin(), t.Gruppe.end());
    e.insert(e.end(), t.Startplatz.begin(), t.Startplatz.end());
  }
  return e;
}

// What a participant's total needs from his record of one round.
// Kept small: the table holds one per participant and round.
struct RundenErgebnis {
  double Wert = 0;
  int Strafpunkte = 0;
  bool Gefunden = false;
  bool Gehoert = false; // the record found is the participant's own
  bool KannStreicherSein = true;
  bool Regulaer = false; // Strafpunkte come from the regular flight
};

// Stable: protected scores first, then the rest, each part by descending value.
void OrdnePunkte(std::array<PunkteTyp, MAX_DURCHGAENGE>& a) {
  auto vor = [](const PunkteTyp& x, const PunkteTyp& y) {
    if (x.KannStreicherSein != y.KannStreicherSein) return !x.KannStreicherSein;
    return x.Wert > y.Wert;
  };
  for (std::size_t i = 1; i < a.size(); ++i) {
    const PunkteTyp neu = a[i];
    std::size_t j = i;
    for (; j > 0 && vor(neu, a[j - 1]); --j)
      a[j] = a[j - 1];
    a[j] = neu;
  }
}

} // namespace

bool GetWertungKannStreicherSein(const WettbewerbType* WettbewerbPtr, WertungType* WertungPtr) {
  if (!WettbewerbPtr || !WertungPtr) return true;
  bool kann = true;
  const int modus = WettbewerbPtr->PermntNullMode;
  if ((modus & PERMNTNULL_AKTIV) == PERMNTNULL_AKTIV && WettbewerbPtr->RegelPtr &&
      WettbewerbPtr->RegelPtr->EdvNr == PERMNTNULL_REGEL_EDVNR) {
    const WertungType& w = *WertungPtr;
    if ((modus & PERMNTNULL_NULLWERTUNG) && w.RohPunkte <= 0.001) kann = false;
    if ((modus & PERMNTNULL_LANDUNG_75M) && w.WertungPunktr[1] <= -1.5) kann = false;
    if ((modus & PERMNTNULL_LOGGER) && w.WertungDurchg[2] <= -1.5) kann = false;
    if ((modus & PERMNTNULL_UEBERZEIT) && w.WertungDurchg[1] <= -1.5) kann = false;
  }
  WertungPtr->KannStreicherSein = kann;
  return kann;
}

WertungType* GetWertungPtr(const DurchgangType* DurchgangPtr, int TeilnehmerEdvNr) {
  if (!DurchgangPtr) return nullptr;
  for (const GruppeType& g : DurchgangPtr->GruppeRootPtr)
    for (const WertungLinkType& l : g.ErgebWertgLinkRootPtr)
      if (l.WertungPtr && l.EdvNr == TeilnehmerEdvNr) return l.WertungPtr;
  return nullptr;
}

void CalcWertungGruppe(WettbewerbType* WettbewerbPtr, GruppeType* GruppePtr,
                       DurchgangType* DurchgangPtr) {
  if (!WettbewerbPtr || !GruppePtr || !DurchgangPtr) return;
  for (WertungLinkType& l : GruppePtr->StartWertgLinkRootPtr) {
    WertungType* w = l.WertungPtr;
    if (!w) continue;
    w->RohPunkte = GetRegelRohPunkte(WettbewerbPtr, w, DurchgangPtr->Nr);
    GetWertungKannStreicherSein(WettbewerbPtr, w);
    if (std::fabs(w->RohPunkte) > 0.000001) DurchgangPtr->DurchgangGeflogen = true;
  }
  if (!WettbewerbPtr->DurchgangPromille) {
    for (WertungLinkType& l : GruppePtr->StartWertgLinkRootPtr)
      if (l.WertungPtr) l.WertungPtr->Punkte = l.WertungPtr->RohPunkte;
    return;
  }
  const double max = GruppeMaxRohPunkte(*GruppePtr);
  GruppePtr->MaxRohPunkte = max;
  for (WertungLinkType& l : GruppePtr->StartWertgLinkRootPtr) {
    WertungType* w = l.WertungPtr;
    if (!w) continue;
    if (w->RohPunkte <= 0.01 || max <= 0.01)
      w->Punkte = 0;
    else
      w->Punkte = L_ROUND_GetRound(w->RohPunkte * 1000 / max, WettbewerbPtr->AnzNachkomma);
  }
}

void CalcWertungDurchgang(WettbewerbType* WettbewerbPtr, DurchgangType* DurchgangPtr) {
  if (!WettbewerbPtr || !DurchgangPtr) return;
  for (GruppeType& g : DurchgangPtr->GruppeRootPtr)
    CalcWertungGruppe(WettbewerbPtr, &g, DurchgangPtr);
}

void CalcWertungVorrunden(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  for (DurchgangType& d : WettbewerbPtr->DurchgangRootPtr)
    if (d.Nr <= WettbewerbPtr->AnzVorrunden) CalcWertungDurchgang(WettbewerbPtr, &d);
}

void CalcAnzahlGeflogenerVorrunden(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  int n = 0;
  for (const DurchgangType& d : WettbewerbPtr->DurchgangRootPtr)
    if (d.Nr >= 1 && d.Nr <= WettbewerbPtr->AnzVorrunden && d.DurchgangGeflogen) ++n;
  WettbewerbPtr->AnzVorrundenGeflogen = n;
}

int CalcAnzahlTempGewerteteVorrunden(const WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return 1;
  const WettbewerbType& w = *WettbewerbPtr;
  const int n = w.AnzVorrundenGeflogen;
  const int streicher = w.AnzVorrunden - w.AnzGewDurchgaenge;
  const int ab = w.StreicherAbDurchg;
  // While rounds are still to be flown, drops only start once round `ab` is
  // flown, and never leave fewer than `ab` results counting.
  int gewertet =
      (n < w.AnzVorrunden && n >= ab) ? std::max(n - streicher, ab) : w.AnzGewDurchgaenge;
  return std::max(gewertet, 1);
}

int AnzahlGewerteteVorrunden(const WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return 0;
  const int geflogen = std::max(WettbewerbPtr->AnzVorrundenGeflogen, 0);
  return std::min(CalcAnzahlTempGewerteteVorrunden(WettbewerbPtr), geflogen);
}

void CalcPunkteVorrunden(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  WettbewerbType& w = *WettbewerbPtr;
  const int bis = VorrundenBis(w);

  // Every participant asks for his record in every preliminary round. One walk
  // over the rounds' result lists answers all of them and copies what the
  // total needs into a table, one row per round and one column per participant
  // number (a round's results land close together).
  const EdvNrIndex spalten(w.TeilnehmerRootPtr);
  const std::size_t breite = spalten.Anzahl();
  std::vector<RundenErgebnis> tabelle(breite * static_cast<std::size_t>(bis));
  std::array<bool, MAX_DURCHGAENGE + 1> rundeGesehen{};
  for (const DurchgangType& d : w.DurchgangRootPtr) {
    if (d.Nr < 1 || d.Nr > bis || rundeGesehen[static_cast<std::size_t>(d.Nr)]) continue;
    rundeGesehen[static_cast<std::size_t>(d.Nr)] = true;
    const std::size_t r = static_cast<std::size_t>(d.Nr - 1);
    for (const GruppeType& g : d.GruppeRootPtr)
      for (const WertungLinkType& l : g.ErgebWertgLinkRootPtr) {
        const WertungType* s = l.WertungPtr;
        if (!s) continue;
        const int spalte = spalten.Index(l.EdvNr);
        if (spalte < 0) continue;
        RundenErgebnis& e = tabelle[r * breite + static_cast<std::size_t>(spalte)];
        if (!e.Gefunden) {
          e.Gefunden = true;
          e.Gehoert = s->EdvNr == l.EdvNr;
          e.Wert = s->ErgebnisPunkte;
          e.KannStreicherSein = s->KannStreicherSein;
          e.Strafpunkte = s->Strafpunkte;
        }
        // A refly result may stand first in the round's results, but the
        // penalty was given on the regular flight.
        if (!e.Regulaer && s->ReflyOrder == 0) {
          e.Regulaer = true;
          e.Strafpunkte = s->Strafpunkte;
        }
      }
  }

  const int gewertet = std::min(CalcAnzahlTempGewerteteVorrunden(&w), MAX_DURCHGAENGE);
  for (TeilnehmerType& t : w.TeilnehmerRootPtr) {
    const RundenErgebnis* spalte = tabelle.data() + spalten.Index(t.EdvNr);
    std::array<PunkteTyp, MAX_DURCHGAENGE> punkte{};
    long long strafpunkte = 0;
    for (std::size_t r = 0; r < static_cast<std::size_t>(bis); ++r) {
      const RundenErgebnis& e = spalte[r * breite];
      if (!e.Gefunden || !e.Gehoert) continue;
      punkte[r] = {e.Wert, e.KannStreicherSein};
      strafpunkte += e.Strafpunkte;
    }
    OrdnePunkte(punkte);
    double summe = 0;
    for (int i = 0; i < gewertet; ++i)
      summe += punkte[static_cast<std::size_t>(i)].Wert;
    t.Punkte = summe - static_cast<double>(strafpunkte);
    t.StreicherPunkte = (gewertet < w.AnzVorrunden && gewertet < MAX_DURCHGAENGE)
                            ? punkte[static_cast<std::size_t>(gewertet)].Wert
                            : 0;
  }
}

void CalcPlatzVorrunden(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  Rangliste<TeilnehmerType> alle;
  Rangliste<TeilnehmerType> jugend;
  for (TeilnehmerType& t : WettbewerbPtr->TeilnehmerRootPtr) {
    t.PlatzNr = 0;
    t.PlatzNrJugend = 0;
    const Rangschluessel k{Hundertstel(t.Punkte), Hundertstel(t.StreicherPunkte)};
    alle.emplace_back(k, &t);
    if (t.Jugendlich) jugend.emplace_back(k, &t);
  }
  // A total below half a point has not earned a place.
  auto ohnePunkte = [](int, const TeilnehmerType& t) { return std::trunc(t.Punkte + 0.5) == 0; };
  Platziere(
      std::move(alle), [](TeilnehmerType& t) -> int& { return t.PlatzNr; }, ohnePunkte);
  Platziere(
      std::move(jugend), [](TeilnehmerType& t) -> int& { return t.PlatzNrJugend; }, ohnePunkte);
  for (TeilnehmerType& t : WettbewerbPtr->TeilnehmerRootPtr) {
    t.PlatzNrFlyOff = t.PlatzNr;
    t.PlatzNrFlyOffJugend = t.PlatzNrJugend;
  }
}

void CalcWertung(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr || !WettbewerbPtr->CalcWertung) return;
  WettbewerbType* w = WettbewerbPtr;
  w->CalcWertung = false;

  TVerkettungDurchgangForm::NeuVerkettungGruppen(w);
  CalcWertungVorrunden(w);
  CalcWertungRefly(w);
  CalcAnzahlGeflogenerVorrunden(w);
  CalcPunkteVorrunden(w);
  CalcPlatzVorrunden(w);

  // The qualification may move finalists into fly-off groups that do not
  // exist yet. After most changes nobody moves, and rebuilding every group
  // again would be wasted.
  const std::vector<int> vorher = Einteilung(*w);
  const std::vector<TeilnehmerType*> ausgeschieden = EinteilungFuerFlyOff(w);
  if (Einteilung(*w) != vorher) {
    TVerkettungDurchgangForm::NeuVerkettungGruppen(w);
    // The rebuild dropped the best raw points of the preliminary groups;
    // nothing else of theirs changed.
    if (w->DurchgangPromille)
      for (DurchgangType& d : w->DurchgangRootPtr)
        if (d.Nr <= w->AnzVorrunden)
          for (GruppeType& g : d.GruppeRootPtr)
            g.MaxRohPunkte = GruppeMaxRohPunkte(g);
  }

  CalcWertungFlyOff(w);
  CalcWertungReflyFlyOff(w);
  CalcPunkteFlyOff(w);
  CalcPlatzFlyOff(w);
  CalcExportpunkte(w);
  CalcWertungTeam(w);

  TSortDataForm::SortAll(w);
  // Told only now, with every list complete, should the message let the
  // window draw them.
  WarnungFlyOffVerlassen(ausgeschieden);
}

} // namespace TCalcWertungForm
