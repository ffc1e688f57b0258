/*
 * Both widgets offer the same slots of GridWidget, so their user can set up, refresh or rewind
 * either tab alike.
 */
#pragma once

// Tabs "Ergebnis" and "Teamergebnis": the read-only result grids.

#include "gridhooks.h"
#include "stringgridview.h"

class ErgebnisGridWidget : public GridWidget {
  Q_OBJECT
public:
  explicit ErgebnisGridWidget(GridUmgebung& Umgebung, QWidget* parent = nullptr);
  StringGridView* ErgebnisStringGrid() const { return grid_; }

public slots:
  void reinit() override;
  void refresh() override;
  void ersteZeile() override { grid_->SetRow(1); }

private:
  // Owned by this widget as its Qt parent, not through this pointer.
  StringGridView* grid_;
};

class TeamergebnisGridWidget : public GridWidget {
  Q_OBJECT
public:
  explicit TeamergebnisGridWidget(GridUmgebung& Umgebung, QWidget* parent = nullptr);
  StringGridView* TeamergebnisStringGrid() const { return grid_; }

public slots:
  void reinit() override;
  void refresh() override;
  void ersteZeile() override { grid_->SetRow(1); }

private:
  StringGridView* grid_;
  // The competition of the last setup, used for comparison and not followed, so it may outlast the
  // object it names.
  const WettbewerbType* angezeigt_ = nullptr;
  // Number of preliminary rounds at the last setup, -1 for no competition.
  int vorrunden_ = -1;
};
