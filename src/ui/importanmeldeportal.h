#pragma once

// The registration-portal import: a CSV export of the portal shown as a table,
// imported with or without the competition's name, date and class.

#include <QDialog>

#include "foundation/l_str.h"
#include "import/importanmeldeportal.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TMainForm;
class TWettbewerbNeuForm;
struct WettbewerbType;

class TImportAnmeldeportalForm : public QDialog {
  Q_OBJECT
public:
  explicit TImportAnmeldeportalForm(TMainForm* Haupt);

  void SetWettbewerb(WettbewerbType* WettPtr) { WettbewerbPtr = WettPtr; }
  // Opened from the setup dialog: "Import (nur Teilnehmer)" first takes over
  // its entries. Null when opened from the menu.
  void SetWettbewerbNeuForm(TWettbewerbNeuForm* Form) { setupForm_ = Form; }

  void FormShow();
  void SetNewFileName(const u16& Datei);
  void LoadPreview(const u16& Datei);
  void EnableDisableButtons();
  void Import(bool MitWettbewerb);

  void SelectFileNameButtonClick();
  void LatestImportButtonClick();
  void LatestDownloadButtonClick();
  void ImportButtonClick();
  void ImportNurTeilnehmerButtonClick();
  void AbbruchButtonClick();

  const TImportAnmeldeportal::CsvTabelle& Tabelle() const { return tabelle_; }

  QLineEdit* FileNameEdit = nullptr;
  QTableWidget* VorschauGrid = nullptr;
  QLabel* HinweisLabel = nullptr;
  QPushButton* SelectFileNameButton = nullptr;
  QPushButton* LatestImportButton = nullptr;
  QPushButton* LatestDownloadButton = nullptr;
  QPushButton* ImportButton = nullptr;
  QPushButton* ImportNurTeilnehmerButton = nullptr;
  QPushButton* AbbruchButton = nullptr;

  u16 UsedFileNameStr;
  u16 DefaultFileNameStr;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  TMainForm* haupt_;
  WettbewerbType* WettbewerbPtr = nullptr;
  TWettbewerbNeuForm* setupForm_ = nullptr;
  TImportAnmeldeportal::CsvTabelle tabelle_;
};

// Creates the dialog and hooks up the menu command and the setup dialog's
// import button.
void ImportAnmeldeportalAnbinden(TMainForm& Haupt);
