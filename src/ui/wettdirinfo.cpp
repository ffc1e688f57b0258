/*
 * Shows the name of the competition file in a small modal dialog and has the main window
 * recalculate once the user confirms. The name is fetched anew at every showing, so the one
 * instance hooked to the command can be opened again and again.
 */
#include "wettdirinfo.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "mainwindow.h"
#include "persistence/wettdir.h"

TWettDirInfoForm::TWettDirInfoForm(std::function<void()> Neuberechnen, QWidget* Parent)
    : QDialog(Parent), neuberechnen_(std::move(Neuberechnen)) {
  setObjectName(QStringLiteral("WettDirForm"));
  setWindowTitle(QStringLiteral("Standardverzeichnisse und -dateien"));
  auto* layout = new QVBoxLayout(this);
  auto* zeile = new QHBoxLayout;
  WettbewerbLabel = new QLabel(QStringLiteral("Wettbewerbsdatei:"), this);
  WettbewerbNameLabel = new QLabel(this);
  WettbewerbNameLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  zeile->addWidget(WettbewerbLabel);
  zeile->addWidget(WettbewerbNameLabel, 1);
  layout->addLayout(zeile);
  OkButton = new QPushButton(QStringLiteral("&Ok"), this);
  OkButton->setDefault(true);
  layout->addWidget(OkButton, 0, Qt::AlignHCenter);
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
}

void TWettDirInfoForm::showEvent(QShowEvent* Event) {
  FormShow();
  QDialog::showEvent(Event);
}

void TWettDirInfoForm::FormShow() {
  WettbewerbNameLabel->setText(QString::fromStdU16String(WettDirForm().WettDirGetWettbewerbName()));
  // Resizing has to come before the move, which halves the new width and height: a 400 by 100
  // window on a screen centred at (960, 540) goes to (760, 490).
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->availableGeometry();
    move(s.center() - QPoint(width() / 2, height() / 2));
  }
}

void TWettDirInfoForm::OkButtonClick() {
  // Hidden first so that the window is gone while the recalculation runs; an empty callback is
  // skipped.
  hide();
  if (neuberechnen_) neuberechnen_();
  accept();
}

void VerzeichnisseAnbinden(TMainForm& Haupt) {
  TMainForm* m = &Haupt;
  // The dialog is a child of the window its callback captures, so it cannot outlive that pointer.
  m->WettDirInfoForm = new TWettDirInfoForm([m] { m->WettbewerbNeuBerechnen(); }, m);
  m->Anbinden(m->VerzeichnisseItem, [m] { m->WettDirInfoForm->exec(); });
}
