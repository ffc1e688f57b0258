#pragma once

#include <functional>
#include <string>

struct WettbewerbType;

// How the main window drives and watches the two flight-order computations.
// The flight-order modules fill these in at start; an empty function means
// that computation is not available and counts as idle.
struct TFlugreihenfolgeAnbindung {
  // Older procedure: one step of the draw; its state, 0 when idle.
  std::function<int(WettbewerbType*)> HandleTeilnehmerErmitteln;
  // Older procedure: writes a finished draw back; true when it did.
  std::function<bool(WettbewerbType*)> DoneTeilnehmerErmitteln;
  // Older procedure: round number, round being worked on (0 when idle),
  // percent done of it, number of rounds.
  std::function<void(int& DurchgangNr, int& AktDurchgang, int& AktFortschritt,
                     int& AktAnzDurchgang)>
      GetFortschrittTeilnehmerErmitteln;
  // Standard procedure: state (0 idle), progress and its maximum.
  std::function<void(int& CurrentState, int& CurProgress, int& MaxProgress)>
      GetProgressStartreihenfolge;
  // Standard procedure: what it is doing and how long it still takes.
  std::function<std::u16string()> FortschrittText;
};
