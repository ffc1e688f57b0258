/*
 * Drives the application's message boxes, Qt's file dialog and two of its windows as a user would,
 * and compares the German texts and the results. A message box blocks the test that opens it, so a
 * timer armed beforehand finds the box, notes its texts and clicks a button; the test checks those
 * notes once the call has returned. The window tests need no timer and read the widgets directly.
 */
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTranslator>

#include "infoform.h"
#include "mainwindow.h"
#include "persistence/wettdir.h"
#include "qtmessages.h"
#include "qtuebersetzung.h"
#include "uitest.h"
#include "wettdirinfo.h"

using namespace uitest;

namespace {

// Clicks the button with that text in the next message box that shows and
// remembers the box's texts.
struct MeldungsKlick {
  QString Knopf;
  QString Titel;
  QString Text;
  QStringList Knoepfe;
  // Call this before the box is opened, since the timer fires from the event loop that runs while
  // the box waits. The lambda keeps this pointer, so the object must outlive the polling.
  void Einplanen() {
    auto* timer = new QTimer(&Antwortgeber());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // A box that is not on screen yet is passed over; the next tick, 10 ms later, looks again.
        if (!box || !box->isVisible()) continue;
        // Stopped before the click so no further tick can handle the box twice. deleteLater is
        // used because this code runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        Titel = box->windowTitle();
        Text = box->text();
        // The loop continues after the click, so Knoepfe ends up with every caption, including the
        // & of the shortcut.
        for (QAbstractButton* b : box->buttons()) {
          Knoepfe << b->text();
          if (b->text() == Knopf) QTest::mouseClick(b, Qt::LeftButton);
        }
        return;
      }
    });
    timer->start();
  }
};

} // namespace

class TestDialoge : public QObject {
  Q_OBJECT
private slots:
  // Qt Test runs this before each data row too, so the four message box rows each start afresh.
  void init() { Zuruecksetzen(); }

  void messageBoxesAreGerman_data() {
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<bool>("mitAbbruch");
    QTest::addColumn<int>("antwort");
    QTest::newRow("Ja") << "&Ja" << true << int(platform::Answer::Yes);
    QTest::newRow("Nein") << "&Nein" << true << int(platform::Answer::No);
    QTest::newRow("Abbrechen") << "&Abbrechen" << true << int(platform::Answer::Cancel);
    QTest::newRow("Nein ohne Abbruch") << "&Nein" << false << int(platform::Answer::No);
  }
  void messageBoxesAreGerman() {
    QFETCH(QString, knopf);
    QFETCH(bool, mitAbbruch);
    QFETCH(int, antwort);
    TQtMessages meldungen;
    MeldungsKlick klick{knopf, {}, {}, {}};
    klick.Einplanen();
    const platform::Answer a =
        meldungen.Question(u"Frage", u"Wirklich löschen?", mitAbbruch, platform::Answer::No);
    QCOMPARE(int(a), antwort);
    QCOMPARE(klick.Titel, QStringLiteral("Frage"));
    QCOMPARE(klick.Text, QStringLiteral("Wirklich löschen?"));
    // Checks both directions: with mitAbbruch false, the cancel button must be absent.
    QCOMPARE(klick.Knoepfe.contains(QStringLiteral("&Abbrechen")), mitAbbruch);
    QVERIFY(klick.Knoepfe.contains(QStringLiteral("&Ja")));
  }

  void warningShowsItsTextWithOk() {
    TQtMessages meldungen;
    MeldungsKlick klick{QStringLiteral("OK"), {}, {}, {}};
    klick.Einplanen();
    meldungen.Warning(u"", u"Die Datei kann nicht geschrieben werden.");
    // The title passed in was empty, so this is the fallback title.
    QCOMPARE(klick.Titel, QStringLiteral("Aviscor"));
    QCOMPARE(klick.Knoepfe, QStringList{QStringLiteral("OK")});
  }

  // Qt's own dialogs speak German even on a machine set to English.
  void qtDialogsAreGermanWhateverTheSystemLanguage() {
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(QtDeutschLaden(*qApp));
    QFileDialog d(nullptr, QStringLiteral("Öffnen"));
    // A native dialog would have no Qt child widgets for findChild to return.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    auto* knoepfe = d.findChild<QDialogButtonBox*>();
    QVERIFY(knoepfe);
    QStringList texte;
    for (QAbstractButton* b : knoepfe->buttons())
      texte << b->text().remove(QLatin1Char('&'));
    // Button order differs between platform styles, so the captions are sorted before comparing.
    texte.sort();
    QCOMPARE(texte, (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Öffnen")}));
    d.setAcceptMode(QFileDialog::AcceptSave);
    QCOMPARE(knoepfe->button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')),
             QStringLiteral("Speichern"));
    // Translators act on the whole application and would otherwise still apply in the tests that
    // follow.
    for (QTranslator* t : qApp->findChildren<QTranslator*>())
      QCoreApplication::removeTranslator(t);
    QLocale::setDefault(vorher);
  }

  void directoriesWindowShowsTheStartFileAndRecalculates() {
    const QString datei = WettbewerbDatei(QStringLiteral("start.wtb"), QStringLiteral("Start"));
    TMainForm m({datei});
    m.MainProgramInit();
    m.MainProgramLoadInit();
    TWettDirInfoForm& f = *m.WettDirInfoForm;
    QCOMPARE(f.windowTitle(), QStringLiteral("Standardverzeichnisse und -dateien"));
    f.show();
    QCOMPARE(f.WettbewerbLabel->text(), QStringLiteral("Wettbewerbsdatei:"));
    QCOMPARE(f.WettbewerbNameLabel->text(), datei);
    QSignalSpy geaendert(&m, &TMainForm::WettbewerbGeaendert);
    // Set to true first, so that finding it false after the click shows that the click had an
    // effect.
    GetAktWettPtr()->CalcWertung = true;
    QTest::mouseClick(f.OkButton, Qt::LeftButton);
    QVERIFY(!f.isVisible());
    QCOMPARE(geaendert.count(), 1);
    QVERIFY(!GetAktWettPtr()->CalcWertung);
  }

  void infoWindowShowsVersionAndHistory() {
    TInfoForm f;
    QCOMPARE(f.windowTitle(), QStringLiteral("Info"));
    auto* version = f.findChild<QLabel*>(QStringLiteral("VersionLabel"));
    QVERIFY(version);
    // The same text the status bar, the printouts and `aviscor-cli --version` show.
    const QString text = QString::fromUtf8(AVISCOR_VERSION_TEXT);
    // The two-argument arg() fills both places in one pass, so a percent sign in the version text
    // is not taken for a placeholder.
    QCOMPARE(text, QStringLiteral("V%1 (%2)")
                       .arg(QString::fromUtf8(AVISCOR_VERSION),
                            QString::fromUtf8(AVISCOR_VERSION_DATUM)));
    QCOMPARE(version->text(), QStringLiteral("Aviscor ") + text);
    auto* historie = f.findChild<QPlainTextEdit*>();
    QVERIFY(historie && historie->isReadOnly());
    // A new version needs its own entry in the history.
    QVERIFY(historie->toPlainText().startsWith(text + QLatin1Char('\n')));
  }
};

// The moc output is included below because the Q_OBJECT class is defined in this .cpp and must be
// complete by then.
AVISCOR_UI_TEST_MAIN(TestDialoge)
#include "tst_dialoge.moc"
