#pragma once

// What the main window asks of the widget inside each of its tabs.
class TTabAnzeige {
public:
  virtual ~TTabAnzeige() = default;
  // The competition is about to be torn down: drop every column description
  // and every pointer into its data.
  virtual void ColDescrClear() {}
  // A competition was built (or none is open): columns and rows anew.
  virtual void ReinitGrid() = 0;
  // Show the current data again.
  virtual void Redisplay() = 0;
  // Score capture: take the row being typed into the score records. Only the
  // score tab does anything here.
  virtual void AktuelleZeileUebernehmen() {}
  // Enter was pressed on a cell of that column and its completion is still
  // pending (participant and team tabs).
  virtual void EnterVervollstaendigen(int Spalte) { (void)Spalte; }
};
