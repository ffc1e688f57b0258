/*
 * Takes a demo competition through recording, undo, redo, jumping, saving marks and the memory
 * limit of TAenderungsverlauf. The fixture keeps the competition w_ apart from the history v_:
 * Aufnehmen records the state of w_, while Rueckgaengig, Wiederherstellen and GeheZu only hand
 * back a stored state as bytes. Zurueck then has VerlaufsstandLaden build a new competition from
 * those bytes and puts it in place of w_. A step back is therefore complete only after both calls.
 * Whether two states are equal is mostly decided by comparing the JSON text from Dump.
 */
#include "persistence/aenderungsverlauf.h"

#include "testumgebung.h"

#include "commands.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/wettbewerb.h"
#include "persistence/demowettbewerb.h"
#include "persistence/savewettbewerb.h"
#include "persistence/wtbzeilen.h"
#include "support/wettbewerb.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using Verlauf = TAenderungsverlauf;

class AenderungsverlaufTest : public testumgebung::Umgebung {
protected:
  void SetUp() override {
    Umgebung::SetUp();
    Neu();
  }

  // Replaces w_ only; v_ keeps its steps, so a test that calls this again has to clear the history
  // itself. The fixed seed is part of the fixed options every call uses.
  void Neu() {
    DemoOptionen o;
    o.RegelName = u"F3J";
    o.Piloten = 12;
    o.Mannschaften = 2;
    o.Wertungen = true;
    o.Seed = 3;
    w_ = DemoWettbewerb(o);
    ASSERT_TRUE(w_);
  }

  // What "aviscor-cli dump --json" shows of the competition as it would be
  // saved now.
  std::string Dump(WettbewerbType& w) {
    const std::u16string datei = P("dump.wtb");
    // Every call overwrites the same file in format 3, so two states can be compared only through
    // the returned strings.
    Schreiben(datei, SaveWettbewerbForm().WettbewerbDateiInhalt(&w, 3));
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"aviscor-cli", "dump", "--json", U16ToUtf8(datei)}, out, err), 0)
        << err.str();
    return out.str();
  }

  // Puts the state back as the owner of the competition would.
  void Zurueck(const std::optional<std::string>& stand) {
    ASSERT_TRUE(stand);
    std::u16string fehler;
    // The old competition is passed in because the new one takes its view settings from it. It
    // must therefore live until the load has succeeded, and w_ is exchanged only after that. A
    // failed ASSERT here leaves only this helper; the calling test runs on.
    auto neu = VerlaufsstandLaden(*stand, *w_, &fehler);
    ASSERT_TRUE(neu) << U16ToUtf8(fehler);
    w_ = std::move(neu);
  }

  // A change of the pilot's name: one step each, distinct names.
  void Umbenennen(int n) {
    // n must differ from the name now in force: an unchanged state makes no step, and Aufnehmen
    // would answer false.
    w_->TeilnehmerRootPtr.begin()->Name.VornameStr = u"Name" + Wtb::IntText(n);
    ASSERT_TRUE(v_.Aufnehmen(w_.get(), u"Teilnehmer geändert " + Wtb::IntText(n)));
  }

  // Exchanged by each successful Zurueck, so pointers to pilots or results taken before it are no
  // longer valid afterwards.
  std::unique_ptr<WettbewerbType> w_;
  Verlauf v_;
};

// One kind of change. Name serves both as the trace text and as the step's name, and Machen gets
// the competition as an argument because w_ points to a new one for every case.
struct Aenderung {
  const char* Name;
  std::function<void(WettbewerbType&)> Machen;
};

TEST_F(AenderungsverlaufTest, UndoGivesTheStateBeforeAndRedoTheStateAfterEveryKindOfChange) {
  const Aenderung faelle[] = {
      {"Teilnehmer hinzugefügt",
       [](WettbewerbType& w) {
         testsupport::Wettbewerb(w)
             .PilotVorn(TDataTeilnehmerForm::GetMaxEdvNr(w.TeilnehmerRootPtr) + 1, u"Meier")
             .Vorname(u"Florian")
             .Gruppe(1, 1, 1);
       }},
      {"Teilnehmer entfernt",
       [](WettbewerbType& w) {
         // The fifth pilot, so the demo must have at least five; Neu asks for twelve.
         TDataTeilnehmerForm::TeilnehmerEntfernen(&w, &*std::next(w.TeilnehmerRootPtr.begin(), 4));
       }},
      {"Wertung 2. Vorrunde",
       [](WettbewerbType& w) {
         const int edv = w.TeilnehmerRootPtr.begin()->EdvNr;
         // Round 2, this pilot, no refly; the final true creates the record if there is none yet,
         // so the result can be written at once.
         TDataWertungForm::GetPtr(w.WertungRootPtr, 2, edv, 0, true)->WertungDurchg[1] = 77.5;
       }},
      {"Einstellungen",
       [](WettbewerbType& w) {
         w.AnzNachkomma = 2;
         w.Name = u"Sommer-Cup";
       }},
      // Beyond Windows-1252: the state is kept in UTF-8 then.
      {"Teilnehmer umbenannt",
       [](WettbewerbType& w) { w.TeilnehmerRootPtr.begin()->Name.VornameStr = u"Łukasz"; }},
      {"Mannschaft geändert",
       [](WettbewerbType& w) { w.MannschaftRootPtr.begin()->Name = u"Süd"; }},
  };
  for (const Aenderung& f : faelle) {
    SCOPED_TRACE(f.Name);
    Neu();
    ASSERT_TRUE(v_.Aufnehmen(w_.get(), u"Wettbewerb geöffnet"));
    EXPECT_FALSE(v_.KannRueckgaengig());
    const std::string vorher = Dump(*w_);

    f.Machen(*w_);
    // As after every change: the results are due again.
    w_->CalcWertung = true;
    ASSERT_TRUE(v_.Aufnehmen(w_.get(), Utf8ToU16(f.Name)));
    const std::string nachher = Dump(*w_);
    // Without a visible difference the comparisons after undo and redo would prove nothing.
    ASSERT_NE(vorher, nachher);
    EXPECT_EQ(v_.RueckgaengigName(), Utf8ToU16(f.Name));

    Zurueck(v_.Rueckgaengig());
    EXPECT_EQ(Dump(*w_), vorher);
    // Only the starting point is left, and there is nothing before it to go back to.
    EXPECT_FALSE(v_.KannRueckgaengig());
    // What was read back is the step's state: recording it again makes no
    // step that would throw away the redo.
    EXPECT_FALSE(v_.Aufnehmen(w_.get(), u"Neu berechnet"));
    EXPECT_EQ(v_.WiederherstellenName(), Utf8ToU16(f.Name));

    Zurueck(v_.Wiederherstellen());
    EXPECT_EQ(Dump(*w_), nachher);
    EXPECT_FALSE(v_.Aufnehmen(w_.get(), u"Neu berechnet"));
    EXPECT_FALSE(v_.KannWiederherstellen());
    // At the newest step the answer is empty instead of the last state once more.
    EXPECT_FALSE(v_.Wiederherstellen());
    // v_ outlives the loop pass. With the old steps still in it, the next case's first state would
    // be recorded as a change and KannRueckgaengig would be true at its start.
    v_.Leeren();
  }
}

TEST_F(AenderungsverlaufTest, WhatOnlyTheWindowShowsMakesNoStepAndUndoKeepsTheCurrentView) {
  ASSERT_TRUE(v_.Aufnehmen(w_.get(), u"Wettbewerb geöffnet"));
  // Window position, sorting and the round on screen are not compared when a state is recorded, so
  // the count below stays at the starting point alone.
  w_->DurchgangNr = 3;
  w_->Sortierung[1] = 5;
  w_->WinPosLeft = 250;
  w_->WinState = WinStateType::wsMaximized;
  // Points computed again change nothing the director entered.
  w_->TeilnehmerRootPtr.begin()->Punkte += 100;
  EXPECT_FALSE(v_.Aufnehmen(w_.get(), u"Ansicht"));
  EXPECT_EQ(v_.Anzahl(), 1u);

  w_->Name = u"Anders";
  ASSERT_TRUE(v_.Aufnehmen(w_.get(), u"Name"));
  // These values are set after the last step and never recorded. Undo has to keep them as they are
  // at that moment, not as they were when the earlier state was stored: round 4, not 3.
  w_->DurchgangNr = 4;
  w_->Sortierung[2] = 1;
  w_->Sortierung[8] = 2;
  w_->WinPosLeft = 300;
  testsupport::NeuerStammeintrag(*w_, u"Register", u"Eva");
  w_->WettbewerbFileNamen[0] = u"/irgendwo/cup.wtb";
  w_->FileFormatNr = 2;

  Zurueck(v_.Rueckgaengig());
  EXPECT_NE(w_->Name, u"Anders");
  EXPECT_EQ(w_->DurchgangNr, 4);
  EXPECT_EQ(w_->Sortierung[1], 5);
  EXPECT_EQ(w_->Sortierung[2], 1);
  EXPECT_EQ(w_->Sortierung[8], 2);
  EXPECT_EQ(w_->WinPosLeft, 300);
  EXPECT_EQ(w_->WinState, WinStateType::wsMaximized);
  EXPECT_EQ(w_->WettbewerbFileNamen[0], u"/irgendwo/cup.wtb");
  EXPECT_EQ(w_->FileFormatNr, 2);
  ASSERT_EQ(w_->StammDatenRootPtr.size(), 1u);
  EXPECT_EQ(w_->StammDatenRootPtr.begin()->Name.NachnameStr, u"Register");

  // A round on screen that the earlier state does not have yet.
  Zurueck(v_.Wiederherstellen());
  w_->AnzDurchgaenge = 12;
  w_->DurchgangNr = 12;
  ASSERT_TRUE(v_.Aufnehmen(w_.get(), u"Durchgänge hinzugefügt"));
  Zurueck(v_.Rueckgaengig());
  // The state before has fewer than 12 rounds, so the round on screen is brought down to its last
  // one instead of staying at 12.
  EXPECT_EQ(w_->DurchgangNr, w_->AnzDurchgaenge);
}

TEST_F(AenderungsverlaufTest, BytesThatCannotBeReadLeaveTheCompetitionAlone) {
  testsupport::NeuerStammeintrag(*w_, u"");
  std::u16string fehler;
  EXPECT_FALSE(VerlaufsstandLaden("\x89PNG\r\n", *w_, &fehler));
  EXPECT_NE(fehler.find(u"nicht gelesen"), std::u16string::npos);
  // The one entry must still be there: a load that fails may take nothing away from the
  // competition it was given.
  EXPECT_EQ(w_->StammDatenRootPtr.size(), 1u);
}

TEST_F(AenderungsverlaufTest, StepsCanBeListedAndJumpedToAndANewChangeDropsTheUndoneOnes) {
  ASSERT_TRUE(v_.Aufnehmen(w_.get(), u"Wettbewerb geöffnet"));
  const std::string start = Dump(*w_);
  for (int i = 1; i <= 4; ++i)
    Umbenennen(i);
  const std::string vier = Dump(*w_);

  // Positions count from the starting point at 0, so four renamings give 0 to 4.
  Zurueck(v_.GeheZu(0));
  EXPECT_EQ(Dump(*w_), start);
  Zurueck(v_.GeheZu(4));
  EXPECT_EQ(Dump(*w_), vier);
  Zurueck(v_.GeheZu(2));
  // One past the end gives an empty answer and leaves the current position at 2, as the list below
  // shows.
  EXPECT_FALSE(v_.GeheZu(5));
  std::vector<Verlauf::Schritt> s = v_.Schritte();
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[0].Name, u"Wettbewerb geöffnet");
  EXPECT_EQ(s[4].Name, u"Teilnehmer geändert 4");
  for (std::size_t i = 0; i < s.size(); ++i)
    EXPECT_EQ(s[i].Aktuell, i == 2) << i;
  // Undo is named after the current step, whose change it takes back; redo after the one that
  // follows.
  EXPECT_EQ(v_.RueckgaengigName(), u"Teilnehmer geändert 2");
  EXPECT_EQ(v_.WiederherstellenName(), u"Teilnehmer geändert 3");

  w_->Name = u"Neu";
  ASSERT_TRUE(v_.Aufnehmen(w_.get(), u"Name"));
  s = v_.Schritte();
  // Recorded at position 2, the change drops steps 3 and 4 and becomes the new 3: four steps
  // remain of five.
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[3].Name, u"Name");
  EXPECT_TRUE(s[3].Aktuell);
  EXPECT_FALSE(v_.KannWiederherstellen());

  v_.Leeren();
  EXPECT_EQ(v_.Anzahl(), 0u);
  EXPECT_FALSE(v_.KannRueckgaengig());
  EXPECT_FALSE(v_.Rueckgaengig());
  EXPECT_FALSE(v_.IstGespeicherterStand());
  // After clearing, the next state is a starting point again.
  ASSERT_TRUE(v_.Aufnehmen(w_.get(), u"Wettbewerb geöffnet"));
  EXPECT_FALSE(v_.KannRueckgaengig());
}

TEST_F(AenderungsverlaufTest, TheSavedStepCountsAsUnmodifiedUntilItIsGone) {
  ASSERT_TRUE(v_.Aufnehmen(w_.get(), u"Wettbewerb geöffnet"));
  v_.GespeichertMarkieren();
  EXPECT_TRUE(v_.IstGespeicherterStand());
  Umbenennen(1);
  EXPECT_FALSE(v_.IstGespeicherterStand());
  // There is one saved mark and it moves here from the starting point to step 1. That is why going
  // back to the start further down no longer counts as saved.
  v_.GespeichertMarkieren();
  Umbenennen(2);
  EXPECT_FALSE(v_.IstGespeicherterStand());

  Zurueck(v_.Rueckgaengig());
  EXPECT_TRUE(v_.IstGespeicherterStand());
  EXPECT_TRUE(v_.Schritte()[1].Gespeichert);
  Zurueck(v_.Rueckgaengig());
  EXPECT_FALSE(v_.IstGespeicherterStand());
  Zurueck(v_.Wiederherstellen());
  EXPECT_TRUE(v_.IstGespeicherterStand());

  // A new change after undoing to the start replaces the saved step.
  Zurueck(v_.Rueckgaengig());
  // The new step takes position 1, where the saved one stood. The mark must go with the dropped
  // state and not stick to the position.
  Umbenennen(3);
  Zurueck(v_.Rueckgaengig());
  EXPECT_FALSE(v_.IstGespeicherterStand());
  for (const Verlauf::Schritt& s : v_.Schritte())
    EXPECT_FALSE(s.Gespeichert);
}

// A change that finishes the last one joins its step, but never the saved
// step nor the starting point, and two that undo each other leave no step.
TEST_F(AenderungsverlaufTest, AContinuedChangeJoinsTheNewestStep) {
  const std::string start = Dump(*w_);
  ASSERT_TRUE(v_.Aufnehmen(w_.get(), u"Wettbewerb geöffnet"));
  w_->Name = u"Erst";
  // With true the change may join the step before it, but that is the starting point here, so it
  // gets a step of its own.
  ASSERT_TRUE(v_.Aufnehmen(w_.get(), u"Name", true)); // nothing before to continue
  w_->Name = u"Erst und mehr";
  // Joined: still two steps, now with the later name, and a single undo goes back past both
  // changes.
  ASSERT_TRUE(v_.Aufnehmen(w_.get(), u"Name ergänzt", true));
  ASSERT_EQ(v_.Anzahl(), 2u);
  EXPECT_EQ(v_.RueckgaengigName(), u"Name ergänzt");
  const std::string beide = Dump(*w_);
  Zurueck(v_.Rueckgaengig());
  EXPECT_EQ(Dump(*w_), start);
  Zurueck(v_.Wiederherstellen());
  EXPECT_EQ(Dump(*w_), beide);

  v_.GespeichertMarkieren();
  w_->Name = u"Nach dem Sichern";
  ASSERT_TRUE(v_.Aufnehmen(w_.get(), u"Name", true));
  // The newest step is the saved one, so it is kept as it is and a third is added.
  EXPECT_EQ(v_.Anzahl(), 3u);
  EXPECT_TRUE(v_.Schritte()[1].Gespeichert);

  w_->Name = u"Erst und mehr";
  ASSERT_TRUE(v_.Aufnehmen(w_.get(), u"Zurückgeschrieben", true));
  // Joining makes the third step equal to the saved one before it, so it disappears and the saved
  // step is current again. Aufnehmen still answers true, although the count went down.
  EXPECT_EQ(v_.Anzahl(), 2u);
  EXPECT_TRUE(v_.IstGespeicherterStand());
}

TEST_F(AenderungsverlaufTest, BeyondTheLimitTheOldestStepsGoAndTheSavedMarkWithThem) {
  ASSERT_TRUE(v_.Aufnehmen(w_.get(), u"Wettbewerb geöffnet"));
  v_.GespeichertMarkieren();
  for (int i = 1; i <= 9; ++i)
    Umbenennen(i);
  ASSERT_EQ(v_.Anzahl(), 10u);
  const std::size_t voll = v_.Speicherbedarf();
  const std::string zuletzt = Dump(*w_);

  v_.SetSpeicherGrenze(voll * 6 / 10);
  EXPECT_LT(v_.Anzahl(), 10u);
  EXPECT_GT(v_.Anzahl(), 1u);
  EXPECT_LE(v_.Speicherbedarf(), voll * 6 / 10);
  std::vector<Verlauf::Schritt> s = v_.Schritte();
  EXPECT_EQ(s.back().Name, u"Teilnehmer geändert 9");
  EXPECT_TRUE(s.back().Aktuell);
  // The newest step is number 9, so with six steps left, for example, they are 4 to 9 and the
  // oldest is 10 - 6 = 4.
  EXPECT_EQ(s.front().Name,
            u"Teilnehmer geändert " + Wtb::IntText(10 - static_cast<int>(s.size())));

  // The saved step went: going back as far as possible never meets it.
  while (v_.KannRueckgaengig())
    Zurueck(v_.Rueckgaengig());
  EXPECT_FALSE(v_.IstGespeicherterStand());

  // However small the limit, the current step and those to redo stay.
  Zurueck(v_.Wiederherstellen());
  v_.SetSpeicherGrenze(1);
  // Current is now the second of the remaining steps. Only the one before it may go, hence one
  // fewer, even though the limit of 1 is far exceeded.
  EXPECT_EQ(v_.Anzahl(), s.size() - 1);
  EXPECT_FALSE(v_.KannRueckgaengig());
  while (v_.KannWiederherstellen())
    Zurueck(v_.Wiederherstellen());
  EXPECT_EQ(Dump(*w_), zuletzt);
  // The next change brings the history within the limit again.
  Umbenennen(10);
  // The new step is the newest, with nothing to redo after it, so all older ones can go. It stays
  // itself, whatever its size.
  EXPECT_EQ(v_.Anzahl(), 1u);
}

} // namespace
