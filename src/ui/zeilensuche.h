#pragma once

// Ctrl+F in any grid of the main window: a small find window that takes a
// start number or part of a name and puts the grid's cursor on the row.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class StringGridView;
class TMainForm;

class TZeilenSucheForm : public QDialog {
  Q_OBJECT
public:
  explicit TZeilenSucheForm(TMainForm& Haupt);
  // Opens the window for the grid that has the keyboard, or the first grid of
  // the tab shown.
  void Oeffnen();
  StringGridView* Ziel() const { return ziel_; }

  QLineEdit* SuchEdit = nullptr;
  QLabel* HinweisLabel = nullptr;
  QPushButton* WeiterButton = nullptr;

private:
  void Suchen(bool Weiter);
  TMainForm& haupt_;
  StringGridView* ziel_ = nullptr;
};

void ZeilenSucheAnbinden(TMainForm& Haupt);
TZeilenSucheForm* GetZeilenSucheForm();
