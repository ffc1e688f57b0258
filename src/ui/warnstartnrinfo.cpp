/*
 * Tells the user that some rounds have no flight order yet and offers to cancel, compute it now or
 * go on. Callers set the three enable flags and then show the window; showEvent turns the flags
 * into button states. Each button hides the window, and the compute button also emits
 * StartreihenfolgeErmitteln, which HinweisVorListenausgabe connects to the main window's
 * StandardverfahrenItem.
 */
#include "warnstartnrinfo.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "mainwindow.h"
#include "model/datawettbewerb.h"

TStartReihenfolgeNichtErmitteltForm::TStartReihenfolgeNichtErmitteltForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("InfoStartNr"));
  setWindowTitle(QStringLiteral("Startreihenfolge"));
  auto* layout = new QVBoxLayout(this);
  auto* hinweis = new QLabel(QStringLiteral("Hinweis!"), this);
  QFont fett = hinweis->font();
  fett.setBold(true);
  hinweis->setFont(fett);
  layout->addWidget(hinweis);
  for (const char16_t* zeile :
       {u"Für einige Durchgänge ist die Startreihenfolge noch nicht",
        u"festgelegt! Vor der Ausgabe von Start- oder Wertungs-",
        u"listen sowie vor der Eingabe von Wertungen muss die", u"Startreihenfolge bekannt sein!"})
    layout->addWidget(new QLabel(QString::fromStdU16String(zeile), this));

  auto* knoepfe = new QHBoxLayout;
  AbbruchButton = new QPushButton(QStringLiteral("Abbruch"), this);
  SortNowButton = new QPushButton(QStringLiteral("Startreihenfolge jetzt ermitteln"), this);
  NextButton = new QPushButton(QStringLiteral("Weiter ohne Startreihenfolge"), this);
  knoepfe->addWidget(AbbruchButton);
  knoepfe->addWidget(SortNowButton);
  knoepfe->addWidget(NextButton);
  layout->addLayout(knoepfe);

  connect(AbbruchButton, &QPushButton::clicked, this, &QDialog::hide);
  connect(NextButton, &QPushButton::clicked, this, &QDialog::hide);
  connect(SortNowButton, &QPushButton::clicked, this, [this] {
    // Hidden first, so the hint is gone before a connected slot opens a window of its own.
    hide();
    emit StartreihenfolgeErmitteln();
  });
}

void TStartReihenfolgeNichtErmitteltForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous events come from the window system, for instance after minimising; position and
  // buttons then stay as they are.
  if (event->spontaneous()) return;
  if (const QScreen* s = screen()) {
    const QRect g = s->availableGeometry();
    move(g.left() + (g.width() - frameGeometry().width()) / 2, g.top() + g.height() / 3);
  }
  // Computing a flight order needs a current competition, whatever the flag says.
  const bool jetzt = FlagEnableSortNowButton && GetAktWettPtr() != nullptr;
  SortNowButton->setEnabled(jetzt);
  NextButton->setEnabled(FlagEnableNextButton);
  // The frameless window has no close button, so one button must stay usable. If only computing
  // was allowed and no competition is open, Abbruch is enabled even with its flag off.
  AbbruchButton->setEnabled(FlagEnableAbbruchButton || (!jetzt && !FlagEnableNextButton));
}

void HinweisVorListenausgabe(TMainForm& Haupt) {
  static QPointer<TStartReihenfolgeNichtErmitteltForm> hinweis;
  // The signal is connected only when the window is created, so repeated calls do not make one
  // click trigger the action several times. If the main window has deleted the hint, a new one is
  // built.
  if (!hinweis) {
    hinweis = new TStartReihenfolgeNichtErmitteltForm(&Haupt);
    QObject::connect(hinweis, &TStartReihenfolgeNichtErmitteltForm::StartreihenfolgeErmitteln,
                     &Haupt, [&Haupt] {
                       if (Haupt.StandardverfahrenItem) Haupt.StandardverfahrenItem->trigger();
                     });
  }
  // The flags must be set before show(), because showEvent reads them.
  hinweis->EnableAbbruchButton(true);
  hinweis->EnableSortNowButton(true);
  hinweis->EnableNextButton(false);
  hinweis->show();
}
