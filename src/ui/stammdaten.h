#pragma once

// The pilot register dialog ("Stammdaten"): the synchronisation mode, merging
// the open competition's participants, deleting an entry and going back to the
// built-in table. Every change reaches the settings store at once, so the
// reload of the next recalculation keeps it.

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class QPushButton;
class QRadioButton;
class QTableWidget;
class TMainForm;
struct TeilnehmerType;

class TStammDatenForm : public QDialog {
  Q_OBJECT
public:
  // Geaendert: the register changed (the main window repaints).
  explicit TStammDatenForm(std::function<void()> Geaendert, QWidget* Parent = nullptr);

  // Radio buttons and button states from the stored mode, and the list.
  void FormShow();
  void Refresh();
  void ModusClick(int Modus);
  void AbgleichenButtonClick();
  void ZuruecksetzenButtonClick();
  void LoeschenButtonClick();

  std::array<QRadioButton*, 4> ModusRadioButton{};
  QPushButton* AbgleichenButton = nullptr;
  QPushButton* ZuruecksetzenButton = nullptr;
  QPushButton* LoeschenButton = nullptr;
  QPushButton* OkButton = nullptr;
  QTableWidget* StammdatenGrid = nullptr;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void KnoepfeSetzen(int Modus);
  // Tells the user when the settings store could not be written.
  void Gespeichert(bool Ok);

  std::function<void()> geaendert_;
  std::vector<TeilnehmerType*> zeilen_; // the entry of each list row
};

// Creates the dialog and hooks up the menu command "Stammdaten".
void StammdatenAnbinden(TMainForm& Haupt);
