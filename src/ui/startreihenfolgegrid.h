#pragma once

// Tab "Startreihenfolge": the groups of the flight order (in the round orders
// one column per round with the groups stacked by slot, otherwise the
// engine's participant list) and below it the start order of flights moved
// into the current round.

#include "gridhooks.h"
#include "stringgridview.h"

class StartreihenfolgeGridWidget : public GridWidget {
  Q_OBJECT
public:
  explicit StartreihenfolgeGridWidget(GridUmgebung& Umgebung, QWidget* parent = nullptr);

  StringGridView* TeilnehmerGruppenStringGrid() const { return gruppen_; }
  StringGridView* EditStartReihenFolgeReflyStringGrid() const { return refly_; }

public slots:
  void reinit() override;
  void refresh() override;

private:
  bool RundenAnsicht(const WettbewerbType* w) const;

  StringGridView* gruppen_;
  StringGridView* refly_;
  int ansicht_ = -1; // 1 rounds layout, 0 engine, -1 not set up
  const WettbewerbType* angezeigt_ = nullptr;
};
