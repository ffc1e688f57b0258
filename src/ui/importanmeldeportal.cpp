/*
 * Lets the user choose a CSV export of the registration portal, previews it as a table and imports
 * it into the open competition. Every choice of file passes through SetNewFileName, which loads
 * the table and then sets the buttons by what that table allows. The reading, the check and the
 * import itself lie in TImportAnmeldeportal; the dialog carries the table between them in
 * tabelle_. A successful import hides the dialog, has the main window close off the change and
 * redraw, and ends with a report. ImportAnmeldeportalAnbinden creates one dialog, which is used
 * again for each showing.
 */
#include "importanmeldeportal.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/displaysizes.h"
#include "foundation/l_file.h"
#include "foundation/l_regist.h"
#include "foundation/platform.h"
#include "mainwindow.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "persistence/verzeichnisse.h"
#include "wettbewerbneu.h"

namespace {

namespace A = TImportAnmeldeportal;

constexpr const char16_t* kTitel = u"Anmeldungen aus dem Meldeportal importieren";

QString Q(const std::u16string& s) {
  return QString::fromStdU16String(s);
}

// The lines of a list, at most a dozen, for a message.
std::u16string Auflistung(const std::vector<std::u16string>& v) {
  std::u16string text;
  for (std::size_t i = 0; i < v.size() && i < 12; ++i)
    text += u"\n  " + v[i];
  // Twelve entries appear in full; a thirteenth turns into the ellipsis line. Each entry brings
  // its own leading line break, so a heading can be put directly in front.
  if (v.size() > 12) text += u"\n  …";
  return text;
}

} // namespace

TImportAnmeldeportalForm::TImportAnmeldeportalForm(TMainForm* Haupt)
    : QDialog(Haupt), haupt_(Haupt) {
  setObjectName(QStringLiteral("ImportAnmeldeportalForm"));
  setWindowTitle(Q(kTitel));
  resize(GetFontFactor(900), GetFontFactor(480));
  auto* layout = new QVBoxLayout(this);
  FileNameEdit = new QLineEdit(this);
  FileNameEdit->setReadOnly(true);
  layout->addWidget(FileNameEdit);
  VorschauGrid = new QTableWidget(this);
  VorschauGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  VorschauGrid->verticalHeader()->hide();
  VorschauGrid->horizontalHeader()->hide();
  layout->addWidget(VorschauGrid, 1);
  HinweisLabel = new QLabel(this);
  HinweisLabel->setWordWrap(true);
  layout->addWidget(HinweisLabel);

  auto* knoepfe = new QHBoxLayout;
  SelectFileNameButton = new QPushButton(QStringLiteral("andere CSV-Datei"), this);
  LatestImportButton = new QPushButton(QStringLiteral("zuletzt verwendet"), this);
  LatestDownloadButton = new QPushButton(QStringLiteral("zuletzt runtergeladen"), this);
  ImportButton = new QPushButton(QStringLiteral("Import (Wettbewerb und Teilnehmer)"), this);
  ImportNurTeilnehmerButton = new QPushButton(QStringLiteral("Import (nur Teilnehmer)"), this);
  AbbruchButton = new QPushButton(QStringLiteral("Abbruch"), this);
  for (QPushButton* b : {SelectFileNameButton, LatestImportButton, LatestDownloadButton,
                         ImportButton, ImportNurTeilnehmerButton, AbbruchButton}) {
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them, possibly an import.
    b->setAutoDefault(false);
    knoepfe->addWidget(b);
  }
  layout->addLayout(knoepfe);
  connect(SelectFileNameButton, &QPushButton::clicked, this,
          [this] { SelectFileNameButtonClick(); });
  connect(LatestImportButton, &QPushButton::clicked, this, [this] { LatestImportButtonClick(); });
  connect(LatestDownloadButton, &QPushButton::clicked, this,
          [this] { LatestDownloadButtonClick(); });
  connect(ImportButton, &QPushButton::clicked, this, [this] { ImportButtonClick(); });
  connect(ImportNurTeilnehmerButton, &QPushButton::clicked, this,
          [this] { ImportNurTeilnehmerButtonClick(); });
  connect(AbbruchButton, &QPushButton::clicked, this, [this] { AbbruchButtonClick(); });
}

// The preview is filled before the base class handles the event, so the table and the button
// states are current when the window appears.
void TImportAnmeldeportalForm::showEvent(QShowEvent* Event) {
  FormShow();
  QDialog::showEvent(Event);
}

// A file at the download location wins over the remembered one from the registry. The remembered
// path may be empty; LoadPreview then shows an empty table.
void TImportAnmeldeportalForm::FormShow() {
  UsedFileNameStr = L_REGIST_GetStringValue(u16(A::EINSTELLUNG_DATEI), HKEY_CURRENT_USER);
  DefaultFileNameStr = A::GetPathAndName();
  SetNewFileName(L_FILE_Exist(DefaultFileNameStr) ? DefaultFileNameStr : UsedFileNameStr);
}

// The order matters: EnableDisableButtons reads the path back from the edit field and judges the
// table that LoadPreview has just stored.
void TImportAnmeldeportalForm::SetNewFileName(const u16& Datei) {
  FileNameEdit->setText(Q(Datei));
  LoadPreview(Datei);
  EnableDisableButtons();
}

void TImportAnmeldeportalForm::LoadPreview(const u16& Datei) {
  tabelle_ = Datei.empty() ? A::CsvTabelle{} : A::LoadPreview(Datei);
  // An empty path never reaches the reader; it yields a new table with Spalten at -1 throughout.
  if (Datei.empty()) tabelle_.Spalten.fill(-1);
  // A path that gives no table leaves the last usable one in place, so "zuletzt verwendet" can
  // still return to it.
  if (tabelle_.Vorhanden) UsedFileNameStr = Datei;
  int spalten = 0;
  // Rows may differ in length, and the longest sets the width. Rows of 5, 7 and 6 cells give 7,
  // plus one column for the number, so 8; shorter rows simply leave cells without an item.
  for (const auto& z : tabelle_.Zeilen)
    spalten = std::max(spalten, static_cast<int>(z.size()));
  VorschauGrid->clear();
  VorschauGrid->setRowCount(static_cast<int>(tabelle_.Zeilen.size()));
  VorschauGrid->setColumnCount(spalten + 1);
  for (int r = 0; r < static_cast<int>(tabelle_.Zeilen.size()); ++r) {
    // The first row of the file is taken as the heading and gets "Nr."; the rows below it count
    // from 1.
    VorschauGrid->setItem(
        r, 0, new QTableWidgetItem(r == 0 ? QStringLiteral("Nr.") : QString::number(r)));
    const auto& zeile = tabelle_.Zeilen[static_cast<std::size_t>(r)];
    for (int k = 0; k < static_cast<int>(zeile.size()); ++k)
      VorschauGrid->setItem(r, k + 1, new QTableWidgetItem(Q(zeile[static_cast<std::size_t>(k)])));
  }
  VorschauGrid->resizeColumnsToContents();
}

void TImportAnmeldeportalForm::EnableDisableButtons() {
  const A::ImportMoeglich m = A::EnableDisableButtons(tabelle_);
  ImportNurTeilnehmerButton->setEnabled(m.NurTeilnehmer);
  ImportButton->setEnabled(m.MitWettbewerb);
  const u16 gezeigt = FileNameEdit->text().toStdU16String();
  // This button and the next are disabled only while their own file is on display and fully
  // importable. A file with a problem can thus be read again with the same button once it has been
  // corrected.
  LatestImportButton->setEnabled(!(m.MitWettbewerb && gezeigt == UsedFileNameStr));
  LatestDownloadButton->setEnabled(!(m.MitWettbewerb && gezeigt == DefaultFileNameStr));
  // The hint explains the first obstacle: nothing when both imports work, the competition's reason
  // when only participants can be imported, otherwise the reason that blocks even those.
  HinweisLabel->setText(m.MitWettbewerb ? QString()
                        : m.NurTeilnehmer
                            ? Q(u"Nur Teilnehmer importierbar: " + m.GrundMitWettbewerb)
                            : Q(m.GrundNurTeilnehmer));
}

void TImportAnmeldeportalForm::SelectFileNameButtonClick() {
  // The file dialog is a replaceable function in the main window; while none is set, the button
  // does nothing.
  if (!haupt_->DateiDialoge.Oeffnen) return;
  const QString datei = haupt_->DateiDialoge.Oeffnen(
      this, Q(kTitel), Q(L_FILE_GetFilePath(FileNameEdit->text().toStdU16String())), QString(),
      {QStringLiteral("Comma Separated Value (*.csv)"), QStringLiteral("Testdatei (*.txt)"),
       QStringLiteral("Alle Dateien (*)")});
  // An empty answer leaves the current file and its table untouched.
  if (!datei.isEmpty()) SetNewFileName(datei.toStdU16String());
}

void TImportAnmeldeportalForm::LatestImportButtonClick() {
  SetNewFileName(UsedFileNameStr);
}

void TImportAnmeldeportalForm::LatestDownloadButtonClick() {
  // The location is asked for again, as the answer may differ from the one FormShow got.
  DefaultFileNameStr = A::GetPathAndName();
  SetNewFileName(DefaultFileNameStr);
}

void TImportAnmeldeportalForm::ImportButtonClick() {
  Import(true);
}

void TImportAnmeldeportalForm::ImportNurTeilnehmerButtonClick() {
  // Only the setup dialog that opened this one has entries to take over; from
  // the menu its fields may be stale or cancelled.
  if (setupForm_ && setupForm_->GetWettbewerb() == WettbewerbPtr) setupForm_->LeseFormParameter();
  Import(false);
}

void TImportAnmeldeportalForm::AbbruchButtonClick() {
  hide();
}

// Both import buttons end here; the flag decides whether the competition's own data is imported
// along with the participants.
void TImportAnmeldeportalForm::Import(bool MitWettbewerb) {
  // The competition may have been closed while the dialog was open.
  if (!WettbewerbPtr || WettbewerbPtr != GetAktWettPtr()) {
    hide();
    return;
  }
  // The file is read again: it may have changed since the preview.
  SetNewFileName(FileNameEdit->text().toStdU16String());
  // The setup dialog is needed to replace the rule by its name. Without one the callback returns
  // false.
  TWettbewerbNeuForm* setup = GetWettbewerbNeuForm(haupt_);
  const A::ImportBericht b =
      A::Import(WettbewerbPtr, tabelle_, MitWettbewerb, [setup](WettbewerbType* w, const u16& n) {
        return setup && setup->ReplaceRuleByName(w, n);
      });
  // After a failure the dialog stays open with its file, so another one can be chosen.
  if (!b.Ausgefuehrt) {
    platform::GetMessages().Warning(kTitel, b.Fehler);
    return;
  }
  hide();
  // Only the file name without its folder goes into the description, for example "Import:
  // liste.csv".
  haupt_->AenderungAbschliessen(u"Import: " +
                                QFileInfo(FileNameEdit->text()).fileName().toStdU16String());
  haupt_->ReinitAndRedraw();
  // What could not be taken over is said, not dropped silently.
  std::u16string text =
      L_STR_CnvIntegerToStr(static_cast<int>(b.Neu.size())) + u" neu, " +
      L_STR_CnvIntegerToStr(static_cast<int>(b.Aktualisiert.size())) + u" aktualisiert, " +
      L_STR_CnvIntegerToStr(static_cast<int>(b.Unveraendert.size())) + u" unverändert.";
  // The counts are given in every report, the sections below only when they have something to say.
  if (!b.Einstellungen.empty())
    text += u"\n\nGeänderte Einstellungen (Regel aus der Datei):" + Auflistung(b.Einstellungen);
  if (!b.HelferNichtGefunden.empty())
    text += u"\n\nHelfer, die kein Teilnehmer sind (nicht übernommen):" +
            Auflistung(b.HelferNichtGefunden);
  if (b.Ignoriert > 0)
    text += u"\n\nZeilen ohne Nachnamen übergangen: " + L_STR_CnvIntegerToStr(b.Ignoriert);
  platform::GetMessages().Notice(kTitel, text);
}

void ImportAnmeldeportalAnbinden(TMainForm& Haupt) {
  TMainForm* m = &Haupt;
  auto* dialog = new TImportAnmeldeportalForm(m);
  // This callback takes the competition out of the dialog; an import started after it only hides
  // the window.
  m->Sitzung.Anmelden([dialog](const WettbewerbType*) { dialog->SetWettbewerb(nullptr); });
  // Both pointers are set at every opening. Null from the menu clears a setup dialog left from an
  // earlier showing, whose entries would otherwise be taken over.
  auto zeigen = [dialog](TWettbewerbNeuForm* setup) {
    dialog->SetWettbewerb(GetAktWettPtr());
    dialog->SetWettbewerbNeuForm(setup);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
  };
  m->Anbinden(m->MeldeportalImportItem, [zeigen] {
    if (GetAktWettPtr()) zeigen(nullptr);
  });
  TWettbewerbNeuForm* setup = GetWettbewerbNeuForm(m);
  setup->ImportButton->setEnabled(true);
  // The request counts only for the competition that is open; for a different one or null the
  // dialog does not appear.
  QObject::connect(setup, &TWettbewerbNeuForm::ImportAngefordert, dialog,
                   [zeigen, setup](WettbewerbType* w) {
                     if (w && w == GetAktWettPtr()) zeigen(setup);
                   });
  QObject::connect(m, &TMainForm::WettbewerbGeaendert, dialog, [dialog] {
    if (dialog->isVisible() && !GetAktWettPtr()) dialog->hide();
  });
}
