#pragma once

// "Durchgang aus WTB-Datei importieren": the result of a single competition as
// one round of the overall ranking.

#include <QDialog>

#include <array>
#include <functional>

#include "foundation/l_str.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class TMainForm;
struct WettbewerbType;

class TDurchgangImportForm : public QDialog {
  Q_OBJECT
public:
  // Importiert: the round was imported (the main window recalculates); the
  // change's name for the history comes with it.
  explicit TDurchgangImportForm(std::function<void(const u16& Name)> Importiert,
                                QWidget* Parent = nullptr);

  void SetDurchgImportWettbewerb(WettbewerbType* WettPtr, const u16& ImportDateiName);
  void FormShow();
  void OkButtonClick();
  void AbbruchButtonClick();
  // The radio button of round Nr (1 to 18); null for any other number.
  QRadioButton* GetRadioButtonPtr(int Nr) const;

  QLineEdit* FileNameEdit = nullptr;
  QPushButton* ImportButton = nullptr;
  QPushButton* AbbruchButton = nullptr;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  std::function<void(const u16& Name)> importiert_;
  WettbewerbType* WettbewerbPtr = nullptr;
  u16 ImportFileName;
  std::array<QRadioButton*, 18> durchgang_{};
};

// Creates the dialog and hooks up the menu command.
void DurchgangImportAnbinden(TMainForm& Haupt);
