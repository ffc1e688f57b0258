#pragma once

#include <QDialog>

#include "foundation/l_str.h"

class TMainForm;

// The version of the program as the windows show it.
inline constexpr const char16_t* VERSION_TEXT = u"V2.0 (24.03.2026)";
// The version as the status bar shows it.
u16 ProgrammVersionText();

// Version and the history of the program.
class TInfoForm : public QDialog {
  Q_OBJECT
public:
  explicit TInfoForm(QWidget* Parent = nullptr);

  // The history, newest first.
  static QString Historie();
};

// Creates the dialog and hooks up "Info".
void InfoAnbinden(TMainForm& Haupt);
