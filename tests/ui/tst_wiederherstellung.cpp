#include <QDateTime>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabWidget>

#include "mainwindow.h"
#include "persistence/wiederherstellung.h"
#include "teilnehmergrid.h"
#include "uitest.h"

using namespace uitest;

namespace {

QString Ordner() {
  return Pfad(QStringLiteral("data/kopien"));
}

QStringList Kopien() {
  return QDir(Ordner()).entryList({QStringLiteral("*.wtb")}, QDir::Files);
}

// A competition file written an hour ago, so that a copy made now is newer.
QString AlteDatei(const QString& Name) {
  const QString datei = WettbewerbDatei(Name, QStringLiteral("Frühjahr"));
  QFile f(datei);
  f.open(QIODevice::ReadWrite);
  f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
  return datei;
}

// Types a new pilot into the first empty row and confirms him with Enter.
void PilotTippen(TMainForm& m, const QString& Name) {
  m.MainTabControl->setCurrentIndex(TAB_TEILNEHMER);
  StringGridView* g =
      qobject_cast<TeilnehmerGridWidget*>(m.TabInhalt(TAB_TEILNEHMER))->TeilnehmerEditStringGrid();
  int name = -1;
  for (int c = 0; c < g->ColCount() && name < 0; ++c)
    if (g->Cells(c, 0).rfind(u"Name", 0) == 0) name = c;
  int zeile = 1;
  while (!L_STR_Unblank(g->Cells(name, zeile)).empty())
    ++zeile;
  g->setFocus();
  g->SetRow(zeile);
  g->SetCol(name);
  QTest::keyClicks(g, Name);
  QTest::keyClick(g->TastaturZiel(), Qt::Key_Return);
}

bool HatPilot(const QString& Name) {
  const WettbewerbType* w = GetAktWettPtr();
  if (!w) return false;
  for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
    if (t.Name.NachnameStr == U(Name)) return true;
  return false;
}

// Answers the next recovery offer with the button named Knopf; *Text gets
// the question.
void AngebotBeantworten(const QString& Knopf, QString* Text, int* Gezeigt) {
  auto* timer = new QTimer(&Antwortgeber());
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [=] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible() || box->objectName() != QLatin1String("WiederherstellungFrage"))
        continue;
      for (QAbstractButton* b : box->buttons())
        if (b->text() == Knopf) {
          timer->stop();
          timer->deleteLater();
          *Text = box->text();
          ++*Gezeigt;
          QTest::mouseClick(b, Qt::LeftButton);
          return;
        }
    }
  });
  timer->start();
}

// A program that typed a pilot into the file's competition and then died:
// its copy is left, its lock is gone.
void AbgestuerztesProgramm(const QString& Datei) {
  TWiederherstellungForm kopien(U(Ordner()).c_str());
  TMainForm m;
  m.Wiederherstellung = &kopien;
  m.show();
  m.WettbewerbAufbauen(U(Datei));
  PilotTippen(m, QStringLiteral("Zander"));
  QVERIFY(GetAktWettPtr()->modified);
  QVERIFY(m.WiederherstellungTimer->isActive());
  m.WiederherstellungTimerTimer();
  QVERIFY(kopien.Warten());
  QCOMPARE(Kopien().size(), 1);
  QVERIFY(Inhalt(Ordner() + QLatin1Char('/') + Kopien().front()).contains("Zander"));
}

} // namespace

class TestWiederherstellung : public QObject {
  Q_OBJECT
private slots:
  void init() { Zuruecksetzen(); }

  void aCopyIsOfferedAtTheNextStart_data() {
    QTest::addColumn<QString>("knopf");
    QTest::newRow("Wiederherstellen") << QStringLiteral("Wiederherstellen");
    QTest::newRow("Verwerfen") << QStringLiteral("Verwerfen");
  }
  void aCopyIsOfferedAtTheNextStart() {
    QFETCH(QString, knopf);
    const QString datei = AlteDatei(QStringLiteral("f.wtb"));
    AbgestuerztesProgramm(datei);
    if (QTest::currentTestFailed()) return;

    // The next start opens the most recent file, then offers the copy.
    TWiederherstellungForm kopien(U(Ordner()).c_str());
    TMainForm m;
    m.Wiederherstellung = &kopien;
    QSignalSpy setup(&m, &TMainForm::WettbewerbsoptionenAngefordert);
    QString text;
    int gezeigt = 0;
    AngebotBeantworten(knopf, &text, &gezeigt);
    m.MainProgramInit();
    m.MainProgramLoadInit();
    QVERIFY(!HatPilot(QStringLiteral("Zander")));
    m.MainProgramStatusInit();
    QCOMPARE(gezeigt, 1);
    QVERIFY(text.contains(QStringLiteral("\"Frühjahr\"")));
    QVERIFY(text.contains(datei));

    WettbewerbType* w = GetAktWettPtr();
    QVERIFY(w);
    QCOMPARE(QString::fromStdU16String(w->WettbewerbFileNamen[0]), datei);
    QCOMPARE(setup.count(), 0);
    if (knopf == QLatin1String("Wiederherstellen")) {
      QVERIFY(HatPilot(QStringLiteral("Zander")));
      // Restored is not saved: the lamp is red and the file untouched.
      QVERIFY(w->modified);
      QCOMPARE(m.StatusLampenZustand(), 1);
      QVERIFY(!Inhalt(datei).contains("Zander"));
      QCOMPARE(Kopien().size(), 1);
      // Saved now, the copy has done its work.
      m.FunctionSichern->trigger();
      QVERIFY(!w->modified);
      QVERIFY(Inhalt(datei).contains("Zander"));
      QVERIFY(Kopien().isEmpty());
    } else {
      QVERIFY(!HatPilot(QStringLiteral("Zander")));
      QVERIFY(!w->modified);
      QVERIFY(Kopien().isEmpty());
    }
  }

  // Saving removes the copy, and so does closing with "Nicht speichern".
  void noCopyIsLeftOnceTheUserDecided_data() {
    QTest::addColumn<bool>("speichern");
    QTest::newRow("Sichern") << true;
    QTest::newRow("Schließen ohne Speichern") << false;
  }
  void noCopyIsLeftOnceTheUserDecided() {
    QFETCH(bool, speichern);
    TWiederherstellungForm kopien(U(Ordner()).c_str());
    TMainForm m;
    m.Wiederherstellung = &kopien;
    m.show();
    m.WettbewerbAufbauen(U(AlteDatei(QStringLiteral("s.wtb"))));
    PilotTippen(m, QStringLiteral("Zander"));
    m.WiederherstellungTimerTimer();
    QVERIFY(kopien.Warten());
    QCOMPARE(Kopien().size(), 1);
    if (speichern) {
      m.FunctionSichern->trigger();
    } else {
      SpeichernAbfrageBeantworten([](TSpeichernAbfrageForm* f) { return f->NichtSpeichernButton; });
      QVERIFY(m.close());
    }
    QVERIFY(Kopien().isEmpty());
    // Nothing is left to offer at the next start.
    TWiederherstellungForm naechsterStart(U(Ordner()).c_str());
    QVERIFY(naechsterStart.Angebote().empty());
  }

  // A copy that cannot be written is told in the status bar, not by a box.
  void aFailedCopyShowsInTheStatusBar() {
    Schreiben(Ordner(), "kein Ordner"); // a file where the folder should be
    TWiederherstellungForm kopien(U(Ordner()).c_str());
    TMainForm m;
    m.Wiederherstellung = &kopien;
    m.show();
    m.WettbewerbAufbauen(U(AlteDatei(QStringLiteral("e.wtb"))));
    PilotTippen(m, QStringLiteral("Zander"));
    Meldungen().clear();
    m.WiederherstellungTimerTimer();
    QVERIFY(!kopien.Warten());
    m.WiederherstellungTimerTimer();
    QVERIFY(m.StatusPanel[4]->text().contains(QStringLiteral("Wiederherstellungskopie")));
    QVERIFY(Meldungen().empty());
  }
};

AVISCOR_UI_TEST_MAIN(TestWiederherstellung)
#include "tst_wiederherstellung.moc"
