#pragma once

#include <set>

// Tab "Teamschutz / Team": the team grid (one team per row, its name and up to
// twenty members) and below it the participants who are in no team yet.

#include "gridhooks.h"
#include "stringgridview.h"
#include "tables/dispteilnehmerdaten.h"

class MannschaftGridWidget : public GridWidget {
  Q_OBJECT
public:
  explicit MannschaftGridWidget(GridUmgebung& Umgebung, QWidget* parent = nullptr);

  StringGridView* MannschaftenEditStringGrid() const { return grid_; }
  StringGridView* StammdatenMannschStringGrid() const { return kandidaten_; }

public slots:
  void reinit() override;
  void refresh() override;
  // Menu "Teilnehmer ent&fernen" on this tab: the team of the cursor row goes.
  bool teamEntfernen();
  // The main window's display tick: pending completion from the candidates.
  void anzeigeTakt();
  bool offeneEingabeNehmen() override;

private:
  bool TasteGedrueckt(int Key);
  // True when a team changed.
  bool AlleZeilenNehmen();
  void Kandidaten();

  StringGridView* grid_;
  StringGridView* kandidaten_;
  TeilnehmerGridDaten::MannschaftEditZustand zustand_;
  const WettbewerbType* angezeigt_ = nullptr;
  std::set<int> bearbeitet_; // rows typed into since they were last taken
};
