/*
 * Groups a competition's participants by team. InitTeamList has to come first because it clears
 * the list; SortTeamList then reorders the entries, and AddTeamLess puts the remaining
 * participants in front. The entries hold pointers into the competition's own lists, so those must
 * stay in place while the entries are in use.
 */
#include "output/teamliste.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/namensfolge.h"
#include "model/datateilnehmer.h"
#include "model/wettbewerb.h"

void TTeamListe::InitTeamList(WettbewerbType* W) {
  Teams.clear();
  if (!W) return;
  for (MannschaftType& m : W->MannschaftRootPtr) {
    TeamTyp t;
    t.MannschaftPtr = &m;
    for (int i = 1; i <= MAX_MANNSCHAFT; ++i) {
      const int nr = m.TeilnehmerEdvNr[i];
      if (nr <= 0) continue;
      TeilnehmerType* p = TDataTeilnehmerForm::GetPtr(W->TeilnehmerRootPtr, nr, false);
      // Inserting at the front reverses the slots: numbers 7, 0, 9 give the members 9, 7.
      if (p && p->EdvNr > 0) t.TeamTeilnRootPtr.insert(t.TeamTeilnRootPtr.begin(), {p});
    }
    Teams.push_back(std::move(t));
  }
}

void TTeamListe::SortTeamList() {
  std::stable_sort(Teams.begin(), Teams.end(), [](const TeamTyp& a, const TeamTyp& b) {
    if (!a.MannschaftPtr || !b.MannschaftPtr) return false;
    return Namensfolge::Vor(a.MannschaftPtr->Name, b.MannschaftPtr->Name);
  });
}

void TTeamListe::AddTeamLess(WettbewerbType* W) {
  if (!W) return;
  // Filled from the competition, not from Teams, so the result does not depend on InitTeamList.
  std::unordered_set<int> mitglieder;
  for (const MannschaftType& m : W->MannschaftRootPtr)
    for (int nr : m.TeilnehmerEdvNr)
      if (nr > 0) mitglieder.insert(nr);
  TeamTyp ohne;
  for (TeilnehmerType& t : W->TeilnehmerRootPtr)
    if (!mitglieder.contains(t.EdvNr))
      ohne.TeamTeilnRootPtr.insert(ohne.TeamTeilnRootPtr.begin(), {&t});
  if (!ohne.TeamTeilnRootPtr.empty()) Teams.insert(Teams.begin(), std::move(ohne));
}
