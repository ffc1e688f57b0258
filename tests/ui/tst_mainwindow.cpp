#include "mainwindow.h"

#include <QtTest>

class TestMainWindow : public QObject {
  Q_OBJECT
private slots:
  void opensAndCloses() {
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Aviscor"));
    QVERIFY(w.close());
  }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
