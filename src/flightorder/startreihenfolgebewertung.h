#pragma once

// How well a flight order mixes the pilots: a table of ordered participant
// pairs with how often the two meet in one group over all rounds, and whether
// they share a radio channel or one is the protected pilot of the other. It
// gives the cost of placing one participant into one group (the placing
// score) and the rating of a complete model.
//
// The table is a matrix over dense participant indices, so a lookup costs
// nothing; a separate list keeps the order in which the entries came to be,
// because the optimisation walks the entries newest first.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "flightorder/startreihenfolgemodell.h"
#include "flightorder/startreihenfolgeteamgruppe.h"

class StringGrid;

// Conflict costs of the placing score and the rating.
inline constexpr int BEWERT_KANAL = 0x4000;
inline constexpr int BEWERT_TEAMSCHUTZ_HELFER = 0x2000;
inline constexpr int BEWERT_TEAMSCHUTZ_PILOT = 0x1000;
// Width of the name column and height of the name row of the result matrix.
inline constexpr int PixNameLength = 130;

class StartBewertTabelle {
public:
  // One entry of an ordered pair (first, second). Only the first
  // participant's side ever carries marks.
  struct Eintrag {
    std::uint8_t Vorhanden = 0;
    std::uint8_t AnzDoppelTeilnahmen = 0; // counts saturate; there are at most 30 rounds
    bool Kanal = false;
    bool TeamschutzPilot = false;  // the first is the protected pilot of the second
    bool TeamschutzHelfer = false; // the first is listed in the team group of the second
  };
  struct Paar {
    int Erster, Zweiter; // participant indices
  };

  // An empty table over the participants of the list (every record).
  explicit StartBewertTabelle(const TeilnehmerListe& Teilnehmer);

  int AnzahlTeilnehmer() const { return n_; }
  TeilnehmerType* Teilnehmer(int Idx) const { return teiln_[static_cast<std::size_t>(Idx)]; }
  // The participant's index, -1 for somebody not in the list.
  int Index(const TeilnehmerType* Teiln) const;
  int Index(const SortTeilnType& Knoten) const;

  const Eintrag* Search(int Erster, int Zweiter) const;
  Eintrag& GetAdd(int Erster, int Zweiter);
  // Every entry, oldest first.
  const std::vector<Paar>& Entstehung() const { return entstehung_; }

  void Done();

private:
  Eintrag& Zelle(int a, int b) {
    return zellen_[static_cast<std::size_t>(a) * static_cast<std::size_t>(n_) +
                   static_cast<std::size_t>(b)];
  }
  int n_ = 0;
  std::vector<TeilnehmerType*> teiln_;
  std::unordered_map<const TeilnehmerType*, int> index_;
  std::vector<Eintrag> zellen_;
  std::vector<Paar> entstehung_;
};

namespace TStartreihenfolgeBewertungForm {

void FillInKanalBeleg(StartBewertTabelle& Tabelle, const TeilnehmerListe& Teilnehmer);
void FillInTeamSchutz(StartBewertTabelle& Tabelle, const TeamGroupListe& TeamGruppen);
void FillInGegnerZahl(StartBewertTabelle& Tabelle, const SortDrchgListe& Modell);
// Empties the table and fills it anew from the participants, the team groups
// and the model.
void DurchgangBewertung(StartBewertTabelle& Tabelle, const SortDrchgListe& Modell,
                        const TeilnehmerListe& Teilnehmer, const TeamGroupListe& TeamGruppen);

// 0 when the participant has met nobody of the group yet and has no channel
// or team-protection conflict with anybody in it.
int GetScoreIfPilotIsPlacedInToGroup(const StartBewertTabelle& Tabelle, const SortGroupType* Group,
                                     const SortTeilnType* Teiln);
// Records the meetings of a participant just put into the group.
void InsertPilotInToGroupForBewertung(StartBewertTabelle& Tabelle, const SortGroupType* Group,
                                      const SortTeilnType* Teiln);
// Lower is better.
long long BewerteFertigenDurchgang(const StartBewertTabelle& Tabelle);

// The result matrix: one row and one column per participant in name order,
// "\" on the diagonal, "P", "H", "K" for the marks and the number of meetings.
void FillBewertStringGrid(WettbewerbType* Wettbewerb, const SortDrchgListe& Modell,
                          const TeamGroupListe& TeamGruppen, StringGrid* Grid);

} // namespace TStartreihenfolgeBewertungForm
