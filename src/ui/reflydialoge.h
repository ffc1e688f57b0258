#pragma once

// The modeless dialogs "Flugwiederholung (Refly)" (composing the classic
// refly group of a round) and "Strafpunkte vergeben", the three commands of
// the menu "Wettbewerb durchführen" that open them or the start matrix, and
// dragging pilots in the grids.

#include <QDialog>

#include "rounds/reflygruppe.h"
#include "rounds/strafpunkte.h"

class QLabel;
class QPushButton;
class StringGridView;
class TMainForm;
class TReflyZiehenForm;
struct WettbewerbType;

class TReflyDialog : public QDialog {
  Q_OBJECT
public:
  explicit TReflyDialog(TMainForm& Haupt);

  // Shows the round of the competition; both stay what the dialog shows
  // even when the main window switches round.
  void Zeigen(WettbewerbType* WettbewerbPtr, int DurchgangNr);
  void WettbewerbFreigeben(const WettbewerbType* WettbewerbPtr);
  void OkButtonClick();

  TReflyForm Form;
  StringGridView* ReflyStringGrid;
  StringGridView* TeilnehmerStringGrid;
  QPushButton* ZufaelligButton;
  QPushButton* VerursacherButton;
  QPushButton* TeilnehmerButton;
  QPushButton* GruppeButton;
  QPushButton* EntfernenButton;
  QPushButton* AlleEntfernenButton;

private:
  void Neuzeichnen();
  int GewaehlteTeilnehmerZeile() const;
  TMainForm& haupt_;
  QLabel* reflyKopf_;
  QLabel* teilnehmerKopf_;
};

class TStrafpunkteDialog : public QDialog {
  Q_OBJECT
public:
  explicit TStrafpunkteDialog(TMainForm& Haupt);

  void Zeigen(WettbewerbType* WettbewerbPtr, int DurchgangNr);
  void WettbewerbFreigeben(const WettbewerbType* WettbewerbPtr);
  void OkButtonClick();

  TStrafpunkteForm Form;
  StringGridView* TeilnehmerStringGrid;

private:
  TMainForm& haupt_;
  QLabel* kopf_;
};

// Hooks up "Reflygruppe definieren (klassischer Refly)", "Durchgangsübergreifender
// Refly (neues Verfahren)", "Strafpunkte vergeben" and dragging in the grids.
// The dialogs and the drag let go of a competition when it is released.
void ReflyAnbinden(TMainForm& Haupt);
