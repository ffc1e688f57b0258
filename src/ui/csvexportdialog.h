#pragma once

// "Wettbewerbsergebnis als CSV-Exceldatei exportieren": the result list as a
// semicolon-separated file, shown first in a preview that is exactly what
// gets written.

#include <QDialog>

#include <functional>

#include "foundation/l_str.h"
#include "output/csvexport.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
struct TDateiDialoge;
struct WettbewerbType;

class TCsvExportDialog : public QDialog {
  Q_OBJECT
public:
  // Dialoge: where "ändern" asks for the file. Geschlossen: the dialog was
  // hidden (the preview recalculated the competition; the main window redraws).
  TCsvExportDialog(const TDateiDialoge& Dialoge, std::function<void()> Geschlossen,
                   QWidget* Parent = nullptr);

  void SetWettbewerb(WettbewerbType* WettbewerbPtr) { WettbewerbPtr_ = WettbewerbPtr; }
  WettbewerbType* GetWettbewerb() const { return WettbewerbPtr_; }

  void FormShow();
  // Rebuilds the preview from the boxes.
  void ErgebnisExcelPreview();
  void DateiNameButtonClick();
  void DateinameEditExit();
  // "E&xport": writes the preview; hides the dialog when the file was written.
  void ErzeugeButtonClick();
  // "A&bbruch".
  void OkButtonClick();

  u16 DateiNameStr;
  CsvVorschau Vorschau;

  QTableWidget* PreViewStringGrid = nullptr;
  QCheckBox* NationCheckBox = nullptr;
  QCheckBox* BundeslandCheckBox = nullptr;
  QCheckBox* BezirkCheckBox = nullptr;
  QCheckBox* NurJugendCheckBox = nullptr;
  QCheckBox* RohpunkteCheckBox = nullptr;
  QCheckBox* ByTeilwertungCheckBox = nullptr;
  QCheckBox* PunktrichterCheckBox = nullptr;
  QCheckBox* WettbewerbsdatenCheckBox = nullptr;
  QCheckBox* WettOrgaLeiterCheckBox = nullptr;
  QLineEdit* DateinameEdit = nullptr;
  QPushButton* DateiNameButton = nullptr;
  QPushButton* ErzeugeButton = nullptr;
  QPushButton* AbbruchButton = nullptr;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  CsvExportOptionen Optionen() const;
  void NameUebernehmen();
  void Verbergen();

  const TDateiDialoge& dialoge_;
  std::function<void()> geschlossen_;
  WettbewerbType* WettbewerbPtr_ = nullptr;
};
