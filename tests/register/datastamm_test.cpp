/*
 * Checks the pilot register that a competition carries in StammDatenRootPtr: where it is loaded
 * from, how participants are merged into it and how it goes back to the store. The fixture
 * installs a built-in list of two entries and a new competition. A test typically stores a
 * register, sets the mode, calls DatenStammLaden and then looks at the list or at the stored
 * values. Mode and entries live in the settings under StatusStammdaten and StammDaten, so what one
 * competition stores another one can load. When the mode is 0 or there is no usable stored count,
 * the built-in list takes the place of the stored copy.
 */
#include "persistence/testumgebung.h"

#include "foundation/l_regist.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "register/datastamm.h"
#include "support/wettbewerb.h"

#include <algorithm>
#include <fstream>

namespace {

using namespace DataStamm;

// Takes the surname first, although Name is filled in the order title, first name, surname. Fields
// that are not passed keep their defaults until a test sets them.
TeilnehmerType Eintrag(const u16& nach, const u16& vor, const u16& verein, DateRec letzte,
                       const u16& titel = u"") {
  TeilnehmerType t;
  t.Name = {titel, vor, nach};
  t.Verein = verein;
  t.LetztTeiln = letzte;
  return t;
}

// Numbered in turn, at the head of the list.
TeilnehmerType* Teilnehmer(WettbewerbType& w, const u16& nach, const u16& vor, const u16& verein) {
  // The number is worked out before the pilot is inserted, so the first pilot of an empty list
  // gets 1.
  TeilnehmerType* t =
      testsupport::PilotVorn(w, static_cast<int>(w.TeilnehmerRootPtr.size()) + 1, nach);
  t->Name.VornameStr = vor;
  t->Verein = verein;
  return t;
}

// Surnames in list order, front first, so comparisons against it also check the order of the
// register.
std::vector<u16> Nachnamen(const WettbewerbType& w) {
  std::vector<u16> v;
  for (const TeilnehmerType& t : w.StammDatenRootPtr)
    v.push_back(t.Name.NachnameStr);
  return v;
}

u16 Wert(const u16& name) {
  return L_REGIST_GetStringValue(name, HKEY_CURRENT_USER);
}

// Gives each test its own competition and a register module in its initial state. The state is
// reset before and after the test because it belongs to the module, not to w_.
class Register : public testumgebung::Umgebung {
protected:
  void SetUp() override {
    Umgebung::SetUp();
    DatenStammZustandZuruecksetzen();
    // Two entries, so that a list of 2 can be told from the 3 entries that several tests store.
    SetStammDatListe({Eintrag(u"Tabelle", u"Anna", u"MFC A", {1, 1, 2024}),
                      Eintrag(u"Tafel", u"Bert", u"MFC B", {1, 1, 2024})});
    w_ = TDataWettbewerbForm::WettbewerbNew();
    w_->Datum = {10, 6, 2026};
  }
  void TearDown() override {
    // The competition goes first, while the test environment it was created in still exists.
    w_.reset();
    DatenStammZustandZuruecksetzen();
    Umgebung::TearDown();
  }
  // A register of n entries stored the program's way.
  void Speichern(int n) {
    // A separate competition does the writing, which leaves w_ untouched: a test sees the entries
    // there only after loading them.
    auto w = TDataWettbewerbForm::WettbewerbNew();
    for (int i = 0; i < n; ++i) {
      TeilnehmerType t =
          Eintrag(u"Pilot" + L_STR_CnvIntegerToStr(1000 + i), u"Vor", u"Club", {1, 1, 2025});
      // Entries are put at the front, so for n = 3 the list runs Pilot1002, Pilot1001, Pilot1000.
      w->StammDatenRootPtr.push_front(std::make_unique<TeilnehmerType>(t));
    }
    // ASSERT_TRUE ends only this helper; the calling test goes on, with the failure recorded.
    ASSERT_TRUE(DatenStammWriteRegistry(w.get(), ABGLEICH_NICHT));
  }
  std::unique_ptr<WettbewerbType> w_;
};

} // namespace

// The stored copy is used only when the mode is not 0 and a count is stored. Mode 0 ignores a
// stored register, and modes 1 to 3 fall back to the built-in list when nothing is stored.
TEST_F(Register, ModeAndStoredCopyChooseTheSource) {
  struct Fall {
    int modus;
    bool gespeichert;
    bool rom;
  };
  for (const Fall f : {Fall{0, true, true}, Fall{1, false, true}, Fall{2, false, true},
                       Fall{3, false, true}, Fall{1, true, false}, Fall{3, true, false}}) {
    SCOPED_TRACE(testing::Message() << "Modus " << f.modus << " gespeichert " << f.gespeichert);
    // The case before may have stored a register. Its entry values may stay, since without Count
    // the store is taken as holding no register.
    L_REGIST_DelValue(u"StammDaten\\Count", HKEY_CURRENT_USER);
    if (f.gespeichert) Speichern(3);
    DatenStammAbgleichWriteRegistry(f.modus);
    DatenStammLaden(w_.get());
    EXPECT_EQ(DatenStammRom(), f.rom);
    EXPECT_EQ(w_->StammDatenRootPtr.size(), f.rom ? 2u : 3u);
  }
}

// The valid modes are 0 to 3. The values tried are the neighbours on both sides, one far outside,
// and a text where a number is expected.
TEST_F(Register, ModeOutsideItsRangeReadsAsZero) {
  for (int roh : {-1, 4, 99}) {
    L_REGIST_SetIntegerValue(u"StatusStammdaten", HKEY_CURRENT_USER, roh);
    EXPECT_EQ(DatenStammAbgleichReadRegistry(), ABGLEICH_NIE);
  }
  L_REGIST_SetStringValue(u"StatusStammdaten", HKEY_CURRENT_USER, u"zwei");
  EXPECT_EQ(DatenStammAbgleichReadRegistry(), ABGLEICH_NIE);
}

// A participant's data replace those of a matching entry unless the entry is from a later date
// than the competition. The title counts as part of the name, so "Dr." makes a second entry.
TEST_F(Register, MergeKeepsTheNewerParticipationAndTellsTitlesApart) {
  auto& liste = w_->StammDatenRootPtr;
  liste.push_front(
      std::make_unique<TeilnehmerType>(Eintrag(u"Kühn", u"Jörg", u"alt", {10, 6, 2026})));
  // No participation date is given here: the competition's Datum is what gets compared with the
  // entry's date.
  TeilnehmerType p = Eintrag(u"Kühn", u"Jörg", u"neu", {});

  w_->Datum = {9, 6, 2026}; // one day before the entry's participation
  EXPECT_EQ(DatenStammFuegeEin(w_.get(), &p)->Verein, u"alt");
  w_->Datum = {10, 6, 2026}; // the same day
  EXPECT_EQ(DatenStammFuegeEin(w_.get(), &p)->Verein, u"neu");

  TeilnehmerType dr = Eintrag(u"Kühn", u"Jörg", u"neu", {}, u"Dr.");
  TeilnehmerType* neu = DatenStammFuegeEin(w_.get(), &dr);
  ASSERT_NE(neu, nullptr);
  // A new entry goes to the front and takes its participation date from the competition, as dr
  // itself carries none.
  EXPECT_EQ(liste.front(), neu);
  EXPECT_EQ(liste.size(), 2u);
  EXPECT_EQ(neu->LetztTeiln, (DateRec{10, 6, 2026}));

  // Without a first name there is nothing to merge: the result is null and the list keeps its 2
  // entries.
  TeilnehmerType ohneVorname = Eintrag(u"Kühn", u"", u"x", {});
  EXPECT_EQ(DatenStammFuegeEin(w_.get(), &ohneVorname), nullptr);
  EXPECT_EQ(liste.size(), 2u);
}

// The values are picked to strain the stored text form, which puts fields in single quotes and
// separates them by commas: a club with a comma, a model name with single quotes, letters outside
// ASCII and a leap day as birth date.
TEST_F(Register, StoredRegisterRoundTripsInNameOrder) {
  TeilnehmerType t = Eintrag(u"Übel", u"Zoë", u"Modellflug „Süd“, e.V.", {3, 4, 2025});
  t.Kanal = {u"35,010", u"2.4GHz", u"40,665"};
  t.KanalAktiv = 2;
  t.Land = {u"AUT", u"T", u"IBK"};
  t.Jugendlich = true;
  t.GebDatum = {29, 2, 2008};
  t.Helfer[1] = {u"", u"Eva", u"Übel"};
  t.Modell[1] = u"Xplorer 'Pro'";
  t.Verband = u"ÖAeC";
  // The list gets a copy, so t stays available as the reference for the comparisons below.
  w_->StammDatenRootPtr.push_front(std::make_unique<TeilnehmerType>(t));
  w_->StammDatenRootPtr.push_front(
      std::make_unique<TeilnehmerType>(Eintrag(u"Adler", u"Bo", u"C", {1, 1, 2025})));
  ASSERT_TRUE(DatenStammWriteRegistry(w_.get(), ABGLEICH_NICHT));
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"StammDaten\\Count", HKEY_CURRENT_USER), 2);
  EXPECT_NE(Wert(u"StammDaten\\Data0000").find(u"'Adler'"), u16::npos);

  auto w = TDataWettbewerbForm::WettbewerbNew();
  DatenStammReadRegistry(w.get());
  // Reading turns the stored order round: Adler is stored as Data0000 and comes back behind Übel.
  ASSERT_EQ(Nachnamen(*w), (std::vector<u16>{u"Übel", u"Adler"}));
  const TeilnehmerType& r = *w->StammDatenRootPtr.front();
  EXPECT_EQ(r.Name, t.Name);
  EXPECT_EQ(r.Verein, t.Verein);
  EXPECT_EQ(r.Land, t.Land);
  EXPECT_EQ(r.Kanal[1], t.Kanal[1]);
  EXPECT_EQ(r.Kanal[3], t.Kanal[3]);
  EXPECT_EQ(r.KanalAktiv, 2);
  EXPECT_TRUE(r.Jugendlich);
  EXPECT_EQ(r.GebDatum, t.GebDatum);
  EXPECT_EQ(r.LetztTeiln, t.LetztTeiln);
  EXPECT_EQ(r.Helfer[1], t.Helfer[1]);
  EXPECT_EQ(r.Modell[1], t.Modell[1]);
  EXPECT_EQ(r.Verband, t.Verband);
}

// 130 entries fill Data0000 to Data0129. Storing 120 afterwards must keep Data0119 as the last one
// and remove the ten values from Data0120 to Data0129, not just lower the count.
TEST_F(Register, StoringFewerEntriesDeletesTheSurplus) {
  Speichern(130);
  EXPECT_FALSE(Wert(u"StammDaten\\Data0129").empty());
  Speichern(120);
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"StammDaten\\Count", HKEY_CURRENT_USER), 120);
  EXPECT_FALSE(Wert(u"StammDaten\\Data0119").empty());
  for (int i = 120; i <= 129; ++i)
    EXPECT_TRUE(Wert(u"StammDaten\\Data0" + L_STR_CnvIntegerToStr(i)).empty()) << i;
}

TEST_F(Register, GarbledStoreIsSkippedNotFollowed) {
  Speichern(2);
  L_REGIST_SetStringValue(u"StammDaten\\Data0002", HKEY_CURRENT_USER, u"\x01\xFFFD'");
  L_REGIST_SetStringValue(u"StammDaten\\Data0003", HKEY_CURRENT_USER, u"");
  // One less than the largest 32-bit int. The count alone must not decide how far reading goes:
  // the two good entries are loaded and the rest is passed over.
  L_REGIST_SetIntegerValue(u"StammDaten\\Count", HKEY_CURRENT_USER, 2147483646);
  DatenStammAbgleichWriteRegistry(ABGLEICH_NICHT);
  DatenStammLaden(w_.get());
  EXPECT_EQ(w_->StammDatenRootPtr.size(), 2u);
  // Storing over it stops cleaning at the first value that is not there.
  EXPECT_TRUE(DatenStammWriteRegistry(w_.get(), ABGLEICH_NICHT));
  EXPECT_TRUE(Wert(u"StammDaten\\Data0002").empty());

  // A negative count is treated like a missing one, so the built-in list is loaded.
  L_REGIST_SetIntegerValue(u"StammDaten\\Count", HKEY_CURRENT_USER, -5);
  DatenStammLaden(w_.get());
  EXPECT_TRUE(DatenStammRom());
}

// An entry whose name is a lone line break was offered as a blank pilot and
// lost on the next read; it is skipped, and said so.
TEST_F(Register, EntriesOfNothingButLineBreaksAreSkippedVisibly) {
  Speichern(2);
  // The count has to cover the three values added by hand, Data0002 to Data0004, or they would not
  // be read.
  L_REGIST_SetIntegerValue(u"StammDaten\\Count", HKEY_CURRENT_USER, 5);
  L_REGIST_SetStringValue(u"StammDaten\\Data0002", HKEY_CURRENT_USER, u"'\r'");
  L_REGIST_SetStringValue(u"StammDaten\\Data0003", HKEY_CURRENT_USER, u"'\n','\r\n'");
  L_REGIST_SetStringValue(u"StammDaten\\Data0004", HKEY_CURRENT_USER, u"'Zeilen\rEnde','A'");
  DatenStammAbgleichWriteRegistry(ABGLEICH_NICHT);
  DatenStammLaden(w_.get());
  EXPECT_EQ(DatenStammUebergangen(), 2);
  EXPECT_NE(DatenStammUebergangenText().find(u"2 gespeicherte Einträge"), u16::npos);
  // Five stored values less the two skipped ones leave 3: the pair from Speichern and the entry
  // whose line break lies inside the name.
  ASSERT_EQ(w_->StammDatenRootPtr.size(), 3u);
  // What is kept reads as it is written: the line break became a blank.
  std::vector<u16> namen = Nachnamen(*w_);
  EXPECT_NE(std::find(namen.begin(), namen.end(), u"Zeilen Ende"), namen.end());
  ASSERT_TRUE(DatenStammWriteRegistry(w_.get(), ABGLEICH_NICHT));
  // Only the three kept entries were written back, so this load skips nothing. The number and text
  // of skipped entries describe the latest load, not a running total.
  DatenStammLaden(w_.get());
  EXPECT_EQ(w_->StammDatenRootPtr.size(), 3u);
  EXPECT_EQ(DatenStammUebergangen(), 0);
  EXPECT_TRUE(DatenStammUebergangenText().empty());
}

// Loading is repeated after each recalculation, so it leaves an unchanged register in place. It
// reads again when either side differs: the list in memory or the store on disk.
TEST_F(Register, UnchangedStoreKeepsTheRegisterAndAChangedOneIsReadAgain) {
  Speichern(3);
  DatenStammAbgleichWriteRegistry(ABGLEICH_NICHT);
  DatenStammLaden(w_.get());
  const TeilnehmerType* erster = w_->StammDatenRootPtr.front();
  DatenStammLaden(w_.get());
  // The same address at the front shows that the entries were not built anew.
  EXPECT_EQ(w_->StammDatenRootPtr.front(), erster);

  // An edit in memory that never reached the store does not survive a reload.
  w_->StammDatenRootPtr.front()->Verein = u"geändert";
  DatenStammLaden(w_.get());
  EXPECT_EQ(w_->StammDatenRootPtr.front()->Verein, u"Club");

  // Another program's write is seen.
  {
    std::ifstream in(L_REGIST_StoreFile());
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto pos = text.find("Pilot1000");
    ASSERT_NE(pos, std::string::npos);
    // Both names have nine characters, so the file keeps its length and the change cannot be
    // noticed by size alone.
    text.replace(pos, 9, "Fremd0000");
    // The temporary stream is closed at the end of this statement, so the text is complete before
    // the rename puts it in place of the store.
    std::ofstream(L_REGIST_StoreFile().string() + ".neu") << text;
    std::filesystem::rename(L_REGIST_StoreFile().string() + ".neu", L_REGIST_StoreFile());
  }
  DatenStammLaden(w_.get());
  // Pilot1000, now renamed, was the last entry of the list in Speichern and is last again after
  // loading.
  EXPECT_EQ(Nachnamen(*w_).back(), u"Fremd0000");
}

// Marking ignores blanks and tabs around names and club, whereas the dialog's list compares them
// exactly.
TEST_F(Register, MarksEntriesThatAreParticipants) {
  w_->StammDatenRootPtr.push_front(
      std::make_unique<TeilnehmerType>(Eintrag(u"Hahn", u"Ida", u"MFC Nord", {})));
  w_->StammDatenRootPtr.push_front(
      std::make_unique<TeilnehmerType>(Eintrag(u"Hahn", u"Ida", u"MFC Süd", {})));
  Teilnehmer(*w_, u" Hahn\t", u"Ida ", u"MFC Nord ");
  MarkTeilnehmerInStammDaten(w_.get());
  std::vector<bool> marken;
  for (const TeilnehmerType& e : w_->StammDatenRootPtr)
    marken.push_back(e.TeilnehmerAusStammDat);
  // The MFC Süd entry was added last and stands in front, so the marks read false for Süd and true
  // for Nord.
  EXPECT_EQ(marken, (std::vector<bool>{false, true}));
  // The dialog leaves out only the exact name and club of a participant.
  Teilnehmer(*w_, u"Hahn", u"Ida", u"MFC Süd");
  // The first participant is spelled with extra blanks and hides nothing; the second matches MFC
  // Süd exactly and removes it, which leaves MFC Nord.
  ASSERT_EQ(DatenStammAnzeige(w_.get()).size(), 1u);
  EXPECT_EQ(DatenStammAnzeige(w_.get())[0]->Verein, u"MFC Nord");
}

// Each command is followed by a look at the store or by a reload, because a change held only in
// memory would be undone by the next load. The counts run 3 stored, 4 after merging Nina, 3 after
// the deletion.
TEST_F(Register, DialogCommandsReachTheStoreAtOnce) {
  Speichern(3);
  ASSERT_TRUE(DatenStammModusSetzen(w_.get(), ABGLEICH_MANUELL));
  DatenStammLaden(w_.get());
  EXPECT_FALSE(DatenStammRom());

  Teilnehmer(*w_, u"Neu", u"Nina", u"MFC");
  ASSERT_TRUE(DatenStammAbgleichen(w_.get()));
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"StammDaten\\Count", HKEY_CURRENT_USER), 4);

  ASSERT_TRUE(DatenStammEintragLoeschen(w_.get(), DatenStammSuche(w_.get(), u"Pilot1001 Vor")));
  DatenStammLaden(w_.get()); // the reload of the next recalculation
  EXPECT_EQ(w_->StammDatenRootPtr.size(), 3u);
  EXPECT_EQ(DatenStammSuche(w_.get(), u"Pilot1001 Vor"), nullptr);

  // Leaving the stored copy stores it first; coming back reads it.
  ASSERT_TRUE(DatenStammModusSetzen(w_.get(), ABGLEICH_NIE));
  EXPECT_TRUE(DatenStammRom());
  EXPECT_EQ(DatenStammAbgleichReadRegistry(), ABGLEICH_NIE);
  ASSERT_TRUE(DatenStammModusSetzen(w_.get(), ABGLEICH_NICHT));
  EXPECT_EQ(w_->StammDatenRootPtr.size(), 3u);

  ASSERT_TRUE(DatenStammZuruecksetzen(w_.get()));
  DatenStammLaden(w_.get());
  // The built-in list is turned round on loading as well: it was set as Tabelle, Tafel.
  EXPECT_EQ(Nachnamen(*w_), (std::vector<u16>{u"Tafel", u"Tabelle"}));
}

// Mode 0 offers no button. Merging by hand is offered in mode 2 only, while resetting and deleting
// are offered in modes 1 to 3.
TEST_F(Register, ButtonsByMode) {
  EXPECT_FALSE(DatenStammKnoepfe(0).Abgleichen || DatenStammKnoepfe(0).Zuruecksetzen ||
               DatenStammKnoepfe(0).Loeschen);
  for (int m : {1, 3}) {
    EXPECT_FALSE(DatenStammKnoepfe(m).Abgleichen);
    EXPECT_TRUE(DatenStammKnoepfe(m).Zuruecksetzen && DatenStammKnoepfe(m).Loeschen);
  }
  EXPECT_TRUE(DatenStammKnoepfe(2).Abgleichen && DatenStammKnoepfe(2).Zuruecksetzen &&
              DatenStammKnoepfe(2).Loeschen);
}

// The register of w_ was never loaded and is empty, so the single entry stored in automatic mode
// can only come from the participant Zander. With ABGLEICH_NIE closing succeeds but stores
// nothing.
TEST_F(Register, ClosingStoresByMode) {
  Teilnehmer(*w_, u"Zander", u"Uwe", u"MFC");
  DatenStammAbgleichWriteRegistry(ABGLEICH_NIE);
  ASSERT_TRUE(DatenStammBeimSchliessen(w_.get()));
  EXPECT_FALSE(DatenStammInRegistry());

  DatenStammAbgleichWriteRegistry(ABGLEICH_AUTOMATISCH);
  ASSERT_TRUE(DatenStammBeimSchliessen(w_.get()));
  EXPECT_EQ(L_REGIST_GetIntegerValue(u"StammDaten\\Count", HKEY_CURRENT_USER), 1);
  EXPECT_NE(Wert(u"StammDaten\\Data0000").find(u"'Zander'"), u16::npos);
}
