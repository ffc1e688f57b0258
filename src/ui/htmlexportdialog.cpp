/*
 * Collects the options and the target file for the HTML result page and starts the export. The
 * options live in Form.Optionen; BoxenAnzeigen copies them into the check boxes and
 * BoxenUebernehmen reads them back, so each place that changes one side has to call the matching
 * method. FormShow prepares the dialog for the competition set beforehand, and OkButtonClick hands
 * the work to Form.HtmlExportExec. The callback exportiert_ runs after each export attempt,
 * successful or not.
 */
#include "htmlexportdialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "dateidialoge.h"
#include "foundation/platform.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "persistence/verzeichnisse.h"

namespace {

constexpr const char16_t* kTitel = u"Datenexport in HTML-Datei";
// The progress level of a competition whose results went out.
constexpr int WETTSTAT_ERGEBNIS = 90;

QString Q(const u16& s) {
  return QString::fromStdU16String(s);
}

} // namespace

THtmlExportDialog::THtmlExportDialog(const TDateiDialoge& Dialoge, std::function<void()> Exportiert,
                                     QWidget* Parent)
    : QDialog(Parent), dialoge_(Dialoge), exportiert_(std::move(Exportiert)) {
  setObjectName(QStringLiteral("HtmlExportForm"));
  setWindowTitle(Q(kTitel));
  auto* layout = new QVBoxLayout(this);

  auto box = [this, layout](const char* Name, const char* Text) {
    auto* b = new QCheckBox(QString::fromUtf8(Text), this);
    b->setObjectName(QString::fromUtf8(Name));
    layout->addWidget(b);
    return b;
  };
  WertungCheckBox = box("WertungCheckBox", "Wertungslisten in HTML-Datei ausgeben");
  LinkCheckBox = box("LinkCheckBox", "Links intern (Links auf Wertungslisten innerhalb der "
                                     "HTML-Datei bzw. auf importierte Wettbewerbe)");
  TwLinkCheckBox = box("TwLinkCheckBox", "Links extern (Links auf übergeordnetes Gesamtergebnis)");
  StatistikCheckBox =
      box("StatistikCheckBox", "Vom LVB geforderte Statistik über Teilnehmer einblenden");

  ImportGroupBox = new QGroupBox(QStringLiteral("Import"), this);
  auto* import = new QVBoxLayout(ImportGroupBox);
  ImportCheckBox = new QCheckBox(QStringLiteral("Importierte Wettbewerbe einbinden"), this);
  ImportCheckBox->setObjectName(QStringLiteral("ImportCheckBox"));
  import->addWidget(ImportCheckBox);
  auto* listen = new QHBoxLayout;
  ImportListBox = new QListWidget(ImportGroupBox);
  ImportListBox->setObjectName(QStringLiteral("ImportListBox"));
  WettNamenListBox = new QListWidget(ImportGroupBox);
  WettNamenListBox->setObjectName(QStringLiteral("WettNamenListBox"));
  // Both lists are for display only; whether the pages are embedded is decided by the check box
  // alone.
  for (QListWidget* l : {ImportListBox, WettNamenListBox}) {
    l->setSelectionMode(QAbstractItemView::NoSelection);
    l->setMinimumHeight(90);
  }
  listen->addWidget(ImportListBox, 3);
  listen->addWidget(WettNamenListBox, 1);
  import->addLayout(listen);
  layout->addWidget(ImportGroupBox);

  auto* datei = new QHBoxLayout;
  DateiNameLabel = new QLabel(this);
  DateiNameLabel->setObjectName(QStringLiteral("DateiNameLabel"));
  DateiNameLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  DateiNameButton = new QPushButton(QStringLiteral("ändern"), this);
  datei->addWidget(DateiNameLabel, 1);
  datei->addWidget(DateiNameButton);
  layout->addLayout(datei);

  // "&Ok" at a third and "&Abbruch" at two thirds of the width.
  auto* knoepfe = new QHBoxLayout;
  OkButton = new QPushButton(QStringLiteral("&Ok"), this);
  AbbruchButton = new QPushButton(QStringLiteral("&Abbruch"), this);
  OkButton->setDefault(true);
  knoepfe->addStretch(2);
  knoepfe->addWidget(OkButton);
  knoepfe->addStretch(2);
  knoepfe->addWidget(AbbruchButton);
  knoepfe->addStretch(2);
  layout->addLayout(knoepfe);

  connect(DateiNameButton, &QPushButton::clicked, this, [this] { DateiNameButtonClick(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(AbbruchButton, &QPushButton::clicked, this, [this] { AbbruchButtonClick(); });
  // Needed before the first showing: FormShow begins by reading the boxes, and unchecked boxes
  // would overwrite the initial options in Form.
  BoxenAnzeigen();
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored. Skipping them keeps the dialog from being refilled and centred again while the user is
// working in it.
void THtmlExportDialog::showEvent(QShowEvent* Event) {
  if (!Event->spontaneous()) FormShow();
  QDialog::showEvent(Event);
}

void THtmlExportDialog::BoxenAnzeigen() {
  const HtmlExportOptionen& o = Form.Optionen;
  WertungCheckBox->setChecked(o.Wertung);
  LinkCheckBox->setChecked(o.Link);
  ImportCheckBox->setChecked(o.Import);
  TwLinkCheckBox->setChecked(o.TwLink);
  StatistikCheckBox->setChecked(o.Statistik);
}

// The reverse of BoxenAnzeigen. It runs at the start of FormShow, before an export and on
// "Abbruch", so Form holds what the user last set.
void THtmlExportDialog::BoxenUebernehmen() {
  HtmlExportOptionen& o = Form.Optionen;
  o.Wertung = WertungCheckBox->isChecked();
  o.Link = LinkCheckBox->isChecked();
  // A box the dialog disabled cannot embed pages it did not find.
  o.Import = ImportCheckBox->isEnabled() && ImportCheckBox->isChecked();
  o.TwLink = TwLinkCheckBox->isChecked();
  o.Statistik = StatistikCheckBox->isChecked();
}

void THtmlExportDialog::DateiNameAnzeigen() {
  DateiNameLabel->setText(QStringLiteral("Dateiname: ") + Q(Form.DateiNameStr));
}

// Prepares the dialog for the current competition; OkButtonClick does not call it again. The order
// matters: the boxes are read first, then Form adjusts the options and reads the import lists, and
// only then are the boxes written back. Showing them earlier would miss what those two calls
// change, and reading them later would overwrite it.
void THtmlExportDialog::FormShow() {
  WettbewerbType* w = WettbewerbPtr_;
  BoxenUebernehmen();
  // Without a competition the file name is empty, and "Ok" is disabled further down.
  Form.DateiNameStr = w ? TVerzeichnisseForm::GetPath(w, PATHFOR_HTML_ERGEBNIS) : u16();
  DateiNameAnzeigen();
  Form.SetzeStandardOptionen(w);
  Form.LiesImportListen(w);
  BoxenAnzeigen();

  ImportListBox->clear();
  WettNamenListBox->clear();
  for (const u16& p : Form.Optionen.ImportListe)
    ImportListBox->addItem(Q(p));
  for (const u16& n : Form.Optionen.WettNamenListe)
    WettNamenListBox->addItem(Q(n));
  // With nothing to embed the whole import group is greyed out. BoxenUebernehmen then takes Import
  // as false even if the box still carries its tick.
  const bool seiten = !Form.Optionen.ImportListe.empty();
  ImportCheckBox->setEnabled(seiten);
  ImportListBox->setEnabled(seiten);
  WettNamenListBox->setEnabled(seiten);
  OkButton->setEnabled(w != nullptr);

  // Fixed before centring, which needs the final size: a window of 600 by 400 around the centre
  // point (960, 540) gets its top left corner at (660, 340).
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void THtmlExportDialog::DateiNameButtonClick() {
  WettbewerbType* w = WettbewerbPtr_;
  if (!w || !dialoge_.Speichern) return;
  const QString datei = dialoge_.Speichern(
      this, Q(kTitel), Q(Form.DateiNameStr),
      {QStringLiteral("Webseite (*.html *.htm)"), QStringLiteral("Alle Dateien (*)")}, nullptr);
  if (datei.isEmpty()) return;
  // The name returned by SetPath is kept, not the one chosen, so the label shows the name the
  // export will use.
  Form.DateiNameStr = TVerzeichnisseForm::SetPath(w, PATHFOR_HTML_ERGEBNIS, datei.toStdU16String());
  DateiNameAnzeigen();
  // The new path counts as a change at once, even if the dialog is then left with "Abbruch".
  TWettbewerbStatusForm::SetWettbewerbModified(w);
}

// Exports with the boxes as they stand. Only a successful export hides the dialog, opens the page
// and raises the status of the competition; a failed one shows the reason.
void THtmlExportDialog::OkButtonClick() {
  WettbewerbType* w = WettbewerbPtr_;
  // The competition may have been closed while the dialog was open.
  if (!w || w != GetAktWettPtr()) {
    hide();
    return;
  }
  BoxenUebernehmen();
  // Copied before the export runs, so the browser opens this name whatever the export does to
  // Form.
  const u16 geschrieben = Form.DateiNameStr;
  u16 fehler;
  if (!Form.HtmlExportExec(w, &fehler)) {
    // The dialog stays open so that another file can be chosen.
    platform::GetMessages().Warning(kTitel, fehler);
    if (exportiert_) exportiert_();
    return;
  }
  hide();
  StartupBrowser(geschrieben);
  TWettbewerbStatusForm::SetWettbewerbsStatus(w, WETTSTAT_ERGEBNIS, false);
  if (!w->WettbewerbFileNamen[1].empty()) TWettbewerbStatusForm::SetWettbewerbModified(w);
  if (exportiert_) exportiert_();
}

// Cancels the export but not the choices: the boxes are still taken over into Form. A file name
// changed before stays changed as well.
void THtmlExportDialog::AbbruchButtonClick() {
  BoxenUebernehmen();
  hide();
}
