#include "flightorder/startreihenfolgegruendlich.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <utility>

#include "flightorder/startreihenfolgebewertung.h"
#include "flightorder/startreihenfolgestruktur.h"
#include "model/wettbewerb.h"

GruendlicheSuche::GruendlicheSuche(WettbewerbType* Wettbewerb, SortDrchgListe& Modell,
                                   const TeamGroupListe& TeamGruppen,
                                   const std::function<bool(int DurchgangNr)>& Veraenderbar,
                                   std::uint64_t Seed, const SortDrchgListe* Bestand)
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
  if (Bestand) {
    // The rounds that stay count as the competition has them, not as the
    // candidate drew them for its own use.
    std::vector<int> fest(n_ * n_, 0);
    for (const SortDrchgType* d = Bestand->get(); d; d = d->next) {
      if (Veraenderbar(d->DurchgangNr)) continue;
      for (const SortGroupType* g = d->GroupRootPtr.get(); g; g = g->next)
        for (const SortTeilnType* a = g->TeilnRootPtr.get(); a; a = a->next)
          for (const SortTeilnType* b = a->next; b; b = b->next) {
            const int ia = tab.Index(*a), ib = tab.Index(*b);
            if (ia < 0 || ib < 0 || ia == ib) continue;
            ++fest[static_cast<std::size_t>(ia) * n_ + static_cast<std::size_t>(ib)];
            ++fest[static_cast<std::size_t>(ib) * n_ + static_cast<std::size_t>(ia)];
          }
    }
    festeTreffen_ = fest;
    ZumBesten();
    vorher_ = 0;
    for (std::size_t a = 0; a < n_; ++a)
      for (std::size_t b = a + 1; b < n_; ++b)
        vorher_ += Paarkosten(static_cast<int>(a), static_cast<int>(b), treffen_[a * n_ + b]);
    bewertung_ = vorher_;
  }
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
void GruendlicheSuche::Suchen(long long MaxSchritte, const std::function<bool()>& Aufhoeren,
                              std::optional<std::chrono::steady_clock::time_point> Ende) {
  fortschritt_ = 0;
  if (!SuchenStrukturiert(MaxSchritte, Aufhoeren, Ende)) {
    auto stopp = [&] {
      return (Aufhoeren && Aufhoeren()) || (Ende && std::chrono::steady_clock::now() >= *Ende);
    };
    SuchenEinfach(MaxSchritte, stopp);
  }
  fortschritt_ = 1;
}

void GruendlicheSuche::SuchenEinfach(long long MaxSchritte,
                                     const std::function<bool()>& Aufhoeren) {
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

bool GruendlicheSuche::SuchenStrukturiert(
    long long MaxSchritte, const std::function<bool()>& Aufhoeren,
    std::optional<std::chrono::steady_clock::time_point> Ende) {
  namespace S = StartreihenfolgeStruktur;
  using Uhr = std::chrono::steady_clock;
  if (runden_.empty()) return false;
  // Every round that may change must hold the same pilots in the same number
  // of groups; otherwise the plain search does what it can.
  std::vector<int> pilot;
  std::vector<int> lokal(n_, -1);
  for (const auto& g : runden_[0].Gruppen)
    for (int a : g) {
      lokal[static_cast<std::size_t>(a)] = static_cast<int>(pilot.size());
      pilot.push_back(a);
    }
  const int m = static_cast<int>(pilot.size());
  const int G = static_cast<int>(runden_[0].Gruppen.size());
  if (m < 2 || G < 2) return false;
  const auto M = static_cast<std::size_t>(m);
  S::Auslosung start;
  start.n = m;
  start.G = G;
  for (const Runde& r : runden_) {
    if (static_cast<int>(r.Gruppen.size()) != G) return false;
    std::vector<int> z(M, -1);
    int zahl = 0;
    for (std::size_t g = 0; g < r.Gruppen.size(); ++g)
      for (int a : r.Gruppen[g]) {
        const int i = lokal[static_cast<std::size_t>(a)];
        if (i < 0) return false;
        z[static_cast<std::size_t>(i)] = static_cast<int>(g);
        ++zahl;
      }
    if (zahl != m) return false;
    start.Gruppe.push_back(std::move(z));
  }
  const int R = static_cast<int>(runden_.size());
  std::vector<int> gewicht(M * M, 0), fest(M * M, 0);
  std::vector<std::pair<int, int>> verboten;
  for (std::size_t i = 0; i < M; ++i)
    for (std::size_t j = 0; j < M; ++j) {
      const std::size_t a = static_cast<std::size_t>(pilot[i]),
                        b = static_cast<std::size_t>(pilot[j]);
      gewicht[i * M + j] = gewicht_[a * n_ + b];
      fest[i * M + j] = festeTreffen_[a * n_ + b];
      if (i < j && gewicht[i * M + j] > 0)
        verboten.emplace_back(static_cast<int>(i), static_cast<int>(j));
    }
  const long long startwert = S::Bewerten(start, gewicht, fest);

  S::Budget gesamt;
  gesamt.Schritte = MaxSchritte;
  gesamt.Beginn = Uhr::now();
  if (Ende) gesamt.Ende = *Ende;
  long long verbraucht = 0;
  auto fortschritt = [&] {
    double f = 0;
    if (gesamt.Schritte > 0)
      f = static_cast<double>(verbraucht) / static_cast<double>(gesamt.Schritte);
    else if (gesamt.Zeitlich() && gesamt.Ende > gesamt.Beginn)
      f = std::chrono::duration<double>(Uhr::now() - gesamt.Beginn).count() /
          std::chrono::duration<double>(gesamt.Ende - gesamt.Beginn).count();
    fortschritt_ = std::clamp(f, 0.0, 1.0);
  };
  gesamt.Stopp = [&] {
    fortschritt();
    return Aufhoeren && Aufhoeren();
  };
  // Phases share what is left: a phase gets its weight over the weights
  // still to come, so steps a phase did not need go to the later ones.
  auto phase = [&](double w, double rest, S::Budget& b) {
    b = gesamt;
    const double anteil = rest > 0 ? std::min(1.0, w / rest) : 1.0;
    if (gesamt.Schritte > 0) {
      const long long uebrig = gesamt.Schritte - verbraucht;
      b.Schritte = static_cast<long long>(std::llround(static_cast<double>(uebrig) * anteil));
      if (b.Schritte <= 0) return false;
    }
    if (gesamt.Zeitlich()) {
      const auto jetzt = Uhr::now();
      if (jetzt >= gesamt.Ende) return false;
      b.Beginn = jetzt;
      b.Ende = jetzt + std::chrono::duration_cast<Uhr::duration>((gesamt.Ende - jetzt) * anteil);
    }
    return !(Aufhoeren && Aufhoeren());
  };

  struct Kandidat {
    const char* Name;
    S::Auslosung A;
    int Feste = 0; // rounds of the structure that the first pass keeps
  };
  std::vector<Kandidat> kandidaten;
  kandidaten.push_back({"Standard", start, 0});
  const bool ausgewogen = S::Ausgewogen(start);
  // Weights of the phases: a tabu search for each symmetric draw, a local
  // search for each candidate, and more of it for the best one.
  // Tabu searches over pilot swaps, for the best symmetric draw before it
  // takes the protected pairs (the largest share: that is what gets a
  // structured draw off its plateau) and for the best draw at the end.
  constexpr double TABU = 1.0, VORTABU = 3.0, KANDIDAT = 1.0, NACHARBEIT = 1.0, NACHTABU = 1.0;
  constexpr std::size_t VORTABUS = 2;
  const bool symmetrisch = ausgewogen && m % G == 0 && m / G >= 2;
  // Symmetric draws over Z_G, and over the largest other divisor of G, with
  // and without a round that is the class partition.
  struct Symmetrie {
    int q;
    bool Klassenrunde;
  };
  std::vector<Symmetrie> symmetrien;
  if (symmetrisch) {
    std::vector<int> qs{G};
    for (int d = G - 1; d >= 3; --d)
      if (G % d == 0) {
        qs.push_back(d);
        break;
      }
    for (int q : qs) {
      symmetrien.push_back({q, false});
      if (m / q == G && R >= 2) symmetrien.push_back({q, true});
    }
  }
  std::optional<S::Auslosung> ebene = ausgewogen ? S::AffineEbene(m, G, R) : std::nullopt;
  const double anzahl =
      1 + (ebene ? 1 : 0) + static_cast<double>(symmetrien.size()) + (symmetrien.empty() ? 0 : 1);
  double rest = TABU * static_cast<double>(symmetrien.size()) +
                VORTABU * static_cast<double>(std::min(symmetrien.size(), VORTABUS)) +
                KANDIDAT * anzahl + NACHARBEIT + NACHTABU;
  auto umbenannt = [&](const S::Auslosung& a) {
    const std::vector<int> platz = S::Umbenennen(a, verboten, zufall_, 1000000);
    S::Auslosung b = a;
    for (std::size_t r = 0; r < a.Gruppe.size(); ++r)
      for (std::size_t p = 0; p < M; ++p)
        b.Gruppe[r][p] = a.Gruppe[r][static_cast<std::size_t>(platz[p])];
    return b;
  };
  if (ebene) {
    // Relabel the design's rounds first, then add the missing ones around
    // the protected pairs.
    const int feste = static_cast<int>(ebene->Gruppe.size());
    S::Auslosung a = umbenannt(*ebene);
    S::Auffuellen(a, R, zufall_, gewicht);
    kandidaten.push_back({"Ebene", std::move(a), feste < R ? feste : 0});
  }
  std::vector<std::pair<const Symmetrie*, S::Auslosung>> symmetrische;
  for (const Symmetrie& y : symmetrien) {
    S::Budget b;
    if (!phase(TABU, rest, b)) break;
    rest -= TABU;
    std::optional<S::Auslosung> a =
        S::SymmetrischeAuslosung(m, G, y.q, R, y.Klassenrunde, zufall_, b, &verbraucht);
    if (a && S::Ausgewogen(*a)) symmetrische.emplace_back(&y, std::move(*a));
  }
  std::optional<S::Auslosung> getauscht;
  long long getauschtWert = 0;
  {
    // The best two symmetric draws leave their plateaus by pilot swaps
    // before the protected pairs are placed: every pair is still free to
    // meet, and the pairs the better draw never puts together take the
    // protected ones. Two, because a matrix search cut short may leave the
    // draw that swaps best behind another one.
    std::vector<long long> wert;
    for (const auto& [y, a] : symmetrische)
      wert.push_back(S::Bewerten(a, {}, {}));
    std::vector<std::size_t> folge(wert.size());
    std::iota(folge.begin(), folge.end(), 0);
    std::stable_sort(folge.begin(), folge.end(),
                     [&](std::size_t a, std::size_t b) { return wert[a] < wert[b]; });
    const std::size_t zahl = std::min(folge.size(), VORTABUS);
    for (std::size_t k = 0; k < zahl; ++k) {
      S::Budget b;
      if (phase(VORTABU, rest, b)) {
        const std::size_t i = folge[k];
        S::Feinsuche frei(symmetrische[i].second, {}, {},
                          std::vector<bool>(static_cast<std::size_t>(R), true));
        verbraucht += frei.Tabu(b, zufall_);
        if (frei.Bewertung() < wert[i] && (!getauscht || frei.Bewertung() < getauschtWert)) {
          getauscht = frei.Beste();
          getauschtWert = frei.Bewertung();
        }
      }
      rest -= VORTABU;
    }
    rest -= VORTABU * static_cast<double>(std::min(symmetrien.size(), VORTABUS) - zahl);
  }
  for (const auto& [y, a] : symmetrische)
    kandidaten.push_back(
        {y->Klassenrunde ? "symmetrisch mit Klassenrunde" : "symmetrisch", umbenannt(a), 0});
  // The swapped draw is less regular, so its protected pairs may not all
  // find a pair that never meets; the symmetric draw it came from stays a
  // candidate beside it.
  if (getauscht)
    kandidaten.push_back({"symmetrisch, getauscht", umbenannt(*getauscht), 0});
  else if (!symmetrien.empty())
    rest -= KANDIDAT;
  // Each candidate gets its share; the best one found gets the rest.
  std::vector<std::unique_ptr<S::Feinsuche>> suchen;
  for (Kandidat& k : kandidaten) {
    auto f = std::make_unique<S::Feinsuche>(k.A, gewicht, fest,
                                            std::vector<bool>(k.A.Gruppe.size(), true));
    const double mu = f->MittlereTreffen();
    const double warm = std::max(2.0, std::pow(mu + 1, 4) - std::pow(mu, 4));
    const double kalt = std::max(0.3, warm / 60);
    S::Budget b;
    if (phase(KANDIDAT, rest, b)) {
      if (k.Feste > 0) {
        // The design's rounds are as good as it gets; first fit the others
        // to them, then let everything move.
        std::vector<bool> v(k.A.Gruppe.size(), false);
        for (std::size_t r = static_cast<std::size_t>(k.Feste); r < v.size(); ++r)
          v[r] = true;
        f->SetVeraenderbar(v);
        S::Budget b1 = b.Teil(0, 0.5), b2 = b.Teil(0.5, 1);
        if (b.Schritte > 0) b2.Schritte = b.Schritte - b1.Schritte;
        const long long s1 = f->Suchen(b1, warm, kalt, zufall_);
        verbraucht += s1;
        f->SetVeraenderbar(std::vector<bool>(k.A.Gruppe.size(), true));
        if (b.Schritte > 0) b2.Schritte = b.Schritte - s1;
        if (b.Schritte <= 0 || b2.Schritte > 0)
          verbraucht += f->Suchen(b2, kalt * 4, kalt, zufall_);
      } else {
        const double w0 = k.A.Gruppe == start.Gruppe ? warm : warm / 2;
        verbraucht += f->Suchen(b, w0, kalt, zufall_);
      }
    }
    rest -= KANDIDAT;
    suchen.push_back(std::move(f));
  }
  std::size_t wahl = 0;
  for (std::size_t i = 1; i < suchen.size(); ++i)
    if (suchen[i]->Bewertung() < suchen[wahl]->Bewertung()) wahl = i;
  {
    // Ends early when no pilot meets anyone too often; the annealing after
    // it gets what is left.
    S::Budget b;
    if (phase(NACHTABU, rest, b)) verbraucht += suchen[wahl]->Tabu(b, zufall_);
    rest -= NACHTABU;
  }
  {
    S::Budget b;
    if (phase(NACHARBEIT, rest, b)) {
      const double mu = suchen[wahl]->MittlereTreffen();
      const double warm = std::max(2.0, std::pow(mu + 1, 4) - std::pow(mu, 4));
      const double kalt = std::max(0.3, warm / 60);
      // A few cycles from the best draw, each from warm to cold.
      constexpr int ZYKLEN = 4;
      for (int z = 0; z < ZYKLEN; ++z) {
        S::Budget c = b.Teil(static_cast<double>(z) / ZYKLEN, static_cast<double>(z + 1) / ZYKLEN);
        if (b.Schritte > 0)
          c.Schritte = z + 1 < ZYKLEN ? b.Schritte / ZYKLEN
                                      : b.Schritte - (b.Schritte / ZYKLEN) * (ZYKLEN - 1);
        verbraucht += suchen[wahl]->Suchen(c, warm / 4, kalt, zufall_);
      }
    }
    rest -= NACHARBEIT;
  }
  schritte_ = verbraucht;
  fortschritt_ = 1;
  const long long ergebnis = suchen[wahl]->Bewertung();
  if (ergebnis >= startwert) return true;
  herkunft_ = kandidaten[wahl].Name;
  bewertung_ = vorher_ + (ergebnis - startwert);

  // Into the rounds: every group of the draw goes to a group of the model
  // with as many places, so the places and their start slots stay.
  const S::Auslosung& beste = suchen[wahl]->Beste();
  for (std::size_t ri = 0; ri < runden_.size(); ++ri) {
    Runde& r = runden_[ri];
    std::vector<std::vector<int>> neu(static_cast<std::size_t>(G));
    for (std::size_t p = 0; p < M; ++p)
      neu[static_cast<std::size_t>(beste.Gruppe[ri][p])].push_back(pilot[p]);
    std::vector<std::size_t> ziel(static_cast<std::size_t>(G));
    bool gleich = true;
    for (std::size_t g = 0; g < neu.size(); ++g)
      gleich = gleich && neu[g].size() == r.Gruppen[g].size();
    std::iota(ziel.begin(), ziel.end(), 0);
    if (!gleich) {
      std::vector<std::size_t> von(ziel), nach(ziel);
      std::stable_sort(von.begin(), von.end(),
                       [&](std::size_t a, std::size_t b) { return neu[a].size() > neu[b].size(); });
      std::stable_sort(nach.begin(), nach.end(), [&](std::size_t a, std::size_t b) {
        return r.Gruppen[a].size() > r.Gruppen[b].size();
      });
      for (std::size_t i = 0; i < von.size(); ++i)
        ziel[von[i]] = nach[i];
    }
    for (std::size_t g = 0; g < neu.size(); ++g) {
      auto& x = r.Gruppen[ziel[g]];
      x = neu[g];
      for (std::size_t k = 0; k < x.size(); ++k)
        r.Wo[static_cast<std::size_t>(x[k])] = {static_cast<int>(ziel[g]), static_cast<int>(k)};
    }
  }
  for (std::size_t i = 0; i < runden_.size(); ++i)
    besteGruppen_[i] = runden_[i].Gruppen;
  ZumBesten();
  InsModell();
  return true;
}
