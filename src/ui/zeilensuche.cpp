/*
 * Lets the user find a participant in a table of the main window and moves that table's cursor to
 * the match. Ctrl+F picks the target grid and shows the dialog; typing and the button then both
 * run the same search on that grid, differing only in the row they start from. The target has to
 * be chosen before the dialog is shown, because showing it moves the keyboard focus away from the
 * table.
 */
#include "zeilensuche.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "mainwindow.h"
#include "stringgridview.h"
#include "tables/zeilensuche.h"

namespace {

// Becomes null by itself when the main window deletes the dialog as its child, so users of it test
// it first.
QPointer<TZeilenSucheForm> Form;

// Starts at the widget itself and climbs its parents, so focus in a child of a grid still finds
// the grid; null gives null.
StringGridView* GridVon(QWidget* w) {
  for (; w; w = w->parentWidget())
    if (auto* g = qobject_cast<StringGridView*>(w)) return g;
  return nullptr;
}

} // namespace

TZeilenSucheForm::TZeilenSucheForm(TMainForm& Haupt) : QDialog(&Haupt), haupt_(Haupt) {
  setWindowTitle(QStringLiteral("Teilnehmer suchen"));
  auto* l = new QVBoxLayout(this);
  l->addWidget(new QLabel(QStringLiteral("Startnummer oder Teil des Namens:")));
  SuchEdit = new QLineEdit;
  l->addWidget(SuchEdit);
  HinweisLabel = new QLabel;
  HinweisLabel->setStyleSheet(QStringLiteral("color: #b00000"));
  l->addWidget(HinweisLabel);
  auto* knoepfe = new QHBoxLayout;
  WeiterButton = new QPushButton(QStringLiteral("&Weitersuchen"));
  WeiterButton->setDefault(true);
  auto* schliessen = new QPushButton(QStringLiteral("&Schließen"));
  knoepfe->addStretch();
  knoepfe->addWidget(WeiterButton);
  knoepfe->addWidget(schliessen);
  l->addLayout(knoepfe);
  // Each letter typed looks again from the row found so far; Enter goes on
  // to the next pilot that matches.
  connect(SuchEdit, &QLineEdit::textEdited, this, [this] { Suchen(false); });
  connect(WeiterButton, &QPushButton::clicked, this, [this] { Suchen(true); });
  connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
  connect(this, &QDialog::finished, this, [this] {
    if (ziel_) ziel_->setFocus();
  });
}

void TZeilenSucheForm::Oeffnen() {
  StringGridView* g = GridVon(QApplication::focusWidget());
  // A focused grid counts only inside the main window; otherwise the first visible grid of the
  // current tab is taken.
  if (!g || !haupt_.isAncestorOf(g)) {
    g = nullptr;
    if (QWidget* inhalt = haupt_.TabInhalt(haupt_.MainTabControl->currentIndex()))
      for (StringGridView* k : inhalt->findChildren<StringGridView*>())
        if (k->isVisible()) {
          g = k;
          break;
        }
  }
  if (!g) return;
  // A cell still open belongs to its row before the cursor leaves it.
  haupt_.OffeneEingabenNehmen();
  ziel_ = g;
  HinweisLabel->clear();
  // With the old term selected, the next letter typed replaces it.
  SuchEdit->selectAll();
  show();
  raise();
  activateWindow();
  SuchEdit->setFocus();
}

void TZeilenSucheForm::Suchen(bool Weiter) {
  if (!ziel_) return;
  // With the cursor on row 5, typing passes 4, so row 5 can match again, while the button passes 5
  // and moves on.
  const int ab = Weiter ? ziel_->Row() : ziel_->Row() - 1;
  const Zeilensuche::Fund f =
      Zeilensuche::NaechsteZeile(*ziel_, SuchEdit->text().toStdU16String(), ab);
  // Without a match the cursor stays put, and a blank search text shows no message.
  if (f.Zeile < 0) {
    HinweisLabel->setText(SuchEdit->text().trimmed().isEmpty()
                              ? QString()
                              : QStringLiteral("Kein Teilnehmer gefunden."));
    return;
  }
  HinweisLabel->clear();
  // Only a grid of names moves to the column; elsewhere the column the user
  // works in stays.
  if (ziel_->Cells(f.Spalte, 0).rfind(u"Name", 0) != 0 &&
      ziel_->Cells(f.Spalte, 0).rfind(u"Startnr", 0) != 0)
    ziel_->SetCol(f.Spalte);
  ziel_->SetRow(f.Zeile);
}

void ZeilenSucheAnbinden(TMainForm& Haupt) {
  Form = new TZeilenSucheForm(Haupt);
  auto* kuerzel = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), &Haupt);
  kuerzel->setContext(Qt::WindowShortcut);
  QObject::connect(kuerzel, &QShortcut::activated, &Haupt, [] {
    if (Form) Form->Oeffnen();
  });
}

TZeilenSucheForm* GetZeilenSucheForm() {
  return Form;
}
