#pragma once

// Tab "Teilnehmer": the participant grid, where participants are typed in
// row by row, and below it the pilot register candidates for completion.

#include <unordered_map>

#include "gridhooks.h"
#include "stringgridview.h"
#include "tables/dispteilnehmerdaten.h"

class TeilnehmerGridWidget : public GridWidget {
  Q_OBJECT
public:
  explicit TeilnehmerGridWidget(GridUmgebung& Umgebung, QWidget* parent = nullptr);

  StringGridView* TeilnehmerEditStringGrid() const { return grid_; }
  StringGridView* StammdatenStringGrid() const { return stamm_; }
  const TeilnehmerGridDaten::TeilnehmerEditZustand& Zustand() const { return zustand_; }

public slots:
  void reinit() override;
  void refresh() override;
  // Menu "Teilnehmer ent&fernen" / "Teilnehmer einfü&gen" on this tab.
  bool teilnehmerEntfernen();
  bool teilnehmerEinfuegen();
  // The main window's display tick (every 500 ms): pending register completion.
  void anzeigeTakt();
  bool offeneEingabeNehmen() override;

private:
  bool TasteGedrueckt(int Key, Qt::KeyboardModifiers Mods);
  void NachTaste(int Key);
  // True when the take-back changed a participant.
  bool AlleZeilenNehmen();
  // Names the change rows just taken made: the pilot added (his number is
  // above Vorher, the highest before) or a change to the list.
  void AenderungNennen(int Vorher);
  // Tells the user about rows held back for a name another pilot has.
  void KonflikteMelden();
  void NeuAnzeigen();
  void KanalZaehlen();
  ZellStil Stil(int Col, int Row) const;

  StringGridView* grid_;
  StringGridView* stamm_;
  TeilnehmerGridDaten::TeilnehmerEditZustand zustand_;
  // Use of each active channel (2.4 GHz pilots count apart) and the most used.
  std::unordered_map<u16, int> kanalNutzung_;
  int kanalMax_ = 0;
  bool konfliktGemeldet_ = false; // a name notice is up in the status bar
};
