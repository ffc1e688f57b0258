/*
 * Passes the grids' requests for recalculation and repaint to the hooks that were set, or else
 * signals every GridWidget, each of which ties its refresh() to that signal on construction.
 */
#include "gridhooks.h"

#include "model/datawettbewerb.h"
#include "scoring/calcwertung.h"
#include "scoring/sortdata.h"

GridUmgebung::GridUmgebung(QObject* parent) : QObject(parent) {}

void GridUmgebung::NeuBerechnen() {
  if (WettbewerbNeuBerechnen) {
    WettbewerbNeuBerechnen();
    return;
  }
  WettbewerbType* w = GetAktWettPtr();
  if (w && w->CalcWertung)
    TCalcWertungForm::CalcWertung(w); // ends with the rebuild of the lists
  else
    TSortDataForm::SortAll(w);
  emit alleNeuZeichnen();
}

void GridUmgebung::NeuZeichnen() {
  if (RePaintMainForm)
    RePaintMainForm();
  else
    emit alleNeuZeichnen();
}

void GridUmgebung::KanalStatistik() {
  if (KanalStatistikNeuZeichnen) KanalStatistikNeuZeichnen();
}

GridWidget::GridWidget(GridUmgebung& Umgebung, QWidget* parent) : QWidget(parent), umg_(Umgebung) {
  // The virtual call is resolved on emission, so the derived grid's refresh() runs.
  connect(&umg_, &GridUmgebung::alleNeuZeichnen, this, &GridWidget::refresh);
}
