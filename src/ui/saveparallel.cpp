/*
 * Lets the user set up a second, parallel save file for the current competition. FormShow copies
 * the settings from the competition into the fields each time the dialog appears, and only
 * OkButtonClick hands them back, so Abbruch leaves the competition as it was.
 * ParalleleSicherungAnbinden creates the dialog once and opens that same object for each use of
 * the command.
 */
#include "saveparallel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dateidialoge.h"
#include "foundation/l_str.h"
#include "mainwindow.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "persistence/dateisicherung.h"
#include "persistence/sichern.h"

TSaveParallelForm::TSaveParallelForm(const TDateiDialoge& Dialoge, QWidget* Parent)
    : QDialog(Parent), dialoge_(Dialoge) {
  setObjectName(QStringLiteral("SaveParallelForm"));
  setWindowTitle(QStringLiteral("Parallele Sicherung"));
  auto* layout = new QGridLayout(this);
  SaveParallelPathCheckBox = new QCheckBox(
      QStringLiteral("paralleles Speichern von Wettbewerbsdateien auf einem zweiten Laufwerk"),
      this);
  SaveParallelPathEdit = new QLineEdit(this);
  SaveParallelPathEdit->setMinimumWidth(420);
  SelectFileButton = new QPushButton(QStringLiteral("..."), this);
  SelectFileButton->setFixedWidth(32);
  HistoryCheckBox = new QCheckBox(
      QStringLiteral("History - alle alten Dateien im parallelen Verzeichnis erhalten"), this);
  OkButton = new QPushButton(QStringLiteral("Ok"), this);
  AbbruchButton = new QPushButton(QStringLiteral("Abbruch"), this);
  layout->addWidget(SaveParallelPathCheckBox, 0, 0, 1, 2);
  layout->addWidget(SaveParallelPathEdit, 1, 0);
  layout->addWidget(SelectFileButton, 1, 1);
  layout->addWidget(HistoryCheckBox, 2, 0, 1, 2);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(OkButton);
  knoepfe->addWidget(AbbruchButton);
  HinweisLabel = new QLabel(
      QStringLiteral("Diese parallele Sicherung kam mit der geöffneten Datei und ist auf diesem "
                     "Computer noch nicht bestätigt: sie wird erst nach \"Ok\" geschrieben."),
      this);
  HinweisLabel->setWordWrap(true);
  // Stays hidden until FormShow finds a setting that still needs confirming.
  HinweisLabel->hide();
  layout->addWidget(HinweisLabel, 3, 0, 1, 2);
  layout->addLayout(knoepfe, 4, 0, 1, 2);
  // Makes Ok the button that the Enter key triggers.
  OkButton->setDefault(true);

  // The signal clicked comes from the user's clicks and not from setChecked, so code that sets the
  // box must call the handler itself, as FormShow does.
  connect(SaveParallelPathCheckBox, &QCheckBox::clicked, this,
          [this] { SaveParallelPathCheckBoxClick(); });
  connect(SelectFileButton, &QPushButton::clicked, this, [this] { SelectFileButtonClick(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(AbbruchButton, &QPushButton::clicked, this, [this] { AbbruchButtonClick(); });
}

void TSaveParallelForm::showEvent(QShowEvent* Event) {
  // The fields are filled before the base class handles the event, so entries abandoned with
  // Abbruch last time do not reappear.
  FormShow();
  QDialog::showEvent(Event);
}

void TSaveParallelForm::FormShow() {
  const WettbewerbType* w = GetAktWettPtr();
  if (!w) return;
  SaveParallelPathCheckBox->setChecked(w->WettbewerbParFileEnbl);
  HistoryCheckBox->setChecked(w->BackUpHistory);
  SaveParallelPathEdit->setText(QString::fromStdU16String(w->WettbewerbParFileName));
  // The hint needs both conditions: parallel saving is switched on, and it is not confirmed for
  // the competition's first file name. With saving switched off it stays hidden, confirmed or not.
  HinweisLabel->setVisible(w->WettbewerbParFileEnbl &&
                           !ParallelSicherungBestaetigt(w, w->WettbewerbFileNamen[0]));
  // Brings the enabled state of the fields into line with the box just set.
  SaveParallelPathCheckBoxClick();
}

void TSaveParallelForm::SaveParallelPathCheckBoxClick() {
  // Fields are only disabled, not emptied, so switching the box off and on again keeps the path
  // and the history choice.
  const bool an = SaveParallelPathCheckBox->isChecked();
  SaveParallelPathEdit->setEnabled(an);
  HistoryCheckBox->setEnabled(an);
  SelectFileButton->setEnabled(an);
}

void TSaveParallelForm::SelectFileButtonClick() {
  // The file dialog is a replaceable function; if none is set, the button does nothing.
  if (!dialoge_.Speichern) return;
  const QString name = dialoge_.Speichern(
      this, QStringLiteral("Parallele Sicherung"), SaveParallelPathEdit->text(),
      {QStringLiteral("Wettbewerbsdatei (*.wtb)"), QStringLiteral("alle Dateien (*.*)")}, nullptr);
  // An empty name means that nothing was chosen, and the path already entered is kept.
  if (!name.isEmpty()) SaveParallelPathEdit->setText(name);
}

void TSaveParallelForm::OkButtonClick() {
  // Path and history choice are passed on even when the box is off; the third argument tells
  // whether parallel saving is wanted. This is the one place where the dialog gives its settings
  // to the competition.
  ParallelSicherungUebernehmen(GetAktWettPtr(),
                               L_STR_Unblank(SaveParallelPathEdit->text().toStdU16String()),
                               SaveParallelPathCheckBox->isChecked(), HistoryCheckBox->isChecked());
  accept();
}

void TSaveParallelForm::AbbruchButtonClick() {
  reject();
}

void ParalleleSicherungAnbinden(TMainForm& Haupt) {
  TMainForm* m = &Haupt;
  m->SaveParallelForm = new TSaveParallelForm(m->DateiDialoge, m);
  m->Anbinden(m->FunctionParalleleSicherung, [m] {
    // The dialog edits the current competition, so it is not opened without one.
    if (!GetAktWettPtr()) return;
    m->SaveParallelForm->exec();
    // exec returns only once the dialog is closed. The status bar is redrawn after Ok and Abbruch
    // alike, as the result is not looked at.
    m->RedrawStatusBar();
  });
}
