#pragma once

// Small competitions for tests, built in the words of the director:
//
//   auto w = testsupport::Wettbewerb(u"F3J (B-Mod 2026)")
//                .Pilot(1, u"Adler").Gruppe(1, 1, 1)
//                .Pilot(2, u"Bauer").Gruppe(1, 1, 2)
//                .Fertig();
//
// Pilots are appended, so the participant list runs in the order of the calls;
// a pilot's registration and start numbers are his EDV number and he is in no
// group until the test says so.

#include <initializer_list>
#include <memory>
#include <string>

#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/landepunkte.h"
#include "model/regel.h"

namespace testsupport {

// The catalogue rule of that name (a test failure, and an empty rule, if none).
std::unique_ptr<RegelType> KatalogRegel(const std::u16string& Name);

class Wettbewerb {
public:
  // A fresh competition without a rule.
  Wettbewerb();
  // A fresh competition under the catalogue rule, its settings taken over.
  explicit Wettbewerb(const std::u16string& Regel);

  // A bare rule that only names the raw-points algorithm.
  Wettbewerb& Algorithmus(int EdvNr);
  Wettbewerb& Durchgaenge(int Anzahl);
  // Preliminary rounds, open fly-off rounds and all rounds.
  Wettbewerb& Runden(int Vorrunden, int SeniorenFlyOff, int Durchgaenge);
  // The competition parameters 1, 2, … in turn.
  Wettbewerb& Parameter(std::initializer_list<double> Werte);

  Wettbewerb& Pilot(int EdvNr, const char16_t* Nachname = u"Pilot");
  // The last pilot's club.
  Wettbewerb& Verein(const char16_t* Verein);
  // The last pilot's group and slot in one round, or (Runde 0) in every round.
  Wettbewerb& Gruppe(int Runde, int Gruppe, int Slot);
  // The last pilot's entered value (raw points under manual entry) in a round.
  Wettbewerb& Wert(int Runde, double Roh);

  WettbewerbType& operator*() const { return *w_; }
  WettbewerbType* operator->() const { return w_.get(); }
  TeilnehmerType* Letzter() const { return letzter_; }

  // Hands the competition over.
  std::unique_ptr<WettbewerbType> Fertig();
  // Makes it the program's only, current competition.
  WettbewerbType* AlsAktueller();

private:
  std::unique_ptr<WettbewerbType> w_;
  TeilnehmerType* letzter_ = nullptr;
};

// Appends a pilot as the builder does.
TeilnehmerType* NeuerPilot(WettbewerbType& w, int EdvNr, const char16_t* Nachname = u"Pilot",
                           int StartNr = -1);
// The participant with that EDV number (he must exist).
TeilnehmerType& T(WettbewerbType& w, int EdvNr);
// The score of a participant in a round, made when missing.
WertungType* Wertung(WettbewerbType& w, int Runde, int EdvNr, int ReflyOrder = 0);
// The group of a round, if the scoring has made it.
GruppeType* Gruppe(WettbewerbType& w, int Runde, int Nr, int ReflyOrder = 0);
// What the main window's recalculation does with the data.
void Rechne(WettbewerbType& w);

} // namespace testsupport
