#pragma once

// Penalty points of one round: the dialog's list of pilots with the points of
// their regular score record, taking typed points back, and whether a round
// has any.

#include <vector>

#include "rounds/teilnehmerzeilen.h"

struct WettbewerbType;
struct WertungType;

class TStrafpunkteForm {
public:
  // Fills the list for round DurchgangNr: the participant columns and in
  // column 5 ("Strafpunkte") the points. Creates the missing regular score
  // records of the listed pilots.
  void FillTeilnehmerStringGrid(WettbewerbType* WettbewerbPtr, int DurchgangNr, StringGrid* Grid,
                                bool TeamAnzeigen);
  // Takes column 5 of every pilot row into the record of the round the list
  // shows (the leading integer, 0 for an empty or non-numeric text). True when
  // a value changed.
  bool StrafpunkteRead(const StringGrid* Grid);
  // The dialog lets go of a competition about to be closed.
  void WettbewerbFreigeben(const WettbewerbType* WettbewerbPtr);

  WettbewerbType* WettbewerbPtr() const { return wettbewerb_; }
  int DurchgangNr() const { return durchgang_; }
  const std::vector<TeilnehmerZeileType>& Zeilen() const { return zeilen_; }

  // True when a start score link of a regular group of the round holds a
  // record with penalty points.
  static bool GetStrafpunkteInDurchgang(const WettbewerbType* WettbewerbPtr, int DurchgangNr);
  // Sets the penalty of a pilot's regular record of the round (created when
  // missing); false when he has no regular group there.
  static bool SetStrafpunkte(WettbewerbType* WettbewerbPtr, TeilnehmerType* TeilnehmerPtr,
                             int DurchgangNr, int Punkte, bool& Geaendert);
  // His regular record of the round, through his group; created when missing
  // with Neu.
  static WertungType* GetStrafpunkteWertung(WettbewerbType* WettbewerbPtr,
                                            TeilnehmerType* TeilnehmerPtr, int DurchgangNr,
                                            bool Neu);

private:
  WettbewerbType* wettbewerb_ = nullptr;
  int durchgang_ = 0;
  std::vector<TeilnehmerZeileType> zeilen_;
};
