/*
 * Walks a competition's participants in the order that Sort selects and keeps the grids'
 * row-to-record maps. Erster and Naechster compute a Position without touching the cursor, and
 * Einnehmen then writes it into Info, so moving on and looking ahead share one search. Participant
 * orders look up a group of the active round for each participant, round orders go through rounds,
 * groups and links, and the register is a plain filtered list. The cursor holds raw pointers into
 * the competition's lists, so those lists must not be rebuilt during a walk.
 */
#include "scoring/listcursor.h"

#include "model/datadurchgang.h"

namespace {

// The sign test comes first because a negative Sort has its high bits set and could match the mask
// by accident.
bool IstStammdaten(int Sort) {
  return Sort >= 0 && (Sort & MASKE_STAMMDATEN) != 0;
}
bool IstTeilnehmerFolge(int Sort) {
  return Sort == SORT_MELDUNG || Sort == SORT_STARTNR || Sort == SORT_NAME || Sort == SORT_PLATZ ||
         Sort == SORT_TEAM;
}
bool IstRundenFolge(int Sort) {
  return Sort == SORT_STARTFOLGE || Sort == SORT_ERGEBNISFOLGE || Sort == SORT_CLASSICREFLY ||
         Sort == SORT_STARTFOLGE_DG || Sort == SORT_ERGEBNISFOLGE_DG || Sort == SORT_DURCHGREFLY;
}
bool NachErgebnis(int Sort) {
  return Sort == SORT_ERGEBNISFOLGE || Sort == SORT_ERGEBNISFOLGE_DG;
}
// A link can stay in a list although its participant is absent or carries number -1; the walks
// step over such links.
bool Gestrichen(const TeilnehmerLinkType& l) {
  return !l.TeilnehmerPtr || l.TeilnehmerPtr->EdvNr == -1;
}

// TeilnehmerErster dereferences the result unchecked, so each order accepted by IstTeilnehmerFolge
// needs a case here.
TeilnehmerLinkListe* Folge(WettbewerbType& w, int Sort) {
  switch (Sort) {
  case SORT_MELDUNG:
    return &w.TeilnehmerMeldgNrRootPtr;
  case SORT_STARTNR:
    return &w.TeilnehmerStartNrRootPtr;
  case SORT_NAME:
    return &w.TeilnehmerNameRootPtr;
  case SORT_PLATZ:
    return &w.TeilnehmerPlatzRootPtr;
  case SORT_TEAM:
    return &w.TeilnehmerTeamRootPtr;
  default:
    return nullptr;
  }
}

// A Durchgang of 0 or less selects the round the competition shows. The result may be null, which
// SucheGruppe and RundenErster handle.
DurchgangType* AktiveRunde(WettbewerbType& w, int Durchgang) {
  return TDataDurchgangForm::GetPtr(w.DurchgangRootPtr, Durchgang > 0 ? Durchgang : w.DurchgangNr,
                                    false);
}

// Where a walk stands: a link and, in the round orders, its round and group;
// in the participant orders the group the participant was found in.
struct Position {
  TeilnehmerLinkType* Link = nullptr;
  DurchgangType* Runde = nullptr;
  GruppeType* Gruppe = nullptr;
  TeilnehmerLinkType* GruppenLink = nullptr; // participant orders: his link in Gruppe
};

// --- participant orders ----------------------------------------------------

// The first normal group of the round after Nach (from the first when Nach is
// absent) whose members include the participant. Place and team orders look
// at whose result belongs to the group, the others at who starts there; the
// registration order looks at results when it searches on; an empty start
// list always sends the search to the results.
Position SucheGruppe(DurchgangType* d, const TeilnehmerType* t, int Sort, GruppeType* Nach,
                     bool Weiter) {
  if (!d || !t) return {};
  // Nach must be a group of round d, since the search simply follows its next pointer.
  for (GruppeType* g = Nach ? Nach->next.get() : d->GruppeRootPtr.get(); g; g = g->next) {
    if (g->ReflyOrder != 0) continue;
    const bool ergeb = Sort == SORT_PLATZ || Sort == SORT_TEAM ||
                       (Sort == SORT_MELDUNG && Weiter) || g->StartTeilnLinkRootPtr.empty();
    for (TeilnehmerLinkType& l : ergeb ? g->ErgebTeilnLinkRootPtr : g->StartTeilnLinkRootPtr)
      if (l.TeilnehmerPtr == t) return Position{nullptr, d, g, &l};
  }
  return {};
}

Position TeilnehmerErster(WettbewerbType& w, int Sort, int Durchgang) {
  TeilnehmerLinkListe* liste = Folge(w, Sort);
  for (TeilnehmerLinkType* l = liste->get(); l; l = l->next) {
    if (Gestrichen(*l)) continue;
    // The first participant counts even without a group in the active round.
    Position p = SucheGruppe(AktiveRunde(w, Durchgang), l->TeilnehmerPtr, Sort, nullptr, false);
    p.Link = l;
    return p;
  }
  return {};
}

// Unlike the first participant, later ones without a group in the active round are passed over. If
// that round is absent, the walk therefore gives one participant and then ends.
Position TeilnehmerNaechster(const InfoTeilnehmerType& Info) {
  WettbewerbType& w = *Info.WettbewerbPtr;
  TeilnehmerLinkType* link = Info.TeilnLinkPtr;
  DurchgangType* d = AktiveRunde(w, Info.Durchgang);
  // A participant may start twice in a round: first his further groups.
  if (Info.FundGruppePtr) {
    // Found in the second group, the participant is searched for from the third on. A hit keeps
    // his link, so the walk returns him again with the other group before it moves to the next
    // link.
    Position p = SucheGruppe(d, link->TeilnehmerPtr, Info.Sort, Info.FundGruppePtr, true);
    if (p.Gruppe) {
      p.Link = link;
      return p;
    }
  }
  for (TeilnehmerLinkType* l = link->next; l; l = l->next) {
    if (Gestrichen(*l)) continue;
    Position p = SucheGruppe(d, l->TeilnehmerPtr, Info.Sort, nullptr, false);
    if (p.Gruppe) {
      p.Link = l;
      return p;
    }
  }
  return {};
}

// --- round orders ----------------------------------------------------------

bool GruppePasst(int Sort, const GruppeType& g) {
  // SORT_DURCHGREFLY also takes the normal groups here; LinkPasst then narrows them down to single
  // flights.
  return Sort == SORT_CLASSICREFLY ? g.ReflyOrder > 0 : g.ReflyOrder == 0;
}

TeilnehmerLinkListe& Glieder(int Sort, GruppeType& g) {
  return NachErgebnis(Sort) ? g.ErgebTeilnLinkRootPtr : g.StartTeilnLinkRootPtr;
}

bool LinkPasst(int Sort, const DurchgangType& d, const GruppeType& g, const TeilnehmerLinkType& l) {
  if (Gestrichen(l)) return false;
  // For SORT_DURCHGREFLY an entry with UrsprDurchg 2, ZielDurchg 5 and GruppeNr 3 lets the
  // participant through in group 3 of round 5 and nowhere else. Entries with UrsprDurchg below 1
  // are ignored.
  if (Sort != SORT_DURCHGREFLY) return true;
  // Only flights moved into this round and group.
  for (const ReflyDurchgType& e : l.TeilnehmerPtr->ReflyDurchg)
    if (e.UrsprDurchg >= 1 && e.ZielDurchg == d.Nr && e.GruppeNr == g.GruppeNr) return true;
  return false;
}

Position ImGruppeAb(int Sort, DurchgangType* d, GruppeType* g, TeilnehmerLinkType* l) {
  for (; l; l = l->next)
    if (LinkPasst(Sort, *d, *g, *l)) return Position{l, d, g, nullptr};
  return {};
}

// From group g of round d on; with NurDieseRunde the walk ends with round d.
Position AbGruppe(int Sort, DurchgangType* d, GruppeType* g, bool NurDieseRunde) {
  // g may be null, as after the last group of a round; the walk then goes straight on to the next
  // round, or ends with NurDieseRunde.
  while (d) {
    for (; g; g = g->next)
      if (GruppePasst(Sort, *g))
        if (Position p = ImGruppeAb(Sort, d, g, Glieder(Sort, *g).get()); p.Link) return p;
    if (NurDieseRunde) break;
    d = d->next;
    g = d ? d->GruppeRootPtr.get() : nullptr;
  }
  return {};
}

bool NurAktiveRunde(int Sort) {
  return Sort == SORT_STARTFOLGE_DG || Sort == SORT_ERGEBNISFOLGE_DG;
}

Position RundenErster(WettbewerbType& w, int Sort, int Durchgang) {
  DurchgangType* d = NurAktiveRunde(Sort) ? AktiveRunde(w, Durchgang) : w.DurchgangRootPtr.get();
  if (!d) return {};
  return AbGruppe(Sort, d, d->GruppeRootPtr.get(), NurAktiveRunde(Sort));
}

// The rest of the current group comes first, then the following groups, then later rounds if the
// order spans them. The round is taken from the cursor, so a change of the shown round does not
// disturb a running walk.
Position RundenNaechster(const InfoTeilnehmerType& Info) {
  DurchgangType* d = Info.DurchgangPtr;
  GruppeType* g = Info.GruppePtr;
  if (!d || !g) return {};
  if (Position p = ImGruppeAb(Info.Sort, d, g, Info.TeilnLinkPtr->next); p.Link) return p;
  return AbGruppe(Info.Sort, d, g->next, NurAktiveRunde(Info.Sort));
}

// --- pilot register ----------------------------------------------------------

Position StammdatenAb(TeilnehmerLinkType* l) {
  for (; l; l = l->next)
    if (l->TeilnehmerPtr && l->TeilnehmerPtr->Lebendig) return Position{l};
  return {};
}

// ---------------------------------------------------------------------------

Position Erster(WettbewerbType& w, int Sort, int Durchgang) {
  if (IstStammdaten(Sort)) return StammdatenAb(w.StammDatenNameRootPtr.get());
  if (IstTeilnehmerFolge(Sort)) return TeilnehmerErster(w, Sort, Durchgang);
  if (IstRundenFolge(Sort)) return RundenErster(w, Sort, Durchgang);
  return {};
}

Position Naechster(const InfoTeilnehmerType& Info) {
  // At the end of a walk TeilnLinkPtr is null, so further calls keep returning none instead of
  // starting over.
  if (!Info.WettbewerbPtr || !Info.TeilnLinkPtr) return {};
  if (IstStammdaten(Info.Sort)) return StammdatenAb(Info.TeilnLinkPtr->next);
  if (IstTeilnehmerFolge(Info.Sort)) return TeilnehmerNaechster(Info);
  if (IstRundenFolge(Info.Sort)) return RundenNaechster(Info);
  return {};
}

// Sort, WettbewerbPtr and Durchgang stay as they are; the position fields are cleared first so
// that nothing of the previous stop survives a change of group or the end of the walk.
TeilnehmerType* Einnehmen(InfoTeilnehmerType& Info, const Position& p) {
  Info.TeilnLinkPtr = p.Link;
  Info.DurchgangPtr = nullptr;
  Info.GruppePtr = nullptr;
  Info.FundGruppePtr = nullptr;
  if (!p.Link) return nullptr;
  if (IstTeilnehmerFolge(Info.Sort)) {
    // The link of the order carries the participant's group and slot in
    // the active round for everyone who reads the list.
    p.Link->GruppeNr = p.Gruppe ? p.Gruppe->GruppeNr : -1;
    // These values live in the shared link, not in the cursor. A second walk over the same order
    // with another active round overwrites them, and so does the next stop of a participant who
    // starts twice.
    p.Link->StartPlatzNr = p.GruppenLink ? p.GruppenLink->StartPlatzNr : -1;
    p.Link->IsRoundRefly = false;
    Info.FundGruppePtr = p.Gruppe;
  } else if (IstRundenFolge(Info.Sort)) {
    Info.DurchgangPtr = p.Runde;
    Info.GruppePtr = p.Gruppe;
  }
  return p.Link->TeilnehmerPtr;
}

} // namespace

TeilnehmerType* GetFirstTeilnehmer(WettbewerbType* Wettbewerb, int Sort, InfoTeilnehmerType& Info,
                                   int Durchgang) {
  // Resetting before the null check leaves a cursor that reads as ended even without a
  // competition.
  Info = InfoTeilnehmerType{};
  Info.Sort = Sort;
  Info.WettbewerbPtr = Wettbewerb;
  Info.Durchgang = Durchgang;
  if (!Wettbewerb) return nullptr;
  return Einnehmen(Info, Erster(*Wettbewerb, Sort, Durchgang));
}

TeilnehmerType* GetNextTeilnehmer(InfoTeilnehmerType& Info) {
  return Einnehmen(Info, Naechster(Info));
}

TeilnehmerType* CalcNextTeilnehmer(const InfoTeilnehmerType& Info) {
  const Position p = Naechster(Info);
  return p.Link ? p.Link->TeilnehmerPtr : nullptr;
}

WertungType* GetFirstNextWertungPtr(const InfoTeilnehmerType& Info) {
  // Einnehmen fills DurchgangPtr and GruppePtr in the round orders alone, so this test also turns
  // away the participant orders and the register.
  if (!Info.DurchgangPtr || !Info.GruppePtr || !Info.TeilnLinkPtr ||
      !Info.TeilnLinkPtr->TeilnehmerPtr)
    return nullptr;
  const int edvNr = Info.TeilnLinkPtr->TeilnehmerPtr->EdvNr;
  const GruppeType& g = *Info.GruppePtr;
  for (const WertungLinkType& l :
       NachErgebnis(Info.Sort) ? g.ErgebWertgLinkRootPtr : g.StartWertgLinkRootPtr)
    if (l.WertungPtr && l.WertungPtr->EdvNr == edvNr && l.DurchgangNr == Info.DurchgangPtr->Nr &&
        l.GruppeNr == g.GruppeNr)
      return l.WertungPtr;
  return nullptr;
}

// ---------------------------------------------------------------------------

void TListWertungForm::AddWertungPtr(int SortList, int ZeilenNr, WertungType* WertungPtr) {
  // Both bounds are valid indexes, as the array runs from 0 to MAX_SORTLIST; other values are
  // ignored.
  if (SortList < 0 || SortList > MAX_SORTLIST) return;
  WertungPtrListe& liste = WertungPtrListRootPtr[SortList];
  for (WertungPtrListType& e : liste)
    if (e.ZeilenNr == ZeilenNr) {
      // Overwriting in place keeps one entry per row, so a lookup cannot meet an outdated record.
      e.WertungPtr = WertungPtr;
      return;
    }
  auto neu = std::make_unique<WertungPtrListType>();
  neu->ZeilenNr = ZeilenNr;
  // The entry does not own the record. Once records are deleted, the list has to be cleared before
  // it is read again.
  neu->WertungPtr = WertungPtr;
  liste.push_front(std::move(neu));
}

void TListWertungForm::ClrWertungPtr(int SortList) {
  if (SortList >= 0 && SortList <= MAX_SORTLIST) WertungPtrListRootPtr[SortList].clear();
}

WertungType* TListWertungForm::GetWertungPtr(int SortList, int ZeilenNr) const {
  if (SortList < 0 || SortList > MAX_SORTLIST) return nullptr;
  // An entry stored with a null record gives the same answer as a row without entry.
  for (const WertungPtrListType& e : WertungPtrListRootPtr[SortList])
    if (e.ZeilenNr == ZeilenNr) return e.WertungPtr;
  return nullptr;
}
