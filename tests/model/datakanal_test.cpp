/*
 * Tests the channel functions of TDataKanalForm, from spellings and bands to usage counts and
 * conflicts between pilots. Most tests build a competition through Fixture, run a rebuild such as
 * InitKanalListe or CheckDoppelBelegung, and then read the lists kept in the competition. Order
 * matters: occupancy nodes point into the usage list, so that list is built first, and conflict
 * records exist only after a check. The last test compares the records for random competitions
 * with Referenz, which works them out pair by pair.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "model/belegung.h"
#include "model/datakanal.h"
#include "model/datamannschaft.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "support/wettbewerb.h"

namespace K = TDataKanalForm;

namespace {

// Cuts each UTF-16 unit down to one char, so only ASCII reads correctly. That is enough for
// failure messages, its one use here.
std::string Zeige(const u16& s) {
  return std::string(s.begin(), s.end());
}

// ---------------------------------------------------------------------------
// Channel texts

TEST(KanalText, SpellingsOfTwoPointFourGigahertzBecomeCanonical) {
  // The near misses set the limits of the rule: "24 g" and "GHz1" change, but "24", "2.5" and
  // "GHz" without a digit stay.
  const std::pair<u16, u16> faelle[] = {
      {u"2,4GHz", u"2G4"},
      {u"2.4GHz", u"2G4"},
      {u"2.4", u"2G4"},
      {u"G24", u"2G4"},
      {u"24G", u"2G4"},
      {u"2-4", u"2G4"},
      {u"2g4", u"2G4"},
      {u"24 g", u"2G4"},
      {u"2 4", u"2G4"},
      {u"2;4", u"2G4"},
      {u"2:4", u"2G4"},
      {u"2_4", u"2G4"},
      {u"ghz2", u"2G4"},
      {u"GHz1", u"2G4"},
      {u" 2,4 ", u"2G4"},
      {u"2G4", u"2G4"},
      // Everything else stays exactly as typed, blanks and case included.
      {u"61", u"61"},
      {u"182", u"182"},
      {u" 61 ", u" 61 "},
      {u"35,010", u"35,010"},
      {u"", u""},
      {u"0", u"0"},
      {u"a7", u"a7"},
      {u"24", u"24"},
      {u"2.5", u"2.5"},
      {u"GHz", u"GHz"},
      {u"Kanal äöü", u"Kanal äöü"},
  };
  for (const auto& [ein, aus] : faelle)
    EXPECT_EQ(K::Format24GHzKanalStr(ein), aus) << Zeige(ein);
}

TEST(KanalText, ValidUnlessBlankOrZero) {
  // Blanks are ignored, so " 0 " is as invalid as "0". The test is on text, not on the number:
  // "00" is valid.
  const std::pair<u16, bool> faelle[] = {
      {u"", false},   {u"   ", false}, {u"0", false},      {u" 0 ", false}, {u"00", true},
      {u"2.4", true}, {u"61", true},   {u" 2,4GHz", true}, {u"x", true},
  };
  for (const auto& [ein, gueltig] : faelle)
    EXPECT_EQ(K::IsKanalValid(ein), gueltig) << Zeige(ein);
}

TEST(KanalText, ActiveChannelFallsBackToTheFirst) {
  TeilnehmerType t;
  t.Kanal = {u"61", u"182", u"2G4"};
  // KanalAktiv counts from 1, so 2 selects "182". The values 0, 4 and -7 lie outside 1 to 3 and
  // must give the first channel instead of reading beyond the slots.
  const std::pair<int, u16> faelle[] = {{1, u"61"}, {2, u"182"}, {3, u"2G4"},
                                        {0, u"61"}, {4, u"61"},  {-7, u"61"}};
  for (const auto& [aktiv, kanal] : faelle) {
    t.KanalAktiv = aktiv;
    EXPECT_EQ(K::GetKanalTeilnehmer(&t), kanal) << aktiv;
  }
  EXPECT_EQ(K::GetKanalTeilnehmer(nullptr), u"");
}

// ---------------------------------------------------------------------------
// Fixture: a competition built pilot by pilot. Pilots are appended, so the
// participant list keeps the order they are added in.

struct Fixture {
  std::unique_ptr<WettbewerbType> w = TDataWettbewerbForm::WettbewerbNew();
  // Numbers run from 1 in the order of the Pilot calls, which lets tests expect fixed values for
  // EdvNr.
  int naechsteEdvNr = 1;

  // Gruppen starts at round 1: {2, 1, 0} means group 2, then group 1, then no group.
  TeilnehmerType& Pilot(const char16_t* Nachname, const u16& Kanal,
                        std::initializer_list<int> Gruppen = {}) {
    testsupport::Wettbewerb b(*w);
    // A pilot without a group in a round sits out; only the given rounds count.
    b.Pilot(naechsteEdvNr++, Nachname).Frisch().Kanal(Kanal).Gruppe(0, 0, 1);
    int d = 1;
    for (int g : Gruppen)
      b.Gruppe(d++, g, 1);
    // Tests hold several of these references while adding more pilots, so they rely on list nodes
    // that do not move.
    return *b.Letzter();
  }

  // Members are stored by EdvNr in slots counted from 1, not by pointer, so a pilot's number has
  // to be final before the team is built. An empty list gives a team whose slots can be filled
  // later.
  MannschaftType& Team(std::initializer_list<const TeilnehmerType*> Mitglieder) {
    MannschaftType* m = w->MannschaftRootPtr.push_front(TDataMannschaftForm::MannschaftNew());
    int s = 1;
    for (const TeilnehmerType* t : Mitglieder)
      m->TeilnehmerEdvNr[s++] = t->EdvNr;
    return *m;
  }

  // Null means that the last check found no conflict for this pilot in round d. Without a check
  // before it there is nothing to find.
  const DoppelBelegungType* Satz(const TeilnehmerType& t, int d) const {
    return K::GetDoppelBelegung(w.get(), &t, d);
  }
};

// ---------------------------------------------------------------------------
// Band membership

TEST(KanalBand, NumbersOfTheThirtyFiveMegahertzBands) {
  Fixture f;
  struct Fall {
    u16 kanal;
    bool a, b;
  };
  // Band A runs from 61 to 80 and band B from 182 to 191. Surrounding blanks are ignored, but
  // "061" and "+61" do not match, although a number parser would read 61 from them. The long run
  // of nines must be refused without overflowing.
  const Fall faelle[] = {
      {u"61", true, false},   {u"80", true, false},
      {u" 70 ", true, false}, {u"60", false, false},
      {u"81", false, false},  {u"061", false, false},
      {u"182", false, true},  {u"191", false, true},
      {u"181", false, false}, {u"192", false, false},
      {u"+61", false, false}, {u"61a", false, false},
      {u"", false, false},    {u"99999999999999999999", false, false},
  };
  for (const Fall& c : faelle) {
    EXPECT_EQ(K::IstKanalInBand(f.w.get(), BAND_35MHZ_A, c.kanal), c.a) << Zeige(c.kanal);
    EXPECT_EQ(K::IstKanalInBand(f.w.get(), BAND_35MHZ_B, c.kanal), c.b) << Zeige(c.kanal);
  }
  EXPECT_EQ(u16(KanalNameStr[BAND_SONDER]), u"Sonderkanäle");
  EXPECT_EQ(u16(KanalNameStr[BAND_35MHZ_B]), u"35 MHz B-Band");
}

TEST(KanalBand, SpecialChannelsAreTheOtherChannelsInUse) {
  Fixture f;
  for (const char16_t* k : {u"61", u"182", u"2G4", u"A7 ", u"433", u"433", u"0"})
    f.Pilot(u"P", k);
  // Special channels are defined by use, so the usage list has to be built before asking. That is
  // why 99 is not special here, while "0" is, although IsKanalValid rejects it.
  K::InitKanalListe(f.w.get());
  const std::pair<u16, bool> faelle[] = {
      {u"A7", true},   {u" 433", true}, {u"0", true},    {u"61", false},
      {u"182", false}, {u"2G4", false}, {u"2.4", false}, {u"99", false}, // 99 is not in use
  };
  for (const auto& [kanal, sonder] : faelle)
    EXPECT_EQ(K::IstKanalInBand(f.w.get(), BAND_SONDER, kanal), sonder) << Zeige(kanal);
  EXPECT_FALSE(K::IstKanalInBand(nullptr, BAND_SONDER, u"A7"));

  // A 35 MHz band in use shows its full width, 61 to 80 and 182 to 191, even though one pilot uses
  // it. The special band shows a column per distinct channel, so the two pilots on 433 share one.
  EXPECT_EQ(K::GetKanalAnzeigeMenge(f.w.get(), BAND_35MHZ_A), 20);
  EXPECT_EQ(K::GetKanalAnzeigeMenge(f.w.get(), BAND_35MHZ_B), 10);
  EXPECT_EQ(K::GetKanalAnzeigeMenge(f.w.get(), BAND_SONDER), 3); // A7, 433, 0
  EXPECT_EQ(K::GetKanalAnzeigeMenge(nullptr, BAND_35MHZ_A), 0);
}

TEST(KanalBand, ColumnsOfUnusedBandsAndTheLimit) {
  Fixture f;
  // Thirty different channels, "Sa" to "S~", ask for more columns than the special band may show;
  // the count has to stop at MAX_KANAELE_PRO_BAND. The 2.4 GHz pilot adds no column to the bands
  // checked below.
  for (int i = 0; i < 30; ++i)
    f.Pilot(u"P", u"S" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
  f.Pilot(u"Q", u"2G4");
  K::InitKanalListe(f.w.get());
  EXPECT_EQ(K::GetKanalAnzeigeMenge(f.w.get(), BAND_35MHZ_A), 0);
  EXPECT_EQ(K::GetKanalAnzeigeMenge(f.w.get(), BAND_35MHZ_B), 0);
  EXPECT_EQ(K::GetKanalAnzeigeMenge(f.w.get(), BAND_SONDER), MAX_KANAELE_PRO_BAND);
}

// ---------------------------------------------------------------------------
// Channel usage and occupancy

std::vector<std::pair<u16, int>> Nutzung(const WettbewerbType& w) {
  std::vector<std::pair<u16, int>> v;
  for (const KanalListeType& k : w.KanalRootPtr)
    v.emplace_back(k.Kanal, k.Anzahl);
  return v;
}

TEST(KanalListe, CountsTrimmedActiveChannelsAndKeepsEachTwoPointFourApart) {
  Fixture f;
  f.Pilot(u"A", u"65");
  f.Pilot(u"B", u"2G4");
  f.Pilot(u"C", u" 65 ");
  f.Pilot(u"D", u"2G4");
  f.Pilot(u"", u"77");   // an incomplete grid row
  f.Pilot(u"  ", u"77"); // so is a blank last name
  f.Pilot(u"E", u"");
  // G's first channel is 182, but slot 2 is active. G therefore counts for 65, and no entry for
  // 182 may appear.
  TeilnehmerType& g = f.Pilot(u"G", u"182");
  g.Kanal[2] = u"65";
  g.KanalAktiv = 2;

  K::InitKanalListe(f.w.get());
  // New entries go to the front, so 65, met first, ends up last with A, C and G. The empty channel
  // of E is counted as well, and each 2.4 GHz pilot has an entry of their own.
  const std::vector<std::pair<u16, int>> erwartet{{u"", 1}, {u"2G4", 1}, {u"2G4", 1}, {u"65", 3}};
  EXPECT_EQ(Nutzung(*f.w), erwartet);
  // Counts entries, not pilots: six named pilots give four entries.
  EXPECT_EQ(K::CountKanalListe(f.w.get()), 4);

  // Rebuilding starts from scratch.
  K::InitKanalListe(f.w.get());
  EXPECT_EQ(Nutzung(*f.w), erwartet);
}

TEST(KanalListe, OccupancyMostUsedFirstLatestFirstAmongEquals) {
  Fixture f;
  for (const char16_t* k :
       {u"61", u"62", u"62", u"63", u"2G4", u"2G4", u"2G4", u"65", u"65", u"65", u"66"})
    f.Pilot(u"P", k);
  K::InitKanalListe(f.w.get());
  // Usage list, newest first: 66, 65, 2G4, 2G4, 2G4, 63, 62, 61.
  K::KanalBelegungToHeap(f.w.get());
  std::vector<std::pair<u16, int>> belegung;
  for (const BelegungType& b : f.w->BelegungRootPtr) {
    ASSERT_NE(b.KanalPtr, nullptr);
    EXPECT_EQ(b.MannschaftPtr, nullptr);
    EXPECT_EQ(b.Anzahl, 0);
    belegung.emplace_back(b.KanalPtr->Kanal, b.KanalPtr->Anzahl);
  }
  // Entries are taken from the usage list in order and put in front of the first that is not more
  // used. So 66 goes in first and is pushed to the end of those used once, while 61 comes last and
  // leads them.
  const std::vector<std::pair<u16, int>> erwartet{{u"65", 3},  {u"62", 2},  {u"61", 1},
                                                  {u"63", 1},  {u"2G4", 1}, {u"2G4", 1},
                                                  {u"2G4", 1}, {u"66", 1}};
  EXPECT_EQ(belegung, erwartet);
  // The three 2.4 GHz pilots are three entries of 1, so the maximum of 3 comes from channel 65.
  EXPECT_EQ(K::GetKanaeleMax(f.w.get()), 3);

  // Five 2.4 GHz pilots alone never make a crowded channel.
  Fixture g;
  for (int i = 0; i < 5; ++i)
    g.Pilot(u"P", u"2G4");
  K::InitKanalListe(g.w.get());
  K::KanalBelegungToHeap(g.w.get());
  EXPECT_EQ(K::CountKanalListe(g.w.get()), 5);
  EXPECT_EQ(K::GetKanaeleMax(g.w.get()), 1);
}

TEST(KanalListe, SortEinBelegungInsertsInFrontOfTheFirstNotMoreUsed) {
  Fixture f;
  KanalListeType eins{u"1", 1, {}}, zwei{u"2", 2, {}}, drei{u"3", 3, {}}, zwei2{u"22", 2, {}};
  auto knoten = [](KanalListeType* k) {
    auto b = std::make_unique<BelegungType>();
    b->KanalPtr = k;
    return b;
  };
  // Traced: "2", then "1" behind it, "3" at the front, and "22" before "2" because an equal count
  // does not let the new node pass further back. The node's ownership moves into the call.
  for (KanalListeType* k : {&zwei, &eins, &drei, &zwei2})
    ASSERT_NE(K::SortEinBelegung(f.w.get(), knoten(k)), nullptr);
  std::vector<u16> reihe;
  for (const BelegungType& b : f.w->BelegungRootPtr)
    reihe.push_back(b.KanalPtr->Kanal);
  EXPECT_EQ(reihe, (std::vector<u16>{u"3", u"22", u"2", u"1"}));
  EXPECT_EQ(K::SortEinBelegung(nullptr, knoten(&eins)), nullptr);
  EXPECT_EQ(K::SortEinBelegung(f.w.get(), nullptr), nullptr);
  // The nodes point at local variables that are destroyed before f. Emptying the list here means
  // no node outlives its target.
  K::KanalBelegungFromHeap(f.w.get());
  EXPECT_EQ(K::GetKanaeleMax(f.w.get()), 0);
}

TEST(KanalListe, RebuildingTheUsageListDropsTheOccupancyPointingIntoIt) {
  Fixture f;
  f.Pilot(u"A", u"61");
  K::InitKanalListe(f.w.get());
  K::KanalBelegungToHeap(f.w.get());
  ASSERT_EQ(K::GetKanaeleMax(f.w.get()), 1);
  // The occupancy nodes hold pointers to usage entries that this call replaces. If they stayed,
  // GetKanaeleMax would follow them to entries that no longer exist.
  K::InitKanalListe(f.w.get());
  EXPECT_TRUE(f.w->BelegungRootPtr.empty());
  EXPECT_EQ(K::GetKanaeleMax(f.w.get()), 0);
}

TEST(KanalListe, AbsentCompetitionIsNeutral) {
  // Without a competition the actions must return quietly, and the counts and lookups below must
  // give 0 or null.
  K::InitKanalListe(nullptr);
  K::ClearKanalListe(nullptr);
  K::KanalBelegungToHeap(nullptr);
  K::KanalBelegungFromHeap(nullptr);
  K::FreeDoppelBelegung(nullptr);
  EXPECT_EQ(K::CountKanalListe(nullptr), 0);
  EXPECT_EQ(K::GetKanaeleMax(nullptr), 0);
  EXPECT_EQ(K::CheckDoppelBelegung(nullptr), 0);
  EXPECT_EQ(K::CountDoppelBelegung(nullptr), 0);
  TeilnehmerType t;
  EXPECT_EQ(K::GetDoppelBelegung(nullptr, &t, 1), nullptr);
}

// ---------------------------------------------------------------------------
// Occupancy counters of the older flight order

TEST(Belegung, CountsChannelsClubsAndTeamsThenSortsStably) {
  Fixture f;
  f.Pilot(u"A", u"61");
  f.Pilot(u"B", u"62");
  K::InitKanalListe(f.w.get()); // 62, 61
  auto* verein = f.w->VereinRootPtr.push_front(std::make_unique<VereinsListeType>());
  verein->Verein = u"MFC";
  MannschaftType team;

  // These counters are reached without a competition argument, so they are shared state:
  // BelegungInit has to come before the counting and BelegungDone after the last read. f.w only
  // serves to look up channels and clubs.
  BelegungInit();
  BelegungKanalNew(f.w.get(), u"61");
  BelegungMannschaftNew(&team);
  BelegungVereinNew(f.w.get(), u"MFC");
  BelegungKanalNew(f.w.get(), u"62");
  BelegungKanalNew(f.w.get(), u"62");
  BelegungVereinNew(f.w.get(), u"MFC");
  BelegungKanalNew(f.w.get(), u"61");
  BelegungKanalNew(f.w.get(), u"61");
  // Unknown values and no team are not counted.
  BelegungKanalNew(f.w.get(), u"63");
  // Unlike the usage list, this lookup does not trim: " 61" is unknown and must not raise the
  // count of 61.
  BelegungKanalNew(f.w.get(), u" 61");
  BelegungVereinNew(f.w.get(), u"LSV");
  BelegungMannschaftNew(nullptr);
  BelegungKanalNew(nullptr, u"61");

  // Sorts by falling count and keeps the order among equals, so 62 stays ahead of the club, both
  // with 2, and 61 moves from last to first with 3.
  BelegungSort();
  std::vector<std::tuple<const void*, int>> reihe;
  for (BelegungType* b = BelegungGetRoot(); b; b = b->next) {
    const int gesetzt =
        (b->KanalPtr != nullptr) + (b->MannschaftPtr != nullptr) + (b->VereinPtr != nullptr);
    EXPECT_EQ(gesetzt, 1);
    // Comparing addresses lets one list check channels, clubs and teams alike. It needs exactly
    // one pointer set per node, which is checked just before.
    const void* ziel = b->KanalPtr    ? static_cast<const void*>(b->KanalPtr)
                       : b->VereinPtr ? static_cast<const void*>(b->VereinPtr)
                                      : static_cast<const void*>(b->MannschaftPtr);
    reihe.emplace_back(ziel, b->Anzahl);
  }
  const KanalListeType* k62 = f.w->KanalRootPtr.get();
  const KanalListeType* k61 = k62->next;
  // Unsorted (newest first) it was 62:2, club:2, team:1, 61:3.
  const std::vector<std::tuple<const void*, int>> erwartet{
      {k61, 3}, {k62, 2}, {verein, 2}, {&team, 1}};
  EXPECT_EQ(reihe, erwartet);

  BelegungDone();
  EXPECT_EQ(BelegungGetRoot(), nullptr);
}

// ---------------------------------------------------------------------------
// Conflict detection: one case per kind

TEST(DoppelBelegung, SameChannelInOneGroupButNeverForTwoPointFour) {
  Fixture f;
  auto& a = f.Pilot(u"A", u"61", {1});
  auto& b = f.Pilot(u"B", u" 61", {1}); // a stray blank is still the same channel
  auto& c = f.Pilot(u"C", u"2G4", {1});
  auto& d = f.Pilot(u"D", u"2.4GHz", {1});
  auto& e = f.Pilot(u"E", u"62", {1});
  // Pilots of one club in one group are a conflict too, and two empty clubs count as equal.
  // Without distinct clubs, C, D and E would get records as well.
  for (auto* t : {&a, &b, &c, &d, &e})
    t->Verein = t->Name.NachnameStr; // keep clubs apart

  // The result counts records, one per pilot and round, not pairs: the clash of A and B gives two.
  EXPECT_EQ(K::CheckDoppelBelegung(f.w.get()), 2);
  for (auto* t : {&a, &b}) {
    const DoppelBelegungType* s = f.Satz(*t, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->Kanal);
    EXPECT_FALSE(s->KanalNextGruppe || s->Mannschaft || s->Verein);
    EXPECT_EQ(s->HelferHelfer + s->HelferTeilnehmer + s->Wiederholung, 0);
  }
  for (auto* t : {&c, &d, &e})
    EXPECT_EQ(f.Satz(*t, 1), nullptr);
  EXPECT_EQ(f.Satz(a, 2), nullptr);
}

TEST(DoppelBelegung, NeighbouringGroupsOnlyByOne) {
  Fixture f;
  auto& a = f.Pilot(u"A", u"61", {2, 1, 0});
  auto& b = f.Pilot(u"B", u"61", {3, 3, 1});
  auto& c = f.Pilot(u"C", u"2G4", {3, 3, 1});
  auto& d = f.Pilot(u"D", u"2G4", {2, 2, 0});
  for (auto* t : {&a, &b, &c, &d})
    t->Verein = t->Name.NachnameStr;

  K::CheckDoppelBelegung(f.w.get());
  // Round 1: A in group 2 and B in group 3 share channel 61.
  for (auto* t : {&a, &b}) {
    const DoppelBelegungType* s = f.Satz(*t, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->KanalNextGruppe);
    EXPECT_FALSE(s->Kanal);
  }
  EXPECT_EQ(f.Satz(c, 1), nullptr); // 2.4 GHz next door
  EXPECT_EQ(f.Satz(d, 1), nullptr);
  // Round 2: groups 1 and 3 are no neighbours.
  EXPECT_EQ(f.Satz(a, 2), nullptr);
  // B has a record here for another reason: B and C share group 3 in rounds 1 and 2, which is a
  // repetition. So the pointer is not null and only the flag is checked.
  EXPECT_FALSE(f.Satz(b, 2)->KanalNextGruppe);
  // Round 3: A without a group meets nobody, not even B in group 1.
  EXPECT_EQ(f.Satz(a, 3), nullptr);
  // Groups 0 and 1 differ by one, but 0 means no group and must not count as a neighbour. B's
  // record again comes from the repetition with C.
  EXPECT_FALSE(f.Satz(b, 3)->KanalNextGruppe);
}

TEST(DoppelBelegung, TeamAndClub) {
  Fixture f;
  auto& a = f.Pilot(u"A", u"2G4", {1});
  auto& b = f.Pilot(u"B", u"2G4", {1});
  auto& c = f.Pilot(u"C", u"2G4", {1});
  auto& d = f.Pilot(u"D", u"2G4", {2});
  a.Verein = u"MFC";
  b.Verein = u"LSV";
  c.Verein = u"MFC";
  d.Verein = u"LSV";
  f.Team({&a, &b, &d});

  K::CheckDoppelBelegung(f.w.get());
  const DoppelBelegungType* sa = f.Satz(a, 1);
  const DoppelBelegungType* sb = f.Satz(b, 1);
  const DoppelBelegungType* sc = f.Satz(c, 1);
  ASSERT_TRUE(sa && sb && sc);
  // A has a team mate in B and a club mate in C within group 1, so both flags meet in one record.
  // B and C carry one flag each.
  EXPECT_TRUE(sa->Mannschaft && sa->Verein);
  EXPECT_TRUE(sb->Mannschaft && !sb->Verein);
  EXPECT_TRUE(!sc->Mannschaft && sc->Verein);
  EXPECT_EQ(f.Satz(d, 1), nullptr); // team mate and club mate, but in another group

  // Two empty clubs are one club.
  a.Verein = c.Verein = u"";
  // Records reflect the data at the time of the check; changed clubs show up only after another
  // run.
  K::CheckDoppelBelegung(f.w.get());
  EXPECT_TRUE(f.Satz(c, 1)->Verein);
}

TEST(DoppelBelegung, HelperBits) {
  Fixture f;
  auto& a = f.Pilot(u"Adler", u"2G4", {1});
  auto& b = f.Pilot(u"Bussard", u"2G4", {1});
  auto& c = f.Pilot(u"Condor", u"2G4", {1});
  auto& d = f.Pilot(u"Dohle", u"2G4", {1});
  for (auto* t : {&a, &b, &c, &d})
    t->Verein = t->Name.NachnameStr;
  const NameType mutter{u"", u"Eva", u"Ente"};
  a.Helfer[1] = b.Name; // A is helped by pilot B
  c.Helfer[2] = mutter; // C and D share a helper who does not fly
  d.Helfer[3] = mutter;
  d.Helfer[1] = NameType{u"Dr.", u"", u"Bussard"}; // not B: the title differs

  K::CheckDoppelBelegung(f.w.get());
  ASSERT_TRUE(f.Satz(a, 1) && f.Satz(b, 1) && f.Satz(c, 1) && f.Satz(d, 1));
  // Bit s stands for the pilot's own helper slot s: A's slot 1 holds a pilot of the group, giving
  // 1 << 1 = 2. B gets bit 0, value 1, for being the helper of someone else.
  EXPECT_EQ(f.Satz(a, 1)->HelferTeilnehmer, 2);
  EXPECT_EQ(f.Satz(a, 1)->HelferHelfer, 0);
  EXPECT_EQ(f.Satz(b, 1)->HelferTeilnehmer, 1);
  EXPECT_EQ(f.Satz(b, 1)->HelferHelfer, 0);
  // The shared helper sits in slot 2 for C and slot 3 for D, hence 4 and 8. Each record names its
  // own slot, not that of the other pilot.
  EXPECT_EQ(f.Satz(c, 1)->HelferHelfer, 4);
  EXPECT_EQ(f.Satz(d, 1)->HelferHelfer, 8);
  EXPECT_EQ(f.Satz(c, 1)->HelferTeilnehmer + f.Satz(d, 1)->HelferTeilnehmer, 0);
}

TEST(DoppelBelegung, EmptyHelperSlotsMatchNothing) {
  Fixture f;
  auto& a = f.Pilot(u"A", u"2G4", {1});
  auto& b = f.Pilot(u"B", u"2G4", {1});
  a.Verein = u"1";
  b.Verein = u"2";
  a.Helfer[1] = b.Helfer[1] = NameType{u"", u"", u"Ente"};
  EXPECT_EQ(K::CheckDoppelBelegung(f.w.get()), 2);
  // If empty names matched each other, slots 2 and 3 would add 4 and 8, and the value would be 14.
  EXPECT_EQ(f.Satz(a, 1)->HelferHelfer, 2); // only the filled slot
  EXPECT_EQ(f.Satz(b, 1)->HelferHelfer, 2);
}

TEST(DoppelBelegung, RepetitionLooksOnlyAtThePreviousRound) {
  Fixture f;
  auto& a = f.Pilot(u"A", u"2G4", {1, 2, 1});
  auto& b = f.Pilot(u"B", u"2G4", {1, 2, 1});
  auto& c = f.Pilot(u"C", u"2G4", {3, 2, 1});
  auto& d = f.Pilot(u"D", u"2G4", {1, 4, 1});
  for (auto* t : {&a, &b, &c, &d})
    t->Verein = t->Name.NachnameStr;

  K::CheckDoppelBelegung(f.w.get());
  EXPECT_EQ(f.Satz(a, 1), nullptr); // a shared group alone is no conflict
  EXPECT_EQ(f.Satz(a, 2)->Wiederholung, 1);
  EXPECT_EQ(f.Satz(b, 2)->Wiederholung, 1);
  EXPECT_EQ(f.Satz(c, 2), nullptr);
  // Round 3: A, B, C were together in group 2 of round 2, D was not.
  EXPECT_EQ(f.Satz(a, 3)->Wiederholung, 2);
  // Counts partners, not earlier meetings: in round 3 A meets B and C again, which gives 2,
  // although A and B have been together since round 1.
  EXPECT_EQ(f.Satz(c, 3)->Wiederholung, 2);
  EXPECT_EQ(f.Satz(d, 3), nullptr);
}

TEST(DoppelBelegung, UnnamedRowsNeitherGetNorCauseRecords) {
  Fixture f;
  auto& a = f.Pilot(u"A", u"61", {1});
  auto& leer = f.Pilot(u"", u"61", {1});
  // Together with channel and group this gives three reasons for a record, so only the empty last
  // name can keep the count at 0.
  leer.Verein = a.Verein;
  EXPECT_EQ(K::CheckDoppelBelegung(f.w.get()), 0);
  EXPECT_EQ(f.Satz(leer, 1), nullptr);
  EXPECT_EQ(K::GetDoppelBelegung(f.w.get(), nullptr, 1), nullptr);
}

TEST(DoppelBelegung, EveryRoundSlotIsCheckedAndRecordsAreOrderedByRound) {
  Fixture f;
  auto& a = f.Pilot(u"A", u"61");
  auto& b = f.Pilot(u"B", u"61");
  a.Gruppe.fill(1); // a fresh participant sits in group 1 of every round
  b.Gruppe.fill(1);
  b.Verein = u"B";
  // Moves A next door to B in the last round. The shared channel then counts as a neighbour
  // conflict instead of one within the group.
  a.Gruppe[30] = 2;

  // Two pilots times 30 rounds. Round 30 still gives two records, through KanalNextGruppe.
  EXPECT_EQ(K::CheckDoppelBelegung(f.w.get()), 60);
  EXPECT_EQ(K::CountDoppelBelegung(f.w.get()), 60);
  std::vector<std::pair<int, int>> reihe;
  for (const DoppelBelegungType& s : f.w->DoppelBelegungRootPtr)
    reihe.emplace_back(s.DurchgangNr, s.EdvNr);
  // Within a round the records follow the pilots' order: index 0 is round 1, pilot 1, index 1 is
  // round 1, pilot 2, and index 59 is round 30, pilot 2.
  for (std::size_t i = 0; i < reihe.size(); ++i)
    EXPECT_EQ(reihe[i], std::make_pair(static_cast<int>(i / 2 + 1), static_cast<int>(i % 2 + 1)));
  EXPECT_TRUE(f.Satz(a, 30)->KanalNextGruppe);
  EXPECT_FALSE(f.Satz(a, 30)->Kanal);
  // Both were in group 1 in round 29, but a repetition needs a shared group in the current round
  // too.
  EXPECT_EQ(f.Satz(a, 30)->Wiederholung, 0);

  K::FreeDoppelBelegung(f.w.get());
  EXPECT_EQ(K::CountDoppelBelegung(f.w.get()), 0);
  EXPECT_EQ(f.Satz(a, 2), nullptr);
}

TEST(DoppelBelegung, ExtremeGroupNumbersDoNotWrap) {
  Fixture f;
  // In wrapping 32-bit arithmetic the largest and the smallest int differ by 1 and would pass as
  // neighbours. Groups -1 and -2 are real neighbours, since 0 alone stands for no group, so the
  // two records belong to C and D.
  auto& a = f.Pilot(u"A", u"61", {std::numeric_limits<int>::max()});
  auto& b = f.Pilot(u"B", u"61", {std::numeric_limits<int>::min()});
  auto& c = f.Pilot(u"C", u"61", {-1});
  auto& d = f.Pilot(u"D", u"61", {-2});
  for (auto* t : {&a, &b, &c, &d})
    t->Verein = t->Name.NachnameStr;
  EXPECT_EQ(K::CheckDoppelBelegung(f.w.get()), 2);
  EXPECT_TRUE(f.Satz(c, 1)->KanalNextGruppe);
  EXPECT_TRUE(f.Satz(d, 1)->KanalNextGruppe);
}

// ---------------------------------------------------------------------------
// Conflict detection against the plain definition: every ordered pair of named
// pilots in every round, on random competitions.

struct Werte {
  bool Kanal = false, KanalNextGruppe = false, Mannschaft = false, Verein = false;
  int HelferHelfer = 0, HelferTeilnehmer = 0, Wiederholung = 0;
  bool operator==(const Werte&) const = default;
};

// Each ordered pair fills only t's side; u gets its share when the loops reach the swapped pair.
// The key is EdvNr and round, so pilots with the same number share one entry.
std::map<std::pair<int, int>, Werte> Referenz(const WettbewerbType& w) {
  std::map<std::pair<int, int>, Werte> ergebnis;
  // Channel and team of each pilot do not depend on the pair or the round.
  std::map<const TeilnehmerType*, std::pair<u16, const MannschaftType*>> fest;
  for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
    fest[&t] = {L_STR_Unblank(K::Format24GHzKanalStr(K::GetKanalTeilnehmer(&t))),
                TDataMannschaftForm::GetMannschaftdesTeilnehmers(w.MannschaftRootPtr, t.EdvNr)};
  // Two wholly empty names would compare as equal, so empty helper slots are ruled out first.
  auto gleich = [](const NameType& x, const NameType& y) {
    return x != NameType{} && TDataTeilnehmerForm::NamenSindGleich(&x, &y);
  };
  for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
    for (const TeilnehmerType& u : w.TeilnehmerRootPtr) {
      // A pilot is told from the others by address, not by EdvNr, because the random data contains
      // duplicate numbers.
      if (&t == &u || t.Name.NachnameStr.empty() || u.Name.NachnameStr.empty()) continue;
      const auto& [kt, mt] = fest[&t];
      const auto& [ku, mu] = fest[&u];
      for (int d = 1; d <= MAX_DURCHGAENGE; ++d) {
        // Widened to long long so that the differences below cannot overflow for any int.
        const long long gt = t.Gruppe[d], gu = u.Gruppe[d];
        Werte v;
        v.KanalNextGruppe =
            gt != 0 && gu != 0 && (gt - gu == 1 || gu - gt == 1) && kt == ku && kt != u"2G4";
        if (gt == gu && gt != 0) {
          v.Kanal = kt == ku && kt != u"2G4";
          // The null test matters: two pilots without a team would otherwise count as team mates.
          v.Mannschaft = mt && mt == mu;
          v.Verein = t.Verein == u.Verein;
          for (int s = 1; s <= 3; ++s) {
            for (int x = 1; x <= 3; ++x) {
              if (gleich(t.Helfer[s], u.Helfer[x])) v.HelferHelfer |= 1 << s;
              if (gleich(t.Name, u.Helfer[x])) v.HelferTeilnehmer |= 1;
            }
            if (gleich(t.Helfer[s], u.Name)) v.HelferTeilnehmer |= 1 << s;
          }
          v.Wiederholung = d >= 2 && t.Gruppe[d - 1] == u.Gruppe[d - 1] && t.Gruppe[d - 1] != 0;
        }
        // Pairs without a finding leave no entry, so the size of the map equals the number of
        // records expected.
        if (v == Werte{}) continue;
        // Created at the first finding and then merged: flags and bits are joined with OR, while
        // Wiederholung adds 1 for each partner met again.
        Werte& r = ergebnis[{t.EdvNr, d}];
        r.Kanal |= v.Kanal;
        r.KanalNextGruppe |= v.KanalNextGruppe;
        r.Mannschaft |= v.Mannschaft;
        r.Verein |= v.Verein;
        r.HelferHelfer |= v.HelferHelfer;
        r.HelferTeilnehmer |= v.HelferTeilnehmer;
        r.Wiederholung += v.Wiederholung;
      }
    }
  return ergebnis;
}

void ZufallsWettbewerb(Fixture& f, std::mt19937& zufall) {
  // Gives 0 to n - 1. Taking the remainder instead of a library distribution avoids results that
  // differ between standard libraries.
  auto wahl = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
  // The names are chosen to nearly match: three share the last name Ente but differ in title or
  // first name. Pilots and helpers draw from the same list, so hits are frequent.
  const std::vector<NameType> namen{{u"", u"Eva", u"Ente"},   {u"Dr.", u"Eva", u"Ente"},
                                    {u"", u"Max", u"Muster"}, {u"", u"", u"Ente"},
                                    {u"", u"Ida", u"Igel"},   {u"", u"Ole", u"Otter"}};
  const std::vector<u16> kanaele{u"61", u"61 ", u"62", u"182", u"2G4", u"2,4GHz", u"", u"0"};
  const std::vector<u16> vereine{u"", u"MFC", u"LSV", u"lsv"};
  // Gives 3 to 20 pilots in 1 to 5 groups, small enough for many shared groups and repetitions.
  const int n = 3 + wahl(18);
  const int gruppen = 1 + wahl(5);
  for (int i = 0; i < n; ++i) {
    TeilnehmerType& t = f.Pilot(u"", kanaele[static_cast<std::size_t>(wahl(8))]);
    t.Name = namen[static_cast<std::size_t>(wahl(6))];
    if (wahl(10) == 0) t.Name.NachnameStr.clear();
    if (wahl(8) == 0) t.EdvNr = 1 + wahl(n); // a clash of numbers from a damaged file
    t.Kanal[2] = kanaele[static_cast<std::size_t>(wahl(8))];
    // Draws 0 to 3, so the fallback from 0 to the first channel is covered too.
    t.KanalAktiv = wahl(4);
    t.Verein = vereine[static_cast<std::size_t>(wahl(4))];
    for (int s = 1; s <= 3; ++s)
      if (wahl(3) == 0) t.Helfer[s] = namen[static_cast<std::size_t>(wahl(6))];
    // Groups run from 0 to gruppen. About one draw in twenty is lowered by 3, which also produces
    // negative numbers down to -3.
    for (int d = 1; d <= MAX_DURCHGAENGE; ++d)
      t.Gruppe[d] = wahl(gruppen + 1) - (wahl(20) == 0 ? 3 : 0);
  }
  std::vector<TeilnehmerType*> alle;
  for (TeilnehmerType& t : f.w->TeilnehmerRootPtr)
    alle.push_back(&t);
  // Up to three teams with one to four entries each. Members are drawn independently, so a pilot
  // may appear twice or in several teams.
  for (int m = wahl(4); m > 0; --m) {
    MannschaftType& team = f.Team({});
    for (int s = 1; s <= 1 + wahl(4); ++s)
      team.TeilnehmerEdvNr[s] = alle[static_cast<std::size_t>(wahl(n))]->EdvNr;
  }
}

TEST(DoppelBelegung, AgreesWithThePairwiseDefinition) {
  // The fixed seed makes every run repeat the same 200 competitions. The generator carries on from
  // one to the next, so a failing Lauf can only be reached through those before it.
  std::mt19937 zufall(20240611);
  for (int lauf = 0; lauf < 200; ++lauf) {
    Fixture f;
    ZufallsWettbewerb(f, zufall);
    const auto erwartet = Referenz(*f.w);
    const int anzahl = K::CheckDoppelBelegung(f.w.get());
    ASSERT_EQ(anzahl, static_cast<int>(erwartet.size())) << "Lauf " << lauf;
    ASSERT_EQ(K::CountDoppelBelegung(f.w.get()), anzahl);

    std::map<std::pair<int, int>, Werte> gefunden;
    std::pair<int, int> vorher{0, 0};
    for (const DoppelBelegungType& s : f.w->DoppelBelegungRootPtr) {
      // Only the round must not fall from one record to the next; the order of pilots within a
      // round is left open here.
      EXPECT_GE(static_cast<int>(s.DurchgangNr), vorher.first) << "Lauf " << lauf;
      vorher = {s.DurchgangNr, s.EdvNr};
      const Werte v{s.Kanal,        s.KanalNextGruppe,  s.Mannschaft,  s.Verein,
                    s.HelferHelfer, s.HelferTeilnehmer, s.Wiederholung};
      // emplace refuses a key that is already there, so a second record for the same number and
      // round fails, even where two pilots share an EdvNr.
      ASSERT_TRUE(gefunden.emplace(std::make_pair(s.EdvNr, s.DurchgangNr), v).second)
          << "Lauf " << lauf << ": record twice";
    }
    ASSERT_EQ(gefunden, erwartet) << "Lauf " << lauf;

    for (const TeilnehmerType& t : f.w->TeilnehmerRootPtr)
      for (int d = 1; d <= MAX_DURCHGAENGE; ++d) {
        const DoppelBelegungType* s = K::GetDoppelBelegung(f.w.get(), &t, d);
        // The lookup has to agree with the reference in both directions: a record where a conflict
        // is expected and null everywhere else, unnamed pilots included.
        ASSERT_EQ(s != nullptr, erwartet.count({t.EdvNr, d}) == 1);
        if (s) {
          EXPECT_EQ(s->EdvNr, t.EdvNr);
          EXPECT_EQ(s->DurchgangNr, d);
        }
      }
  }
}

} // namespace
