#pragma once

// Team protection: for every protected pilot the persons who must not fly in
// his group (his helpers who fly themselves, and on request his team mates).
// The list is rebuilt whenever the team-protection choice changes; the draw
// and its rating use the list built last.

#include "model/liste.h"
#include "model/teilnehmer.h"

struct WettbewerbType;

struct TeamHelperType {
  TeilnehmerType* HelferPtr = nullptr; // not owned
  Glied<TeamHelperType> next;
};
using TeamHelperListe = Liste<TeamHelperType>;

struct TeamGroupType {
  TeilnehmerType* PilotPtr = nullptr; // not owned
  int SortScore = 0;
  TeamHelperListe HelferRootPtr;
  Glied<TeamGroupType> next;
};
using TeamGroupListe = Liste<TeamGroupType>;

namespace TStartreihenfolgeTeamgruppeForm {

// Rebuilds the program's team-group list from the competition.
void CreateTeamGroup(WettbewerbType* Wettbewerb, bool TeamschutzAlle, bool TeamschutzHelfer,
                     bool TeamschutzMannschaft);
// The list built last (empty before the first build).
TeamGroupListe& GetTeamGroupRootPtr();

// The same build into a list of the caller's.
void CreateTeamGroupIn(TeamGroupListe& Root, WettbewerbType* Wettbewerb, bool TeamschutzAlle,
                       bool TeamschutzHelfer, bool TeamschutzMannschaft);

void InitTeamGroup(TeamGroupListe& Root);
void DoneTeamGroup(TeamGroupListe& Root);
void InitHelper(TeamHelperListe& Root);
void DoneHelper(TeamHelperListe& Root);
TeamGroupType* GetTeamGroupPtr(TeamGroupListe& Root, TeilnehmerType* Pilot);
TeamHelperType* InsertHelper(TeamGroupType* Gruppe, TeilnehmerType* Person);
TeamGroupType* SearchTeamGroupPtr(const TeamGroupListe& Root, const TeilnehmerType* Pilot);
// The last team group in list order that lists the person.
TeamGroupType* SearchTeamGroupHelperPtr(const TeamGroupListe& Root, const TeilnehmerType* Person);
TeamHelperType* SearchTeamHelperPtr(const TeamHelperListe& Root, const TeilnehmerType* Person);
void DisposeEmptyTeamGroup(TeamGroupListe& Root);
// Recounts TeamschutzHelferAnz of everybody in the list; the largest count.
int CountTeamschutzMaxVerkettung(const TeamGroupListe& Root);
void ResetTeamschutzMaxVerkettung(const TeamGroupListe& Root);
// Most entangled pilots first; equal ones end in reverse of their order.
void SortTeamGroups(TeamGroupListe& Root);
std::unique_ptr<TeamGroupType> RemoveGroupFromList(TeamGroupListe& Root, TeamGroupType* Gruppe);

} // namespace TStartreihenfolgeTeamgruppeForm
