#include "model/liste.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/datateilnehmer.h"
#include "model/datawertung.h"

namespace {

struct Knoten {
  int Nr = 0;
  int Rang = 0;
  Glied<Knoten> next;
};
using KnotenListe = Liste<Knoten>;

std::unique_ptr<Knoten> Neu(int Nr, int Rang = 0) {
  auto k = std::make_unique<Knoten>();
  k->Nr = Nr;
  k->Rang = Rang;
  return k;
}

std::vector<int> Nummern(const KnotenListe& l) {
  std::vector<int> v;
  for (const Knoten& k : l)
    v.push_back(k.Nr);
  return v;
}

TEST(Liste, FrontInsertionInsertAfterAndUnlinkKeepAddresses) {
  KnotenListe l;
  Knoten* a = l.push_front(Neu(1));
  Knoten* b = l.push_front(Neu(2));
  Knoten* c = l.insert_after(b, Neu(3));
  l.push_back(Neu(4));
  EXPECT_EQ(Nummern(l), (std::vector<int>{2, 3, 1, 4}));
  EXPECT_EQ(l.size(), 4u);

  std::unique_ptr<Knoten> raus = l.unlink(c);
  ASSERT_EQ(raus.get(), c);
  EXPECT_EQ(raus->next, nullptr); // handed out alone, not with the rest of the list
  EXPECT_EQ(Nummern(l), (std::vector<int>{2, 1, 4}));
  EXPECT_EQ(l.get(), b);
  EXPECT_EQ(b->next, a);

  // A node of another list (or none) is not touched.
  Knoten fremd;
  EXPECT_FALSE(l.erase(&fremd));
  EXPECT_FALSE(l.erase(nullptr));
  EXPECT_EQ(l.unlink(c), nullptr);
  EXPECT_EQ(l.size(), 3u);

  EXPECT_EQ(l.erase_if([](const Knoten& k) { return k.Nr != 1; }), 2u);
  EXPECT_EQ(Nummern(l), (std::vector<int>{1}));
  EXPECT_EQ(l.get(), a);
}

TEST(Liste, StableSortKeepsArrivalOrderOfEqualKeys) {
  KnotenListe l;
  // Front insertion: the list reads 3a, 1b, 2c, 1d.
  for (auto [nr, rang] : std::vector<std::pair<int, int>>{{1, 4}, {2, 3}, {1, 2}, {3, 1}})
    l.push_front(Neu(nr, rang));
  l.stable_sort([](const Knoten& a, const Knoten& b) { return a.Nr < b.Nr; });
  std::vector<std::pair<int, int>> ist;
  for (const Knoten& k : l)
    ist.emplace_back(k.Nr, k.Rang);
  EXPECT_EQ(ist, (std::vector<std::pair<int, int>>{{1, 2}, {1, 4}, {2, 3}, {3, 1}}));
}

TEST(Liste, CopiedRecordsNeverCarryTheirPlaceInAList) {
  KnotenListe l;
  l.push_front(Neu(1));
  Knoten* kopf = l.push_front(Neu(2));
  Knoten kopie = *kopf;
  EXPECT_EQ(kopie.next, nullptr);
  // Assigning into a listed record keeps the list intact.
  *kopf = *Neu(7);
  EXPECT_EQ(Nummern(l), (std::vector<int>{7, 1}));
}

TEST(Liste, LongListsAreReleasedWithoutRecursion) {
  WertungListe l;
  for (int i = 0; i < 200000; ++i)
    TDataWertungForm::GetPtr(l, 1 + i % 30, i / 30, 0, true);
  KnotenListe k;
  for (int i = 0; i < 200000; ++i)
    k.push_front(Neu(i));
  // Destruction at scope end; a recursive chain release would overflow the stack.
}

TEST(Liste, MovingAListKeepsItsIndexWorking) {
  TeilnehmerListe a;
  TDataTeilnehmerForm::GetPtr(a, 5, true);
  TeilnehmerListe b = std::move(a);
  TeilnehmerType* t = TDataTeilnehmerForm::GetPtr(b, 5, false);
  ASSERT_NE(t, nullptr);
  t->EdvNr = 6; // direct write into a record of the moved list
  EXPECT_EQ(TDataTeilnehmerForm::GetPtr(b, 5, false), nullptr);
  EXPECT_EQ(TDataTeilnehmerForm::GetPtr(b, 6, false), t);
  EXPECT_TRUE(a.empty());
}

TEST(Liste, KeyIndexFollowsDirectWritesCopiesAndRemovals) {
  TeilnehmerListe l;
  TeilnehmerType* t1 = TDataTeilnehmerForm::GetPtr(l, 1, true);
  TeilnehmerType* t2 = TDataTeilnehmerForm::GetPtr(l, 2, true);
  ASSERT_EQ(TDataTeilnehmerForm::GetPtr(l, 1, false), t1);

  // Plain field writes, increments and whole-record copies all count.
  t1->EdvNr = 10;
  EXPECT_EQ(TDataTeilnehmerForm::GetPtr(l, 1, false), nullptr);
  EXPECT_EQ(TDataTeilnehmerForm::GetPtr(l, 10, false), t1);
  ++t1->EdvNr;
  EXPECT_EQ(TDataTeilnehmerForm::GetPtr(l, 11, false), t1);
  TeilnehmerType vorlage;
  vorlage.EdvNr = 2;
  TDataTeilnehmerForm::TeilnehmerCopy(t1, &vorlage);
  // Two records with EdvNr 2: the first in list order answers (t2 is in front).
  EXPECT_EQ(TDataTeilnehmerForm::GetPtr(l, 2, false), t2);
  TDataTeilnehmerForm::TeilnehmerDelete(l, t2);
  EXPECT_EQ(TDataTeilnehmerForm::GetPtr(l, 2, false), t1);

  // A record taken out of the list no longer reports to its index.
  std::unique_ptr<TeilnehmerType> raus = l.unlink(t1);
  raus->EdvNr = 3;
  EXPECT_EQ(TDataTeilnehmerForm::GetPtr(l, 3, false), nullptr);
  EXPECT_EQ(TDataTeilnehmerForm::GetPtr(l, 2, false), nullptr);
}

TEST(Liste, ScoreIndexFollowsRenumberedRounds) {
  WertungListe l;
  WertungType* w3 = TDataWertungForm::GetPtr(l, 3, 7, 0, true);
  WertungType* w4 = TDataWertungForm::GetPtr(l, 4, 7, 0, true);
  // Removing round 3: its records go, later rounds move down by one.
  TDataWertungForm::WertungDelete(l, w3);
  for (WertungType& w : l)
    if (w.DurchgangNr > 3) w.DurchgangNr -= 1;
  EXPECT_EQ(TDataWertungForm::GetPtr(l, 3, 7, 0, false), w4);
  EXPECT_EQ(TDataWertungForm::GetPtr(l, 4, 7, 0, false), nullptr);
}

TEST(Feld, CountsFromItsFirstIndex) {
  Feld<int, 1, 3> f{5, 6, 7};
  EXPECT_EQ(f[1], 5);
  EXPECT_EQ(f[3], 7);
  EXPECT_EQ(f.size(), 3u);
  EXPECT_FALSE(f.InBereich(0));
  EXPECT_EQ((Feld<int, 0, 9>::Alle(4)[9]), 4);
  EXPECT_DEATH(f[4] = 1, "ausserhalb");
}

} // namespace
