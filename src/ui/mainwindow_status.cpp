// The main window's status bar (save lamp, order and round, rule, number of
// participants, progress of a running flight-order computation) and the
// timers that drive the display, the score capture, that computation and the
// recovery copy.

#include "mainwindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

#include "bilder.h"
#include "foundation/displaysizes.h"
#include "foundation/l_calend.h"
#include "gridhooks.h"
#include "mainwindow_text.h"
#include "mannschaftgrid.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "scoring/sortdata.h"
#include "teilnehmergrid.h"
#include "wertunggrid.h"

namespace {

// Name of a list order as the status bar shows it; empty for the others.
u16 SortName(int Sort) {
  switch (Sort) {
  case SORT_MELDUNG:
    return u"Meldung";
  case SORT_STARTNR:
    return u"Startnr";
  case SORT_NAME:
    return u"Name";
  case SORT_STARTFOLGE:
    return u"Startfolge";
  case SORT_PLATZ:
    return u"Platz";
  case SORT_TEAM:
    return u"Team";
  default:
    return u"";
  }
}

} // namespace

// Must run before the first timer tick: RedrawStatusBar and StatusBarFortschritt use the panels
// and the progress bar without a null check.
void TMainForm::StatusBarAufbauen() {
  auto* leiste = new QWidget(this);
  auto* layout = new QHBoxLayout(leiste);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  // Base widths, passed through GetFontFactor before use. The loop below indexes this array by
  // panel, so it needs an entry for each one. The last panel gets neither a fixed nor a minimum
  // width; its stretch factor decides.
  const std::array<int, 5> breite = {19, 160, 140, 70, 50};
  for (std::size_t i = 0; i < StatusPanel.size(); ++i) {
    auto* panel = new QLabel(leiste);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    const int b = GetFontFactor(breite[i]);
    if (i == 0) {
      panel->setFixedWidth(b + 4);
      panel->setAlignment(Qt::AlignCenter);
    } else if (i + 1 < StatusPanel.size()) {
      panel->setMinimumWidth(b);
    }
    StatusPanel[i] = panel;
  }
  // The last panel is held back here so that the progress bar stands between it and the panel
  // before it.
  for (std::size_t i = 0; i + 1 < StatusPanel.size(); ++i)
    layout->addWidget(StatusPanel[i]);
  ProgressBar = new QProgressBar(leiste);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  // The scale is hundredths of a percent, the unit StatusBarFortschritt works in: 5000 is a
  // half-filled bar.
  ProgressBar->setRange(0, 10000);
  ProgressBar->setValue(0);
  ProgressBar->setTextVisible(false);
  ProgressBar->setFixedWidth(GetFontFactor(160));
  ProgressBar->setVisible(false);
  layout->addWidget(ProgressBar);
  // The last panel takes what is left of the bar.
  layout->addWidget(StatusPanel[4], 1);
  StatusPanel[4]->setText(versionText_);
  statusBar()->addWidget(leiste, 1);
  statusBar()->setSizeGripEnabled(true);
}

// Unsaved changes (1) win over a missing backup (2), which counts only while WettbewerbParFileEnbl
// is set. No competition gives 0, the same as one with nothing open.
int TMainForm::StatusLampenZustand() const {
  const WettbewerbType* w = GetAktWettPtr();
  if (!w) return 0;
  if (w->modified) return 1;
  if (w->WettbewerbParFileEnbl && !w->BackUpSaved) return 2;
  return 0;
}

void TMainForm::RedrawStatusBar() {
  WettbewerbType* w = GetAktWettPtr();
  const int lampe = StatusLampenZustand();
  // The property holds the state plus one, because a property not yet set reads as 0. The first
  // call with state 0 thus compares 0 with 1 and still sets the picture; later calls make a new
  // one only when the state changes.
  if (StatusPanel[0]->property("lampe").toInt() != lampe + 1) {
    StatusPanel[0]->setPixmap(StatusLampenBild(lampe, GetFontFactor(14)));
    StatusPanel[0]->setProperty("lampe", lampe + 1);
  }
  // The default for p2 serves both a competition without a rule and no competition at all; p1
  // stays empty in the latter case.
  QString p1, p2 = QStringLiteral("keine Regel"), p3;
  if (w) {
    p1 = Q(SortName(TSortDataForm::GetSort(w, AktuellerTab())) + u"    " +
           TDataWettbewerbForm::GetDurchgangBezeichner(w, w->DurchgangNr, false, true));
    if (w->RegelPtr) p2 = Q(w->RegelPtr->Name);
    p3 = QStringLiteral("Teiln.: %1")
             .arg(TDataTeilnehmerForm::GetAnzTeilnehmer(w->TeilnehmerRootPtr));
    // Only the name without its folder goes into the title. A competition that has no file yet
    // shows empty brackets.
    const QString datei = QFileInfo(Q(w->WettbewerbFileNamen[0])).fileName();
    setWindowTitle(Q(w->Name) + QLatin1Char(' ') + Q(L_CALEND_GetDateString(&w->Datum)) +
                   QStringLiteral(" (") + datei + QLatin1Char(')'));
  } else {
    p3 = QStringLiteral("Teiln.: 0");
    // Without a competition the title must not keep naming the one closed.
    setWindowTitle(QStringLiteral("Aviscor"));
  }
  if (StatusPanel[1]->text() != p1) StatusPanel[1]->setText(p1);
  if (StatusPanel[2]->text() != p2) StatusPanel[2]->setText(p2);
  if (StatusPanel[3]->text() != p3) StatusPanel[3]->setText(p3);
}

// Chooses what the last panel says, by rank: first the round-by-round computation, then the start
// order progress, and only when neither runs the recovery error or the version. Both the 5 ms
// timer and the recovery timer come through here, so the text is worked out afresh on each call.
void TMainForm::StatusBarFortschritt() {
  // A recovery copy that cannot be written is worth more than the version.
  QString text = wiederherstellungFehler_.isEmpty()
                     ? versionText_
                     : QStringLiteral("     ") + wiederherstellungFehler_;
  // Negative means that nothing is running and hides the bar; 0 shows it empty.
  int balken = -1;
  int durchgangNr = 0, aktDurchgang = 0, aktFortschritt = 0, anzDurchgang = 0;
  if (Flugreihenfolge.GetFortschrittTeilnehmerErmitteln)
    Flugreihenfolge.GetFortschrittTeilnehmerErmitteln(durchgangNr, aktDurchgang, aktFortschritt,
                                                      anzDurchgang);
  if (aktDurchgang > 0) {
    text = QStringLiteral("Durchgang: %1 - %2 %").arg(aktDurchgang).arg(aktFortschritt);
    // aktDurchgang counts from 1, so the 100 taken off leaves the rounds already finished. Round 2
    // of 4 at 50 % gives (200 + 50 - 100) * 100 / 4 = 3750, which is 37.5 % of the bar.
    balken =
        anzDurchgang > 0 ? (aktDurchgang * 100 + aktFortschritt - 100) * 100 / anzDurchgang : 0;
  } else {
    int state = 0, progress = 0, maximum = 0;
    if (Flugreihenfolge.GetProgressStartreihenfolge)
      Flugreihenfolge.GetProgressStartreihenfolge(state, progress, maximum);
    if (state != 0) {
      text = QStringLiteral("%1 %").arg(maximum > 0 ? progress * 100 / maximum : 0);
      if (Flugreihenfolge.FortschrittText) {
        const std::u16string was = Flugreihenfolge.FortschrittText();
        if (!was.empty()) text += QStringLiteral(" – ") + QString::fromStdU16String(was);
      }
      // Same scale as above, finer than the whole percent in the text: 1 of 3 reads "33 %" and
      // sets the bar to 3333. A maximum of 0 gives an empty bar instead of a division by zero.
      balken = maximum > 0 ? progress * 10000 / maximum : 0;
    }
  }
  if (StatusPanel[4]->text() != text) StatusPanel[4]->setText(text);
  if (balken < 0) {
    // isHidden() asks about the bar itself. isVisible() would also be false while the main window
    // is not shown, and the bar would then not be switched off.
    if (!ProgressBar->isHidden()) ProgressBar->setVisible(false);
  } else {
    // QProgressBar ignores a value outside its range, so a count past its maximum is cut to a full
    // bar.
    ProgressBar->setValue(std::clamp(balken, 0, 10000));
    if (ProgressBar->isHidden()) ProgressBar->setVisible(true);
  }
}

// The timers are children of the window and tick in its event loop, so a handler that takes long
// holds up typing and drawing. They start only after all of them are connected.
void TMainForm::TimerAufbauen() {
  DispTimer = new QTimer(this);
  DispTimer->setInterval(500);
  connect(DispTimer, &QTimer::timeout, this, [this] { DispTimerTimer(); });
  WertungCaptureTimer = new QTimer(this);
  WertungCaptureTimer->setInterval(100);
  connect(WertungCaptureTimer, &QTimer::timeout, this, [this] { WertungCaptureTimerTimer(); });
  SortierHandleTimer = new QTimer(this);
  // Short, because the computation advances only in the slices that SortierHandleTimerTimer hands
  // it between other events.
  SortierHandleTimer->setInterval(5);
  connect(SortierHandleTimer, &QTimer::timeout, this, [this] { SortierHandleTimerTimer(); });
  // Each tick is cheap: a copy is put together only when due and changed
  // (about 10 ms for 300 pilots), and written by a thread of its own.
  WiederherstellungTimer = new QTimer(this);
  WiederherstellungTimer->setInterval(1000);
  connect(WiederherstellungTimer, &QTimer::timeout, this,
          [this] { WiederherstellungTimerTimer(); });
  DispTimer->start();
  WertungCaptureTimer->start();
  SortierHandleTimer->start();
  WiederherstellungTimer->start();
}

void TMainForm::DispTimerTimer() {
  GridUmgebung_->Disp.GetSpaltenIdx();
  MenueZustandAnzeige();
  // A cell on which Enter was pressed is completed on its own tab only; the
  // pending mark lives with the grid that took the key.
  if (AktuellerTab() == TAB_TEILNEHMER) {
    // The cast gives null when the tab has no content yet or holds another widget; the tick is
    // then skipped.
    if (auto* t = qobject_cast<TeilnehmerGridWidget*>(TabInhalt(TAB_TEILNEHMER))) t->anzeigeTakt();
  } else if (AktuellerTab() == TAB_MANNSCHAFT) {
    if (auto* m = qobject_cast<MannschaftGridWidget*>(TabInhalt(TAB_MANNSCHAFT))) m->anzeigeTakt();
  }
  if (WettbewerbType* w = GetAktWettPtr(); w && w->KanWinAktiv == 2) {
    // 2 is a request that is served once. It is set back to 1 before the call, so the next tick
    // does not show the statistics again.
    w->KanWinAktiv = 1;
    if (KanalstatistikZeigen) KanalstatistikZeigen(w);
  }
  RedrawStatusBar();
}

void TMainForm::WertungCaptureTimerTimer() {
  // Scores are captured only while the scoring tab is in front; this timer keeps running and does
  // nothing on the other tabs.
  if (!isVisible() || AktuellerTab() != TAB_WERTUNG) return;
  if (auto* a = qobject_cast<WertungGridWidget*>(Anzeige(TAB_WERTUNG))) a->erfassungsTakt();
}

void TMainForm::SortierHandleTimerTimer() {
  WettbewerbType* w = GetAktWettPtr();
  if (w && Flugreihenfolge.HandleTeilnehmerErmitteln) {
    // The first call asks whether there is work. If so, 201 more follow in the same tick, up to
    // 202 in all, without looking at their results, so the function must bear calls after its work
    // has ended.
    if (Flugreihenfolge.HandleTeilnehmerErmitteln(w) != 0)
      for (int i = 0; i < 201; ++i)
        Flugreihenfolge.HandleTeilnehmerErmitteln(w);
    // The answer must be true only once per computation, since each true marks the competition
    // changed and completes another change. That is done before the lists are sorted and the
    // window is repainted.
    if (Flugreihenfolge.DoneTeilnehmerErmitteln && Flugreihenfolge.DoneTeilnehmerErmitteln(w)) {
      AenderungAbschliessen(u"Startreihenfolge ausgezählt (altes Verfahren)");
      TSortDataForm::SortAll(w);
      RePaintMainForm();
    }
  }
  // Outside the condition, so that the display also returns to normal when the competition has
  // been closed.
  StatusBarFortschritt();
}
