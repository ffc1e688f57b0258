#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class TMainForm;

// The small window of the "Verzeichnisse" command: the competition file the
// program was started with.
class TWettDirInfoForm : public QDialog {
  Q_OBJECT
public:
  // Neuberechnen recalculates and repaints the main window.
  explicit TWettDirInfoForm(std::function<void()> Neuberechnen, QWidget* Parent = nullptr);

  void FormShow();
  void OkButtonClick();

  QLabel* WettbewerbLabel;
  QLabel* WettbewerbNameLabel;
  QPushButton* OkButton;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  std::function<void()> neuberechnen_;
};

// Creates the dialog and hooks up "Verzeichnisse".
void VerzeichnisseAnbinden(TMainForm& Haupt);
