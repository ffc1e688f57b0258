#include "welcomewindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include "bilder.h"
#include "infoform.h"
#include "mainwindow.h"

// Keeps the first word and spells out a leading V, so a text starting with "V1.2 " gives "Version
// 1.2".
u16 TWelcomeWindowForm::VersionAusText(const u16& VersionText) {
  u16 wort = L_STR_GetStrUntilBlank(L_STR_Unblank(VersionText));
  if (!wort.empty() && wort.front() == u'V') wort = u"Version " + wort.substr(1);
  return wort;
}

// Keeps what follows the last dot, without the closing bracket: "x.y.1999)" gives "1999". A text
// with no dot is used whole.
u16 TWelcomeWindowForm::JahrAusText(const u16& VersionText) {
  const std::size_t punkt = VersionText.rfind(u'.');
  u16 jahr = punkt == u16::npos ? VersionText : VersionText.substr(punkt + 1);
  return L_STR_FilterChar(u')', jahr);
}

TWelcomeWindowForm::TWelcomeWindowForm(TMainForm* MainForm, QWidget* Parent)
    : QWidget(Parent, Qt::Window), mainForm_(MainForm) {
  setObjectName(QStringLiteral("WelcomeWindowForm"));
  setWindowTitle(QStringLiteral("Aviscor Auswertung von Modellflugwettbewerben"));
  setWindowIcon(ProgrammIcon());
  Image1 = new QLabel(this);
  Image1->setPixmap(WillkommensBild());
  Image1->setGeometry(0, 0, WILLKOMMEN_BREITE, WILLKOMMEN_HOEHE);
  setFixedSize(WILLKOMMEN_BREITE, WILLKOMMEN_HOEHE);

  QFont schrift = font();
  schrift.setPointSize(13);
  schrift.setBold(true);
  VersionLabel = new QLabel(QString::fromStdU16String(VersionAusText(VERSION_TEXT)), this);
  JahrLabel = new QLabel(QString::fromStdU16String(JahrAusText(VERSION_TEXT)), this);
  for (QLabel* l : {VersionLabel, JahrLabel}) {
    l->setFont(schrift);
    l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    l->adjustSize();
  }
  VersionLabel->move(WILLKOMMEN_BREITE - VersionLabel->width() - 24,
                     WILLKOMMEN_HOEHE - 2 * VersionLabel->height() - 24);
  JahrLabel->move(WILLKOMMEN_BREITE - JahrLabel->width() - 24,
                  WILLKOMMEN_HOEHE - JahrLabel->height() - 20);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  // Each stage runs as soon as the event loop has done what is waiting, not
  // after a fixed time: the window stays only as long as the start has real
  // work to do. The first waits until the window has been painted once, so
  // that it is on screen while a large competition loads.
  WelcomeTaskCount = 3;
  Timer1 = new QTimer(this);
  Timer1->setInterval(0);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TWelcomeWindowForm::StartBeginnen() {
  if (gestartet_) return;
  gestartet_ = true;
  Timer1->start();
}

void TWelcomeWindowForm::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  // A window system that never paints a window it was asked to show (another
  // workspace, a compositor that holds it back) must not hold up the start.
  QTimer::singleShot(250, this, [this] { StartBeginnen(); });
}

void TWelcomeWindowForm::paintEvent(QPaintEvent* Event) {
  QWidget::paintEvent(Event);
  StartBeginnen();
}

void TWelcomeWindowForm::Timer1Timer() {
  if (WelcomeTaskCount <= 0) return;
  // A stage may open a window of its own (a message about an unreadable
  // file, the setup dialog); the next stage waits until it has returned.
  Timer1->stop();
  switch (WelcomeTaskCount) {
  case 3:
    if (mainForm_) mainForm_->MainProgramInit();
    break;
  case 2:
    if (mainForm_) mainForm_->MainProgramLoadInit();
    break;
  case 1:
    // Gone before the main window asks anything (a recovery copy, the setup
    // of a new competition), so it never covers a question.
    hide();
    if (mainForm_) mainForm_->MainProgramStatusInit();
    break;
  default:
    break;
  }
  --WelcomeTaskCount;
  if (WelcomeTaskCount > 0) Timer1->start();
}

void TWelcomeWindowForm::closeEvent(QCloseEvent* Event) {
  // The start goes on regardless; the window hides itself at its end.
  Event->ignore();
}
