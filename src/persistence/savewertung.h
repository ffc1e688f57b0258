#pragma once

// Score lines of the competition file.

#include "foundation/l_str.h"
#include "model/durchgang.h"
#include "persistence/wtbzeilen.h"

class TSaveWertungForm {
public:
  void InitWertungDaten();
  // The line of the next score record: "-" for a record that holds nothing,
  // empty after the last one.
  u16 GetNextWertungsDaten(const WertungListe& WertungRootPtr, int FormatNr);
  // Record WertungIndex of the list, or null.
  const WertungType* GetNextWertungsDatenPtr(const WertungListe& WertungRootPtr);
  // A record is written when it belongs to a refly group or holds a value
  // other than 0.
  static u16 MakeWertungZeile(const WertungType* WertungPtr, int FormatNr);

  int WertungIndex = 0;

private:
  Wtb::ListenPosition<WertungType> position_;
};

TSaveWertungForm& SaveWertungForm();
