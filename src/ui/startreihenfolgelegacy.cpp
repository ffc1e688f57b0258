/*
 * Builds the dialog of the older flight order and hangs it, together with the hooks of its draw,
 * into the main window. Showing it reads figures and defaults from the core for the competition
 * set beforehand; a change of the round mode sends the state of the round boxes through the core
 * and back. The button gathers the widgets into one order, asks about rounds already flown, hides
 * the dialog and hands the order over. The competition has to be set before the dialog is shown
 * and is taken away again when it is released.
 */
#include "startreihenfolgelegacy.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "flightorder/startreihenfolgeoptionen.h"
#include "flightorder/tlnsortlegacy.h"
#include "foundation/platform.h"
#include "mainwindow.h"
#include "mainwindow_text.h"
#include "model/belegung.h"
#include "model/datawettbewerb.h"
#include "model/hauptfensteranbindung.h"
#include "model/wettbewerb.h"

namespace {

QString T(const char16_t* Text) {
  return QString::fromStdU16String(Text);
}

} // namespace

// No round mode is chosen here, so GetSortMode gives SORT_DURCHGANG_MODE_KEINER until FormShow
// checks a button. The order of construction relies on that: the mode buttons are connected before
// the round boxes exist, and checking one in between would make Boxen follow null pointers.
TStartreihenfolgeLegacyForm::TStartreihenfolgeLegacyForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("StartreihenfolgeLegacyForm"));
  setWindowTitle(T(u"Startreihenfolge auszählen - altes Verfahren"));
  setWindowModality(Qt::ApplicationModal);
  auto* haupt = new QVBoxLayout(this);

  // Figures and group size.
  auto* zahlen = new QGridLayout;
  int zeile = 0;
  // zeile is captured by reference, so each call takes the next grid row: Teilnehmer gets row 0,
  // Vereine row 1, and after six calls the group size lands in row 6. Beschriftung is passed only
  // where the caption has to be hidden along with its value.
  auto zahl = [&](const char16_t* Text, QLabel*& Wert, QLabel** Beschriftung = nullptr) {
    auto* l = new QLabel(T(Text), this);
    Wert = new QLabel(this);
    zahlen->addWidget(l, zeile, 0);
    zahlen->addWidget(Wert, zeile++, 1);
    if (Beschriftung) *Beschriftung = l;
  };
  zahl(u"Teilnehmer", TeilnehmerWert);
  zahl(u"Vereine", VereineWert);
  zahl(u"Kanäle", KanaeleWert);
  zahl(u"Abstand gleicher Kanäle", KanalabstandWert);
  zahl(u"Minimale Gruppengröße", MinGruppenGroesseWert, &MinGruppenGroesseLabel);
  zahl(u"Maximale Gruppengröße", MaxGruppenGroesseWert, &MaxGruppenGroesseLabel);
  GruppenGroesseLabel = new QLabel(T(u"Gruppengröße:"), this);
  GruppenGroesseEdit = new QLineEdit(this);
  GruppenGroesseEdit->setObjectName(QStringLiteral("GruppenGroesseEdit"));
  // The field can still be empty while the user types, and 0 is valid input; both count as 0 for
  // the hint text and as 1 in Auftrag.
  GruppenGroesseEdit->setValidator(new QIntValidator(0, 9999, GruppenGroesseEdit));
  zahlen->addWidget(GruppenGroesseLabel, zeile, 0);
  zahlen->addWidget(GruppenGroesseEdit, zeile++, 1);
  haupt->addLayout(zahlen);

  auto* mitte = new QHBoxLayout;
  KriterienGroupBox = new QGroupBox(QStringLiteral("Kriterien"), this);
  auto* kl = new QVBoxLayout(KriterienGroupBox);
  auto box = [&](const char16_t* Text, bool An) {
    auto* c = new QCheckBox(T(Text), KriterienGroupBox);
    c->setChecked(An);
    kl->addWidget(c);
    return c;
  };
  KanalCheckBox = box(u"keine Kanalüberschneidung", false);
  PilotHelferCheckBox = box(u"keine Pilot-Helfer-Konflikte", false);
  HelferHelferCheckBox = box(u"keine Helfer-Helfer-Konflikte", false);
  MannschaftCheckBox = box(u"Teamschutz (alle)", true);
  MannschaftJugendCheckBox = box(u"Teamschutz (nur Jugend)", false);
  GruppenCheckBox = box(u"vermeide Gruppenwiederholungen", true);
  mitte->addWidget(KriterienGroupBox);

  auto* rechts = new QVBoxLayout;
  VerteilverfahrenGroupBox = new QGroupBox(QStringLiteral("Verteilverfahren"), this);
  auto* vl = new QVBoxLayout(VerteilverfahrenGroupBox);
  // Qt makes radio buttons with the same parent exclusive. These two need a parent of their own,
  // apart from the mode buttons below, or choosing a round mode would clear the method.
  LosverfahrenRadioButton =
      new QRadioButton(QStringLiteral("Losverfahren"), VerteilverfahrenGroupBox);
  MatrixverfahrenRadioButton =
      new QRadioButton(QStringLiteral("Matrixverfahren"), VerteilverfahrenGroupBox);
  LosverfahrenRadioButton->setChecked(true);
  vl->addWidget(LosverfahrenRadioButton);
  vl->addWidget(MatrixverfahrenRadioButton);
  rechts->addWidget(VerteilverfahrenGroupBox);

  DurchgangGroupBox = new QGroupBox(QStringLiteral("Durchgang"), this);
  auto* dl = new QVBoxLayout(DurchgangGroupBox);
  AktuellerRadioButton = new QRadioButton(QStringLiteral("nur aktueller"), DurchgangGroupBox);
  UnsortierteRadioButton = new QRadioButton(QStringLiteral("unsortierte"), DurchgangGroupBox);
  AusgewaehlteRadioButton = new QRadioButton(T(u"ausgewählte"), DurchgangGroupBox);
  AlleRadioButton = new QRadioButton(QStringLiteral("alle"), DurchgangGroupBox);
  for (QRadioButton* r :
       {AktuellerRadioButton, UnsortierteRadioButton, AusgewaehlteRadioButton, AlleRadioButton}) {
    dl->addWidget(r);
    // A change of mode toggles two buttons, one off and one on. Reacting only to the one switched
    // on refreshes the boxes once.
    connect(r, &QRadioButton::toggled, this, [this](bool An) {
      if (An) SetAllDurchgangCheckBoxes();
    });
  }
  rechts->addWidget(DurchgangGroupBox);
  mitte->addLayout(rechts);

  DurchgaengeGroupBox = new QGroupBox(T(u"zu sortierende Durchgänge"), this);
  auto* gl = new QGridLayout(DurchgaengeGroupBox);
  for (int k = 0; k < ANZAHL_DURCHGANG_CHECKBOXEN; ++k) {
    auto* c = new QCheckBox(DurchgaengeGroupBox);
    c->setObjectName(QStringLiteral("Durchgang%1CheckBox").arg(k + 1));
    // Fills six rows downwards before a new column starts: k = 7, named Durchgang8CheckBox, goes
    // to row 1, column 1.
    gl->addWidget(c, k % 6, k / 6);
    DurchgangCheckBox[static_cast<std::size_t>(k)] = c;
  }
  mitte->addWidget(DurchgaengeGroupBox);
  haupt->addLayout(mitte);

  auto* hinweis = new QGroupBox(QStringLiteral("Hinweis"), this);
  auto* hl = new QVBoxLayout(hinweis);
  HinweisTextMemo = new QPlainTextEdit(hinweis);
  HinweisTextMemo->setReadOnly(true);
  HinweisTextMemo->setFixedHeight(HinweisTextMemo->fontMetrics().lineSpacing() * 7 + 8);
  hl->addWidget(HinweisTextMemo);
  haupt->addWidget(hinweis);

  auto* knoepfe = new QHBoxLayout;
  EinteilenButton = new QPushButton(QStringLiteral("&Einteilen"), this);
  AbbruchButton = new QPushButton(QStringLiteral("Abbruch"), this);
  knoepfe->addStretch();
  knoepfe->addWidget(EinteilenButton);
  knoepfe->addWidget(AbbruchButton);
  haupt->addLayout(knoepfe);

  // textChanged also fires when the program sets the text, so FormShow has to block signals while
  // it fills the field.
  connect(GruppenGroesseEdit, &QLineEdit::textChanged, this, [this] { ZeigeHinweistext(); });
  connect(EinteilenButton, &QPushButton::clicked, this, [this] { EinteilenButtonClick(); });
  connect(AbbruchButton, &QPushButton::clicked, this, [this] { hide(); });
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored. Running FormShow then would throw away the group size and the round choice the user
// has made.
void TStartreihenfolgeLegacyForm::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  if (!Event->spontaneous()) FormShow();
}

// Figures, group size, round mode and round boxes are set afresh at each showing. The criteria and
// the method keep what was chosen last time, since nothing here touches them.
void TStartreihenfolgeLegacyForm::FormShow() {
  WettbewerbType* w = WettbewerbPtr;
  // Kept in a member so that the round boxes and the order built later work with the same round.
  aktDurchgang_ = Hauptfenster::GetDurchgangNr();
  const LegacyDialogStart s =
      StartreihenfolgeLegacy::FktErmittleStartreihenfolgeDialog(w, aktDurchgang_);
  const bool gruppen = s.Gruppenstart;
  for (QWidget* x :
       {static_cast<QWidget*>(MinGruppenGroesseLabel), static_cast<QWidget*>(MinGruppenGroesseWert),
        static_cast<QWidget*>(MaxGruppenGroesseLabel), static_cast<QWidget*>(MaxGruppenGroesseWert),
        static_cast<QWidget*>(GruppenGroesseLabel), static_cast<QWidget*>(GruppenGroesseEdit)})
    x->setVisible(gruppen);
  // Without group start these are greyed, which leaves "unsortierte" and "ausgewählte" as the
  // modes a user can click.
  for (QWidget* x :
       {static_cast<QWidget*>(KriterienGroupBox), static_cast<QWidget*>(VerteilverfahrenGroupBox),
        static_cast<QWidget*>(AktuellerRadioButton), static_cast<QWidget*>(AlleRadioButton)})
    x->setEnabled(gruppen);
  DurchgangGroupBox->setEnabled(true);

  auto wert = [](int Zahl) { return Q(StartreihenfolgeLegacy::WertText(Zahl)); };
  TeilnehmerWert->setText(wert(s.Var.AnzahlTeilnehmer));
  VereineWert->setText(wert(s.Var.AnzahlVereine));
  KanaeleWert->setText(wert(s.Var.AnzahlKanaele));
  KanalabstandWert->setText(wert(s.Var.Kanalabstand));
  MinGruppenGroesseWert->setText(wert(s.MinGruppenGroesse));
  MaxGruppenGroesseWert->setText(wert(s.MaxGruppenGroesse));
  GruppenGroesseLabel->setText(T(u"Gruppengröße:"));
  {
    // If the signal got through, the hint text would be computed here and again at the end.
    const QSignalBlocker sperre(GruppenGroesseEdit);
    GruppenGroesseEdit->setText(QString::number(s.Var.GruppenGroesse));
  }
  // Choosing the button also when it is chosen already refreshes the boxes.
  QRadioButton* modus =
      s.SortMode == SORT_DURCHGANG_MODE_ALLE ? AlleRadioButton : AktuellerRadioButton;
  // Only "alle" is taken over from the start mode as such; every other value ends at "nur
  // aktueller".
  modus->setChecked(true);
  SetAllDurchgangCheckBoxes();
  ZeigeHinweistext();
}

// Runs at each change of the group size and so meets unfinished input: toInt gives 0 for an empty
// field, and that 0 goes to the core.
void TStartreihenfolgeLegacyForm::ZeigeHinweistext() {
  const auto zeilen =
      StartreihenfolgeLegacy::ZeigeHinweistext(WettbewerbPtr, GruppenGroesseEdit->text().toInt());
  QStringList text;
  for (const u16& z : zeilen)
    text << Q(z);
  HinweisTextMemo->setPlainText(text.join(QLatin1Char('\n')));
}

// The four buttons exclude each other, so at most one test succeeds.
int TStartreihenfolgeLegacyForm::GetSortMode() const {
  if (AlleRadioButton->isChecked()) return SORT_DURCHGANG_MODE_ALLE;
  if (AusgewaehlteRadioButton->isChecked()) return SORT_DURCHGANG_MODE_AUSGEWAEHLTE;
  if (UnsortierteRadioButton->isChecked()) return SORT_DURCHGANG_MODE_UNSORTIERTE;
  if (AktuellerRadioButton->isChecked()) return SORT_DURCHGANG_MODE_AKTUELLER;
  return SORT_DURCHGANG_MODE_KEINER;
}

// Copies the boxes into the form the core works on. The core's boxes count from 1 and the widget
// array from 0: b[1] is DurchgangCheckBox[0].
DurchgangCheckBoxen TStartreihenfolgeLegacyForm::Boxen() const {
  DurchgangCheckBoxen b;
  for (int k = 1; k <= ANZAHL_DURCHGANG_CHECKBOXEN; ++k) {
    const QCheckBox* c = DurchgangCheckBox[static_cast<std::size_t>(k - 1)];
    // isHidden tells whether the box itself was hidden. isVisible would also be false whenever the
    // dialog is not on screen, and the state would then be wrong.
    b[k].Sichtbar = !c->isHidden();
    b[k].Aktiv = c->isEnabled();
    b[k].Markiert = c->isChecked();
    b[k].Text = c->text().toStdU16String();
  }
  return b;
}

// Passes the present state to the core, which changes b in place, and writes the result back to
// the widgets. No handler is connected to the round boxes here, so setting them starts no further
// refresh.
void TStartreihenfolgeLegacyForm::SetAllDurchgangCheckBoxes() {
  DurchgangCheckBoxen b = Boxen();
  StartreihenfolgeLegacy::SetAllDurchgangCheckBoxes(WettbewerbPtr, GetSortMode(), aktDurchgang_, b);
  for (int k = 1; k <= ANZAHL_DURCHGANG_CHECKBOXEN; ++k) {
    QCheckBox* c = DurchgangCheckBox[static_cast<std::size_t>(k - 1)];
    c->setVisible(b[k].Sichtbar);
    c->setText(Q(b[k].Text));
    c->setEnabled(b[k].Aktiv);
    c->setChecked(b[k].Markiert);
  }
}

LegacyAuftrag TStartreihenfolgeLegacyForm::Auftrag() const {
  LegacyAuftrag a;
  // Keeps the group size at 1 or more: an empty field or 0 gives max(1, 0) = 1, while 12 stays 12.
  a.GruppenGroesse = std::max(1, GruppenGroesseEdit->text().toInt());
  a.Kriterien.Kanal = KanalCheckBox->isChecked();
  a.Kriterien.PilotHelfer = PilotHelferCheckBox->isChecked();
  a.Kriterien.HelferHelfer = HelferHelferCheckBox->isChecked();
  a.Kriterien.Mannschaft = MannschaftCheckBox->isChecked();
  a.Kriterien.JugendTeam = MannschaftJugendCheckBox->isChecked();
  a.Kriterien.Gruppenwiederholung = GruppenCheckBox->isChecked();
  a.Matrix = MatrixverfahrenRadioButton->isChecked();
  // Mode, current round and box states become a bit mask of rounds, which the button handler
  // compares with the flown ones.
  a.Maske =
      StartreihenfolgeLegacy::DurchgangMaske(WettbewerbPtr, GetSortMode(), aktDurchgang_, Boxen());
  return a;
}

// The order is read once, before the question, so the rounds asked about are the rounds that get
// drawn.
void TStartreihenfolgeLegacyForm::EinteilenButtonClick() {
  const LegacyAuftrag a = Auftrag();
  // Flown rounds are redrawn only when the director says so.
  const std::int64_t geflogen =
      WettbewerbPtr ? TStartreihenfolgeUserInterfaceForm::GeflogeneDurchgaenge(WettbewerbPtr) &
                          static_cast<std::int64_t>(a.Maske)
                    : 0;
  // The bits left are rounds both flown and due for drawing: flown 0111 with mask 0110 leaves 0110
  // and asks, flown 0011 with mask 1100 leaves 0 and goes straight on. Any answer but Yes keeps
  // the dialog open with its choices.
  if (geflogen != 0 &&
      platform::GetMessages().Question(u"Startreihenfolge",
                                       TStartreihenfolgeUserInterfaceForm::GeflogenFrage(geflogen),
                                       false, platform::Answer::No) != platform::Answer::Yes)
    return;
  hide();
  if (WettbewerbPtr) StartreihenfolgeLegacy::Einteilen(WettbewerbPtr, a);
}

void StartreihenfolgeLegacyAnbinden(TMainForm& Haupt) {
  TMainForm* haupt = &Haupt;
  Haupt.Sitzung.Anmelden([haupt](const WettbewerbType* Wettbewerb) {
    TlnSortLegacy::Instanz().WettbewerbFreigeben(Wettbewerb);
    // The channel usage counts point at the competition's channels; every
    // draw counts them afresh.
    BelegungDone();
    // The dialog is created at the first use of the menu item, so there may be none yet. One that
    // holds another competition is left alone.
    if (auto* dialog =
            haupt->findChild<TStartreihenfolgeLegacyForm*>(QString(), Qt::FindDirectChildrenOnly);
        dialog && dialog->GetWettbewerb() == Wettbewerb) {
      dialog->hide();
      // FormShow, the hint text and the button all work through this pointer, so it must not
      // outlive the competition.
      dialog->SetWettbewerb(nullptr);
    }
  });
  Haupt.Flugreihenfolge.HandleTeilnehmerErmitteln = [](WettbewerbType* w) {
    return HandleTeilnehmerErmitteln(w);
  };
  Haupt.Flugreihenfolge.DoneTeilnehmerErmitteln = [](WettbewerbType* w) {
    return DoneTeilnehmerErmitteln(w);
  };
  Haupt.Flugreihenfolge.GetFortschrittTeilnehmerErmitteln = [](int& DurchgangNr, int& AktDurchgang,
                                                               int& AktFortschritt,
                                                               int& AktAnzDurchgang) {
    GetFortschrittTeilnehmerErmitteln(DurchgangNr, AktDurchgang, AktFortschritt, AktAnzDurchgang);
  };
  Haupt.Anbinden(Haupt.AltesVerfahrenItem, [haupt] {
    WettbewerbType* w = GetAktWettPtr();
    if (!w) return;
    auto* dialog =
        haupt->findChild<TStartreihenfolgeLegacyForm*>(QString(), Qt::FindDirectChildrenOnly);
    // Created once and then found again by findChild, so criteria and method survive between
    // openings.
    if (!dialog) dialog = new TStartreihenfolgeLegacyForm(haupt); // owned by the main window
    // Has to come before show, because showEvent leads to FormShow, which reads the pointer at
    // once.
    dialog->SetWettbewerb(w);
    dialog->show();
  });
}
