/*
 * Edits the label record held by TEtikettForm. Oeffnen loads the record, ShowFormat copies it into
 * the fields, and ReadFormat turns the fields back into a checked copy that replaces the record
 * only if it passes. OkButtonClick runs that check, stores the values and then starts Drucken.
 * Each numeric field also remembers the number and text it was filled with, which is how unedited
 * values come back exactly.
 */
#include "etikettdialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "foundation/platform.h"
#include "output/etikett.h"

namespace {

QString Q(const u16& t) {
  return QString::fromStdU16String(t);
}

// A field keeps the value it was filled with as long as its text is unchanged,
// so showing and reading back never alters a stored value by rounding.
void Zeigen(QLineEdit* e, std::int32_t Wert, const u16& Text) {
  // The text shown and the exact number are kept on the field as dynamic properties, where Lesen
  // finds them again.
  e->setText(Q(Text));
  e->setProperty("gezeigt", Q(Text));
  e->setProperty("wert", Wert);
}

// Umwandeln runs only when the text differs from the one shown, so typing the same text again
// still returns the stored number. A field that was never filled and is still empty gives 0.
std::int32_t Lesen(const QLineEdit* e, std::int32_t (*Umwandeln)(const u16&)) {
  if (e->text() == e->property("gezeigt").toString()) return e->property("wert").toInt();
  return Umwandeln(e->text().toStdU16String());
}

// The overloads work as a pair: with a value the field is filled, with the field alone it is read.
// Faktor does the same with the text form for factors.
void Laenge(QLineEdit* e, std::int32_t v) {
  Zeigen(e, v, TEtikettForm::CnvMillimeterToString(v));
}
void Faktor(QLineEdit* e, std::int32_t v) {
  Zeigen(e, v, TEtikettForm::CnvFaktorToString(v));
}
std::int32_t Laenge(const QLineEdit* e) {
  return Lesen(e, &TEtikettForm::CnvStringToMillimeter);
}
std::int32_t Faktor(const QLineEdit* e) {
  return Lesen(e, &TEtikettForm::CnvStringToFaktor);
}

} // namespace

TEtikettDialog::TEtikettDialog(TEtikettForm& Form, QWidget* Parent) : QDialog(Parent), form_(Form) {
  setObjectName(QStringLiteral("EtikettForm"));
  setWindowTitle(QStringLiteral("Etiketten Drucken"));
  auto* haupt = new QVBoxLayout(this);
  auto feld = [this](QFormLayout* l, const char* Text) {
    auto* e = new QLineEdit(this);
    l->addRow(QString::fromUtf8(Text), e);
    return e;
  };

  FormatTabs = new QTabBar(this);
  // These captions are placeholders until Oeffnen replaces them with titles made from the
  // dimensions.
  for (int i = 0; i < ANZ_ETIKETT_FORMATE; ++i)
    FormatTabs->addTab(QStringLiteral("Etikett %1").arg(i + 1));
  haupt->addWidget(FormatTabs);
  auto* karte = new QHBoxLayout;
  AbmessungenGroup = new QGroupBox(QStringLiteral("Abmessungen"), this);
  auto* al = new QFormLayout(AbmessungenGroup);
  BreiteEdit = feld(al, "Breite:");
  HoeheEdit = feld(al, "Höhe:");
  LinkerRandEdit = feld(al, "Linker Rand:");
  ObererRandEdit = feld(al, "Oberer Rand:");
  RechterAbstandEdit = feld(al, "Rechter Abstand:");
  UntererAbstandEdit = feld(al, "Unterer Abstand:");
  karte->addWidget(AbmessungenGroup);
  SpaltenGroup = new QGroupBox(QStringLiteral("Anzahl Spalten"), this);
  auto* sl = new QVBoxLayout(SpaltenGroup);
  const char* spalten[] = {"1- reihig",  "2 - reihig", "3 - reihig",
                           "4 - reihig", "5 - reihig", "6 - reihig"};
  // Index i stands for i + 1 columns; ShowFormat and ReadFormat depend on this order.
  for (std::size_t i = 0; i < 6; ++i) {
    SpaltenRadioButton[i] = new QRadioButton(QString::fromUtf8(spalten[i]), SpaltenGroup);
    sl->addWidget(SpaltenRadioButton[i]);
  }
  karte->addWidget(SpaltenGroup);
  haupt->addLayout(karte);

  auto* unten = new QHBoxLayout;
  PapierGroup = new QGroupBox(QStringLiteral("Papier"), this);
  auto* pl = new QFormLayout(PapierGroup);
  PapierBreiteEdit = feld(pl, "Papierbreite:");
  PapierHoeheEdit = feld(pl, "Papierhöhe:");
  FaktorXEdit = feld(pl, "Breitenfaktor:");
  FaktorYEdit = feld(pl, "Höhenfaktor:");
  unten->addWidget(PapierGroup);
  RaenderGroup = new QGroupBox(QStringLiteral("nicht bedruckbare Ränder"), this);
  auto* rl = new QFormLayout(RaenderGroup);
  ObenEdit = feld(rl, "oben:");
  UntenEdit = feld(rl, "unten:");
  LinksEdit = feld(rl, "links:");
  RechtsEdit = feld(rl, "rechts:");
  unten->addWidget(RaenderGroup);
  haupt->addLayout(unten);

  OptionenGroup = new QGroupBox(QStringLiteral("Optionen"), this);
  auto* ol = new QVBoxLayout(OptionenGroup);
  KanaeleKleinerCheckBox = new QCheckBox(QString::fromUtf8("Kanäle kleiner drucken"), this);
  // Set here once. Neither Oeffnen nor ShowFormat touches the two option boxes, so they keep their
  // state while the dialog object lives.
  KanaeleKleinerCheckBox->setChecked(true);
  StartnummernCheckBox = new QCheckBox(QStringLiteral("Startnummern hervorheben"), this);
  ol->addWidget(KanaeleKleinerCheckBox);
  ol->addWidget(StartnummernCheckBox);
  haupt->addWidget(OptionenGroup);

  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch(1);
  OkButton = new QPushButton(QStringLiteral("Ok"), this);
  AbbruchButton = new QPushButton(QStringLiteral("Abbruch"), this);
  OkButton->setDefault(true);
  knoepfe->addWidget(OkButton);
  knoepfe->addWidget(AbbruchButton);
  haupt->addLayout(knoepfe);

  // Connected after the tabs and fields exist: adding the first tab already emits currentChanged,
  // and TabChanged would then fill fields that are still null.
  connect(FormatTabs, &QTabBar::currentChanged, this, &TEtikettDialog::TabChanged);
  connect(OkButton, &QPushButton::clicked, this, &TEtikettDialog::OkButtonClick);
  // Cancelling just hides the dialog. Typed values never reached the record, because ReadFormat
  // alone takes them over.
  connect(AbbruchButton, &QPushButton::clicked, this, &QDialog::hide);
}

void TEtikettDialog::Oeffnen() {
  FormatTyp& f = form_.Format;
  // The defaults replace the whole record, so they must come before ReadRegistry or they would
  // wipe out what it loaded.
  f = TEtikettForm::DefaultFormat();
  form_.ReadRegistry();
  for (int i = 0; i < ANZ_ETIKETT_FORMATE; ++i) {
    // The titles are derived again after loading, so that they fit the dimensions now in the
    // record.
    f.Namen[static_cast<std::size_t>(i)] =
        TEtikettForm::Tabtitel(f.Abmessungen[static_cast<std::size_t>(i)]);
    FormatTabs->setTabText(i, Q(f.Namen[static_cast<std::size_t>(i)]));
  }
  // Oeffnen only prepares the contents; making the dialog visible is left to the caller.
  ShowFormat();
}

// AktFormat must be a valid index into Abmessungen here. Paper, factors and margins belong to the
// record as a whole and are the same on each tab.
void TEtikettDialog::ShowFormat() {
  const FormatTyp& f = form_.Format;
  const AbmessungenTyp& a = f.Abmessungen[static_cast<std::size_t>(f.AktFormat)];
  // setCurrentIndex emits currentChanged at once. The flag makes TabChanged ignore it, otherwise
  // ShowFormat would be entered a second time from within itself.
  zeigt_ = true;
  FormatTabs->setCurrentIndex(f.AktFormat);
  zeigt_ = false;
  Laenge(BreiteEdit, a.Breite);
  Laenge(HoeheEdit, a.Hoehe);
  Laenge(LinkerRandEdit, a.LinkerRand);
  Laenge(ObererRandEdit, a.ObererRand);
  Laenge(RechterAbstandEdit, a.RechterAbstand);
  Laenge(UntererAbstandEdit, a.UntererAbstand);
  // The column count must lie between 1 and 6; a count of 3 checks the button at index 2.
  SpaltenRadioButton[static_cast<std::size_t>(TEtikettForm::GetAnzahlSpalten(a) - 1)]->setChecked(
      true);
  Laenge(PapierBreiteEdit, f.PapierBreite);
  Laenge(PapierHoeheEdit, f.PapierHoehe);
  Faktor(FaktorXEdit, f.FaktorX);
  Faktor(FaktorYEdit, f.FaktorY);
  Laenge(ObenEdit, f.Sperrbereich.oben);
  Laenge(UntenEdit, f.Sperrbereich.unten);
  Laenge(LinksEdit, f.Sperrbereich.links);
  Laenge(RechtsEdit, f.Sperrbereich.rechts);
}

// Works on a copy, so a rejected layout leaves the record as it was. Only the format of the
// current tab is read from the dimension fields; the others are carried over in the copy.
bool TEtikettDialog::ReadFormat() {
  FormatTyp f = form_.Format;
  // A tab bar reports -1 when it has no current tab; the clamp turns that into 0.
  f.AktFormat = std::clamp(FormatTabs->currentIndex(), 0, ANZ_ETIKETT_FORMATE - 1);
  AbmessungenTyp& a = f.Abmessungen[static_cast<std::size_t>(f.AktFormat)];
  a.Breite = Laenge(BreiteEdit);
  a.Hoehe = Laenge(HoeheEdit);
  a.LinkerRand = Laenge(LinkerRandEdit);
  a.ObererRand = Laenge(ObererRandEdit);
  a.RechterAbstand = Laenge(RechterAbstandEdit);
  a.UntererAbstand = Laenge(UntererAbstandEdit);
  // Six columns apply if no button is checked. With the button at index 2 checked, the loop sets
  // 3.
  a.AnzahlSpalten = 6;
  for (int i = 0; i < 6; ++i)
    if (SpaltenRadioButton[static_cast<std::size_t>(i)]->isChecked()) a.AnzahlSpalten = i + 1;
  f.PapierBreite = Laenge(PapierBreiteEdit);
  f.PapierHoehe = Laenge(PapierHoeheEdit);
  f.FaktorX = Faktor(FaktorXEdit);
  f.FaktorY = Faktor(FaktorYEdit);
  f.Sperrbereich.oben = Laenge(ObenEdit);
  f.Sperrbereich.unten = Laenge(UntenEdit);
  f.Sperrbereich.links = Laenge(LinksEdit);
  f.Sperrbereich.rechts = Laenge(RechtsEdit);
  // An empty text means that the layout passed the check.
  const u16 fehler = TEtikettForm::PruefeFormat(f);
  if (!fehler.empty()) {
    platform::GetMessages().Warning(u"Etiketten Drucken", fehler);
    return false;
  }
  form_.Format = std::move(f);
  return true;
}

void TEtikettDialog::OkButtonClick() {
  // After a failed check the dialog stays open, and nothing is stored or printed.
  if (!ReadFormat()) return;
  form_.WriteRegistry();
  // Both options are handed over before Drucken starts, so they are in place when it runs.
  form_.KanaeleKleiner = KanaeleKleinerCheckBox->isChecked();
  form_.StartnummernHervorheben = StartnummernCheckBox->isChecked();
  hide();
  // The callback may be unset, and calling an empty std::function would throw.
  if (Drucken) Drucken();
}

// The new index goes straight into the record, without waiting for "Ok". ShowFormat then
// overwrites the fields, so text typed on the previous tab is lost. An index below 0 means that no
// tab is current.
void TEtikettDialog::TabChanged(int Index) {
  if (zeigt_ || Index < 0) return;
  form_.Format.AktFormat = std::clamp(Index, 0, ANZ_ETIKETT_FORMATE - 1);
  ShowFormat();
}
