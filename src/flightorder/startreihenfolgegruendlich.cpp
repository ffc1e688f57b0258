#include "flightorder/startreihenfolgegruendlich.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "flightorder/startreihenfolgebewertung.h"
#include "model/wettbewerb.h"

GruendlicheSuche::GruendlicheSuche(WettbewerbType* Wettbewerb, SortDrchgListe& Modell,
                                   const TeamGroupListe& TeamGruppen,
                                   const std::function<bool(int DurchgangNr)>& Veraenderbar,
                                   std::uint64_t Seed)
    : zufall_(Seed) {
  if (!Wettbewerb) return;
  StartBewertTabelle tab(Wettbewerb->TeilnehmerRootPtr);
  TStartreihenfolgeBewertungForm::DurchgangBewertung(tab, Modell, Wettbewerb->TeilnehmerRootPtr,
                                                     TeamGruppen);
  const int n = tab.AnzahlTeilnehmer();
  n_ = static_cast<std::size_t>(n);
  treffen_.assign(n_ * n_, 0);
  gewicht_.assign(n_ * n_, 0);
  auto kosten = [](const StartBewertTabelle::Eintrag* e) {
    if (!e) return 0;
    return (e->Kanal ? BEWERT_KANAL : 0) + (e->TeamschutzHelfer ? BEWERT_TEAMSCHUTZ_HELFER : 0) +
           (e->TeamschutzPilot ? BEWERT_TEAMSCHUTZ_PILOT : 0);
  };
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b)
      if (a != b) {
        gewicht_[static_cast<std::size_t>(a) * n_ + b] =
            kosten(tab.Search(a, b)) + kosten(tab.Search(b, a));
        if (const StartBewertTabelle::Eintrag* e = tab.Search(a, b))
          treffen_[static_cast<std::size_t>(a) * n_ + b] = e->AnzDoppelTeilnahmen;
      }
  vorher_ = TStartreihenfolgeBewertungForm::BewerteFertigenDurchgang(tab);
  bewertung_ = vorher_;

  for (SortDrchgType* d = Modell.get(); d; d = d->next) {
    if (!Veraenderbar(d->DurchgangNr)) continue;
    Runde r;
    r.Wo.assign(n_, {-1, -1});
    r.Daten.resize(n_);
    for (SortGroupType* g = d->GroupRootPtr.get(); g; g = g->next) {
      std::vector<int> mitglieder;
      std::vector<SortTeilnType*> knoten;
      for (SortTeilnType* t = g->TeilnRootPtr.get(); t; t = t->next) {
        const int i = tab.Index(*t);
        // Somebody the table does not know cannot be rated, so he stays put.
        if (i < 0 || r.Wo[static_cast<std::size_t>(i)].first >= 0) continue;
        r.Wo[static_cast<std::size_t>(i)] = {static_cast<int>(r.Gruppen.size()),
                                             static_cast<int>(mitglieder.size())};
        mitglieder.push_back(i);
        knoten.push_back(t);
        Knotendaten& daten = r.Daten[static_cast<std::size_t>(i)];
        daten.TeilnPtr = t->TeilnPtr;
        daten.TeamSchutz = t->TeamSchutz;
        daten.OrdnungsNr = t->OrdnungsNr;
        daten.TabIdx = t->TabIdx;
      }
      r.Gruppen.push_back(std::move(mitglieder));
      r.Knoten.push_back(std::move(knoten));
    }
    if (r.Gruppen.size() >= 2) runden_.push_back(std::move(r));
  }
  festeTreffen_ = treffen_;
  for (const Runde& r : runden_)
    for (const auto& g : r.Gruppen)
      for (int a : g)
        for (int b : g)
          if (a != b) --festeTreffen_[static_cast<std::size_t>(a) * n_ + b];
  for (const Runde& r : runden_)
    besteGruppen_.push_back(r.Gruppen);
}

void GruendlicheSuche::ZumBesten() {
  treffen_ = festeTreffen_;
  for (std::size_t i = 0; i < runden_.size(); ++i) {
    Runde& r = runden_[i];
    r.Gruppen = besteGruppen_[i];
    for (std::size_t g = 0; g < r.Gruppen.size(); ++g)
      for (std::size_t k = 0; k < r.Gruppen[g].size(); ++k) {
        const int a = r.Gruppen[g][k];
        r.Wo[static_cast<std::size_t>(a)] = {static_cast<int>(g), static_cast<int>(k)};
        for (int b : r.Gruppen[g])
          if (a != b) ++M(a, b);
      }
  }
}

// The start slots stay with the places: whoever takes a place flies its slot.
void GruendlicheSuche::InsModell() {
  for (Runde& r : runden_)
    for (std::size_t g = 0; g < r.Gruppen.size(); ++g)
      for (std::size_t k = 0; k < r.Gruppen[g].size(); ++k) {
        const Knotendaten& d = r.Daten[static_cast<std::size_t>(r.Gruppen[g][k])];
        SortTeilnType* t = r.Knoten[g][k];
        t->TeilnPtr = d.TeilnPtr;
        t->TeamSchutz = d.TeamSchutz;
        t->OrdnungsNr = d.OrdnungsNr;
        t->TabIdx = d.TabIdx;
      }
}

// The rating share of one unordered pair meeting m times: m^4 for each of the
// two ordered entries, and the conflict cost per meeting.
long long GruendlicheSuche::Paarkosten(int a, int b, int m) const {
  const long long mm = m;
  return 2 * mm * mm * mm * mm + mm * W(a, b);
}

// What swapping p (group ga) with q (group gb) changes in the rating; the
// change in conflict meetings goes to Konflikte.
long long GruendlicheSuche::Aenderung(const Runde& r, int p, int ga, int q, int gb,
                                      int& Konflikte) const {
  long long d = 0;
  Konflikte = 0;
  auto paar = [&](int a, int b, int plus) {
    const int m = M(a, b);
    d += Paarkosten(a, b, m + plus) - Paarkosten(a, b, m);
    if (W(a, b) > 0) Konflikte += plus;
  };
  for (int x : r.Gruppen[static_cast<std::size_t>(ga)]) {
    if (x == p) continue;
    paar(p, x, -1);
    paar(q, x, +1);
  }
  for (int y : r.Gruppen[static_cast<std::size_t>(gb)]) {
    if (y == q) continue;
    paar(q, y, -1);
    paar(p, y, +1);
  }
  return d;
}

void GruendlicheSuche::Tauschen(Runde& r, int p, int q) {
  const auto [ga, ka] = r.Wo[static_cast<std::size_t>(p)];
  const auto [gb, kb] = r.Wo[static_cast<std::size_t>(q)];
  auto& A = r.Gruppen[static_cast<std::size_t>(ga)];
  auto& B = r.Gruppen[static_cast<std::size_t>(gb)];
  for (int x : A)
    if (x != p) {
      --M(p, x), --M(x, p);
      ++M(q, x), ++M(x, q);
    }
  for (int y : B)
    if (y != q) {
      --M(q, y), --M(y, q);
      ++M(p, y), ++M(y, p);
    }
  A[static_cast<std::size_t>(ka)] = q;
  B[static_cast<std::size_t>(kb)] = p;
  r.Wo[static_cast<std::size_t>(p)] = {gb, kb};
  r.Wo[static_cast<std::size_t>(q)] = {ga, ka};
}

// Annealing in cycles: each cycle starts from the best assignment found so
// far with a temperature that falls from warm to cold, so that the search
// also takes swaps that cost a little and gets out of a local minimum. Only
// the best assignment seen goes into the model, so the result is never worse
// than the start. The cycles count steps, not time, so a fixed number of
// steps repeats exactly.
void GruendlicheSuche::Suchen(long long MaxSchritte, const std::function<bool()>& Aufhoeren) {
  if (runden_.empty()) return;
  constexpr long long ZYKLUS = 1 << 23;
  // Warm enough to let a pair meet once more than the average pair does:
  // half the cost of that step at the field's mean number of meetings.
  long long summe = 0, flieger = 0;
  for (std::size_t a = 0; a < n_; ++a) {
    long long zeile = 0;
    for (std::size_t b = 0; b < n_; ++b)
      zeile += treffen_[a * n_ + b];
    summe += zeile;
    flieger += zeile > 0;
  }
  const double mittel =
      flieger > 1 ? static_cast<double>(summe) / static_cast<double>(flieger * (flieger - 1)) : 0;
  const double WARM = std::max(2.0, std::pow(mittel + 1, 4) - std::pow(mittel, 4));
  const double KALT = std::max(0.3, WARM / 60);
  auto zahl = [this](std::size_t k) {
    return static_cast<std::size_t>(zufall_() % static_cast<std::uint64_t>(k));
  };
  long long beste = bewertung_;
  double temperatur = WARM;
  for (;;) {
    if (MaxSchritte > 0 && schritte_ >= MaxSchritte) break;
    if ((schritte_ & 255) == 0) {
      if (Aufhoeren && Aufhoeren()) break;
      const long long pos = schritte_ % ZYKLUS;
      if (pos == 0 && schritte_ > 0) {
        ZumBesten();
        bewertung_ = beste;
      }
      temperatur = WARM * std::pow(KALT / WARM, static_cast<double>(pos) / ZYKLUS);
    }
    ++schritte_;
    Runde& r = runden_[zahl(runden_.size())];
    const std::size_t ga = zahl(r.Gruppen.size());
    std::size_t gb = zahl(r.Gruppen.size() - 1);
    if (gb >= ga) ++gb;
    const auto& A = r.Gruppen[ga];
    const auto& B = r.Gruppen[gb];
    if (A.empty() || B.empty()) continue;
    const int p = A[zahl(A.size())];
    const int q = B[zahl(B.size())];
    int konflikte = 0;
    const long long d = Aenderung(r, p, static_cast<int>(ga), q, static_cast<int>(gb), konflikte);
    if (konflikte > 0) continue;
    const double u = static_cast<double>(zufall_() >> 11) * 0x1.0p-53;
    if (d > 0 && u >= std::exp(-static_cast<double>(d) / temperatur)) continue;
    Tauschen(r, p, q);
    bewertung_ += d;
    if (bewertung_ < beste) {
      beste = bewertung_;
      for (std::size_t i = 0; i < runden_.size(); ++i)
        besteGruppen_[i] = runden_[i].Gruppen;
    }
  }
  ZumBesten();
  bewertung_ = beste;
  InsModell();
}
