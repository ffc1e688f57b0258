#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

#include "ergebnisgrid.h"
#include "exportbefehle.h"
#include "htmlexportdialog.h"
#include "mainwindow.h"
#include "model/datadef.h"
#include "model/datawertung.h"
#include "model/durchgangstatus.h"
#include "model/wettbewerbstatus.h"
#include "output/druck.h"
#include "persistence/wettdir.h"
#include "preview.h"
#include "teilnehmergrid.h"
#include "wertunggrid.h"
#include "zeilensuche.h"
#include "zetteldruck.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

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

QString Zelle(const StringGridView* g, int c, int r) {
  return QString::fromStdU16String(g->Cells(c, r));
}

int Spalte(const StringGridView* g, const QString& Kopf) {
  for (int c = 0; c < g->ColCount(); ++c)
    if (Zelle(g, c, 0).startsWith(Kopf)) return c;
  return -1;
}

int Zeile(const StringGridView* g, int NameSpalte, const u16& Name) {
  for (int r = 1; r < g->RowCount(); ++r)
    if (g->Cells(NameSpalte, r) == Name) return r;
  return -1;
}

StringGridView* WertungGrid(TMainForm& m) {
  return qobject_cast<WertungGridWidget*>(m.TabInhalt(TAB_WERTUNG))->WertungEditStringGrid();
}

StringGridView* ErgebnisGrid(TMainForm& m) {
  return qobject_cast<ErgebnisGridWidget*>(m.TabInhalt(TAB_ERGEBNIS))->ErgebnisStringGrid();
}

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

  // A score record with nothing in it (rows only passed through make none;
  // a file or an import may bring one) shows empty cells in the score and
  // result grids, not a flown zero.
  void aRecordWithoutEntriesShowsEmptyCells() {
    const QString datei = WettbewerbDatei(QStringLiteral("leer.wtb"), QStringLiteral("Leer"));
    TMainForm m;
    m.resize(1400, 800);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    m.WettbewerbAufbauen(U(datei));
    WettbewerbType* w = GetAktWettPtr();
    m.SetDurchgangNr(1);
    m.MainTabControl->setCurrentIndex(TAB_WERTUNG);
    StringGridView* g = WertungGrid(m);
    const int name = m.Gridumgebung().Disp.SpaltenNummer[1][SORTLIST_WERTUNG];
    const int erste = m.Gridumgebung().Disp.SpaltenNummer[2][SORTLIST_WERTUNG];
    QVERIFY(name >= 0 && erste > 0);
    // The pilot of row 2 has an empty record.
    for (const TeilnehmerType& x : w->TeilnehmerRootPtr)
      if (TDataDefForm::CnvNameTypToNameStr(&x.Name, true) == g->Cells(name, 2))
        TDataWertungForm::GetPtr(w->WertungRootPtr, 1, x.EdvNr, 0, true);
    SetWettbewerbModified(w);
    m.WettbewerbNeuBerechnen();
    const std::size_t vorher = w->WertungRootPtr.size();
    // Walk down the first rows as a director does who only looks.
    g->setFocus();
    for (int r = 1; r <= 3; ++r) {
      g->SetRow(r);
      g->SetCol(erste);
      m.WertungCaptureTimerTimer();
    }
    g->SetRow(4);
    m.WertungCaptureTimerTimer();
    m.WettbewerbNeuBerechnen();
    m.RePaintMainForm();
    const u16 besucht = g->Cells(name, 2);
    const TeilnehmerType* t = nullptr;
    for (const TeilnehmerType& x : w->TeilnehmerRootPtr)
      if (TDataDefForm::CnvNameTypToNameStr(&x.Name, true) == besucht) t = &x;
    QVERIFY(t);
    const WertungType* s = TDataWertungForm::GetPtr(w->WertungRootPtr, 1, t->EdvNr, 0, false);
    QVERIFY(s);
    QCOMPARE(w->WertungRootPtr.size(), vorher); // passing through made no record
    const int zeile = Zeile(g, name, besucht);
    for (int c = name + 2; c < g->ColCount(); ++c)
      QVERIFY2(L_STR_Unblank(g->Cells(c, zeile)).empty(),
               qPrintable(Zelle(g, c, 0) + QStringLiteral(": ") + Zelle(g, c, zeile)));
    // Nothing was stored by passing through.
    QVERIFY(!TDurchgangStatusForm::EnthaeltWert(*s));

    m.MainTabControl->setCurrentIndex(TAB_ERGEBNIS);
    StringGridView* e = ErgebnisGrid(m);
    const int eName = Spalte(e, QStringLiteral("Name"));
    const int runde1 = Spalte(e, QStringLiteral("1"));
    QVERIFY(eName >= 0 && runde1 >= 0);
    QCOMPARE(Zelle(e, runde1, Zeile(e, eName, besucht)).trimmed(), QString());
    // A round nobody passed through keeps its zero.
    QCOMPARE(Zelle(e, runde1 + 1, Zeile(e, eName, besucht)).trimmed(), QStringLiteral("0"));
    Bild(&m, QStringLiteral("leere_zellen_ergebnis"));

    // A value typed fills the row again.
    m.MainTabControl->setCurrentIndex(TAB_WERTUNG);
    g->setFocus();
    g->SetRow(zeile);
    g->SetCol(Spalte(g, QStringLiteral("Zeit")));
    QTest::keyClicks(g->TastaturZiel(), QStringLiteral("3:00"));
    QTest::keyClick(g->TastaturZiel(), Qt::Key_Return);
    g->SetRow(zeile + 1);
    m.WertungCaptureTimerTimer();
    m.WettbewerbNeuBerechnen();
    m.RePaintMainForm();
    Bild(&m, QStringLiteral("leere_zellen_wertung"));
    QCOMPARE(Zelle(g, Spalte(g, QStringLiteral("Zeit")), zeile), QStringLiteral("3:00"));
    QVERIFY(!L_STR_Unblank(g->Cells(Spalte(g, QStringLiteral("Ergebnis")), zeile)).empty());
  }

  // Enter walks the entry columns of one flight, then goes on to the next
  // pilot's first entry column, past the blank row between two groups.
  void enterGoesToTheNextPilotPastTheGroupGap() {
    const QString datei = WettbewerbDatei(QStringLiteral("enter.wtb"), QStringLiteral("Enter"));
    TMainForm m;
    m.resize(1400, 800);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    m.WettbewerbAufbauen(U(datei));
    m.SetDurchgangNr(1);
    m.MainTabControl->setCurrentIndex(TAB_WERTUNG);
    StringGridView* g = WertungGrid(m);
    const TDispTeilnehmerForm& d = m.Gridumgebung().Disp;
    const int name = d.SpaltenNummer[1][SORTLIST_WERTUNG];
    const int erste = d.SpaltenNummer[2][SORTLIST_WERTUNG];
    const int letzte = d.LetzteEingabeSpalte(GetAktWettPtr(), SORTLIST_WERTUNG);
    QVERIFY(letzte > erste);
    int luecke = -1;
    for (int r = 2; r < g->RowCount() && luecke < 0; ++r)
      if (g->Cells(name, r).empty()) luecke = r;
    QVERIFY(luecke > 1 && !g->Cells(name, luecke + 1).empty());

    g->setFocus();
    g->SetRow(luecke - 1);
    g->SetCol(erste);
    for (int c = erste + 1; c <= letzte; ++c) {
      QTest::keyClick(g->TastaturZiel(), Qt::Key_Return);
      QCOMPARE(g->Row(), luecke - 1);
      QCOMPARE(g->Col(), c);
    }
    QTest::keyClick(g->TastaturZiel(), Qt::Key_Return);
    QCOMPARE(g->Row(), luecke + 1);
    QCOMPARE(g->Col(), erste);
    // Within a group, the next row.
    g->SetCol(letzte);
    QTest::keyClick(g->TastaturZiel(), Qt::Key_Return);
    QCOMPARE(g->Row(), luecke + 2);
    QCOMPARE(g->Col(), erste);
  }

  // Ctrl+F in a grid finds a pilot by start number or part of the name and
  // puts the cursor on his row; Enter goes on to the next one.
  void findAPilotInEveryGrid_data() {
    QTest::addColumn<int>("tab");
    QTest::newRow("Teilnehmer") << int(TAB_TEILNEHMER);
    QTest::newRow("Wertung") << int(TAB_WERTUNG);
    QTest::newRow("Ergebnis") << int(TAB_ERGEBNIS);
    QTest::newRow("Startreihenfolge") << int(TAB_STARTREIHENFOLGE);
  }
  void findAPilotInEveryGrid() {
    QFETCH(int, tab);
    const QString datei = WettbewerbDatei(QStringLiteral("suche.wtb"), QStringLiteral("Suche"));
    TMainForm m;
    m.resize(1400, 800);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    m.WettbewerbAufbauen(U(datei));
    m.MainTabControl->setCurrentIndex(tab);
    // The tab's grid that lists the pilots.
    // The tab's grid that lists the pilots; the flight order has one name
    // column per round.
    StringGridView* g = nullptr;
    int name = -1;
    for (StringGridView* k : m.TabInhalt(tab)->findChildren<StringGridView*>()) {
      const int n = std::max(Spalte(k, QStringLiteral("Name")), 1);
      if (!g && !k->Cells(n, 1).empty()) {
        g = k;
        name = n;
      }
    }
    QVERIFY(g);
    g->setFocus();
    g->SetRow(1);
    // The last pilot of the list, by a piece of his name typed in lower case.
    int zeile = -1;
    for (int r = g->RowCount() - 1; r > 1 && zeile < 0; --r)
      if (!g->Cells(name, r).empty()) zeile = r;
    const QString ganz = Zelle(g, name, zeile);
    const QString teil = ganz.left(4).toLower();

    QTest::keyClick(g->TastaturZiel(), Qt::Key_F, Qt::ControlModifier);
    TZeilenSucheForm* f = GetZeilenSucheForm();
    QVERIFY(f && f->isVisible());
    QCOMPARE(f->Ziel(), g);
    QTest::keyClicks(f->SuchEdit, teil);
    // In the flight order the cursor goes to the round that holds the name.
    const bool matrix = tab == TAB_STARTREIHENFOLGE;
    auto gezeigt = [&] { return Zelle(g, matrix ? g->Col() : name, g->Row()).toLower(); };
    QVERIFY(gezeigt().contains(teil));
    int gefunden = g->Row();
    // Enter goes on; every stop matches, and the pilot chosen is reached.
    for (int i = 0; i < g->RowCount() && g->Row() != zeile; ++i) {
      QTest::keyClick(f->SuchEdit, Qt::Key_Return);
      QVERIFY(gezeigt().contains(teil));
    }
    QCOMPARE(g->Row(), zeile);
    Bild(&m, QStringLiteral("suche_") + QString::number(tab));

    // By start number, where the grid shows one.
    const int nr = Spalte(g, QStringLiteral("Startnr"));
    if (nr >= 0) {
      const QString nummer = Zelle(g, nr, 2).trimmed();
      f->SuchEdit->clear();
      QTest::keyClicks(f->SuchEdit, nummer);
      QCOMPARE(Zelle(g, nr, g->Row()).trimmed(), nummer);
    }
    // Nobody: the cursor stays, the window says so.
    gefunden = g->Row();
    f->SuchEdit->setText(QStringLiteral("Xyzzy"));
    QTest::mouseClick(f->WeiterButton, Qt::LeftButton);
    QCOMPARE(g->Row(), gefunden);
    QCOMPARE(f->HinweisLabel->text(), QStringLiteral("Kein Teilnehmer gefunden."));
    QTest::keyClick(f->SuchEdit, Qt::Key_Escape);
    QVERIFY(!f->isVisible());
  }

  // Every heading of every grid, and every channel text, can be read whole.
  void headingsAndChannelsFit() {
    const QString datei = WettbewerbDatei(QStringLiteral("breite.wtb"), QStringLiteral("Breite"));
    TMainForm m;
    m.resize(1400, 800);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    m.WettbewerbAufbauen(U(datei));
    GetAktWettPtr()->TeilnehmerRootPtr.front()->Kanal[1] = u"35,170 / 40,685";
    m.ReinitAndRedraw();
    int geprueft = 0;
    for (int tab = 0; tab < m.MainTabControl->count(); ++tab) {
      m.MainTabControl->setCurrentIndex(tab);
      QTest::qWait(1);
      for (StringGridView* g : m.TabInhalt(tab)->findChildren<StringGridView*>()) {
        const QFontMetrics kopf = g->horizontalHeader()->fontMetrics();
        for (int c = 0; c < g->ColCount(); ++c) {
          const QString text = Zelle(g, c, 0).trimmed();
          if (text.isEmpty()) continue;
          ++geprueft;
          QVERIFY2(g->columnWidth(c) >= kopf.horizontalAdvance(text),
                   qPrintable(QStringLiteral("Tab %1: %2 (%3 < %4)")
                                  .arg(tab)
                                  .arg(text)
                                  .arg(g->columnWidth(c))
                                  .arg(kopf.horizontalAdvance(text))));
          if (text.startsWith(QLatin1String("Kanal")))
            for (int r = 1; r < g->RowCount(); ++r)
              QVERIFY2(g->columnWidth(c) >=
                           g->fontMetrics().horizontalAdvance(Zelle(g, c, r).trimmed()),
                       qPrintable(Zelle(g, c, r)));
        }
      }
      Bild(&m, QStringLiteral("breiten_%1").arg(tab));
    }
    QVERIFY(geprueft > 40);
  }

  // Every preview client shows its page at a readable size; Ctrl +/-, Ctrl +
  // wheel and "Seitenbreite" zoom, and each client keeps its own zoom.
  void previewPagesAreReadableAndZoom() {
    const QString datei =
        WettbewerbDatei(QStringLiteral("vorschau.wtb"), QStringLiteral("Vorschau"), 24, 3, true);
    TMainForm m;
    m.resize(1400, 900);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    m.WettbewerbAufbauen(U(datei));
    DruckListeZeigen(m, Druck::LISTE_START, 0x20);
    TPreviewForm* p = GetPreviewForm();
    QVERIFY(p && p->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(p));
    p->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p));
    auto bild = [p] { return p->PreviewImage->pixmap().size(); };
    const int platz = p->Rollbereich->viewport()->width();
    // Fitted to the width of the window: far beyond a thumbnail.
    QTRY_VERIFY(bild().width() > platz * 8 / 10);
    QVERIFY(bild().width() <= platz);
    Bild(p, QStringLiteral("vorschau_startliste"));
    const QSize breit = bild();

    QTest::keyClick(p, Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(bild().width() < breit.width());
    QTest::keyClick(p, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(p, Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(bild().width() > breit.width());
    const double vergroessert = p->Zoom();
    QWheelEvent rad(QPointF(50, 50), p->Rollbereich->viewport()->mapToGlobal(QPointF(50, 50)),
                    QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                    false);
    QApplication::sendEvent(p->Rollbereich->viewport(), &rad);
    QVERIFY(p->Zoom() > vergroessert);
    const double listenZoom = p->Zoom();

    // The score sheets have a zoom of their own, fitted to the width at first.
    StartzettelAusdruck(m);
    QVERIFY(p->isVisible());
    const int zettel = p->AktClient;
    QVERIFY(zettel != 1);
    QCOMPARE(p->Zoom(), 0.0);
    QTRY_VERIFY(bild().width() > platz * 8 / 10);
    Bild(p, QStringLiteral("vorschau_startzettel"));
    QTest::mouseClick(p->KleinerButton, Qt::LeftButton);
    const double zettelZoom = p->Zoom();
    QVERIFY(zettelZoom > 0);

    // Back to the lists: their zoom is as it was left, and it is kept for the
    // next start of the program.
    DruckListeZeigen(m, Druck::LISTE_ERGEBNIS);
    QCOMPARE(p->AktClient, 1);
    QCOMPARE(p->Zoom(), listenZoom);
    QCOMPARE(
        L_REGIST_GetStringValue(u"VorschauZoom" + L_STR_CnvIntegerToStr(zettel), HKEY_CURRENT_USER),
        L_STR_CnvIntegerToStr(static_cast<int>(std::lround(zettelZoom * 100))));
    QTest::mouseClick(p->SeitenbreiteButton, Qt::LeftButton);
    QCOMPARE(p->Zoom(), 0.0);
    Bild(p, QStringLiteral("vorschau_ergebnis"));
    p->OkButtonClick();
  }

  // The window's own texts as they are spelled.
  void textsOfTheWindowAreSpelledRight() {
    TMainForm m;
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("text.wtb"), QStringLiteral("Text"))));
    QStringList texte;
    for (QAction* a : m.menuBar()->findChildren<QAction*>())
      texte << a->text();
    QVERIFY(texte.contains(QStringLiteral("Durchgangsübergreifender Refly (neues Verfahren)")));
    THtmlExportDialog* d = GetHtmlExportDialog();
    QVERIFY(d);
    QCOMPARE(d->LinkCheckBox->text(),
             QStringLiteral("Links intern (Links auf Wertungslisten innerhalb der HTML-Datei bzw. "
                            "auf importierte Wettbewerbe)"));
    for (const QString& t : texte)
      QVERIFY2(!t.contains(QStringLiteral("Durchgangüber")), qPrintable(t));
  }
};

AVISCOR_UI_TEST_MAIN(TestFenster)
#include "tst_fenster.moc"
