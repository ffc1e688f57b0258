#pragma once

#include <QDialog>

#include "foundation/l_str.h"

class QLabel;
class QPushButton;

// The question before a competition with unsaved changes is closed.
class TSpeichernAbfrageForm : public QDialog {
  Q_OBJECT
public:
  explicit TSpeichernAbfrageForm(QWidget* Parent = nullptr);

  // Name and date text of the competition, number of files concerned. The
  // buttons for several files are usable only when AnzDat > 1.
  void SetDateiInfo(const u16& WettName, const u16& WettDatum, int AnzDat);
  // Requested position and size; values of 0 or less are not applied.
  void SetWinPos(int WLeft, int WTop, int WHeight, int WWidth);

  // Shows the question and waits until it is answered; the answer
  // (SPEICHERN_JA ... SPEICHERN_ABBRUCH). Closing the window answers cancel.
  int Abfragen();

  void SpeichernButtonClick();
  void AlleSpeichernButtonClick();
  void NichtSpeichernButtonClick();
  void KeinenSpeichernButtonClick();
  void FortsetzenButtonClick();

  int Status;
  u16 WettbewerbName;
  u16 WettbewerbDatum;
  int AnzahlDateien = 1;
  int WinPosLeft = -1;
  int WinPosTop = -1;
  int WinPosWidth = -1;
  int WinPosHeight = -1;

  QLabel* NameLabel;
  QLabel* DatumLabel;
  QLabel* HinweisLabel;
  QPushButton* SpeichernButton;
  QPushButton* AlleSpeichernButton;
  QPushButton* NichtSpeichernButton;
  QPushButton* KeinenSpeichernButton;
  QPushButton* FortsetzenButton;

protected:
  void closeEvent(QCloseEvent* Event) override;
  void reject() override;

private:
  void Antwort(int NeuerStatus);
};
