#pragma once

#include <QDialog>

#include <array>
#include <functional>

#include "model/wettbewerb.h"

class QRadioButton;
class QPushButton;
class TMainForm;

// How the teams are ranked: one of seven modes, 0 for no team ranking.
class TTeamwertungForm : public QDialog {
  Q_OBJECT
public:
  static constexpr int ANZAHL_MODI = TEAMWERTUNG_MITTE_DREI + 1;

  // Neuberechnen runs the main window's recalculation.
  explicit TTeamwertungForm(std::function<void()> Neuberechnen, QWidget* Parent = nullptr);

  void FormShow();
  void OkButtonClick();
  void AbbruchButtonClick();

  QRadioButton* TeamwertungKeineRadioButton;
  QRadioButton* TeamwertungErsteZweiRadioButton;
  QRadioButton* TeamwertungErsteDreiRadioButton;
  QRadioButton* TeamwertungBesteZweiRadioButton;
  QRadioButton* TeamwertungBesteDreiRadioButton;
  QRadioButton* TeamwertungMittelwertRadioButton;
  QRadioButton* TeamwertungMittelwertBesteDreiRadioButton;
  // The seven buttons in mode order.
  std::array<QRadioButton*, ANZAHL_MODI> RadioButtons{};
  QPushButton* OkButton;
  QPushButton* AbbruchButton;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  std::function<void()> neuberechnen_;
};

// Creates the dialog and hooks up "Teamwertung konfigurieren".
void TeamwertungAnbinden(TMainForm& Haupt);
