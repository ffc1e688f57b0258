/*
 * Runs the scoring on small hand-built competitions and checks what it leaves in participants,
 * records, groups and teams. A test sets the round layout first, then adds pilots and flight
 * values, calls Rechne and reads the results back from the same competition w. Several fly-off
 * tests need two passes: the first finds the finalists, then their values are entered, and the
 * second scores them. Messages raised on the way land in a recorder installed by the fixture, so
 * tests can count and read them too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/datadurchgang.h"
#include "model/datagruppe.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "rounds/durchgangaufraeumen.h"
#include "scoring/calcflyoff.h"
#include "scoring/calcwertung.h"
#include "scoring/sortdata.h"
#include "support/handeingabe.h"
#include "support/meldungen.h"

namespace {

using testsupport::Meldung;

// Every pilot flies the preliminary rounds in group 1 and is put into the
// fly-off rounds by the scoring.
class FlyOff : public testsupport::Handeingabe {
protected:
  // The table tests call this again at the start of each case and add the same pilot numbers anew,
  // so it has to leave no messages and an empty competition. With VorrundenPromille off, the
  // expected preliminary totals are plain sums of the entered values.
  void SetUp() override {
    platform::SetMessages(std::make_unique<testsupport::MeldungsRekorder>(&meldungen));
    meldungen.clear();
    Handeingabe::SetUp();
    w->VorrundenPromille = false;
    Runden(1, 1, 0);
  }

  // Rounds are numbered through: preliminary, then open fly-off, then youth fly-off. Runden(1, 1,
  // 1) makes round 2 the open and round 3 the youth fly-off. As many results count as there are
  // preliminary rounds, so none is dropped unless a test changes the limits afterwards.
  void Runden(int Vorrunden, int Senioren, int Jugend) {
    w->AnzVorrunden = Vorrunden;
    w->AnzSeniorenFlyOff = Senioren;
    w->AnzDurchgaenge = Vorrunden + Senioren + Jugend;
    w->AnzGewDurchgaenge = Vorrunden;
    w->StreicherAbDurchg = Vorrunden;
  }
  // Appends, so the participant list runs in the order of the calls.
  TeilnehmerType* Pilot(int EdvNr, bool Jugendlich = false, const char16_t* Name = u"Pilot") {
    TeilnehmerType* t = testsupport::NeuerPilot(*w, EdvNr, Name);
    t->Jugendlich = Jugendlich;
    return t;
  }
  // Needs Runden and Pilot to have run, since it reads AnzVorrunden and the participant. Only a
  // regular preliminary flight puts the pilot into group 1; for a refly or a fly-off round the
  // group number is left alone, so a test can see what the scoring itself assigns.
  WertungType* Wert(int EdvNr, int Runde, double Roh, int ReflyOrder = 0) {
    if (Runde <= w->AnzVorrunden && ReflyOrder == 0) T(EdvNr).Gruppe[Runde] = 1;
    return Eintrag(EdvNr, Runde, Roh, ReflyOrder);
  }
  // Preliminary rounds 1, 2, … with these values.
  void Vorrunden(int EdvNr, const std::vector<double>& Roh) {
    for (std::size_t i = 0; i < Roh.size(); ++i)
      Wert(EdvNr, static_cast<int>(i + 1), Roh[i]);
  }
  MannschaftType* Team(int Nr, const std::vector<int>& Mitglieder) {
    return testsupport::NeueMannschaft(*w, Nr, Mitglieder);
  }

  // The recorder holds a pointer to the member meldungen, so it has to be gone before the fixture
  // is destroyed.
  void TearDown() override { platform::SetMessages(nullptr); }

  // Filled by the recorder in the order the messages come, so back() is the latest one.
  std::vector<Meldung> meldungen;
};

// ---------------------------------------------------------------------------
// Classic refly

struct ReflyFall {
  const char* name;
  // A mark on either of the two records makes the pilot the causer; with neither mark he is a
  // filler.
  bool VerursacherImRefly;
  bool VerursacherImNormalflug;
  double Normal;
  double Refly;
  // Expected in both records of the pilot and as his total, so a refly is not added on top of the
  // first flight.
  double Ergebnis;
};

// A causer gets the refly result even if it is worse: 950 then 800 gives 800. A filler keeps the
// better of the two: 900 then 700 stays 900, 900 then 950 becomes 950.
TEST_F(FlyOff, ReflyResultReplacesTheCausersFlightAndImprovesAFillers) {
  const ReflyFall faelle[] = {
      {"causer keeps a worse refly", true, false, 950, 800, 800},
      {"causer keeps a better refly", true, false, 800, 950, 950},
      {"causer marked on his first flight", false, true, 950, 800, 800},
      {"filler keeps his better first flight", false, false, 900, 700, 900},
      {"filler takes his better refly", false, false, 900, 950, 950},
  };
  for (const ReflyFall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    Runden(1, 0, 0);
    Pilot(1);
    Pilot(2);
    WertungType* normal = Wert(1, 1, f.Normal);
    normal->ReflyVerursacher = f.VerursacherImNormalflug;
    WertungType* refly = Wert(1, 1, f.Refly, 1);
    refly->ReflyVerursacher = f.VerursacherImRefly;
    // The second pilot has no refly; his 500 has to come through unchanged whatever happens to the
    // first.
    WertungType* andere = Wert(2, 1, 500);
    Rechne();
    EXPECT_DOUBLE_EQ(normal->ErgebnisPunkte, f.Ergebnis);
    EXPECT_DOUBLE_EQ(refly->ErgebnisPunkte, f.Ergebnis);
    EXPECT_DOUBLE_EQ(T(1).Punkte, f.Ergebnis);
    EXPECT_DOUBLE_EQ(andere->ErgebnisPunkte, 500);
  }
}

// Pilot 2 has only a refly entry. The scoring creates the missing regular record and writes the
// refly result into it, so the 700 reaches his total exactly once.
TEST_F(FlyOff, ReflyPilotWithoutRegularFlightGetsAnEmptyRecord) {
  Runden(1, 0, 0);
  Pilot(1);
  Pilot(2);
  Wert(1, 1, 600);
  WertungType* refly = Wert(2, 1, 700, 1);
  // With false as its last argument GetPtr only looks up and gives null when there is no such
  // record, so this check does not itself create the record under test.
  ASSERT_EQ(TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 2, 0, false), nullptr);
  Rechne();
  WertungType* neu = TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 2, 0, false);
  ASSERT_NE(neu, nullptr);
  EXPECT_DOUBLE_EQ(neu->ErgebnisPunkte, 700);
  EXPECT_DOUBLE_EQ(refly->ErgebnisPunkte, 700);
  EXPECT_DOUBLE_EQ(T(2).Punkte, 700);
  // The next pass finds the record it made and comes to the same result.
  Rechne();
  // The same pointer shows that the second pass reused the record and did not add another one.
  EXPECT_EQ(TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 2, 0, false), neu);
  EXPECT_DOUBLE_EQ(T(2).Punkte, 700);
  EXPECT_EQ(T(2).PlatzNr, 1);
}

// ---------------------------------------------------------------------------
// Qualification

// Three pilots tied at 1000: each gets a slot of his own, by start number,
// and the fly-off group lists all of them.
TEST_F(FlyOff, TiedFinalistsEachGetTheirOwnSlot) {
  Runden(1, 1, 0);
  w->AnzTeilnInEndRunde = 4;
  const double vorrunde[] = {1000, 1000, 1000, 800, 700};
  const int startNr[] = {30, 10, 20, 40, 50};
  for (int e = 1; e <= 5; ++e) {
    Pilot(e)->StartNr = startNr[e - 1];
    Wert(e, 1, vorrunde[e - 1]);
  }
  Rechne();
  // Start numbers 30, 10 and 20 of the three tied pilots put pilot 2 first, pilot 3 second and
  // pilot 1 third. Pilot 4 follows with the last of the four places, and pilot 5 with 700 stays
  // out.
  const int slot[] = {3, 1, 2, 4};
  for (int e = 1; e <= 4; ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(T(e).Gruppe[2], 1);
    EXPECT_EQ(T(e).Startplatz[2], slot[e - 1]);
  }
  // Group 0 means the pilot is not in that round.
  EXPECT_EQ(T(5).Gruppe[2], 0);
  DurchgangType* d = TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, 2, false);
  ASSERT_NE(d, nullptr);
  const GruppeType* g = TDataGruppeForm::GetPtr(d->GruppeRootPtr, 1, 0, false);
  ASSERT_NE(g, nullptr);
  std::vector<int> start;
  for (const TeilnehmerLinkType& l : g->StartTeilnLinkRootPtr)
    start.push_back(l.TeilnehmerPtr->EdvNr);
  // These are pilot numbers in slot order, the inverse of the slot table above: slot 1 holds pilot
  // 2, slot 3 holds pilot 1.
  EXPECT_EQ(start, (std::vector<int>{2, 3, 1, 4}));
}

// Covers one pass that has to take pilots in, keep a slot set by hand and clear what an earlier
// calculation left behind. The open and the youth final are filled from the same preliminary
// totals but with separate limits, so pilot 3 is in both.
TEST_F(FlyOff, FinalistsAreAssignedAndDroppedPilotsKeepTheirEntriesOutOfTheFinal) {
  Runden(1, 1, 1); // round 2 open fly-off, round 3 youth fly-off
  w->AnzTeilnInEndRunde = 3;
  w->AnzJugInEndRunde = 2;
  const double vorrunde[] = {1000, 900, 800, 800, 700, 600};
  const bool jugend[] = {false, false, true, false, true, true};
  for (int e = 1; e <= 6; ++e) {
    Pilot(e, jugend[e - 1]);
    Wert(e, 1, vorrunde[e - 1]);
  }
  T(2).StartPlatzFlyOffManu[2] = true; // moved by hand
  T(2).Startplatz[2] = 7;
  // Pilot 5 misses the open final with his 700 but is second among the youth. His mark must
  // therefore go in round 2 and stay in round 3.
  T(5).StartPlatzFlyOffManu[2] = true;
  T(5).StartPlatzFlyOffManu[3] = true;
  // Left from a calculation in which pilot 6 still was a finalist.
  T(6).Gruppe[2] = 1;
  T(6).Gruppe[3] = 1;
  // Wert sets no group for fly-off rounds, so the group numbers written above are the only trace
  // of his former place in the final.
  WertungType* alt = Wert(6, 2, 400);
  WertungType* altJugend = Wert(6, 3, 300);
  WertungType* altRefly = Wert(6, 2, 450, 1);
  Rechne();

  // Places 1, 2, 3, 3: the tie at the limit takes both into the final, each
  // with a slot of his own.
  const int gruppe2[] = {1, 1, 1, 1, 0, 0};
  // Pilot 2 keeps his slot 7 and the others keep the slots of their rank, so slot 2 stays empty
  // and is not closed up.
  const int startplatz2[] = {1, 7, 3, 4};
  const int gruppe3[] = {0, 0, 1, 0, 1, 0};
  for (int e = 1; e <= 6; ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(T(e).Gruppe[2], gruppe2[e - 1]);
    if (e <= 4) {
      EXPECT_EQ(T(e).Startplatz[2], startplatz2[e - 1]);
    }
    EXPECT_EQ(T(e).Gruppe[3], gruppe3[e - 1]);
  }
  EXPECT_TRUE(T(2).StartPlatzFlyOffManu[2]);
  EXPECT_FALSE(T(5).StartPlatzFlyOffManu[2]);
  EXPECT_TRUE(T(5).StartPlatzFlyOffManu[3]); // the youth final leaves the mark alone
  EXPECT_EQ(T(3).Startplatz[3], 1);
  EXPECT_EQ(T(5).Startplatz[3], 2);

  // His entries stay, but no group holds them, not even a refly group, so
  // they are neither scored nor counted.
  EXPECT_DOUBLE_EQ(alt->WertungDurchg[1], 400);
  EXPECT_DOUBLE_EQ(altJugend->WertungDurchg[1], 300);
  EXPECT_DOUBLE_EQ(altRefly->WertungDurchg[1], 450);
  for (const WertungType* s : {alt, altJugend, altRefly})
    EXPECT_DOUBLE_EQ(s->RohPunkte, 0);
  for (const DurchgangType& d : w->DurchgangRootPtr) {
    // Round 1 is left out because pilot 6 rightly belongs to a group there.
    if (d.Nr == 1) continue;
    for (const GruppeType& g : d.GruppeRootPtr)
      for (const WertungLinkType& l : g.ErgebWertgLinkRootPtr)
        EXPECT_NE(l.EdvNr, 6) << "round " << d.Nr << ", group " << g.GruppeNr;
  }
  // Three records in two fly-off rounds still give a single message, and its wording is the
  // singular one because one pilot left.
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_NE(meldungen[0].Text.find(u"ist nicht mehr im Fly-Off"), std::u16string::npos);
  EXPECT_DOUBLE_EQ(T(6).PunkteEndrunde, 0);
  EXPECT_DOUBLE_EQ(T(6).PunkteEndrundeJugend, 0);
  EXPECT_EQ(T(6).PlatzNrFlyOff, 0);

  // The fly-off groups exist at once, finalists in start-slot order.
  DurchgangType* d = TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, 2, false);
  ASSERT_NE(d, nullptr);
  GruppeType* g = TDataGruppeForm::GetPtr(d->GruppeRootPtr, 1, 0, false);
  ASSERT_NE(g, nullptr);
  std::vector<int> reihe;
  for (const TeilnehmerLinkType& l : g->StartTeilnLinkRootPtr)
    reihe.push_back(l.TeilnehmerPtr->EdvNr);
  // Pilot 2 comes last because of his slot 7, although he is second in the preliminary ranking.
  EXPECT_EQ(reihe, (std::vector<int>{1, 3, 4, 2}));
}

// A preliminary round added (not yet flown, so one result more is dropped)
// and removed again moves pilots out of the final and back: what they flew
// there comes back with them, and each move out is told once.
TEST_F(FlyOff, EntriesSurviveAPreliminaryRoundAddedAndRemovedAgain) {
  Runden(3, 1, 0); // round 4 is the fly-off
  // Lets results be dropped from the first round on. Nothing is dropped yet, as three rounds are
  // flown and three count: Adler 3000, Bussard 2700, Condor 2500.
  w->StreicherAbDurchg = 1;
  w->AnzTeilnInEndRunde = 2;
  Pilot(1, false, u"Adler");
  Pilot(2, false, u"Bussard");
  Pilot(3, false, u"Condor");
  Vorrunden(1, {1000, 1000, 1000});
  Vorrunden(2, {900, 900, 900});
  Vorrunden(3, {1000, 1000, 500});
  Rechne();
  ASSERT_EQ(T(2).PlatzNrFlyOff, 2);
  Wert(1, 4, 1000);
  Wert(2, 4, 800);
  Rechne();
  ASSERT_DOUBLE_EQ(T(2).PunkteEndrunde, 800);
  ASSERT_TRUE(meldungen.empty());

  using namespace TDurchgangAufraeumenForm;
  // The insertion rescores by itself: the new places and the message are checked below without a
  // call of Rechne. The fly-off moves from round 4 to round 5 and takes its records along.
  ASSERT_TRUE(EinfuegeDurchgaenge(w.get(), VORRUNDE));
  // Two of three results count now: Condor 2000 passes Bussard 1800.
  EXPECT_EQ(T(2).Gruppe[5], 0);
  EXPECT_EQ(T(2).PlatzNrFlyOff, 0);
  EXPECT_DOUBLE_EQ(T(2).PunkteEndrunde, 0);
  // Condor now ties with Adler at 2000 in the preliminary rounds, but Adler's 1000 fly-off points
  // keep him in first place.
  EXPECT_EQ(T(3).PlatzNrFlyOff, 2);
  const WertungType* bussard = TDataWertungForm::GetPtr(w->WertungRootPtr, 5, 2, 0, false);
  ASSERT_NE(bussard, nullptr);
  EXPECT_DOUBLE_EQ(bussard->WertungDurchg[1], 800);
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_EQ(meldungen[0].Titel, u"Fly-Off");
  EXPECT_NE(meldungen[0].Text.find(u"Bussard"), std::u16string::npos);
  // Condor moved into the final with this change, and a newcomer is not announced.
  EXPECT_EQ(meldungen[0].Text.find(u"Condor"), std::u16string::npos);

  // Later passes do not repeat it.
  Wert(3, 5, 600);
  Rechne();
  Rechne();
  EXPECT_EQ(meldungen.size(), 1u);
  EXPECT_DOUBLE_EQ(T(3).PunkteEndrunde, 600);

  // The removal lowers the counted results with the round; the setup dialog
  // puts them back to three.
  ASSERT_TRUE(EntferneDurchgaenge(w.get(), 4));
  // With three results counting, Bussard's 2700 passes Condor's 2500 again. With two they would
  // stay at 1800 and 2000, and he would not return.
  w->AnzGewDurchgaenge = 3;
  Rechne();
  EXPECT_EQ(T(2).Gruppe[4], 1);
  EXPECT_DOUBLE_EQ(T(2).PunkteEndrunde, 800);
  EXPECT_EQ(T(1).PlatzNrFlyOff, 1);
  EXPECT_EQ(T(2).PlatzNrFlyOff, 2);
  EXPECT_EQ(T(3).PlatzNrFlyOff, 0);
  // Condor now leaves with his 600 and is told about; Bussard's return is not.
  ASSERT_GE(meldungen.size(), 2u);
  EXPECT_NE(meldungen.back().Text.find(u"Condor"), std::u16string::npos);
  EXPECT_EQ(meldungen.back().Text.find(u"Bussard"), std::u16string::npos);
  const std::size_t bisher = meldungen.size();
  Rechne();
  EXPECT_EQ(meldungen.size(), bisher);
  // Condor's 600 was entered in round 5 and is now found in round 4, so his record moved with the
  // round and survived his leaving the final.
  EXPECT_DOUBLE_EQ(TDataWertungForm::GetPtr(w->WertungRootPtr, 4, 3, 0, false)->WertungDurchg[1],
                   600);
}

// Lowering the limit from three to one removes two pilots each time. The first time neither has a
// value in the fly-off and no message comes; the second time both have one and share a single
// message.
TEST_F(FlyOff, OnlyALeaverWithEntriesIsNamed) {
  Runden(1, 1, 0);
  w->AnzTeilnInEndRunde = 3;
  Pilot(1, false, u"Adler");
  Pilot(2, false, u"Bussard");
  Pilot(3, false, u"Condor");
  Vorrunden(1, {1000});
  Vorrunden(2, {900});
  Vorrunden(3, {800});
  Rechne();
  Wert(1, 2, 500);
  Wert(3, 2, 0); // a record without entries
  Rechne();
  w->AnzTeilnInEndRunde = 1;
  Rechne();
  ASSERT_EQ(meldungen.size(), 0u); // Adler stays; the others have nothing entered
  // Bringing both back first makes the next reduction a fresh departure from the final.
  w->AnzTeilnInEndRunde = 3;
  Rechne();
  Wert(2, 2, 300);
  Wert(3, 2, 200);
  Rechne();
  w->AnzTeilnInEndRunde = 1;
  Rechne();
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_EQ(meldungen[0].Text, u"Nach dieser Änderung sind nicht mehr im Fly-Off:\n"
                               u"    Bussard\n"
                               u"    Condor\n\n"
                               u"Die eingegebenen Fly-Off-Wertungen bleiben erhalten. Sie "
                               u"zählen nicht, solange diese Piloten nicht im Fly-Off sind, und "
                               u"zählen wieder, sobald sie sich erneut qualifizieren.");
}

TEST(FlyOffVerlassenText, NamesEachPilotOrSaysWhoHasNoName) {
  TeilnehmerType mitNamen;
  // The message prints the three parts in reverse order, so this becomes "Adler Eva Dr.".
  mitNamen.Name = {u"Dr.", u"Eva", u"Adler"};
  TeilnehmerType ohneNamen;
  ohneNamen.StartNr = 17;
  EXPECT_EQ(TCalcWertungForm::FlyOffVerlassenText({}), u"");
  const std::u16string einer = TCalcWertungForm::FlyOffVerlassenText({&mitNamen});
  // rfind with start position 0 can only match at the beginning, so this is a test for the prefix,
  // including the singular "ist".
  EXPECT_EQ(einer.rfind(u"Nach dieser Änderung ist nicht mehr im Fly-Off:\n    Adler Eva Dr.\n", 0),
            0u);
  const std::u16string zwei = TCalcWertungForm::FlyOffVerlassenText({&mitNamen, &ohneNamen});
  // A pilot without a name is identified by his start number.
  EXPECT_NE(zwei.find(u"    Adler Eva Dr.\n    ohne Namen, Startnummer 17\n"),
            std::u16string::npos);
}

// ---------------------------------------------------------------------------
// Fly-off points and places

struct PlatzFall {
  const char* name;
  int Finalisten;
  // Per pilot: preliminary value, then one value per fly-off round (0: none).
  std::vector<std::vector<double>> Werte;
  // 0 stands for a pilot without a place in the fly-off.
  std::vector<int> PlatzNrFlyOff;
};

// In the first case the finalists reach 1000, 2000 and 1850 fly-off points, which gives places 3,
// 1, 2. Pilot 4 also has 2000 entered, but his preliminary 700 is below the limit of three, so
// those points give him no place. Where the limit cuts through a tie, the first three get places
// 1, 2, 3 and the equal fourth gets 0.
TEST_F(FlyOff, FlyOffPlacesGoByFlyOffPointsThenByThePreliminaryTotal) {
  const PlatzFall faelle[] = {
      {"fly-off points decide",
       3,
       {{1000, 500, 500}, {900, 1000, 1000}, {800, 900, 950}, {700, 1000, 1000}},
       {3, 1, 2, 0}},
      {"equal fly-off points: the better preliminary total first",
       3,
       {{800, 1000, 950}, {1000, 1000, 950}, {900, 0, 0}},
       {2, 1, 3}},
      {"equal in both: shared place",
       4,
       {{1000, 1000, 0}, {900, 500, 0}, {900, 500, 0}, {800, 400, 0}},
       {1, 2, 2, 4}},
      {"limit cuts before ties share",
       3,
       {{1000, 1000, 0}, {900, 900, 0}, {800, 500, 0}, {800, 500, 0}},
       {1, 2, 3, 0}},
      {"nothing flown yet: the preliminary order of the finalists",
       2,
       {{700, 0, 0}, {900, 0, 0}, {800, 0, 0}},
       {0, 1, 2}},
      {"nobody scored: nobody is a finalist", 8, {{0, 0, 0}, {0, 0, 0}}, {0, 0}},
  };
  for (const PlatzFall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    Runden(1, 2, 0);
    w->AnzTeilnInEndRunde = f.Finalisten;
    for (std::size_t i = 0; i < f.Werte.size(); ++i) {
      const int e = static_cast<int>(i + 1);
      Pilot(e);
      // A preliminary 0 is still entered as a record, so the pilot has a group in round 1. A 0 in
      // a fly-off round stands for no record at all.
      for (std::size_t r = 0; r < f.Werte[i].size(); ++r)
        if (r == 0 || f.Werte[i][r] != 0) Wert(e, static_cast<int>(r + 1), f.Werte[i][r]);
    }
    // One pass is enough although the fly-off values were entered beforehand: finalists are found
    // first and then scored within the same pass.
    Rechne();
    for (std::size_t i = 0; i < f.Werte.size(); ++i) {
      const TeilnehmerType& t = T(static_cast<int>(i + 1));
      EXPECT_EQ(t.PlatzNrFlyOff, f.PlatzNrFlyOff[i]) << "pilot " << i + 1;
      // Pilots outside the final are skipped because their entered fly-off values do not count.
      if (t.Gruppe[2] == 1) {
        EXPECT_DOUBLE_EQ(t.PunkteEndrunde, f.Werte[i][1] + f.Werte[i][2]) << "pilot " << i + 1;
      }
    }
  }
}

// Pilots 2 and 3 fly both finals. In the open one 900, 500 and 400 rank pilot 3 before 1 and 2; in
// the youth one 600 beats 300. Neither sum contains points of the other, and pilot 4 is the third
// youth for two places.
TEST_F(FlyOff, YouthFlyOffIsRankedApartFromTheOpenOne) {
  Runden(1, 1, 1);
  w->AnzTeilnInEndRunde = 3;
  w->AnzJugInEndRunde = 2;
  Pilot(1);
  Pilot(2, true);
  Pilot(3, true);
  Pilot(4, true);
  Vorrunden(1, {1000});
  Vorrunden(2, {900});
  Vorrunden(3, {800});
  Vorrunden(4, {700});
  Rechne(); // finalists are known only now
  Wert(1, 2, 500);
  Wert(2, 2, 400);
  Wert(3, 2, 900);
  Wert(2, 3, 300);
  Wert(3, 3, 600);
  Rechne();
  EXPECT_EQ(T(3).PlatzNrFlyOff, 1);
  EXPECT_EQ(T(1).PlatzNrFlyOff, 2);
  EXPECT_EQ(T(2).PlatzNrFlyOff, 3);
  EXPECT_DOUBLE_EQ(T(3).PunkteEndrunde, 900);
  EXPECT_DOUBLE_EQ(T(3).PunkteEndrundeJugend, 600);
  EXPECT_EQ(T(3).PlatzNrFlyOffJugend, 1);
  EXPECT_EQ(T(2).PlatzNrFlyOffJugend, 2);
  EXPECT_EQ(T(4).PlatzNrFlyOffJugend, 0);
  EXPECT_EQ(T(1).PlatzNrFlyOffJugend, 0);
}

// ---------------------------------------------------------------------------
// Export points

struct ExportFall {
  const char* name;
  bool VorrundenPromille;
  int SeniorenFlyOff;
  // The digit at the end names the pilot, not the round: pilot 1 flies Runde1 in each preliminary
  // round, pilot 2 flies Runde2.
  double Runde1, Runde2;   // each of the five preliminary rounds
  double FlyOff1, FlyOff2; // fly-off values (0: none)
  int Piloten;             // named pilots in all, at least 2
  double Export1[2], Export2[2];
};

// Five rounds of 900 are 4500 of 5000, hence 90. Relative to the best total the same 4500 gives
// 100 and 2250 gives 50. A fly-off of 1000 raises the classic figure by 3 and one of 500 by 2.
// Without fly-off points the second figure is the classic one plus the number of named pilots, at
// most 24: 90 + 24 = 114 for 30 pilots.
TEST_F(FlyOff, ExportPointsRelateTheTotalToTheBestPossibleAndAddFlyOffAndFieldBonus) {
  const ExportFall faelle[] = {
      {"flown fly-off", false, 1, 900, 450, 1000, 500, 2, {93, 98}, {47, 51}},
      {"fly-off not flown yet", false, 1, 900, 450, 0, 0, 2, {90, 92}, {45, 47}},
      {"no fly-off", false, 0, 900, 450, 0, 0, 2, {90, 92}, {45, 47}},
      {"finalist without fly-off points", false, 1, 900, 450, 1000, 0, 2, {93, 98}, {45, 47}},
      {"relative to the best total", true, 1, 900, 450, 1000, 500, 2, {103, 108}, {52, 56}},
      {"field bonus stops at 24", false, 1, 900, 450, 0, 0, 30, {90, 114}, {45, 69}},
      {"nobody scored", true, 1, 0, 0, 0, 0, 3, {0, 3}, {0, 3}},
  };
  for (const ExportFall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    Runden(5, f.SeniorenFlyOff, 0);
    w->VorrundenPromille = f.VorrundenPromille;
    for (int e = 1; e <= f.Piloten; ++e)
      Pilot(e);
    // A name of blanks counts as no name. This pilot adds nothing to the field bonus, and the
    // preset 7 and 8 show that his export points are not written at all.
    TeilnehmerType* ohneNamen = Pilot(99, false, u"  ");
    ohneNamen->ExportPunkte[EXPORTPUNKTE_KLASSISCH] = 7;
    ohneNamen->ExportPunkte[EXPORTPUNKTE_TEILNEHMERZAHL] = 8;
    Vorrunden(1, std::vector<double>(5, f.Runde1));
    Vorrunden(2, std::vector<double>(5, f.Runde2));
    // Finds the finalists, so that the fly-off values entered next belong to pilots in the final.
    Rechne();
    if (f.FlyOff1 != 0) Wert(1, 6, f.FlyOff1);
    if (f.FlyOff2 != 0) Wert(2, 6, f.FlyOff2);
    Rechne();
    EXPECT_DOUBLE_EQ(T(1).ExportPunkte[EXPORTPUNKTE_KLASSISCH], f.Export1[0]);
    EXPECT_DOUBLE_EQ(T(1).ExportPunkte[EXPORTPUNKTE_TEILNEHMERZAHL], f.Export1[1]);
    EXPECT_DOUBLE_EQ(T(2).ExportPunkte[EXPORTPUNKTE_KLASSISCH], f.Export2[0]);
    EXPECT_DOUBLE_EQ(T(2).ExportPunkte[EXPORTPUNKTE_TEILNEHMERZAHL], f.Export2[1]);
    EXPECT_DOUBLE_EQ(ohneNamen->ExportPunkte[EXPORTPUNKTE_KLASSISCH], 7);
    EXPECT_DOUBLE_EQ(ohneNamen->ExportPunkte[EXPORTPUNKTE_TEILNEHMERZAHL], 8);
  }
}

// ---------------------------------------------------------------------------
// Teams

struct TeamFall {
  const char* name;
  int Modus;
  double PunkteA, PunkteB;
  int PlatzA, PlatzB;
  std::vector<bool> GezaehltA; // members of team A in list order
};

// Team A has 100, 400, 300 and 200. The first two give 500, the best two 700, which ties with team
// B, and the mean of the best three is 900 / 3 = 300. Team B has two members with 350 each; its
// mean divides by the two it has, even where three are asked for.
TEST_F(FlyOff, TeamsAreRankedByTheirModeWithSharedPlacesAndShortTeams) {
  const TeamFall faelle[] = {
      {"first two", TEAMWERTUNG_ERSTE_ZWEI, 500, 700, 2, 1, {true, true, false, false}},
      {"first three", TEAMWERTUNG_ERSTE_DREI, 800, 700, 1, 2, {true, true, true, false}},
      {"best two, tied", TEAMWERTUNG_BESTE_ZWEI, 700, 700, 1, 1, {false, true, true, false}},
      {"best three", TEAMWERTUNG_BESTE_DREI, 900, 700, 1, 2, {false, true, true, true}},
      {"mean of all", TEAMWERTUNG_MITTELWERT, 250, 350, 2, 1, {true, true, true, true}},
      {"mean of the best three", TEAMWERTUNG_MITTE_DREI, 300, 350, 2, 1, {false, true, true, true}},
  };
  for (const TeamFall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    const double punkte[] = {100, 400, 300, 200, 350, 350, 0, 0, 800};
    for (int e = 1; e <= 9; ++e) {
      Pilot(e, e == 2); // a youth member counts like anyone
      // Pilots 7 and 8 get no record, so their team has members but no result.
      if (punkte[e - 1] > 0) Wert(e, 1, punkte[e - 1]);
    }
    MannschaftType* a = Team(1, {1, 2, 3, 4});
    // Two members, and pilot 2 who counts for the first team listing him.
    MannschaftType* b = Team(2, {5, 0, 6, 2});
    MannschaftType* ohnePunkte = Team(3, {7, 8});
    // Neither 0 nor 42 is a pilot here, so this team has no members and adds nobody to the list
    // below.
    MannschaftType* leer = Team(4, {0, 42});
    w->TeamwertungStatus = f.Modus;
    Rechne();

    EXPECT_DOUBLE_EQ(a->Punkte, f.PunkteA);
    EXPECT_DOUBLE_EQ(b->Punkte, f.PunkteB);
    EXPECT_EQ(a->Platz, f.PlatzA);
    EXPECT_EQ(b->Platz, f.PlatzB);
    EXPECT_EQ(ohnePunkte->Platz, 0);
    EXPECT_EQ(leer->Platz, 0);
    for (int e = 1; e <= 4; ++e) {
      EXPECT_EQ(T(e).TeilDerTeamWertung, f.GezaehltA[static_cast<std::size_t>(e - 1)]) << e;
      // Place and points go to each member of the team, including those whose result was not
      // counted.
      EXPECT_EQ(T(e).PlatzTeamWertung, f.PlatzA);
      EXPECT_DOUBLE_EQ(T(e).PunkteTeamWertung, f.PunkteA);
    }
    EXPECT_EQ(T(5).PlatzTeamWertung, f.PlatzB);
    // Pilot 9 has the highest single result but no team, so his team fields stay empty.
    EXPECT_EQ(T(9).PlatzTeamWertung, 0);
    EXPECT_FALSE(T(9).TeilDerTeamWertung);

    // The team list: team by team in place order, tied teams in list order,
    // the team without a place next, then everybody without a team.
    const bool aZuerst = f.PlatzA <= f.PlatzB;
    const std::vector<int> teamA = {1, 2, 3, 4}, teamB = {5, 6};
    std::vector<int> erwartet = aZuerst ? teamA : teamB;
    // Both operands are named vectors of one type, so the expression refers to the chosen vector
    // itself and begin() and end() belong together.
    erwartet.insert(erwartet.end(), (aZuerst ? teamB : teamA).begin(),
                    (aZuerst ? teamB : teamA).end());
    erwartet.insert(erwartet.end(), {7, 8, 9});
    std::vector<int> liste;
    for (const TeilnehmerLinkType& l : w->TeilnehmerTeamRootPtr)
      liste.push_back(l.TeilnehmerPtr->EdvNr);
    EXPECT_EQ(liste, erwartet);

    // Without team ranking every team field is cleared.
    w->TeamwertungStatus = TEAMWERTUNG_KEINE;
    Rechne();
    EXPECT_EQ(a->Platz, 0);
    EXPECT_DOUBLE_EQ(b->Punkte, 0);
    for (int e = 1; e <= 9; ++e) {
      EXPECT_FALSE(T(e).TeilDerTeamWertung);
      EXPECT_EQ(T(e).PlatzTeilnTeamWertung, 0);
      EXPECT_DOUBLE_EQ(T(e).PunkteTeamWertung, 0);
    }
  }
}

} // namespace
