#pragma once

// Team lines of the competition file.

#include "foundation/l_str.h"
#include "model/teilnehmer.h"
#include "persistence/wtbzeilen.h"

class TSaveMannschaftForm {
public:
  void InitMannschaftsDaten();
  // The line of the next team of the list: "-" for a team that is not stored
  // (no name or no number), empty after the last one.
  u16 GetNextMannschaftDaten(const MannschaftListe& MannschaftRootPtr,
                             TeilnehmerListe& TeilnehmerRootPtr, int FormatNr);
  // A member is written with his EdvNr only while a participant with that
  // number and a last name exists; any other slot is written as 0.
  static u16 MakeMannschaftZeile(const MannschaftType* MannschaftPtr,
                                 TeilnehmerListe& TeilnehmerRootPtr, int FormatNr);

  int MannschaftsIndex = 0;

private:
  Wtb::ListenPosition<MannschaftType> position_;
};

TSaveMannschaftForm& SaveMannschaftForm();
