#pragma once

// Small competitions for tests, built in the words of the director:
//
//   auto w = testsupport::Wettbewerb(u"F3J (B-Mod 2026)")
//                .Pilot(1, u"Adler").Gruppe(1, 1, 1)
//                .Pilot(2, u"Bauer").Gruppe(1, 1, 2)
//                .Fertig();
//
// Pilot appends, so the participant list runs in the order of the calls; such
// a pilot's registration and start numbers are his EDV number and he is in no
// group until the test says so. PilotVorn puts him at the head of the list the
// way the program's own lookup creates a participant: only his EDV number is
// set, the rest keeps a fresh record's values (no registration or start
// number, group 1 and slot 1 in every round). Where the list order decides
// ties or the printed order, a test says which of the two it wants.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "model/datamannschaft.h"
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
  // Adds to a competition the test already holds; Fertig and AlsAktueller
  // have nothing to hand over then.
  explicit Wettbewerb(WettbewerbType& Vorhanden);

  Wettbewerb& Name(const std::u16string& Name);

  // A bare rule that only names the raw-points algorithm.
  Wettbewerb& Algorithmus(int EdvNr);
  Wettbewerb& Durchgaenge(int Anzahl);
  // Preliminary rounds, open fly-off rounds and all rounds.
  Wettbewerb& Runden(int Vorrunden, int SeniorenFlyOff, int Durchgaenge);
  // The competition parameters 1, 2, … in turn.
  Wettbewerb& Parameter(std::initializer_list<double> Werte);

  Wettbewerb& Pilot(int EdvNr, const std::u16string& Nachname = u"Pilot");
  Wettbewerb& PilotVorn(int EdvNr, const std::u16string& Nachname = u"Pilot");
  // An entry at the head of the pilot register; the calls below that name
  // the last pilot fill it in until the next pilot or entry.
  Wettbewerb& Stammeintrag(const std::u16string& Nachname, const std::u16string& Vorname = u"");
  // The last pilot's first name, club, numbers, youth and channel 1.
  Wettbewerb& Vorname(const std::u16string& Vorname);
  Wettbewerb& Verein(const std::u16string& Verein);
  Wettbewerb& MeldgNr(int Nr);
  Wettbewerb& StartNr(int Nr);
  Wettbewerb& Jugendlich(bool Ja = true);
  Wettbewerb& Kanal(const std::u16string& Kanal);
  // The last pilot with a fresh record's numbers and groups: no registration
  // or start number, group 1 and slot 1 in every round.
  Wettbewerb& Frisch();
  // The last pilot's group and slot in one round, or (Runde 0) in every round.
  Wettbewerb& Gruppe(int Runde, int Gruppe, int Slot);
  // The last pilot's entered value (raw points under manual entry) in a round.
  Wettbewerb& Wert(int Runde, double Roh);

  WettbewerbType& operator*() const { return *ziel_; }
  WettbewerbType* operator->() const { return ziel_; }
  TeilnehmerType* Letzter() const { return letzter_; }

  // Hands the competition over.
  std::unique_ptr<WettbewerbType> Fertig();
  // Makes it the program's only, current competition.
  WettbewerbType* AlsAktueller();

private:
  std::unique_ptr<WettbewerbType> eigen_;
  WettbewerbType* ziel_ = nullptr;
  TeilnehmerType* letzter_ = nullptr;
};

// Appends a pilot as the builder's Pilot does.
TeilnehmerType* NeuerPilot(WettbewerbType& w, int EdvNr, const std::u16string& Nachname = u"Pilot",
                           int StartNr = -1);
// Puts a pilot at the head of the list as the builder's PilotVorn does.
TeilnehmerType* PilotVorn(WettbewerbType& w, int EdvNr, const std::u16string& Nachname = u"Pilot");
// A participant typed into the grid: numbered one past the highest EDV, start
// and registration numbers of the list, and put at its head.
TeilnehmerType* NeuEingetragen(TeilnehmerListe& l, const NameType& Name);
// Puts an entry at the head of the register as the builder does.
TeilnehmerType* NeuerStammeintrag(WettbewerbType& w, const std::u16string& Nachname,
                                  const std::u16string& Vorname = u"");
// Appends a team of these members (EDV numbers, slot 1 first).
MannschaftType* NeueMannschaft(WettbewerbType& w, int Nr, const std::vector<int>& Mitglieder,
                               const std::u16string& Name = u"");
// The participant with that EDV number; a missing one fails the test.
TeilnehmerType& T(WettbewerbType& w, int EdvNr);
// The score of a participant in a round, made when missing.
WertungType* Wertung(WettbewerbType& w, int Runde, int EdvNr, int ReflyOrder = 0);
// The group of a round, if the scoring has made it.
GruppeType* Gruppe(WettbewerbType& w, int Runde, int Nr, int ReflyOrder = 0);
// What the main window's recalculation does with the data.
void Rechne(WettbewerbType& w);

} // namespace testsupport
