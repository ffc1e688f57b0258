#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

#include "mainwindow.h"
#include "model/wettbewerbstatus.h"
#include "persistence/wettdir.h"

#include "uitest.h"

using namespace uitest;

namespace {

struct OeffnenAttrappe {
  QString Antwort;
  int Aufrufe = 0;
  void Einbauen(TMainForm& m) {
    m.DateiDialoge.Oeffnen = [this](QWidget*, const QString&, const QString&, const QString&,
                                    const QStringList&) {
      ++Aufrufe;
      return Antwort;
    };
  }
};

} // namespace

class TestFenster : public QObject {
  Q_OBJECT
private slots:
  void init() { Zuruecksetzen(); }

  // However the second file came in, and whether Exit is reached through the
  // menu's mnemonic or its shortcut, it asks to save once and ends the program.
  void exitEndsTheProgramAfterASecondFile_data() {
    QTest::addColumn<bool>("ueberZuletzt");
    QTest::addColumn<bool>("perKuerzel");
    QTest::newRow("Öffnen, Menü") << false << false;
    QTest::newRow("Öffnen, Ctrl+Q") << false << true;
    QTest::newRow("letzte Datei, Menü") << true << false;
    QTest::newRow("letzte Datei, Ctrl+Q") << true << true;
  }
  void exitEndsTheProgramAfterASecondFile() {
    QFETCH(bool, ueberZuletzt);
    QFETCH(bool, perKuerzel);
    const QString erste = WettbewerbDatei(QStringLiteral("erste.wtb"), QStringLiteral("Erste"));
    const QString zweite = WettbewerbDatei(QStringLiteral("zweite.wtb"), QStringLiteral("Zweite"));
    TMainForm m;
    OeffnenAttrappe oeffnen;
    oeffnen.Einbauen(m);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    m.WettbewerbAufbauen(U(zweite));
    m.WettbewerbAufbauen(U(erste));
    if (ueberZuletzt) {
      QCOMPARE(m.RecentFileItem[0]->text(), QStringLiteral("zweite.wtb"));
      m.RecentFileItem[0]->trigger();
    } else {
      oeffnen.Antwort = zweite;
      m.FunctionOeffnen->trigger();
    }
    QCOMPARE(GetAktWettPtr()->Name, u16(u"Zweite"));
    SetWettbewerbModified(GetAktWettPtr());
    QSignalSpy ende(&m, &TMainForm::ProgrammBeenden);
    int gezeigt = 0;
    SpeichernAbfrageBeantworten([](TSpeichernAbfrageForm* f) { return f->NichtSpeichernButton; },
                                &gezeigt);
    if (perKuerzel) {
      QTest::keyClick(&m, Qt::Key_Q, Qt::ControlModifier);
    } else {
      m.DateiMenu->popup(m.mapToGlobal(QPoint(10, 10)));
      QVERIFY(QTest::qWaitForWindowExposed(m.DateiMenu));
      QTest::keyClick(m.DateiMenu, Qt::Key_X);
    }
    QTRY_COMPARE(ende.count(), 1);
    QCOMPARE(gezeigt, 1);
    QVERIFY(!GetAktWettPtr());
    QVERIFY(!m.isVisible());
  }
};

AVISCOR_UI_TEST_MAIN(TestFenster)
#include "tst_fenster.moc"
