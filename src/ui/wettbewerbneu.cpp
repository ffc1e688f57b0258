/*
 * Builds and runs the non-modal dialog for the parameters of a competition. Showing it copies the
 * competition into the fields; choosing a rule replaces the rule values and round counts with that
 * rule's defaults. Ok collects the fields as text, hands them to Wettbewerbsparameter for checking
 * in, and then signals recalculation and redrawing. WettbewerbPtr names the competition being
 * edited and may be null, while Parameter is the dialog's own copy of the rule values. The
 * functions at the end keep one dialog per parent window and connect its signals to the main
 * window.
 */
#include "wettbewerbneu.h"

#include <algorithm>
#include <ranges>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/displaysizes.h"
#include "foundation/l_calend.h"
#include "mainwindow.h"
#include "model/datadef.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/regelalgorithmus.h"
#include "model/wettbewerb.h"
#include "rounds/wettbewerbsparameter.h"
#include "scoring/calcwertung.h"

namespace W = Wettbewerbsparameter;

namespace {

// Q and U convert between the model's strings and QString. Both sides hold UTF-16, so umlauts pass
// unchanged.
QString Q(const u16& s) {
  return QString::fromStdU16String(s);
}
u16 U(const QString& s) {
  return s.toStdU16String();
}

// The catalogue in the order the dialog lists it: from its last entry to its
// first.
auto Katalog() {
  return std::views::reverse(RegelListe());
}

// No validator is set, so the field accepts any text. Eingabe passes that text on unconverted.
QLineEdit* ZahlFeld(QWidget* parent) {
  auto* f = new QLineEdit(parent);
  f->setMaximumWidth(GetFontFactor(60));
  return f;
}

} // namespace

// The signals are connected at the end of the constructor, after the widgets exist. Adding tabs
// already changes the current page, and an earlier connection would run slots on fields not
// created yet.
TWettbewerbNeuForm::TWettbewerbNeuForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("WettbewerbNeuForm"));
  setWindowTitle(QStringLiteral("Wettbewerbsparameter"));
  setModal(false);

  auto* haupt = new QVBoxLayout(this);
  auto* oben = new QHBoxLayout;
  haupt->addLayout(oben, 1);

  // Left column: organisation and officials.
  auto* links = new QVBoxLayout;
  oben->addLayout(links, 1);
  auto* organisation = new QGroupBox(QStringLiteral("Organisation"), this);
  auto* orgLayout = new QGridLayout(organisation);
  WettNameEdit = new QLineEdit(organisation);
  WettDatumEdit = new QLineEdit(organisation);
  WettNummerEdit = new QLineEdit(organisation);
  orgLayout->addWidget(new QLabel(QStringLiteral("Wettbewerbsname:"), organisation), 0, 0);
  orgLayout->addWidget(WettNameEdit, 0, 1);
  orgLayout->addWidget(new QLabel(QStringLiteral("Datum                   :"), organisation), 1, 0);
  orgLayout->addWidget(WettDatumEdit, 1, 1);
  orgLayout->addWidget(new QLabel(QStringLiteral("By-Nummer           :"), organisation), 2, 0);
  orgLayout->addWidget(WettNummerEdit, 2, 1);
  links->addWidget(organisation);

  auto* offizielle = new QGroupBox(QStringLiteral("Offizielle Personen"), this);
  auto* offLayout = new QGridLayout(offizielle);
  // Director and organiser first, as on the form; they are officials 11 and 12.
  for (int zeile = 0; zeile < 12; ++zeile) {
    // Rows 0 and 1 give officials 11 and 12; row 2 gives judge 1 and row 11 gives judge 10. The
    // arrays are indexed by official, not by row.
    const int nr = zeile < 2 ? 11 + zeile : zeile - 1;
    punktrLabel_[nr] = new QLabel(offizielle);
    punktrEdit_[nr] = new QLineEdit(offizielle);
    offLayout->addWidget(punktrLabel_[nr], zeile, 0);
    offLayout->addWidget(punktrEdit_[nr], zeile, 1);
  }
  punktrLabel_[11]->setText(QStringLiteral("Wettbewerbsleiter:"));
  punktrLabel_[12]->setText(QStringLiteral("Organisationsleiter:"));
  for (int i = 1; i <= 10; ++i)
    punktrLabel_[i]->setText(QStringLiteral("Punktrichter %1:").arg(i));
  links->addWidget(offizielle);
  links->addStretch();

  // Middle column: the rule.
  auto* regel = new QGroupBox(QStringLiteral("Regel"), this);
  auto* regelLayout = new QVBoxLayout(regel);
  auto* nameZeile = new QHBoxLayout;
  nameZeile->addWidget(new QLabel(QStringLiteral("Name                   :"), regel));
  RegelComboBox = new QComboBox(regel);
  RegelComboBox->setEditable(true);
  // Typed text never becomes a list entry. The edit line can still show a name that the list
  // lacks, such as an inactive rule kept by an older competition.
  RegelComboBox->setInsertPolicy(QComboBox::NoInsert);
  nameZeile->addWidget(RegelComboBox, 1);
  regelLayout->addLayout(nameZeile);
  RegelTabControl = new QTabWidget(regel);
  KonfigurationPanel = new QWidget;
  ModifikationPanel = new QWidget;
  RegelTabControl->addTab(KonfigurationPanel, QStringLiteral("Konfiguration"));
  RegelTabControl->addTab(ModifikationPanel, QStringLiteral("Modifikation"));
  regelLayout->addWidget(RegelTabControl, 1);
  oben->addWidget(regel, 1);

  auto* konfig = new QGridLayout(KonfigurationPanel);
  auto box = [this](const char16_t* Text) {
    return new QCheckBox(QString::fromStdU16String(Text), KonfigurationPanel);
  };
  GruppenstartCheckBox = box(u"gruppenbezogene Auswertung                :");
  TeilWertungCheckBox = box(u"Erzeuge Daten für Gesamtwertungen      :");
  DurchgangPromilleCheckBox = box(u"Erzeuge Promillewertung für Durchgänge:");
  VorrundenPromilleCheckBox = box(u"Erzeuge Promillewertung für jede Gruppe :");
  BonusCheckBox = box(u"Bonuspkt. abhängig von Teilnehmerzahl :");
  NullwertungNichtStreichenCheckBox = box(u"Nullwertung wird nicht gestrichen");
  NichtStreichenWennLogUngueltigCheckBox = box(u"wenn Logger \"ungültig/---\" meldet");
  NichtStreichenAusserhalbCheckBox = box(u"bei Landung >75m");
  NichtStreichenUeberzeitCheckBox = box(u"bei >60s Überzeit");
  NichtStreichenBeiNullwertungCheckBox = box(u"bei jeder Nullwertung");
  for (QCheckBox* b : {GruppenstartCheckBox, TeilWertungCheckBox, DurchgangPromilleCheckBox,
                       VorrundenPromilleCheckBox, BonusCheckBox}) {
    b->setLayoutDirection(Qt::RightToLeft); // the box after its label, as a form row
    konfig->addWidget(b, konfig->rowCount(), 0, 1, 2, Qt::AlignLeft);
  }
  NachkommaEdit = ZahlFeld(KonfigurationPanel);
  // The row is fixed before the label is added, because adding it raises rowCount() and the field
  // would otherwise land one row below its label.
  const int nachkommaZeile = konfig->rowCount();
  konfig->addWidget(new QLabel(QStringLiteral("Anzahl Nachkommastellen:"), KonfigurationPanel),
                    nachkommaZeile, 0);
  konfig->addWidget(NachkommaEdit, nachkommaZeile, 1, Qt::AlignLeft);
  konfig->addWidget(NullwertungNichtStreichenCheckBox, konfig->rowCount(), 0, 1, 2);
  for (QCheckBox* b : {NichtStreichenWennLogUngueltigCheckBox, NichtStreichenAusserhalbCheckBox,
                       NichtStreichenUeberzeitCheckBox, NichtStreichenBeiNullwertungCheckBox}) {
    const int z = konfig->rowCount();
    konfig->addWidget(b, z, 0, 1, 2);
    konfig->setAlignment(b, Qt::AlignLeft);
    b->setContentsMargins(GetFontFactor(20), 0, 0, 0);
  }
  // The first unused row takes up the spare height, which keeps the rows above it together at the
  // top. The modification page does the same.
  konfig->setRowStretch(konfig->rowCount(), 1);

  auto* modif = new QGridLayout(ModifikationPanel);
  for (int i = 1; i <= MAX_REGEL_PARAMETER; ++i) {
    regelLabel_[i] = new QLabel(ModifikationPanel);
    regelEdit_[i] = ZahlFeld(ModifikationPanel);
    regelEdit_[i]->setMaximumWidth(GetFontFactor(90));
    modif->addWidget(regelLabel_[i], i - 1, 0);
    modif->addWidget(regelEdit_[i], i - 1, 1, Qt::AlignLeft);
  }
  modif->setRowStretch(MAX_REGEL_PARAMETER, 1);

  // Right column: counts and the rule's description.
  auto* rechts = new QVBoxLayout;
  oben->addLayout(rechts, 1);
  auto* durchgaenge = new QGroupBox(QString::fromStdU16String(u"Anzahl Durchgänge"), this);
  auto* dLayout = new QGridLayout(durchgaenge);
  auto zahlZeile = [](QGridLayout* l, QWidget* p, const char16_t* Text) {
    auto* f = ZahlFeld(p);
    const int z = l->rowCount();
    l->addWidget(new QLabel(QString::fromStdU16String(Text), p), z, 0);
    l->addWidget(f, z, 1, Qt::AlignLeft);
    return f;
  };
  AnzahlVorrundenEdit = zahlZeile(dLayout, durchgaenge, u"Vorrunden             :");
  AnzahlFlyOffEdit = zahlZeile(dLayout, durchgaenge, u"Fly-Off (gesamt)    :");
  AnzahlJugFlyOffEdit = zahlZeile(dLayout, durchgaenge, u"Fly-Off (jugend)     :");
  AnzahlStreicherEdit = zahlZeile(dLayout, durchgaenge, u"Streicher               :");
  StreicherAbEdit = zahlZeile(dLayout, durchgaenge, u"... ab Durchgang  :");
  rechts->addWidget(durchgaenge);
  auto* teilnehmer = new QGroupBox(QStringLiteral("Anzahl Teilnehmer"), this);
  auto* tLayout = new QGridLayout(teilnehmer);
  TeilnehmerInGruppeEdit = zahlZeile(tLayout, teilnehmer, u"pro Gruppe (max)  :");
  TeilnehmerInFlyOffEdit = zahlZeile(tLayout, teilnehmer, u"Fly-Off (gesamt)    :");
  TeilnehmerInJugFlyOffEdit = zahlZeile(tLayout, teilnehmer, u"Fly-Off (jugend)     :");
  rechts->addWidget(teilnehmer);
  auto* beschreibung = new QGroupBox(QStringLiteral("Regelkurzbeschreibung"), this);
  auto* bLayout = new QVBoxLayout(beschreibung);
  RegelListBox = new QListWidget(beschreibung);
  RegelListBox->setSelectionMode(QAbstractItemView::NoSelection);
  bLayout->addWidget(RegelListBox);
  rechts->addWidget(beschreibung, 1);

  // Bottom: the round aliases on three pages.
  auto* aliasGruppe = new QGroupBox(QStringLiteral("Durchgangsbezeichnungen"), this);
  auto* aLayout = new QVBoxLayout(aliasGruppe);
  AliasTabControl = new QTabWidget(aliasGruppe);
  AliasTabControl->setTabPosition(QTabWidget::South);
  for (int seite = 0; seite < 3; ++seite) {
    aliasPanel_[seite] = new QWidget;
    aliasPanel_[seite]->setObjectName(QStringLiteral("AliasGruppe%1Panel").arg(seite + 1));
    // The alias labels and fields are in no layout; AliasShowTab places them by hand. The event
    // filter tells it when a page changes its size.
    aliasPanel_[seite]->installEventFilter(this);
    AliasTabControl->addTab(aliasPanel_[seite],
                            QStringLiteral("Durchg. %1..%2").arg(6 * seite + 1).arg(6 * seite + 6));
    for (int k = 1; k <= 6; ++k) {
      // Numbers run on across the pages: page index 2 with k = 6 gives round 18, under the tab
      // title "Durchg. 13..18".
      const int nr = 6 * seite + k;
      aliasLabel_[nr] = new QLabel(aliasPanel_[seite]);
      aliasEdit_[nr] = new QLineEdit(aliasPanel_[seite]);
    }
    // Without a layout the page cannot work out its own height, so room for three rows of fields
    // is reserved here.
    aliasPanel_[seite]->setMinimumHeight(3 * (aliasEdit_[1]->sizeHint().height() + 1));
  }
  aLayout->addWidget(AliasTabControl);
  haupt->addWidget(aliasGruppe);

  auto* knoepfe = new QHBoxLayout;
  OkButton = new QPushButton(QStringLiteral("&Ok"), this);
  AbbruchButton = new QPushButton(QStringLiteral("&Abbruch"), this);
  DefaultButton = new QPushButton(
      QString::fromStdU16String(u"&Regeländerung auf Defaultwerte Rücksetzen"), this);
  ResetDurchgangButton = new QPushButton(
      QString::fromStdU16String(u"&Durchgangszahl auf Defaultwerte Rücksetzen"), this);
  ImportButton = new QPushButton(QStringLiteral("Import aus Anmeldeportal"), this);
  // Enabled once the registration import attaches itself.
  ImportButton->setEnabled(false);
  for (QPushButton* b :
       {OkButton, AbbruchButton, DefaultButton, ResetDurchgangButton, ImportButton}) {
    // In a QDialog, Enter in a text field presses an auto-default button. Switching that off keeps
    // Enter from closing the dialog or resetting values.
    b->setAutoDefault(false);
    knoepfe->addWidget(b);
  }
  haupt->addLayout(knoepfe);

  // The placeholder registration number follows the year being typed.
  connect(WettDatumEdit, &QLineEdit::textEdited, this, [this](const QString& Text) {
    const QStringList teile = Text.trimmed().split(QLatin1Char('.'));
    // Only a complete date counts: "24.03.20" is passed over, "24.03.2026" is used. textEdited
    // fires for typing but not for setText, so filling the dialog leaves the number alone.
    if (teile.size() != 3 || teile[2].size() != 4) return;
    DateRec d;
    L_CALEND_ParseDate(&d, U(Text));
    const QString neu = Q(TDataWettbewerbForm::ByNummerZumDatum(U(WettNummerEdit->text()), d));
    if (neu != WettNummerEdit->text()) WettNummerEdit->setText(neu);
  });
  connect(OkButton, &QPushButton::clicked, this, &TWettbewerbNeuForm::OkButtonClick);
  connect(AbbruchButton, &QPushButton::clicked, this, &TWettbewerbNeuForm::AbbruchButtonClick);
  connect(DefaultButton, &QPushButton::clicked, this, &TWettbewerbNeuForm::DefaultButtonClick);
  connect(ResetDurchgangButton, &QPushButton::clicked, this,
          &TWettbewerbNeuForm::ResetDurchgangButtonClick);
  connect(ImportButton, &QPushButton::clicked, this, &TWettbewerbNeuForm::ImportButtonClick);
  // This signal fires for a choice from the list and for each typed character. Text that matches
  // no rule changes nothing, because both reset methods return when the name is not found.
  connect(RegelComboBox, &QComboBox::editTextChanged, this,
          &TWettbewerbNeuForm::RegelComboBoxChange);
  connect(RegelTabControl, &QTabWidget::currentChanged, this,
          &TWettbewerbNeuForm::ControlTabControlChange);
  connect(AliasTabControl, &QTabWidget::currentChanged, this, &TWettbewerbNeuForm::AliasShowTab);
  // The three counts decide how each round is called, so the labels of the aliases are written
  // again whenever one of them changes.
  for (QLineEdit* f : {AnzahlVorrundenEdit, AnzahlFlyOffEdit, AnzahlJugFlyOffEdit})
    connect(f, &QLineEdit::textChanged, this, &TWettbewerbNeuForm::SchreibeFormDurchgangAlias);
  // Only a click of the user counts: filling the dialog sets the boxes quietly.
  connect(NullwertungNichtStreichenCheckBox, &QCheckBox::clicked, this,
          [this] { StreicherCheckBoxConfig(true); });
  // The table is local to the constructor. The lambdas below therefore capture the box and its bit
  // by value.
  const std::pair<QCheckBox*, int> unteroptionen[] = {
      {NichtStreichenWennLogUngueltigCheckBox, PERMNTNULL_LOGGER},
      {NichtStreichenAusserhalbCheckBox, PERMNTNULL_LANDUNG_75M},
      {NichtStreichenUeberzeitCheckBox, PERMNTNULL_UEBERZEIT},
      {NichtStreichenBeiNullwertungCheckBox, PERMNTNULL_NULLWERTUNG}};
  for (auto [b, bit] : unteroptionen)
    connect(b, &QCheckBox::clicked, this, [this, b, bit] { SubOptionClick(b, bit); });
}

TWettbewerbNeuForm::~TWettbewerbNeuForm() = default;

// The numbers of these accessors start at 1, as in the arrays, whose element 0 stays unused. A
// number out of range gives null, which callers must expect.
QLabel* TWettbewerbNeuForm::GetRegelLabelPtr(int Nr) const {
  return Nr >= 1 && Nr <= 15 ? regelLabel_[Nr] : nullptr;
}
QLineEdit* TWettbewerbNeuForm::GetRegelEditPtr(int Nr) const {
  return Nr >= 1 && Nr <= 15 ? regelEdit_[Nr] : nullptr;
}
QLabel* TWettbewerbNeuForm::GetPunktrLabelPtr(int Nr) const {
  return Nr >= 1 && Nr <= 12 ? punktrLabel_[Nr] : nullptr;
}
QLineEdit* TWettbewerbNeuForm::GetPunktrEditPtr(int Nr) const {
  return Nr >= 1 && Nr <= 12 ? punktrEdit_[Nr] : nullptr;
}
QLabel* TWettbewerbNeuForm::GetAliasLabelPtr(int Nr) const {
  return Nr >= 1 && Nr <= MAX_DURCHGANG_ALIAS ? aliasLabel_[Nr] : nullptr;
}
QLineEdit* TWettbewerbNeuForm::GetAliasEditPtr(int Nr) const {
  return Nr >= 1 && Nr <= MAX_DURCHGANG_ALIAS ? aliasEdit_[Nr] : nullptr;
}
// The numbering is that of the table werte in SchreibeFormDurchgang, not the order on the form: 2
// is the number of dropped rounds, 7 the round from which dropping applies. Both places must
// change together.
QLineEdit* TWettbewerbNeuForm::GetDurchgEditPtr(int Nr) const {
  switch (Nr) {
  case 1:
    return AnzahlVorrundenEdit;
  case 2:
    return AnzahlStreicherEdit;
  case 3:
    return AnzahlFlyOffEdit;
  case 4:
    return AnzahlJugFlyOffEdit;
  case 5:
    return TeilnehmerInGruppeEdit;
  case 6:
    return TeilnehmerInFlyOffEdit;
  case 7:
    return StreicherAbEdit;
  case 8:
    return TeilnehmerInJugFlyOffEdit;
  default:
    return nullptr;
  }
}

// The dialog is not modal and can be open when its competition goes away. Dropping the pointer
// keeps it from reaching a freed object; Lesen then does nothing.
void TWettbewerbNeuForm::WettbewerbFreigegeben() {
  hide();
  WettbewerbPtr = nullptr;
}

void TWettbewerbNeuForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when the window is restored.
  // Refilling the fields then would discard what the user has typed.
  if (!event->spontaneous()) FormShow();
}

void TWettbewerbNeuForm::FormShow() {
  if (const QScreen* s = screen()) {
    const QRect g = s->geometry();
    const int breite = g.width() >= 1040 ? GetFontFactor(1040) : g.width();
    const int hoehe = g.height() >= 485 ? GetFontFactor(485) : g.height();
    // The wanted size is scaled by the font and then limited to the screen. If GetFontFactor(1040)
    // gave 1300 on a screen 1280 wide, the dialog would become 1280 wide.
    resize(std::min(breite, g.width()), std::min(hoehe, g.height()));
    // The screen's own origin is added because a second screen need not start at 0. With left
    // 1920, width 1920 and a frame of 1040, the dialog goes to 1920 + 440 = 2360.
    move(g.left() + (g.width() - frameGeometry().width()) / 2,
         g.top() + (g.height() - frameGeometry().height()) / 2);
  }
  SchreibeFormParameter();
  ControlTabControlChange(RegelTabControl->currentIndex());
}

void TWettbewerbNeuForm::SchreibeFormParameter() {
  WettbewerbType* w = WettbewerbPtr;
  if (!w) return;
  // The copy must come first, since SchreibeFormRegelParameter fills the rule fields from
  // Parameter and not from the competition.
  Parameter = w->Parameter;
  WettNameEdit->setText(Q(w->Name));
  WettDatumEdit->setText(Q(L_CALEND_GetDateString(&w->Datum)));
  WettNummerEdit->setText(Q(w->ByNummer));
  // This call is needed although changed counts trigger it again: if the next competition has the
  // same counts as the fields already show, no textChanged fires and the old aliases would remain.
  SchreibeFormDurchgangAlias();
  const bool eigeneRegel = SchreibeFormRegelnParameter();
  SchreibeFormDurchgang(w);
  // A competition without a rule of the catalogue (a new one) starts with
  // the rounds of the rule shown, as choosing that rule would give them and
  // as Ok stores them.
  if (!eigeneRegel) ResetDurchgang(U(RegelComboBox->currentText()));
  SchreibeFormPunktrichter();
}

// Fills the list with the active rules and picks the one to show. The result is true only if the
// competition's own rule was found in the catalogue; the caller then leaves the round counts as
// they are.
bool TWettbewerbNeuForm::SchreibeFormRegelnParameter() {
  {
    // Clearing and filling the box changes its edit text. Without the blocker, RegelComboBoxChange
    // would run and overwrite Parameter with a rule's defaults before the real choice is made.
    const QSignalBlocker sperre(RegelComboBox);
    RegelComboBox->clear();
    RegelComboBox->setEditText(QString());
    for (const RegelType& r : Katalog())
      if (r.Aktiv) RegelComboBox->addItem(Q(r.Name));
  }

  const RegelType* wahl = nullptr;
  bool eigeneRegel = false;
  const WettbewerbType* w = WettbewerbPtr;
  if (w && w->RegelPtr) {
    // Active or not: a competition read with an older edition keeps it.
    wahl = W::RegelNachName(w->RegelPtr->Name);
    eigeneRegel = wahl != nullptr;
  }
  // Without an own rule, the rule used last is tried by name, then an active rule whose name
  // starts with F5J, and finally the first rule.
  if (!wahl)
    for (const RegelType& r : Katalog())
      if (r.Aktiv && Q(r.Name) == LastWettRegelName) {
        wahl = &r;
        break;
      }
  // There is no break, so the last match wins. As Katalog runs backwards, that is the matching
  // rule nearest the start of RegelListe.
  if (!wahl)
    for (const RegelType& r : Katalog())
      if (r.Aktiv && r.Name.starts_with(u"F5J")) wahl = &r;
  const bool ersteRegel = !wahl;
  if (!wahl) wahl = W::ErsteRegel();
  SchreibeFormRegelParameter(wahl, ersteRegel);
  // A competition without a rule of the catalogue gets the chosen rule's
  // defaults; its own parameters stay shown otherwise.
  if (!eigeneRegel) ResetRegel(U(RegelComboBox->currentText()));
  return eigeneRegel;
}

// Shows a rule with the values held in Parameter, or with the rule's default texts if there is no
// competition. With Uebernahme set, the rule's options first go into the competition, from which
// the boxes are then filled.
void TWettbewerbNeuForm::SchreibeFormRegelParameter(const RegelType* RegelPtr, bool Uebernahme) {
  if (!RegelPtr) return;
  const RegelType& r = *RegelPtr;
  WettbewerbType* w = WettbewerbPtr;
  // The edit text can later move away from the rule whose fields are on display. Eingabe therefore
  // reports this name beside the text of the box.
  angezeigteRegel_ = r.Name;
  if (RegelComboBox->currentText() != Q(r.Name)) {
    // Without the blocker, setting the text would call RegelComboBoxChange, which resets the rule
    // and comes back here.
    const QSignalBlocker sperre(RegelComboBox);
    RegelComboBox->setEditText(Q(r.Name));
  }
  RegelListBox->clear();
  for (const u16& zeile : r.Beschreibung)
    RegelListBox->addItem(zeile.empty() ? QStringLiteral(" ") : Q(zeile));

  for (int i = 1; i <= MAX_REGEL_PARAMETER; ++i) {
    const int k = r.ParameterWettb.ParaNr[i];
    const u16& text = r.ParameterWettb.Bezeichner[i];
    QLabel* label = regelLabel_[i];
    QLineEdit* feld = regelEdit_[i];
    if (k >= 1 && k <= 16) {
      label->setText(Q(text));
      label->setVisible(true);
      feld->setVisible(true);
      feld->setText(w ? Q(L_STR_DoubleToStr(Parameter[k], 1, 9, 0, 2))
                      : Q(r.ParameterWettb.DefaultWert[i]));
    } else if (k == 0 && !text.empty()) {
      label->setText(Q(text));
      label->setVisible(true);
      feld->setVisible(false);
    } else {
      label->setVisible(false);
      feld->setVisible(false);
    }
  }

  // This has to come before the boxes below are set, because they read the competition's options
  // back.
  if (Uebernahme) W::RegelOptionenUebernehmen(w, r);

  // Values 2 and 3 leave grouping to the user, and the box shows the competition's setting. Other
  // values fix it: 0 is shown ticked, 1 unticked, both disabled.
  const int gruppe = r.Gruppenstart;
  if (gruppe == 2 || gruppe == 3) {
    GruppenstartCheckBox->setEnabled(true);
    if (w) GruppenstartCheckBox->setChecked(w->Gruppenstart);
  } else {
    GruppenstartCheckBox->setEnabled(false);
    GruppenstartCheckBox->setChecked(gruppe == 0);
  }

  // Only the low two bits count. 1 and 2 let the user choose, 0 is fixed off and 3 fixed on; a
  // stored 6 gives 6 & 3 = 2 and is therefore a choice.
  const int nullCode = r.PermntNullDurchg & 3;
  if (nullCode == 1 || nullCode == 2) {
    NullwertungNichtStreichenCheckBox->setEnabled(true);
    // The tick needs both low bits in the competition's mode; a mode whose low bits are 2 leaves
    // the box empty.
    NullwertungNichtStreichenCheckBox->setChecked(w && (w->PermntNullMode & 3) == 3);
  } else {
    NullwertungNichtStreichenCheckBox->setEnabled(false);
    NullwertungNichtStreichenCheckBox->setChecked(nullCode == 3);
  }
  // The sub-options depend on the state of the main box, so they are set only after it.
  StreicherCheckBoxConfig(false);

  if (w) BonusCheckBox->setChecked(w->BonusTeilnehmer);
  const RegelAlgorithmus& alg = GetRegelAlgorithmus(r.EdvNr);
  // FesteOptionen locks all three boxes, DurchgangPromilleFest only the one for rounds. A locked
  // box still shows the competition's value below.
  VorrundenPromilleCheckBox->setEnabled(!alg.FesteOptionen);
  TeilWertungCheckBox->setEnabled(!alg.FesteOptionen);
  DurchgangPromilleCheckBox->setEnabled(!alg.FesteOptionen && !alg.DurchgangPromilleFest);
  if (w) {
    VorrundenPromilleCheckBox->setChecked(w->VorrundenPromille);
    DurchgangPromilleCheckBox->setChecked(w->DurchgangPromille);
    TeilWertungCheckBox->setChecked(w->Teilwertung);
    NachkommaEdit->setText(Q(L_STR_CnvIntegerToStr(w->AnzNachkomma)));
  }
}

// Sets the four sub-options under the main box. Filling the dialog passes false and shows the
// stored bits; a click that ticks the main box starts with the logger option alone. Without the
// tick, all four are cleared and disabled.
void TWettbewerbNeuForm::StreicherCheckBoxConfig(bool Click) {
  const bool t = NullwertungNichtStreichenCheckBox->isChecked();
  const int m = WettbewerbPtr ? WettbewerbPtr->PermntNullMode : 0;
  const std::pair<QCheckBox*, int> boxen[] = {
      {NichtStreichenWennLogUngueltigCheckBox, PERMNTNULL_LOGGER},
      {NichtStreichenAusserhalbCheckBox, PERMNTNULL_LANDUNG_75M},
      {NichtStreichenUeberzeitCheckBox, PERMNTNULL_UEBERZEIT},
      {NichtStreichenBeiNullwertungCheckBox, PERMNTNULL_NULLWERTUNG}};
  for (auto [b, bit] : boxen) {
    if (Click && t)
      b->setChecked(bit == PERMNTNULL_LOGGER);
    else
      b->setChecked(t && (m & bit) != 0);
    b->setEnabled(t);
  }
}

void TWettbewerbNeuForm::SubOptionClick(QCheckBox* Box, int Bit) {
  // The bit and its new state are passed on with the competition at the click, not first at Ok.
  W::NullwertungsOptionSetzen(WettbewerbPtr, Bit, Box->isChecked());
}

void TWettbewerbNeuForm::SchreibeFormDurchgang(const WettbewerbType* W) {
  if (!W) return;
  // Two counts are derived. With 8 preliminary rounds of which 7 count, 1 is dropped; with 12
  // rounds in total and 3 senior fly-offs, 12 - 3 - 8 = 1 junior fly-off remains.
  const int werte[] = {
      W->AnzVorrunden,      W->AnzVorrunden - W->AnzGewDurchgaenge,
      W->AnzSeniorenFlyOff, W->AnzDurchgaenge - W->AnzSeniorenFlyOff - W->AnzVorrunden,
      W->AnzTeilnGruppe,    W->AnzTeilnInEndRunde,
      W->StreicherAbDurchg, W->AnzJugInEndRunde};
  for (int i = 1; i <= 8; ++i)
    GetDurchgEditPtr(i)->setText(Q(L_STR_CnvIntegerToStr(werte[i - 1])));
}

void TWettbewerbNeuForm::SchreibeFormDurchgangAlias() {
  AliasShowTab(AliasTabControl->currentIndex());
  const WettbewerbType* w = WettbewerbPtr;
  // The counts come from the fields and not from the competition, so the labels follow what is
  // being typed before Ok stores it.
  const int v = L_STR_CnvStrToInteger(U(AnzahlVorrundenEdit->text()));
  const int f = L_STR_CnvStrToInteger(U(AnzahlFlyOffEdit->text()));
  const int j = L_STR_CnvStrToInteger(U(AnzahlJugFlyOffEdit->text()));
  for (int i = 1; i <= MAX_DURCHGANG_ALIAS; ++i) {
    if (w) {
      aliasLabel_[i]->setText(
          Q(TDataWettbewerbForm::GetDurchgangBezeichnerDirekt(v, f, j, i, false)));
      aliasEdit_[i]->setText(Q(w->DurchgangAlias[i]));
    } else {
      // Without a competition the labels are plain numbers and the alias fields empty.
      aliasLabel_[i]->setText(QStringLiteral("%1. Durchgang").arg(i));
      aliasEdit_[i]->clear();
    }
  }
}

void TWettbewerbNeuForm::SchreibeFormPunktrichter() {
  const WettbewerbType* w = WettbewerbPtr;
  if (!w) return;
  for (int i = 1; i <= 12; ++i) {
    punktrLabel_[i]->setVisible(true);
    punktrEdit_[i]->setVisible(true);
    // Judges 1 to 10 come from the array; 11 is the competition director and 12 the organiser,
    // matching the order set up in the constructor.
    const NameType* name = i <= 10   ? &w->PunktRichterName[i]
                           : i == 11 ? &w->Wettbewerbsleiter
                                     : &w->Organisationsleiter;
    punktrEdit_[i]->setText(Q(TDataDefForm::CnvNameTypToNameStr(name, true)));
  }
  for (int i = 1; i <= 10; ++i)
    punktrLabel_[i]->setText(QStringLiteral("Punktrichter %1:").arg(i));
}

// Goes back to the defaults of the named rule. An unknown name or a missing competition leaves the
// form as it is, which happens while a name is half typed.
void TWettbewerbNeuForm::ResetRegel(const u16& Name) {
  if (!WettbewerbPtr) return;
  if (const RegelType* r = W::RegelNachName(Name)) RegelAnzeigen(*r, true);
}

void TWettbewerbNeuForm::RegelAnzeigen(const RegelType& Regel, bool Uebernahme) {
  // Slots that the new rule does not use must not keep values of the previous one. If ParaNr[2] is
  // 5 with the default "10", Parameter[5] becomes 10 and every slot not named stays 0.
  Parameter.fill(0.0);
  for (int i = 1; i <= MAX_REGEL_PARAMETER; ++i) {
    const int k = Regel.ParameterWettb.ParaNr[i];
    if (k >= 1 && k <= 16) Parameter[k] = L_STR_CnvStrToDouble(Regel.ParameterWettb.DefaultWert[i]);
  }
  SchreibeFormRegelParameter(&Regel, Uebernahme);
  SchreibeFormPunktrichter();
}

void TWettbewerbNeuForm::ResetDurchgang(const u16& Name) {
  const RegelType* r = W::RegelNachName(Name);
  if (!r) return;
  const RegelDefaultDurchgTyp& d = r->RegelDefaultDurchg;
  // A temporary competition carries the rule's counts so that SchreibeFormDurchgang can display
  // them. The edited competition is not touched; the form's counts reach it through Lesen.
  auto temp = TDataWettbewerbForm::WettbewerbNew();
  temp->AnzVorrunden = d.AnzVorrunden;
  temp->AnzSeniorenFlyOff = d.AnzSeniorenFlyOff;
  temp->AnzTeilnGruppe = d.AnzTeilnGruppe;
  temp->AnzTeilnInEndRunde = d.AnzTeilnInEndRunde;
  temp->AnzJugInEndRunde = d.AnzJugInEndRunde;
  // The competition stores the rounds that count, while the rule gives the number dropped.
  // SchreibeFormDurchgang subtracts again to show the latter.
  temp->AnzGewDurchgaenge = W::GewerteteDurchgaenge(d.AnzVorrunden, d.AnzahlStreicher);
  // The total must contain all three parts, as the junior count is shown as the remainder: 8 + 3 +
  // 1 = 12 gives 12 - 3 - 8 = 1 on display.
  temp->AnzDurchgaenge = d.AnzVorrunden + d.AnzSeniorenFlyOff + d.AnzahlJugFlyOff;
  SchreibeFormDurchgang(temp.get());
}

void TWettbewerbNeuForm::RegelComboBoxChange() {
  const u16 name = U(RegelComboBox->currentText());
  ResetRegel(name);
  ResetDurchgang(name);
}

void TWettbewerbNeuForm::DefaultButtonClick() {
  // The name comes from the rule stored in the competition and not from the text in the box.
  // Without a stored rule the button does nothing; the button for the round counts works alike.
  if (WettbewerbPtr && WettbewerbPtr->RegelPtr) ResetRegel(WettbewerbPtr->RegelPtr->Name);
}

void TWettbewerbNeuForm::ResetDurchgangButtonClick() {
  if (WettbewerbPtr && WettbewerbPtr->RegelPtr) ResetDurchgang(WettbewerbPtr->RegelPtr->Name);
}

void TWettbewerbNeuForm::ControlTabControlChange(int Index) {
  // Any index other than 1 leads to the first page, including the -1 that QTabWidget reports when
  // it has no current page.
  if (RegelTabControl->currentIndex() != (Index == 1 ? 1 : 0))
    RegelTabControl->setCurrentIndex(Index == 1 ? 1 : 0);
}

// Places the six labels and fields of a page in two columns of three. It runs when a page is
// selected or resized and when the labels are rewritten.
void TWettbewerbNeuForm::AliasShowTab(int TabIndex) {
  const int seite = TabIndex == 0 ? 0 : TabIndex == 1 ? 1 : 2;
  // Changing the page emits currentChanged and enters this method again. The inner call finds the
  // page already set, so the nesting ends there.
  if (AliasTabControl->currentIndex() != seite) AliasTabControl->setCurrentIndex(seite);
  const QWidget* panel = aliasPanel_[seite];
  const int breite = panel->width();
  // A label takes at most a quarter of the page, so a narrow window still leaves space for the
  // field.
  const int labelBreite = std::min(GetFontFactor(110), std::max(breite / 4, 1));
  const int zeile = aliasEdit_[1]->sizeHint().height() + 1;
  for (int k = 0; k < 6; ++k) {
    // The left column is filled first. On page index 1, k = 4 gives round 11, in the right column
    // and the second row.
    const int nr = 6 * seite + k + 1;
    const bool rechts = k >= 3;
    const int labelLeft = rechts ? (breite - 8) / 2 : 0;
    const int top = (k % 3) * zeile;
    SetPosAliasElements(nr, labelLeft, labelLeft + labelBreite, top);
    const int ende = rechts ? breite - 10 : breite / 2 - 2;
    // The lower limit of 10 keeps the width positive while the page is still very narrow, for
    // instance before it has been laid out.
    aliasEdit_[nr]->resize(std::max(ende - (labelLeft + labelBreite), 10),
                           aliasEdit_[nr]->sizeHint().height());
  }
}

void TWettbewerbNeuForm::SetPosAliasElements(int Nr, int LabelLeft, int EditLeft, int Top) {
  if (Nr < 1 || Nr > MAX_DURCHGANG_ALIAS) return;
  aliasLabel_[Nr]->move(LabelLeft, Top + 3);
  aliasLabel_[Nr]->resize(EditLeft - LabelLeft, aliasLabel_[Nr]->sizeHint().height());
  aliasEdit_[Nr]->move(EditLeft, Top);
}

// Only the page on display is arranged again; the others are placed when they are selected. The
// event is then passed to QDialog and not swallowed.
bool TWettbewerbNeuForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize)
    for (int seite = 0; seite < 3; ++seite)
      if (watched == aliasPanel_[seite] && AliasTabControl->currentIndex() == seite)
        AliasShowTab(seite);
  return QDialog::eventFilter(watched, event);
}

// Gathers the form into one value without changing the competition. Numbers and the date stay
// text, so their interpretation lies with Uebernehmen.
WettbewerbsparameterEingabe TWettbewerbNeuForm::Eingabe() const {
  WettbewerbsparameterEingabe e;
  e.Name = U(WettNameEdit->text());
  e.Datum = U(WettDatumEdit->text());
  e.ByNummer = U(WettNummerEdit->text());
  e.Regel = U(RegelComboBox->currentText());
  e.AngezeigteRegel = angezeigteRegel_;
  for (int i = 1; i <= MAX_REGEL_PARAMETER; ++i)
    e.RegelParameter[static_cast<std::size_t>(i)] = U(regelEdit_[i]->text());
  e.Gruppenstart = GruppenstartCheckBox->isChecked();
  e.BonusTeilnehmer = BonusCheckBox->isChecked();
  e.VorrundenPromille = VorrundenPromilleCheckBox->isChecked();
  e.DurchgangPromille = DurchgangPromilleCheckBox->isChecked();
  e.Teilwertung = TeilWertungCheckBox->isChecked();
  e.AnzNachkomma = U(NachkommaEdit->text());
  // Ticked counts, enabled or not.
  e.NullwertungNichtStreichen = NullwertungNichtStreichenCheckBox->isChecked();
  e.NichtStreichenWennLogUngueltig = NichtStreichenWennLogUngueltigCheckBox->isChecked();
  e.NichtStreichenAusserhalb = NichtStreichenAusserhalbCheckBox->isChecked();
  e.NichtStreichenUeberzeit = NichtStreichenUeberzeitCheckBox->isChecked();
  e.NichtStreichenBeiNullwertung = NichtStreichenBeiNullwertungCheckBox->isChecked();
  e.Vorrunden = U(AnzahlVorrundenEdit->text());
  e.Streicher = U(AnzahlStreicherEdit->text());
  e.FlyOff = U(AnzahlFlyOffEdit->text());
  e.JugFlyOff = U(AnzahlJugFlyOffEdit->text());
  e.StreicherAb = U(StreicherAbEdit->text());
  e.TeilnGruppe = U(TeilnehmerInGruppeEdit->text());
  e.TeilnFlyOff = U(TeilnehmerInFlyOffEdit->text());
  e.TeilnJugFlyOff = U(TeilnehmerInJugFlyOffEdit->text());
  for (int i = 1; i <= MAX_DURCHGANG_ALIAS; ++i)
    e.DurchgangAlias[static_cast<std::size_t>(i)] = U(aliasEdit_[i]->text());
  // isHidden is true only for a field hidden explicitly. isVisible would also be false for every
  // field while the dialog itself is closed, and the names would be lost.
  for (int i = 1; i <= 12; ++i)
    e.Offizielle[static_cast<std::size_t>(i)] =
        punktrEdit_[i]->isHidden() ? u16() : U(punktrEdit_[i]->text());
  return e;
}

// Takes the form over into the competition and asks for a repaint. Without a competition it
// returns an empty result and emits nothing.
Wettbewerbsparameter::Uebernahme TWettbewerbNeuForm::Lesen() {
  if (!WettbewerbPtr) return {};
  const W::Uebernahme u = W::Uebernehmen(WettbewerbPtr, Eingabe());
  emit Neuzeichnen();
  return u;
}

bool TWettbewerbNeuForm::LeseFormParameter() {
  return Lesen().Grundlegend;
}

void TWettbewerbNeuForm::Abschliessen() {
  // The order matters: the recalculation runs first, so that the redraw at the end shows its
  // results with the dialog already gone.
  emit WettbewerbNeuBerechnen();
  hide();
  emit ReinitAndRedraw();
}

void TWettbewerbNeuForm::OkButtonClick() {
  const W::Uebernahme u = Lesen();
  // The values are taken over already; a warning that is due finishes on
  // its confirmation and leaves the dialog open meanwhile.
  QPointer<TWettbewerbNeuForm> dialog(this);
  // The callback may run after this method has returned. The QPointer becomes null if the dialog
  // is destroyed in the meantime, and the callback then does nothing.
  W::Bestaetigen(WettbewerbPtr, u, [dialog] {
    if (dialog) dialog->Abschliessen();
  });
}

void TWettbewerbNeuForm::AbbruchButtonClick() {
  // Lesen is not called, so the texts in the fields are not taken over; the next show fills them
  // again from the competition.
  hide();
}

void TWettbewerbNeuForm::ImportButtonClick() {
  W::AlsEingerichtetMarkieren(WettbewerbPtr);
  // Recalculation and redraw are finished and the dialog is hidden before the import is requested.
  Abschliessen();
  emit ImportAngefordert(WettbewerbPtr);
}

bool TWettbewerbNeuForm::ReplaceRuleByName(WettbewerbType* WettPtr, const u16& RuleNameStr) {
  // The dialog shows the chosen rule with the competition it was chosen for,
  // whichever it edits otherwise.
  WettbewerbType* vorher = WettbewerbPtr;
  const RegelType* eintrag =
      W::RegelNachKlasse(WettPtr, RuleNameStr, [this, WettPtr](const RegelType& Regel) {
        // RegelAnzeigen works on WettbewerbPtr, so the pointer is switched for the callback and
        // put back after the call below.
        WettbewerbPtr = WettPtr;
        {
          // Without the blocker the new text would run RegelComboBoxChange, which also resets the
          // round counts and takes the rule's options over. Here the rule is only displayed, hence
          // the false below.
          const QSignalBlocker sperre(RegelComboBox);
          RegelComboBox->setEditText(Q(Regel.Name));
        }
        RegelAnzeigen(Regel, false);
      });
  WettbewerbPtr = vorher;
  return eintrag != nullptr;
}

TWettbewerbNeuForm* GetWettbewerbNeuForm(QWidget* parent) {
  // Without a parent nothing would own and delete the dialog, so none is created. Callers must
  // check for null.
  if (!parent) return nullptr;
  // Searching only direct children gives one dialog per parent window. Later calls return the same
  // object, with the signal connections made to it.
  auto* dialog = parent->findChild<TWettbewerbNeuForm*>(QString(), Qt::FindDirectChildrenOnly);
  if (!dialog) dialog = new TWettbewerbNeuForm(parent); // owned by parent
  return dialog;
}

TWettbewerbNeuForm* ZeigeWettbewerbNeu(QWidget* parent) {
  TWettbewerbNeuForm* dialog = GetWettbewerbNeuForm(parent);
  if (!dialog) return nullptr;
  dialog->SetWettbewerb(GetAktWettPtr());
  // show() on a visible window sends no new show event, so the fields are filled here. A hidden
  // dialog is filled by FormShow when it appears.
  if (dialog->isVisible()) dialog->SchreibeFormParameter();
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  return dialog;
}

void WettbewerbNeuAnbinden(TMainForm& Haupt) {
  TMainForm* m = &Haupt;
  QObject::connect(m, &TMainForm::WettbewerbsoptionenAngefordert, m, [m] {
    if (!GetAktWettPtr()) return;
    // The name must be set before the dialog is shown, because filling the list uses it to choose
    // a rule for a competition that has none.
    GetWettbewerbNeuForm(m)->SetLastWettRegelName(Q(m->GetLastWettRegelName()));
    ZeigeWettbewerbNeu(m);
  });
  // The dialog is created here, before its first use, so that its signals are connected once.
  // Connecting at each opening would multiply the recalculations.
  TWettbewerbNeuForm* setup = GetWettbewerbNeuForm(m);
  QObject::connect(setup, &TWettbewerbNeuForm::WettbewerbNeuBerechnen, m, [m] {
    // The dialog marks what it changed; an Ok without change stays unmodified.
    m->AenderungBenennen(u"Wettbewerbsoptionen geändert");
    // The change is named before the recalculation, as it is for a score row.
    m->WettbewerbNeuBerechnen();
  });
  QObject::connect(setup, &TWettbewerbNeuForm::ReinitAndRedraw, m, [m] {
    m->ReinitAndRedraw();
    m->SetDurchgangListRadionButton();
  });
  QObject::connect(setup, &TWettbewerbNeuForm::Neuzeichnen, m, [m] { m->RePaintMainForm(); });
  // The menu item only emits the request signal, so it takes the same path as any other sender of
  // that signal. Without a current competition nothing is sent.
  m->Anbinden(m->WettbewerbsoptionenItem, [m] {
    if (GetAktWettPtr()) emit m->WettbewerbsoptionenAngefordert(false);
  });
}
