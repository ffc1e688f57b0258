#pragma once

#include <QTableView>

#include "tabanzeige.h"

class TMainForm;
class TPlatzhalterTabelle;

// A read-only table for a tab of the main window: the participants, flight
// order, teams, scores, refly flights, results or team results of the
// current competition, walked with the list cursor in the tab's list order.
// Filled only while it is visible; a change seen while hidden is shown when
// the tab is next opened.
class TTabPlatzhalter : public QTableView, public TTabAnzeige {
  Q_OBJECT
public:
  TTabPlatzhalter(int SortList, TMainForm* MainForm, QWidget* Parent = nullptr);
  ~TTabPlatzhalter() override;

  void ColDescrClear() override;
  void ReinitGrid() override;
  void Redisplay() override;

  int SortList() const { return sortList_; }
  // The rows as shown, for tests and for the look of the window.
  int Zeilen() const;
  QString Zelle(int Zeile, int Spalte) const;
  QString Ueberschrift(int Spalte) const;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void Fuellen();

  int sortList_;
  TMainForm* mainForm_;
  TPlatzhalterTabelle* tabelle_;
  bool veraltet_ = true;
};
