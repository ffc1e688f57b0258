/*
 * Shows the penalty points of one round in a grid and takes edited values back. Filling remembers
 * the competition, the round and the row list; reading back pairs grid row i with entry i of that
 * list, so a fill must come first and the rows must keep their order. Both directions reach the
 * score record through the same lookup. Releasing the competition drops the remembered state,
 * after which a read changes nothing.
 */
#include "rounds/strafpunkte.h"

#include <algorithm>

#include "model/datadurchgang.h"
#include "model/wettbewerb.h"
#include "scoring/sortdata.h"

namespace {
constexpr int SPALTE_STRAFPUNKTE = 5;
}

WertungType* TStrafpunkteForm::GetStrafpunkteWertung(WettbewerbType* WettbewerbPtr,
                                                     TeilnehmerType* TeilnehmerPtr, int DurchgangNr,
                                                     bool Neu) {
  if (!WettbewerbPtr || !TeilnehmerPtr) return nullptr;
  DurchgangType* d =
      TDataDurchgangForm::GetPtr(WettbewerbPtr->DurchgangRootPtr, DurchgangNr, false);
  return d ? TSortDataForm::GetWertungPtr(WettbewerbPtr, d, TeilnehmerPtr->EdvNr, Neu) : nullptr;
}

// Geaendert is set but never reset, so one flag can collect changes over many pilots. The result
// tells that a record was found, not that it changed: storing 5 over 5 returns true and leaves the
// flag alone.
bool TStrafpunkteForm::SetStrafpunkte(WettbewerbType* WettbewerbPtr, TeilnehmerType* TeilnehmerPtr,
                                      int DurchgangNr, int Punkte, bool& Geaendert) {
  WertungType* s = GetStrafpunkteWertung(WettbewerbPtr, TeilnehmerPtr, DurchgangNr, true);
  if (!s) return false;
  if (s->Strafpunkte != Punkte) {
    s->Strafpunkte = Punkte;
    Geaendert = true;
  }
  return true;
}

void TStrafpunkteForm::FillTeilnehmerStringGrid(WettbewerbType* WettbewerbPtr, int DurchgangNr,
                                                StringGrid* Grid, bool TeamAnzeigen) {
  wettbewerb_ = WettbewerbPtr;
  durchgang_ = DurchgangNr;
  zeilen_ = TTeilnehmerZeilenForm::GetTeilnehmerZeilen(WettbewerbPtr, DurchgangNr);
  if (!Grid) return;
  Grid->SetColCount(6);
  // Has to run before column 5 is written, because it clears the grid. It never narrows it, so the
  // six columns set above survive.
  TTeilnehmerZeilenForm::ZeigeTeilnehmerZeilen(WettbewerbPtr, zeilen_, Grid, TeamAnzeigen);
  Grid->SetCells(SPALTE_STRAFPUNKTE, 0, u"Strafpunkte");
  for (std::size_t i = 1; i < zeilen_.size(); ++i)
    if (WertungType* s =
            GetStrafpunkteWertung(WettbewerbPtr, zeilen_[i].TeilnehmerPtr, DurchgangNr, true))
      Grid->SetCells(SPALTE_STRAFPUNKTE, static_cast<int>(i),
                     L_STR_CnvIntegerToStr(s->Strafpunkte));
}

bool TStrafpunkteForm::StrafpunkteRead(const StringGrid* Grid) {
  if (!wettbewerb_ || !Grid) return false;
  bool geaendert = false;
  // An empty list still gets a grid of two rows, so the smaller count keeps both indexes in range.
  const int bis = std::min<int>(static_cast<int>(zeilen_.size()), Grid->RowCount());
  for (int i = 1; i < bis; ++i)
    if (zeilen_[static_cast<std::size_t>(i)].TeilnehmerPtr)
      SetStrafpunkte(wettbewerb_, zeilen_[static_cast<std::size_t>(i)].TeilnehmerPtr, durchgang_,
                     L_STR_CnvStrToInteger(Grid->Cells(SPALTE_STRAFPUNKTE, i)), geaendert);
  return geaendert;
}

void TStrafpunkteForm::WettbewerbFreigeben(const WettbewerbType* WettbewerbPtr) {
  // Closing another competition leaves the list alone; a null pointer releases whichever is held.
  if (WettbewerbPtr && WettbewerbPtr != wettbewerb_) return;
  wettbewerb_ = nullptr;
  durchgang_ = 0;
  zeilen_.clear();
}

bool TStrafpunkteForm::GetStrafpunkteInDurchgang(const WettbewerbType* WettbewerbPtr,
                                                 int DurchgangNr) {
  if (!WettbewerbPtr) return false;
  for (const DurchgangType& d : WettbewerbPtr->DurchgangRootPtr) {
    if (d.Nr != DurchgangNr) continue;
    for (const GruppeType& g : d.GruppeRootPtr) {
      if (g.ReflyOrder != 0) continue;
      for (const WertungLinkType& l : g.StartWertgLinkRootPtr)
        if (l.WertungPtr && l.WertungPtr->Strafpunkte != 0) return true;
    }
    return false;
  }
  return false;
}
