/*
 * Connects a small modal editor for start numbers to the one shared TStartNrForm, which holds the
 * list and decides which buttons are usable. Input in the window is forwarded to that object, and
 * list and buttons are then read back from it. Text changes and row selections update the buttons
 * alone, while the three editing commands and Enter also refill the list through NachAktion.
 * ZeigeStartnummernAuslassen must hand over the main window's position before showing the editor,
 * because showEvent asks for the resulting place.
 */
#include "startnrex.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "flightorder/startnrex.h"
#include "flightorder/startreihenfolge.h"
#include "mainwindow.h"
#include "model/datawettbewerb.h"

namespace {
TStartNrForm& Kern() {
  return TStartNrForm::Instanz();
}
} // namespace

TStartNrExWindow::TStartNrExWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("StartNrExForm"));
  setWindowTitle(QStringLiteral("Startnummern auslassen"));
  setWindowModality(Qt::ApplicationModal);

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Startnummer:"), this), 0, 0);
  StartNrEdit = new QLineEdit(this);
  layout->addWidget(StartNrEdit, 0, 1);
  StartNrListBox = new QListWidget(this);
  layout->addWidget(StartNrListBox, 1, 0, 1, 2);

  auto* seite = new QVBoxLayout;
  NeuButton = new QPushButton(QStringLiteral("Neu"), this);
  AendernButton = new QPushButton(QString::fromStdU16String(u"Ändern"), this);
  EntfernenButton = new QPushButton(QStringLiteral("Entfernen"), this);
  // With auto-default off on all buttons, Enter in the edit field does not press one of them;
  // eventFilter handles that key.
  for (QPushButton* b : {NeuButton, AendernButton, EntfernenButton}) {
    b->setAutoDefault(false);
    seite->addWidget(b);
  }
  seite->addStretch();
  layout->addLayout(seite, 0, 2, 2, 1);

  auto* unten = new QHBoxLayout;
  OkButton = new QPushButton(QStringLiteral("&Ok"), this);
  AbbruchButton = new QPushButton(QStringLiteral("&Abbruch"), this);
  OkButton->setAutoDefault(false);
  AbbruchButton->setAutoDefault(false);
  unten->addStretch();
  unten->addWidget(OkButton);
  unten->addWidget(AbbruchButton);
  layout->addLayout(unten, 2, 0, 1, 3);

  StartNrEdit->installEventFilter(this);
  // textChanged also fires for setText, so a number taken over from the list reaches EditChange
  // just like typed text.
  connect(StartNrEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
    Kern().EditChange(text.toStdU16String());
    KnoepfeSetzen();
  });
  connect(StartNrListBox, &QListWidget::currentRowChanged, this, [this](int zeile) {
    // Row -1 means no current row and is reported to the core as number 0.
    const QListWidgetItem* eintrag = zeile >= 0 ? StartNrListBox->item(zeile) : nullptr;
    Kern().ListeClick(eintrag ? eintrag->text().toInt() : 0);
    if (Kern().ListenAdresseGueltig) StartNrEdit->setText(eintrag->text());
    KnoepfeSetzen();
  });
  connect(NeuButton, &QPushButton::clicked, this, [this] {
    Kern().NeuClick();
    NachAktion();
  });
  connect(AendernButton, &QPushButton::clicked, this, [this] {
    Kern().AendernClick();
    NachAktion();
  });
  connect(EntfernenButton, &QPushButton::clicked, this, [this] {
    Kern().EntfernenClick();
    NachAktion();
  });
  connect(OkButton, &QPushButton::clicked, this, [this] {
    Kern().OkClick();
    // Hiding directly bypasses reject, so AbbruchClick does not run after OkClick.
    hide();
  });
  connect(AbbruchButton, &QPushButton::clicked, this, &TStartNrExWindow::reject);
}

void TStartNrExWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous events come from the window system, for instance on restoring a minimised window;
  // input in progress must survive them.
  if (event->spontaneous()) return;
  Kern().FormShow();
  move(Kern().EditorLeft(), Kern().EditorTop());
  {
    // Blocked so that clearing the field does not report an edit to the core.
    const QSignalBlocker sperre(StartNrEdit);
    StartNrEdit->clear();
  }
  ListeFuellen();
  KnoepfeSetzen();
}

bool TStartNrExWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StartNrEdit && event->type() == QEvent::KeyPress) {
    const int taste = static_cast<QKeyEvent*>(event)->key();
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
      Kern().EnterGedrueckt();
      NachAktion();
      // Returning true consumes the key, so the dialog does not process Enter a second time.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TStartNrExWindow::reject() {
  // Escape and the window's close button also arrive here, so they cancel in the core just like
  // "Abbruch".
  Kern().AbbruchClick();
  QDialog::reject();
}

void TStartNrExWindow::ListeFuellen() {
  // Without the blocker, clearing and filling would fire currentRowChanged, which could overwrite
  // the text in the edit field.
  const QSignalBlocker sperre(StartNrListBox);
  StartNrListBox->clear();
  for (int nr : Kern().ListenEintraege())
    StartNrListBox->addItem(QString::number(nr));
  StartNrListBox->setCurrentRow(-1);
}

void TStartNrExWindow::KnoepfeSetzen() {
  NeuButton->setEnabled(Kern().NeuEnabled());
  AendernButton->setEnabled(Kern().AendernEnabled());
  EntfernenButton->setEnabled(Kern().EntfernenEnabled());
}

void TStartNrExWindow::NachAktion() {
  ListeFuellen();
  // The refill leaves no row selected, so the core is given the text still in the field before the
  // button states are read.
  Kern().NachAenderung(StartNrEdit->text().toStdU16String());
  KnoepfeSetzen();
}

TStartNrExWindow* ZeigeStartnummernAuslassen(QWidget* parent) {
  if (!parent) return nullptr;
  // Restricted to direct children, so an editor belonging to a nested widget is not reused.
  auto* fenster = parent->findChild<TStartNrExWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (!fenster) fenster = new TStartNrExWindow(parent); // owned by parent
  const QPoint oben = parent->window()->frameGeometry().topLeft();
  Kern().SetWinPosOfMainForm(oben.x(), oben.y());
  fenster->show();
  fenster->raise();
  fenster->activateWindow();
  return fenster;
}

void StartnummernAnbinden(TMainForm& Haupt) {
  TMainForm* m = &Haupt;
  m->Anbinden(m->StartnummernAuslassenItem, [m] { ZeigeStartnummernAuslassen(m); });
  m->Anbinden(m->StartnummernAufrueckenItem, [m] {
    // The change is named before the command that makes it runs.
    m->AenderungBenennen(u"Startnummern aufgerückt");
    StartnummernAufrueckenBefehl(GetAktWettPtr());
  });
}
