/*
 * Checks how the text typed into the competition dialog ends up in a WettbewerbType. Most tests
 * build a competition, let Felder turn it into the input the dialog would hold, change some
 * fields, pass it to Uebernehmen and compare the competition afterwards. Uebernehmen reports
 * whether the change is fundamental and whether a round removal still waits, and Bestaetigen takes
 * that report to decide between asking and finishing at once. The warnings run through one shared
 * TWarnStartNrForm instance, so the tests that count or answer them hold a Warnung, which cleans
 * that state up again.
 */
#include "rounds/wettbewerbsparameter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/l_calend.h"
#include "model/datadef.h"
#include "model/datawertung.h"
#include "model/warnstartnr.h"
#include "rounds/durchganghinzufuegenentfernen.h"
#include "scoring/calcwertung.h"
#include "scoring/sortdata.h"
#include "support/meldungen.h"
#include "support/wettbewerb.h"

namespace W = Wettbewerbsparameter;

namespace {

// The fields as the dialog shows a competition.
WettbewerbsparameterEingabe Felder(const WettbewerbType& w) {
  // Every field starts from the competition's present value, so what a test changes afterwards is
  // the only difference. The sub-options of the zero score protection are not filled in; only the
  // main box is.
  WettbewerbsparameterEingabe e;
  e.Name = w.Name;
  e.Datum = L_CALEND_GetDateString(&w.Datum);
  e.ByNummer = w.ByNummer;
  if (w.RegelPtr) {
    // Field and shown rule start out equal. They differ only where a test overwrites one of them.
    e.Regel = e.AngezeigteRegel = w.RegelPtr->Name;
    // ParaNr maps the position of a dialog field to the index in Parameter, and the two need not
    // agree: the tests below type into field 2 and find the value in Parameter[1]. An entry
    // outside 1 to 16 leaves its field empty and must not be used as an index.
    for (int i = 1; i <= MAX_REGEL_PARAMETER; ++i)
      if (const int k = w.RegelPtr->ParameterWettb.ParaNr[i]; k >= 1 && k <= 16)
        e.RegelParameter[static_cast<std::size_t>(i)] =
            L_STR_DoubleToStr(w.Parameter[k], 1, 9, 0, 2);
  }
  e.Gruppenstart = w.Gruppenstart;
  e.BonusTeilnehmer = w.BonusTeilnehmer;
  e.VorrundenPromille = w.VorrundenPromille;
  e.DurchgangPromille = w.DurchgangPromille;
  e.Teilwertung = w.Teilwertung;
  e.AnzNachkomma = L_STR_CnvIntegerToStr(w.AnzNachkomma);
  // Compared with the whole mask, so a mode that holds only part of it would not tick the box.
  e.NullwertungNichtStreichen = (w.PermntNullMode & PERMNTNULL_AKTIV) == PERMNTNULL_AKTIV;
  auto zahl = [](int n) { return L_STR_CnvIntegerToStr(n); };
  e.Vorrunden = zahl(w.AnzVorrunden);
  // Drop scores are not stored but derived: 3 preliminary rounds of which 2 count give 1.
  e.Streicher = zahl(w.AnzVorrunden - w.AnzGewDurchgaenge);
  e.FlyOff = zahl(w.AnzSeniorenFlyOff);
  // The youth fly-off rounds are what remains of the total: 7 rounds less 2 senior fly-offs less 3
  // preliminary rounds give 2.
  e.JugFlyOff = zahl(w.AnzDurchgaenge - w.AnzSeniorenFlyOff - w.AnzVorrunden);
  e.StreicherAb = zahl(w.StreicherAbDurchg);
  e.TeilnGruppe = zahl(w.AnzTeilnGruppe);
  e.TeilnFlyOff = zahl(w.AnzTeilnInEndRunde);
  e.TeilnJugFlyOff = zahl(w.AnzJugInEndRunde);
  for (int i = 1; i <= MAX_DURCHGANG_ALIAS; ++i)
    e.DurchgangAlias[static_cast<std::size_t>(i)] = w.DurchgangAlias[i];
  for (int i = 1; i <= 10; ++i)
    e.Offizielle[static_cast<std::size_t>(i)] =
        TDataDefForm::CnvNameTypToNameStr(&w.PunktRichterName[i], true);
  // The first ten places belong to the judges; the two directors follow in 11 and 12.
  e.Offizielle[11] = TDataDefForm::CnvNameTypToNameStr(&w.Wettbewerbsleiter, true);
  e.Offizielle[12] = TDataDefForm::CnvNameTypToNameStr(&w.Organisationsleiter, true);
  return e;
}

// The progress warning as a window would see it: how often it was shown.
struct Warnung {
  int Gezeigt = 0;
  Warnung() {
    // The form outlives this object and the callback holds its address, so the destructor has to
    // take the callback out again.
    TWarnStartNrForm::Instanz().SetZeigen([this] { ++Gezeigt; });
  }
  ~Warnung() {
    TWarnStartNrForm::Instanz().SetZeigen({});
    // A warning left unanswered, or a removal still queued, would otherwise carry over into the
    // next test.
    TWarnStartNrForm::Instanz().WettbewerbFreigeben(nullptr);
    TDurchgangHinzufuegenEntfernenForm::VerwerfePipedAction();
  }
};

// Five preliminary rounds and a fly-off, all flown, start numbers out.
std::unique_ptr<WettbewerbType> Geflogen() {
  auto w = testsupport::Wettbewerb(u"F3J (B-Mod 2026)").Pilot(1, u"Weber").Gruppe(0, 1, 1).Fertig();
  // Rounds 1 to 5 are preliminary, 6 is the fly-off. Passing true creates the record if there is
  // none yet.
  for (int r = 1; r <= 6; ++r)
    TDataWertungForm::GetPtr(w->WertungRootPtr, r, 1, 0, true)->RohPunkte = 1000;
  TSortDataForm::SortAll(w.get());
  w->Status = 70;
  return w;
}

} // namespace

TEST(Wettbewerbsparameter, TakesTheFieldsAsTyped) {
  auto w = testsupport::Wettbewerb(u"F5J (B-Mod 2026)").Fertig();
  WettbewerbsparameterEingabe e = Felder(*w);
  e.Name = u"Frühjahrspokal";
  e.Datum = u"01.05.2027";
  e.ByNummer = u"BY ?\?/2026";
  e.RegelParameter[2] = u"540,5"; // decimal comma
  e.AnzNachkomma = u"zwei";       // no number: 0
  e.DurchgangAlias[14] = u"Finale";
  e.Offizielle[3] = u"Berg Anna";
  e.Offizielle[11] = u"Huber Max";
  e.StreicherAb = u"4";
  e.TeilnGruppe = u"9";
  e.TeilnJugFlyOff = u"6";
  // Reset here so that the check below proves Uebernehmen itself set the flag.
  w->modified = false;

  const W::Uebernahme u = W::Uebernehmen(w.get(), e);
  EXPECT_FALSE(u.Grundlegend);
  EXPECT_FALSE(u.EntfernungWartet);
  EXPECT_TRUE(w->modified);
  EXPECT_EQ(w->Name, u"Frühjahrspokal");
  EXPECT_EQ(w->Datum.Year, 2027);
  EXPECT_EQ(w->ByNummer, u"BY ?\?/2027"); // the placeholder follows the year
  EXPECT_EQ(w->Parameter[1], 540.5);
  EXPECT_EQ(w->AnzNachkomma, 0);
  EXPECT_EQ(w->DurchgangAlias[14], u"Finale");
  // The surname comes first in the field; the rest goes to the first name.
  EXPECT_EQ(w->PunktRichterName[3].NachnameStr, u"Berg");
  EXPECT_EQ(w->PunktRichterName[3].VornameStr, u"Anna");
  EXPECT_EQ(w->Wettbewerbsleiter.NachnameStr, u"Huber");
  EXPECT_EQ(w->StreicherAbDurchg, 4);
  EXPECT_EQ(w->AnzTeilnGruppe, 9);
  EXPECT_EQ(w->AnzJugInEndRunde, 6);
}

TEST(Wettbewerbsparameter, ZeroScoreProtectionFollowsTheMainBox) {
  struct Fall {
    bool Haupt, Logger, Ausserhalb, Ueberzeit, Null;
    int Modus;
  };
  // The main box alone gives 3 and the logger box adds 64, so 67. The other three together add
  // 176, so the last row ends at 179.
  const Fall faelle[] = {
      {false, true, true, true, true, 0}, // the sub-options count only under the main box
      {true, false, false, false, false, 3},
      {true, true, false, false, false, 3 + 64},
      {true, false, true, true, true, 3 + 32 + 128 + 16},
  };
  for (const Fall& f : faelle) {
    auto w = testsupport::Wettbewerb(u"F5J (B-Mod 2026)").Fertig();
    // A leftover mode: the first row must end at 0, so unticking the main box has to clear it
    // rather than keep it.
    w->PermntNullMode = 2;
    WettbewerbsparameterEingabe e = Felder(*w);
    e.NullwertungNichtStreichen = f.Haupt;
    e.NichtStreichenWennLogUngueltig = f.Logger;
    e.NichtStreichenAusserhalb = f.Ausserhalb;
    e.NichtStreichenUeberzeit = f.Ueberzeit;
    e.NichtStreichenBeiNullwertung = f.Null;
    W::Uebernehmen(w.get(), e);
    EXPECT_EQ(w->PermntNullMode, f.Modus) << f.Haupt << f.Logger << f.Ausserhalb;
  }
}

TEST(Wettbewerbsparameter, TheRuleComesByNameOrStaysTheOneShown) {
  struct Fall {
    std::u16string Feld, Angezeigt, Regel;
  };
  // A known name in the field wins over the rule shown. With an unknown one the shown rule is
  // taken, even though the competition itself had F5J. An empty field does not fall back that way:
  // the third row ends at the first entry despite a valid shown rule.
  const Fall faelle[] = {
      {u"F3J (B-Mod 2026)", u"F5J (B-Mod 2026)", u"F3J (B-Mod 2026)"},
      {u"F3J (B-Mod 2026) neu", u"F3L (B-Mod 2026)", u"F3L (B-Mod 2026)"},
      {u"", u"F5J (B-Mod 2026)", u"Oldi Funfly (5 Drchg.)"}, // the first entry of the list
      {u"Hangflug", u"Hangflug", u"Oldi Funfly (5 Drchg.)"},
  };
  for (const Fall& f : faelle) {
    auto w = testsupport::Wettbewerb(u"F5J (B-Mod 2026)").Fertig();
    WettbewerbsparameterEingabe e = Felder(*w);
    e.Regel = f.Feld;
    e.AngezeigteRegel = f.Angezeigt;
    W::Uebernehmen(w.get(), e);
    EXPECT_EQ(w->RegelPtr->Name, f.Regel);
  }
  // A competition without rule gets one.
  auto w = testsupport::Wettbewerb().Fertig();
  WettbewerbsparameterEingabe e = Felder(*w);
  e.Regel = u"F3J (B-Mod 2026)";
  // Felder found no rule and left the parameters empty, so this text can only be placed by the
  // mapping of the rule being assigned.
  e.RegelParameter[2] = u"480";
  EXPECT_TRUE(W::Uebernehmen(w.get(), e).Grundlegend);
  EXPECT_EQ(w->RegelPtr->EdvNr, 4);
  EXPECT_EQ(w->Parameter[1], 480.0);
}

TEST(Wettbewerbsparameter, FundamentalChanges) {
  struct Fall {
    const char* Was;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*Aendern)(WettbewerbsparameterEingabe&);
    bool Grundlegend;
  };
  const Fall faelle[] = {
      {"name only", [](WettbewerbsparameterEingabe& e) { e.Name = u"Neu"; }, false},
      {"rounds", [](WettbewerbsparameterEingabe& e) { e.Vorrunden = u"7"; }, false},
      {"rule", [](WettbewerbsparameterEingabe& e) { e.Regel = u"F3J (B-Mod 2026)"; }, true},
      {"same algorithm, other edition",
       [](WettbewerbsparameterEingabe& e) { e.Regel = u"F3L (B-Mod 2025)"; }, false},
      {"group evaluation", [](WettbewerbsparameterEingabe& e) { e.Gruppenstart = false; }, true},
      {"fly-off size", [](WettbewerbsparameterEingabe& e) { e.TeilnFlyOff = u"10"; }, true},
  };
  for (const Fall& f : faelle) {
    auto w = testsupport::Wettbewerb(u"F3L (B-Mod 2026)").Fertig();
    WettbewerbsparameterEingabe e = Felder(*w);
    f.Aendern(e);
    EXPECT_EQ(W::Uebernehmen(w.get(), e).Grundlegend, f.Grundlegend) << f.Was;
  }
}

TEST(Wettbewerbsparameter, ParametersBeyondTheFieldAreClampedWithOneWarning) {
  std::vector<testsupport::Meldung> meldungen;
  // The recorder writes into the local vector through a pointer. It is removed again before the
  // first assertion that could leave the test early, so it never outlasts the vector.
  platform::SetMessages(std::make_unique<testsupport::MeldungsRekorder>(&meldungen));
  auto w = testsupport::Wettbewerb(u"F3J (B-Mod 2026)").Fertig();
  WettbewerbsparameterEingabe e = Felder(*w);
  // Still a finite double, so this reaches the range check as a number.
  e.RegelParameter[2] = u"1e308";
  e.RegelParameter[3] = u"-1e9";
  W::Uebernehmen(w.get(), e);
  platform::SetMessages(nullptr);
  EXPECT_EQ(w->Parameter[1], PARAMETER_MAX);
  EXPECT_EQ(w->Parameter[2], PARAMETER_MIN);
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_EQ(meldungen[0].Typ, testsupport::Meldung::Art::Warnung);
  EXPECT_EQ(meldungen[0].Text, u"Außerhalb des erlaubten Bereichs (-99999,99 bis 999999,99), "
                               u"auf die nächste Grenze gesetzt: Soll, Maximal");
}

TEST(Wettbewerbsparameter, RoundCountsAreReachedOneRoundAtATime) {
  struct Fall {
    const char16_t *Vorrunden, *Streicher, *FlyOff, *Jugend;
    int AnzVorrunden, AnzGew, AnzSen, AnzDurchgaenge;
  };
  // In the fifth row 25 + 3 + 5 would be 33 rounds; the youth fly-off is cut to 2 so that the
  // total stays at 30. In the first row 9 drop scores from 6 rounds still leave one that counts.
  const Fall faelle[] = {
      {u"6", u"9", u"1", u"0", 6, 1, 1, 7},     // more drop scores than rounds
      {u"6", u"-2", u"1", u"0", 6, 6, 1, 7},    // negative drop scores
      {u"30", u"0", u"1", u"0", 25, 25, 1, 26}, // at most 25 of a kind
      {u"3", u"1", u"2", u"2", 3, 2, 2, 7},     //
      {u"25", u"0", u"3", u"5", 25, 25, 3, 30}, // 30 rounds are the end
      {u"2", u"x", u"0", u"1", 2, 2, 0, 3},     // no number: no drop score
  };
  // One competition runs through all cases, so the total both grows and shrinks, for example from
  // 26 rounds to 7. Nothing has been flown, so the removals take effect without a warning.
  auto w = testsupport::Wettbewerb(u"F3J (B-Mod 2026)").Fertig();
  for (const Fall& f : faelle) {
    WettbewerbsparameterEingabe e = Felder(*w);
    e.Vorrunden = f.Vorrunden;
    e.Streicher = f.Streicher;
    e.FlyOff = f.FlyOff;
    e.JugFlyOff = f.Jugend;
    W::Uebernehmen(w.get(), e);
    EXPECT_EQ(w->AnzVorrunden, f.AnzVorrunden);
    EXPECT_EQ(w->AnzGewDurchgaenge, f.AnzGew);
    EXPECT_EQ(w->AnzSeniorenFlyOff, f.AnzSen);
    EXPECT_EQ(w->AnzDurchgaenge, f.AnzDurchgaenge);
  }
}

TEST(Wettbewerbsparameter, AFlownRoundIsRemovedOnlyAfterTheWarning) {
  // Declared before the competition and therefore destroyed after it.
  Warnung warnung;
  auto w = Geflogen();
  WettbewerbsparameterEingabe e = Felder(*w);
  e.Vorrunden = u"4";
  const W::Uebernahme u = W::Uebernehmen(w.get(), e);
  EXPECT_TRUE(u.EntfernungWartet);
  EXPECT_EQ(w->AnzVorrunden, 5);
  EXPECT_EQ(warnung.Gezeigt, 1); // the removal's own warning

  // Nothing fundamental: confirming finishes at once and leaves the removal
  // to its own warning.
  int fertig = 0;
  // False means that no question was asked, and the callback has already run by the time the call
  // returns.
  EXPECT_FALSE(W::Bestaetigen(w.get(), u, [&] { ++fertig; }));
  EXPECT_EQ(fertig, 1);
  TWarnStartNrForm::Instanz().Bestaetigen(TWarnStartNrForm::WeiterhinZeigen);
  EXPECT_EQ(w->AnzVorrunden, 4);
}

TEST(Wettbewerbsparameter, AFundamentalChangeAsksOnceNumbersAreOut) {
  Warnung warnung;
  auto w = Geflogen();
  WettbewerbsparameterEingabe e = Felder(*w);
  e.Vorrunden = u"4";
  e.Regel = u"F3B-A (B-Mod 2026)";
  const W::Uebernahme u = W::Uebernehmen(w.get(), e);
  EXPECT_TRUE(u.Grundlegend);
  EXPECT_TRUE(u.EntfernungWartet);

  // One warning answers both: the parameters', which replaces the removal's.
  int fertig = 0;
  EXPECT_TRUE(W::Bestaetigen(w.get(), u, [&] { ++fertig; }));
  // The first showing came from Uebernehmen for the removal, the second from Bestaetigen.
  EXPECT_EQ(warnung.Gezeigt, 2);
  EXPECT_EQ(TWarnStartNrForm::Instanz().CalledBy, WARN_WETTPARAMETER);
  EXPECT_EQ(fertig, 0);
  EXPECT_EQ(w->AnzVorrunden, 5);
  // This single answer runs the callback, carries out the waiting removal and switches further
  // warnings off for this competition.
  TWarnStartNrForm::Instanz().Bestaetigen(TWarnStartNrForm::NichtMehrZeigen);
  EXPECT_EQ(fertig, 1);
  EXPECT_EQ(w->AnzVorrunden, 4);
  EXPECT_EQ(w->Warnstufe, WARNSTUFE_NIE);

  // Before start numbers are out there is nothing to warn about; the status
  // still rises to "set up".
  auto neu = testsupport::Wettbewerb(u"F3J (B-Mod 2026)").Fertig();
  e = Felder(*neu);
  e.Regel = u"F5J (B-Mod 2026)";
  // Uebernehmen is an argument here and so completes before Bestaetigen starts. The counter goes
  // on from 1, hence 2 below.
  EXPECT_FALSE(W::Bestaetigen(neu.get(), W::Uebernehmen(neu.get(), e), [&] { ++fertig; }));
  EXPECT_EQ(fertig, 2);
  EXPECT_EQ(neu->Status, 20);
}

TEST(Wettbewerbsparameter, ARuleByClassNameShowsItsOptionsBeforeItsDefaults) {
  auto w = testsupport::Wettbewerb(u"F3J (B-Mod 2026)").Fertig();
  w->modified = false;
  // Starts as true so that false afterwards proves the callback ran, and ran while the option was
  // still off.
  bool gruppenstartGezeigt = true;
  const RegelType* r = W::RegelNachKlasse(w.get(), u"Manuelle Auswertung", [&](const RegelType&) {
    gruppenstartGezeigt = w->Gruppenstart;
  });
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Name, u"Manuelle Auswertung");
  EXPECT_EQ(w->RegelPtr->Name, u"Manuelle Auswertung");
  EXPECT_FALSE(gruppenstartGezeigt); // the option default of a rule that offers the choice
  EXPECT_TRUE(w->Gruppenstart);      // the rule's defaults come last
  EXPECT_TRUE(w->modified);

  auto alt = testsupport::Wettbewerb(u"F3J (B-Mod 2026)").Fertig();
  alt->modified = false;
  // Unlike Uebernehmen, which takes the first list entry for this same unknown name, this lookup
  // returns null and leaves both the rule and the modified flag as they were.
  EXPECT_FALSE(W::RegelNachKlasse(alt.get(), u"Hangflug"));
  EXPECT_EQ(alt->RegelPtr->Name, u"F3J (B-Mod 2026)");
  EXPECT_FALSE(alt->modified);
}
