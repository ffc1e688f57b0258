/*
 * Tests dragging a flight in the start matrix and the dialogs for penalty points and reflies, all
 * opened from the main window on a competition loaded from a generated file. The drag is played as
 * separate mouse events, so the state can be checked between press and release, and its result is
 * read from the pilot's refly entry as well as from the matrix. The dialogs are checked for the
 * round they belong to when the main window changes rounds, and for dropping their competition
 * pointer once it is closed.
 */
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include "mainwindow.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "reflydialoge.h"
#include "reflyziehen.h"
#include "scoring/sortdata.h"
#include "startreihenfolgegrid.h"
#include "stringgridview.h"
#include "uitest.h"

using namespace uitest;

class TestRefly : public QObject {
  Q_OBJECT
private slots:
  void init() { Zuruecksetzen(); }
  void cleanup() { TDataWettbewerbForm::WettbewerbRootPtr.clear(); }

  void draggingInTheStartMatrixMovesAFlightIntoAnotherRound() {
    TMainForm m;
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("z.wtb"), QStringLiteral("Z"), 12)));
    m.resize(1400, 900);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    WettbewerbType* w = GetAktWettPtr();
    QVERIFY(w && w->AnzVorrunden >= 3);

    // The command shows the start matrix with a hint how to drag.
    m.DurchgReflyItem->trigger();
    QCOMPARE(m.AktuellerTab(), TAB_STARTREIHENFOLGE);
    QVERIFY(m.statusBar()->currentMessage().contains(QStringLiteral("ziehen")));
    auto* s = qobject_cast<StartreihenfolgeGridWidget*>(m.TabInhalt(TAB_STARTREIHENFOLGE));
    StringGridView* g = s->TeilnehmerGruppenStringGrid();
    QApplication::processEvents();

    // A pilot of group 1 in round 1 goes to the group of round 3 another
    // pilot flies in.
    TeilnehmerType* p = nullptr;
    TeilnehmerType* ziel = nullptr;
    for (TeilnehmerType& t : w->TeilnehmerRootPtr)
      if (t.EdvNr > 0 && !p && t.Gruppe[1] == 1) p = &t;
    // Compares with p, so it runs after the first search.
    for (TeilnehmerType& t : w->TeilnehmerRootPtr)
      if (t.EdvNr > 0 && !ziel && t.Gruppe[3] != p->Gruppe[3]) ziel = &t;
    QVERIFY(p && ziel);
    const int zielGruppe = ziel->Gruppe[3];
    const QPoint von = StartMatrixPunkt(g, 1, p), nach = StartMatrixPunkt(g, 3, ziel);
    QVERIFY(!von.isNull() && !nach.isNull());

    auto* ziehen = m.findChild<TReflyZiehenForm*>(QStringLiteral("ReflyZiehen"));
    QVERIFY(ziehen);
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, von);
    QCOMPARE(ziehen->HighlightTeilnPtr(), p);
    QMouseEvent zug = Bewegung(g->viewport(), nach);
    // sendEvent() delivers at once, so the panel is checked while the button is still down.
    QApplication::sendEvent(g->viewport(), &zug);
    QVERIFY(ziehen->Panel()->isVisible());
    QVERIFY(ziehen->Panel()->text().endsWith(
        QStringLiteral(" - verschieben zum Refly in einen anderen Durchgang")));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, nach);
    QVERIFY(!ziehen->Panel()->isVisible());
    QCOMPARE(ziehen->HighlightTeilnPtr(), nullptr);

    // The flight of round 1 is now assigned to round 3, in the group of the pilot it was dropped
    // on.
    QCOMPARE(p->ReflyDurchg[1].UrsprDurchg, 1);
    QCOMPARE(p->ReflyDurchg[1].ZielDurchg, 3);
    QCOMPARE(p->ReflyDurchg[1].GruppeNr, zielGruppe);
    QVERIFY(w->modified);
    // The matrix shows him in round 3 now, in a moved flight's colours.
    const QPoint neu = StartMatrixPunkt(g, 3, p);
    QVERIFY(!neu.isNull());
    bool verschoben = false;
    for (int r = 1; r < g->RowCount(); ++r) {
      const ZellFlugType z = TReflyDataLinkForm::GetStartMatrixZelle(w, 3, r);
      // Pilot and group must both match, since p may stand in round 3 twice. His own flight there
      // is in another group, because ziel was chosen that way, so a match is the moved flight.
      if (z.TeilnehmerPtr == p && z.GruppeNr == zielGruppe) {
        verschoben = true;
        QCOMPARE(g->Stil(3, r).Hintergrund, QColor(207, 239, 255));
      }
    }
    QVERIFY(verschoben);
  }

  void dialogsWriteIntoTheRoundTheyShowAndLetGoOfAClosedCompetition() {
    TMainForm m;
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("d.wtb"), QStringLiteral("D"), 12)));
    WettbewerbType* w = GetAktWettPtr();
    m.SetDurchgangNr(2);
    m.StrafpunkteItem->trigger();
    auto* straf = m.findChild<TStrafpunkteDialog*>();
    QVERIFY(straf && straf->isVisible());
    QCOMPARE(straf->windowTitle(), QStringLiteral("Strafpunkte vergeben"));
    StringGridView* g = straf->TeilnehmerStringGrid;
    QCOMPARE(g->Cells(5, 0), u"Strafpunkte");
    // Zeilen() runs parallel to the grid: entry 1 is the pilot of grid row 1, whose penalty is
    // typed below.
    const TeilnehmerType* erster = straf->Form.Zeilen()[1].TeilnehmerPtr;
    QVERIFY(erster);
    Bild(straf, QStringLiteral("strafpunkte"));
    g->SetCells(5, 1, u"25");
    m.SetDurchgangNr(3); // switched while the dialog is open
    straf->OkButtonClick();
    QVERIFY(!straf->isVisible());
    // The 25 points must land in round 2, for which the dialog was opened, and not in round 3,
    // which the main window shows by now.
    QCOMPARE(TDataWertungForm::GetPtr(w->WertungRootPtr, 2, erster->EdvNr, 0, false)->Strafpunkte,
             25);

    m.ReflygruppeItem->trigger();
    auto* refly = m.findChild<TReflyDialog*>();
    QVERIFY(refly && refly->isVisible());
    QCOMPARE(refly->windowTitle(), QStringLiteral("Flugwiederholung (Refly)"));
    QCOMPARE(refly->ReflyStringGrid->Cells(0, 0), u"Rolle");
    // Opened after the switch, this dialog belongs to round 3.
    QCOMPARE(refly->Form.AktDurchgangNr(), 3);
    refly->TeilnehmerStringGrid->SetRow(1);
    refly->GruppeButton->click();
    QCOMPARE(refly->ReflyStringGrid->Cells(0, 1), u"Verursacher");
    Bild(refly, QStringLiteral("refly"));

    // The competition goes while the dialog is open: it lets go.
    SpeichernAbfrageBeantworten([](TSpeichernAbfrageForm* f) { return f->NichtSpeichernButton; });
    // The answer has to be arranged beforehand, as the question about saving comes up during this
    // call.
    QVERIFY(m.WettbewerbAufraeumen());
    QVERIFY(!refly->isVisible());
    QCOMPARE(refly->Form.WettbewerbPtr(), nullptr);
    // The penalty dialog is hidden by now, yet it must drop its pointer too, as the competition is
    // gone.
    QCOMPARE(straf->Form.WettbewerbPtr(), nullptr);
  }
};

AVISCOR_UI_TEST_MAIN(TestRefly)
#include "tst_refly.moc"
