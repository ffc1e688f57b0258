#pragma once

// The score records of one round for a whole list of participants: the
// result and round lists ask for every participant in every round, and
// looking each one up through all groups of the round is what made large
// competitions slow to export.

#include <unordered_map>

struct DurchgangType;
struct GruppeType;
struct TeilnehmerLinkType;
struct WertungLinkType;
struct WertungType;
struct WettbewerbType;

class WertungenDesDurchgangs {
public:
  WertungenDesDurchgangs(WettbewerbType* WettbewerbPtr, int DurchgangNr);

  // Exactly what TSortDataForm::GetWertungPtr answers for the participant in
  // this round, links and created records included. Only the plain case is
  // answered from the walk made once: a participant in one normal group
  // whose score link and record are both there. Everything else goes the
  // long way.
  WertungType* Get(int TeilnehmerEdvNr, bool Neu);

private:
  struct Fund {
    WertungLinkType* Link = nullptr;
    const TeilnehmerLinkType* Mitglied = nullptr;
    GruppeType* Gruppe = nullptr;
    WertungType* Wertung = nullptr;
    int Gruppen = 0; // normal groups he is a member of
  };
  WettbewerbType* W_;
  DurchgangType* D_;
  std::unordered_map<int, Fund> funde_;
};
