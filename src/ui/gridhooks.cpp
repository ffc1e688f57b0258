#include "gridhooks.h"

#include "model/datawettbewerb.h"
#include "scoring/sortdata.h"

GridUmgebung::GridUmgebung(QObject* parent) : QObject(parent) {}

void GridUmgebung::NeuBerechnen() {
  if (WettbewerbNeuBerechnen) {
    WettbewerbNeuBerechnen();
    return;
  }
  TSortDataForm::SortAll(GetAktWettPtr());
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
  connect(&umg_, &GridUmgebung::alleNeuZeichnen, this, &GridWidget::refresh);
}
