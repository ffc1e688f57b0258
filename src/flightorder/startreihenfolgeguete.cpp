/*
 * Measures a finished draw and leaves the model as it is. The rating table is filled from the
 * model first; the rating, the counts of how often pairs meet and the conflicts are then looked up
 * in it. One walk over rounds and groups, in number order, gathers conflicts, group sizes and the
 * sum of meetings. That sum gives the even-spread bound, the sizes the sharper one, so both bounds
 * come last.
 */
#include "flightorder/startreihenfolgeguete.h"

#include <algorithm>

#include "flightorder/startreihenfolgebewertung.h"
#include "flightorder/startreihenfolgestruktur.h"
#include "model/datadef.h"
#include "model/datakanal.h"
#include "model/datateilnehmer.h"
#include "model/wettbewerb.h"

// Fourth powers grow ever faster, so the sum is smallest when counts differ by at most one: r
// ordered pairs meet q + 1 times, the rest q times. With n = 4 and 30 meetings there are 12 pairs,
// q = 2 and r = 6, giving 6 * 16 + 6 * 81 = 582.
long long StartreihenfolgeSchranke(long long n, long long Begegnungen) {
  const long long paare = n * (n - 1);
  if (paare <= 0) return 0;
  const long long q = Begegnungen / paare, r = Begegnungen % paare;
  const long long q4 = q * q * q * q, q14 = (q + 1) * (q + 1) * (q + 1) * (q + 1);
  return (paare - r) * q4 + r * q14;
}

StartreihenfolgeGuete GueteErmitteln(WettbewerbType* Wettbewerb, const SortDrchgListe& Modell,
                                     const TeamGroupListe& TeamGruppen) {
  StartreihenfolgeGuete g;
  if (!Wettbewerb) return g;
  StartBewertTabelle tab(Wettbewerb->TeilnehmerRootPtr);
  TStartreihenfolgeBewertungForm::DurchgangBewertung(tab, Modell, Wettbewerb->TeilnehmerRootPtr,
                                                     TeamGruppen);
  g.AnzahlTeilnehmer = TDataTeilnehmerForm::GetTeilnehmerAnzahl(Wettbewerb->TeilnehmerRootPtr);
  g.Bewertung = TStartreihenfolgeBewertungForm::BewerteFertigenDurchgang(tab);

  // Table rows without a number or last name are left out; they would otherwise swell the count of
  // pairs that never meet.
  std::vector<int> fliegen;
  for (int i = 0; i < tab.AnzahlTeilnehmer(); ++i) {
    const TeilnehmerType* t = tab.Teilnehmer(i);
    if (t->EdvNr > 0 && !t->Name.NachnameStr.empty()) fliegen.push_back(i);
  }
  for (std::size_t x = 0; x < fliegen.size(); ++x)
    for (std::size_t y = x + 1; y < fliegen.size(); ++y) {
      // No entry means the pair never met and counts under 0. The vector grows only as far as the
      // highest count found.
      const StartBewertTabelle::Eintrag* e = tab.Search(fliegen[x], fliegen[y]);
      const std::size_t k = e ? e->AnzDoppelTeilnahmen : 0;
      if (g.Begegnungen.size() <= k) g.Begegnungen.resize(k + 1);
      ++g.Begegnungen[k];
    }

  std::vector<const SortDrchgType*> runden;
  for (const SortDrchgType* d = Modell.get(); d; d = d->next)
    runden.push_back(d);
  std::sort(runden.begin(), runden.end(), [](const SortDrchgType* a, const SortDrchgType* b) {
    return a->DurchgangNr < b->DurchgangNr;
  });
  auto name = [](const TeilnehmerType* t) {
    return TDataDefForm::CnvNameTypToNameStr(&t->Name, true);
  };
  for (const SortDrchgType* d : runden) {
    std::vector<const SortGroupType*> gruppen;
    for (const SortGroupType* x = d->GroupRootPtr.get(); x; x = x->next)
      gruppen.push_back(x);
    std::sort(gruppen.begin(), gruppen.end(), [](const SortGroupType* a, const SortGroupType* b) {
      return a->GruppeNr < b->GruppeNr;
    });
    StartreihenfolgeGuete::Runde runde;
    runde.DurchgangNr = d->DurchgangNr;
    for (const SortGroupType* x : gruppen) {
      runde.Gruppengroessen.push_back(x->Anzahl);
      // Ordered meetings, to match the n * (n - 1) pairs of the bound: a group of 5 adds 20.
      g.Begegnungsumme += static_cast<long long>(x->Anzahl) * (x->Anzahl - 1);
      for (const SortTeilnType* a = x->TeilnRootPtr.get(); a; a = a->next)
        for (const SortTeilnType* b = a->next; b; b = b->next) {
          const int ai = tab.Index(*a), bi = tab.Index(*b);
          const StartBewertTabelle::Eintrag* ab = tab.Search(ai, bi);
          const StartBewertTabelle::Eintrag* ba = tab.Search(bi, ai);
          // Protection has a direction, so both entries are asked; two pilots protected from each
          // other give two conflicts.
          if (ab && ab->TeamschutzPilot)
            g.Teamschutzkonflikte.push_back(
                {d->DurchgangNr, x->GruppeNr, name(a->TeilnPtr), name(b->TeilnPtr), {}});
          if (ba && ba->TeamschutzPilot)
            g.Teamschutzkonflikte.push_back(
                {d->DurchgangNr, x->GruppeNr, name(b->TeilnPtr), name(a->TeilnPtr), {}});
          // One direction is enough here: a shared channel is listed once per pair.
          if (ab && ab->Kanal)
            g.Kanalkonflikte.push_back({d->DurchgangNr, x->GruppeNr, name(a->TeilnPtr),
                                        name(b->TeilnPtr),
                                        TDataKanalForm::Format24GHzKanalStr(
                                            TDataKanalForm::GetKanalTeilnehmer(a->TeilnPtr))});
        }
    }
    g.Runden.push_back(std::move(runde));
  }
  g.Schranke = StartreihenfolgeSchranke(g.AnzahlTeilnehmer, g.Begegnungsumme);
  std::vector<std::vector<int>> groessen;
  for (const auto& r : g.Runden)
    groessen.push_back(r.Gruppengroessen);
  g.SchrankeScharf =
      std::max(g.Schranke, StartreihenfolgeStruktur::Schranke(g.AnzahlTeilnehmer, groessen));
  return g;
}
