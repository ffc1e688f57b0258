/*
 * Takes competition files through their whole life in the main window: opening, typing, saving,
 * saving as, closing and choosing a recent file. Each test writes its files into a test folder,
 * opens them in a real window and then compares the bytes on disk, the competition in memory and
 * the messages shown. The file dialogs are replaced by dummies with a prepared answer, and the
 * save prompt is answered by a function that names the button to press, so answers must be set
 * before the command that asks. The last tests cover the parallel copy.
 */
#include <QSignalSpy>

#include "flightorder/startreihenfolgeswiointerface.h"
#include "flightorder/tlnsortlegacy.h"
#include "foundation/l_file.h"
#include "foundation/l_regist.h"
#include "mainwindow.h"
#include "mannschaftgrid.h"
#include "model/sortkonstanten.h"
#include "model/warnstartnr.h"
#include "model/wettbewerbstatus.h"
#include "output/druck.h"
#include "output/etikett.h"
#include "output/startzettel.h"
#include "persistence/wettdir.h"
#include "saveparallel.h"
#include "teilnehmergrid.h"
#include "wertunggrid.h"

#include "uitest.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

using namespace uitest;

namespace {

// A save dialog that answers with a prepared name and records what it was
// offered.
struct SpeichernAttrappe {
  // An empty answer stands for a cancelled dialog, which is also what a fresh dummy gives.
  QString Antwort;
  // Handed back through the index pointer as the chosen filter, provided the caller passed one.
  int FilterIndex = 0;
  int Aufrufe = 0;
  QString Vorschlag;
  // The dialog function keeps a pointer to this object. The dummy must therefore stay in place,
  // neither copied nor moved away, as long as the window may open the dialog; the answer can be
  // changed at any time between two calls.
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
      // Records the folder the dialog was asked to start in, so a test can check it against the
      // folder of the open file.
      Ordner = o;
      return Antwort;
    };
  }
};

// Column of the grid whose heading starts with Kopf; -1 when there is none.
int Spalte(const StringGridView* g, const QString& Kopf) {
  // Matches the beginning of the heading and takes the first column from the left, so a heading
  // that goes on after the word is found as well.
  for (int c = 0; c < g->ColCount(); ++c)
    if (QString::fromStdU16String(g->Cells(c, 0)).startsWith(Kopf)) return c;
  return -1;
}

// Types into a cell as a user does, leaving the cell open: no Enter, no Tab,
// no click elsewhere.
void InZelleTippen(TMainForm& m, int Tab, StringGridView* g, int Col, int Row,
                   const QString& Text) {
  // The tab comes first, as the grid has to be showing to take the focus; row and column are set
  // before the keys, which open the editor in the current cell. The last check makes sure the text
  // is still waiting in an open editor, which is the very situation the tests need.
  m.MainTabControl->setCurrentIndex(Tab);
  g->setFocus();
  g->SetRow(Row);
  g->SetCol(Col);
  QTest::keyClicks(g, Text);
  QVERIFY(g->OffenerEditor());
}

StringGridView* TeilnehmerGrid(TMainForm& m) {
  return qobject_cast<TeilnehmerGridWidget*>(m.TabInhalt(TAB_TEILNEHMER))
      ->TeilnehmerEditStringGrid();
}

// The first row of the participant grid without a name.
int ErsteLeereZeile(StringGridView* g) {
  // Row 0 holds the headings, so the search starts at 1. A name of blanks counts as none, and -1
  // means that no row is free.
  const int name = Spalte(g, QStringLiteral("Name"));
  for (int r = 1; r < g->RowCount(); ++r)
    if (L_STR_Unblank(g->Cells(name, r)).empty()) return r;
  return -1;
}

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
  // Runs the closing once for each answer. A prompt that is answered with save or do not save ends
  // with no competition; going on must leave the same object, still modified and with the changed
  // name.
  void savePromptAnswers() {
    QFETCH(int, knopf);
    QFETCH(bool, geschlossen);
    QFETCH(bool, geschrieben);
    const QString datei = WettbewerbDatei(QStringLiteral("p.wtb"), QStringLiteral("Prompt"));
    // The bytes on disk before the change; comparing them afterwards tells whether anything was
    // written, whatever the format looks like.
    const QByteArray vorher = Inhalt(datei);
    TMainForm m;
    // A known place for the window, since the prompt has to open 40 pixels right of it and below
    // it: at 140, 120 here.
    m.move(100, 80);
    m.WettbewerbAufbauen(U(datei));
    WettbewerbType* w = GetAktWettPtr();
    w->Name = u"Geändert";
    SetWettbewerbModified(w);

    int gezeigt = 0;
    QPoint ort;
    QString zeile1, zeile2, zeile3;
    bool alleAktiv = true;
    // The function runs while the prompt is up, so it notes labels, buttons and position first and
    // then returns the button to be pressed. gezeigt counts how often the prompt came.
    SpeichernAbfrageBeantworten(
        [&](TSpeichernAbfrageForm* f) {
          ort = f->pos();
          zeile1 = f->NameLabel->text();
          zeile2 = f->DatumLabel->text();
          zeile3 = f->HinweisLabel->text();
          // Starts as true and must become false: with one competition open, both buttons meant
          // for several have to be disabled. The check would also fail if the prompt never
          // appeared.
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

  // A name typed into an empty row and never confirmed reaches the file on
  // every way out of the competition, or the prompt that offers to save it.
  void aCellStillBeingTypedIsTakenFirst_data() {
    QTest::addColumn<QString>("weg");
    QTest::addColumn<bool>("abfrage");
    QTest::newRow("Fenster schließen") << QStringLiteral("schliessen") << true;
    QTest::newRow("Neu") << QStringLiteral("neu") << true;
    QTest::newRow("Öffnen") << QStringLiteral("oeffnen") << true;
    QTest::newRow("letzte Datei") << QStringLiteral("recent") << true;
    QTest::newRow("Ctrl-S") << QStringLiteral("ctrls") << false;
    QTest::newRow("Sichern als") << QStringLiteral("sichernals") << false;
  }
  // Seven letters short of a saved file: the name stands in the open editor alone when one of six
  // ways out is taken. Four of them must ask first and are answered with save, two write without
  // asking, and each must end with the name in the file.
  void aCellStillBeingTypedIsTakenFirst() {
    QFETCH(QString, weg);
    QFETCH(bool, abfrage);
    const QString andere = WettbewerbDatei(QStringLiteral("andere.wtb"), QStringLiteral("Andere"));
    const QString datei = WettbewerbDatei(QStringLiteral("tippen.wtb"), QStringLiteral("Tippen"));
    TMainForm m;
    OeffnenAttrappe oeffnen;
    oeffnen.Einbauen(m);
    oeffnen.Antwort = andere;
    SpeichernAttrappe speichern;
    speichern.Einbauen(m);
    // Save as answers with the file already open, so the same file can be searched for the name
    // whichever way was taken.
    speichern.Antwort = datei;
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    // The other file is opened first so that it becomes the older recent file. The first entry of
    // the recent menu then leads to it and not to the file being typed in.
    m.WettbewerbAufbauen(U(andere));
    m.WettbewerbAufbauen(U(datei));
    // Nothing is changed yet, so a prompt further down can come from the typed cell alone.
    QVERIFY(!GetAktWettPtr()->modified);

    StringGridView* g = TeilnehmerGrid(m);
    InZelleTippen(m, TAB_TEILNEHMER, g, Spalte(g, QStringLiteral("Name")), ErsteLeereZeile(g),
                  QStringLiteral("Zander"));
    int gezeigt = 0;
    SpeichernAbfrageBeantworten([](TSpeichernAbfrageForm* f) { return f->SpeichernButton; },
                                &gezeigt);
    if (weg == QLatin1String("schliessen"))
      m.close();
    else if (weg == QLatin1String("neu"))
      m.FunctionNeu->trigger();
    else if (weg == QLatin1String("oeffnen"))
      m.FunctionOeffnen->trigger();
    else if (weg == QLatin1String("recent"))
      m.RecentFileItem[0]->trigger();
    else if (weg == QLatin1String("ctrls"))
      QTest::keyClick(g->TastaturZiel(), Qt::Key_S, Qt::ControlModifier);
    else
      m.FunctionSichernAls->trigger();
    QCOMPARE(gezeigt, abfrage ? 1 : 0);
    QVERIFY(Inhalt(datei).contains("Zander"));
    // Asked of the two saving ways only; after the others the file's competition has been closed
    // and the pointer no longer stands for it.
    if (!abfrage) QVERIFY(!GetAktWettPtr()->modified);
  }

  // A score typed and not yet taken by the capture timer, and a team typed
  // without Enter, are saved too.
  void cellsOfTheOtherGridsAreTakenBeforeSaving() {
    const QString datei =
        WettbewerbDatei(QStringLiteral("g.wtb"), QStringLiteral("Grids"), 6, 3, false, 1);
    TMainForm m;
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    m.WettbewerbAufbauen(U(datei));
    WettbewerbType* w = GetAktWettPtr();
    // The capture timer must not take the score on its own.
    m.WertungCaptureTimer->stop();

    StringGridView* wertung =
        qobject_cast<WertungGridWidget*>(m.TabInhalt(TAB_WERTUNG))->WertungEditStringGrid();
    // The score is left open and then the team is typed on another tab, so both entries reach the
    // save command without a key that would confirm them.
    InZelleTippen(m, TAB_WERTUNG, wertung, Spalte(wertung, QStringLiteral("Zeit")), 1,
                  QStringLiteral("0:55"));
    StringGridView* teams = qobject_cast<MannschaftGridWidget*>(m.TabInhalt(TAB_MANNSCHAFT))
                                ->MannschaftenEditStringGrid();
    // Clicking another tab is leaving the cell: the score is not filled over.
    InZelleTippen(m, TAB_MANNSCHAFT, teams, 1, 1, QStringLiteral("Neues Team"));
    QCOMPARE(QString::fromStdU16String(wertung->Cells(Spalte(wertung, QStringLiteral("Zeit")), 1)),
             QStringLiteral("0:55"));

    m.FunctionSichern->trigger();
    QVERIFY(!w->modified);
    const QByteArray inhalt = Inhalt(datei);
    QVERIFY(inhalt.contains("Neues Team"));
    bool erfasst = false;
    // The time is stored in seconds, so "0:55" must be found as 55.0 in a record of round 1.
    for (const WertungType& r : w->WertungRootPtr)
      erfasst = erfasst || (r.DurchgangNr == 1 && r.WertungDurchg[1] == 55.0);
    QVERIFY(erfasst);
  }

  // A row held back because another pilot has its name exists on the screen
  // only: closing asks before it is lost, and "no" keeps everything.
  void aRowHeldBackForItsNameIsNotDroppedSilently() {
    const QString datei = WettbewerbDatei(QStringLiteral("k.wtb"), QStringLiteral("Konflikt"));
    TMainForm m;
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    m.WettbewerbAufbauen(U(datei));
    StringGridView* g = TeilnehmerGrid(m);
    const int name = Spalte(g, QStringLiteral("Name"));
    // Typing the name of row 1 into an empty row makes the clash: two pilots of one name are not
    // accepted, so the new row stays on the screen and out of the competition.
    const QString vorhanden = QString::fromStdU16String(g->Cells(name, 1));
    const int zeile = ErsteLeereZeile(g);
    InZelleTippen(m, TAB_TEILNEHMER, g, name, zeile, vorhanden);
    int gezeigt = 0;
    // An answer is prepared although the save prompt must not come. If it came, the counter would
    // show it.
    SpeichernAbfrageBeantworten([](TSpeichernAbfrageForm* f) { return f->NichtSpeichernButton; },
                                &gezeigt);
    // Cleared so that the search below sees just the messages raised by closing, not those of
    // typing.
    Meldungen().clear();
    QVERIFY(!m.close());
    QVERIFY(GetAktWettPtr());
    QCOMPARE(gezeigt, 0);
    // The question has to name the row in which the text stands, so the user can find it. The row
    // and its text must still be there after the refused closing.
    const auto frage = std::find_if(Meldungen().begin(), Meldungen().end(), [&](const Meldung& x) {
      return x.Text.startsWith(QStringLiteral("In Zeile %1 der Teilnehmerliste").arg(zeile));
    });
    QVERIFY(frage != Meldungen().end());
    QCOMPARE(QString::fromStdU16String(g->Cells(name, zeile)), vorhanden);
  }

  void unmodifiedCompetitionClosesWithoutAsking() {
    const QString datei = WettbewerbDatei(QStringLiteral("u.wtb"), QStringLiteral("U"));
    TMainForm m;
    m.WettbewerbAufbauen(U(datei));
    int gezeigt = 0;
    // Should the prompt appear after all, this answer would stop the closing, so the test would
    // fail on the result as well as on the counter.
    SpeichernAbfrageBeantworten([](TSpeichernAbfrageForm* f) { return f->FortsetzenButton; },
                                &gezeigt);
    QVERIFY(m.WettbewerbAufraeumen());
    QCOMPARE(gezeigt, 0);
    QVERIFY(!GetAktWettPtr());
    // Tearing down remembers the file and the window.
    QCOMPARE(WettDirForm().RecentFiles[1], U(datei));
    QVERIFY(L_REGIST_GetIntegerValue(u"WinState", HKEY_CURRENT_USER) == 0);
  }

  // Without a file name Ctrl+S has to ask for one. The test cancels first, then gives a name, then
  // saves again; the count of dialogs, 1, 2 and still 2, shows which of the three went through
  // Save As.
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
    // The name from the dialog is brought into shape: the blank becomes '_' and the ending becomes
    // .wtb, so "Herbst Cup.txt" is written as "Herbst_Cup.wtb".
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
    // No further dialog, and the file written before is now kept beside the new one with the
    // ending .bak.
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
    // The second filter gives format 2, while the first, index 0, gives format 3 as in the test of
    // Ctrl+S. The ending of the file is .wtb in both.
    QCOMPARE(GetAktWettPtr()->FileFormatNr, 2);
  }

  // A competition never saved gets the same prompt; only "save" needs a
  // file name, and cancelling that cancels the closing.
  void neverSavedCompetitionGetsTheSavePromptWhenClosed_data() {
    QTest::addColumn<int>("knopf"); // 0 save, 1 do not save, 2 go on
    QTest::addColumn<QString>("dateiname");
    QTest::addColumn<bool>("geschlossen");
    QTest::addColumn<int>("dialoge");
    QTest::newRow("Nicht speichern") << 1 << QString() << true << 0;
    QTest::newRow("Speichern, Sichern als abgebrochen") << 0 << QString() << false << 1;
    QTest::newRow("Speichern unter neuem Namen") << 0 << QStringLiteral("neu.wtb") << true << 1;
    QTest::newRow("Programm fortsetzen") << 2 << QString() << false << 0;
  }
  // The prompt is the same as for a file that exists, but its save button leads on to Save As. A
  // cancelled Save As has to stop the closing, so the window, the competition and its modified
  // flag all stay.
  void neverSavedCompetitionGetsTheSavePromptWhenClosed() {
    QFETCH(int, knopf);
    QFETCH(QString, dateiname);
    QFETCH(bool, geschlossen);
    QFETCH(int, dialoge);
    TMainForm m;
    SpeichernAttrappe dialog;
    dialog.Einbauen(m);
    // Without a name the answer stays empty, and the dialog then behaves as cancelled.
    if (!dateiname.isEmpty()) dialog.Antwort = Pfad(QStringLiteral("dateien/") + dateiname);
    m.show();
    m.WettbewerbAufbauen(u"");
    GetAktWettPtr()->Name = u"Nur geschaut";
    SetWettbewerbModified(GetAktWettPtr());
    // Counts the signal that ends the program; it may come once when the window really closes and
    // not at all when the closing was stopped.
    QSignalSpy ende(&m, &TMainForm::ProgrammBeenden);
    int gezeigt = 0;
    SpeichernAbfrageBeantworten(
        [knopf](TSpeichernAbfrageForm* f) {
          return knopf == 0   ? f->SpeichernButton
                 : knopf == 1 ? f->NichtSpeichernButton
                              : f->FortsetzenButton;
        },
        &gezeigt);
    QCOMPARE(m.close(), geschlossen);
    QCOMPARE(gezeigt, 1);
    QCOMPARE(dialog.Aufrufe, dialoge);
    QCOMPARE(ende.count(), geschlossen ? 1 : 0);
    QCOMPARE(GetAktWettPtr() == nullptr, geschlossen);
    if (!geschlossen) QVERIFY(GetAktWettPtr()->modified);
    const QStringList geschrieben = QDir(Pfad(QStringLiteral("dateien"))).entryList(QDir::Files);
    // The whole folder is compared, so a stray file or backup from a cancelled save would be
    // noticed too.
    QCOMPARE(geschrieben, dateiname.isEmpty() ? QStringList() : QStringList{dateiname});
    if (!dateiname.isEmpty()) QCOMPARE(WettDirForm().RecentFiles[1], U(dialog.Antwort));
  }

  void saveAsThatCannotWriteKeepsTheCompetitionOpen() {
    TMainForm m;
    SpeichernAttrappe dialog;
    dialog.Einbauen(m);
    m.WettbewerbAufbauen(u"");
    SetWettbewerbModified(GetAktWettPtr());
    // A folder stands where the file should go.
    QDir().mkpath(Pfad(QStringLiteral("dateien/ordner.wtb")));
    // A folder of that name makes the writing fail after the dialog has been answered properly.
    // The failure must stop the closing, keep the modified flag and be reported.
    dialog.Antwort = Pfad(QStringLiteral("dateien/ordner.wtb"));
    SpeichernAbfrageBeantworten([](TSpeichernAbfrageForm* f) { return f->SpeichernButton; });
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

    // Two attempts on one window: the first is told to go on and must leave everything open. The
    // new answer set afterwards replaces this one for the exit command, which then closes without
    // saving.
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

  // The file is chosen first: cancelling the dialog changes nothing, not even
  // a cell still open; choosing a file then asks to save and replaces the
  // competition.
  void openCancelledChangesNothing() {
    const QString erste =
        WettbewerbDatei(QStringLiteral("erste.wtb"), QStringLiteral("Erste"), 12, 3, true, 2);
    const QString zweite = WettbewerbDatei(QStringLiteral("zweite.wtb"), QStringLiteral("Zweite"));
    TMainForm m;
    OeffnenAttrappe oeffnen;
    oeffnen.Einbauen(m);
    SpeichernAttrappe speichern;
    speichern.Einbauen(m);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    m.WettbewerbAufbauen(U(erste));
    WettbewerbType* vorher = GetAktWettPtr();
    StringGridView* teilnehmer = TeilnehmerGrid(m);
    InZelleTippen(m, TAB_TEILNEHMER, teilnehmer, Spalte(teilnehmer, QStringLiteral("Name")),
                  ErsteLeereZeile(teilnehmer), QStringLiteral("Zander"));
    int gezeigt = 0;
    SpeichernAbfrageBeantworten([](TSpeichernAbfrageForm* f) { return f->SpeichernButton; },
                                &gezeigt);

    // The dummy has no answer yet, so this is the cancelled dialog. It must be shown before the
    // save prompt, hence one dialog and no prompt.
    m.FunctionOeffnen->trigger();
    QCOMPARE(oeffnen.Aufrufe, 1);
    QCOMPARE(oeffnen.Ordner, Pfad(QStringLiteral("dateien/")));
    // The pointer itself is compared: the competition must be the same object, not the same file
    // loaded once more.
    QCOMPARE(GetAktWettPtr(), vorher);
    QCOMPARE(GetAktWettPtr()->Name, u16(u"Erste"));
    QCOMPARE(gezeigt, 0);
    // The name typed is taken, not dropped, and still unsaved.
    QVERIFY(GetAktWettPtr()->modified);
    QVERIFY(!Inhalt(erste).contains("Zander"));
    // The typed pilot is looked for in memory, while the file must not contain him: the entry was
    // taken over, but nothing was saved.
    bool gefunden = false;
    for (const TeilnehmerType& t : GetAktWettPtr()->TeilnehmerRootPtr)
      gefunden = gefunden || t.Name.NachnameStr == u"Zander";
    QVERIFY(gefunden);

    // A file that cannot be used is refused before anything is torn down.
    const QString kaputt = Pfad(QStringLiteral("dateien/kaputt.wtb"));
    Schreiben(kaputt, QByteArray("kein Wettbewerb"));
    oeffnen.Antwort = kaputt;
    m.FunctionOeffnen->trigger();
    QCOMPARE(GetAktWettPtr(), vorher);
    QCOMPARE(gezeigt, 0);
    // One message so far in the whole test, the refusal of this file; cancelling the dialog raised
    // none.
    QCOMPARE(Meldungen().size(), std::size_t{1});

    // A real choice asks to save, then opens.
    oeffnen.Antwort = zweite;
    m.FunctionOeffnen->trigger();
    QCOMPARE(gezeigt, 1);
    QVERIFY(Inhalt(erste).contains("Zander"));
    QCOMPARE(GetAktWettPtr()->Name, u16(u"Zweite"));
    // The recent files count from 1, newest first, so the new file pushes the one just closed to
    // place 2.
    QCOMPARE(WettDirForm().RecentFiles[1], U(zweite));
    QCOMPARE(WettDirForm().RecentFiles[2], U(erste));
    // The prompt saved under the name the competition already had, so Save As was not needed.
    QCOMPARE(speichern.Aufrufe, 0);
  }

  // Choosing the open file itself after changing it: the prompt saves, and
  // what is shown afterwards is what was saved.
  void openTheSameFileAfterSavingIt() {
    const QString datei = WettbewerbDatei(QStringLiteral("selbe.wtb"), QStringLiteral("Alt"));
    TMainForm m;
    OeffnenAttrappe oeffnen;
    oeffnen.Einbauen(m);
    oeffnen.Antwort = datei;
    m.WettbewerbAufbauen(U(datei));
    // The disk still says "Alt" while memory says "Neu". Reading the file before the prompt has
    // saved it would bring "Alt" back.
    GetAktWettPtr()->Name = u"Neu";
    SetWettbewerbModified(GetAktWettPtr());
    SpeichernAbfrageBeantworten([](TSpeichernAbfrageForm* f) { return f->SpeichernButton; });
    m.FunctionOeffnen->trigger();
    QCOMPARE(GetAktWettPtr()->Name, u16(u"Neu"));
    QVERIFY(!GetAktWettPtr()->modified);
  }

  void newCompetitionAfterTearDown() {
    TMainForm m;
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("n.wtb"), QStringLiteral("N"))));
    // Counts how often the options are asked for: a new competition has neither name nor file and
    // must ask once.
    QSignalSpy setup(&m, &TMainForm::WettbewerbsoptionenAngefordert);
    m.FunctionNeu->trigger();
    QVERIFY(GetAktWettPtr());
    QVERIFY(GetAktWettPtr()->Name.empty());
    QVERIFY(GetAktWettPtr()->WettbewerbFileNamen[0].empty());
    QCOMPARE(setup.count(), 1);
  }

  // Whatever way the competition goes, no module keeps anything of it: a
  // pending warning, a running draw of either procedure, print pages, labels
  // and score sheets (ASan sees any use of what is left).
  void everyModuleLetsGoOfTheCompetition_data() {
    QTest::addColumn<QString>("Weg");
    for (const char* weg : {"neu", "oeffnen", "schliessen", "fenster"})
      QTest::newRow(weg) << QString::fromLatin1(weg);
  }
  // Several modules keep a pointer to the competition or data made from it. The test fills them
  // all, lets the competition go in one of four ways and then asks each module for what it still
  // holds.
  void everyModuleLetsGoOfTheCompetition() {
    QFETCH(QString, Weg);
    const QString andere = WettbewerbDatei(QStringLiteral("andere.wtb"), QStringLiteral("B"));
    auto m = std::make_unique<TMainForm>();
    OeffnenAttrappe oeffnen;
    oeffnen.Einbauen(*m);
    oeffnen.Antwort = andere;
    m->WettbewerbAufbauen(
        U(WettbewerbDatei(QStringLiteral("offen.wtb"), QStringLiteral("A"), 12, 3, true)));
    WettbewerbType* w = GetAktWettPtr();
    QVERIFY(w);

    TWarnStartNrForm& warnung = TWarnStartNrForm::Instanz();
    warnung.FormCheckShow(w, 50, 0);
    int ausgefuehrt = 0;
    // The callback must not run any more once the competition is gone. The confirmation sent
    // further down tries to set it off, and the counter has to stay at 0.
    warnung.SetCallingFkt(WARN_STARTREIHENFOLGE, [&](WettbewerbType*) { ++ausgefuehrt; });
    TlnSortLegacy::Instanz().InitTeilnehmerErmitteln(w, 4, 1u, {}, true);
    TStartreihenfolgeSwIoInterfaceForm::ReadRelevantWettDatenAtStartOfPilotSort(w);
    QVERIFY(Druck::DruckListeErstellen(Druck::LISTE_MELDUNG, 1, w) > 0);
    QVERIFY(EtikettForm().MakeSeiten(w, SORT_STARTNR) > 0);
    QVERIFY(StartzettelForm().MakeSeiten(w, Druck::DG_VORRUNDEN, SORT_STARTNR) > 0);
    // Makes sure that both draws really hold the competition, or finding null afterwards would
    // prove nothing.
    QCOMPARE(TlnSortLegacy::Instanz().Wettbewerb(), w);
    QCOMPARE(TStartreihenfolgeSwIoInterfaceForm::GetAktWettPtr(), w);
    w->modified = false; // no save prompt in between

    if (Weg == QLatin1String("neu"))
      m->FunctionNeu->trigger();
    else if (Weg == QLatin1String("oeffnen"))
      m->FunctionOeffnen->trigger();
    else if (Weg == QLatin1String("schliessen"))
      QVERIFY(m->WettbewerbAufraeumen());
    else
      m.reset();
    if (Weg == QLatin1String("schliessen")) QCOMPARE(GetAktWettPtr(), nullptr);

    QCOMPARE(warnung.GetWettbewerb(), nullptr);
    // Comes after the check that the warning has dropped its competition; confirming it now must
    // do nothing.
    warnung.Bestaetigen(TWarnStartNrForm::WeiterhinZeigen);
    QCOMPARE(ausgefuehrt, 0);
    QCOMPARE(TlnSortLegacy::Instanz().Wettbewerb(), nullptr);
    QCOMPARE(TStartreihenfolgeSwIoInterfaceForm::GetAktWettPtr(), nullptr);
    QVERIFY(TStartreihenfolgeSwIoInterfaceForm::GetSortRootPtr().empty());
    QCOMPARE(Druck::GetDruckSeiten().WettPtr, nullptr);
    QVERIFY(Druck::GetSeiten().empty());
    QCOMPARE(EtikettForm().GetWettbewerb(), nullptr);
    QCOMPARE(StartzettelForm().GetWettbewerb(), nullptr);
  }

  void unreadableFileKeepsAUsableCompetition() {
    const QString gut = WettbewerbDatei(QStringLiteral("gut.wtb"), QStringLiteral("Gut"));
    QByteArray bytes = Inhalt(gut);
    // A well-formed file with an unknown format number. Everything else in it stays right, so the
    // refusal must come from the number.
    bytes.replace("Format 3.0", "Format 7.0");
    const QString schlecht = Pfad(QStringLiteral("dateien/kaputt.wtb"));
    Schreiben(schlecht, bytes);

    // At start, named on the command line.
    {
      // The block ends this window before the second one is made, so start and open command are
      // tested apart.
      TMainForm m({schlecht});
      m.MainProgramInit();
      m.MainProgramLoadInit();
      QVERIFY(GetAktWettPtr());
      // At the start there is nothing to fall back on, so an empty competition without a name
      // takes the place of the file.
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
    // Recalculating and repainting touch most of what a half-loaded competition would have left
    // broken.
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
    // The line end takes two bytes, so the last line keeps all its text and loses just the end of
    // line.
    gekuerzt.chop(2); // the last line loses its line end
    const QString kurz = Pfad(QStringLiteral("dateien/kurz.wtb"));
    Schreiben(kurz, gekuerzt);
    // The entries are stored before the window is set up, because the start reads them. The first
    // is opened at once, the other two become the first and second entry of the menu.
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
    // The refused file must not move to the top of the list, and the open one keeps its place.
    QCOMPARE(WettDirForm().RecentFiles[1], U(aktuell));
    QCOMPARE(Inhalt(fremd), QByteArrayLiteral("root:x:0:0:root:/root:/bin/bash\n"));

    Meldungen().clear();
    m.RecentFileItem[1]->trigger();
    QCOMPARE(GetAktWettPtr()->Name, u16(u"K"));
    // Nobody has edited anything, yet the competition differs from the complete file it should
    // have been; so the lamp for unsaved changes is on and the message names the file.
    QVERIFY(GetAktWettPtr()->modified);
    QCOMPARE(m.StatusLampenZustand(), 1);
    QCOMPARE(Meldungen().size(), std::size_t{1});
    QVERIFY(Meldungen().front().Text.contains(QStringLiteral("kurz.wtb")));
  }

  // The open file is not offered in its own menu. With R1 open the entries are R2 and R3; choosing
  // R3 makes the order R3, R1, R2, and the menu shows R1 and R2.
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
    // A single '&' in a menu text would mark a shortcut letter, so the one in the file name has to
    // be doubled to be seen.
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
    // Saved directly with the rectangle set by hand, so the values are in the file. The window is
    // then moved away, and the loading alone has to bring it to 11, 12 with 500 by 300.
    SaveWettbewerbForm().DatenWettbewerbSave(w, U(datei), 3);
    m.move(40, 40);
    m.WettbewerbAufbauen(U(datei));
    QCOMPARE(m.pos(), QPoint(11, 12));
    QCOMPARE(m.size(), QSize(500, 300));
    // One that does not fit the screen is ignored.
    w = GetAktWettPtr();
    w->WinPosWidth = 5000;
    SaveWettbewerbForm().DatenWettbewerbSave(w, U(datei), 3);
    // Moved again, so that the window has a place of its own to keep: 40, 40 means the whole
    // rectangle was passed over, not just its width.
    m.move(40, 40);
    m.WettbewerbAufbauen(U(datei));
    QCOMPARE(m.pos(), QPoint(40, 40));
  }

  // A received file whose parallel copy names another competition of the
  // director: Ctrl+S twice saves the file and leaves the other one alone.
  void saveLeavesAnotherCompetitionNamedAsParallelCopyAlone() {
    const QString andere = Pfad(QStringLiteral("home/Dokumente/Aviscor/Vereinsmeisterschaft.wtb"));
    QDir().mkpath(Pfad(QStringLiteral("home/Dokumente/Aviscor")));
    const QString vorlage = WettbewerbDatei(QStringLiteral("verein.wtb"), QStringLiteral("Verein"));
    // The other competition is built in the test folder and then moved to the standard folder, the
    // one that <<STDPATH>> in the parallel path stands for.
    QVERIFY(QFile::rename(vorlage, andere));
    const QByteArray vorher = Inhalt(andere);
    const QString datei = WettbewerbDatei(QStringLiteral("fremd.wtb"), QStringLiteral("Fremd"));
    QByteArray bytes = Inhalt(datei);
    const QByteArray leer = "PARALLEL_SAVE: '','f','f'";
    // Without this check a changed spelling in the file would make the replacement do nothing, and
    // the test would pass with no parallel copy at all.
    QVERIFY(bytes.contains(leer));
    bytes.replace(leer, "PARALLEL_SAVE: '<<STDPATH>>Vereinsmeisterschaft.wtb','t','f'");
    Schreiben(datei, bytes);

    TMainForm m;
    m.WettbewerbAufbauen(U(datei));
    WettbewerbType* w = GetAktWettPtr();
    QVERIFY(w && w->WettbewerbParFileEnbl);
    Meldungen().clear();
    // Saved twice, because a first save could prepare what a second one then overwrites. Each save
    // must still write the file itself and clear the modified flag.
    for (int i = 0; i < 2; ++i) {
      SetWettbewerbModified(w);
      m.FunctionSichern->trigger();
      QVERIFY(!w->modified);
    }
    QCOMPARE(Inhalt(andere), vorher);
    QVERIFY(
        !QFile::exists(Pfad(QStringLiteral("home/Dokumente/Aviscor/Vereinsmeisterschaft.bak"))));
    // The user is told once and not at every save; after that the lamp, state 2, keeps showing
    // that the copy was not made.
    QCOMPARE(Meldungen().size(), std::size_t{1});
    QCOMPARE(m.StatusLampenZustand(), 2);
  }

  void parallelSaveDialog() {
    TMainForm m;
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("par.wtb"), QStringLiteral("Par"))));
    WettbewerbType* w = GetAktWettPtr();
    TSaveParallelForm& d = *m.SaveParallelForm;
    // Called directly to fill the fields from the competition. The path, its button and the
    // history box depend on the first check box and become usable with it.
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
    // The field shows the chosen name as it is. The ending is put right on OK, which turns
    // kopie.txt into kopie.wtb in the competition.
    QCOMPARE(d.SaveParallelPathEdit->text(), dialog.Antwort);
    d.HistoryCheckBox->setChecked(true);
    // Cleared first, so that the flag found after OK was set by OK.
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
    // The change is made in the form alone; after cancelling, the competition must still have the
    // parallel copy switched on.
    d.SaveParallelPathCheckBox->setChecked(false);
    QTest::mouseClick(d.AbbruchButton, Qt::LeftButton);
    QVERIFY(w->WettbewerbParFileEnbl);

    // A parallel copy that came with an opened file waits for "Ok" here.
    QVERIFY(d.HinweisLabel->isHidden());
    // Puts the competition into the state after opening a file from elsewhere: a parallel path is
    // set but not confirmed. The hint must then show, OK writes the path as confirmed, and the
    // next showing has no hint.
    w->ParallelBestaetigtPfad.clear();
    d.FormShow();
    QVERIFY(!d.HinweisLabel->isHidden());
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
    QCOMPARE(w->ParallelBestaetigtPfad, w->WettbewerbParFileName);
    d.FormShow();
    QVERIFY(d.HinweisLabel->isHidden());

    // An empty path names no file.
    d.FormShow();
    d.SaveParallelPathEdit->clear();
    // The check box is still on here, so the empty field is what decides: no path is kept.
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
    QVERIFY(w->WettbewerbParFileName.empty());
  }
};

AVISCOR_UI_TEST_MAIN(TestDateiAblauf)
#include "tst_dateiablauf.moc"
