#pragma once

#include <QDialog>

#include "foundation/l_str.h"
#include "foundation/version.h"

class TMainForm;

// The version of the program as the windows show it.
inline constexpr const char16_t* VERSION_TEXT = AVISCOR_VERSION_TEXT_U16;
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
