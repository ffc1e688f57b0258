#pragma once

// The windows of a flight-order run: the options dialog that starts it, the
// report on the current assignment, the result matrix of who meets whom and
// the run log. The decisions behind them live in the core; these windows show
// them and pass the user's choices on.

#include <QDialog>
#include <array>
#include <functional>

#include "flightorder/startreihenfolgeoptionen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "Startreihenfolge Auszählen Eventlog".
class SortLogFenster : public QDialog {
  Q_OBJECT
public:
  explicit SortLogFenster(QWidget* parent = nullptr);
  void Anhaengen(const QString& Zeile);
  void Leeren();
  QListWidget* Liste = nullptr;
};

// "Startreihenfolge - Ergebnisreport": every showing appends a fresh check
// of the competition's assignment to what the list holds.
class ErgebnisReportFenster : public QDialog {
  Q_OBJECT
public:
  explicit ErgebnisReportFenster(QWidget* parent = nullptr);
  void ShowReport();
  QListWidget* Liste = nullptr;
  QPushButton* ClearButton = nullptr;
  QPushButton* OkButton = nullptr;
};

// "Auszählergebnis der Startreihenfolge - wer fliegt wie oft gegen wen?".
class ErgebnismatrixFenster : public QDialog {
  Q_OBJECT
public:
  explicit ErgebnismatrixFenster(QWidget* parent = nullptr);
  // Rebuilds the matrix from the stored model and shows the window.
  void Zeigen();
  QTableWidget* Matrix = nullptr;
  // Colours and letters of the cells explained.
  QWidget* Legende = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* NeuButton = nullptr;

signals:
  // "Gefällt mir nicht, Startreihenfolge erneut auszählen".
  void NeuAuszaehlen();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void Aufteilen();
};

// "Teilnehmer in Startgruppen verteilen".
class StartreihenfolgeOptionenDialog : public QDialog {
  Q_OBJECT
public:
  explicit StartreihenfolgeOptionenDialog(QWidget* parent = nullptr);

  // FormShow for the current competition; with Unsortierte the dialog
  // selects "unsortierte" (the request came from the missing-order hint).
  void Zeigen(bool Unsortierte = false);
  const StartreihenfolgeOptionen& Optionen() const { return o_; }

  // Starts the run with the chosen options (after the start-number warning
  // when due). Installed by the owner.
  std::function<void(const StartreihenfolgeOptionen&)> LaufStarten;
  std::function<void()> ErgebnismatrixZeigen;
  std::function<void()> ErgebnisreportZeigen;

  std::array<QRadioButton*, 5> DurchgangRadio{}; // by mode; [0] unused
  std::array<QCheckBox*, ANZ_DURCHGANG_CHECKBOX + 1> DurchgangBox{};
  std::array<QRadioButton*, 4> TeambildungRadio{};
  QRadioButton* TeamschutzAlleRadio = nullptr;
  QRadioButton* TeamschutzJugendRadio = nullptr;
  QCheckBox* GruppenEinteilenBox = nullptr;
  QCheckBox* VerlaufBox = nullptr;
  QCheckBox* ErgebnismatrixBox = nullptr;
  QCheckBox* GruendlichBox = nullptr;
  QLabel* AnzahlTeilnehmerWert = nullptr;
  QLabel* MinGroesseLabel = nullptr;
  QLabel* MinGroesseWert = nullptr;
  QLabel* MaxGroesseLabel = nullptr;
  QLabel* MaxGroesseWert = nullptr;
  QLabel* GroesseLabel = nullptr;
  QLineEdit* GroesseEdit = nullptr;
  QLabel* AnzahlGruppenLabel = nullptr;
  QLabel* AnzahlGruppenWert = nullptr;
  QTableWidget* Teamschutzplan = nullptr;
  QListWidget* Hinweise = nullptr;
  QPushButton* AuszaehlenButton = nullptr;
  QPushButton* AbbruchButton = nullptr;
  QPushButton* ErgebnismatrixButton = nullptr;
  QPushButton* ErgebnisreportButton = nullptr;

private:
  void AusWidgets();
  void InWidgets();
  void TeamDatenGeaendert();
  void DurchgangGeaendert();
  void ShowHints();
  void StartreihenfolgeVerteilenButtonClick();

  StartreihenfolgeOptionen o_;
  bool fuellen_ = false;
  // Rating and lower bound of the flight order the dialog opened with; -1
  // when there is none.
  long long guete_ = -1, schranke_ = 0;
  // The bound for the field before any draw, and the field it is for
  // (participants, groups, rounds).
  std::array<int, 3> feld_{-1, -1, -1};
  long long feldSchranke_ = 0;
};
