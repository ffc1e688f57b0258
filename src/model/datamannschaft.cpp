/*
 * Builds teams from file lines, keeps them in a list that owns them, and finds a team by the EdvNr
 * of a member. Parsing and GetPtr both add at the front, so a search meets the team added last
 * first. The pointers handed back stay owned by the list, which Init and Done both empty.
 */
#include "model/datamannschaft.h"

#include <algorithm>

#include "model/datadef.h"

namespace TDataMannschaftForm {

namespace {

bool ListetTeilnehmer(const MannschaftType& m, int EdvNr) {
  return std::find(m.TeilnehmerEdvNr.begin(), m.TeilnehmerEdvNr.end(), EdvNr) !=
         m.TeilnehmerEdvNr.end();
}

} // namespace

void Init(MannschaftListe& RootPtr) {
  RootPtr.clear();
}

void Done(MannschaftListe& RootPtr) {
  RootPtr.clear();
}

std::unique_ptr<MannschaftType> MannschaftNew() {
  return std::make_unique<MannschaftType>();
}

void MannschaftClear(MannschaftType* MannschaftPtr) {
  if (MannschaftPtr) *MannschaftPtr = MannschaftType{};
}

MannschaftType* GetPtr(MannschaftListe& RootPtr, int TeilnehmerEdvNr, bool FlagNewAndCreate) {
  if (MannschaftType* m = GetMannschaftdesTeilnehmers(RootPtr, TeilnehmerEdvNr)) return m;
  if (!FlagNewAndCreate) return nullptr;
  // The new team does not list the number yet, so until the caller enters it, a second call with
  // the same EdvNr adds another team.
  return RootPtr.push_front(MannschaftNew());
}

MannschaftType* GetMannschaftdesTeilnehmers(const MannschaftListe& MannschaftRootPtr,
                                            int TeilnehmerEdvNr) {
  for (MannschaftType* m = MannschaftRootPtr.get(); m; m = m->next)
    if (ListetTeilnehmer(*m, TeilnehmerEdvNr)) return m;
  return nullptr;
}

int GetMannschaftMax(const MannschaftListe& RootPtr) {
  int m = 0;
  for (const MannschaftType& t : RootPtr) {
    // Counts filled slots, not the last one used: members 4, 0, 9 give 2.
    const auto n = std::count_if(t.TeilnehmerEdvNr.begin(), t.TeilnehmerEdvNr.end(),
                                 [](int e) { return e > 0; });
    m = std::max(m, static_cast<int>(n));
  }
  return m;
}

int CountMannschaften(const MannschaftListe& RootPtr) {
  int n = 0;
  for (const MannschaftType& t : RootPtr)
    if (!L_STR_Unblank(t.Name).empty() && t.TeilnehmerEdvNr[1] != 0) ++n;
  return n;
}

MannschaftType* DatenMannschaftParse(MannschaftListe& MannschaftRootPtr, const u16& MannschDatenStr,
                                     int FormatNr) {
  auto m = MannschaftNew();
  u16 rest = MannschDatenStr;
  // Each call cuts the first value off rest, so these reads must follow the column order of the
  // line.
  m->Nr = L_STR_CnvStrToInteger(TDataDefForm::SpalteErstenWertAusZeileAb(rest));
  m->Name = TDataDefForm::SpalteErstenWertAusZeileAb(rest);
  const bool altesFormat = FormatNr < 3;
  if (altesFormat) {
    TDataDefForm::SpalteErstenWertAusZeileAb(rest);
    TDataDefForm::SpalteErstenWertAusZeileAb(rest);
  }
  // With FormatNr 2, two columns after the name are dropped and ten members read; the slots above
  // 10 keep their default.
  const int mitglieder = altesFormat ? 10 : MAX_MANNSCHAFT;
  for (int i = 1; i <= mitglieder; ++i)
    m->TeilnehmerEdvNr[i] = L_STR_CnvStrToInteger(TDataDefForm::SpalteErstenWertAusZeileAb(rest));
  return MannschaftRootPtr.push_front(std::move(m));
}

} // namespace TDataMannschaftForm
