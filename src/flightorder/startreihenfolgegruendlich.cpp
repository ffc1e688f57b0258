#include "flightorder/startreihenfolgegruendlich.h"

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
      }
      r.Gruppen.push_back(std::move(mitglieder));
      r.Knoten.push_back(std::move(knoten));
    }
    if (r.Gruppen.size() >= 2) runden_.push_back(std::move(r));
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
  // The start slots stay where they are: q flies p's slot and p flies q's.
  SortTeilnType* a = r.Knoten[static_cast<std::size_t>(ga)][static_cast<std::size_t>(ka)];
  SortTeilnType* b = r.Knoten[static_cast<std::size_t>(gb)][static_cast<std::size_t>(kb)];
  std::swap(a->TeilnPtr, b->TeilnPtr);
  std::swap(a->TeamSchutz, b->TeamSchutz);
  std::swap(a->OrdnungsNr, b->OrdnungsNr);
  std::swap(a->TabIdx, b->TabIdx);
}

void GruendlicheSuche::Suchen(long long MaxSchritte, const std::function<bool()>& Aufhoeren) {
  if (runden_.empty()) return;
  auto zahl = [this](std::size_t k) {
    return static_cast<std::size_t>(zufall_() % static_cast<std::uint64_t>(k));
  };
  for (;;) {
    if (MaxSchritte > 0 && schritte_ >= MaxSchritte) return;
    if ((schritte_ & 255) == 0 && Aufhoeren && Aufhoeren()) return;
    ++schritte_;
    // A random pilot of a random round against every pilot of another group:
    // the best swap is made when it lowers the rating.
    Runde& r = runden_[zahl(runden_.size())];
    const std::size_t ga = zahl(r.Gruppen.size());
    std::size_t gb = zahl(r.Gruppen.size() - 1);
    if (gb >= ga) ++gb;
    const auto& A = r.Gruppen[ga];
    const auto& B = r.Gruppen[gb];
    if (A.empty() || B.empty()) continue;
    const int p = A[zahl(A.size())];
    long long beste = 0;
    int bester = -1;
    for (int q : B) {
      int konflikte = 0;
      const long long d = Aenderung(r, p, static_cast<int>(ga), q, static_cast<int>(gb), konflikte);
      if (konflikte <= 0 && d < beste) {
        beste = d;
        bester = q;
      }
    }
    if (bester < 0) continue;
    Tauschen(r, p, bester);
    bewertung_ += beste;
  }
}
