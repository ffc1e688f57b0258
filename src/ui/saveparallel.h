#pragma once

#include <QDialog>

struct TDateiDialoge;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMainForm;

// Settings of the parallel copy of the competition file on a second drive.
class TSaveParallelForm : public QDialog {
  Q_OBJECT
public:
  TSaveParallelForm(const TDateiDialoge& Dialoge, QWidget* Parent = nullptr);

  // Takes the current competition's settings into the controls.
  void FormShow();
  void OkButtonClick();
  void AbbruchButtonClick();
  void SelectFileButtonClick();
  void SaveParallelPathCheckBoxClick();

  QCheckBox* SaveParallelPathCheckBox;
  QLineEdit* SaveParallelPathEdit;
  QPushButton* SelectFileButton;
  QCheckBox* HistoryCheckBox;
  // Shown while a parallel copy that came with the file waits for "Ok".
  QLabel* HinweisLabel;
  QPushButton* OkButton;
  QPushButton* AbbruchButton;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  const TDateiDialoge& dialoge_;
};

// Creates the dialog and hooks up "Parallele Sicherung".
void ParalleleSicherungAnbinden(TMainForm& Haupt);
