/*
 * Checks that one lookup object per round gives the same results as the search through the groups.
 * Two equal competitions are built and damaged alike; each one is then queried by its own method
 * for every pilot and round, first without and then with the flag for new records. The answers are
 * compared call by call, and the complete state once all calls are done, so differing side effects
 * show up too.
 */
#include "output/wertungendurchgang.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "model/datadurchgang.h"
#include "model/datawertung.h"
#include "model/wettbewerb.h"
#include "persistence/demowettbewerb.h"
#include "scoring/sortdata.h"

namespace {

// The fixed seed makes two calls give equal competitions, on which the whole comparison rests.
std::unique_ptr<WettbewerbType> Wettbewerb() {
  DemoOptionen o;
  o.Piloten = 24;
  o.Vorrunden = 3;
  o.Wertungen = true;
  o.Seed = 5;
  return DemoWettbewerb(o);
}

// Damage both copies alike: a missing record, a missing score link, and a
// pilot listed as member of a second group.
void Beschaedigen(WettbewerbType& W) {
  GruppeType& g1 = *W.DurchgangRootPtr.begin()->GruppeRootPtr.begin();
  GruppeType& g2 = *std::next(W.DurchgangRootPtr.begin()->GruppeRootPtr.begin());
  const int ohneLink = g1.ErgebTeilnLinkRootPtr.begin()->TeilnehmerPtr->EdvNr;
  for (WertungLinkType& l : g1.ErgebWertgLinkRootPtr)
    if (l.EdvNr == ohneLink) {
      // The loop must end here, because it stands on the link just erased.
      g1.ErgebWertgLinkRootPtr.erase(&l);
      break;
    }
  // The second member, so that the double membership and the missing link fall on different
  // pilots.
  const TeilnehmerLinkType& zweimal = *std::next(g1.ErgebTeilnLinkRootPtr.begin());
  auto kopie = std::make_unique<TeilnehmerLinkType>();
  kopie->TeilnehmerPtr = zweimal.TeilnehmerPtr;
  kopie->EdvNr = zweimal.EdvNr;
  g2.ErgebTeilnLinkRootPtr.push_front(std::move(kopie));
  // The copy now stands in front, so two steps on is the group's original second member.
  const int ohneWertung = std::next(g2.ErgebTeilnLinkRootPtr.begin(), 2)->TeilnehmerPtr->EdvNr;
  TDataWertungForm::WertungEntfernen(
      &W, TDataWertungForm::GetPtr(W.WertungRootPtr, 1, ohneWertung, 0, false));
}

using Spur = std::vector<std::tuple<int, int, int, int, int>>;

// Records in list order and every score link's fields.
Spur Zustand(WettbewerbType& W) {
  // The first number tells records (0) from links (1). A link's target is packed into one number:
  // pilot 7 in round 2 gives 702, no target gives -1.
  Spur s;
  for (const WertungType& w : W.WertungRootPtr)
    s.emplace_back(0, w.DurchgangNr, w.EdvNr, w.ReflyOrder, 0);
  for (DurchgangType& d : W.DurchgangRootPtr)
    for (GruppeType& g : d.GruppeRootPtr)
      for (const WertungLinkType& l : g.ErgebWertgLinkRootPtr)
        s.emplace_back(1, l.EdvNr, l.DurchgangNr, l.GruppeNr,
                       l.WertungPtr ? l.WertungPtr->EdvNr * 100 + l.WertungPtr->DurchgangNr : -1);
  return s;
}

} // namespace

TEST(WertungenDesDurchgangs, AnswersAndChangesExactlyWhatTheLookupThroughTheGroupsDoes) {
  for (const bool neu : {false, true}) {
    auto a = Wettbewerb();
    auto b = Wettbewerb();
    ASSERT_TRUE(a && b);
    Beschaedigen(*a);
    Beschaedigen(*b);
    std::vector<WertungenDesDurchgangs> runden;
    // Round 0 and the round after the last are included, so numbers outside the competition are
    // compared as well.
    for (int r = 0; r <= a->AnzDurchgaenge + 1; ++r)
      runden.emplace_back(b.get(), r);
    for (const TeilnehmerType& t : a->TeilnehmerRootPtr)
      for (int r = 0; r <= a->AnzDurchgaenge + 1; ++r) {
        const WertungType* erwartet = TSortDataForm::GetWertungPtr(
            a.get(), TDataDurchgangForm::GetPtr(a->DurchgangRootPtr, r, false), t.EdvNr, neu);
        const WertungType* bekommen = runden[r].Get(t.EdvNr, neu);
        ASSERT_EQ(erwartet == nullptr, bekommen == nullptr) << t.EdvNr << " " << r;
        if (erwartet) {
          EXPECT_EQ(erwartet->Punkte, bekommen->Punkte);
        }
      }
    EXPECT_EQ(Zustand(*a), Zustand(*b)) << "Neu " << neu;
  }
}
