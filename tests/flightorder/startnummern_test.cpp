/*
 * Checks how start numbers are excluded and reassigned, and the warning that stands before such
 * changes. The exclusion list is a stored text that the form loads, edits in memory and writes
 * back on OK; renumbering then skips its entries. The warning form compares the status of the
 * competition with the level the user last chose, and runs the pending action once confirmed. Both
 * forms are single instances shared by all tests, so the fixtures reset the state that would
 * otherwise carry over.
 */
#include "flightorder/startnrex.h"
#include "flightorder/startreihenfolge.h"
#include "model/hauptfensteranbindung.h"
#include "model/warnstartnr.h"

#include "foundation/l_regist.h"
#include "foundation/platform.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "scoring/sortdata.h"
#include "support/wettbewerb.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A settings store of the test's own, and a fresh exclusion list.
class Startnummern : public testing::Test {
protected:
  // mkdtemp replaces the X characters in place, so dir_ is taken from the string afterwards. The
  // store must be redirected before FormShow, which loads the list from it and so drops the
  // entries an earlier test left in the shared form.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "aviscor-startnr-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    platform::SetDesktop(std::make_unique<platform::FolderDesktop>(dir_));
    L_REGIST_SetProgramIdentifiers(&ids_);
    Liste().FormShow();
  }
  // ids_ is a member of the fixture, so the pointer to it is withdrawn before the object dies. The
  // error_code overload keeps a failed cleanup from throwing.
  void TearDown() override {
    L_REGIST_SetProgramIdentifiers(nullptr);
    platform::SetDesktop(nullptr);
    Hauptfenster::SetAnbindung({});
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  static TStartNrForm& Liste() { return TStartNrForm::Instanz(); }
  // With a text this sets the stored list, without one it returns it. Both bypass the form, so
  // tests can tell its memory from the store.
  static void Gespeichert(const std::u16string& Text) {
    L_REGIST_SetStringValue(u"ExcludeStartNr", HKEY_CURRENT_USER, Text);
  }
  static std::u16string Gespeichert() {
    return L_REGIST_GetStringValue(u"ExcludeStartNr", HKEY_CURRENT_USER);
  }

  const L_REGIST_ProgramIdentifierType ids_{u"Aviscor", u"Tessarin", u"1.0"};
  fs::path dir_;
};

} // namespace

TEST_F(Startnummern, ReadingKeepsOnlyPositiveLeadingNumbers) {
  struct Fall {
    std::u16string Text;
    std::vector<int> Liste;
  };
  // Blanks around a number and letters behind it are ignored, so " 4 " gives 4 and "9x" gives 9.
  // Empty parts, 0, negative numbers and words are dropped without ending the walk.
  for (const Fall& f : {Fall{u"5;-3;abc;7;", {5, 7}}, Fall{u"", {}}, Fall{u"13", {13}},
                        Fall{u" 4 ; 9x;;0;12 ;", {4, 9, 12}}}) {
    Gespeichert(f.Text);
    Liste().ReadRegistry();
    EXPECT_EQ(Liste().ListenEintraege(), f.Liste) << std::string(f.Text.begin(), f.Text.end());
  }
  std::u16string viele;
  // The list takes 100 numbers. Those from 101 on are lost, and 101 therefore counts as available.
  for (int i = 1; i <= 120; ++i)
    viele += StrInt(i) + u";";
  Gespeichert(viele);
  Liste().ReadRegistry();
  EXPECT_EQ(Liste().ListenEintraege().size(), 100u);
  EXPECT_FALSE(Liste().IsStartNrAvailable(100));
  EXPECT_TRUE(Liste().IsStartNrAvailable(101));
}

TEST_F(Startnummern, EditorFillsHolesAndWritesOnlyOnOk) {
  Gespeichert(u"5;13;20;");
  TStartNrForm& e = Liste();
  e.FormShow();
  // Nothing is selected and the field holds no usable number, so no button applies.
  EXPECT_FALSE(e.NeuEnabled());
  EXPECT_FALSE(e.AendernEnabled());
  EXPECT_FALSE(e.EntfernenEnabled());

  e.ListeClick(13);
  EXPECT_TRUE(e.EntfernenEnabled());
  EXPECT_FALSE(e.NeuEnabled()); // the field shows 13, which is listed
  e.EntfernenClick();
  // Slots count from 1, so 13 was in slot 2. Removing it leaves -1 there instead of moving 20 up.
  EXPECT_EQ(e.AusschlussStartNr[2], -1);
  // A hole does not end the walk.
  EXPECT_TRUE(e.IsStartNrAvailable(13));
  EXPECT_FALSE(e.IsStartNrAvailable(20));

  e.EditChange(u" 17 ");
  EXPECT_TRUE(e.NeuEnabled());
  EXPECT_FALSE(e.AendernEnabled()); // nothing selected
  e.EnterGedrueckt();               // the one enabled button: "Neu"
  // The new number takes the first hole rather than the end, which is why 17 comes before 20 in
  // the list.
  EXPECT_EQ(e.AusschlussStartNr[2], 17);
  EXPECT_EQ(e.ListenEintraege(), (std::vector<int>{5, 17, 20}));
  EXPECT_FALSE(e.NeuEnabled()); // 17 is listed now

  // Until OK is pressed the store still has the old text; the edits exist only in the form.
  EXPECT_EQ(Gespeichert(), u"5;13;20;");
  e.OkClick();
  EXPECT_EQ(Gespeichert(), u"5;17;20;");
}

TEST_F(Startnummern, ChangeReplacesOnlyTheSelectedNumberAndCancelDiscards) {
  Gespeichert(u"13;4;");
  TStartNrForm& e = Liste();
  e.FormShow();
  e.ListeClick(13);
  e.EditChange(u"17");
  EXPECT_TRUE(e.AendernEnabled());
  EXPECT_TRUE(e.NeuEnabled());
  e.EnterGedrueckt(); // two buttons enabled: Enter does nothing
  EXPECT_EQ(e.ListenEintraege(), (std::vector<int>{13, 4}));
  e.AendernClick();
  EXPECT_EQ(e.ListenEintraege(), (std::vector<int>{17, 4}));
  // Refused are zero, negative numbers, words and 4, which is already in the list. AdresseAusEdit
  // is 0 for each of them.
  for (const char16_t* ungueltig : {u"0", u"-3", u"abc", u"4"}) {
    e.EditChange(ungueltig);
    EXPECT_FALSE(e.EditAdresseGueltig);
    EXPECT_EQ(e.AdresseAusEdit, 0);
  }
  // Cancelling brings back the stored list, so the change from 13 to 17 is gone from the form too.
  e.AbbruchClick();
  EXPECT_EQ(e.ListenEintraege(), (std::vector<int>{13, 4}));
  EXPECT_EQ(Gespeichert(), u"13;4;");
}

TEST_F(Startnummern, RenumberingSkipsExcludedNumbers) {
  Gespeichert(u"13;");
  testsupport::Wettbewerb b;
  // The numbers start as 101 to 115, so any that is not reassigned stands out. The eighth
  // participant gets -1 as the mark of being cut.
  for (int i = 1; i <= 15; ++i) // a cut participant keeps his number
    b.Pilot(i == 8 ? -1 : i, u"P").Frisch().StartNr(100 + i);
  auto w = b.Fertig();
  int neuGezeichnet = 0;
  HauptfensterAnbindung a;
  a.Repaint = [&] { ++neuGezeichnet; };
  Hauptfenster::SetAnbindung(a);
  StartnummerAufruecken(w.get());
  std::vector<int> nummern;
  for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
    nummern.push_back(t.StartNr);
  // The cut participant keeps 108 and uses up no number: the ninth gets 8. The excluded 13 is
  // passed over, so the last of the 14 others ends at 15.
  EXPECT_EQ(nummern, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 108, 8, 9, 10, 11, 12, 14, 15}));
  EXPECT_TRUE(w->modified);
  EXPECT_EQ(neuGezeichnet, 1);

  // The flag is cleared first to show that a second run without changes neither marks the
  // competition as modified nor repaints.
  w->modified = false;
  StartnummerAufruecken(w.get()); // nothing changes: nothing marked
  EXPECT_FALSE(w->modified);
  EXPECT_EQ(neuGezeichnet, 1);
}

TEST_F(Startnummern, TheRenumberingCommandAsksOnceNumbersWereHandedOut) {
  auto w = testsupport::Wettbewerb().Pilot(1, u"").Frisch().StartNr(7).Fertig();
  TWarnStartNrForm& warnung = TWarnStartNrForm::Instanz();
  int gezeigt = 0;
  // Counts how often the form is shown in place of opening it.
  warnung.SetZeigen([&] { ++gezeigt; });

  w->Status = 50;
  // With the warning due, the command only shows it. The number stays 7 until Bestaetigen runs the
  // renumbering.
  StartnummernAufrueckenBefehl(w.get());
  EXPECT_EQ(gezeigt, 1);
  EXPECT_EQ(warnung.CalledBy, WARN_STARTAUFRUECKEN);
  EXPECT_EQ(w->TeilnehmerRootPtr.get()->StartNr, 7);
  warnung.Bestaetigen(TWarnStartNrForm::NichtMehrZeigen);
  EXPECT_EQ(w->TeilnehmerRootPtr.get()->StartNr, 1);
  EXPECT_EQ(w->Warnstufe, WARNSTUFE_NIE);

  w->TeilnehmerRootPtr.get()->StartNr = 7;
  // The answer above raised the level to WARNSTUFE_NIE, so the command now renumbers without
  // asking.
  StartnummernAufrueckenBefehl(w.get()); // no longer due: at once
  EXPECT_EQ(gezeigt, 1);
  EXPECT_EQ(w->TeilnehmerRootPtr.get()->StartNr, 1);
  // The function captures a local counter and the shared form outlives this test, so function and
  // competition are both released here.
  warnung.SetZeigen({});
  warnung.WettbewerbFreigeben(w.get());
}

// --- the progress warning --------------------------------------------------

namespace {

class Warnung : public testing::Test {
protected:
  void TearDown() override {
    W().SetZeigen({});
    W().WettbewerbFreigeben(nullptr);
  }
  static TWarnStartNrForm& W() { return TWarnStartNrForm::Instanz(); }
};

} // namespace

TEST_F(Warnung, IsDueFromTheCriticalStatusWhileTheLevelIsBelowTheStatus) {
  struct Fall {
    int Status, Warnstufe, Kritisch;
    bool Faellig;
  };
  // The warning is due when the status has reached the critical value and the level is still below
  // the status. Status 60 with level 50 is due, status 50 with level 50 is not, and a level of 100
  // silences even status 90.
  auto w = TDataWettbewerbForm::WettbewerbNew();
  for (const Fall& f : {Fall{49, 0, 50, false},
                        {50, 0, 50, true},
                        {50, 49, 50, true},
                        {50, 50, 50, false},
                        {60, 50, 50, true},
                        {90, 100, 50, false},
                        {70, 0, 70, true},
                        {60, 0, 70, false}}) {
    w->Status = f.Status;
    w->Warnstufe = f.Warnstufe;
    EXPECT_EQ(W().FormCheckShow(w.get(), 20, f.Kritisch), f.Faellig)
        << f.Status << " " << f.Warnstufe << " " << f.Kritisch;
  }
  // Without a competition there is nothing to warn about.
  EXPECT_FALSE(W().FormCheckShow(nullptr, 50, 50));
}

TEST_F(Warnung, TheAnswerSetsTheWarningLevel) {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  int ausgefuehrt = 0;
  // Plays one command: set the status, ask whether the warning is due, and register the action a
  // confirmation would run.
  auto frage = [&](int Status) {
    w->Status = Status;
    const bool faellig = W().FormCheckShow(w.get(), 50, 50);
    W().SetCallingFkt(WARN_STARTAUFRUECKEN, [&](WettbewerbType* x) {
      EXPECT_EQ(x, w.get());
      ++ausgefuehrt;
    });
    return faellig;
  };

  ASSERT_TRUE(frage(50));
  W().Bestaetigen(TWarnStartNrForm::NachFortschrittZeigen);
  EXPECT_EQ(ausgefuehrt, 1);
  // This answer stores the current status as the level, so 50 is quiet from now on and 60 asks
  // again.
  EXPECT_EQ(w->Warnstufe, 50);
  EXPECT_TRUE(w->modified);
  EXPECT_FALSE(frage(50));
  EXPECT_TRUE(frage(60)); // progress: shown again

  W().Bestaetigen(TWarnStartNrForm::WeiterhinZeigen);
  // Back to 0, the warning returns even at an unchanged status. The action ran here as well, which
  // makes two runs so far.
  EXPECT_EQ(w->Warnstufe, 0);
  ASSERT_TRUE(frage(60));
  W().Abbrechen(); // cancelling does nothing
  EXPECT_EQ(ausgefuehrt, 2);
  // The level is still set, but the counter stays at 2 because cancelling dropped the action.
  W().Bestaetigen(TWarnStartNrForm::NichtMehrZeigen); // the cancelled action is gone
  EXPECT_EQ(ausgefuehrt, 2);
  EXPECT_EQ(w->Warnstufe, WARNSTUFE_NIE);
  EXPECT_FALSE(frage(90));
}

TEST_F(Warnung, TextsFollowTheLevelsAndTheStatus) {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  w->Status = 60;
  W().FormCheckShow(w.get(), 20, 50);
  TWarnStartNrForm::Anzeige a = W().GetAnzeige();
  EXPECT_FALSE(a.Rot);
  EXPECT_EQ(a.Zeilen, (std::vector<std::u16string>{
                          u"Es wurden grundlegende Wettbewerbsparameter geändert,",
                          u"es wurden aber bereits Startlisten gedruckt!",
                          u"-> Startreihenfolge müsste ggf. neu vergeben werden!",
                          u"-> Gegebenenfalls bereits kommunizierte Startlisten wären ungültig!",
                          u"-> Start- und Wertungslisten müssten neu gedruckt werden!",
                      }));
  EXPECT_EQ(a.AbbruchText, u"Abbruch - Parameter lassen");
  EXPECT_EQ(a.OkText, u"OK - Parameter ändern");

  w->Status = 75; // no text of its own for the status
  W().FormCheckShow(w.get(), 70, 70);
  a = W().GetAnzeige();
  // Status and critical level are both at least 70 here, and the text is shown in red; the case
  // above, with status 60 and critical level 50, is not.
  EXPECT_TRUE(a.Rot);
  EXPECT_EQ(a.Zeilen, (std::vector<std::u16string>{
                          u"Diese Programmfunktion ändert bestehende Wertungen,",
                          u"-> Durchgänge müssten neu geflogen und eingegeben werden!",
                      }));
  EXPECT_EQ(a.OkText, u"Ok - Wertungen ändern");
  // For these levels the buttons carry no description of an action, just the bare words.
  W().FormCheckShow(w.get(), 45, 45);
  EXPECT_EQ(W().GetAnzeige().OkText, u"Ok");
  EXPECT_EQ(W().GetAnzeige().AbbruchText, u"Abbruch");
}

TEST_F(Warnung, AFlightOrderAfterScoredRoundsNamesThoseRounds) {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  // With eight preliminary rounds out of nine, round 9 is named as the first fly-off.
  w->AnzVorrunden = 8;
  w->AnzDurchgaenge = 9;
  testsupport::Wettbewerb(*w).Pilot(1, u"P").Frisch();
  // Rounds 4 and 8 get no score, so the text has to skip them in the middle of the list and before
  // the fly-off.
  for (int r : {1, 2, 3, 5, 6, 7, 9}) {
    WertungType* x = TDataWertungForm::GetPtr(w->WertungRootPtr, r, 1, 0, true);
    x->WertungDurchg[1] = 300;
  }
  TSortDataForm::SortAll(w.get());
  w->Status = 70;
  W().FormCheckShow(w.get(), 50, 50);
  const TWarnStartNrForm::Anzeige a = W().GetAnzeige();
  EXPECT_TRUE(a.Rot);
  EXPECT_EQ(a.Zeilen, (std::vector<std::u16string>{
                          u"Für die Durchgänge",
                          u"1. Vorrunde, 2. Vorrunde, 3. Vorrunde, 5. Vorrunde, ",
                          u"6. Vorrunde, 7. Vorrunde, 1. Fly-Off",
                          u"wurden bereits Wertungen eingegeben; durch das",
                          u"Neusortieren würden die Gruppen neu zusammengestellt",
                          u"werden und die bereits bestehenden Wertungen würden",
                          u"zu einem falschen Ergebnis führen!",
                      }));
  // Round r sets bit r - 1: rounds 1 to 3 give the lowest three bits, 5 to 7 the next group and 9
  // the top bit. The zeros between are rounds 4 and 8.
  EXPECT_EQ(W().DurchgangGeaendertMaske, 0b101110111u);
  EXPECT_EQ(a.OkText, u"Ok - Startnummern neu vergeben");
}
