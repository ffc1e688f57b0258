#pragma once

// The dialog of the older flight order. What it shows and what "&Einteilen"
// does are decided in the core (StartreihenfolgeLegacy); the draw itself then
// runs from the main window's sorting timer.

#include <QDialog>

#include <array>

#include "flightorder/startreihenfolgelegacy.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TMainForm;
struct WettbewerbType;

class TStartreihenfolgeLegacyForm : public QDialog {
  Q_OBJECT
public:
  explicit TStartreihenfolgeLegacyForm(QWidget* parent = nullptr);

  void SetWettbewerb(WettbewerbType* Wettbewerb) { WettbewerbPtr = Wettbewerb; }
  WettbewerbType* GetWettbewerb() const { return WettbewerbPtr; }
  // 4, 3, 2, 1 for the first of "alle", "ausgewählte", "unsortierte", "nur
  // aktueller" that is chosen, else 0.
  int GetSortMode() const;
  // What "&Einteilen" would carry out now.
  LegacyAuftrag Auftrag() const;

  QLabel* MinGruppenGroesseLabel = nullptr;
  QLabel* MinGruppenGroesseWert = nullptr;
  QLabel* MaxGruppenGroesseLabel = nullptr;
  QLabel* MaxGruppenGroesseWert = nullptr;
  QLabel* GruppenGroesseLabel = nullptr;
  QLineEdit* GruppenGroesseEdit = nullptr;
  QLabel* TeilnehmerWert = nullptr;
  QLabel* VereineWert = nullptr;
  QLabel* KanaeleWert = nullptr;
  QLabel* KanalabstandWert = nullptr;

  QGroupBox* KriterienGroupBox = nullptr;
  QCheckBox* KanalCheckBox = nullptr;
  QCheckBox* PilotHelferCheckBox = nullptr;
  QCheckBox* HelferHelferCheckBox = nullptr;
  QCheckBox* MannschaftCheckBox = nullptr;
  QCheckBox* MannschaftJugendCheckBox = nullptr;
  QCheckBox* GruppenCheckBox = nullptr;

  QGroupBox* VerteilverfahrenGroupBox = nullptr;
  QRadioButton* LosverfahrenRadioButton = nullptr;
  QRadioButton* MatrixverfahrenRadioButton = nullptr;

  QGroupBox* DurchgangGroupBox = nullptr;
  QRadioButton* AktuellerRadioButton = nullptr;
  QRadioButton* UnsortierteRadioButton = nullptr;
  QRadioButton* AusgewaehlteRadioButton = nullptr;
  QRadioButton* AlleRadioButton = nullptr;

  QGroupBox* DurchgaengeGroupBox = nullptr;
  std::array<QCheckBox*, ANZAHL_DURCHGANG_CHECKBOXEN> DurchgangCheckBox{};

  QPlainTextEdit* HinweisTextMemo = nullptr;
  QPushButton* EinteilenButton = nullptr;
  QPushButton* AbbruchButton = nullptr;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void FormShow();
  void ZeigeHinweistext();
  void SetAllDurchgangCheckBoxes();
  DurchgangCheckBoxen Boxen() const;
  void EinteilenButtonClick();

  WettbewerbType* WettbewerbPtr = nullptr;
  int aktDurchgang_ = 1;
};

// The menu item "altes Verfahren - optimiert auf Team- und Kanaltrennung" and
// the main window's hooks that drive and show the draw.
// When the competition is released, its draw ends and the dialog forgets it.
void StartreihenfolgeLegacyAnbinden(TMainForm& Haupt);
