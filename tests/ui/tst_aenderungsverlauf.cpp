// Undo and redo in the main window: every kind of change is taken back to
// exactly the state before and made again to exactly the state after, the
// modified lamp follows the saved step, and undo keeps out of a cell editor,
// a running draw and an open dialog.

#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>

#include <functional>

#include "mainwindow.h"
#include "mainwindow_text.h"
#include "mannschaftgrid.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/wettbewerbstatus.h"
#include "persistence/aenderungsverlauf.h"
#include "persistence/wtbzeilen.h"
#include "reflydialoge.h"
#include "startreihenfolgegrid.h"
#include "stringgridview.h"
#include "tables/dispspalten.h"
#include "teamwertung.h"
#include "teilnehmergrid.h"
#include "uitest.h"
#include "wettbewerbneu.h"
#include "wertunggrid.h"

using namespace uitest;

namespace {

// Says yes to every question (removing a pilot asks first).
std::unique_ptr<platform::Messages> JaSager() {
  // The caller owns the recorder and hands it to platform::SetMessages; it stays in force until
  // cleanup puts Rekorder() in its place.
  auto r = std::make_unique<testsupport::MeldungsRekorder>();
  r->ImmerAntworten(platform::Answer::Yes);
  return r;
}

// Takes the state through the history's own function and returns it as a string, so two moments
// are compared with a plain ==. The current competition is asked for at each call, so no pointer
// has to outlive an undo.
std::string Stand() {
  return TAenderungsverlauf::Stand(GetAktWettPtr());
}

StringGridView* TeilnehmerGrid(TMainForm& m) {
  return qobject_cast<TeilnehmerGridWidget*>(m.TabInhalt(TAB_TEILNEHMER))
      ->TeilnehmerEditStringGrid();
}

// Sends each character as press and release. The key code is the upper-case character itself,
// since Qt numbers Latin letters, digits and ':' like their characters: 'z' gives Qt::Key_Z, while
// the text sent along stays "z". TastaturZiel() is asked again for every event, so the keys follow
// the focus when the first one opens an editor.
void Tippe(StringGridView* g, const QString& text) {
  for (const QChar c : text) {
    const auto code = static_cast<Qt::Key>(c.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, g->TastaturZiel(), code, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, g->TastaturZiel(), code, QString(c), Qt::NoModifier);
  }
}

// Looks the pilot up anew by his name and gives null when nobody has it; the removal test relies
// on that null.
const TeilnehmerType* Pilot(const u16& Name) {
  return TDataTeilnehmerForm::GetTeilnehmerName(GetAktWettPtr()->TeilnehmerRootPtr, Name);
}

// Counts the score records that carry the pilot's EdvNr, over all rounds and repeated flights
// alike. t must not be null.
int Wertungen(const TeilnehmerType* t) {
  int n = 0;
  for (const auto& wt : GetAktWettPtr()->WertungRootPtr)
    if (wt.EdvNr == t->EdvNr) ++n;
  return n;
}

} // namespace

// Each test opens a window of its own through Oeffnen and keeps it in m, so the history starts
// with the freshly opened file and no step of another test is in it.
class TestAenderungsverlauf : public QObject {
  Q_OBJECT

  std::unique_ptr<TMainForm> m;

  void Oeffnen() {
    const QString datei =
        WettbewerbDatei(QStringLiteral("v.wtb"), QStringLiteral("Verlauf"), 12, 3, true);
    // The window is shown and exposed before the file is loaded, because the tests send real key
    // and mouse events that need a window on the screen. The competition is named "Verlauf", which
    // is the name a full undo has to bring back.
    m = std::make_unique<TMainForm>();
    m->resize(1200, 800);
    m->show();
    QVERIFY(QTest::qWaitForWindowExposed(m.get()));
    m->WettbewerbAufbauen(U(datei));
    QVERIFY(GetAktWettPtr());
  }
  // The name column is read from the display's index table at each call and not written down as a
  // number, so the tests follow the table.
  int NameSpalte() { return m->Gridumgebung().Disp.SpaltenIdx[3]; }

private slots:
  void init() {
    Zuruecksetzen();
    platform::SetMessages(JaSager());
  }
  // The window goes first, while the yes recorder is still installed, so a question raised during
  // its destruction is still answered with yes.
  void cleanup() {
    m.reset();
    platform::SetMessages(Rekorder());
  }

  // The number of a row selects the case of the switch in the test. A row without a case would
  // change nothing and fail at the check that the state after differs from the state before.
  void eachKindOfChangeIsUndoneAndRedone_data() {
    QTest::addColumn<int>("art");
    QTest::newRow("Teilnehmer entfernt (Menü)") << 0;
    QTest::newRow("Teilnehmer getippt") << 1;
    QTest::newRow("Vorrunde hinzugefügt") << 2;
    QTest::newRow("Teamwertung Ok") << 3;
    QTest::newRow("durch die Tür") << 4;
    QTest::newRow("Wertung getippt") << 5;
    QTest::newRow("Vorrunde entfernt") << 6;
    QTest::newRow("Strafpunkte Ok") << 7;
    QTest::newRow("Refly Ok") << 8;
    QTest::newRow("Teilnehmer gezogen") << 9;
    QTest::newRow("Team getippt") << 10;
    QTest::newRow("Wettbewerbsoptionen Ok") << 11;
  }
  // Each case makes one change in its own way and leaves the rest to the common end: one undo must
  // give the state before, one redo the state after. Cases that know the wording of their step
  // also check the name shown for undo.
  void eachKindOfChangeIsUndoneAndRedone() {
    QFETCH(int, art);
    Oeffnen();
    // Two starting points are kept. geoeffnet stays the state of the file as opened, vorher is the
    // state just before the step under test; they differ in the case that needs a change of its
    // own as preparation.
    const std::string geoeffnet = Stand();
    std::string vorher = geoeffnet;
    StringGridView* g = TeilnehmerGrid(*m);
    m->MainTabControl->setCurrentIndex(TAB_TEILNEHMER);
    switch (art) {
    case 0:
      g->SetRow(2);
      m->TeilnehmerEntfernenItem->trigger();
      break;
    case 1:
      // The new pilot is typed into the last row of the grid. The Down key then ends the entry, so
      // that the name is in the competition and not just in the open editor when the state after
      // is taken.
      g->SetRow(g->RowCount() - 1);
      g->SetCol(NameSpalte());
      Tippe(g, QStringLiteral("Zander Zoe"));
      QTest::keyClick(g->TastaturZiel(), Qt::Key_Down);
      break;
    case 2:
      m->VorrundeHinzufuegenItem->trigger();
      break;
    case 3:
      // The form is not opened for this: the choice is set on its button and the OK handler is
      // called directly, which is enough to make the step.
      m->TeamwertungForm->RadioButtons[1]->setChecked(true);
      m->TeamwertungForm->OkButtonClick();
      break;
    case 4:
      // A change of a dialog or a draw's write-back comes through the door.
      GetAktWettPtr()->Name = u"Anders";
      // Writing to the competition makes no step by itself. This call closes the change and
      // records it under the given name, which is also the name undo shows.
      m->AenderungAbschliessen(u"Wettbewerbsoptionen geändert");
      break;
    case 5: {
      m->MainTabControl->setCurrentIndex(TAB_WERTUNG);
      StringGridView* s =
          qobject_cast<WertungGridWidget*>(m->TabInhalt(TAB_WERTUNG))->WertungEditStringGrid();
      s->SetRow(1);
      s->SetCol(m->Gridumgebung().Disp.SpaltenNummer[2][SORTLIST_WERTUNG] + 1);
      Tippe(s, QStringLiteral("7:31"));
      QTest::keyClick(s->TastaturZiel(), Qt::Key_Down);
      {
        // "Wertung <round>: <pilot>"
        const QString name = Q(m->Verlauf.RueckgaengigName());
        // Just the form of the name is checked, since round and pilot depend on which score stands
        // in row 1 of the grid.
        QVERIFY2(name.startsWith(QStringLiteral("Wertung ")) && name.contains(QStringLiteral(": ")),
                 qPrintable(name));
      }
      break;
    }
    case 6:
      // A round nobody flew yet.
      m->VorrundeHinzufuegenItem->trigger();
      // The added round is a step of its own, so the state before is taken again here. The single
      // undo at the end must bring the round back, not the opened file, and the competition must
      // then still count as modified.
      vorher = Stand();
      m->VorrundeEntfernenItem->trigger();
      QCOMPARE(m->Verlauf.RueckgaengigName(), u16(u"Vorrunde entfernt"));
      break;
    case 7: {
      // The round is set before the dialog opens, because the name of the step contains it: round
      // 2 gives "Strafpunkte: 2. Vorrunde". SetCells takes the column first, so the 25 points go
      // into column 5 of row 1.
      m->SetDurchgangNr(2);
      m->StrafpunkteItem->trigger();
      auto* straf = m->findChild<TStrafpunkteDialog*>();
      straf->TeilnehmerStringGrid->SetCells(5, 1, u"25");
      straf->OkButtonClick();
      QCOMPARE(m->Verlauf.RueckgaengigName(), u16(u"Strafpunkte: 2. Vorrunde"));
      break;
    }
    case 8: {
      m->ReflygruppeItem->trigger();
      auto* refly = m->findChild<TReflyDialog*>();
      refly->TeilnehmerStringGrid->SetRow(1);
      QTest::mouseClick(refly->GruppeButton, Qt::LeftButton);
      refly->OkButtonClick();
      QVERIFY(Q(m->Verlauf.RueckgaengigName()).startsWith(QStringLiteral("Refly: ")));
      break;
    }
    case 9: {
      // A pilot of round 1 dragged into another group of round 3.
      m->DurchgReflyItem->trigger();
      StringGridView* s =
          qobject_cast<StartreihenfolgeGridWidget*>(m->TabInhalt(TAB_STARTREIHENFOLGE))
              ->TeilnehmerGruppenStringGrid();
      // Lets pending layout and paint events run before the points of the two cells are worked
      // out, so press and release land where the cells really are.
      QApplication::processEvents();
      TeilnehmerType* p = nullptr;
      TeilnehmerType* ziel = nullptr;
      for (TeilnehmerType& t : GetAktWettPtr()->TeilnehmerRootPtr)
        if (t.EdvNr > 0 && !p && t.Gruppe[1] == 1) p = &t;
      // The drop needs a pilot who is in another group of round 3 than the dragged one. If p flies
      // there in group 2, the first pilot of any group but 2 becomes the target.
      for (TeilnehmerType& t : GetAktWettPtr()->TeilnehmerRootPtr)
        if (t.EdvNr > 0 && !ziel && t.Gruppe[3] != p->Gruppe[3]) ziel = &t;
      QVERIFY(p && ziel);
      const QPoint von = StartMatrixPunkt(s, 1, p), nach = StartMatrixPunkt(s, 3, ziel);
      QTest::mousePress(s->viewport(), Qt::LeftButton, {}, von);
      // The drag is a press, one move straight to the target and a release. The move has to be
      // sent as an event of its own, as the release alone does not tell the grid that the mouse
      // was moved with the button held.
      QMouseEvent zug = Bewegung(s->viewport(), nach);
      QApplication::sendEvent(s->viewport(), &zug);
      QTest::mouseRelease(s->viewport(), Qt::LeftButton, {}, nach);
      QCOMPARE(m->Verlauf.RueckgaengigName(),
               u"Teilnehmer verschoben: " + Wtb::NameText(p->Name, true));
      break;
    }
    case 10: {
      m->MainTabControl->setCurrentIndex(TAB_MANNSCHAFT);
      StringGridView* t = qobject_cast<MannschaftGridWidget*>(m->TabInhalt(TAB_MANNSCHAFT))
                              ->MannschaftenEditStringGrid();
      t->setFocus();
      t->SetRow(1);
      t->SetCol(1);
      Tippe(t, QStringLiteral("Adler"));
      // The team name is still in the open cell here, with no Enter or Down sent. This call takes
      // it, and the step gets the full text typed as its name.
      m->OffeneEingabenNehmen();
      QCOMPARE(m->Verlauf.RueckgaengigName(), u16(u"Team hinzugefügt: Adler"));
      break;
    }
    case 11: {
      // trigger() returns while this dialog is still open, so the test can fill it in straight
      // away, without the timer that the list of steps needs.
      m->WettbewerbsoptionenItem->trigger();
      auto* d = m->findChild<TWettbewerbNeuForm*>();
      QVERIFY(d && d->isVisible());
      d->WettNameEdit->setText(QStringLiteral("Frühjahrspokal"));
      d->OkButton->click();
      QVERIFY(!d->isVisible());
      QCOMPARE(GetAktWettPtr()->Name, u16(u"Frühjahrspokal"));
      QCOMPARE(m->Verlauf.RueckgaengigName(), u16(u"Wettbewerbsoptionen geändert"));
      break;
    }
    }
    const std::string nachher = Stand();
    // Guards the rest of the test: if a case changed nothing, undo and redo would have nothing to
    // prove and the comparisons below would mean little.
    QVERIFY(nachher != vorher);
    QVERIFY(GetAktWettPtr()->modified);
    QVERIFY(m->RueckgaengigItem->isEnabled());
    QVERIFY(m->RueckgaengigItem->text().startsWith(QStringLiteral("&Rückgängig: ")));

    QVERIFY(m->Rueckgaengig());
    QCOMPARE(Stand(), vorher);
    // Back at the opened file: nothing to save.
    QCOMPARE(GetAktWettPtr()->modified, vorher != geoeffnet);
    QVERIFY(m->Wiederherstellen());
    QCOMPARE(Stand(), nachher);
    QVERIFY(GetAktWettPtr()->modified);
  }

  void removedPilotComesBackWithHisScoresOnCtrlZ() {
    Oeffnen();
    StringGridView* g = TeilnehmerGrid(*m);
    m->MainTabControl->setCurrentIndex(TAB_TEILNEHMER);
    g->SetRow(1);
    g->SetCol(NameSpalte());
    // The name is kept as text and the pilot is looked up again after the removal and after the
    // undo. The pointer t is not used once he has been removed.
    const u16 name = g->Cells(NameSpalte(), 1);
    const TeilnehmerType* t = Pilot(name);
    QVERIFY(t);
    const int wertungen = Wertungen(t);
    // The pilot must have scores to begin with, or comparing the counts after the undo would be
    // satisfied by zero on both sides.
    QVERIFY(wertungen > 0);
    m->TeilnehmerEntfernenItem->trigger();
    QVERIFY(!Pilot(name));
    QCOMPARE(m->Verlauf.RueckgaengigName(), u"Teilnehmer entfernt: " + name);
    // popup() returns at once, where exec() would hold the test until somebody closed the menu.
    // The menu is hidden again so that Ctrl+Z goes to the grid.
    m->BearbeitenMenu->popup(m->mapToGlobal(QPoint(60, 25)));
    Bild(m->BearbeitenMenu, QStringLiteral("bearbeiten_menue"));
    m->BearbeitenMenu->hide();
    QTest::keyClick(g->TastaturZiel(), Qt::Key_Z, Qt::ControlModifier);
    const TeilnehmerType* zurueck = Pilot(name);
    QVERIFY(zurueck);
    QCOMPARE(Wertungen(zurueck), wertungen);
    // Still the participant tab, the cursor on his row.
    QCOMPARE(m->AktuellerTab(), TAB_TEILNEHMER);
    QCOMPARE(g->Row(), 1);
    QCOMPARE(g->Cells(NameSpalte(), 1), name);
    // Ctrl+Y makes the removal again.
    QTest::keyClick(g->TastaturZiel(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(!Pilot(name));
  }

  // The cursor stays with the pilot it was on, wherever the step moves his
  // row; the round shown, the tab and the sort orders stay as they are.
  void undoKeepsThePilotTheRoundTheTabAndTheSort() {
    Oeffnen();
    m->SetDurchgangNr(2);
    const auto sortierung = GetAktWettPtr()->Sortierung;
    StringGridView* g = TeilnehmerGrid(*m);
    m->MainTabControl->setCurrentIndex(TAB_TEILNEHMER);
    g->SetRow(2);
    m->TeilnehmerEntfernenItem->trigger();
    // The pilot removed stood in row 2, above this one. Undo therefore pushes him from row 5 to
    // row 6 and redo pulls him back to 5; a cursor that merely kept its row number would end on
    // somebody else.
    g->SetRow(5);
    g->SetCol(NameSpalte());
    const u16 pilot = g->Cells(NameSpalte(), 5);
    QVERIFY(m->Rueckgaengig());
    QCOMPARE(g->Row(), 6); // the pilot taken back stands above him again
    QCOMPARE(g->Cells(NameSpalte(), g->Row()), pilot);
    QCOMPARE(g->Col(), NameSpalte());
    QVERIFY(m->Wiederherstellen());
    QCOMPARE(g->Row(), 5);
    QCOMPARE(g->Cells(NameSpalte(), g->Row()), pilot);
    QCOMPARE(m->AktuellerTab(), TAB_TEILNEHMER);
    QCOMPARE(GetAktWettPtr()->DurchgangNr, 2);
    QVERIFY(GetAktWettPtr()->Sortierung == sortierung);

    // A tab left behind is built when shown, its cursor on its pilot.
    m->MainTabControl->setCurrentIndex(TAB_WERTUNG);
    StringGridView* s =
        qobject_cast<WertungGridWidget*>(m->TabInhalt(TAB_WERTUNG))->WertungEditStringGrid();
    s->SetRow(3);
    const TeilnehmerType* t = m->Gridumgebung().Disp.GetTeilnehmerPtrFromStringGrid(
        GetAktWettPtr(), s, SORTLIST_WERTUNG, LISTIDX_WERTUNG, 3);
    QVERIFY(t);
    // The name is noted as text, because after the undo the pilot is fetched again from the grid
    // and the two are compared by name.
    const u16 name = Wtb::NameText(t->Name, true);
    m->MainTabControl->setCurrentIndex(TAB_TEILNEHMER);
    QVERIFY(m->Rueckgaengig());
    m->MainTabControl->setCurrentIndex(TAB_WERTUNG);
    // Asks for the row the cursor is on now and not for row 3, since the pilot taken back may have
    // shifted the rows of this grid too.
    const TeilnehmerType* dort = m->Gridumgebung().Disp.GetTeilnehmerPtrFromStringGrid(
        GetAktWettPtr(), s, SORTLIST_WERTUNG, LISTIDX_WERTUNG, s->Row());
    QVERIFY(dort);
    QCOMPARE(Wtb::NameText(dort->Name, true), name);
  }

  // The memory limit is set in the list of steps, kept in the settings and
  // read again by the next window.
  void theMemoryLimitIsSetInTheListOfSteps() {
    Oeffnen();
    QCOMPARE(m->Verlauf.SpeicherGrenze(), TAenderungsverlauf::STANDARD_GRENZE);
    GetAktWettPtr()->Name = u"Geändert";
    m->AenderungAbschliessen(u"Name geändert");
    // The timer is set before the dialog is opened, because trigger() returns after the dialog has
    // closed. The dialog's own event loop runs the lambda, which finds the dialog by its object
    // name, and reject() lets the test go on.
    QTimer::singleShot(0, m.get(), [this] {
      auto* d = m->findChild<QDialog*>(QStringLiteral("AenderungsverlaufDialog"));
      QVERIFY(d);
      auto* grenze = d->findChild<QSpinBox*>(QStringLiteral("SpeicherGrenze"));
      QCOMPARE(grenze->value(), 64);
      grenze->setValue(8);
      // Two entries: the opened file and the one change of the name. The new limit holds although
      // the dialog is then left with reject().
      QCOMPARE(d->findChild<QListWidget*>(QStringLiteral("SchrittListe"))->count(), 2);
      d->reject();
    });
    m->AenderungsverlaufItem->trigger();
    // The box counts in units of 1024 * 1024 bytes: 8 becomes 8388608, and the untouched standard
    // limit shows as 64.
    QCOMPARE(m->Verlauf.SpeicherGrenze(), std::size_t{8} * 1024 * 1024);
    QCOMPARE(m->Verlauf.Anzahl(), std::size_t{2});
    TMainForm neu;
    neu.VerlaufGrenzeLesen();
    QCOMPARE(neu.Verlauf.SpeicherGrenze(), std::size_t{8} * 1024 * 1024);
  }

  // The history has three states here: 0 the opened file, 1 the first change, which is saved, and
  // 2 the second change. Undo from 2 to 1 clears the modified flag, undo from 1 to 0 sets it, and
  // redo to 1 clears it again.
  void undoAcrossASaveFollowsTheLamp() {
    Oeffnen();
    WettbewerbType* w = GetAktWettPtr();
    w->Name = u"Erste Änderung";
    m->AenderungAbschliessen(u"Name geändert");
    QVERIFY(m->Sichern(w->FileFormatNr));
    // Any lamp but the one for unsaved changes will do after saving, so the check excludes the
    // value 1 and names no other.
    QCOMPARE(m->StatusLampenZustand() == 1, false);
    GetAktWettPtr()->Name = u"Zweite Änderung";
    m->AenderungAbschliessen(u"Name geändert");
    QCOMPARE(m->StatusLampenZustand(), 1);
    QVERIFY(m->Rueckgaengig());
    QCOMPARE(GetAktWettPtr()->Name, u16(u"Erste Änderung"));
    QVERIFY(!GetAktWettPtr()->modified);
    QVERIFY(m->Rueckgaengig());
    QVERIFY(GetAktWettPtr()->modified); // before the save: differs from the file
    QVERIFY(m->Wiederherstellen());
    QVERIFY(!GetAktWettPtr()->modified);
    // The history list marks the saved step and the current one.
    const auto schritte = m->Verlauf.Schritte();
    QCOMPARE(schritte.size(), std::size_t{3});
    QVERIFY(schritte[1].Gespeichert && schritte[1].Aktuell);
  }

  void ctrlZInAnOpenCellEditorStaysTheEditors() {
    Oeffnen();
    StringGridView* g = TeilnehmerGrid(*m);
    m->MainTabControl->setCurrentIndex(TAB_TEILNEHMER);
    // One step to undo, so a wrong Ctrl+Z would show.
    GetAktWettPtr()->Name = u"Geändert";
    m->AenderungAbschliessen(u"Name geändert");
    const std::size_t schritte = m->Verlauf.Anzahl();
    g->SetRow(g->RowCount() - 1);
    g->SetCol(NameSpalte());
    Tippe(g, QStringLiteral("Abc"));
    // Typing has opened the editor and given it the focus, so the Ctrl+Z below is sent to the
    // widget a user would be typing in.
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(GetAktWettPtr()->Name, u16(u"Geändert"));
    QCOMPARE(m->Verlauf.Anzahl(), schritte);
    // An undo in the main window would have left a step to redo. Together with the unchanged name
    // this shows that the key stayed in the editor.
    QVERIFY(!m->Verlauf.KannWiederherstellen());
  }

  void undoIsRefusedDuringADrawOrADialog() {
    Oeffnen();
    GetAktWettPtr()->Name = u"Geändert";
    m->AenderungAbschliessen(u"Name geändert");
    const std::string nachher = Stand();
    // The real function is kept and put back before the dialog part. Otherwise the second refusal
    // could still come from the pretended draw, and the last undo of the test could not succeed.
    auto bisher = m->Flugreihenfolge.GetProgressStartreihenfolge;
    m->Flugreihenfolge.GetProgressStartreihenfolge = [](int& Zustand, int& F, int& M) {
      Zustand = 1;
      F = 0;
      M = 1;
    };
    QVERIFY(!m->Rueckgaengig());
    QCOMPARE(Stand(), nachher);
    QVERIFY(m->statusBar()->currentMessage().contains(QStringLiteral("Startreihenfolge")));
    m->Flugreihenfolge.GetProgressStartreihenfolge = bisher;

    bool abgelehnt = false;
    QDialog dialog(m.get());
    // Undo is tried from inside the dialog's event loop, as the dialog has to be open at that
    // moment. The result is carried out in abgelehnt and checked once exec() has returned.
    QTimer::singleShot(0, &dialog, [&] {
      abgelehnt = !m->Rueckgaengig();
      dialog.reject();
    });
    dialog.exec();
    QVERIFY(abgelehnt);
    QCOMPARE(Stand(), nachher);
    QVERIFY(m->statusBar()->currentMessage().contains(QStringLiteral("Dialog")));
    QVERIFY(m->Rueckgaengig());
    // "Verlauf" is the name the file was opened with, so the same undo that was refused twice
    // works when nothing stands in its way.
    QCOMPARE(GetAktWettPtr()->Name, u16(u"Verlauf"));
  }

  void theListOfStepsJumpsToTheChosenOne() {
    Oeffnen();
    const std::string start = Stand();
    for (const char16_t* n : {u"Eins", u"Zwei", u"Drei"}) {
      GetAktWettPtr()->Name = n;
      m->AenderungAbschliessen(u"Name geändert");
    }
    QTimer::singleShot(0, m.get(), [this] {
      auto* d = m->findChild<QDialog*>(QStringLiteral("AenderungsverlaufDialog"));
      QVERIFY(d);
      auto* liste = d->findChild<QListWidget*>(QStringLiteral("SchrittListe"));
      // The opened file and the three changes make four rows, with the cursor on the last, the
      // current state. Choosing row 0 and accepting goes back over all three at once.
      QCOMPARE(liste->count(), 4);
      QCOMPARE(liste->currentRow(), 3);
      Bild(d, QStringLiteral("aenderungsverlauf"));
      liste->setCurrentRow(0);
      d->accept();
    });
    m->AenderungsverlaufItem->trigger();
    QCOMPARE(Stand(), start);
    QVERIFY(!GetAktWettPtr()->modified);
    // After the jump the next step to redo is the first change, so the menu offers it by name.
    QCOMPARE(m->WiederherstellenItem->text(), QStringLiteral("&Wiederherstellen: Name geändert"));
  }

  void closingAndOpeningClearTheHistory() {
    Oeffnen();
    GetAktWettPtr()->Name = u"Geändert";
    m->AenderungAbschliessen(u"Name geändert");
    QVERIFY(m->Verlauf.KannRueckgaengig());
    // The answer "do not save" lets the closing go on and leaves the file as it was, so the same
    // file can be opened again below.
    SpeichernAbfrageBeantworten([](TSpeichernAbfrageForm* f) { return f->NichtSpeichernButton; });
    QVERIFY(m->WettbewerbAufraeumen());
    QCOMPARE(m->Verlauf.Anzahl(), std::size_t{0});
    QVERIFY(!m->RueckgaengigItem->isEnabled());
    m->WettbewerbAufbauen(U(Pfad(QStringLiteral("dateien/v.wtb"))));
    // The opened state counts as an entry of its own: 0 without a competition, 1 right after
    // opening. One entry therefore means there is nothing to undo.
    QCOMPARE(m->Verlauf.Anzahl(), std::size_t{1});
    QVERIFY(!m->Verlauf.KannRueckgaengig());
    QVERIFY(m->Verlauf.IstGespeicherterStand());
  }
};

AVISCOR_UI_TEST_MAIN(TestAenderungsverlauf)
#include "tst_aenderungsverlauf.moc"
