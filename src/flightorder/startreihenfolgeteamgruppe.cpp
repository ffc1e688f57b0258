/*
 * Builds the list of persons to be kept out of a pilot's group from the helper names and team
 * entries of a competition. Both build steps write into the same list: they look up or create the
 * pilot's group, add persons without duplicates and finally drop groups that stayed empty.
 * SortTeamGroups then counts how often each person occurs and moves the most entangled groups to
 * the front. These counts are stored in the participants, so two lists over one competition
 * overwrite each other's. The lists own their entries but only point to participants, who must
 * outlive them.
 */
#include "flightorder/startreihenfolgeteamgruppe.h"

#include <unordered_map>
#include <vector>

#include "foundation/l_str.h"
#include "model/datadef.h"
#include "model/wettbewerb.h"

namespace TStartreihenfolgeTeamgruppeForm {

namespace {

// Only people who fly get a group, so only they can be protected or kept
// away: a vacated record (EdvNr -1) still carries its name and would
// otherwise be placed into a group by the helper step.
bool Fliegt(const TeilnehmerType& t) {
  return t.EdvNr > 0 && !t.Name.NachnameStr.empty();
}

// Helpers are known only by name, so the flying participants are indexed by name text. Namesakes
// are all inserted, because the text cannot tell them apart.
void Helfergruppen(TeamGroupListe& Root, WettbewerbType& w, bool Alle) {
  std::unordered_map<u16, std::vector<TeilnehmerType*>> nachName;
  for (TeilnehmerType& t : w.TeilnehmerRootPtr)
    if (Fliegt(t)) nachName[TDataDefForm::CnvNameTypToNameStr(&t.Name, true)].push_back(&t);
  for (TeilnehmerType& p : w.TeilnehmerRootPtr) {
    if (!Fliegt(p) || !(p.Jugendlich || Alle)) continue;
    // Created before any helper is found; if none of them flies, the group stays empty and the
    // clean-up at the end removes it.
    TeamGroupType* g = GetTeamGroupPtr(Root, &p);
    for (const NameType& h : p.Helfer) {
      const u16 name = TDataDefForm::CnvNameTypToNameStr(&h, true);
      if (name.empty()) continue;
      auto it = nachName.find(name);
      if (it == nachName.end()) continue;
      for (TeilnehmerType* person : it->second)
        // A pilot naming himself as his helper would be kept away from
        // himself, which no group can do.
        if (person != &p) InsertHelper(g, person);
    }
  }
  DisposeEmptyTeamGroup(Root);
}

// Slot 1 of a team is the protected pilot, the later slots are kept away from him. Mates join the
// group the helper step may already have made for him.
void Mannschaftsgruppen(TeamGroupListe& Root, WettbewerbType& w, bool Alle) {
  std::unordered_map<int, TeilnehmerType*> nachEdvNr;
  for (TeilnehmerType& t : w.TeilnehmerRootPtr)
    if (Fliegt(t)) nachEdvNr.try_emplace(t.EdvNr, &t);
  auto finde = [&](int EdvNr) -> TeilnehmerType* {
    auto it = nachEdvNr.find(EdvNr);
    return EdvNr > 0 && it != nachEdvNr.end() ? it->second : nullptr;
  };
  for (MannschaftType& m : w.MannschaftRootPtr) {
    TeilnehmerType* pilot = finde(m.TeilnehmerEdvNr[1]);
    if (!pilot || !(pilot->Jugendlich || Alle)) continue;
    TeamGroupType* g = GetTeamGroupPtr(Root, pilot);
    for (int i = 2; i <= MAX_MANNSCHAFT; ++i)
      if (TeilnehmerType* person = finde(m.TeilnehmerEdvNr[i]); person && person != pilot)
        InsertHelper(g, person);
  }
  DisposeEmptyTeamGroup(Root);
}

} // namespace

TeamGroupListe& GetTeamGroupRootPtr() {
  static TeamGroupListe liste;
  return liste;
}

void CreateTeamGroup(WettbewerbType* Wettbewerb, bool TeamschutzAlle, bool TeamschutzHelfer,
                     bool TeamschutzMannschaft) {
  CreateTeamGroupIn(GetTeamGroupRootPtr(), Wettbewerb, TeamschutzAlle, TeamschutzHelfer,
                    TeamschutzMannschaft);
}

void CreateTeamGroupIn(TeamGroupListe& Root, WettbewerbType* Wettbewerb, bool TeamschutzAlle,
                       bool TeamschutzHelfer, bool TeamschutzMannschaft) {
  // Cleared before the null check, so that a missing competition leaves an empty list and not
  // pointers into an earlier one.
  DoneTeamGroup(Root);
  if (!Wettbewerb) return;
  if (TeamschutzHelfer) Helfergruppen(Root, *Wettbewerb, TeamschutzAlle);
  if (TeamschutzMannschaft) Mannschaftsgruppen(Root, *Wettbewerb, TeamschutzAlle);
  SortTeamGroups(Root);
}

void InitTeamGroup(TeamGroupListe& Root) {
  Root.clear();
}
void DoneTeamGroup(TeamGroupListe& Root) {
  Root.clear();
}
void InitHelper(TeamHelperListe& Root) {
  Root.clear();
}
void DoneHelper(TeamHelperListe& Root) {
  Root.clear();
}

// The search keeps it at one group per pilot; the list owns the new group and the caller only
// borrows the pointer.
TeamGroupType* GetTeamGroupPtr(TeamGroupListe& Root, TeilnehmerType* Pilot) {
  if (TeamGroupType* g = SearchTeamGroupPtr(Root, Pilot)) return g;
  auto neu = std::make_unique<TeamGroupType>();
  neu->PilotPtr = Pilot;
  return Root.push_front(std::move(neu));
}

TeamHelperType* InsertHelper(TeamGroupType* Gruppe, TeilnehmerType* Person) {
  if (!Gruppe) return nullptr;
  if (TeamHelperType* h = SearchTeamHelperPtr(Gruppe->HelferRootPtr, Person)) return h;
  auto neu = std::make_unique<TeamHelperType>();
  neu->HelferPtr = Person;
  return Gruppe->HelferRootPtr.push_front(std::move(neu));
}

TeamGroupType* SearchTeamGroupPtr(const TeamGroupListe& Root, const TeilnehmerType* Pilot) {
  for (TeamGroupType* g = Root.get(); g; g = g->next)
    if (g->PilotPtr == Pilot) return g;
  return nullptr;
}

TeamGroupType* SearchTeamGroupHelperPtr(const TeamGroupListe& Root, const TeilnehmerType* Person) {
  TeamGroupType* letzte = nullptr;
  for (TeamGroupType* g = Root.get(); g; g = g->next)
    if (SearchTeamHelperPtr(g->HelferRootPtr, Person)) letzte = g;
  return letzte;
}

TeamHelperType* SearchTeamHelperPtr(const TeamHelperListe& Root, const TeilnehmerType* Person) {
  for (TeamHelperType* h = Root.get(); h; h = h->next)
    if (h->HelferPtr == Person) return h;
  return nullptr;
}

void DisposeEmptyTeamGroup(TeamGroupListe& Root) {
  Root.erase_if([](const TeamGroupType& g) { return g.HelferRootPtr.empty(); });
}

void ResetTeamschutzMaxVerkettung(const TeamGroupListe& Root) {
  for (const TeamGroupType& g : Root) {
    if (g.PilotPtr) g.PilotPtr->TeamschutzHelferAnz = 0;
    for (const TeamHelperType& h : g.HelferRootPtr)
      if (h.HelferPtr) h.HelferPtr->TeamschutzHelferAnz = 0;
  }
}

// The reset must come first because the counters live in the participants. Pilot A with helper B
// and pilot B with helper A give both a count of 2, and 2 is returned.
int CountTeamschutzMaxVerkettung(const TeamGroupListe& Root) {
  ResetTeamschutzMaxVerkettung(Root);
  int hoechste = 0;
  auto zaehle = [&](TeilnehmerType* t) {
    if (!t) return;
    ++t->TeamschutzHelferAnz;
    if (t->TeamschutzHelferAnz > hoechste) hoechste = t->TeamschutzHelferAnz;
  };
  for (const TeamGroupType& g : Root) {
    zaehle(g.PilotPtr);
    for (const TeamHelperType& h : g.HelferRootPtr)
      zaehle(h.HelferPtr);
  }
  return hoechste;
}

void SortTeamGroups(TeamGroupListe& Root) {
  CountTeamschutzMaxVerkettung(Root);
  for (TeamGroupType& g : Root) {
    g.SortScore = g.PilotPtr ? g.PilotPtr->TeamschutzHelferAnz : 0;
    for (const TeamHelperType& h : g.HelferRootPtr)
      if (h.HelferPtr) g.SortScore += h.HelferPtr->TeamschutzHelferAnz;
  }
  TeamGroupListe neu;
  // The smallest score is unlinked first and pushed to the front, so later, larger ones end up
  // before it. The strict comparison takes the first of equals, which therefore lands behind them.
  while (!Root.empty()) {
    TeamGroupType* kleinste = Root.get();
    for (TeamGroupType* g = Root.get(); g; g = g->next)
      if (g->SortScore < kleinste->SortScore) kleinste = g;
    neu.push_front(Root.unlink(kleinste));
  }
  Root = std::move(neu);
}

// Ownership passes to the caller; dropping the result deletes the group.
std::unique_ptr<TeamGroupType> RemoveGroupFromList(TeamGroupListe& Root, TeamGroupType* Gruppe) {
  return Root.unlink(Gruppe);
}

} // namespace TStartreihenfolgeTeamgruppeForm
