/*
 * Types and clicks into the score entry grid as a user would, then checks the stored record, the
 * shown text and how often the competition was recalculated. init() gives a test a fresh
 * competition with three pilots in round 1 and leaves the cursor in the first entry cell. Leaving
 * a row makes the grid call WettbewerbNeuBerechnen in the shared umg; the callback set here counts
 * the call, recalculates and refreshes both the entry and the result grid. A 100 ms timer runs
 * alongside and stores typed values without recalculating.
 */
#include "wertunggrid.h"

#include "ergebnisgrid.h"
#include "gridtesthilfen.h"
#include "model/eingabe.h"

#include <QTimer>

using namespace gridtest;

class TestWertungGrid : public QObject {
  Q_OBJECT

  std::unique_ptr<GridUmgebung> umg;
  // Both widgets are built on *umg, so they are declared after it and reset before it.
  std::unique_ptr<WertungGridWidget> widget;
  std::unique_ptr<ErgebnisGridWidget> ergebnis;
  StringGridView* g = nullptr;
  WettbewerbType* w = nullptr;
  int recalcs = 0;
  QTimer erfassung; // stands in for the main window's capture timer

  // Equals FixedCols(), so the columns left of it are fixed and entry starts here. Under this rule
  // the distance is in Erste() and the time in Erste() + 1.
  int Erste() const { return umg->Disp.SpaltenNummer[2][SORTLIST_WERTUNG]; }
  int Roh() const { return umg->Disp.SpaltenNummer[3][SORTLIST_WERTUNG]; }
  // Row 0 holds the headings, so the search starts at 1; -1 means that no row shows the name.
  int Zeile(const char* Name) const {
    for (int r = 1; r < g->RowCount(); ++r)
      if (Zelle(g, umg->Disp.SpaltenNummer[1][SORTLIST_WERTUNG], r) == QLatin1String(Name))
        return r;
    return -1;
  }
  // Can be null as long as the pilot has no record in that round, so a polling caller has to test
  // the pointer first.
  const WertungType* Wertung(int EdvNr, int Runde = 1) {
    return TDataWertungForm::GetPtr(w->WertungRootPtr, Runde, EdvNr, 0, false);
  }

private slots:
  void init() {
    w = NeuerWettbewerb(u"F3J (B-Mod 2026)");
    Pilot(*w, 1, u"Adler", 1, 1);
    Pilot(*w, 2, u"Bussard", 1, 2);
    Pilot(*w, 3, u"Condor", 1, 3);
    Neuberechnen(w);
    umg = std::make_unique<GridUmgebung>();
    widget = std::make_unique<WertungGridWidget>(*umg);
    ergebnis = std::make_unique<ErgebnisGridWidget>(*umg);
    recalcs = 0;
    // Stands in for the main window's recalculation. Both grids are refreshed after the scoring,
    // otherwise they would still show the old points.
    umg->WettbewerbNeuBerechnen = [this] {
      ++recalcs;
      Neuberechnen(GetAktWettPtr());
      widget->refresh();
      ergebnis->refresh();
    };
    g = widget->WertungEditStringGrid();
    widget->resize(1200, 400);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    widget->reinit();
    ergebnis->reinit();
    erfassung.setInterval(100);
    connect(&erfassung, &QTimer::timeout, widget.get(), &WertungGridWidget::erfassungsTakt);
    erfassung.start();
    g->SetRow(1);
    g->SetCol(Erste());
  }
  void cleanup() {
    // The timer belongs to the test object and outlives the widget, so it stops first and no tick
    // reaches a widget being torn down.
    erfassung.stop();
    erfassung.disconnect();
    ergebnis.reset();
    widget.reset();
    umg.reset();
    TDataWettbewerbForm::WettbewerbRootPtr.clear();
  }

  // "9.45" in a minutes-and-seconds column reads as 0:09: the value stays,
  // the cell is marked over refills with a tooltip, the status bar tells how
  // to type 9:45; typed again, the mark goes.
  void anEntryReadOtherwiseIsMarkedUntilTypedAgain() {
    QStringList hinweise;
    connect(umg.get(), &GridUmgebung::hinweis, this,
            [&hinweise](const QString& t) { hinweise << t; });
    const int zeit = Erste() + 1;
    const int z = Zeile("Bussard");
    g->SetRow(z);
    g->SetCol(zeit);
    Tippe(g, QStringLiteral("9.45"));
    Taste(g, Qt::Key_Down);
    Taste(g, Qt::Key_Up);
    // Read as 9 seconds, not as 9 minutes 45, which would be 585.
    QCOMPARE(Wertung(2)->WertungDurchg[1], 9.0);
    widget->refresh();
    QCOMPARE(Zelle(g, zeit, z), QStringLiteral("0:09"));
    const QString erwartet =
        QStringLiteral("„9.45“ gelesen als 0:09 – Minuten und Sekunden mit Doppelpunkt: 9:45");
    QVERIFY(!hinweise.isEmpty());
    QCOMPARE(hinweise.last(), erwartet);
    // Zelle() and Stil() take column, then row, with the heading as row 0. The model takes row,
    // then column, and has no heading row, hence z - 1.
    QCOMPARE(g->Modell()->data(g->Modell()->index(z - 1, zeit), Qt::ToolTipRole).toString(),
             erwartet);
    QVERIFY(g->Stil(zeit, z).Hintergrund.isValid());
    // Another pilot's cell in the same column stays plain: the mark belongs to the cell, not to
    // the column.
    QVERIFY(!g->Stil(zeit, Zeile("Adler")).Hintergrund.isValid());

    g->SetRow(z);
    g->SetCol(zeit);
    Tippe(g, QStringLiteral("9:45"));
    Taste(g, Qt::Key_Down);
    widget->refresh();
    QCOMPARE(Wertung(2)->WertungDurchg[1], 585.0);
    QVERIFY(g->Modell()->data(g->Modell()->index(z - 1, zeit), Qt::ToolTipRole).isNull());
    QVERIFY(!g->Stil(zeit, z).Hintergrund.isValid());
  }

  void layoutOfTheRule() {
    QCOMPARE(Zelle(g, 0, 0), QStringLiteral("Durchg."));
    QCOMPARE(Zelle(g, Erste(), 0), QStringLiteral("Abstand[m]"));
    QCOMPARE(Zelle(g, Erste() + 1, 0), QStringLiteral("Zeit[min:s.z]"));
    QCOMPARE(Zelle(g, Erste() - 1, 0), QStringLiteral("Ergebnis"));
    QCOMPARE(g->FixedCols(), Erste());
    QCOMPARE(Zelle(g, 1, 1), QStringLiteral("1 (1)"));
    QCOMPARE(Zeile("Condor"), 3);
  }

  void enterThroughARowRecalculatesOnLeavingIt() {
    Tippe(g, QStringLiteral("3"));
    Taste(g, Qt::Key_Return);
    QCOMPARE(g->Col(), Erste() + 1);
    QCOMPARE(g->Row(), 1);
    Tippe(g, QStringLiteral("9:58.2"));
    // Enter inside the row only moves on to the next entry column; the recalculation waits until
    // the row is left.
    QCOMPARE(recalcs, 0);
    Taste(g, Qt::Key_Return);
    // From the last entry column to the first of the next row, recalculated.
    QCOMPARE(g->Row(), 2);
    QCOMPARE(g->Col(), Erste());
    QCOMPARE(recalcs, 1);
    QVERIFY(w->modified);
    const WertungType* s = Wertung(1);
    QVERIFY(s);
    // 9 * 60 + 58.2 = 598.2 seconds.
    QCOMPARE(s->WertungDurchg[1], 598.2);
    // The expected value comes from the parser itself, so the test holds whatever the rule makes
    // of a distance of 3.
    QCOMPARE(s->WertungPunktr[1], TDataWettbewerbForm::ParseAllEingabe(w, 1, u"3", u"Abstand[m]"));
    QVERIFY(s->RohPunkte > 0);
    // Row 1 now shows what was understood and the raw points.
    QCOMPARE(Zelle(g, Erste() + 1, 1), QStringLiteral("9:58.2"));
    QCOMPARE(Zelle(g, Roh(), 1).trimmed(),
             Q(L_STR_Unblank(L_STR_DoubleToStr(s->RohPunkte, 3, 6, 0, 2))));
    // and the results follow.
    StringGridView* e = ergebnis->ErgebnisStringGrid();
    QCOMPARE(Zelle(e, 2, 1), QStringLiteral("Adler"));
    QCOMPARE(Zelle(e, 0, 1), QStringLiteral("1"));
  }

  void captureTimerTakesTheRowWithoutRecalculating() {
    Taste(g, Qt::Key_Down);
    QCOMPARE(recalcs, 1); // the move to row 2 was a row change
    g->SetCol(Erste() + 1);
    w->modified = false;
    Tippe(g, QStringLiteral("5:00"));
    // No key has left the cell, so the value can only arrive through a timer tick; 1000 ms leaves
    // room for about ten of them. 5:00 is 300 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(Wertung(2) && Wertung(2)->WertungDurchg[1] == 300.0, 1000);
    // The time is stored but not scored yet; the raw points follow once Key_Up leaves the row.
    QCOMPARE(Wertung(2)->RohPunkte, 0.0);
    QCOMPARE(recalcs, 1);
    QVERIFY(w->modified); // a typed value counts as a change to save
    Taste(g, Qt::Key_Up);
    QCOMPARE(g->Row(), 1);
    QCOMPARE(recalcs, 2);
    QVERIFY(Wertung(2)->RohPunkte > 0);
  }

  void invalidEntriesAreKeptAndShown() {
    g->SetCol(Erste() + 1);
    Tippe(g, QStringLiteral("over"));
    QVERIFY(g->Stil(Erste() + 1, 1).Hintergrund.isValid());
    Taste(g, Qt::Key_Down);
    QCOMPARE(Wertung(1)->WertungDurchg[1], WERTUNG_UNGUELTIG);
    QCOMPARE(Zelle(g, Erste() + 1, 1), QStringLiteral("Over Flight"));
    // Typed back, the marker stays invalid; text without a number is 0.
    g->SetRow(1);
    // The text the grid shows for an invalid time must read back as the same marker, or retyping
    // it would turn the flight into a valid one.
    Tippe(g, QStringLiteral("Over Flight"));
    g->SetCol(Erste());
    Tippe(g, QStringLiteral("abc"));
    Taste(g, Qt::Key_Down);
    QCOMPARE(Wertung(1)->WertungDurchg[1], WERTUNG_UNGUELTIG);
    QCOMPARE(Wertung(1)->WertungPunktr[1],
             TDataWettbewerbForm::ParseAllEingabe(w, 1, u"abc", u"Abstand[m]"));
    // A negative time is invalid too, marked while typed.
    g->SetRow(2);
    g->SetCol(Erste() + 1);
    Tippe(g, QStringLiteral("-5:30"));
    QVERIFY(g->Stil(Erste() + 1, 2).Hintergrund.isValid());
    Taste(g, Qt::Key_Up);
    QCOMPARE(Wertung(2)->WertungDurchg[1], WERTUNG_UNGUELTIG);
    QCOMPARE(Zelle(g, Erste() + 1, 2), QStringLiteral("Over Flight"));
  }

  void valuesNobodyTypedSurviveAClickOnAnotherRow() {
    // The record is written directly, past the grid, so that the stored values are more exact than
    // their text. Reading the row back from its cells would turn 2.345 into 2.35.
    WertungType* s = TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 1, 0, true);
    s->WertungPunktr[1] = 2.345;         // shown rounded
    s->WertungDurchg[1] = 5999999940.25; // wider than any cell
    Neuberechnen(w);
    widget->refresh();
    QCOMPARE(Zelle(g, Erste(), 1), QStringLiteral("2.35"));
    // 99999999 * 60 = 5999999940, which leaves 0.25 seconds, shown as 00.3.
    QCOMPARE(Zelle(g, Erste() + 1, 1), QStringLiteral("99999999:00.3"));
    for (int c = 0; c < g->ColCount(); ++c)
      QVERIFY2(!Zelle(g, c, 1).contains(QLatin1Char('#')), qPrintable(Zelle(g, c, 1)));
    w->modified = false;
    // Model row 1 is grid row 2.
    const QRect r = g->visualRect(g->Modell()->index(1, Erste()));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(g->Row(), 2);
    // The row change still recalculates, but it must neither write the cells back nor mark the
    // competition as modified.
    QCOMPARE(recalcs, 1);
    QCOMPARE(s->WertungPunktr[1], 2.345);
    QCOMPARE(s->WertungDurchg[1], 5999999940.25);
    QVERIFY(!w->modified);
    QVERIFY(!g->OffenerEditor()); // a click selects, it does not edit
  }

  void escapePutsTheShownValueBack() {
    g->SetCol(Erste() + 1);
    Tippe(g, QStringLiteral("1:35"));
    // Down and Up take 1:35 into the record, so Escape has a confirmed value to return to.
    Taste(g, Qt::Key_Down);
    Taste(g, Qt::Key_Up);
    QCOMPARE(Zelle(g, Erste() + 1, 1), QStringLiteral("1:35"));
    Tippe(g, QStringLiteral("5:00"));
    Taste(g, Qt::Key_Escape);
    QCOMPARE(Zelle(g, Erste() + 1, 1), QStringLiteral("1:35"));
    QVERIFY(!g->OffenerEditor());
    Taste(g, Qt::Key_Down);
    // 1:35 is 95 seconds; 300 here would mean that the discarded 5:00 had been stored after all.
    QCOMPARE(Wertung(1)->WertungDurchg[1], 95.0);
  }

  void enterInTheLastRowAddsARow() {
    const int letzte = g->RowCount() - 1;
    g->SetRow(letzte);
    g->SetCol(Erste() + 1);
    // Key_Enter is the key on the number pad; the other tests press Key_Return.
    Taste(g, Qt::Key_Enter);
    QCOMPARE(g->Row(), letzte + 1);
    QCOMPARE(g->Col(), Erste());
  }

  void tabAndArrowsTakeTheRow() {
    Tippe(g, QStringLiteral("4"));
    Taste(g, Qt::Key_Tab);
    QCOMPARE(g->Col(), Erste() + 1);
    QVERIFY(Wertung(1));
    QCOMPARE(recalcs, 0);
    Tippe(g, QStringLiteral("7"));
    Taste(g, Qt::Key_Left); // inside the text the arrow moves the text cursor
    QCOMPARE(g->Col(), Erste() + 1);
    // The value is in the record although the cursor has not left the cell. A plain number in the
    // time column counts as seconds.
    QCOMPARE(Wertung(1)->WertungDurchg[1], 7.0);
    Taste(g, Qt::Key_Left); // at its start it moves the grid's cursor
    QCOMPARE(g->Col(), Erste());
    // Arrows never enter the fixed columns.
    Taste(g, Qt::Key_Left);
    QCOMPARE(g->Col(), Erste());
  }
};

GRIDTEST_MAIN(TestWertungGrid)
#include "tst_wertunggrid.moc"
