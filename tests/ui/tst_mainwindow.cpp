/*
 * Drives the main window and the welcome window through their own slots, timers, menu actions and
 * key events, and checks what the user would then see and what the competition holds. A test
 * stores settings or writes a competition file where it needs them, builds a TMainForm, and loads
 * either through the passes of the welcome window or directly with WettbewerbAufbauen. The loaded
 * competition is shared state reached through GetAktWettPtr(), so the tests fetch it after loading
 * and compare it with the menus, tabs, grids and status bar. The settings store is the second
 * shared state, which is why a reset runs ahead of each test. Timer slots are mostly called by
 * hand, so that a test decides when a tick happens.
 */
#include <QActionGroup>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTabWidget>

#include "ergebnisgrid.h"
#include "foundation/l_regist.h"
#include "foundation/version.h"
#include "mainwindow.h"
#include "mannschaftgrid.h"
#include "model/datadef.h"
#include "model/datateilnehmer.h"
#include "model/regel.h"
#include "model/wettbewerbstatus.h"
#include "persistence/wettdir.h"
#include "scoring/sortdata.h"
#include "support/wettbewerb.h"
#include "teamwertung.h"
#include "teilnehmergrid.h"
#include "uitest.h"
#include "welcomewindow.h"
#include "wertunggrid.h"

#include <QRadioButton>

using namespace uitest;

namespace {

// The menu bar as "Menu/Submenu/Item" lines, separators left out.
void MenueZeilen(const QList<QAction*>& Aktionen, const QString& Pfad, QStringList& Zeilen) {
  // Walks depth first in menu order, so the result pins the order of the entries as well as their
  // texts. Visibility is not looked at: hidden entries are listed too.
  for (QAction* a : Aktionen) {
    if (a->isSeparator()) continue;
    // The top level has an empty path and gets no leading slash. A caption may hold a slash
    // itself, as "Durchgang hinzufügen/entfernen" does, so a finished line cannot be split back
    // into its levels.
    const QString p = Pfad.isEmpty() ? a->text() : Pfad + QLatin1Char('/') + a->text();
    // A submenu gives no line of its own; its caption appears as the prefix of its entries. An
    // empty submenu would therefore leave no trace in the list.
    if (a->menu())
      MenueZeilen(a->menu()->actions(), p, Zeilen);
    else
      Zeilen << p;
  }
}

// Runs the whole staged start at once. Three passes do the work and further ones do nothing, as
// stagedStartWithFileArgumentOpensIt checks, so five calls are enough with two to spare.
void Starten(TWelcomeWindowForm& w) {
  // Stopped first so that the passes below are the only ones, and stopped again after the loop so
  // that none arrives later from the event loop while the test is still checking.
  w.Timer1->stop();
  for (int i = 0; i < 5; ++i)
    w.Timer1Timer();
  w.Timer1->stop();
}

// Writes under the same value names the main window uses. Call it before ReadRegistry(), because
// the window takes the values over at that point.
void RegistSetzen(const char16_t* Name, int Wert) {
  L_REGIST_SetIntegerValue(Name, HKEY_CURRENT_USER, Wert);
}

// Reads a stored value directly, so that WriteRegistry() can be checked without relying on
// ReadRegistry() to be its exact counterpart.
int RegistLesen(const char16_t* Name) {
  return L_REGIST_GetIntegerValue(Name, HKEY_CURRENT_USER);
}

} // namespace

// Qt Test runs the private slots as tests, in the order they are declared. A slot whose name ends
// in _data supplies the rows for the test of the same name, which then runs once per row.
class TestMainWindow : public QObject {
  Q_OBJECT
private slots:
  // Called by Qt Test before each test and before each data row. The placement rows depend on it:
  // the row "fehlt" expects no stored height, yet the rows before it store one.
  void init() { Zuruecksetzen(); }

  // Follows the start pass by pass and checks after each one what has happened and what has not
  // yet. The number in the comment on each call is the count of stages left before that pass.
  void stagedStartWithFileArgumentOpensIt() {
    const QString datei = WettbewerbDatei(QStringLiteral("pokal.wtb"), QStringLiteral("Pokal"));
    QVERIFY(!datei.isEmpty());
    // Named relative to the current folder; kept with its full path.
    const QString vorher = QDir::currentPath();
    // The file is named without a folder, so the current folder decides which file is meant. It
    // has to be changed before the first pass, which resolves the name.
    QDir::setCurrent(Pfad(QStringLiteral("dateien")));
    TMainForm m({QStringLiteral("pokal.wtb")});
    // Declared after the main window it points to, so it is destroyed before it. The other tests
    // that build both windows keep the same order.
    TWelcomeWindowForm w(&m);
    w.show();
    w.Timer1->stop();
    w.Timer1Timer(); // 3: file type, start file, scaling
    // Restored before the pass that loads the competition. A name still relative at that point
    // would no longer find the file, so the load below also proves that the full path was kept.
    QDir::setCurrent(vorher);
    QCOMPARE(QString::fromStdU16String(m.WettbewerbFileName), datei);
    // The first pass settles the file name and loads nothing; the pointer stays null until the
    // second pass.
    QVERIFY(!GetAktWettPtr());
    QVERIFY(w.isVisible());
    w.Timer1Timer(); // 2: recent files, placement, competition
    QVERIFY(GetAktWettPtr());
    QVERIFY(!m.isVisible());
    QVERIFY(w.isVisible());
    w.Timer1Timer(); // 1: welcome window hidden, main window shown
    QVERIFY(m.isVisible());
    QVERIFY(!w.isVisible());
    QCOMPARE(w.WelcomeTaskCount, 0);
    w.Timer1Timer(); // nothing more happens
    // The counter stays at 0 when a pass comes too many; it does not go negative.
    QCOMPARE(w.WelcomeTaskCount, 0);

    QCOMPARE(GetAktWettPtr()->Name, u16(u"Pokal"));
    QVERIFY(!m.NeuInitAngefordert);
    QVERIFY(!GetAktWettPtr()->modified);
    // The list of recent files counts from 1, matching the stored name "RecentFile1". The file
    // just opened takes the first place.
    QCOMPARE(WettDirForm().RecentFiles[1], U(datei));
    Bild(&m, QStringLiteral("hauptfenster"));
  }

  void stagedStartRunsItsStagesWithoutWaiting() {
    // The test's clock stands still and nothing here sleeps: each pass only
    // handles what is already due. A stage that waited for time to pass
    // (a timer of a second, a countdown on the clock) would never come.
    const QString datei = WettbewerbDatei(QStringLiteral("sofort.wtb"), QStringLiteral("Sofort"));
    TMainForm m({datei});
    TWelcomeWindowForm w(&m);
    w.show();
    // Here the window's own timer drives the stages. The limit of 20 rounds ends the loop if a
    // stage never becomes due, so the comparison below fails instead of the test hanging.
    for (int i = 0; i < 20 && w.WelcomeTaskCount > 0; ++i)
      QCoreApplication::processEvents();
    QCOMPARE(w.WelcomeTaskCount, 0);
    QVERIFY(m.isVisible());
    QVERIFY(!w.isVisible());
    QCOMPARE(GetAktWettPtr()->Name, u16(u"Sofort"));
    QVERIFY(Meldungen().empty());
  }

  void stagedStartWithoutArgumentTakesTheMostRecentFile() {
    const QString datei = WettbewerbDatei(QStringLiteral("zuletzt.wtb"), QStringLiteral("Zuletzt"));
    // Stored before the windows are built, so that the start finds it. With no argument given,
    // this entry alone decides which file is opened.
    L_REGIST_SetStringValue(u"RecentFile1", HKEY_CURRENT_USER, U(datei));
    TMainForm m;
    TWelcomeWindowForm w(&m);
    Starten(w);
    QVERIFY(GetAktWettPtr());
    QCOMPARE(GetAktWettPtr()->Name, u16(u"Zuletzt"));
    QVERIFY(!m.NeuInitAngefordert);
  }

  // Three ways of having no file to open: no argument, one that names a missing file, and two
  // arguments. Two arguments count as unusable even though each names a competition file.
  void stagedStartWithoutUsableFileCreatesANewCompetition_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::newRow("keine Argumente") << QStringList();
    QTest::newRow("fehlende Datei") << QStringList{Pfad(QStringLiteral("dateien/fehlt.wtb"))};
    QTest::newRow("zwei Argumente")
        << QStringList{WettbewerbDatei(QStringLiteral("a.wtb"), QStringLiteral("A")),
                       WettbewerbDatei(QStringLiteral("b.wtb"), QStringLiteral("B"))};
  }
  void stagedStartWithoutUsableFileCreatesANewCompetition() {
    QFETCH(QStringList, argumente);
    // A most recent file that no longer exists is passed over too.
    L_REGIST_SetStringValue(u"RecentFile1", HKEY_CURRENT_USER,
                            U(Pfad(QStringLiteral("dateien/weg.wtb"))));
    TMainForm m(argumente);
    TWelcomeWindowForm w(&m);
    // Has to be connected before Starten(), because the signal is sent during the passes and a spy
    // does not see what was sent earlier.
    QSignalSpy setup(&m, &TMainForm::WettbewerbsoptionenAngefordert);
    Starten(w);
    const WettbewerbType* wett = GetAktWettPtr();
    QVERIFY(wett);
    QVERIFY(wett->Name.empty());
    // The date comes from the fixed clock of the tests, not from the day of the run. The year in
    // ByNummer agrees with it.
    QCOMPARE(wett->Datum, (DateRec{15, 12, 2026}));
    // The literal is split because two question marks followed by a slash form a trigraph, which a
    // compiler that honours trigraphs turns into a backslash. Joined into one literal, the text
    // could change without any error.
    QCOMPARE(wett->ByNummer, u16(u"BY ?"
                                 u"?/2026"));
    // A new competition has no file behind it, so its first file name is empty.
    QVERIFY(wett->WettbewerbFileNamen[0].empty());
    QVERIFY(m.NeuInitAngefordert);
    // Exactly one request for the options, with true as its first argument. The new competition
    // has no name yet, so the user is asked to fill in the options.
    QCOMPARE(setup.count(), 1);
    QCOMPARE(setup.front().front().toBool(), true);
    QCOMPARE(m.GetLastWettRegelName(), u16(u"F5J"));
    QVERIFY(Meldungen().empty());
  }

  // MainProgramInit() writes a desktop entry and a MIME description below the data folder. The
  // desktop entry must carry the path of the running program, which in this test is the test
  // program itself.
  void startRegistersTheFileType() {
    TMainForm m;
    m.MainProgramInit();
    const QByteArray desktop = Inhalt(Pfad(QStringLiteral("data/applications/aviscor.desktop")));
    const QByteArray mime = Inhalt(Pfad(QStringLiteral("data/mime/packages/aviscor.xml")));
    QVERIFY(desktop.contains("MimeType=application/x-aviscor;"));
    QVERIFY(desktop.contains(QCoreApplication::applicationFilePath().toUtf8()));
    QVERIFY(mime.contains("*.wtb"));
    QVERIFY(mime.contains("Modellflugwettbewerb"));
  }

  // The rows sit on the limits of what is accepted. A size of 99 is too small in either direction,
  // while a window of exactly the available screen area still passes. With h the screen height,
  // top h - 299 and height 300 end at h + 1, one pixel too low; left b - 399 and width 400 end one
  // pixel too far right in the same way.
  void windowPlacementFromTheSettingsStore_data() {
    QTest::addColumn<QList<int>>("gespeichert"); // left, top, height, width, state; -1 = absent
    QTest::addColumn<bool>("uebernommen");
    const QSize s = QGuiApplication::primaryScreen()->availableGeometry().size();
    const int h = s.height(), b = s.width();
    QTest::newRow("passt") << QList<int>{10, 20, 300, 400, 0} << true;
    QTest::newRow("maximiert") << QList<int>{10, 20, 300, 400, 1} << true;
    QTest::newRow("genau der Schirm") << QList<int>{0, 0, h, b, 0} << true;
    QTest::newRow("fehlt") << QList<int>{10, 20, -1, 400, 0} << false;
    QTest::newRow("links negativ") << QList<int>{-5, 20, 300, 400, 0} << false;
    QTest::newRow("oben negativ") << QList<int>{10, -1, 300, 400, 0} << false;
    QTest::newRow("zu niedrig") << QList<int>{10, 20, 99, 400, 0} << false;
    QTest::newRow("zu schmal") << QList<int>{10, 20, 300, 99, 0} << false;
    QTest::newRow("unten hinaus") << QList<int>{10, h - 299, 300, 400, 0} << false;
    QTest::newRow("rechts hinaus") << QList<int>{b - 399, 20, 300, 400, 0} << false;
  }
  void windowPlacementFromTheSettingsStore() {
    QFETCH(QList<int>, gespeichert);
    QFETCH(bool, uebernommen);
    // Same order as the values in a row, height before width. The QSize below therefore takes
    // element 3 first and element 2 second.
    const std::array<const char16_t*, 5> namen = {u"WinPosLeft", u"WinPosTop", u"WinPosHeight",
                                                  u"WinPosWidth", u"WinState"};
    for (int i = 0; i < 5; ++i)
      if (gespeichert[i] != -1) RegistSetzen(namen[static_cast<std::size_t>(i)], gespeichert[i]);
    TMainForm m;
    m.ReadRegistry();
    // The placement is taken as a whole or not at all: one bad or absent value also discards the
    // good ones. The window then falls back to 40 pixels from the top left and a size 80 smaller
    // than the screen area, which leaves a margin of 40 on every side.
    if (uebernommen) {
      QCOMPARE(m.pos(), QPoint(gespeichert[0], gespeichert[1]));
      QCOMPARE(m.size(), QSize(gespeichert[3], gespeichert[2]));
      QCOMPARE(m.WinStateMaximiert, gespeichert[4] == 1);
    } else {
      const QSize schirm = QGuiApplication::primaryScreen()->availableGeometry().size();
      QCOMPARE(m.pos(), QPoint(40, 40));
      QCOMPARE(m.size(), schirm - QSize(80, 80));
      QVERIFY(!m.WinStateMaximiert);
    }
  }

  // Changes the options through the menu, writes them, and reads them back into a second window.
  // The stored numbers are checked too, since settings already on a user's machine hold these
  // values.
  void printColourAndStartListOptionsRoundTrip() {
    TMainForm m;
    m.ReadRegistry();
    // Nothing stored: colour and the team.
    QCOMPARE(m.ColorPrint(), COLORPRINT_FARBE);
    QVERIFY(m.TeamInStartList());
    m.FarbdruckItem[COLORPRINT_BLAU]->trigger();
    // Showing the club and showing the team exclude each other, so choosing the club switches the
    // team off.
    m.VereinAnzeigenItem->trigger();
    QCOMPARE(m.ColorPrint(), COLORPRINT_BLAU);
    QVERIFY(!m.TeamInStartList());
    m.move(30, 50);
    m.resize(500, 400);
    m.WriteRegistry();
    QCOMPARE(RegistLesen(u"ColorPrint"), 5);
    QCOMPARE(RegistLesen(u"TeamInStartList"), 0);
    QCOMPARE(RegistLesen(u"WinState"), 0);
    QCOMPARE(RegistLesen(u"WinPosLeft"), 30);
    QCOMPARE(RegistLesen(u"WinPosWidth"), 500);

    // A second window has no state from the first, so whatever it shows must have come through the
    // settings store.
    TMainForm n;
    n.ReadRegistry();
    QCOMPARE(n.ColorPrint(), COLORPRINT_BLAU);
    QVERIFY(!n.TeamInStartList());
    // Counts the ticks instead of looking at blue alone. A default colour left ticked beside the
    // stored one would give 2.
    int angehakt = 0;
    for (QAction* a : n.FarbdruckItem)
      angehakt += a->isChecked() ? 1 : 0;
    QCOMPARE(angehakt, 1);
  }

  void titleAndStatusBarTexts() {
    const QString datei =
        WettbewerbDatei(QStringLiteral("Sommer Cup.wtb"), QStringLiteral("Sommer Cup"), 12);
    TMainForm m;
    m.WettbewerbAufbauen(U(datei));
    WettbewerbType* w = GetAktWettPtr();
    QVERIFY(w && w->RegelPtr);
    w->Datum = DateRec{7, 6, 2026};
    // The date was set directly in the data, which the window does not notice, so the texts must
    // be redrawn by hand. The title shows a two-digit year and the file name without its folder.
    m.RedrawStatusBar();
    QCOMPARE(m.windowTitle(), QStringLiteral("Sommer Cup 07.06.26 (Sommer Cup.wtb)"));
    QCOMPARE(m.StatusPanel[1]->text(), QStringLiteral("Meldung    1. Vorrunde"));
    QCOMPARE(m.StatusPanel[2]->text(), QString::fromStdU16String(w->RegelPtr->Name));
    QCOMPARE(m.StatusPanel[3]->text(), QStringLiteral("Teiln.: 12"));
    QCOMPARE(m.StatusPanel[4]->text(),
             QStringLiteral("     Aviscor ") + QString::fromUtf8(AVISCOR_VERSION_TEXT));

    // The round shown and the order of the tab shown.
    m.SetDurchgangNr(2);
    m.MainTabControl->setCurrentIndex(TAB_ERGEBNIS);
    QCOMPARE(m.StatusPanel[1]->text(), QStringLiteral("Platz    2. Vorrunde"));

    // No rule.
    w->RegelPtr.reset();
    m.RedrawStatusBar();
    QCOMPARE(m.StatusPanel[2]->text(), QStringLiteral("keine Regel"));
  }

  // The lamp has three states: 0 for nothing to report, also without a competition, 1 for unsaved
  // changes, and 2 for a parallel copy that is switched on but was not written. The change mark is
  // cleared before state 2 is checked, so the two causes are seen separately.
  void statusLampShowsModifiedSavedAndMissingParallelCopy() {
    TMainForm m;
    QCOMPARE(m.StatusLampenZustand(), 0); // no competition
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("l.wtb"), QStringLiteral("L"))));
    WettbewerbType* w = GetAktWettPtr();
    QCOMPARE(m.StatusLampenZustand(), 0);
    SetWettbewerbModified(w);
    QCOMPARE(m.StatusLampenZustand(), 1);
    w->modified = false;
    w->WettbewerbParFileEnbl = true;
    w->BackUpSaved = false;
    QCOMPARE(m.StatusLampenZustand(), 2);
    w->BackUpSaved = true;
    QCOMPARE(m.StatusLampenZustand(), 0);
  }

  void menuCaptionsAreComplete() {
    TMainForm m;
    QStringList zeilen;
    MenueZeilen(m.menuBar()->actions(), {}, zeilen);
    // The full menu in order. The entries ending in a bare slash have an empty caption, and D1 to
    // D18 are listed whatever the number of rounds, because hidden entries count as well. An entry
    // added, renamed or moved in the window has to be changed here too.
    const QStringList erwartet = {
        "&Datei/&Neu",
        "&Datei/&Öffnen",
        "&Datei/&Sichern (Ctrl-S)",
        "&Datei/Sichern &als",
        "&Datei/&Parallele Sicherung",
        "&Datei/",
        "&Datei/",
        "&Datei/",
        "&Datei/",
        "&Datei/E&xit",
        "&Bearbeiten/&Rückgängig",
        "&Bearbeiten/&Wiederherstellen",
        "&Bearbeiten/Änderungsverlauf…",
        "Wettbewerb anlegen/Wettbewerbsoptionen (Parameter)",
        "Wettbewerb anlegen/Meldungsliste drucken",
        "Wettbewerb anlegen/Meldungsliste HTML Export",
        "Wettbewerb anlegen/Startreihenfolge auszählen/Standardverfahren - optimiert für "
        "Gruppendurchmischung",
        "Wettbewerb anlegen/Startreihenfolge auszählen/altes Verfahren - optimiert auf Team- und "
        "Kanaltrennung",
        "Wettbewerb anlegen/Startnummern auslassen",
        "Wettbewerb anlegen/Startnummern aufrücken",
        "Wettbewerb anlegen/Startliste drucken",
        "Wettbewerb anlegen/Startzettel drucken",
        "Wettbewerb anlegen/Etikett drucken",
        "Wettbewerb anlegen/Startliste HTML Export",
        "Wettbewerb anlegen/Durchgang hinzufügen/entfernen/Vorrunde hinzufügen",
        "Wettbewerb anlegen/Durchgang hinzufügen/entfernen/Vorrunde entfernen",
        "Wettbewerb anlegen/Durchgang hinzufügen/entfernen/Senioren Fly-Off hinzufügen",
        "Wettbewerb anlegen/Durchgang hinzufügen/entfernen/Senioren Fly-Off entfernen",
        "Wettbewerb anlegen/Durchgang hinzufügen/entfernen/Jugend Fly-Off hinzufügen",
        "Wettbewerb anlegen/Durchgang hinzufügen/entfernen/Jugend Fly-Off entfernen",
        "Wettbewerb anlegen/&Kanalstatistik",
        "Wettbewerb anlegen/Teamwertung konfigurieren",
        "Wettbewerb anlegen/&Import/Anmeldungen aus dem Meldeportal importieren (CSV)",
        "Wettbewerb anlegen/&Import/Durchgang aus WTB-Datei importieren",
        "Wettbewerb anlegen/&Export/HTML Export (&Meldungen)",
        "Wettbewerb anlegen/&Export/HTML Export (&Startlisten)",
        "Wettbewerb anlegen/&Export/&HTML Export (Ergebnisse)",
        "Wettbewerb anlegen/&Export/HTML Export (&Teamergebnis)",
        "Wettbewerb anlegen/&Export/Export als CSV-Exceldatei",
        "Wettbewerb anlegen/Teilnehmer ent&fernen",
        "Wettbewerb anlegen/Teilnehmer einfü&gen",
        "Wettbewerb durchführen/Reflygruppe definieren (klassischer Refly)",
        "Wettbewerb durchführen/Durchgangsübergreifender Refly (neues Verfahren)",
        "Wettbewerb durchführen/Strafpunkte vergeben",
        "Wettbewerb durchführen/Wertungsliste drucken",
        "Wettbewerb durchführen/Ergebnisliste drucken",
        "Wettbewerb durchführen/Reflywertung drucken/klassische Reflyliste drucken",
        "Wettbewerb durchführen/Reflywertung drucken/&Durchgangsübergreifende Reflyliste drucken",
        "Wettbewerb durchführen/Export/HTML-Export (Ergebnisse)",
        "Wettbewerb durchführen/Export/HTML-Export (Teamergebnisse)",
        "Wettbewerb durchführen/Export/Ergebnisse als CSV-Exceldatei",
        "Wettbewerb durchführen/Live-Ergebnisse im Netz …",
        "Ansicht/&Durchgang/D1",
        "Ansicht/&Durchgang/D2",
        "Ansicht/&Durchgang/D3",
        "Ansicht/&Durchgang/D4",
        "Ansicht/&Durchgang/D5",
        "Ansicht/&Durchgang/D6",
        "Ansicht/&Durchgang/D7",
        "Ansicht/&Durchgang/D8",
        "Ansicht/&Durchgang/D9",
        "Ansicht/&Durchgang/D10",
        "Ansicht/&Durchgang/D11",
        "Ansicht/&Durchgang/D12",
        "Ansicht/&Durchgang/D13",
        "Ansicht/&Durchgang/D14",
        "Ansicht/&Durchgang/D15",
        "Ansicht/&Durchgang/D16",
        "Ansicht/&Durchgang/D17",
        "Ansicht/&Durchgang/D18",
        "Ansicht/&Sortierung/Meldung",
        "Ansicht/&Sortierung/Startnr.",
        "Ansicht/&Sortierung/Name",
        "Ansicht/&Sortierung/Startfolge",
        "Ansicht/&Sortierung/Platz",
        "Ansicht/&Sortierung/Teamergebnis",
        "Ansicht/&Filter/Jugendliche",
        "Ansicht/&Filter/Senioren",
        "&Drucken/&Kanalstatistik drucken",
        "&Drucken/&Meldungsliste drucken",
        "&Drucken/&Startliste drucken",
        "&Drucken/Start&zettel drucken",
        "&Drucken/&Etikett drucken",
        "&Drucken/&Wertungsliste drucken",
        "&Drucken/klassische &Reflyliste drucken",
        "&Drucken/&Durchgangsübergreifende Reflyliste drucken",
        "&Drucken/&Ergebnisliste drucken",
        "&Drucken/Export (HTML, CSV Dateien)/HTML Export (&Meldungen)",
        "&Drucken/Export (HTML, CSV Dateien)/HTML Export (&Startlisten)",
        "&Drucken/Export (HTML, CSV Dateien)/&HTML Export (Ergebnisse)",
        "&Drucken/Export (HTML, CSV Dateien)/HTML Export (&Teamergebnis)",
        "&Einstellungen/Verzeichnisse",
        "&Einstellungen/Farbdruck/aus (immer Schwarzweiß)",
        "&Einstellungen/Farbdruck/ein (Farbe bzw. Graustufen)",
        "&Einstellungen/Farbdruck/braun (anstelle Schwarzweiß)",
        "&Einstellungen/Farbdruck/rot (anstelle Schwarzweiß)",
        "&Einstellungen/Farbdruck/grün (anstelle Schwarzweiß)",
        "&Einstellungen/Farbdruck/blau (anstelle Schwarzweiß)",
        "&Einstellungen/Startliste konfigurieren/Verein anzeigen",
        "&Einstellungen/Startliste konfigurieren/Team anzeigen",
        "&Einstellungen/Stammdaten",
        "&Hilfe/&Anleitung",
        "&Hilfe/&Info",
    };
    QCOMPARE(zeilen, erwartet);
    QVERIFY(m.StartzettelDruckenItem->isEnabled());
    QVERIFY(m.StammdatenItem->isEnabled());
    QVERIFY(m.FunctionSichern->isEnabled());
    QVERIFY(m.InfoItem->isEnabled());
  }

  void roundMenuShowsTheRoundsOfTheCompetition() {
    TMainForm m;
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("r.wtb"), QStringLiteral("R"))));
    WettbewerbType* w = GetAktWettPtr();
    // Rounds count from 1 while the menu items count from 0, so the alias of round 2 belongs to
    // DurchgangItem[1]. The name is set directly in the data and needs the refresh that follows.
    w->DurchgangAlias[2] = u"Zweiter & letzter";
    m.SetDurchgangListRadionButton();
    for (int i = 1; i <= ANZAHL_DURCHGANG_MENUE; ++i)
      QCOMPARE(m.DurchgangItem[static_cast<std::size_t>(i - 1)]->isVisible(),
               i <= w->AnzDurchgaenge);
    QCOMPARE(m.DurchgangItem[0]->text(), QStringLiteral("1. Vorrunde"));
    // Qt takes a single ampersand in a menu text as the mark of a shortcut letter. It must be
    // doubled for the user to see one.
    QCOMPARE(m.DurchgangItem[1]->text(), QStringLiteral("Zweiter && letzter"));
    QVERIFY(m.DurchgangItem[0]->isChecked());
    // Cleared so that the check after the trigger shows that changing the round itself marks the
    // competition as modified.
    w->modified = false;
    auto* wertung = qobject_cast<WertungGridWidget*>(m.TabInhalt(TAB_WERTUNG));
    QVERIFY(wertung);
    // Moves away from the first row beforehand; otherwise the check for row 1 after the change of
    // round would hold without anything having happened.
    wertung->WertungEditStringGrid()->SetRow(4);
    m.DurchgangItem[2]->trigger();
    QCOMPARE(m.GetDurchgangNr(), 3);
    QVERIFY(m.DurchgangItem[2]->isChecked());
    QVERIFY(w->modified);
    // The new round is entered from its first row.
    QCOMPARE(wertung->WertungEditStringGrid()->Row(), 1);
    QCOMPARE(wertung->Eingabe()->LetzteZeile(), 1);
  }

  // Each tab keeps its own sort order, and the menu ticks the one of the tab in front. Sorting by
  // name on the participant tab leaves the score tab alone and is still there on return.
  void sortMenuFollowsTheTab() {
    TMainForm m;
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("s.wtb"), QStringLiteral("S"))));
    WettbewerbType* w = GetAktWettPtr();
    QVERIFY(m.SortItem[SORT_MELDUNG]->isChecked());
    m.SortItem[SORT_NAME]->trigger();
    QCOMPARE(TSortDataForm::GetSort(w, TAB_TEILNEHMER), SORT_NAME);
    QVERIFY(m.SortItem[SORT_NAME]->isChecked());
    QVERIFY(w->modified);
    // The score tab shows the flight order of one round, ticked as "Startfolge".
    m.MainTabControl->setCurrentIndex(TAB_WERTUNG);
    QCOMPARE(TSortDataForm::GetSort(w, TAB_WERTUNG), SORT_STARTFOLGE_DG);
    QVERIFY(m.SortItem[SORT_STARTFOLGE]->isChecked());
    QVERIFY(!m.SortItem[SORT_NAME]->isChecked());
    m.MainTabControl->setCurrentIndex(TAB_TEILNEHMER);
    QVERIFY(m.SortItem[SORT_NAME]->isChecked());
  }

  // Switching off the juniors leaves the seniors. Switching off the seniors as well would leave
  // nobody, so both filters come back on instead.
  void filterNeverHidesEveryone() {
    TMainForm m;
    QVERIFY(m.FilterJugendliche() && m.FilterSenioren());
    m.JugendlicheItem->trigger();
    QVERIFY(!m.FilterJugendliche() && m.FilterSenioren());
    m.SeniorenItem->trigger();
    QVERIFY(m.FilterJugendliche() && m.FilterSenioren());
  }

  void tabSwitchRecalculates() {
    TMainForm m;
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("t.wtb"), QStringLiteral("T"), 5)));
    m.show();
    WettbewerbType* w = GetAktWettPtr();
    // A participant typed in since the last recalculation.
    testsupport::NeuEingetragen(w->TeilnehmerRootPtr, {u"", u"Nora", u"Neumann"});
    SetWettbewerbModified(w);
    m.MainTabControl->setCurrentIndex(TAB_ERGEBNIS);
    // CalcWertung is false once the scoring pass has run, so the switch of tab alone must have
    // caused the recalculation.
    QVERIFY(!w->CalcWertung);
    // Five participants from the file and the one just entered.
    QCOMPARE(w->TeilnehmerPlatzRootPtr.size(), std::size_t{6});
    auto* ergebnis = qobject_cast<ErgebnisGridWidget*>(m.TabInhalt(TAB_ERGEBNIS));
    QVERIFY(ergebnis);
    const StringGridView* grid = ergebnis->ErgebnisStringGrid();
    bool gefunden = false;
    // Searches the whole grid, since neither the place nor the column matters here. The entry was
    // made as first name and surname; the grid shows them joined with the surname first.
    for (int z = 0; z < grid->RowCount(); ++z)
      for (int sp = 0; sp < grid->ColCount(); ++sp)
        gefunden = gefunden || grid->Cells(sp, z) == u"Neumann Nora";
    QVERIFY(gefunden);
  }

  // After opening, no cell of any grid is being edited, moving around in
  // them changes nothing, and Escape takes back what was typed.
  void anOpenedFileChangesOnlyByTyping() {
    const QString datei =
        WettbewerbDatei(QStringLiteral("ansehen.wtb"), QStringLiteral("Ansehen"), 9, 3, true, 2);
    TMainForm m;
    m.show();
    // The grids need a laid-out window before focus, cell rectangles and mouse clicks mean
    // anything.
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    m.WettbewerbAufbauen(U(datei));
    WettbewerbType* w = GetAktWettPtr();
    QVERIFY(w && !w->modified);
    QVERIFY(!w->MannschaftRootPtr.empty());

    // Finds a column by the start of its heading in row 0. The -1 for an unknown heading is caught
    // by the check of f.Spalte in the loop, which also rejects column 0.
    auto spalte = [](const StringGridView* g, const QString& Kopf) {
      for (int c = 0; c < g->ColCount(); ++c)
        if (QString::fromStdU16String(g->Cells(c, 0)).startsWith(Kopf)) return c;
      return -1;
    };
    struct Fall {
      int Tab;
      StringGridView* Grid;
      int Spalte;
    };
    auto* teilnehmer = qobject_cast<TeilnehmerGridWidget*>(m.TabInhalt(TAB_TEILNEHMER));
    auto* teams = qobject_cast<MannschaftGridWidget*>(m.TabInhalt(TAB_MANNSCHAFT));
    auto* wertung = qobject_cast<WertungGridWidget*>(m.TabInhalt(TAB_WERTUNG));
    QVERIFY(teilnehmer && teams && wertung);
    const std::vector<Fall> faelle = {
        {TAB_TEILNEHMER, teilnehmer->TeilnehmerEditStringGrid(),
         spalte(teilnehmer->TeilnehmerEditStringGrid(), QStringLiteral("Name"))},
        {TAB_MANNSCHAFT, teams->MannschaftenEditStringGrid(), 1},
        {TAB_WERTUNG, wertung->WertungEditStringGrid(),
         spalte(wertung->WertungEditStringGrid(), QStringLiteral("Zeit"))},
    };
    for (const Fall& f : faelle) {
      m.MainTabControl->setCurrentIndex(f.Tab);
      StringGridView* g = f.Grid;
      QVERIFY(f.Spalte > 0);
      QVERIFY(!g->OffenerEditor());
      g->setFocus();
      for (Qt::Key k : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up})
        QTest::keyClick(g, k);
      // The model takes the row first and the column second, the other way round from Cells(). The
      // rectangle is in viewport coordinates, so the click below goes to the viewport and not to
      // the grid.
      const QRect r = g->visualRect(g->Modell()->index(2, f.Spalte));
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
      // Neither the arrow keys nor a single click may open an editor, as an open editor could
      // write its content back and mark a merely viewed file as modified.
      QVERIFY(!g->OffenerEditor());
      QVERIFY2(!w->modified, qPrintable(m.MainTabControl->tabText(f.Tab)));

      g->SetRow(1);
      g->SetCol(f.Spalte);
      const QString vorher = QString::fromStdU16String(g->Cells(f.Spalte, 1));
      QTest::keyClicks(g, QStringLiteral("zz"));
      // The typed text already shows in the cell before it is completed, so Escape has something
      // to take back.
      QCOMPARE(QString::fromStdU16String(g->Cells(f.Spalte, 1)), QStringLiteral("zz"));
      QTest::keyClick(g, Qt::Key_Escape);
      QCOMPARE(QString::fromStdU16String(g->Cells(f.Spalte, 1)), vorher);
      QVERIFY(!g->OffenerEditor());
      // Leaving the row is where a leftover input would be stored. The check after it makes sure
      // that Escape dropped the text completely and did not just hide it.
      QTest::keyClick(g, Qt::Key_Down);
      QVERIFY2(!w->modified, qPrintable(m.MainTabControl->tabText(f.Tab)));
    }
  }

  void scoreCaptureTimerTakesTheTypedRow() {
    TMainForm m;
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("c.wtb"), QStringLiteral("C"), 5)));
    m.show();
    m.MainTabControl->setCurrentIndex(TAB_WERTUNG);
    auto* wertung = qobject_cast<WertungGridWidget*>(m.TabInhalt(TAB_WERTUNG));
    QVERIFY(wertung);
    StringGridView* g = wertung->WertungEditStringGrid();
    int spalte = -1;
    // Stops at the first column whose heading begins with "Zeit"; rfind with position 0 tests the
    // start of the text only.
    for (int sp = 0; sp < g->ColCount() && spalte < 0; ++sp)
      if (g->Cells(sp, 0).rfind(u"Zeit", 0) == 0) spalte = sp;
    QVERIFY(spalte >= 0);
    g->SetRow(1);
    g->SetCol(spalte);
    QTest::keyClicks(g->TastaturZiel(), QStringLiteral("55"));
    // No row change: only the main window's capture timer can store it.
    WettbewerbType* w = GetAktWettPtr();
    auto erfasst = [w] {
      for (const WertungType& r : w->WertungRootPtr)
        if (r.DurchgangNr == 1 && r.WertungDurchg[1] == 55.0) return true;
      return false;
    };
    // Keeps the event loop running and repeats the check for up to a second, so the timer gets its
    // chance to fire. The exact comparison with 55.0 is sound because a double holds that number
    // exactly.
    QTRY_VERIFY_WITH_TIMEOUT(erfasst(), 1000);
  }

  void resultTabShowsThePlacesOfTheScoringPass() {
    const QString datei =
        WettbewerbDatei(QStringLiteral("ergebnis.wtb"), QStringLiteral("Ergebnis"), 20, 3, true);
    TMainForm m({datei});
    TWelcomeWindowForm w(&m);
    Starten(w);
    m.resize(1200, 760);
    m.MainTabControl->setCurrentIndex(TAB_ERGEBNIS);
    WettbewerbType* wett = GetAktWettPtr();
    QVERIFY(!wett->CalcWertung);
    // The first three of the final classification stand in the grid in that order.
    const StringGridView* grid =
        qobject_cast<ErgebnisGridWidget*>(m.TabInhalt(TAB_ERGEBNIS))->ErgebnisStringGrid();
    auto zeileVon = [grid](const u16& name) {
      for (int z = 0; z < grid->RowCount(); ++z)
        for (int sp = 0; sp < grid->ColCount(); ++sp)
          if (grid->Cells(sp, z) == name) return z;
      return -1;
    };
    // Starts at the heading row, so the first name must stand below row 0. Each further name must
    // stand below the one before: rows 1, 2, 3 pass, while 2, 1 fails, and so does a missing name
    // with its -1.
    int vorige = 0;
    int n = 0;
    for (const TeilnehmerLinkType& l : wett->TeilnehmerPlatzRootPtr) {
      // Looks at three entries and leaves at the fourth; a shorter list simply ends the loop
      // earlier.
      if (n++ == 3) break;
      QVERIFY(l.TeilnehmerPtr->PlatzNr > 0);
      const int z = zeileVon(TDataDefForm::CnvNameTypToNameStr(&l.TeilnehmerPtr->Name, true));
      QVERIFY(z > vorige);
      vorige = z;
    }
    Bild(&m, QStringLiteral("ergebnis"));
  }

  void teamResultTabOnlyWhileTeamScoringIsOn() {
    TMainForm m;
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("team.wtb"), QStringLiteral("Team"))));
    WettbewerbType* w = GetAktWettPtr();
    QCOMPARE(w->TeamwertungStatus, 0);
    QCOMPARE(m.MainTabControl->count(), 6);
    QVERIFY(!m.HtmlTeamergebnisItem->isEnabled());

    TTeamwertungForm& dialog = *m.TeamwertungForm;
    // FormShow() loads the dialog from the competition, so it is called again before each use
    // below. Without it the buttons would still show the choice made last.
    dialog.FormShow();
    QVERIFY(dialog.TeamwertungKeineRadioButton->isChecked());
    dialog.TeamwertungBesteDreiRadioButton->setChecked(true);
    w->modified = false;
    QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    // Mode 4 is the best three of a team. Turning team scoring on adds a seventh tab at the end,
    // so the indexes of the other tabs stay as they are.
    QCOMPARE(w->TeamwertungStatus, 4);
    QVERIFY(w->modified);
    QCOMPARE(m.MainTabControl->count(), 7);
    QCOMPARE(m.MainTabControl->tabText(6), QStringLiteral("Teamergebnis"));

    // Cancel changes nothing; a value outside the modes shows as none.
    dialog.FormShow();
    QVERIFY(dialog.TeamwertungBesteDreiRadioButton->isChecked());
    dialog.TeamwertungKeineRadioButton->setChecked(true);
    QTest::mouseClick(dialog.AbbruchButton, Qt::LeftButton);
    QCOMPARE(w->TeamwertungStatus, 4);

    // Selects the team result tab before team scoring is switched off. The tab in front then
    // disappears, and the window must move to the result tab.
    m.MainTabControl->setCurrentIndex(6);
    dialog.FormShow();
    dialog.TeamwertungKeineRadioButton->setChecked(true);
    QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    QCOMPARE(w->TeamwertungStatus, 0);
    QCOMPARE(m.MainTabControl->count(), 6);
    QCOMPARE(m.AktuellerTab(), TAB_ERGEBNIS);

    // The dialog copes with a number it does not know by selecting the button for none.
    w->TeamwertungStatus = 9;
    dialog.FormShow();
    QVERIFY(dialog.TeamwertungKeineRadioButton->isChecked());
  }

  void menuStateFollowsTheCompetition() {
    TMainForm m;
    // Hook up the commands of modules still to come, as they will.
    for (QAction* a : {m.StandardverfahrenItem, m.DurchgangImportItem, m.TeilnehmerEinfuegenItem,
                       m.TeilnehmerEntfernenItem})
      m.Anbinden(a, [] {});
    // Must also work with no competition loaded; the commands that need one are then disabled.
    m.WettbewerbNeuBerechnen();
    QVERIFY(!m.StandardverfahrenItem->isEnabled()); // no competition
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("m.wtb"), QStringLiteral("M"))));
    QVERIFY(m.StandardverfahrenItem->isEnabled());
    QVERIFY(!m.DurchgangImportItem->isEnabled()); // not the overall ranking
    // The commands for inserting and removing participants are updated by the display tick, so a
    // tick is needed after each change of clipboard or tab before they are checked.
    m.DispTimerTimer();
    QVERIFY(m.TeilnehmerEntfernenItem->isEnabled());
    QVERIFY(!m.TeilnehmerEinfuegenItem->isEnabled()); // clipboard empty
    TDataTeilnehmerForm::TeilnehmerZwischenablageGueltig = true;
    m.DispTimerTimer();
    QVERIFY(m.TeilnehmerEinfuegenItem->isEnabled());
    m.MainTabControl->setCurrentIndex(TAB_MANNSCHAFT);
    m.DispTimerTimer();
    QVERIFY(m.TeilnehmerEntfernenItem->isEnabled());
    QVERIFY(!m.TeilnehmerEinfuegenItem->isEnabled());
    m.MainTabControl->setCurrentIndex(TAB_WERTUNG);
    m.DispTimerTimer();
    QVERIFY(!m.TeilnehmerEntfernenItem->isEnabled());
    // The flag is static and outlives this window, so it is set back for whatever runs next.
    TDataTeilnehmerForm::TeilnehmerZwischenablageGueltig = false;

    // Without participants the flight order has nothing to assign; the first
    // one typed in enables it at once.
    for (TeilnehmerType& t : GetAktWettPtr()->TeilnehmerRootPtr)
      t.Name = NameType{};
    m.WettbewerbNeuBerechnen();
    QVERIFY(!m.StandardverfahrenItem->isEnabled());
    m.MainTabControl->setCurrentIndex(TAB_TEILNEHMER);
    m.show();
    StringGridView* g = qobject_cast<TeilnehmerGridWidget*>(m.TabInhalt(TAB_TEILNEHMER))
                            ->TeilnehmerEditStringGrid();
    g->SetRow(1);
    g->SetCol(2); // the name column
    QTest::keyClicks(g->TastaturZiel(), QStringLiteral("Neumann"));
    // The key target is asked for again at the release, because Return can close the cell editor
    // that received the press. No tick or recalculation is called afterwards: completing the cell
    // must enable the command by itself.
    QTest::sendKeyEvent(QTest::Press, g->TastaturZiel(), Qt::Key_Return, QString(), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, g->TastaturZiel(), Qt::Key_Return, QString(),
                        Qt::NoModifier);
    QVERIFY(m.StandardverfahrenItem->isEnabled());
  }

  void displayTickCompletesAPendingCellOnlyOnItsTab() {
    TMainForm m;
    // Stopped so that the two calls below are the only ticks; one coming from the event loop could
    // complete the cell too early.
    m.DispTimer->stop();
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("d.wtb"), QStringLiteral("D"), 5)));
    m.show();
    m.MainTabControl->setCurrentIndex(TAB_MANNSCHAFT);
    auto* team = qobject_cast<MannschaftGridWidget*>(m.TabInhalt(TAB_MANNSCHAFT));
    QVERIFY(team);
    StringGridView* g = team->MannschaftenEditStringGrid();
    // The release goes to whichever cell editor is open after the press, as
    // it does for a user.
    auto taste = [g](Qt::Key Key) {
      QTest::sendKeyEvent(QTest::Press, g->TastaturZiel(), Key, QString(), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, g->TastaturZiel(), Key, QString(), Qt::NoModifier);
    };
    g->SetRow(1);
    g->SetCol(1);
    QTest::keyClicks(g->TastaturZiel(), QStringLiteral("Falken"));
    taste(Qt::Key_Return);
    // Enter on the first member cell leaves the first candidate pending.
    taste(Qt::Key_Return);
    // Gives the first member of team 1: 0 while the place is empty, -1 if there is no such team.
    // The final check for more than 0 rules out both.
    auto erstesMitglied = [] {
      for (const MannschaftType& t : GetAktWettPtr()->MannschaftRootPtr)
        if (t.Nr == 1) return t.TeilnehmerEdvNr[1];
      return -1;
    };
    QCOMPARE(erstesMitglied(), 0);
    // A tick on another tab must leave the pending choice alone. Back on the team tab, the same
    // tick stores it.
    m.MainTabControl->setCurrentIndex(TAB_ERGEBNIS);
    m.DispTimerTimer();
    QCOMPARE(erstesMitglied(), 0);
    m.MainTabControl->setCurrentIndex(TAB_MANNSCHAFT);
    m.DispTimerTimer();
    QVERIFY(erstesMitglied() > 0);
  }

  // Replaces the steps of the draw with small functions, so the display can be tested at a fixed
  // point of progress without a real draw. The functions share the local variable fertig, and
  // setting it moves the draw to its end.
  void flightOrderProgressInTheStatusBar() {
    TMainForm m;
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("f.wtb"), QStringLiteral("F"))));
    QSignalSpy geaendert(&m, &TMainForm::WettbewerbGeaendert);
    // An older-procedure draw over 5 rounds, now at round 2, 50 %.
    int schritte = 0;
    bool fertig = false;
    m.Flugreihenfolge.HandleTeilnehmerErmitteln = [&](WettbewerbType*) {
      ++schritte;
      return fertig ? 4 : 2;
    };
    m.Flugreihenfolge.DoneTeilnehmerErmitteln = [&](WettbewerbType*) { return fertig; };
    m.Flugreihenfolge.GetFortschrittTeilnehmerErmitteln = [&](int& dg, int& akt, int& proz,
                                                              int& anz) {
      dg = fertig ? 0 : 2;
      akt = fertig ? 0 : 2;
      proz = fertig ? 0 : 50;
      anz = fertig ? 0 : 5;
    };
    m.SortierHandleTimerTimer();
    // One tick runs many steps in a row, here 202 with a step that returns 2. The number is pinned
    // because it sets how much work is done between two updates of the window.
    QCOMPARE(schritte, 202);
    QCOMPARE(m.StatusPanel[4]->text(), QStringLiteral("Durchgang: 2 - 50 %"));
    QVERIFY(!m.ProgressBar->isHidden());
    // One round is complete and the second is half done: 200 + 50 - 100 = 150, times 100 / 5 gives
    // 3000. The bar counts in hundredths of a percent, so this is 30 %, while the text beside it
    // shows the 50 % of the current round.
    QCOMPARE(m.ProgressBar->value(), (2 * 100 + 50 - 100) * 100 / 5);
    QCOMPARE(geaendert.count(), 0);

    fertig = true;
    // Cleared so that the mark found after the next tick comes from the end of the draw. While the
    // draw was running, no change was reported.
    GetAktWettPtr()->modified = false;
    m.SortierHandleTimerTimer();
    QVERIFY(geaendert.count() >= 1);
    QVERIFY(GetAktWettPtr()->modified);

    // The standard procedure reports through its own progress.
    m.Flugreihenfolge.HandleTeilnehmerErmitteln = {};
    m.Flugreihenfolge.GetProgressStartreihenfolge = [](int& s, int& p, int& mx) {
      s = 2;
      p = 15;
      mx = 60;
    };
    m.SortierHandleTimerTimer();
    QCOMPARE(m.StatusPanel[4]->text(), QStringLiteral("25 %"));
    QCOMPARE(m.ProgressBar->value(), 2500);
    // A first value of 0 means that nothing is running. The bar is hidden and the panel returns to
    // the program name and version, although the maximum is still 60.
    m.Flugreihenfolge.GetProgressStartreihenfolge = [](int& s, int& p, int& mx) {
      s = 0;
      p = 0;
      mx = 60;
    };
    m.SortierHandleTimerTimer();
    QVERIFY(m.ProgressBar->isHidden());
    QCOMPARE(m.StatusPanel[4]->text(),
             QStringLiteral("     Aviscor ") + QString::fromUtf8(AVISCOR_VERSION_TEXT));
  }

  void welcomeWindowLabelsFromTheVersionText() {
    // The version is the part between the letter V and the blank; the year is the end of the date
    // in the brackets.
    QCOMPARE(TWelcomeWindowForm::VersionAusText(u"V2.0 (24.03.2026)"), u16(u"Version 2.0"));
    QCOMPARE(TWelcomeWindowForm::JahrAusText(u"V2.0 (24.03.2026)"), u16(u"2026"));
    TWelcomeWindowForm w(nullptr);
    // There is no main window here, so no stage of the start may run.
    w.Timer1->stop();
    QCOMPARE(w.windowTitle(), QStringLiteral("Aviscor Auswertung von Modellflugwettbewerben"));
    QCOMPARE(w.size(), QSize(736, 405));
    // The expected labels are fixed texts, so a release with another number or year has to change
    // them here.
    QCOMPARE(w.VersionLabel->text(), QStringLiteral("Version 2.0"));
    QCOMPARE(w.JahrLabel->text(), QStringLiteral("2026"));
    Bild(&w, QStringLiteral("willkommen"));
  }
};

// Supplies the main function that runs the tests. The moc file is included afterwards because the
// class with Q_OBJECT is declared in a source file and not in a header.
AVISCOR_UI_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
