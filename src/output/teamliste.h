#pragma once

// The teams of a competition with their members, for lists grouped by team:
// one entry per team in the order of the team names, and in front of them
// one entry for the participants without a team.

#include <vector>

struct WettbewerbType;
struct MannschaftType;
struct TeilnehmerType;

struct TeamTeilnTyp {
  TeilnehmerType* TeilnehmerPtr = nullptr;
};

struct TeamTyp {
  MannschaftType* MannschaftPtr = nullptr; // none: the participants without team
  std::vector<TeamTeilnTyp> TeamTeilnRootPtr;
};

class TTeamListe {
public:
  // One entry per team of the competition, in the competition's team order;
  // the members named in the team's member slots that exist, the last slot
  // first.
  void InitTeamList(WettbewerbType* WettbewerbPtr);
  // By team name, exact comparison of the texts; equal names keep their order.
  void SortTeamList();
  // Puts an entry in front holding every participant who is in no team, the
  // last of the participant list first; none when everybody has a team.
  void AddTeamLess(WettbewerbType* WettbewerbPtr);
  const std::vector<TeamTyp>& GetTeamRootPtr() const { return Teams; }
  void DoneTeamList() { Teams.clear(); }

private:
  std::vector<TeamTyp> Teams;
};
