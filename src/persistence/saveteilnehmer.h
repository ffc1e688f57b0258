#pragma once

// Participant lines of the competition file, and the same lines in the layout
// of the pilot register.

#include "foundation/l_str.h"
#include "model/teilnehmer.h"
#include "persistence/wtbzeilen.h"

// Line layouts.
inline constexpr int TEILNEHMER_MODUS_WETTBEWERB = 0; // competition file
inline constexpr int TEILNEHMER_MODUS_STAMMDATEN = 1; // pilot register

class TSaveTeilnehmerForm {
public:
  // Starts the iterator at the head of a list.
  void InitTeilnehmerDaten();
  // The line of the next participant of the list: "-" for a participant that
  // is not stored, empty after the last one.
  u16 GetNextTeilnehmerDaten(const TeilnehmerListe& TeilnehmerRootPtr, int FormatNr, int Modus);

  // The line of one participant, or "-" when he is not stored: in the
  // competition file a participant needs a last name and an EdvNr above 0, in
  // the register a last name.
  static u16 MakeTeilnehmerZeile(const TeilnehmerType* TeilnehmerPtr, int FormatNr, int Modus);
  // Appends a name: three fields in format 3, one text last name first before.
  static void InsertName(Wtb::WertListe& Zeile, const NameType& Name, int FormatNr);
  // Bit i-1 set when the participant's fly-off slot of round i was moved by hand.
  static std::int32_t GetTeilnehmerStartplatzManuellVerschoben(const TeilnehmerType* TeilnehmerPtr);

  int TeilnehmerIndex = 0;

private:
  Wtb::ListenPosition<TeilnehmerType> position_;
};

// The program's instance.
TSaveTeilnehmerForm& SaveTeilnehmerForm();
