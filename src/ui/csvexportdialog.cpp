/*
 * Lets the user choose the columns of a result list, shows the resulting table and writes that
 * same table to a CSV file. Showing the dialog resets the file name and builds the preview; each
 * click on a box builds it again, and the export rebuilds it once more before writing.
 * DateiNameStr holds the file name that counts, and the edit field is brought into line with it.
 * SetWettbewerb has to come before the dialog is shown, because the preview and the default name
 * are made from that competition.
 */
#include "csvexportdialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dateidialoge.h"
#include "foundation/platform.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"

namespace {

constexpr const char16_t* kTitel = u"Wettbewerbsergebnis als CSV-Exceldatei exportieren";

QString Q(const u16& s) {
  return QString::fromStdU16String(s);
}

} // namespace

// Dialoge is kept by reference and must outlive the dialog. The widgets are children of the dialog
// or its layouts, so Qt deletes them with it.
TCsvExportDialog::TCsvExportDialog(const TDateiDialoge& Dialoge, std::function<void()> Geschlossen,
                                   QWidget* Parent)
    : QDialog(Parent), dialoge_(Dialoge), geschlossen_(std::move(Geschlossen)) {
  setObjectName(QStringLiteral("ExportForm"));
  setWindowTitle(Q(kTitel));
  resize(900, 560);
  auto* layout = new QVBoxLayout(this);

  PreViewStringGrid = new QTableWidget(5, 5, this);
  PreViewStringGrid->setObjectName(QStringLiteral("PreViewStringGrid"));
  PreViewStringGrid->horizontalHeader()->hide();
  PreViewStringGrid->verticalHeader()->hide();
  PreViewStringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  PreViewStringGrid->verticalHeader()->setDefaultSectionSize(20);
  layout->addWidget(PreViewStringGrid, 1);

  auto* boxen = new QGridLayout;
  int n = 0;
  // Fills the grid column by column, five boxes each: the sixth box (n = 5) lands in row 0 of
  // column 1. The counter is captured by reference, which holds because box is called only inside
  // this constructor; the connected slot captures only this.
  auto box = [this, boxen, &n](const char* Name, const char* Text, bool An) {
    auto* b = new QCheckBox(QString::fromUtf8(Text), this);
    b->setObjectName(QString::fromUtf8(Name));
    b->setChecked(An);
    boxen->addWidget(b, n % 5, n / 5);
    ++n;
    // clicked comes from the user and not from setChecked, so FormShow can change a box without
    // starting an extra preview.
    connect(b, &QCheckBox::clicked, this, [this] { ErgebnisExcelPreview(); });
    return b;
  };
  // The starting ticks are the defaults of CsvExportOptionen, so they are changed there and not
  // here.
  const CsvExportOptionen start;
  NationCheckBox = box("NationCheckBox", "Spalte Land/Nation ausgeben", start.Nation);
  BundeslandCheckBox = box("BundeslandCheckBox", "Spalte Bundesland ausgeben", start.Bundesland);
  BezirkCheckBox = box("BezirkCheckBox", "Spalte Bezirk ausgeben", start.Bezirk);
  NurJugendCheckBox =
      box("NurJugendCheckBox", "Nur jugendliche Teilnehmer ausgeben", start.NurJugend);
  RohpunkteCheckBox = box("RohpunkteCheckBox", "Spalte Rohpunkte anzeigen", start.Rohpunkte);
  ByTeilwertungCheckBox = box("ByTeilwertungCheckBox", "Teilwertung [%] für Gesamtwertung ausgeben",
                              start.ByTeilwertung);
  PunktrichterCheckBox = box("PunktrichterCheckBox", "Punktrichter ausgeben", start.Punktrichter);
  WettbewerbsdatenCheckBox =
      box("WettbewerbsdatenCheckBox", "Wettbewerbsdaten ausgeben", start.Wettbewerbsdaten);
  WettOrgaLeiterCheckBox =
      box("WettOrgaLeiterCheckBox", "Wett- und Organisationsleiter ausgeben", start.WettOrgaLeiter);
  layout->addLayout(boxen);

  auto* datei = new QHBoxLayout;
  datei->addWidget(new QLabel(QStringLiteral("Dateiname:"), this));
  DateinameEdit = new QLineEdit(this);
  DateinameEdit->setObjectName(QStringLiteral("DateinameEdit"));
  DateiNameButton = new QPushButton(QStringLiteral("ändern"), this);
  datei->addWidget(DateinameEdit, 1);
  datei->addWidget(DateiNameButton);
  layout->addLayout(datei);

  // "E&xport" at a third and "A&bbruch" at two thirds of the width.
  auto* knoepfe = new QHBoxLayout;
  ErzeugeButton = new QPushButton(QStringLiteral("E&xport"), this);
  AbbruchButton = new QPushButton(QStringLiteral("A&bbruch"), this);
  // Enter in the name field also presses this button.
  ErzeugeButton->setDefault(true);
  knoepfe->addStretch(2);
  knoepfe->addWidget(ErzeugeButton);
  knoepfe->addStretch(2);
  knoepfe->addWidget(AbbruchButton);
  knoepfe->addStretch(2);
  layout->addLayout(knoepfe);

  // Fires on Enter and when the field loses focus, not on each typed character.
  connect(DateinameEdit, &QLineEdit::editingFinished, this, [this] { DateinameEditExit(); });
  connect(DateiNameButton, &QPushButton::clicked, this, [this] { DateiNameButtonClick(); });
  connect(ErzeugeButton, &QPushButton::clicked, this, [this] { ErzeugeButtonClick(); });
  connect(AbbruchButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored. Running FormShow then would throw away the file name the user had typed.
void TCsvExportDialog::showEvent(QShowEvent* Event) {
  if (!Event->spontaneous()) FormShow();
  QDialog::showEvent(Event);
}

CsvExportOptionen TCsvExportDialog::Optionen() const {
  CsvExportOptionen o;
  o.Nation = NationCheckBox->isChecked();
  o.Bundesland = BundeslandCheckBox->isChecked();
  o.Bezirk = BezirkCheckBox->isChecked();
  o.NurJugend = NurJugendCheckBox->isChecked();
  o.Rohpunkte = RohpunkteCheckBox->isChecked();
  // A disabled box counts as off, whatever tick it carries.
  o.ByTeilwertung = ByTeilwertungCheckBox->isEnabled() && ByTeilwertungCheckBox->isChecked();
  o.Punktrichter = PunktrichterCheckBox->isChecked();
  o.Wettbewerbsdaten = WettbewerbsdatenCheckBox->isChecked();
  o.WettOrgaLeiter = WettOrgaLeiterCheckBox->isChecked();
  return o;
}

// Runs on each showing by the program. The file name goes back to the default, while the boxes
// keep their ticks from last time. Without a competition the dialog still opens, but the export
// button is disabled.
void TCsvExportDialog::FormShow() {
  const WettbewerbType* w = WettbewerbPtr_;
  DateiNameStr = TExportForm::CsvStandardDateiName(w);
  DateinameEdit->setText(Q(DateiNameStr));
  const bool teilwertung = w && w->Teilwertung;
  // The tick is really removed, so it stays off when a later competition has Teilwertung, until
  // the user sets it again.
  if (!teilwertung) ByTeilwertungCheckBox->setChecked(false);
  ByTeilwertungCheckBox->setEnabled(teilwertung);
  ErzeugeButton->setEnabled(w != nullptr);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  ErgebnisExcelPreview();
}

// Stores the table in Vorschau, which the export later writes, so grid and file come from the same
// data.
void TCsvExportDialog::ErgebnisExcelPreview() {
  Vorschau = TExportForm::ErgebnisExcelPreview(WettbewerbPtr_, Optionen());
  QTableWidget* g = PreViewStringGrid;
  // Old texts must go first: empty cells get no item below and would otherwise keep showing the
  // previous preview.
  g->clearContents();
  g->setRowCount(Vorschau.RowCount());
  g->setColumnCount(Vorschau.ColCount());
  for (int r = 0; r < Vorschau.RowCount(); ++r)
    for (int c = 0; c < Vorschau.ColCount(); ++c)
      if (!Vorschau.Text(r, c).empty())
        g->setItem(r, c, new QTableWidgetItem(Q(Vorschau.Text(r, c))));
  g->resizeColumnsToContents();
}

// Does nothing when no save function is set. A cancelled file dialog returns an empty name and
// leaves the present one untouched.
void TCsvExportDialog::DateiNameButtonClick() {
  if (!dialoge_.Speichern) return;
  const QString vorschlag = Q(DateiNameStr);
  const QString datei = dialoge_.Speichern(
      this, Q(kTitel), vorschlag,
      {QStringLiteral("Standardtabelle (*.csv)"), QStringLiteral("Alle Dateien (*)")}, nullptr);
  if (datei.isEmpty()) return;
  DateiNameStr = datei.toStdU16String();
  DateinameEdit->setText(datei);
}

void TCsvExportDialog::NameUebernehmen() {
  // What was typed is the file the export writes to; a bare name stays in
  // the folder shown before, not wherever the program happened to start.
  const QString getippt = DateinameEdit->text().trimmed();
  QString datei = getippt;
  if (!getippt.isEmpty() && QFileInfo(getippt).isRelative()) {
    const QFileInfo vorher(Q(DateiNameStr));
    // With "/daten/liste.csv" shown before, typing "neu.csv" gives "/daten/neu.csv". If the
    // earlier name has no absolute path either, the typed name is kept as it is.
    if (vorher.isAbsolute()) datei = vorher.dir().filePath(getippt);
  }
  // Blank input makes this empty, which ErzeugeButtonClick catches before writing.
  DateiNameStr = datei.toStdU16String();
  // Shows the trimmed and completed path, so the user sees where the file will go.
  if (datei != DateinameEdit->text()) DateinameEdit->setText(datei);
}

void TCsvExportDialog::DateinameEditExit() {
  NameUebernehmen();
  ErgebnisExcelPreview();
}

// Settles the name first, then checks the competition, and only then rebuilds and writes. The
// dialog stays open for a missing name or a failed write, so the user can correct the name and try
// again.
void TCsvExportDialog::ErzeugeButtonClick() {
  // The export button may be pressed by its shortcut while the typing
  // cursor is still in the name field.
  NameUebernehmen();
  if (DateiNameStr.empty()) {
    platform::GetMessages().Warning(kTitel, u"Bitte einen Dateinamen angeben.");
    DateinameEdit->setFocus();
    return;
  }
  // The competition may have been closed while the dialog was open.
  if (!WettbewerbPtr_ || WettbewerbPtr_ != GetAktWettPtr()) {
    // The check above compares the stored pointer without dereferencing it. Nothing is written in
    // this case, but the owner is still notified.
    Verbergen();
    return;
  }
  // Rebuilt so that the file reflects the competition and boxes as they are now, not as they were
  // at the last click.
  ErgebnisExcelPreview();
  u16 fehler;
  if (!TExportForm::ErgebnisExcelExport(Vorschau, DateiNameStr, &fehler)) {
    platform::GetMessages().Warning(kTitel, fehler);
    return;
  }
  Verbergen();
}

void TCsvExportDialog::OkButtonClick() {
  Verbergen();
}

// Hides without deleting, so the dialog can be shown again. The callback runs after hiding and may
// be empty.
void TCsvExportDialog::Verbergen() {
  hide();
  if (geschlossen_) geschlossen_();
}
