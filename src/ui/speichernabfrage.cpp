/*
 * Asks what to do with unsaved competitions and blocks the caller until there is an answer. The
 * caller sets texts and position with SetDateiInfo and SetWinPos, then calls Abfragen, which runs
 * a local event loop while Status is SPEICHERN_WARTEN. The buttons set their answer through
 * Antwort; closeEvent and reject turn a pending question into SPEICHERN_ABBRUCH.
 */
#include "speichernabfrage.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "persistence/sichern.h"

TSpeichernAbfrageForm::TSpeichernAbfrageForm(QWidget* Parent)
    : QDialog(Parent), Status(SPEICHERN_RUHE) {
  setObjectName(QStringLiteral("SpeichernAbfrageForm"));
  setWindowTitle(QStringLiteral("Wettbewerb speichern"));
  auto* layout = new QVBoxLayout(this);
  NameLabel = new QLabel(this);
  DatumLabel = new QLabel(this);
  HinweisLabel = new QLabel(QStringLiteral("wurde noch nicht gespeichert!"), this);
  for (QLabel* l : {NameLabel, DatumLabel, HinweisLabel})
    layout->addWidget(l);
  layout->addSpacing(12);
  auto* knoepfe = new QHBoxLayout;
  SpeichernButton = new QPushButton(QStringLiteral("&Speichern"), this);
  AlleSpeichernButton = new QPushButton(QStringLiteral("&Alle speichern"), this);
  NichtSpeichernButton = new QPushButton(QStringLiteral("&Nicht speichern"), this);
  KeinenSpeichernButton = new QPushButton(QStringLiteral("&Keinen speichern"), this);
  FortsetzenButton = new QPushButton(QStringLiteral("Programm &fortsetzen"), this);
  for (QPushButton* b : {SpeichernButton, AlleSpeichernButton, NichtSpeichernButton,
                         KeinenSpeichernButton, FortsetzenButton}) {
    // Buttons in a dialog are auto-default and would take over the Enter key when focused;
    // switched off, the default set below stays the only one.
    b->setAutoDefault(false);
    knoepfe->addWidget(b);
  }
  SpeichernButton->setDefault(true);
  layout->addLayout(knoepfe);
  connect(SpeichernButton, &QPushButton::clicked, this, [this] { SpeichernButtonClick(); });
  connect(AlleSpeichernButton, &QPushButton::clicked, this, [this] { AlleSpeichernButtonClick(); });
  connect(NichtSpeichernButton, &QPushButton::clicked, this,
          [this] { NichtSpeichernButtonClick(); });
  connect(KeinenSpeichernButton, &QPushButton::clicked, this,
          [this] { KeinenSpeichernButtonClick(); });
  connect(FortsetzenButton, &QPushButton::clicked, this, [this] { FortsetzenButtonClick(); });
  // Starts with one file, so the two buttons for several files are disabled until a caller reports
  // more.
  SetDateiInfo(u"", u"", 1);
}

// The commas join the three labels into one sentence: the name "Pokal" shows as "Pokal,", followed
// by the date line and the fixed hint.
void TSpeichernAbfrageForm::SetDateiInfo(const u16& WettName, const u16& WettDatum, int AnzDat) {
  WettbewerbName = WettName;
  WettbewerbDatum = WettDatum;
  AnzahlDateien = AnzDat;
  NameLabel->setText(QString::fromStdU16String(WettName) + QLatin1Char(','));
  DatumLabel->setText(QStringLiteral("durchgeführt am ") + QString::fromStdU16String(WettDatum) +
                      QLatin1Char(','));
  AlleSpeichernButton->setEnabled(AnzDat > 1);
  KeinenSpeichernButton->setEnabled(AnzDat > 1);
}

void TSpeichernAbfrageForm::SetWinPos(int WLeft, int WTop, int WHeight, int WWidth) {
  WinPosLeft = WLeft;
  WinPosTop = WTop;
  WinPosHeight = WHeight;
  WinPosWidth = WWidth;
}

// Sizes the dialog to its content first, so that a dimension not requested keeps its natural
// value: width 500 with height -1 gives 500 by the fitted height.
int TSpeichernAbfrageForm::Abfragen() {
  adjustSize();
  QPoint ort = pos();
  if (WinPosLeft > 0) ort.setX(WinPosLeft);
  if (WinPosTop > 0) ort.setY(WinPosTop);
  move(ort);
  if (WinPosWidth > 0 || WinPosHeight > 0)
    resize(WinPosWidth > 0 ? WinPosWidth : width(), WinPosHeight > 0 ? WinPosHeight : height());
  // Must be set before the dialog is shown: the loop below runs only in this state, and closing
  // the window counts as cancel only in this state.
  Status = SPEICHERN_WARTEN;
  // The rest of the program waits for the answer: nothing else may close or
  // change the competition meanwhile.
  setWindowModality(Qt::ApplicationModal);
  show();
  raise();
  activateWindow();
  QEventLoop warten;
  while (Status == SPEICHERN_WARTEN)
    warten.processEvents(QEventLoop::WaitForMoreEvents);
  hide();
  return Status;
}

// The new Status is what ends the loop in Abfragen, which then returns it.
void TSpeichernAbfrageForm::Antwort(int NeuerStatus) {
  Status = NeuerStatus;
  hide();
}

void TSpeichernAbfrageForm::SpeichernButtonClick() {
  Antwort(SPEICHERN_JA);
}
void TSpeichernAbfrageForm::AlleSpeichernButtonClick() {
  Antwort(SPEICHERN_ALLE);
}
void TSpeichernAbfrageForm::NichtSpeichernButtonClick() {
  Antwort(SPEICHERN_NEIN);
}
void TSpeichernAbfrageForm::KeinenSpeichernButtonClick() {
  Antwort(SPEICHERN_KEINEN);
}
void TSpeichernAbfrageForm::FortsetzenButtonClick() {
  Antwort(SPEICHERN_ABBRUCH);
}

void TSpeichernAbfrageForm::closeEvent(QCloseEvent* Event) {
  // An answer already given is not overwritten by closing the window afterwards.
  if (Status == SPEICHERN_WARTEN) Status = SPEICHERN_ABBRUCH;
  Event->accept();
}

// The Escape key ends up here. Without setting Status the dialog would vanish while Abfragen went
// on waiting.
void TSpeichernAbfrageForm::reject() {
  if (Status == SPEICHERN_WARTEN) Status = SPEICHERN_ABBRUCH;
  hide();
}
