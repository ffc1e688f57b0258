#pragma once

// The hint window "Startreihenfolge": some rounds have no flight order yet.

#include <QDialog>

class QPushButton;

class TStartReihenfolgeNichtErmitteltForm : public QDialog {
  Q_OBJECT
public:
  explicit TStartReihenfolgeNichtErmitteltForm(QWidget* parent = nullptr);

  // Set by the caller before showing; all true after creation.
  void EnableAbbruchButton(bool Enable) { FlagEnableAbbruchButton = Enable; }
  void EnableSortNowButton(bool Enable) { FlagEnableSortNowButton = Enable; }
  void EnableNextButton(bool Enable) { FlagEnableNextButton = Enable; }
  bool FlagEnableAbbruchButton = true;
  bool FlagEnableSortNowButton = true;
  bool FlagEnableNextButton = true;

  QPushButton* AbbruchButton = nullptr;
  QPushButton* SortNowButton = nullptr;
  QPushButton* NextButton = nullptr;

signals:
  // "Startreihenfolge jetzt ermitteln": the main window starts a flight-order
  // request for the competition and selects the unsorted start in its dialog.
  void StartreihenfolgeErmitteln();

protected:
  void showEvent(QShowEvent* event) override;
};

class TMainForm;

// The hint before a start or score list goes out without a flight order:
// cancel and "compute now" offered, going on without not; computing starts
// the main window's standard flight order. One window for the program.
void HinweisVorListenausgabe(TMainForm& Haupt);
