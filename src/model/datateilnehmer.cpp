/*
 * Creates, finds, counts, numbers, cuts and pastes participant records. The lists own the records,
 * while order views and group lists only point at them, so those links have to go before a record
 * does. A record without a last name counts as vacated, and the counts, maxima and name search
 * pass over it. Cutting and pasting share one clipboard record and its valid flag.
 */
#include "model/datateilnehmer.h"

#include <algorithm>

#include "model/datadef.h"
#include "model/wettbewerb.h"

namespace TDataTeilnehmerForm {

TeilnehmerType TeilnehmerZwischenablage;
bool TeilnehmerZwischenablageGueltig = false;

namespace {

bool HatNachname(const TeilnehmerType& t) {
  return !t.Name.NachnameStr.empty();
}

// Starts at 0, so an empty list gives 0 and negative numbers, such as the EdvNr -1 of a vacated
// record, can never be the result.
template <class Wert> int MaxUeberBenannte(const TeilnehmerListe& RootPtr, Wert wert) {
  int m = 0;
  for (const TeilnehmerType& t : RootPtr)
    if (HatNachname(t)) m = std::max(m, static_cast<int>(wert(t)));
  return m;
}

template <class Pred> int ZaehleBenannte(const TeilnehmerListe& RootPtr, Pred pred) {
  int n = 0;
  for (const TeilnehmerType& t : RootPtr)
    if (HatNachname(t) && pred(t)) ++n;
  return n;
}

// Compares addresses, not contents, and drops every link to the record; the record itself is not
// touched.
void EntferneLinksAuf(TeilnehmerLinkListe& Liste, const TeilnehmerType* t) {
  Liste.erase_if([t](const TeilnehmerLinkType& l) { return l.TeilnehmerPtr == t; });
}

} // namespace

void Init(TeilnehmerListe& RootPtr) {
  RootPtr.clear();
}
void Done(TeilnehmerListe& RootPtr) {
  RootPtr.clear();
}

std::unique_ptr<TeilnehmerType> TeilnehmerNew() {
  return std::make_unique<TeilnehmerType>();
}

void TeilnehmerDelete(TeilnehmerListe& RootPtr, TeilnehmerType* TeilnehmerPtr) {
  RootPtr.erase(TeilnehmerPtr);
}

void TeilnehmerEntfernen(WettbewerbType* WettbewerbPtr, TeilnehmerType* TeilnehmerPtr) {
  if (!WettbewerbPtr || !TeilnehmerPtr) return;
  WettbewerbType& w = *WettbewerbPtr;
  for (TeilnehmerLinkListe* l :
       {&w.TeilnehmerMeldgNrRootPtr, &w.TeilnehmerStartNrRootPtr, &w.TeilnehmerNameRootPtr,
        &w.TeilnehmerPlatzRootPtr, &w.TeilnehmerTeamRootPtr, &w.StammDatenNameRootPtr})
    EntferneLinksAuf(*l, TeilnehmerPtr);
  // Each group holds separate link lists for start order and results, and the record can be in
  // groups of several rounds, so all of them are searched.
  for (DurchgangType& d : w.DurchgangRootPtr)
    for (GruppeType& g : d.GruppeRootPtr) {
      EntferneLinksAuf(g.StartTeilnLinkRootPtr, TeilnehmerPtr);
      EntferneLinksAuf(g.ErgebTeilnLinkRootPtr, TeilnehmerPtr);
    }
  // Comes last because the links above would otherwise dangle. The register is tried only when the
  // participant list did not hold the record. The caller's pointer must not be used afterwards.
  if (!w.TeilnehmerRootPtr.erase(TeilnehmerPtr)) w.StammDatenRootPtr.erase(TeilnehmerPtr);
}

void TeilnehmerClear(TeilnehmerType* TeilnehmerPtr) {
  if (TeilnehmerPtr) *TeilnehmerPtr = TeilnehmerType{};
}

void TeilnehmerClearDurchgRefly(TeilnehmerType* TeilnehmerPtr) {
  if (TeilnehmerPtr) TeilnehmerPtr->ReflyDurchg.fill(ReflyDurchgType{});
}

void DeleteReflyInRound(WettbewerbType* WettbewerbPtr, int QuellDurchgNr, int ZielDurchgNr) {
  if (!WettbewerbPtr) return;
  // One matching side is enough. With source 3 and target 5, the moves 3 to 4 and 2 to 5 are both
  // cleared, while 2 to 4 stays. Entries are reset in place, so the others keep their index.
  for (TeilnehmerType& t : WettbewerbPtr->TeilnehmerRootPtr)
    for (ReflyDurchgType& e : t.ReflyDurchg)
      if (e.UrsprDurchg == QuellDurchgNr || e.ZielDurchg == ZielDurchgNr) e = ReflyDurchgType{};
}

void TeilnehmerCopy(TeilnehmerType* TeilnehmerDestPtr, const TeilnehmerType* TeilnehmerSourcePtr) {
  if (!TeilnehmerDestPtr || !TeilnehmerSourcePtr || TeilnehmerDestPtr == TeilnehmerSourcePtr)
    return;
  // Saved first because the assignment below overwrites the whole record.
  const int helfer = TeilnehmerDestPtr->TeamschutzHelferAnz;
  *TeilnehmerDestPtr = *TeilnehmerSourcePtr;
  TeilnehmerDestPtr->TeamschutzHelferAnz = helfer;
}

TeilnehmerType* GetPtr(TeilnehmerListe& RootPtr, int TeilnehmerEdvNr, bool FlagNewAndCreate) {
  // Looks the number up through the list's index instead of walking the records.
  const auto* treffer =
      RootPtr.index().Suche(RootPtr.get(), TeilnehmerSchluessel::Schluessel(TeilnehmerEdvNr));
  if (treffer) return treffer->front();
  if (!FlagNewAndCreate) return nullptr;
  auto neu = TeilnehmerNew();
  // A record made here has a number but no last name yet, so the counts and maxima ignore it until
  // a name is entered.
  neu->EdvNr = TeilnehmerEdvNr;
  return RootPtr.push_front(std::move(neu));
}

int GetMaxEdvNr(const TeilnehmerListe& RootPtr) {
  return MaxUeberBenannte(RootPtr, [](const TeilnehmerType& t) { return t.EdvNr; });
}
int GetMaxStartNr(const TeilnehmerListe& RootPtr) {
  return MaxUeberBenannte(RootPtr, [](const TeilnehmerType& t) { return t.StartNr; });
}
int GetMaxMeldungsNr(const TeilnehmerListe& RootPtr) {
  return MaxUeberBenannte(RootPtr, [](const TeilnehmerType& t) { return t.MeldgNr; });
}
// Looks at round 1 only; a later round with more groups does not raise the result.
int GetGruppenAnzahl(const TeilnehmerListe& RootPtr) {
  return MaxUeberBenannte(RootPtr, [](const TeilnehmerType& t) { return t.Gruppe[1]; });
}

int GetTeilnehmerAnzahl(const TeilnehmerListe& RootPtr) {
  return ZaehleBenannte(RootPtr, [](const TeilnehmerType& t) { return t.EdvNr > 0; });
}
int GetAnzTeilnehmer(const TeilnehmerListe& RootPtr) {
  return ZaehleBenannte(RootPtr, [](const TeilnehmerType&) { return true; });
}
int GetAnzTeilnehmerWertung(const TeilnehmerListe& RootPtr) {
  return ZaehleBenannte(RootPtr, [](const TeilnehmerType& t) { return t.PlatzNr > 0; });
}
int GetAnzTeilnehmerWertungJugendlich(const TeilnehmerListe& RootPtr) {
  return ZaehleBenannte(RootPtr,
                        [](const TeilnehmerType& t) { return t.PlatzNr > 0 && t.Jugendlich; });
}

// The result is a youth place, not an EdvNr. A fly-off place wins as soon as it is set: fly-off 2
// with youth place 5 gives 2, fly-off 0 gives 5. Null or a participant who is not a youth gives 0.
int GetJugendPlatzEdvNr(const TeilnehmerType* TeilnehmerPtr) {
  if (!TeilnehmerPtr || !TeilnehmerPtr->Jugendlich) return 0;
  return TeilnehmerPtr->PlatzNrFlyOffJugend != 0 ? TeilnehmerPtr->PlatzNrFlyOffJugend
                                                 : TeilnehmerPtr->PlatzNrJugend;
}

bool NamenSindGleich(const NameType* Name1Ptr, const NameType* Name2Ptr) {
  if (!Name1Ptr || !Name2Ptr) return false;
  return *Name1Ptr == *Name2Ptr;
}

TeilnehmerType* GetTeilnehmerName(TeilnehmerListe& RootPtr, const u16& TeilnehmerName) {
  const u16 gesucht = L_STR_Upcase(L_STR_Unblank(TeilnehmerName));
  // A record without last name is no participant; it must not answer to a
  // blank cell.
  if (gesucht.empty()) return nullptr;
  for (TeilnehmerType& t : RootPtr) {
    if (!HatNachname(t)) continue;
    // Both sides are upcased before comparing. Among namesakes the first in list order wins.
    if (L_STR_Upcase(TDataDefForm::CnvNameTypToNameStr(&t.Name, true)) == gesucht) return &t;
  }
  return nullptr;
}

bool TeilnehmerIs2G4(const TeilnehmerType* TeilnehmerPtr) {
  if (!TeilnehmerPtr) return false;
  // One other channel is enough to rule the pilot out, even if it is not the active one: "2G4"
  // active with "65" as a spare gives false. The comparison is exact, so channels must already be
  // stored as "2G4".
  for (const u16& k : TeilnehmerPtr->Kanal)
    if (!k.empty() && k != u"2G4") return false;
  const int aktiv = TeilnehmerPtr->KanalAktiv;
  // The range check has to precede the access; an active number outside the array gives false.
  return TeilnehmerPtr->Kanal.InBereich(aktiv) && TeilnehmerPtr->Kanal[aktiv] == u"2G4";
}

void ClearManuellStartPlatzShift(TeilnehmerListe& TeilnRootPtr) {
  for (TeilnehmerType& t : TeilnRootPtr)
    t.StartPlatzFlyOffManu.fill(false);
}

// The three numbers are independent of each other: highest values 12, 40 and 7 give 13, 41 and 8.
// Gaps are not filled.
void NummeriereNeuenTeilnehmer(const TeilnehmerListe& RootPtr, TeilnehmerType* TeilnehmerPtr) {
  if (!TeilnehmerPtr) return;
  const int edv = GetMaxEdvNr(RootPtr) + 1;
  const int start = GetMaxStartNr(RootPtr) + 1;
  const int meldung = GetMaxMeldungsNr(RootPtr) + 1;
  TeilnehmerPtr->EdvNr = edv;
  TeilnehmerPtr->StartNr = start;
  TeilnehmerPtr->MeldgNr = meldung;
}

void TeilnehmerAusschneiden(TeilnehmerType* TeilnehmerPtr) {
  if (!TeilnehmerPtr) return;
  TeilnehmerType& t = *TeilnehmerPtr;
  // The copy must be taken before the record is cleared, since the kept fields are restored from
  // it below. Whatever was on the clipboard is replaced.
  TeilnehmerZwischenablage = t;
  TeilnehmerZwischenablage.ZeilenNr[0] = 0;
  TeilnehmerZwischenablageGueltig = true;

  const TeilnehmerType& kopie = TeilnehmerZwischenablage;
  TeilnehmerClear(&t);
  t.EdvNr = -1;
  t.Gruppe = kopie.Gruppe;
  t.Startplatz = kopie.Startplatz;
  t.StartplatzRefly = kopie.StartplatzRefly;
  t.StartNr = kopie.StartNr;
  t.MeldgNr = kopie.MeldgNr;
}

TeilnehmerType* TeilnehmerEinfuegen(TeilnehmerListe& RootPtr, int SortList, int ZeilenNr) {
  // The name is checked as well as the flag, because cutting an already vacated record also sets
  // the flag.
  if (!TeilnehmerZwischenablageGueltig || !HatNachname(TeilnehmerZwischenablage)) return nullptr;
  auto neu = TeilnehmerNew();
  TeilnehmerCopy(neu.get(), &TeilnehmerZwischenablage);
  // A SortList outside the array only skips the row number; the paste still goes ahead.
  if (neu->ZeilenNr.InBereich(SortList)) neu->ZeilenNr[SortList] = ZeilenNr;
  // Must run before the record joins the list, or its copied old numbers would count towards the
  // maxima. If the cut pilot had EdvNr 12 and 11 is the highest left, the copy gets 12 again
  // instead of 13. The clipboard stays valid, so a further paste makes another record with new
  // numbers.
  NummeriereNeuenTeilnehmer(RootPtr, neu.get());
  return RootPtr.push_front(std::move(neu));
}

} // namespace TDataTeilnehmerForm
