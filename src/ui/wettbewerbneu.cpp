#include "wettbewerbneu.h"

#include <algorithm>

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
#include "foundation/platform.h"
#include "mainwindow.h"
#include "model/datadef.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/warnstartnr.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "rounds/durchganghinzufuegenentfernen.h"

namespace {

QString Q(const u16& s) {
  return QString::fromStdU16String(s);
}
u16 U(const QString& s) {
  return s.toStdU16String();
}

// The bits of PermntNullMode behind the four zero-score sub-options.
constexpr int kBitLogger = 64;
constexpr int kBitAusserhalb = 32;
constexpr int kBitUeberzeit = 128;
constexpr int kBitNullwertung = 16;

// The three round counts are each raised only this far.
constexpr int kMaxDurchgaengeJeArt = 25;

// A working list of the catalogue, released when it goes out of scope.
struct Arbeitsliste {
  RegelArbeitsListe Liste;
  Arbeitsliste() { TLoadRegelForm::RegelListToHeap(Liste); }
  ~Arbeitsliste() { TLoadRegelForm::RegelListFromHeap(Liste, nullptr); }
  const RegelType* Suche(const u16& Name) const {
    for (const RegelType& r : Liste)
      if (r.Name == Name) return &r;
    return nullptr;
  }
};

QLineEdit* ZahlFeld(QWidget* parent) {
  auto* f = new QLineEdit(parent);
  f->setMaximumWidth(GetFontFactor(60));
  return f;
}

} // namespace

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
    aliasPanel_[seite]->installEventFilter(this);
    AliasTabControl->addTab(aliasPanel_[seite],
                            QStringLiteral("Durchg. %1..%2").arg(6 * seite + 1).arg(6 * seite + 6));
    for (int k = 1; k <= 6; ++k) {
      const int nr = 6 * seite + k;
      aliasLabel_[nr] = new QLabel(aliasPanel_[seite]);
      aliasEdit_[nr] = new QLineEdit(aliasPanel_[seite]);
    }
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
    b->setAutoDefault(false);
    knoepfe->addWidget(b);
  }
  haupt->addLayout(knoepfe);

  // The placeholder registration number follows the year being typed.
  connect(WettDatumEdit, &QLineEdit::textEdited, this, [this](const QString& Text) {
    const QStringList teile = Text.trimmed().split(QLatin1Char('.'));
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
  connect(RegelComboBox, &QComboBox::editTextChanged, this,
          &TWettbewerbNeuForm::RegelComboBoxChange);
  connect(RegelTabControl, &QTabWidget::currentChanged, this,
          &TWettbewerbNeuForm::ControlTabControlChange);
  connect(AliasTabControl, &QTabWidget::currentChanged, this, &TWettbewerbNeuForm::AliasShowTab);
  for (QLineEdit* f : {AnzahlVorrundenEdit, AnzahlFlyOffEdit, AnzahlJugFlyOffEdit})
    connect(f, &QLineEdit::textChanged, this, &TWettbewerbNeuForm::SchreibeFormDurchgangAlias);
  // Only a click of the user counts: filling the dialog sets the boxes quietly.
  connect(NullwertungNichtStreichenCheckBox, &QCheckBox::clicked, this,
          [this] { StreicherCheckBoxConfig(true); });
  const std::pair<QCheckBox*, int> unteroptionen[] = {
      {NichtStreichenWennLogUngueltigCheckBox, kBitLogger},
      {NichtStreichenAusserhalbCheckBox, kBitAusserhalb},
      {NichtStreichenUeberzeitCheckBox, kBitUeberzeit},
      {NichtStreichenBeiNullwertungCheckBox, kBitNullwertung}};
  for (auto [b, bit] : unteroptionen)
    connect(b, &QCheckBox::clicked, this, [this, b, bit] { SubOptionClick(b, bit); });
}

TWettbewerbNeuForm::~TWettbewerbNeuForm() = default;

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

void TWettbewerbNeuForm::WettbewerbFreigegeben() {
  hide();
  WettbewerbPtr = nullptr;
}

void TWettbewerbNeuForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TWettbewerbNeuForm::FormShow() {
  if (const QScreen* s = screen()) {
    const QRect g = s->geometry();
    const int breite = g.width() >= 1040 ? GetFontFactor(1040) : g.width();
    const int hoehe = g.height() >= 485 ? GetFontFactor(485) : g.height();
    resize(std::min(breite, g.width()), std::min(hoehe, g.height()));
    move(g.left() + (g.width() - frameGeometry().width()) / 2,
         g.top() + (g.height() - frameGeometry().height()) / 2);
  }
  SchreibeFormParameter();
  ControlTabControlChange(RegelTabControl->currentIndex());
}

void TWettbewerbNeuForm::SchreibeFormParameter() {
  WettbewerbType* w = WettbewerbPtr;
  if (!w) return;
  Parameter = w->Parameter;
  WettNameEdit->setText(Q(w->Name));
  WettDatumEdit->setText(Q(L_CALEND_GetDateString(&w->Datum)));
  WettNummerEdit->setText(Q(w->ByNummer));
  SchreibeFormDurchgangAlias();
  const bool eigeneRegel = SchreibeFormRegelnParameter();
  SchreibeFormDurchgang(w);
  // A competition without a rule of the catalogue (a new one) starts with
  // the rounds of the rule shown, as choosing that rule would give them and
  // as Ok stores them.
  if (!eigeneRegel) ResetDurchgang(U(RegelComboBox->currentText()));
  SchreibeFormPunktrichter();
}

bool TWettbewerbNeuForm::SchreibeFormRegelnParameter() {
  Arbeitsliste liste;
  {
    const QSignalBlocker sperre(RegelComboBox);
    RegelComboBox->clear();
    RegelComboBox->setEditText(QString());
    for (const RegelType& r : liste.Liste)
      if (r.Aktiv) RegelComboBox->addItem(Q(r.Name));
  }

  const RegelType* wahl = nullptr;
  bool eigeneRegel = false;
  const WettbewerbType* w = WettbewerbPtr;
  if (w && w->RegelPtr) {
    // Active or not: a competition read with an older edition keeps it.
    wahl = liste.Suche(w->RegelPtr->Name);
    eigeneRegel = wahl != nullptr;
  }
  if (!wahl)
    for (const RegelType& r : liste.Liste)
      if (r.Aktiv && Q(r.Name) == LastWettRegelName) {
        wahl = &r;
        break;
      }
  if (!wahl)
    for (const RegelType& r : liste.Liste)
      if (r.Aktiv && r.Name.starts_with(u"F5J")) wahl = &r;
  const bool ersteRegel = !wahl;
  if (!wahl) wahl = liste.Liste.get();
  SchreibeFormRegelParameter(wahl, ersteRegel);
  // A competition without a rule of the catalogue gets the chosen rule's
  // defaults; its own parameters stay shown otherwise.
  if (!eigeneRegel) ResetRegel(U(RegelComboBox->currentText()));
  return eigeneRegel;
}

void TWettbewerbNeuForm::SchreibeFormRegelParameter(const RegelType* RegelPtr, bool Uebernahme) {
  if (!RegelPtr) return;
  const RegelType& r = *RegelPtr;
  WettbewerbType* w = WettbewerbPtr;
  angezeigteRegel_ = r.Name;
  if (RegelComboBox->currentText() != Q(r.Name)) {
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

  if (Uebernahme && w) {
    TLoadRegelForm::RegelOptionenUebernehmen(w, &r);
    // Written at once and kept even when the dialog is cancelled: unsaved.
    SetWettbewerbModified(w);
  }

  const int gruppe = r.Gruppenstart;
  if (gruppe == 2 || gruppe == 3) {
    GruppenstartCheckBox->setEnabled(true);
    if (w) GruppenstartCheckBox->setChecked(w->Gruppenstart);
  } else {
    GruppenstartCheckBox->setEnabled(false);
    GruppenstartCheckBox->setChecked(gruppe == 0);
  }

  const int nullCode = r.PermntNullDurchg & 3;
  if (nullCode == 1 || nullCode == 2) {
    NullwertungNichtStreichenCheckBox->setEnabled(true);
    NullwertungNichtStreichenCheckBox->setChecked(w && (w->PermntNullMode & 3) == 3);
  } else {
    NullwertungNichtStreichenCheckBox->setEnabled(false);
    NullwertungNichtStreichenCheckBox->setChecked(nullCode == 3);
  }
  StreicherCheckBoxConfig(false);

  if (w) BonusCheckBox->setChecked(w->BonusTeilnehmer);
  const bool feste = r.EdvNr == 6 || r.EdvNr == 8;
  VorrundenPromilleCheckBox->setEnabled(!feste);
  TeilWertungCheckBox->setEnabled(!feste);
  const int ohneDurchgangPromille[] = {1, 4, 10, 11, 12, 13, 14};
  DurchgangPromilleCheckBox->setEnabled(
      !feste && std::find(std::begin(ohneDurchgangPromille), std::end(ohneDurchgangPromille),
                          r.EdvNr) == std::end(ohneDurchgangPromille));
  if (w) {
    VorrundenPromilleCheckBox->setChecked(w->VorrundenPromille);
    DurchgangPromilleCheckBox->setChecked(w->DurchgangPromille);
    TeilWertungCheckBox->setChecked(w->Teilwertung);
    NachkommaEdit->setText(Q(L_STR_CnvIntegerToStr(w->AnzNachkomma)));
  }
}

void TWettbewerbNeuForm::StreicherCheckBoxConfig(bool Click) {
  const bool t = NullwertungNichtStreichenCheckBox->isChecked();
  const int m = WettbewerbPtr ? WettbewerbPtr->PermntNullMode : 0;
  const std::pair<QCheckBox*, int> boxen[] = {
      {NichtStreichenWennLogUngueltigCheckBox, kBitLogger},
      {NichtStreichenAusserhalbCheckBox, kBitAusserhalb},
      {NichtStreichenUeberzeitCheckBox, kBitUeberzeit},
      {NichtStreichenBeiNullwertungCheckBox, kBitNullwertung}};
  for (auto [b, bit] : boxen) {
    if (Click && t)
      b->setChecked(bit == kBitLogger);
    else
      b->setChecked(t && (m & bit) != 0);
    b->setEnabled(t);
  }
}

void TWettbewerbNeuForm::SubOptionClick(QCheckBox* Box, int Bit) {
  if (!WettbewerbPtr) return;
  if (Box->isChecked())
    WettbewerbPtr->PermntNullMode |= Bit;
  else
    WettbewerbPtr->PermntNullMode &= ~Bit;
  SetWettbewerbModified(WettbewerbPtr);
}

void TWettbewerbNeuForm::SchreibeFormDurchgang(const WettbewerbType* W) {
  if (!W) return;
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
  const int v = L_STR_CnvStrToInteger(U(AnzahlVorrundenEdit->text()));
  const int f = L_STR_CnvStrToInteger(U(AnzahlFlyOffEdit->text()));
  const int j = L_STR_CnvStrToInteger(U(AnzahlJugFlyOffEdit->text()));
  for (int i = 1; i <= MAX_DURCHGANG_ALIAS; ++i) {
    if (w) {
      aliasLabel_[i]->setText(
          Q(TDataWettbewerbForm::GetDurchgangBezeichnerDirekt(v, f, j, i, false)));
      aliasEdit_[i]->setText(Q(w->DurchgangAlias[i]));
    } else {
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
    const NameType* name = i <= 10   ? &w->PunktRichterName[i]
                           : i == 11 ? &w->Wettbewerbsleiter
                                     : &w->Organisationsleiter;
    punktrEdit_[i]->setText(Q(TDataDefForm::CnvNameTypToNameStr(name, true)));
  }
  for (int i = 1; i <= 10; ++i)
    punktrLabel_[i]->setText(QStringLiteral("Punktrichter %1:").arg(i));
}

void TWettbewerbNeuForm::ResetRegel(const u16& Name) {
  if (!WettbewerbPtr) return;
  Arbeitsliste liste;
  const RegelType* r = liste.Suche(Name);
  if (!r) return;
  Parameter.fill(0.0);
  for (int i = 1; i <= MAX_REGEL_PARAMETER; ++i) {
    const int k = r->ParameterWettb.ParaNr[i];
    if (k >= 1 && k <= 16) Parameter[k] = L_STR_CnvStrToDouble(r->ParameterWettb.DefaultWert[i]);
  }
  SchreibeFormRegelParameter(r, true);
  SchreibeFormPunktrichter();
}

void TWettbewerbNeuForm::ResetDurchgang(const u16& Name) {
  Arbeitsliste liste;
  const RegelType* r = liste.Suche(Name);
  if (!r) return;
  const RegelDefaultDurchgTyp& d = r->RegelDefaultDurchg;
  auto temp = TDataWettbewerbForm::WettbewerbNew();
  temp->AnzVorrunden = d.AnzVorrunden;
  temp->AnzSeniorenFlyOff = d.AnzSeniorenFlyOff;
  temp->AnzTeilnGruppe = d.AnzTeilnGruppe;
  temp->AnzTeilnInEndRunde = d.AnzTeilnInEndRunde;
  temp->AnzJugInEndRunde = d.AnzJugInEndRunde;
  int gewertet = d.AnzVorrunden - d.AnzahlStreicher;
  if (gewertet < 1) gewertet = 1;
  if (gewertet > d.AnzVorrunden) gewertet = d.AnzVorrunden;
  temp->AnzGewDurchgaenge = gewertet;
  temp->AnzDurchgaenge = d.AnzVorrunden + d.AnzSeniorenFlyOff + d.AnzahlJugFlyOff;
  SchreibeFormDurchgang(temp.get());
}

void TWettbewerbNeuForm::RegelComboBoxChange() {
  const u16 name = U(RegelComboBox->currentText());
  ResetRegel(name);
  ResetDurchgang(name);
}

void TWettbewerbNeuForm::DefaultButtonClick() {
  if (WettbewerbPtr && WettbewerbPtr->RegelPtr) ResetRegel(WettbewerbPtr->RegelPtr->Name);
}

void TWettbewerbNeuForm::ResetDurchgangButtonClick() {
  if (WettbewerbPtr && WettbewerbPtr->RegelPtr) ResetDurchgang(WettbewerbPtr->RegelPtr->Name);
}

void TWettbewerbNeuForm::ControlTabControlChange(int Index) {
  if (RegelTabControl->currentIndex() != (Index == 1 ? 1 : 0))
    RegelTabControl->setCurrentIndex(Index == 1 ? 1 : 0);
}

void TWettbewerbNeuForm::AliasShowTab(int TabIndex) {
  const int seite = TabIndex == 0 ? 0 : TabIndex == 1 ? 1 : 2;
  if (AliasTabControl->currentIndex() != seite) AliasTabControl->setCurrentIndex(seite);
  const QWidget* panel = aliasPanel_[seite];
  const int breite = panel->width();
  const int labelBreite = std::min(GetFontFactor(110), std::max(breite / 4, 1));
  const int zeile = aliasEdit_[1]->sizeHint().height() + 1;
  for (int k = 0; k < 6; ++k) {
    const int nr = 6 * seite + k + 1;
    const bool rechts = k >= 3;
    const int labelLeft = rechts ? (breite - 8) / 2 : 0;
    const int top = (k % 3) * zeile;
    SetPosAliasElements(nr, labelLeft, labelLeft + labelBreite, top);
    const int ende = rechts ? breite - 10 : breite / 2 - 2;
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

bool TWettbewerbNeuForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize)
    for (int seite = 0; seite < 3; ++seite)
      if (watched == aliasPanel_[seite] && AliasTabControl->currentIndex() == seite)
        AliasShowTab(seite);
  return QDialog::eventFilter(watched, event);
}

bool TWettbewerbNeuForm::LeseFormRegelParameter() {
  WettbewerbType& w = *WettbewerbPtr;
  const int alteEdvNr = w.RegelPtr ? w.RegelPtr->EdvNr : 0;

  Arbeitsliste liste;
  const u16 text = U(RegelComboBox->currentText());
  const RegelType* neu = text.empty() ? liste.Liste.get() : liste.Suche(text);
  // A name that is in no entry cannot become the rule: the rule whose panel
  // and options are shown stays, so that the fields read below belong to it.
  if (!neu) neu = liste.Suche(angezeigteRegel_);
  if (!neu) neu = liste.Liste.get();
  if (!w.RegelPtr) w.RegelPtr = TDataRegelForm::RegelNew();
  TDataRegelForm::RegelCopy(w.RegelPtr.get(), neu);
  const RegelType& r = *w.RegelPtr;

  u16 begrenzt;
  for (int i = 1; i <= MAX_REGEL_PARAMETER; ++i) {
    const int k = r.ParameterWettb.ParaNr[i];
    if (k < 1 || k > 16) continue;
    const u16 feld = U(regelEdit_[i]->text());
    // Beyond what the field shows, points become infinite or meaningless.
    const double wert = L_STR_CnvStrToDouble(feld);
    w.Parameter[k] = ParameterImBereich(wert);
    if (w.Parameter[k] != wert)
      begrenzt += (begrenzt.empty() ? u"" : u", ") + r.ParameterWettb.Bezeichner[i];
    if (r.ParameterWettb.Bezeichner[i] == u"Punktrichter")
      w.AnzPunktrichter = L_STR_CnvStrToInteger(feld);
  }
  if (!begrenzt.empty())
    platform::GetMessages().Warning(u"Wettbewerbsparameter",
                                    u"Außerhalb des erlaubten Bereichs (-99999,99 bis 999999,99), "
                                    u"auf die nächste Grenze gesetzt: " +
                                        begrenzt);

  bool ergebnis = r.EdvNr != alteEdvNr;
  if (!ergebnis) ergebnis = GruppenstartCheckBox->isChecked() != w.Gruppenstart;

  w.Gruppenstart = GruppenstartCheckBox->isChecked();
  w.BonusTeilnehmer = BonusCheckBox->isChecked();
  w.VorrundenPromille = VorrundenPromilleCheckBox->isChecked();
  w.DurchgangPromille = DurchgangPromilleCheckBox->isChecked();
  w.Teilwertung = TeilWertungCheckBox->isChecked();
  w.AnzNachkomma = L_STR_CnvStrToInteger(U(NachkommaEdit->text()));

  w.PermntNullMode = NullwertungNichtStreichenCheckBox->isChecked() ? 3 : 0;
  if (w.PermntNullMode == 3) {
    const std::pair<QCheckBox*, int> boxen[] = {
        {NichtStreichenAusserhalbCheckBox, kBitAusserhalb},
        {NichtStreichenBeiNullwertungCheckBox, kBitNullwertung},
        {NichtStreichenUeberzeitCheckBox, kBitUeberzeit},
        {NichtStreichenWennLogUngueltigCheckBox, kBitLogger}};
    for (auto [b, bit] : boxen)
      if (b->isChecked()) w.PermntNullMode |= bit;
  }
  return ergebnis;
}

void TWettbewerbNeuForm::LeseAliasDurchgaenge() {
  for (int i = 1; i <= MAX_DURCHGANG_ALIAS; ++i)
    WettbewerbPtr->DurchgangAlias[i] = U(aliasEdit_[i]->text());
}

void TWettbewerbNeuForm::LeseFormPunktrichter() {
  WettbewerbType& w = *WettbewerbPtr;
  for (int i = 1; i <= 12; ++i) {
    const u16 text = punktrEdit_[i]->isHidden() ? u16() : U(punktrEdit_[i]->text());
    NameType* name = i <= 10   ? &w.PunktRichterName[i]
                     : i == 11 ? &w.Wettbewerbsleiter
                               : &w.Organisationsleiter;
    TDataDefForm::NameDatenParseTitelVorNachname(name, text, 1, true);
  }
}

bool TWettbewerbNeuForm::LeseFormParameter() {
  WettbewerbType* w = WettbewerbPtr;
  if (!w) return false;
  SetWettbewerbModified(w);
  w->Name = U(WettNameEdit->text());
  L_CALEND_ParseDate(&w->Datum, U(WettDatumEdit->text()));
  w->ByNummer = TDataWettbewerbForm::ByNummerZumDatum(U(WettNummerEdit->text()), w->Datum);

  bool ergebnis = LeseFormRegelParameter();
  LeseAliasDurchgaenge();

  auto zahl = [this](int Nr) { return L_STR_CnvStrToInteger(U(GetDurchgEditPtr(Nr)->text())); };
  const int v = zahl(1), s = zahl(2), f = zahl(3), j = zahl(4);
  w->AnzTeilnGruppe = zahl(5);
  const int endrunde = zahl(6);
  if (endrunde != w->AnzTeilnInEndRunde) ergebnis = true;
  w->AnzTeilnInEndRunde = endrunde;
  w->StreicherAbDurchg = zahl(7);
  w->AnzJugInEndRunde = zahl(8);

  // One round at a time through the round operations, so that every per-round
  // datum moves with its round. A refused step (30 rounds reached, a removal
  // waiting for the progress warning) ends its loop and leaves the count as
  // the rounds really are.
  namespace R = TDurchgangHinzufuegenEntfernenForm;
  entfernungWartet_ = false;
  while (w->AnzVorrunden < v && w->AnzVorrunden < kMaxDurchgaengeJeArt)
    if (!R::VorrundeHinzufuegen(w)) break;
  while (w->AnzVorrunden > v && w->AnzVorrunden > 0)
    if (!R::VorrundeEntfernen(w)) {
      entfernungWartet_ = R::GetEntferneDurchgangNr() != 0;
      break;
    }
  while (w->AnzSeniorenFlyOff < f && w->AnzSeniorenFlyOff < kMaxDurchgaengeJeArt)
    if (!R::SenFlyOffHinzufuegen(w)) break;
  while (w->AnzSeniorenFlyOff > f && w->AnzSeniorenFlyOff > 0)
    if (!R::SenFlyOffEntfernen(w)) {
      entfernungWartet_ = R::GetEntferneDurchgangNr() != 0;
      break;
    }
  auto jugend = [w] { return w->AnzDurchgaenge - w->AnzVorrunden - w->AnzSeniorenFlyOff; };
  while (jugend() < j && jugend() < kMaxDurchgaengeJeArt)
    if (!R::JugFlyOffHinzufuegen(w)) break;
  while (jugend() > j && jugend() > 0)
    if (!R::JugFlyOffEntfernen(w)) {
      entfernungWartet_ = R::GetEntferneDurchgangNr() != 0;
      break;
    }

  int gewertet = w->AnzVorrunden - s;
  if (gewertet < 1) gewertet = 1;
  if (gewertet > w->AnzVorrunden) gewertet = w->AnzVorrunden;
  w->AnzGewDurchgaenge = gewertet;

  LeseFormPunktrichter();
  emit Neuzeichnen();
  return ergebnis;
}

void TWettbewerbNeuForm::Abschliessen() {
  emit WettbewerbNeuBerechnen();
  hide();
  emit ReinitAndRedraw();
}

void TWettbewerbNeuForm::OkButtonClick() {
  bool r = LeseFormParameter();
  TWarnStartNrForm& warnung = TWarnStartNrForm::Instanz();
  if (r) r = warnung.FormCheckShow(WettbewerbPtr, 20, 50);
  TWettbewerbStatusForm::SetWettbewerbsStatus(WettbewerbPtr, 20, true);
  if (r) {
    // The values are taken over already; confirming the warning finishes.
    // A round removal that waited for its own warning is answered by this
    // one, which replaces it on the screen.
    QPointer<TWettbewerbNeuForm> dialog(this);
    const bool entfernen = entfernungWartet_;
    warnung.SetCallingFkt(WARN_WETTPARAMETER, [dialog, entfernen](WettbewerbType* w) {
      if (entfernen) TDurchgangHinzufuegenEntfernenForm::ExecPipedAction(w);
      if (dialog) dialog->Abschliessen();
    });
    warnung.Zeigen();
    return;
  }
  Abschliessen();
}

void TWettbewerbNeuForm::AbbruchButtonClick() {
  hide();
}

void TWettbewerbNeuForm::ImportButtonClick() {
  TWettbewerbStatusForm::SetWettbewerbsStatus(WettbewerbPtr, 20, true);
  Abschliessen();
  emit ImportAngefordert(WettbewerbPtr);
}

bool TWettbewerbNeuForm::ReplaceRuleByName(WettbewerbType* WettPtr, const u16& RuleNameStr) {
  if (!WettPtr) return false;
  const TLoadRegelForm::RegelWahl wahl =
      TLoadRegelForm::ReplaceRuleByNameWahl(RuleNameStr, platform::GetClock().Now().Year);
  if (wahl.Nr == 0) return false;
  const RegelType& eintrag = RegelListe()[static_cast<std::size_t>(wahl.Nr - 1)];
  if (!WettPtr->RegelPtr) WettPtr->RegelPtr = TDataRegelForm::RegelNew();
  TDataRegelForm::RegelCopy(WettPtr->RegelPtr.get(), &eintrag);

  WettbewerbType* vorher = WettbewerbPtr;
  WettbewerbPtr = WettPtr;
  {
    const QSignalBlocker sperre(RegelComboBox);
    RegelComboBox->setEditText(Q(eintrag.Name));
  }
  ResetRegel(U(RegelComboBox->currentText()));
  WettbewerbPtr = vorher;

  TLoadRegelForm::DatenRegelToWettbewerb(WettPtr, WettPtr->RegelPtr.get());
  return true;
}

TWettbewerbNeuForm* GetWettbewerbNeuForm(QWidget* parent) {
  if (!parent) return nullptr;
  auto* dialog = parent->findChild<TWettbewerbNeuForm*>(QString(), Qt::FindDirectChildrenOnly);
  if (!dialog) dialog = new TWettbewerbNeuForm(parent); // owned by parent
  return dialog;
}

TWettbewerbNeuForm* ZeigeWettbewerbNeu(QWidget* parent) {
  TWettbewerbNeuForm* dialog = GetWettbewerbNeuForm(parent);
  if (!dialog) return nullptr;
  dialog->SetWettbewerb(GetAktWettPtr());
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
    GetWettbewerbNeuForm(m)->SetLastWettRegelName(Q(m->GetLastWettRegelName()));
    ZeigeWettbewerbNeu(m);
  });
  TWettbewerbNeuForm* setup = GetWettbewerbNeuForm(m);
  QObject::connect(setup, &TWettbewerbNeuForm::WettbewerbNeuBerechnen, m,
                   [m] { m->WettbewerbNeuBerechnen(); });
  QObject::connect(setup, &TWettbewerbNeuForm::ReinitAndRedraw, m, [m] {
    m->ReinitAndRedraw();
    m->SetDurchgangListRadionButton();
  });
  QObject::connect(setup, &TWettbewerbNeuForm::Neuzeichnen, m, [m] { m->RePaintMainForm(); });
  m->Anbinden(m->WettbewerbsoptionenItem, [m] {
    if (GetAktWettPtr()) emit m->WettbewerbsoptionenAngefordert(false);
  });
}
