#include <QSignalSpy>

#include "foundation/l_file.h"
#include "foundation/l_regist.h"
#include "mainwindow.h"
#include "model/wettbewerbstatus.h"
#include "persistence/wettdir.h"
#include "saveparallel.h"

#include "uitest.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace uitest;

namespace {

// A save dialog that answers with a prepared name and records what it was
// offered.
struct SpeichernAttrappe {
  QString Antwort;
  int FilterIndex = 0;
  int Aufrufe = 0;
  QString Vorschlag;
  void Einbauen(TMainForm& m) {
    m.DateiDialoge.Speichern = [this](QWidget*, const QString&, const QString& v,
                                      const QStringList&, int* index) {
      ++Aufrufe;
      Vorschlag = v;
      if (index) *index = FilterIndex;
      return Antwort;
    };
  }
};

struct OeffnenAttrappe {
  QString Antwort;
  int Aufrufe = 0;
  QString Ordner;
  void Einbauen(TMainForm& m) {
    m.DateiDialoge.Oeffnen = [this](QWidget*, const QString&, const QString& o, const QString&,
                                    const QStringList&) {
      ++Aufrufe;
      Ordner = o;
      return Antwort;
    };
  }
};

} // namespace

class TestDateiAblauf : public QObject {
  Q_OBJECT
private slots:
  void init() { Zuruecksetzen(); }

  void savePromptAnswers_data() {
    QTest::addColumn<int>("knopf"); // 0 save, 1 do not save, 2 go on
    QTest::addColumn<bool>("geschlossen");
    QTest::addColumn<bool>("geschrieben");
    QTest::newRow("Speichern") << 0 << true << true;
    QTest::newRow("Nicht speichern") << 1 << true << false;
    QTest::newRow("Programm fortsetzen") << 2 << false << false;
  }
  void savePromptAnswers() {
    QFETCH(int, knopf);
    QFETCH(bool, geschlossen);
    QFETCH(bool, geschrieben);
    const QString datei = WettbewerbDatei(QStringLiteral("p.wtb"), QStringLiteral("Prompt"));
    const QByteArray vorher = Inhalt(datei);
    TMainForm m;
    m.move(100, 80);
    m.WettbewerbAufbauen(U(datei));
    WettbewerbType* w = GetAktWettPtr();
    w->Name = u"Geändert";
    SetWettbewerbModified(w);

    int gezeigt = 0;
    QPoint ort;
    QString zeile1, zeile2, zeile3;
    bool alleAktiv = true;
    SpeichernAbfrageBeantworten(
        [&](TSpeichernAbfrageForm* f) {
          ort = f->pos();
          zeile1 = f->NameLabel->text();
          zeile2 = f->DatumLabel->text();
          zeile3 = f->HinweisLabel->text();
          alleAktiv = f->AlleSpeichernButton->isEnabled() || f->KeinenSpeichernButton->isEnabled();
          return knopf == 0   ? f->SpeichernButton
                 : knopf == 1 ? f->NichtSpeichernButton
                              : f->FortsetzenButton;
        },
        &gezeigt);
    const bool ergebnis = m.WettbewerbAufraeumen();
    QCOMPARE(gezeigt, 1);
    QCOMPARE(zeile1, QStringLiteral("Geändert,"));
    QVERIFY(zeile2.startsWith(QStringLiteral("durchgeführt am ")));
    QVERIFY(zeile2.endsWith(QLatin1Char(',')));
    QCOMPARE(zeile3, QStringLiteral("wurde noch nicht gespeichert!"));
    QVERIFY(!alleAktiv);
    QCOMPARE(ort, m.pos() + QPoint(40, 40));
    QCOMPARE(m.SpeichernAbfrageForm->isVisible(), false);

    QCOMPARE(ergebnis, geschlossen);
    QCOMPARE(GetAktWettPtr() == nullptr, geschlossen);
    QCOMPARE(Inhalt(datei) != vorher, geschrieben);
    if (!geschlossen) {
      QVERIFY(GetAktWettPtr() == w);
      QVERIFY(w->modified);
      QCOMPARE(w->Name, u16(u"Geändert"));
    }
  }

  void unmodifiedCompetitionClosesWithoutAsking() {
    const QString datei = WettbewerbDatei(QStringLiteral("u.wtb"), QStringLiteral("U"));
    TMainForm m;
    m.WettbewerbAufbauen(U(datei));
    int gezeigt = 0;
    SpeichernAbfrageBeantworten([](TSpeichernAbfrageForm* f) { return f->FortsetzenButton; },
                                &gezeigt);
    QVERIFY(m.WettbewerbAufraeumen());
    QCOMPARE(gezeigt, 0);
    QVERIFY(!GetAktWettPtr());
    // Tearing down remembers the file and the window.
    QCOMPARE(WettDirForm().RecentFiles[1], U(datei));
    QVERIFY(L_REGIST_GetIntegerValue(u"WinState", HKEY_CURRENT_USER) == 0);
  }

  void ctrlSOnANeverSavedCompetitionGoesToSaveAs() {
    TMainForm m;
    SpeichernAttrappe dialog;
    dialog.Einbauen(m);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    m.WettbewerbAufbauen(u"");
    WettbewerbType* w = GetAktWettPtr();
    w->Name = u"Herbst Cup";
    SetWettbewerbModified(w);

    // Cancelled: nothing written, still modified.
    QTest::keyClick(&m, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(dialog.Aufrufe, 1);
    QVERIFY(w->modified);
    // The proposal is the standard folder and the competition's name.
    QCOMPARE(dialog.Vorschlag, Pfad(QStringLiteral("home/Dokumente/Aviscor/Herbst_Cup.wtb")));

    dialog.Antwort = Pfad(QStringLiteral("dateien/Herbst Cup.txt"));
    QTest::keyClick(&m, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(dialog.Aufrufe, 2);
    const QString erwartet = Pfad(QStringLiteral("dateien/Herbst_Cup.wtb"));
    QVERIFY(QFile::exists(erwartet));
    QCOMPARE(QString::fromStdU16String(w->WettbewerbFileNamen[0]), erwartet);
    QVERIFY(!w->modified);
    QCOMPARE(w->FileFormatNr, 3);
    QCOMPARE(m.windowTitle(), QStringLiteral("Herbst Cup 15.12.26 (Herbst_Cup.wtb)"));

    // Now that the file exists, Ctrl-S saves it in its own format directly.
    SetWettbewerbModified(w);
    QTest::keyClick(&m, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(dialog.Aufrufe, 2);
    QVERIFY(!w->modified);
    QVERIFY(QFile::exists(Pfad(QStringLiteral("dateien/Herbst_Cup.bak"))));
  }

  void saveAsFilterChoosesTheFormat() {
    TMainForm m;
    SpeichernAttrappe dialog;
    dialog.Einbauen(m);
    m.WettbewerbAufbauen(u"");
    GetAktWettPtr()->Name = u"Alt";
    dialog.Antwort = Pfad(QStringLiteral("dateien/alt.wtb"));
    dialog.FilterIndex = 1; // "AlleDateien (*.*)"
    QVERIFY(m.SichernUnter());
    QCOMPARE(GetAktWettPtr()->FileFormatNr, 2);
  }

  void neverSavedCompetitionIsOfferedSaveAsWhenClosed() {
    TMainForm m;
    SpeichernAttrappe dialog;
    dialog.Einbauen(m);
    m.WettbewerbAufbauen(u"");
    SetWettbewerbModified(GetAktWettPtr());
    int gezeigt = 0;
    SpeichernAbfrageBeantworten([](TSpeichernAbfrageForm* f) { return f->FortsetzenButton; },
                                &gezeigt);
    // Cancelling save-as cancels the closing.
    QVERIFY(!m.WettbewerbAufraeumen());
    QCOMPARE(dialog.Aufrufe, 1);
    QCOMPARE(gezeigt, 0);
    QVERIFY(GetAktWettPtr());
    // A chosen file is written, then the competition closes.
    dialog.Antwort = Pfad(QStringLiteral("dateien/neu.wtb"));
    QVERIFY(m.WettbewerbAufraeumen());
    QVERIFY(!GetAktWettPtr());
    QVERIFY(QFile::exists(dialog.Antwort));
    QCOMPARE(WettDirForm().RecentFiles[1], U(dialog.Antwort));
  }

  void saveAsThatCannotWriteKeepsTheCompetitionOpen() {
    TMainForm m;
    SpeichernAttrappe dialog;
    dialog.Einbauen(m);
    m.WettbewerbAufbauen(u"");
    SetWettbewerbModified(GetAktWettPtr());
    // A folder stands where the file should go.
    QDir().mkpath(Pfad(QStringLiteral("dateien/ordner.wtb")));
    dialog.Antwort = Pfad(QStringLiteral("dateien/ordner.wtb"));
    QVERIFY(!m.WettbewerbAufraeumen());
    QVERIFY(GetAktWettPtr());
    QVERIFY(GetAktWettPtr()->modified);
    QVERIFY(!Meldungen().empty());
  }

  void closingWithUnsavedChanges() {
    const QString datei = WettbewerbDatei(QStringLiteral("c.wtb"), QStringLiteral("C"));
    TMainForm m;
    m.show();
    m.WettbewerbAufbauen(U(datei));
    SetWettbewerbModified(GetAktWettPtr());
    QSignalSpy ende(&m, &TMainForm::ProgrammBeenden);

    SpeichernAbfrageBeantworten([](TSpeichernAbfrageForm* f) { return f->FortsetzenButton; });
    QVERIFY(!m.close());
    QVERIFY(m.isVisible());
    QVERIFY(GetAktWettPtr());
    QCOMPARE(ende.count(), 0);

    SpeichernAbfrageBeantworten([](TSpeichernAbfrageForm* f) { return f->NichtSpeichernButton; });
    m.FunctionExit->trigger();
    QVERIFY(!m.isVisible());
    QVERIFY(!GetAktWettPtr());
    QCOMPARE(ende.count(), 1);
  }

  void openCancelledLeavesNoCompetitionAndOpenStillWorks() {
    const QString erste = WettbewerbDatei(QStringLiteral("erste.wtb"), QStringLiteral("Erste"));
    const QString zweite = WettbewerbDatei(QStringLiteral("zweite.wtb"), QStringLiteral("Zweite"));
    TMainForm m;
    OeffnenAttrappe oeffnen;
    oeffnen.Einbauen(m);
    SpeichernAttrappe speichern;
    speichern.Einbauen(m);
    m.WettbewerbAufbauen(U(erste));

    m.FunctionOeffnen->trigger();
    QCOMPARE(oeffnen.Aufrufe, 1);
    QCOMPARE(oeffnen.Ordner, Pfad(QStringLiteral("dateien/")));
    QVERIFY(!GetAktWettPtr());
    QCOMPARE(m.StatusLampenZustand(), 0);
    QCOMPARE(m.windowTitle(), QStringLiteral("Aviscor"));
    // Commands that need a competition do nothing.
    m.FunctionSichern->trigger();
    QTest::keyClick(&m, Qt::Key_S, Qt::ControlModifier);
    m.SetDurchgangNr(2);
    m.ChangeSort(SORT_NAME);
    m.MainTabControl->setCurrentIndex(TAB_ERGEBNIS);
    m.DispTimerTimer();
    m.WettbewerbNeuBerechnen();
    QCOMPARE(speichern.Aufrufe, 0);

    // Open works without a competition too.
    oeffnen.Antwort = zweite;
    m.FunctionOeffnen->trigger();
    QCOMPARE(oeffnen.Aufrufe, 2);
    QVERIFY(GetAktWettPtr());
    QCOMPARE(GetAktWettPtr()->Name, u16(u"Zweite"));
    QCOMPARE(WettDirForm().RecentFiles[1], U(zweite));
    QCOMPARE(WettDirForm().RecentFiles[2], U(erste));
  }

  void newCompetitionAfterTearDown() {
    TMainForm m;
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("n.wtb"), QStringLiteral("N"))));
    QSignalSpy setup(&m, &TMainForm::WettbewerbsoptionenAngefordert);
    m.FunctionNeu->trigger();
    QVERIFY(GetAktWettPtr());
    QVERIFY(GetAktWettPtr()->Name.empty());
    QVERIFY(GetAktWettPtr()->WettbewerbFileNamen[0].empty());
    QCOMPARE(setup.count(), 1);
  }

  void unreadableFileKeepsAUsableCompetition() {
    const QString gut = WettbewerbDatei(QStringLiteral("gut.wtb"), QStringLiteral("Gut"));
    QByteArray bytes = Inhalt(gut);
    bytes.replace("Format 3.0", "Format 7.0");
    const QString schlecht = Pfad(QStringLiteral("dateien/kaputt.wtb"));
    Schreiben(schlecht, bytes);

    // At start, named on the command line.
    {
      TMainForm m({schlecht});
      m.MainProgramInit();
      m.MainProgramLoadInit();
      QVERIFY(GetAktWettPtr());
      QVERIFY(GetAktWettPtr()->Name.empty());
      QCOMPARE(Meldungen().size(), std::size_t{1});
      QVERIFY(Meldungen().front().Text.contains(schlecht));
      QVERIFY(Meldungen().front().Text.contains(QStringLiteral("Format")));
      // The bad file does not become a recent file.
      QVERIFY(WettDirForm().RecentFiles[1] != U(schlecht));
    }
    // From the open command.
    Meldungen().clear();
    TMainForm m;
    OeffnenAttrappe oeffnen;
    oeffnen.Einbauen(m);
    m.WettbewerbAufbauen(U(gut));
    oeffnen.Antwort = schlecht;
    m.FunctionOeffnen->trigger();
    QVERIFY(GetAktWettPtr());
    QCOMPARE(Meldungen().size(), std::size_t{1});
    m.WettbewerbNeuBerechnen();
    m.RePaintMainForm();
    // The file itself is left as it was.
    QCOMPARE(Inhalt(schlecht), bytes);
  }

  // A recent file that turned into something else is refused before the
  // current competition is torn down; a file cut short is taken, but counts
  // as changed and the user is told.
  void refusedAndCutShortFiles() {
    const QString aktuell = WettbewerbDatei(QStringLiteral("aktuell.wtb"), QStringLiteral("A"));
    const QString fremd = Pfad(QStringLiteral("dateien/fremd.wtb"));
    Schreiben(fremd, QByteArrayLiteral("root:x:0:0:root:/root:/bin/bash\n"));
    QByteArray gekuerzt = Inhalt(WettbewerbDatei(QStringLiteral("kurz.wtb"), QStringLiteral("K")));
    gekuerzt.chop(2); // the last line loses its line end
    const QString kurz = Pfad(QStringLiteral("dateien/kurz.wtb"));
    Schreiben(kurz, gekuerzt);
    L_REGIST_SetStringValue(u"RecentFile1", HKEY_CURRENT_USER, U(aktuell));
    L_REGIST_SetStringValue(u"RecentFile2", HKEY_CURRENT_USER, U(fremd));
    L_REGIST_SetStringValue(u"RecentFile3", HKEY_CURRENT_USER, U(kurz));
    TMainForm m;
    m.MainProgramInit();
    m.MainProgramLoadInit();
    QCOMPARE(GetAktWettPtr()->Name, u16(u"A"));
    Meldungen().clear();

    m.RecentFileItem[0]->trigger();
    QCOMPARE(Meldungen().size(), std::size_t{1});
    QVERIFY(Meldungen().front().Text.contains(QStringLiteral("keine Wettbewerbsdatei")));
    QCOMPARE(GetAktWettPtr()->Name, u16(u"A"));
    QVERIFY(!GetAktWettPtr()->modified);
    QCOMPARE(WettDirForm().RecentFiles[1], U(aktuell));
    QCOMPARE(Inhalt(fremd), QByteArrayLiteral("root:x:0:0:root:/root:/bin/bash\n"));

    Meldungen().clear();
    m.RecentFileItem[1]->trigger();
    QCOMPARE(GetAktWettPtr()->Name, u16(u"K"));
    QVERIFY(GetAktWettPtr()->modified);
    QCOMPARE(m.StatusLampenZustand(), 1);
    QCOMPARE(Meldungen().size(), std::size_t{1});
    QVERIFY(Meldungen().front().Text.contains(QStringLiteral("kurz.wtb")));
  }

  void recentFilesMenu() {
    QStringList dateien;
    for (int i = 1; i <= 3; ++i)
      dateien << WettbewerbDatei(QStringLiteral("r%1 & co.wtb").arg(i),
                                 QStringLiteral("R%1").arg(i));
    for (int i = 0; i < 3; ++i)
      L_REGIST_SetStringValue(u"RecentFile" + StrInt(i + 1), HKEY_CURRENT_USER, U(dateien[i]));
    TMainForm m;
    m.MainProgramInit();
    m.MainProgramLoadInit();
    QCOMPARE(GetAktWettPtr()->Name, u16(u"R1"));
    QVERIFY(m.RecentFileItem[0]->isVisible());
    QCOMPARE(m.RecentFileItem[0]->text(), QStringLiteral("r2 && co.wtb"));
    QCOMPARE(m.RecentFileItem[1]->text(), QStringLiteral("r3 && co.wtb"));
    QVERIFY(!m.RecentFileItem[2]->isVisible());
    QVERIFY(!m.RecentFileItem[3]->isVisible());
    QVERIFY(m.RecentFileSeparator->isVisible());

    m.RecentFileItem[1]->trigger();
    QCOMPARE(GetAktWettPtr()->Name, u16(u"R3"));
    QCOMPARE(WettDirForm().RecentFiles[1], U(dateien[2]));
    QCOMPARE(m.RecentFileItem[0]->text(), QStringLiteral("r1 && co.wtb"));
    QCOMPARE(m.RecentFileItem[1]->text(), QStringLiteral("r2 && co.wtb"));
  }

  void competitionWindowRectangleIsApplied() {
    const QString datei = WettbewerbDatei(QStringLiteral("w.wtb"), QStringLiteral("W"));
    TMainForm m;
    m.WettbewerbAufbauen(U(datei));
    WettbewerbType* w = GetAktWettPtr();
    w->WinPosLeft = 11;
    w->WinPosTop = 12;
    w->WinPosWidth = 500;
    w->WinPosHeight = 300;
    SaveWettbewerbForm().DatenWettbewerbSave(w, U(datei), 3);
    m.move(40, 40);
    m.WettbewerbAufbauen(U(datei));
    QCOMPARE(m.pos(), QPoint(11, 12));
    QCOMPARE(m.size(), QSize(500, 300));
    // One that does not fit the screen is ignored.
    w = GetAktWettPtr();
    w->WinPosWidth = 5000;
    SaveWettbewerbForm().DatenWettbewerbSave(w, U(datei), 3);
    m.move(40, 40);
    m.WettbewerbAufbauen(U(datei));
    QCOMPARE(m.pos(), QPoint(40, 40));
  }

  void parallelSaveDialog() {
    TMainForm m;
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("par.wtb"), QStringLiteral("Par"))));
    WettbewerbType* w = GetAktWettPtr();
    TSaveParallelForm& d = *m.SaveParallelForm;
    d.FormShow();
    QVERIFY(!d.SaveParallelPathCheckBox->isChecked());
    QVERIFY(!d.SaveParallelPathEdit->isEnabled());
    QVERIFY(!d.SelectFileButton->isEnabled());
    QTest::mouseClick(d.SaveParallelPathCheckBox, Qt::LeftButton);
    QVERIFY(d.SaveParallelPathEdit->isEnabled());
    QVERIFY(d.HistoryCheckBox->isEnabled());
    QVERIFY(d.SelectFileButton->isEnabled());

    SpeichernAttrappe dialog;
    dialog.Einbauen(m);
    dialog.Antwort = Pfad(QStringLiteral("dateien/kopie.txt"));
    QTest::mouseClick(d.SelectFileButton, Qt::LeftButton);
    QCOMPARE(d.SaveParallelPathEdit->text(), dialog.Antwort);
    d.HistoryCheckBox->setChecked(true);
    w->modified = false;
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
    QCOMPARE(QString::fromStdU16String(w->WettbewerbParFileName),
             Pfad(QStringLiteral("dateien/kopie.wtb")));
    QVERIFY(w->WettbewerbParFileEnbl);
    QVERIFY(w->BackUpHistory);
    QVERIFY(w->modified);

    // Cancel changes nothing.
    d.FormShow();
    QVERIFY(d.SaveParallelPathCheckBox->isChecked());
    d.SaveParallelPathCheckBox->setChecked(false);
    QTest::mouseClick(d.AbbruchButton, Qt::LeftButton);
    QVERIFY(w->WettbewerbParFileEnbl);

    // An empty path names no file.
    d.FormShow();
    d.SaveParallelPathEdit->clear();
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
    QVERIFY(w->WettbewerbParFileName.empty());
  }
};

AVISCOR_UI_TEST_MAIN(TestDateiAblauf)
#include "tst_dateiablauf.moc"
