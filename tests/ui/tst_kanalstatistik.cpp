/*
 * Tests the channel statistics window: its charts, when it redraws, where it is placed, and its
 * printed page. The tests open it through the main form, by menu item or KanalstatistikZeigen, and
 * compare three things: the pixels of the panels, the drawing counter Zeichnungen, and the KanWin
 * fields in which the competition keeps the window's state. Timer handlers are called directly so
 * that results do not depend on waiting. Redraw requests from the grid are carried out later by
 * the event loop, so events must be processed before the counter is read.
 */
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>

#include "gridhooks.h"
#include "kanalstatistik.h"
#include "mainwindow.h"
#include "model/datakanal.h"
#include "preview.h"
#include "stringgridview.h"
#include "teilnehmergrid.h"
#include "uitest.h"

using namespace uitest;

namespace {

// The channel shown under a column and its count, for the window's charts.
int Anzahl(TKanalStatFenster* f, int Band, const u16& Kanal) {
  // Asks the window's own logic for its columns, so the result matches what is charted. A channel
  // without a column gives -1, which differs from a column whose count is 0.
  const int max = TDataKanalForm::GetKanaeleMax(f->GetWettbewerb());
  for (const KanalSpalteTyp& s :
       f->Logik.KanalSpalten(Band, max, f->Logik.GetKanalAnzeigeMenge(Band)))
    if (s.Kanal == Kanal) return s.Anzahl;
  return -1;
}

// Three on 65, one on 61, a crowded B band, specials and 2.4 GHz.
void KanaeleMischen(WettbewerbType& w) {
  // The bound 13 in the loop is the length of this list and must change with it. Pilots beyond it
  // get 2G4: with 20 pilots that makes 2 + 7 = 9 on 2G4.
  const char16_t* kanaele[] = {u"65", u"65",  u"65", u"61",  u"182", u"183", u"183",
                               u"A7", u"433", u"7",  u"2G4", u"40",  u"2G4"};
  int i = 0;
  for (TeilnehmerType& t : w.TeilnehmerRootPtr) {
    t.Kanal[1] = i < 13 ? kanaele[i] : u"2G4";
    // Selects the slot just written; the other entries of Kanal keep their values.
    t.KanalAktiv = 1;
    ++i;
  }
}

} // namespace

class TestKanalstatistik : public QObject {
  Q_OBJECT
private slots:
  void init() { Zuruecksetzen(); }
  // Runs after the test function has returned, so its TMainForm is already destroyed when the
  // competitions are cleared.
  void cleanup() { TDataWettbewerbForm::WettbewerbRootPtr.clear(); }

  void menuShowsAndOkHides() {
    TMainForm m;
    TKanalStatFenster* f = GetKanalStatFenster();
    QVERIFY(f);
    // The tick brings the menu items in line with the open competition, so it is called again
    // after the competition has been opened.
    m.DispTimerTimer();
    QVERIFY(!m.KanalstatistikItem->isEnabled()); // no competition
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("k.wtb"), QStringLiteral("K"), 20)));
    m.DispTimerTimer();
    QVERIFY(m.KanalstatistikItem->isEnabled());
    QVERIFY(m.KanalstatistikDruckenItem->isEnabled());

    WettbewerbType* w = GetAktWettPtr();
    KanaeleMischen(*w);
    m.KanalstatistikItem->trigger();
    QVERIFY(f->isVisible());
    QCOMPARE(f->windowTitle(), QStringLiteral("Kanalstatistik"));
    // The bars as the pictures show them: red for the most used channel,
    // green for a channel alone, black in between.
    auto hat = [](const KanalBildPanel* p, QRgb Farbe) {
      // Limits the search to the part of the picture the panel shows. The mask drops the alpha
      // byte: qRgb(255, 0, 0) is 0xffff0000 and is compared as 0xff0000.
      const QImage b = p->Bild.copy(0, 0, p->width(), p->height());
      for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
          if ((b.pixel(x, y) & 0xffffff) == (Farbe & 0xffffff)) return true;
      return false;
    };
    QVERIFY(hat(f->APanel, qRgb(255, 0, 0)));
    QVERIFY(hat(f->APanel, qRgb(0, 255, 0)));
    QVERIFY(hat(f->SonderPanel, qRgb(0, 255, 0)));
    // The specials in the mix are used once apiece, so they are drawn as channels alone and none
    // as the most used.
    QVERIFY(!hat(f->SonderPanel, qRgb(255, 0, 0)));
    QCOMPARE(Anzahl(f, BAND_35MHZ_B, u"183"), 2);
    QCOMPARE(Anzahl(f, BAND_SONDER, u"7"), 1);
    // Nine pilots are on 2G4, more than on any other channel, but it must not get a column among
    // the specials.
    QCOMPARE(Anzahl(f, BAND_SONDER, u"2G4"), -1);
    QCOMPARE(f->GetWettbewerb(), w);
    QCOMPARE(w->KanWinAktiv, 1);
    QVERIFY(f->Zeichnungen >= 1);
    f->resize(700, 420);
    QCoreApplication::processEvents();
    Bild(f, QStringLiteral("kanalstatistik_fenster"));

    // Painting only shows the pictures; it never recalculates.
    const int vorher = f->Zeichnungen;
    // repaint() paints before it returns, unlike update(), so the counter can be compared straight
    // after the loop.
    for (QWidget* p : {static_cast<QWidget*>(f->APanel), static_cast<QWidget*>(f->BPanel),
                       static_cast<QWidget*>(f->SonderPanel)})
      p->repaint();
    QCOMPARE(f->Zeichnungen, vorher);

    // The menu again brings the open window forward; it stays one window.
    m.KanalstatistikItem->trigger();
    QVERIFY(f->isVisible());

    f->OkButton->click();
    QVERIFY(!f->isVisible());
    QCOMPARE(w->KanWinAktiv, 0);
    // A hidden window is not drawn.
    const int versteckt = f->Zeichnungen;
    f->ZeichneKanalStatistik();
    // Both ways to a redraw are tried, the direct call and the request from the grid. The request
    // takes effect in the event loop, hence processEvents before the check.
    m.Gridumgebung().KanalStatistik();
    QCoreApplication::processEvents();
    QCOMPARE(f->Zeichnungen, versteckt);
  }

  void gridEditRedrawsOnce() {
    TMainForm m;
    // With the timer stopped, no tick can fall between two readings of the drawing counter.
    m.DispTimer->stop();
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("g.wtb"), QStringLiteral("G"), 6)));
    m.show();
    m.MainTabControl->setCurrentIndex(TAB_TEILNEHMER);
    m.DispTimerTimer(); // the menu follows the open competition
    m.KanalstatistikItem->trigger();
    TKanalStatFenster* f = GetKanalStatFenster();
    QCoreApplication::processEvents();
    QVERIFY(f->isVisible());
    // Accepts both a missing column (-1) and an empty one (0).
    QVERIFY(Anzahl(f, BAND_35MHZ_A, u"80") <= 0);

    // Typing channel 80 for the first pilot.
    StringGridView* g = qobject_cast<TeilnehmerGridWidget*>(m.TabInhalt(TAB_TEILNEHMER))
                            ->TeilnehmerEditStringGrid();
    const int vorher = f->Zeichnungen;
    g->SetRow(1);
    g->SetCol(m.Gridumgebung().Disp.SpaltenIdx[5]);
    QTest::keyClicks(g->TastaturZiel(), QStringLiteral("80"));
    QTest::sendKeyEvent(QTest::Press, g->TastaturZiel(), Qt::Key_Return, QString(), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, g->TastaturZiel(), Qt::Key_Return, QString(),
                        Qt::NoModifier);
    // The redraw comes after the key events have been handled, so this keeps the event loop
    // running until the counter rises or the wait times out.
    QTRY_VERIFY(f->Zeichnungen > vorher);
    QCOMPARE(Anzahl(f, BAND_35MHZ_A, u"80"), 1);

    // Several requests in one go draw once.
    const int jetzt = f->Zeichnungen;
    for (int i = 0; i < 5; ++i)
      m.Gridumgebung().KanalStatistik();
    QCoreApplication::processEvents();
    QCOMPARE(f->Zeichnungen, jetzt + 1);
    f->hide();
  }

  void placementAndSplitters() {
    TMainForm m;
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("p.wtb"), QStringLiteral("P"), 8)));
    WettbewerbType* w = GetAktWettPtr();
    TKanalStatFenster* f = GetKanalStatFenster();
    const QRect schirm = QGuiApplication::primaryScreen()->geometry();
    struct Fall {
      QRect gespeichert;
      QRect erwartet;
    };
    const QRect standard(100, 100, 440, 280);
    const QRect passt(120, 80, 500, 300);
    // Pairs of stored and expected placement; one bad value discards the whole rectangle, not just
    // that side. The entry that sticks out starts 200 pixels before the right edge and is 400
    // wide, so half of it is off the screen. In the last one 10 + 2147483600 is 37 below the
    // largest int, so a bounds check has hardly any room to add to it.
    const Fall faelle[] = {
        {passt, passt},
        {QRect(-1, -1, -1, -1), standard},                     // never stored
        {QRect(5000, 5000, 600, 400), standard},               // off the screen
        {QRect(100, 100, 400, 50), standard},                  // too low
        {QRect(schirm.width() - 200, 10, 400, 300), standard}, // sticks out
        {QRect(10, 10, 2147483600, 2147483600), standard},     // absurd
    };
    for (const Fall& c : faelle) {
      w->KanWinPosLeft = c.gespeichert.x();
      w->KanWinPosTop = c.gespeichert.y();
      w->KanWinPosWidth = c.gespeichert.width();
      w->KanWinPosHeight = c.gespeichert.height();
      m.KanalstatistikZeigen(w);
      QCOMPARE(QRect(f->x(), f->y(), f->width(), f->height()), c.erwartet);
      // The corrected placement is written back too, so the competition does not keep the unusable
      // values. Hiding the window afterwards makes the next case open it anew.
      QCOMPARE(QRect(w->KanWinPosLeft, w->KanWinPosTop, w->KanWinPosWidth, w->KanWinPosHeight),
               c.erwartet);
      f->hide();
    }

    // Percentages outside 5..95 are brought back when the window opens and
    // split the chart area.
    w->KanWinPosLeft = passt.x();
    w->KanWinPosTop = passt.y();
    w->KanWinPosWidth = passt.width();
    w->KanWinPosHeight = passt.height();
    // In order: stored shares, then expected shares. 0 and -7 rise to 5, 150 drops to 95, and 30
    // and 50 stay as they are.
    for (auto [hor, ver, horNeu, verNeu] :
         {std::array{0, 150, 5, 95}, std::array{-7, 30, 5, 30}, std::array{50, 50, 50, 50}}) {
      w->KanHorWinPosTeiler = hor;
      w->KanVerWinPosTeiler = ver;
      m.KanalstatistikZeigen(w);
      QCOMPARE(w->KanHorWinPosTeiler, horNeu);
      QCOMPARE(w->KanVerWinPosTeiler, verNeu);
      // KanHorWinPosTeiler is a share of height, the lower area within the whole chart panel;
      // KanVerWinPosTeiler is a share of width, the specials within that lower area.
      const double unten = 100.0 * f->BSonderSplitter->height() / f->KanalPanel->height();
      const double rechts = 100.0 * f->SonderPanel->width() / f->BSonderSplitter->width();
      // The splitters keep their panels a few pixels wide even at 5 %.
      QVERIFY2(std::abs(unten - horNeu) < 6, qPrintable(QString::number(unten)));
      QVERIFY2(std::abs(rechts - verNeu) < 6, qPrintable(QString::number(rechts)));
      f->hide();
    }

    // Moving a splitter stores the new share; the timer stores where the
    // window is, without marking the competition modified.
    m.KanalstatistikZeigen(w);
    w->modified = false;
    f->ABSplitter->setSizes({200, 40});
    // setSizes does not emit splitterMoved, so the handler is called by hand.
    f->ABSplitterMoved();
    // Integer arithmetic that rounds down: a lower area of 60 in a panel of 240 gives (6000 - 50)
    // / 240 = 24, not 25. The comparison after resizing therefore allows a small difference.
    QCOMPARE(w->KanHorWinPosTeiler,
             (f->BSonderSplitter->height() * 100 - 50) / f->KanalPanel->height());
    // Resizing keeps the shares and draws anew.
    const int teiler = w->KanHorWinPosTeiler;
    const int gezeichnet = f->Zeichnungen;
    f->resize(640, 460);
    QCoreApplication::processEvents();
    QVERIFY(f->Zeichnungen > gezeichnet);
    QVERIFY(std::abs(100 * f->BSonderSplitter->height() / f->KanalPanel->height() - teiler) < 3);
    QCOMPARE(w->KanHorWinPosTeiler, teiler);
    f->move(130, 90);
    f->WinPosTimerTimer();
    QCOMPARE(w->KanWinPosLeft, 130);
    QCOMPARE(w->KanWinPosTop, 90);
    // The flag was cleared before the splitter was moved, so this covers the new share as well as
    // the new position.
    QVERIFY(!w->modified);
    f->hide();
  }

  void reopensAfterLoadAndHidesOnTeardown() {
    const QString datei = WettbewerbDatei(QStringLiteral("r.wtb"), QStringLiteral("R"), 10);
    {
      // The block destroys the first form before the second one loads the file. The window is
      // still open at the time of saving, and that is the state under test.
      TMainForm m;
      m.WettbewerbAufbauen(U(datei));
      m.DispTimerTimer();
      m.KanalstatistikItem->trigger();
      QCOMPARE(GetAktWettPtr()->KanWinAktiv, 1);
      QVERIFY(m.Sichern(3));
    }
    TMainForm m;
    m.DispTimer->stop();
    m.WettbewerbAufbauen(U(datei));
    WettbewerbType* w = GetAktWettPtr();
    TKanalStatFenster* f = GetKanalStatFenster();
    // 2 means the window was open when the file was saved and is waiting to be shown. The next
    // tick opens it and sets 1. The timer is stopped above so that no tick does this early.
    QCOMPARE(w->KanWinAktiv, 2);
    QVERIFY(!f->isVisible());
    m.DispTimerTimer();
    QCOMPARE(w->KanWinAktiv, 1);
    QVERIFY(f->isVisible());
    QCOMPARE(f->GetWettbewerb(), w);

    // Closing the competition hides the window and lets go of it.
    w->modified = false;
    QVERIFY(m.WettbewerbAufraeumen());
    QVERIFY(!f->isVisible());
    QCOMPARE(f->GetWettbewerb(), static_cast<WettbewerbType*>(nullptr));
    f->WinPosTimerTimer(); // nothing left to touch

    // A competition replaced without its teardown is let go of as well, by
    // the window and by the page in the preview.
    m.WettbewerbAufbauen(U(datei));
    m.KanalstatistikZeigen(GetAktWettPtr());
    m.KanalstatistikDruckenItem->trigger();
    // The window and the preview both still refer to the old competition here. Neither may touch
    // it again, whether through the position timer or by drawing the page.
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("r2.wtb"), QStringLiteral("R2"), 4)));
    QVERIFY(!f->isVisible());
    QCOMPARE(f->GetWettbewerb(), static_cast<WettbewerbType*>(nullptr));
    f->WinPosTimerTimer();
    // A canvas that records text stands in for the printer; no recorded text means the page found
    // no competition to print.
    AufzeichnungsCanvas seite(707, 1000);
    f->DruckClient.ZeichneSeite(seite, 707, 1000);
    QVERIFY(seite.Texte().empty());
    GetPreviewForm()->ReDraw();
    GetPreviewForm()->OkButton->click();
  }

  void emptyCompetitionShowsAxesOnly() {
    TMainForm m;
    m.WettbewerbAufbauen(U(Pfad(QStringLiteral("dateien/gibtesnicht.wtb")))); // a new one
    WettbewerbType* w = GetAktWettPtr();
    QVERIFY(w);
    w->AnzDurchgaenge = 0;
    w->AnzVorrunden = 0;
    m.KanalstatistikZeigen(w);
    TKanalStatFenster* f = GetKanalStatFenster();
    QVERIFY(f->isVisible());
    QCOMPARE(TDataKanalForm::GetKanaeleMax(w), 0);
    for (const KanalBildPanel* p : {f->APanel, f->BPanel, f->SonderPanel}) {
      const QImage b = p->Bild.copy(0, 0, p->width(), p->height());
      for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
          const QRgb c = b.pixel(x, y);
          // Equal red, green and blue is a grey, so axes, labels and background pass while a red
          // or green bar fails.
          QVERIFY(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c)); // no bar anywhere
        }
    }
    m.KanalstatistikDruckenItem->trigger();
    QVERIFY(GetPreviewForm()->isVisible());
    GetPreviewForm()->OkButton->click();
    f->hide();
  }

  void previewPrintsThePage() {
    TMainForm m;
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("v.wtb"), QStringLiteral("V"), 30)));
    KanaeleMischen(*GetAktWettPtr());
    m.KanalstatistikDruckenItem->trigger();
    TPreviewForm* p = GetPreviewForm();
    QVERIFY(p && p->isVisible());
    QCOMPARE(p->windowTitle(), QStringLiteral("Kanalstatistik drucken"));
    QCOMPARE(p->AktClient, 3);
    QCOMPARE(p->PrinterOrientation, 2);
    // The statistics fit on a single page, so there is nothing to turn to and no page label.
    QVERIFY(!p->WeiterButton->isEnabled());
    QVERIFY(p->AusdruckSeiteLabel->text().isEmpty());
    QVERIFY(!GetAktWettPtr()->Scalable);
    Bild(p, QStringLiteral("kanalstatistik_vorschau"));

    const QString pdf = Pfad(QStringLiteral("dateien/kanal.pdf"));
    QVERIFY(p->SpeicherePdf(pdf));
    QVERIFY(QFile::exists(pdf));
    // Keeps a copy for viewing when the variable names a folder. QFile::copy does not overwrite,
    // so a PDF already there stays as it is.
    if (const QByteArray ordner = qgetenv("AVISCOR_BILDER"); !ordner.isEmpty())
      QFile::copy(pdf, QString::fromUtf8(ordner) + QStringLiteral("/kanalstatistik.pdf"));
    p->OkButton->click();
  }
};

AVISCOR_UI_TEST_MAIN(TestKanalstatistik)
#include "tst_kanalstatistik.moc"
