#pragma once

// The history of the open competition for undo and redo. After every
// completed change the owner of the competition hands it over with the
// change's name; the history keeps the competition's state as the bytes of a
// competition file, compressed. Undo, redo and a jump to any step give back
// the bytes of the state to return to; VerlaufsstandLaden turns them into a
// competition again.
//
// A state leaves out what only the window shows (the round on screen, the
// sort orders, window placement) and the results, which are computed from the
// rest: moving about in the window makes no step, and going back keeps the
// view the director has now.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/l_str.h"

struct WettbewerbType;

class TAenderungsverlauf {
public:
  // Memory the steps may take unless set otherwise: far more than 100 steps
  // of a large competition need.
  static constexpr std::size_t STANDARD_GRENZE = 64u * 1024u * 1024u;

  // One entry of the list of steps, oldest first.
  struct Schritt {
    u16 Name;
    bool Aktuell = false;     // the competition stands at this step
    bool Gespeichert = false; // the step that was saved last
  };

  // Records the competition as it stands after a completed change named Name
  // ("Wertung 3. Vorrunde: Meier Florian"). On an empty history this is the
  // starting point (name it after how the competition came: "Wettbewerb
  // geöffnet"). A state equal to the current step's but for the view makes
  // no step. A calculation of the results still due is done first. Otherwise the steps undone
  // before go, the new one becomes current, and the oldest steps go while the history needs more
  // memory than its limit. True when a step was recorded.
  //
  // Fortsetzen: the change finishes the one recorded last (a typed row the
  // register completes a moment later), and the two are one step under Name.
  // Only a newest step that is not the saved one nor the starting point is
  // continued; otherwise the change becomes a step of its own.
  bool Aufnehmen(WettbewerbType* WettbewerbPtr, const u16& Name, bool Fortsetzen = false);

  bool KannRueckgaengig() const { return aktuell_ > 0; }
  bool KannWiederherstellen() const { return aktuell_ + 1 < schritte_.size(); }
  // For "Rückgängig: <Name>": the change undo takes back; empty when none.
  u16 RueckgaengigName() const;
  // For "Wiederherstellen: <Name>": the change redo makes again; empty when none.
  u16 WiederherstellenName() const;

  // Steps back or forward and gives the state of the step that is current
  // then; absent (and nothing moves) when there is no such step.
  std::optional<std::string> Rueckgaengig();
  std::optional<std::string> Wiederherstellen();

  // The list of steps for "Änderungsverlauf…", oldest first.
  std::vector<Schritt> Schritte() const;
  // Makes step Index of that list current and gives its state; absent for an
  // index outside the list.
  std::optional<std::string> GeheZu(std::size_t Index);

  // The competition was saved as it stands at the current step. Record the
  // last change before saving so that the step is the saved state.
  void GespeichertMarkieren();
  // The competition stands at the step saved last: it counts as unmodified.
  // False once that step is gone (dropped for memory or replaced by a new
  // change after undo).
  bool IstGespeicherterStand() const;

  // Forgets every step: a competition was opened, started anew or closed.
  void Leeren();

  // At least the current step stays, however small the limit.
  void SetSpeicherGrenze(std::size_t Bytes);
  std::size_t SpeicherGrenze() const { return grenze_; }
  // Memory taken by the steps and by the current state kept for comparison.
  std::size_t Speicherbedarf() const;
  std::size_t Anzahl() const { return schritte_.size(); }

  // The state of a competition as the history keeps it, uncompressed: the
  // competition file's bytes without the view lines and the result lines,
  // after the calculation still due.
  static std::string Stand(WettbewerbType* WettbewerbPtr);

private:
  struct Eintrag {
    u16 Name;
    std::string Gepackt;
    std::size_t Groesse = 0; // unpacked
    bool Ungepackt = false;  // kept as it is: zlib refused it
    std::uint64_t Id = 0;
  };

  std::optional<std::string> Aktivieren(std::size_t Index);
  void Kuerzen();

  std::deque<Eintrag> schritte_;
  std::size_t aktuell_ = 0;
  std::string aktuellerStand_; // of the current step, unpacked, for comparing
  std::uint64_t naechsteId_ = 1;
  std::uint64_t gespeichertId_ = 0; // 0: no step holds the saved state
  std::size_t grenze_ = STANDARD_GRENZE;
};

// The competition of a state of the history, read back as a new one. What the
// state leaves out comes from the live competition: the round shown (within
// the rounds the state has), sort orders, window placement, file name and
// format, the pilot register (moved over) and whether the last save reached
// the backup copies. Like a competition just read it is not modified and its
// results are due to be computed; the caller sets modified from
// IstGespeicherterStand. Null with *Fehler (German) when the bytes cannot be
// read, which leaves Live untouched.
std::unique_ptr<WettbewerbType> VerlaufsstandLaden(std::string Stand, WettbewerbType& Live,
                                                   u16* Fehler = nullptr);
