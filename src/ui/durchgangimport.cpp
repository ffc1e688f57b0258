/*
 * Lets the user pick the round that another competition file is imported into, runs the import and
 * reports the finished change. DurchgangImportAnbinden creates one dialog that is reused for every
 * import: the menu command asks for the file, hands it over with the competition through
 * SetDurchgImportWettbewerb and shows the dialog. Showing it fills in the captions through
 * FormShow, and OkButtonClick does the import. The callback given to the constructor then closes
 * the history step and redraws the main window.
 */
#include "durchgangimport.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "foundation/l_file.h"
#include "foundation/platform.h"
#include "mainwindow.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "persistence/importdurchgang.h"

namespace {
constexpr const char16_t* kTitel = u"Wettbewerbsergebnis als Durchgang importieren";
}

TDurchgangImportForm::TDurchgangImportForm(std::function<void(const u16& Name)> Importiert,
                                           QWidget* Parent)
    : QDialog(Parent), importiert_(std::move(Importiert)) {
  setObjectName(QStringLiteral("DurchgangImportForm"));
  setWindowTitle(QString::fromStdU16String(kTitel));
  auto* layout = new QVBoxLayout(this);
  auto* zeile = new QHBoxLayout;
  zeile->addWidget(new QLabel(QStringLiteral("Wettbewerbsdatei :"), this));
  FileNameEdit = new QLineEdit(this);
  FileNameEdit->setReadOnly(true);
  FileNameEdit->setMinimumWidth(360);
  zeile->addWidget(FileNameEdit, 1);
  layout->addLayout(zeile);

  auto* gruppe = new QGroupBox(QStringLiteral("Durchgang"), this);
  auto* raster = new QGridLayout(gruppe);
  // The buttons fill three columns of six from top to bottom: k = 7, the button of round 8, goes
  // to row 1, column 1.
  for (int k = 0; k < 18; ++k) {
    durchgang_[static_cast<std::size_t>(k)] = new QRadioButton(gruppe);
    durchgang_[static_cast<std::size_t>(k)]->setObjectName(
        QStringLiteral("Durchgang%1RadioButton").arg(k + 1));
    raster->addWidget(durchgang_[static_cast<std::size_t>(k)], k % 6, k / 6);
  }
  durchgang_[0]->setChecked(true);
  layout->addWidget(gruppe);

  auto* knoepfe = new QHBoxLayout;
  ImportButton = new QPushButton(QStringLiteral("&Import"), this);
  AbbruchButton = new QPushButton(QStringLiteral("&Abbruch"), this);
  ImportButton->setDefault(true);
  knoepfe->addStretch(1);
  knoepfe->addWidget(ImportButton);
  knoepfe->addStretch(1);
  knoepfe->addWidget(AbbruchButton);
  knoepfe->addStretch(1);
  layout->addLayout(knoepfe);
  connect(ImportButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(AbbruchButton, &QPushButton::clicked, this, [this] { AbbruchButtonClick(); });
}

// Only stores the two values; the competition is not owned. Call it before show(), because
// FormShow reads both when the dialog appears.
void TDurchgangImportForm::SetDurchgImportWettbewerb(WettbewerbType* WettPtr,
                                                     const u16& ImportDateiName) {
  WettbewerbPtr = WettPtr;
  ImportFileName = ImportDateiName;
}

QRadioButton* TDurchgangImportForm::GetRadioButtonPtr(int Nr) const {
  return Nr >= 1 && Nr <= 18 ? durchgang_[static_cast<std::size_t>(Nr - 1)] : nullptr;
}

void TDurchgangImportForm::showEvent(QShowEvent* Event) {
  FormShow();
  QDialog::showEvent(Event);
}

// Captions all 18 buttons but shows only those of existing rounds: with AnzDurchgaenge = 5,
// buttons 1 to 5 are visible and 6 to 18 hidden. Without a competition all of them are hidden.
void TDurchgangImportForm::FormShow() {
  for (int k = 1; k <= 18; ++k) {
    QRadioButton* b = GetRadioButtonPtr(k);
    b->setText(QString::fromStdU16String(
        TDataWettbewerbForm::GetDurchgangBezeichner(WettbewerbPtr, k, true, false)));
    b->setVisible(WettbewerbPtr && k <= WettbewerbPtr->AnzDurchgaenge);
  }
  FileNameEdit->setText(QString::fromStdU16String(ImportFileName));
  // The size has to be settled first, because the centring below uses width() and height().
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TDurchgangImportForm::OkButtonClick() {
  // Radio buttons with the same parent exclude each other, so at most one is checked; round 1 is
  // the fallback.
  int runde = 1;
  for (int k = 1; k <= 18; ++k)
    if (GetRadioButtonPtr(k)->isChecked()) runde = k;
  // Hidden on every path, so a failed import shows its warning with the dialog already gone and
  // has to be started again from the menu.
  hide();
  // The competition may have been closed while the dialog was open.
  if (!WettbewerbPtr || WettbewerbPtr != GetAktWettPtr()) return;
  const auto e =
      TImportDurchgangForm::DatenWettbewerbImportDurchgang(WettbewerbPtr, ImportFileName, runde);
  if (!e.Ausgefuehrt) {
    platform::GetMessages().Warning(kTitel, e.Meldung);
    return;
  }
  // The name carries the file name without its folder: "/daten/pokal.wtb" gives "Import: pokal.wtb
  // (", followed by the caption of the round.
  if (importiert_)
    importiert_(
        u"Import: " +
        QFileInfo(QString::fromStdU16String(ImportFileName)).fileName().toStdU16String() + u" (" +
        TDataWettbewerbForm::GetDurchgangBezeichner(WettbewerbPtr, runde, false, false) + u")");
}

void TDurchgangImportForm::AbbruchButtonClick() {
  hide();
}

void DurchgangImportAnbinden(TMainForm& Haupt) {
  TMainForm* m = &Haupt;
  // The main window is the Qt parent and deletes the dialog, so the handlers below can hold the
  // bare pointer.
  auto* dialog = new TDurchgangImportForm(
      [m](const u16& Name) {
        m->AenderungAbschliessen(Name);
        m->ReinitAndRedraw();
      },
      m);
  m->Anbinden(m->DurchgangImportItem, [m, dialog] {
    WettbewerbType* w = GetAktWettPtr();
    // Calling an empty std::function would throw, so the hook is tested together with the
    // competition.
    if (!w || !m->DateiDialoge.Oeffnen) return;
    const QString datei = m->DateiDialoge.Oeffnen(
        m, QString::fromStdU16String(kTitel),
        QString::fromStdU16String(L_FILE_GetFilePath(w->WettbewerbFileNamen[0])),
        QStringLiteral("*.wtb"),
        {QStringLiteral("Wettbewerbsdatei (*.wtb)"), QStringLiteral("alle Dateien (*)")});
    if (datei.isEmpty()) return;
    dialog->SetDurchgImportWettbewerb(w, datei.toStdU16String());
    dialog->show();
    dialog->raise();
  });
  // Closes the dialog only when no competition is left. If another one has taken its place the
  // dialog stays, and OkButtonClick notices the difference by comparing pointers.
  QObject::connect(m, &TMainForm::WettbewerbGeaendert, dialog, [dialog] {
    if (dialog->isVisible() && !GetAktWettPtr()) dialog->hide();
  });
}
