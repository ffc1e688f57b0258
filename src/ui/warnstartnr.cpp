/*
 * Shows the core's progress warning as a painted picture above three choices for repeating it, and
 * hands the answer back. InstalliereWarnStartNr registers a callback with the core, which calls
 * Zeigen to read the current text and colours and open the window. Showing does not block the
 * caller: the answer arrives later through Bestaetigen or Abbrechen.
 */
#include "warnstartnr.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "model/warnstartnr.h"

namespace {
constexpr int kZeilenAbstand = 24;
constexpr int kRand = 12;
} // namespace

TWarnStartNrWindow::TWarnStartNrWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("WarnStartNrForm"));
  setWindowTitle(QStringLiteral("WARNUNG"));
  // The user answers before working on: the pending function waits for it.
  setWindowModality(Qt::ApplicationModal);

  auto* layout = new QVBoxLayout(this);
  bild_ = new QLabel(this);
  layout->addWidget(bild_);

  auto* gruppe = new QGroupBox(QStringLiteral("Diese Warnung ..."), this);
  auto* gruppeLayout = new QVBoxLayout(gruppe);
  const char16_t* texte[] = {u"... weiterhin zeigen.",
                             u"... erst nach Fortschritt im Wettbewerb ggf. wieder zeigen.",
                             u"... in diesem Wettbewerb nicht mehr zeigen."};
  auto* knoepfe = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    WiederholungRadio[i] = new QRadioButton(QString::fromStdU16String(texte[i]), gruppe);
    // The index must match the order of TWarnStartNrForm::Wiederholung, because OkButtonClick
    // casts it to that type.
    knoepfe->addButton(WiederholungRadio[i], i);
    gruppeLayout->addWidget(WiederholungRadio[i]);
  }
  WiederholungRadio[0]->setChecked(true);
  layout->addWidget(gruppe);

  auto* zeile = new QHBoxLayout;
  AbbruchButton = new QPushButton(QStringLiteral("Abbruch"), this);
  OkButton = new QPushButton(QStringLiteral("Ok"), this);
  zeile->addWidget(AbbruchButton);
  zeile->addStretch();
  zeile->addWidget(OkButton);
  layout->addLayout(zeile);

  connect(AbbruchButton, &QPushButton::clicked, this, &TWarnStartNrWindow::reject);
  connect(OkButton, &QPushButton::clicked, this, &TWarnStartNrWindow::OkButtonClick);
}

void TWarnStartNrWindow::Zeigen() {
  const TWarnStartNrForm::Anzeige a = TWarnStartNrForm::Instanz().GetAnzeige();
  rot_ = a.Rot;
  zeilen_.clear();
  for (const auto& z : a.Zeilen)
    zeilen_ << QString::fromStdU16String(z);
  AbbruchButton->setText(QString::fromStdU16String(a.AbbruchText));
  OkButton->setText(QString::fromStdU16String(a.OkText));
  // The window is reused, so the choice from the previous warning is reset.
  WiederholungRadio[0]->setChecked(true);

  QFont schrift = font();
  schrift.setPointSize(12);
  const QFontMetrics fm(schrift);
  int breite = 400;
  for (const QString& z : zeilen_)
    breite = std::max(breite, fm.horizontalAdvance(z));
  const qreal dpr = devicePixelRatioF();
  // Three lines give a height of 3 * 24 + 2 * 12 = 96, and the width is at least 400 + 24 = 424.
  // The size is multiplied by the screen's pixel ratio for sharp text, while painting below still
  // uses the unscaled units.
  QPixmap bild(
      QSize(breite + 2 * kRand, static_cast<int>(zeilen_.size()) * kZeilenAbstand + 2 * kRand) *
      dpr);
  bild.setDevicePixelRatio(dpr);
  bild.fill(rot_ ? Qt::red : Qt::white);
  {
    // The inner block ends the painter before the pixmap is given to the label.
    QPainter p(&bild);
    p.setFont(schrift);
    p.setPen(rot_ ? Qt::white : Qt::black);
    // drawText takes the baseline as y, so the ascent is added to keep the first line below the
    // margin.
    int y = kRand + fm.ascent();
    for (const QString& z : zeilen_) {
      p.drawText(kRand, y, z);
      y += kZeilenAbstand;
    }
  }
  bild_->setPixmap(bild);
  adjustSize();

  // Centred horizontally, at a third of the screen height.
  if (const QScreen* s = screen()) {
    const QRect g = s->availableGeometry();
    move(g.left() + (g.width() - frameGeometry().width()) / 2, g.top() + g.height() / 3);
  }
  show();
  raise();
  activateWindow();
}

void TWarnStartNrWindow::OkButtonClick() {
  int auswahl = 0;
  for (int i = 0; i < 3; ++i)
    if (WiederholungRadio[i]->isChecked()) auswahl = i;
  // Hidden before the answer is reported: if the core showed a new warning from within
  // Bestaetigen, hiding afterwards would close it.
  hide();
  TWarnStartNrForm::Instanz().Bestaetigen(static_cast<TWarnStartNrForm::Wiederholung>(auswahl));
}

// Escape and closing the window end up here as well as the Abbruch button, so the core hears of a
// cancel in these cases too.
void TWarnStartNrWindow::reject() {
  hide();
  TWarnStartNrForm::Instanz().Abbrechen();
  QDialog::reject();
}

TWarnStartNrWindow* InstalliereWarnStartNr(QWidget* parent) {
  if (!parent) return nullptr;
  auto* fenster = parent->findChild<TWarnStartNrWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (!fenster) fenster = new TWarnStartNrWindow(parent); // owned by parent
  // The core keeps the callback beyond this call. Once the parent has destroyed the window, the
  // guarded pointer is null and the callback does nothing.
  QPointer<TWarnStartNrWindow> zeiger(fenster);
  TWarnStartNrForm::Instanz().SetZeigen([zeiger] {
    if (zeiger) zeiger->Zeigen();
  });
  return fenster;
}
