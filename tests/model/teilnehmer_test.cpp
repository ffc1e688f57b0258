/*
 * Checks the participant records of a competition together with the link lists that point to them
 * and the teams that name them by number. Participants belong to one list; links hold plain
 * pointers and teams hold only the EdvNr, so removing or renumbering a participant affects both.
 * The cases cover defaults, numbering, name lookup, cutting and pasting, removal from a whole
 * competition and the reading of team lines. New records enter their list at the front, so several
 * expectations depend on the order of creation.
 */
#include <gtest/gtest.h>

#include "model/datadurchgang.h"
#include "model/datagruppe.h"
#include "model/datamannschaft.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/linkteilnehmer.h"
#include "support/wettbewerb.h"

namespace T = TDataTeilnehmerForm;

namespace {

// Takes the last name first, whereas NameType is filled in the order title, first name, last name.
// The list owns the record; the returned pointer is valid only as long as the record stays in it.
TeilnehmerType* Neuer(TeilnehmerListe& l, const char16_t* Nachname, const char16_t* Vorname = u"",
                      const char16_t* Titel = u"") {
  return testsupport::NeuEingetragen(l, NameType{Titel, Vorname, Nachname});
}

TEST(Teilnehmer, ClearedRecordDefaults) {
  TeilnehmerType t;
  // Some fields are filled beforehand, so the checks show that clearing really resets them and not
  // merely that a new record starts out this way.
  t.Kanal[2] = u"35";
  t.Gruppe[30] = 4;
  t.EdvNr = 9;
  T::TeilnehmerClear(&t);
  EXPECT_EQ(t.Kanal, (Feld<u16, 1, 3>{u"2G4", u"2G4", u"2G4"}));
  EXPECT_EQ(t.KanalAktiv, 1);
  EXPECT_EQ(t.EdvNr, -1);
  EXPECT_EQ(t.MeldgNr, -1);
  EXPECT_EQ(t.StartNr, -1);
  for (int r = 1; r <= MAX_DURCHGAENGE; ++r) {
    EXPECT_EQ(t.Gruppe[r], 1);
    EXPECT_EQ(t.Startplatz[r], 1);
    // Group and start place begin at 1 in each round, but the start place for a repeated flight
    // begins at 0.
    EXPECT_EQ(t.StartplatzRefly[r], 0);
  }
  EXPECT_TRUE(t.Lebendig);
  EXPECT_EQ(t.GebDatum, (DateRec{1, 1, 2000}));
  EXPECT_TRUE(T::TeilnehmerIs2G4(&t));
}

TEST(Teilnehmer, OnlyTwoPointFourGigahertz) {
  struct Fall {
    u16 k1, k2, k3;
    int aktiv;
    bool erwartet;
  };
  // Two conditions must hold together: the active channel is filled in, and no filled channel
  // names another band. The third and fourth row have the same channels and differ only in which
  // one is active.
  const Fall faelle[] = {
      {u"2G4", u"2G4", u"2G4", 1, true},
      {u"2G4", u"35,010", u"", 1, false}, // a second band counts even when not active
      {u"", u"2G4", u"", 2, true},
      {u"", u"2G4", u"", 1, false}, // active channel empty
      {u"2g4", u"", u"", 1, false}, // compared as written
      {u"2G4", u"", u"", 0, false}, // active index out of range
  };
  for (const Fall& f : faelle) {
    TeilnehmerType t;
    t.Kanal = {f.k1, f.k2, f.k3};
    t.KanalAktiv = f.aktiv;
    EXPECT_EQ(T::TeilnehmerIs2G4(&t), f.erwartet) << f.aktiv;
  }
  EXPECT_FALSE(T::TeilnehmerIs2G4(nullptr));
}

TEST(Teilnehmer, NumberingAndCountsSkipRecordsWithoutLastName) {
  TeilnehmerListe l;
  EXPECT_EQ(T::GetMaxEdvNr(l), 0);
  TeilnehmerType* a = Neuer(l, u"Adler");
  TeilnehmerType* b = Neuer(l, u"Berg");
  EXPECT_EQ(b->EdvNr, 2);
  EXPECT_EQ(b->StartNr, 2);
  EXPECT_EQ(b->MeldgNr, 2);

  // This record has numbers but no last name. If it counted, the maxima would be 50 and 60; they
  // stay at 2.
  TeilnehmerType* leer = T::GetPtr(l, 50, true);
  leer->StartNr = 60;
  EXPECT_EQ(T::GetMaxEdvNr(l), 2);
  EXPECT_EQ(T::GetMaxStartNr(l), 2);
  EXPECT_EQ(T::GetAnzTeilnehmer(l), 2);
  // The next participant may get a number a nameless record already holds.
  leer->EdvNr = 3;
  TeilnehmerType* c = Neuer(l, u"Cramer");
  EXPECT_EQ(c->EdvNr, 3);

  a->EdvNr = 0; // a participant emptied through the grid keeps his name here
  // This count needs a last name and a valid number: Adler has lost his number and leer has no
  // name, so Berg and Cramer remain.
  EXPECT_EQ(T::GetTeilnehmerAnzahl(l), 2);
  // Only Adler and Berg receive a place and Berg alone is marked as a youth, which gives the
  // counts 2 and 1.
  a->PlatzNr = 1;
  b->PlatzNr = 2;
  b->Jugendlich = true;
  EXPECT_EQ(T::GetAnzTeilnehmerWertung(l), 2);
  EXPECT_EQ(T::GetAnzTeilnehmerWertungJugendlich(l), 1);
  b->Gruppe[1] = 4;
  // The number of groups is the highest group found among named participants. The 9 belongs to the
  // nameless record, so the answer is 4.
  leer->Gruppe[1] = 9;
  EXPECT_EQ(T::GetGruppenAnzahl(l), 4);
}

TEST(Teilnehmer, GetPtrFindsOrCreatesAtTheFront) {
  TeilnehmerListe l;
  EXPECT_EQ(T::GetPtr(l, 4, false), nullptr);
  TeilnehmerType* t = T::GetPtr(l, 4, true);
  // Number 5 is created second and becomes the head. Asking for 4 again, even with creation
  // allowed, returns the existing record, so the size stays at 2.
  T::GetPtr(l, 5, true);
  EXPECT_EQ(l.get()->EdvNr, 5);
  EXPECT_EQ(T::GetPtr(l, 4, true), t);
  EXPECT_EQ(l.size(), 2u);
}

// The typed text is trimmed and compared with last name, first name and title, joined by single
// blanks. A title is part of the name, so "Schmidt Eva" does not find the participant who has one.
TEST(Teilnehmer, ResolvesTypedNames) {
  TeilnehmerListe l;
  TeilnehmerType* ohne = Neuer(l, u"Müller", u"Hans");
  TeilnehmerType* mit = Neuer(l, u"Schmidt", u"Eva", u"Dr.");
  Neuer(l, u""); // a vacated record must not answer to a blank cell
  EXPECT_EQ(T::GetTeilnehmerName(l, u"  mÜller hans "), nullptr); // only A-Z fold
  EXPECT_EQ(T::GetTeilnehmerName(l, u"  MüLLER hans "), ohne);
  EXPECT_EQ(T::GetTeilnehmerName(l, u"schmidt eva dr."), mit);
  EXPECT_EQ(T::GetTeilnehmerName(l, u"Schmidt Eva"), nullptr);
  EXPECT_EQ(T::GetTeilnehmerName(l, u"   "), nullptr);
}

TEST(Teilnehmer, NamesEqualOnlyAsWritten) {
  NameType a{u"", u"Eva", u"Berg"}, b = a;
  EXPECT_TRUE(T::NamenSindGleich(&a, &b));
  b.VornameStr = u"eva";
  EXPECT_FALSE(T::NamenSindGleich(&a, &b));
  EXPECT_FALSE(T::NamenSindGleich(&a, nullptr));
}

// Without the youth mark the answer is 0 even if a youth place is stored. With it, a youth place
// from the fly-off takes precedence over the one from the preliminary rounds.
TEST(Teilnehmer, YouthPlace) {
  TeilnehmerType t;
  t.PlatzNrJugend = 3;
  EXPECT_EQ(T::GetJugendPlatzEdvNr(&t), 0);
  t.Jugendlich = true;
  EXPECT_EQ(T::GetJugendPlatzEdvNr(&t), 3);
  t.PlatzNrFlyOffJugend = 1;
  EXPECT_EQ(T::GetJugendPlatzEdvNr(&t), 1);
  EXPECT_EQ(T::GetJugendPlatzEdvNr(nullptr), 0);
}

// The copy replaces the participant's data but leaves the target's own TeamschutzHelferAnz at 7
// and keeps the target in its list.
TEST(Teilnehmer, CopyKeepsWorkingCounterAndListPlace) {
  TeilnehmerListe l;
  TeilnehmerType* ziel = T::GetPtr(l, 1, true);
  T::GetPtr(l, 2, true);
  ziel->TeamschutzHelferAnz = 7;
  TeilnehmerType quelle;
  quelle.Name.NachnameStr = u"Quelle";
  quelle.TeamschutzHelferAnz = 1;
  quelle.EdvNr = 1;
  T::TeilnehmerCopy(ziel, &quelle);
  EXPECT_EQ(ziel->Name.NachnameStr, u"Quelle");
  EXPECT_EQ(ziel->TeamschutzHelferAnz, 7);
  EXPECT_EQ(l.size(), 2u);
}

TEST(Teilnehmer, RefliesAndManualSlotsCleared) {
  TeilnehmerListe l;
  TeilnehmerType* t = T::GetPtr(l, 1, true);
  t->ReflyDurchg[2] = ReflyDurchgType{3, 4, 1, 2};
  t->StartPlatzFlyOffManu[30] = true;
  // The first call works on one participant, the second on a whole list, so both need the record
  // to be reachable.
  T::TeilnehmerClearDurchgRefly(t);
  T::ClearManuellStartPlatzShift(l);
  EXPECT_EQ(t->ReflyDurchg[2], ReflyDurchgType{});
  EXPECT_FALSE(t->StartPlatzFlyOffManu[30]);
}

TEST(Teilnehmer, MovedFlightsOfARoundCleared) {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  TeilnehmerType* a = T::GetPtr(w->TeilnehmerRootPtr, 1, true);
  TeilnehmerType* b = T::GetPtr(w->TeilnehmerRootPtr, 2, true);
  // Round 2 appears as first number in aus2, as second in in2 and as fourth in fremd. Only the
  // first two numbers decide, so fremd must survive.
  const ReflyDurchgType aus2{2, 5, 1, 3}, in2{4, 2, 2, 1}, fremd{3, 4, 1, 2};
  a->ReflyDurchg = {aus2, fremd, in2};
  b->ReflyDurchg[3] = fremd;
  T::DeleteReflyInRound(w.get(), 2, 2);
  // Cleared slots are emptied in place and the rest does not move up; fremd remains in slot 2.
  EXPECT_EQ(a->ReflyDurchg, (Feld<ReflyDurchgType, 1, 3>{{}, fremd, {}}));
  EXPECT_EQ(b->ReflyDurchg[3], fremd);
  T::DeleteReflyInRound(nullptr, 3, 4); // no competition: nothing to do
}

// The clipboard and its validity flag are shared by the whole program, so they are reset before
// and after each case. Otherwise the check that nothing has been cut yet would depend on the order
// of the tests.
class Zwischenablage : public ::testing::Test {
protected:
  void SetUp() override {
    T::TeilnehmerZwischenablageGueltig = false;
    T::TeilnehmerClear(&T::TeilnehmerZwischenablage);
  }
  void TearDown() override { SetUp(); }
};

TEST_F(Zwischenablage, CutVacatesInPlaceAndPasteNumbersAnew) {
  TeilnehmerListe l;
  Neuer(l, u"Adler");
  TeilnehmerType* t = Neuer(l, u"Berg", u"Eva");
  Neuer(l, u"Cramer");
  t->Gruppe[3] = 2;
  t->Startplatz[3] = 5;
  t->StartplatzRefly[4] = 1;
  t->ZeilenNr[0] = 8;
  t->Verein = u"MFV";
  const int startNr = t->StartNr, meldgNr = t->MeldgNr;

  EXPECT_EQ(T::TeilnehmerEinfuegen(l, 0, 1), nullptr); // nothing cut yet
  // Cutting moves the personal data to the clipboard without row number and list link. The record
  // itself remains as a vacant place: group, start place and start number stay, so the draw for
  // the other pilots does not shift.
  T::TeilnehmerAusschneiden(t);
  EXPECT_TRUE(T::TeilnehmerZwischenablageGueltig);
  EXPECT_EQ(T::TeilnehmerZwischenablage.ZeilenNr[0], 0);
  EXPECT_EQ(T::TeilnehmerZwischenablage.next, nullptr);
  EXPECT_EQ(T::TeilnehmerZwischenablage.Verein, u"MFV");
  // The vacated record stays in the list and keeps the pilot's place.
  EXPECT_EQ(l.size(), 3u);
  EXPECT_EQ(t->EdvNr, -1);
  EXPECT_TRUE(t->Name.NachnameStr.empty());
  EXPECT_TRUE(t->Verein.empty());
  EXPECT_EQ(t->Gruppe[3], 2);
  EXPECT_EQ(t->Startplatz[3], 5);
  EXPECT_EQ(t->StartplatzRefly[4], 1);
  EXPECT_EQ(t->StartNr, startNr);
  EXPECT_EQ(t->MeldgNr, meldgNr);
  // The vacated record now has EdvNr -1, so the old number 2 no longer leads to it.
  EXPECT_EQ(T::GetPtr(l, 2, false), nullptr);

  // Pasting creates a new record at the front and does not refill the vacant one. Adler and Cramer
  // still hold 1 and 3, so the next number is 4; the last argument becomes the row number.
  TeilnehmerType* neu = T::TeilnehmerEinfuegen(l, 0, 12);
  ASSERT_NE(neu, nullptr);
  EXPECT_EQ(l.get(), neu);
  EXPECT_EQ(neu->Name.NachnameStr, u"Berg");
  EXPECT_EQ(neu->Verein, u"MFV");
  EXPECT_EQ(neu->ZeilenNr[0], 12);
  EXPECT_EQ(neu->EdvNr, 4);
  EXPECT_EQ(neu->StartNr, 4);
  EXPECT_EQ(neu->MeldgNr, 4);
  EXPECT_EQ(T::GetPtr(l, 4, false), neu);
}

// A participant can be referenced from the name list, the place list and the start list of a
// group. All three must drop their link when the record goes, or they would point to released
// memory.
TEST(Teilnehmer, RemovingFromACompetitionLeavesNoDanglingLink) {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  TeilnehmerType* t = Neuer(w->TeilnehmerRootPtr, u"Adler");
  TeilnehmerType* bleibt = Neuer(w->TeilnehmerRootPtr, u"Berg");
  for (TeilnehmerLinkListe* l : {&w->TeilnehmerNameRootPtr, &w->TeilnehmerPlatzRootPtr}) {
    for (TeilnehmerType* p : {t, bleibt}) {
      TeilnehmerLinkType* link = TLinkTeilnehmerForm::GetPtr(*l, p->EdvNr, true);
      link->TeilnehmerPtr = p;
    }
  }
  GruppeType* g = TDataGruppeForm::GetPtr(
      TDataDurchgangForm::GetDurchgangPtr(w->DurchgangRootPtr, 1)->GruppeRootPtr, 1, 0, true);
  // A newly created link has no participant yet, so the pointer has to be set by the caller.
  TLinkTeilnehmerForm::GetPtr(g->StartTeilnLinkRootPtr, 1, true)->TeilnehmerPtr = t;

  // The pointer t must not be used after this call; bleibt and the group g stay valid.
  T::TeilnehmerEntfernen(w.get(), t);
  EXPECT_EQ(w->TeilnehmerRootPtr.size(), 1u);
  // Walking every list reads only live participants (ASan would catch a stale one).
  for (TeilnehmerLinkListe* l : {&w->TeilnehmerNameRootPtr, &w->TeilnehmerPlatzRootPtr}) {
    ASSERT_EQ(l->size(), 1u);
    EXPECT_EQ(l->get()->TeilnehmerPtr->Name.NachnameStr, u"Berg");
  }
  EXPECT_TRUE(g->StartTeilnLinkRootPtr.empty());
}

// A link is found through the number of the participant it points to, not through its own EdvNr.
// Code that creates a link must therefore set TeilnehmerPtr at once, or the next search with
// creation adds another link.
TEST(TeilnehmerLink, FindsByTheParticipantsOwnNumber) {
  TeilnehmerListe tl;
  TeilnehmerType* t = T::GetPtr(tl, 7, true);
  TeilnehmerLinkListe l;
  TeilnehmerLinkType* ohne = TLinkTeilnehmerForm::GetPtr(l, 7, true);
  EXPECT_EQ(ohne->EdvNr, 7);
  EXPECT_EQ(ohne->TeilnehmerPtr, nullptr);
  // A link without participant never matches, so a second one is created.
  TeilnehmerLinkType* mit = TLinkTeilnehmerForm::GetPtr(l, 7, true);
  EXPECT_NE(mit, ohne);
  mit->TeilnehmerPtr = t;
  mit->EdvNr = 99; // the link's copy of the number is not what counts
  EXPECT_EQ(TLinkTeilnehmerForm::GetPtr(l, 7, false), mit);

  // Unhooking hands the link over to the caller instead of deleting it, so it stays alive until
  // raus goes out of scope.
  std::unique_ptr<TeilnehmerLinkType> raus = TLinkTeilnehmerForm::TeilnehmerHaengAus(l, mit);
  EXPECT_EQ(raus.get(), mit);
  EXPECT_EQ(TLinkTeilnehmerForm::GetPtr(l, 7, false), nullptr);
  TLinkTeilnehmerForm::TeilnehmerClear(ohne);
  EXPECT_EQ(ohne->EdvNr, -1);
  EXPECT_EQ(ohne->RowIdx, -1);
  TLinkTeilnehmerForm::TeilnehmerDelete(l, ohne);
  EXPECT_TRUE(l.empty());
  EXPECT_EQ(tl.size(), 1u); // links never release participants
}

TEST(Mannschaft, LookupsAndCounts) {
  MannschaftListe l;
  TDataMannschaftForm::Init(l);

  MannschaftType* erste = TDataMannschaftForm::GetPtr(l, 3, true); // created empty
  erste->Name = u"Nord";
  erste->TeilnehmerEdvNr[1] = 3;
  MannschaftType* zweite = l.push_front(TDataMannschaftForm::MannschaftNew());
  zweite->Name = u"  ";
  // The slots count from 1, so this fills slots 1 to 3. Slot 1 being occupied matters for the
  // search for number 0 below.
  zweite->TeilnehmerEdvNr = {4, 3, 5};
  MannschaftType* dritte = l.push_front(TDataMannschaftForm::MannschaftNew());
  dritte->Name = u"Ost";
  dritte->TeilnehmerEdvNr[2] = 6; // first slot empty

  // The list order is dritte, zweite, erste, the reverse of creation. Number 3 is entered in two
  // teams, and the one nearer the front is returned.
  EXPECT_EQ(TDataMannschaftForm::GetMannschaftdesTeilnehmers(l, 3), zweite); // first in list
  EXPECT_EQ(TDataMannschaftForm::GetMannschaftdesTeilnehmers(l, 9), nullptr);
  // Number 0 matches the first team with an empty slot.
  EXPECT_EQ(TDataMannschaftForm::GetMannschaftdesTeilnehmers(l, 0), dritte);
  EXPECT_EQ(TDataMannschaftForm::GetMannschaftMax(l), 3);
  // A team counts if its name is not blank and its first slot is filled. The second has only
  // blanks as name and the third starts with an empty slot, so Nord alone remains.
  EXPECT_EQ(TDataMannschaftForm::CountMannschaften(l), 1);
  EXPECT_EQ(TDataMannschaftForm::GetPtr(l, 9, false), nullptr);
  EXPECT_EQ(l.size(), 3u);
}

TEST(Mannschaft, ParsesTeamLinesOfEveryFormat) {
  MannschaftListe l;
  // The last argument selects the line layout. In layout 2 two more fields follow the name before
  // the members begin, so 11 lands in slot 1 and 20 in slot 10; the eleventh number, 21, is
  // ignored.
  MannschaftType* alt = TDataMannschaftForm::DatenMannschaftParse(
      l, u"'2','Süd','0','0','11','12','13','14','15','16','17','18','19','20','21'", 2);
  EXPECT_EQ(alt->Nr, 2);
  EXPECT_EQ(alt->Name, u"Süd");
  EXPECT_EQ(alt->TeilnehmerEdvNr[1], 11);
  EXPECT_EQ(alt->TeilnehmerEdvNr[10], 20);
  EXPECT_EQ(alt->TeilnehmerEdvNr[11], 0); // only ten members in old files

  // Layout 3 lists up to 20 members directly after the name, here 101 to 120. A doubled quote
  // inside a field stands for one quote character.
  u16 zeile = u"'3','O''Brien Team'";
  for (int i = 1; i <= 20; ++i)
    zeile += u",'" + StrInt(100 + i) + u"'";
  MannschaftType* neu = TDataMannschaftForm::DatenMannschaftParse(l, zeile, 3);
  EXPECT_EQ(l.get(), neu);
  EXPECT_EQ(neu->Name, u"O'Brien Team");
  EXPECT_EQ(neu->TeilnehmerEdvNr[20], 120);

  // A line that ends early is accepted; the slots without a field stay at 0, which means empty.
  MannschaftType* kurz = TDataMannschaftForm::DatenMannschaftParse(l, u"'4','Kurz','7'", 3);
  EXPECT_EQ(kurz->TeilnehmerEdvNr[1], 7);
  EXPECT_EQ(kurz->TeilnehmerEdvNr[2], 0);
}

} // namespace
