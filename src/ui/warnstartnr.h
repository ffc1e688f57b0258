#pragma once

// The window "WARNUNG" of the progress warning. It shows what the core's
// warning built and reports the user's answer back to it.

#include <QDialog>
#include <QStringList>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

class TWarnStartNrWindow : public QDialog {
  Q_OBJECT
public:
  explicit TWarnStartNrWindow(QWidget* parent = nullptr);

  // Fills the window from the core's warning and shows it.
  void Zeigen();
  // The text lines shown last.
  QStringList Zeilen() const { return zeilen_; }
  bool Rot() const { return rot_; }

  QPushButton* OkButton = nullptr;
  QPushButton* AbbruchButton = nullptr;
  // "... weiterhin zeigen.", "... erst nach Fortschritt ...", "... nicht mehr zeigen."
  std::array<QRadioButton*, 3> WiederholungRadio{};

protected:
  void reject() override;

private:
  void OkButtonClick();
  QLabel* bild_ = nullptr;
  QStringList zeilen_;
  bool rot_ = false;
};

// Creates the parent's warning window on first use (owned by the parent) and
// hands it to the core, which then shows it whenever a function asks for the
// warning. Called once by the main window at start; null without a parent.
TWarnStartNrWindow* InstalliereWarnStartNr(QWidget* parent);
