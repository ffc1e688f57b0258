/*
 * Lets the user pick the team ranking mode of the current competition from a column of radio
 * buttons. The mode number doubles as the index into RadioButtons and the captions, so showing and
 * storing a mode need no lookup table. FormShow reads the mode anew on each show, and
 * OkButtonClick writes a changed one back before it runs the recalculation callback. Abbruch
 * closes the dialog and leaves the competition as it was.
 */
#include "teamwertung.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "mainwindow.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "output/teamergebnishtml.h"

// The constructor reads one caption per mode. A shorter list would be read past its end and a
// longer one would lose captions, so a mismatch stops the build.
static_assert(std::size(TTeamErgebnisHtmlForm::TeamwertungCaption) ==
              TTeamwertungForm::ANZAHL_MODI);

TTeamwertungForm::TTeamwertungForm(std::function<void()> Neuberechnen, QWidget* Parent)
    : QDialog(Parent), neuberechnen_(std::move(Neuberechnen)) {
  setObjectName(QStringLiteral("TeamwertungForm"));
  setWindowTitle(QStringLiteral("Teamwertung konfigurieren"));
  auto* layout = new QVBoxLayout(this);
  auto* box = new QGroupBox(QStringLiteral("Berechnungsmodus"), this);
  auto* boxLayout = new QVBoxLayout(box);
  for (int i = 0; i < ANZAHL_MODI; ++i) {
    RadioButtons[static_cast<std::size_t>(i)] = new QRadioButton(
        QString::fromStdU16String(TTeamErgebnisHtmlForm::TeamwertungCaption[i]), box);
    boxLayout->addWidget(RadioButtons[static_cast<std::size_t>(i)]);
  }
  // Second names for buttons already in the array. The TEAMWERTUNG constants serve as indexes here
  // and must stay within 0 to ANZAHL_MODI - 1.
  TeamwertungKeineRadioButton = RadioButtons[TEAMWERTUNG_KEINE];
  TeamwertungErsteZweiRadioButton = RadioButtons[TEAMWERTUNG_ERSTE_ZWEI];
  TeamwertungErsteDreiRadioButton = RadioButtons[TEAMWERTUNG_ERSTE_DREI];
  TeamwertungBesteZweiRadioButton = RadioButtons[TEAMWERTUNG_BESTE_ZWEI];
  TeamwertungBesteDreiRadioButton = RadioButtons[TEAMWERTUNG_BESTE_DREI];
  TeamwertungMittelwertRadioButton = RadioButtons[TEAMWERTUNG_MITTELWERT];
  TeamwertungMittelwertBesteDreiRadioButton = RadioButtons[TEAMWERTUNG_MITTE_DREI];
  layout->addWidget(box);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  OkButton = new QPushButton(QStringLiteral("&Ok"), this);
  AbbruchButton = new QPushButton(QStringLiteral("&Abbruch"), this);
  OkButton->setDefault(true);
  knoepfe->addWidget(OkButton);
  knoepfe->addWidget(AbbruchButton);
  layout->addLayout(knoepfe);
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(AbbruchButton, &QPushButton::clicked, this, [this] { AbbruchButtonClick(); });
}

void TTeamwertungForm::showEvent(QShowEvent* Event) {
  FormShow();
  QDialog::showEvent(Event);
}

void TTeamwertungForm::FormShow() {
  const WettbewerbType* w = GetAktWettPtr();
  const int modus = w ? w->TeamwertungStatus : TEAMWERTUNG_KEINE;
  // With no competition open, or a stored number outside the known modes, the button for no
  // ranking is checked, so the index stays inside the array.
  const int index = (modus >= TEAMWERTUNG_ERSTE_ZWEI && modus <= TEAMWERTUNG_MITTE_DREI)
                        ? modus
                        : TEAMWERTUNG_KEINE;
  RadioButtons[static_cast<std::size_t>(index)]->setChecked(true);
}

void TTeamwertungForm::OkButtonClick() {
  WettbewerbType* w = GetAktWettPtr();
  if (w) {
    int gewaehlt = TEAMWERTUNG_KEINE;
    for (int i = 0; i < ANZAHL_MODI; ++i)
      if (RadioButtons[static_cast<std::size_t>(i)]->isChecked()) gewaehlt = i;
    // An unchanged choice neither marks the competition modified nor recalculates. Otherwise the
    // mode and CalcWertung are set first, because the callback runs at once.
    if (gewaehlt != w->TeamwertungStatus) {
      w->TeamwertungStatus = gewaehlt;
      w->CalcWertung = true;
      SetWettbewerbModified(w);
      if (neuberechnen_) neuberechnen_();
    }
  }
  accept();
}

void TTeamwertungForm::AbbruchButtonClick() {
  reject();
}

void TeamwertungAnbinden(TMainForm& Haupt) {
  TMainForm* m = &Haupt;
  m->TeamwertungForm =
      new TTeamwertungForm([m] { m->AenderungAbschliessen(u"Teamwertung geändert"); }, m);
  m->Anbinden(m->TeamwertungItem, [m] {
    if (GetAktWettPtr()) m->TeamwertungForm->exec();
  });
}
