/*
 * Runs a modeless dialog that lists the participant entries of the open competition and lets the
 * user change the synchronisation mode or the entries. A click on a mode or action button calls
 * one DataStamm function and hands its success flag to Gespeichert, which warns on failure,
 * rebuilds the list and calls the owner's callback. Refresh keeps in zeilen_ one entry pointer per
 * filled grid row, and deletion looks up the selected row there. The pointers refer to data held
 * elsewhere, so the list is rebuilt on showing, after changes, and when the competition changes
 * while the dialog is visible.
 */
#include "stammdaten.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/displaysizes.h"
#include "foundation/l_regist.h"
#include "foundation/platform.h"
#include "mainwindow.h"
#include "model/datadef.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "register/datastamm.h"
#include "scoring/sortdata.h"

namespace {

using namespace DataStamm;

QString Q(const std::u16string& s) {
  return QString::fromStdU16String(s);
}

// Pads day and month to two digits and leaves the year as it is, so day 5, month 3, year 2024
// gives "05.03.2024".
QString Datum(const DateRec& d) {
  return QStringLiteral("%1.%2.%3")
      .arg(d.Day, 2, 10, QLatin1Char('0'))
      .arg(d.Month, 2, 10, QLatin1Char('0'))
      .arg(d.Year);
}

// The position of a text is the mode number: it becomes the button id and is passed on to
// ModusClick, so the order must not change.
constexpr const char16_t* kModi[] = {
    u"nie abgleichen (und fest programmierte Datensätze verwenden)",
    u"nicht abgleichen (aber ehemals abgeglichene Stammdaten verwenden)", u"manuell abgleichen",
    u"automatisch abgleichen"};

} // namespace

TStammDatenForm::TStammDatenForm(std::function<void()> Geaendert, QWidget* Parent)
    : QDialog(Parent), geaendert_(std::move(Geaendert)) {
  setObjectName(QStringLiteral("StammDatenForm"));
  setWindowTitle(QStringLiteral("Stammdaten"));
  setModal(false);
  resize(GetFontFactor(780), GetFontFactor(420));
  auto* layout = new QVBoxLayout(this);

  auto* gruppe =
      new QGroupBox(QStringLiteral(" Abgleichen der Stammdaten mit Wettbewerbsdateien "), this);
  auto* gruppenLayout = new QVBoxLayout(gruppe);
  auto* knoepfe = new QButtonGroup(this);
  for (int m = 0; m < 4; ++m) {
    ModusRadioButton[m] = new QRadioButton(Q(kModi[m]), gruppe);
    knoepfe->addButton(ModusRadioButton[m], m);
    gruppenLayout->addWidget(ModusRadioButton[m]);
  }
  layout->addWidget(gruppe);
  // idClicked fires for user clicks but not for setChecked, so FormShow can preset a mode without
  // storing it again.
  connect(knoepfe, &QButtonGroup::idClicked, this, [this](int m) { ModusClick(m); });

  auto* zeile = new QHBoxLayout;
  AbgleichenButton = new QPushButton(
      QStringLiteral("Teilnehmer aus Wettbewerbsdatei in Stammdatenbank abgleichen"), this);
  ZuruecksetzenButton =
      new QPushButton(Q(u"Stammdatenbank auf fest programmierte Datensätze setzen"), this);
  LoeschenButton = new QPushButton(Q(u"ausgewählten Teilnehmer aus Stammdatenbank löschen"), this);
  // Without this, a focused button would take the Enter key; now Enter reaches the default button
  // "Ok".
  for (QPushButton* b : {AbgleichenButton, ZuruecksetzenButton, LoeschenButton}) {
    b->setAutoDefault(false);
    zeile->addWidget(b);
  }
  layout->addLayout(zeile);
  connect(AbgleichenButton, &QPushButton::clicked, this, [this] { AbgleichenButtonClick(); });
  connect(ZuruecksetzenButton, &QPushButton::clicked, this, [this] { ZuruecksetzenButtonClick(); });
  connect(LoeschenButton, &QPushButton::clicked, this, [this] { LoeschenButtonClick(); });

  StammdatenGrid = new QTableWidget(this);
  const QStringList kopf{QStringLiteral("Nummer"),
                         QStringLiteral("aktuell"),
                         QStringLiteral("Name"),
                         QStringLiteral("Verein"),
                         QStringLiteral("Kanal 1"),
                         QStringLiteral("Kanal 2"),
                         QStringLiteral("Kanal 3"),
                         QStringLiteral("jug."),
                         QStringLiteral("Land"),
                         QStringLiteral("Bundesl."),
                         QStringLiteral("letzte Teilnahme")};
  StammdatenGrid->setColumnCount(kopf.size());
  StammdatenGrid->setHorizontalHeaderLabels(kopf);
  StammdatenGrid->verticalHeader()->hide();
  StammdatenGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  StammdatenGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  StammdatenGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(StammdatenGrid, 1);

  OkButton = new QPushButton(QStringLiteral("Ok"), this);
  OkButton->setDefault(true);
  layout->addWidget(OkButton, 0, Qt::AlignHCenter);
  connect(OkButton, &QPushButton::clicked, this, &QDialog::hide);
}

void TStammDatenForm::showEvent(QShowEvent* Event) {
  FormShow();
  QDialog::showEvent(Event);
}

void TStammDatenForm::FormShow() {
  // The stored mode is used directly as an array index and must lie between 0 and 3.
  const int modus = DatenStammAbgleichReadRegistry();
  ModusRadioButton[modus]->setChecked(true);
  KnoepfeSetzen(modus);
  Refresh();
  if (const u16 uebergangen = DatenStammUebergangenText(); !uebergangen.empty())
    platform::GetMessages().Warning(u"Stammdaten", uebergangen);
}

void TStammDatenForm::KnoepfeSetzen(int Modus) {
  // A button needs both an open competition and the permission of the given mode; without a
  // competition all three are disabled.
  const Knoepfe k = DatenStammKnoepfe(Modus);
  const bool offen = GetAktWettPtr() != nullptr;
  AbgleichenButton->setEnabled(offen && k.Abgleichen);
  ZuruecksetzenButton->setEnabled(offen && k.Zuruecksetzen);
  LoeschenButton->setEnabled(offen && k.Loeschen);
}

void TStammDatenForm::Refresh() {
  WettbewerbType* w = GetAktWettPtr();
  // Emptied before the check for a competition, so that no pointers to entries of a closed one
  // remain.
  zeilen_.clear();
  if (w) {
    // Sorting comes first because the row order is taken over from the list fetched next.
    TSortDataTeilnehmerForm::SortStammDatenNamen(w, true);
    zeilen_ = DatenStammAnzeige(w);
  }
  StammdatenGrid->clearContents();
  // Four blank rows follow the entries: with 3 entries the grid has 7 rows, and rows 3 to 6 have
  // no counterpart in zeilen_.
  StammdatenGrid->setRowCount(static_cast<int>(zeilen_.size()) + 4);
  for (int r = 0; r < static_cast<int>(zeilen_.size()); ++r) {
    TeilnehmerType& t = *zeilen_[static_cast<std::size_t>(r)];
    // Writes the displayed row number, counted from 1, back into the entry itself, so a refresh
    // also modifies the participant record.
    t.ZeilenNr[0] = r + 1;
    const QStringList zellen{QString::number(r + 1),
                             QString(),
                             Q(TDataDefForm::CnvNameTypToNameStr(&t.Name, true)),
                             Q(t.Verein),
                             Q(t.Kanal[1]),
                             Q(t.Kanal[2]),
                             Q(t.Kanal[3]),
                             t.Jugendlich ? QStringLiteral("j") : QString(),
                             Q(t.Land.Nation),
                             Q(t.Land.Bundesland),
                             Datum(t.LetztTeiln)};
    for (int c = 0; c < zellen.size(); ++c)
      StammdatenGrid->setItem(r, c, new QTableWidgetItem(zellen[c]));
  }
  StammdatenGrid->resizeColumnsToContents();
}

void TStammDatenForm::Gespeichert(bool Ok) {
  if (!Ok)
    platform::GetMessages().Warning(
        u"Stammdaten", u"Die Stammdaten konnten nicht in den Einstellungen gespeichert werden (" +
                           L_REGIST_StoreFile().u16string() + u").");
  // List and callback are served even after a failed write, so the display follows the data in
  // memory.
  Refresh();
  if (geaendert_) geaendert_();
}

void TStammDatenForm::ModusClick(int Modus) {
  // The buttons follow the clicked number directly and do not wait for the mode to be stored.
  KnoepfeSetzen(Modus);
  Gespeichert(DatenStammModusSetzen(GetAktWettPtr(), Modus));
}

void TStammDatenForm::AbgleichenButtonClick() {
  Gespeichert(DatenStammAbgleichen(GetAktWettPtr()));
}

void TStammDatenForm::ZuruecksetzenButtonClick() {
  Gespeichert(DatenStammZuruecksetzen(GetAktWettPtr()));
}

void TStammDatenForm::LoeschenButtonClick() {
  const int r = StammdatenGrid->currentRow();
  // currentRow is -1 without a selection and can also point to one of the blank rows at the end;
  // both cases are ignored.
  if (r < 0 || r >= static_cast<int>(zeilen_.size())) return;
  // The pointer is passed on before Refresh, called inside Gespeichert, replaces the contents of
  // zeilen_.
  Gespeichert(DatenStammEintragLoeschen(GetAktWettPtr(), zeilen_[static_cast<std::size_t>(r)]));
}

void StammdatenAnbinden(TMainForm& Haupt) {
  TMainForm* m = &Haupt;
  // One dialog, owned by the main window, serves every call of the menu command; closing it merely
  // hides it.
  auto* dialog = new TStammDatenForm([m] { m->RePaintMainForm(); }, m);
  m->Anbinden(m->StammdatenItem, [dialog] {
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
  });
  // The list shows entries of the competition: it follows the competition.
  QObject::connect(m, &TMainForm::WettbewerbGeaendert, dialog, [dialog] {
    // A hidden dialog can skip this, since showEvent runs FormShow when it is opened again.
    if (dialog->isVisible()) dialog->FormShow();
  });
}
