#pragma once

#include <QWidget>

#include "foundation/l_str.h"

class QLabel;
class QTimer;
class TMainForm;

// The welcome window. It is the program's first window and runs the start
// in stages, each as soon as the event loop allows after it has been painted,
// so that it is on screen while the main window gets ready and gone once it is.
class TWelcomeWindowForm : public QWidget {
  Q_OBJECT
public:
  explicit TWelcomeWindowForm(TMainForm* MainForm, QWidget* Parent = nullptr);

  void SetMainForm(TMainForm* MainForm) { mainForm_ = MainForm; }
  // One stage of the start (the timer's work).
  void Timer1Timer();

  // "Version 2.0" and "2026" from a version text such as "V2.0 (24.03.2026)".
  static u16 VersionAusText(const u16& VersionText);
  static u16 JahrAusText(const u16& VersionText);

  int WelcomeTaskCount = 3;
  QLabel* Image1;
  QLabel* VersionLabel;
  QLabel* JahrLabel;
  QTimer* Timer1;

protected:
  void closeEvent(QCloseEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;

private:
  // Starts the stages once (at the first paint, or shortly after showing).
  void StartBeginnen();

  TMainForm* mainForm_;
  bool gestartet_ = false;
};
