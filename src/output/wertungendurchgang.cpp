/*
 * Walks the normal groups of a round once and notes for each participant number the membership,
 * score link and record found. Get answers from these notes when they are complete and otherwise
 * asks TSortDataForm. The notes are plain pointers, so groups, links and records must stay in
 * place while the object is used.
 */
#include "output/wertungendurchgang.h"

#include <unordered_set>

#include "model/datadurchgang.h"
#include "model/datawertung.h"
#include "model/durchgang.h"
#include "model/linkwertung.h"
#include "model/wettbewerb.h"
#include "scoring/sortdata.h"

WertungenDesDurchgangs::WertungenDesDurchgangs(WettbewerbType* WettbewerbPtr, int DurchgangNr)
    : W_(WettbewerbPtr),
      D_(WettbewerbPtr
             ? TDataDurchgangForm::GetPtr(WettbewerbPtr->DurchgangRootPtr, DurchgangNr, false)
             : nullptr) {
  if (!D_) return;
  std::unordered_set<int> inGruppe;
  for (GruppeType& g : D_->GruppeRootPtr) {
    // Refly groups are left out, so they do not raise the group count.
    if (g.ReflyOrder != 0) continue;
    inGruppe.clear();
    for (const TeilnehmerLinkType& m : g.ErgebTeilnLinkRootPtr) {
      if (!m.TeilnehmerPtr) continue;
      const int e = m.TeilnehmerPtr->EdvNr;
      // The first member link of a participant in a group is the one counted.
      if (!inGruppe.insert(e).second) continue;
      Fund& f = funde_[e];
      // A second group only raises the count; at 2, Get no longer uses the note.
      if (++f.Gruppen > 1) continue;
      f.Mitglied = &m;
      f.Gruppe = &g;
      f.Link = TLinkWertungForm::GetPtr(g.ErgebWertgLinkRootPtr, e, false);
      if (f.Link) f.Wertung = TDataWertungForm::GetPtr(W_->WertungRootPtr, D_->Nr, e, 0, false);
    }
  }
}

WertungType* WertungenDesDurchgangs::Get(int TeilnehmerEdvNr, bool Neu) {
  if (!D_) return nullptr;
  const auto it = funde_.find(TeilnehmerEdvNr);
  if (it == funde_.end() || it->second.Gruppen != 1 || !it->second.Link || !it->second.Wertung)
    return TSortDataForm::GetWertungPtr(W_, D_, TeilnehmerEdvNr, Neu);
  // The same links as the lookup through the groups sets.
  const Fund& f = it->second;
  // A link that already has a record keeps its round, group and start place.
  if (!f.Link->WertungPtr) {
    f.Link->DurchgangNr = D_->Nr;
    f.Link->GruppeNr = f.Gruppe->GruppeNr;
    f.Link->StartPlatzNr = f.Mitglied->StartPlatzNr;
  }
  f.Link->WertungPtr = f.Wertung;
  f.Link->EdvNr = TeilnehmerEdvNr;
  return f.Wertung;
}
