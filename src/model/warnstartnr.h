#pragma once

// The progress warning "WARNUNG": before a function would undo work already
// done in a competition (start numbers handed out, lists printed, rounds
// flown...), the user is asked to confirm. The function that asks names
// itself and hands over what is to happen on confirmation; the window (or,
// without a window, whatever the program installed) shows the texts built
// here and reports the user's answer back.

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/l_str.h"

struct WettbewerbType;

// Which function asked for the warning.
inline constexpr int WARN_STARTREIHENFOLGE = 1; // flight-order run
inline constexpr int WARN_STARTAUFRUECKEN = 2;  // start-number renumbering
inline constexpr int WARN_WETTPARAMETER = 3;    // changed competition parameters
inline constexpr int WARN_DURCHGANGFOLGE = 4;   // adding or removing rounds
inline constexpr int WARN_STARTREIHENFLGCY = 5; // older flight order

// Warnstufe that silences the warning for good in one competition.
inline constexpr int WARNSTUFE_NIE = 100;

class TWarnStartNrForm {
public:
  using Aktion = std::function<void(WettbewerbType*)>;

  // The answers of the radio group "Diese Warnung ...".
  enum Wiederholung {
    WeiterhinZeigen = 0,   // "... weiterhin zeigen."
    NachFortschrittZeigen, // "... erst nach Fortschritt im Wettbewerb ggf. wieder zeigen."
    NichtMehrZeigen,       // "... in diesem Wettbewerb nicht mehr zeigen."
  };

  // Everything the window shows.
  struct Anzeige {
    bool Rot = false; // white on red instead of black on white
    std::vector<u16> Zeilen;
    u16 AbbruchText;
    u16 OkText;
  };

  static TWarnStartNrForm& Instanz();

  int CalledBy = 0;
  int CurProgState = 0;
  std::uint32_t DurchgangAuswahlMaske = 0;
  std::uint32_t DurchgangGeaendertMaske = 0;

  // Whether the warning is due: the competition's Status has reached
  // CriticalState and its Warnstufe lies below its Status. Remembers NewState
  // and the competition for the texts and the confirmation.
  bool FormCheckShow(WettbewerbType* WettbewerbPtr, int NewState, int CriticalState);
  // Who asks, and what confirming it carries out.
  void SetCallingFkt(int CalledByFkt, Aktion BeiBestaetigung = {});
  // Selected round (or -1 for none) and the rounds holding scores; true when
  // the selected round holds scores.
  bool SetDurchgangInfo(WettbewerbType* WettbewerbPtr, int Durchgang, std::uint32_t Geaendert);

  // Texts, colours and captions for the competition remembered last.
  Anzeige GetAnzeige();

  // Hands the warning to the installed window. Without one nothing is shown
  // and nothing happens.
  void Zeigen();
  void SetZeigen(std::function<void()> Zeigen) { zeigen_ = std::move(Zeigen); }

  // The user confirmed: carry out the remembered action, then store the
  // answer of the radio group as the competition's Warnstufe.
  void Bestaetigen(Wiederholung Auswahl);
  // The user cancelled: nothing happens.
  void Abbrechen();

  // The competition is about to be released: forget it and what was pending.
  void WettbewerbFreigeben(const WettbewerbType* WettbewerbPtr);
  WettbewerbType* GetWettbewerb() const { return wettbewerb_; }

private:
  WettbewerbType* wettbewerb_ = nullptr;
  Aktion aktion_;
  std::function<void()> zeigen_;
};
