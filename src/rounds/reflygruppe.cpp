/*
 * Holds the refly of one round as an editable list and writes it back on confirmation. FormShow
 * loads the stored refly into ReflyZeilen and the round's pilots into TeilnehmerZeilen; the button
 * methods then copy pilots from the second list into the first or empty rows there. Both lists
 * hold plain pointers into the competition, so WettbewerbFreigeben has to drop them when it is
 * released. OkButtonClick hands the rows to AktRefly, which turns them into score records and
 * refly slots and then has the lists rebuilt. The row index is the refly slot, with row 0 kept for
 * the heading.
 */
#include "rounds/reflygruppe.h"

#include <algorithm>

#include "foundation/platform.h"
#include "model/datadurchgang.h"
#include "model/datagruppe.h"
#include "model/datakanal.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/wettbewerb.h"
#include "scoring/sortdata.h"

namespace {

// Guards the arrays indexed by round number, such as StartplatzRefly; round 0 is refused.
bool IstRunde(int r) {
  return r >= 1 && r <= MAX_DURCHGAENGE;
}

} // namespace

void TReflyForm::FormShow(WettbewerbType* WettbewerbPtr, int DurchgangNr) {
  wettbewerb_ = WettbewerbPtr;
  durchgang_ = DurchgangNr;
  gruppe_ = 1;
  FillReflyStringGrid();
  FillTeilnehmerStringGrid();
}

void TReflyForm::FillReflyStringGrid() {
  // At least two rows, the heading and one member. A MaxGruppenGroesse of 8 gives rows 0 to 7, so
  // seven members fit before ReflyStringGridSearchDestRow has to append a row.
  const int zeilen = std::max(wettbewerb_ ? wettbewerb_->MaxGruppenGroesse : 2, 2);
  ReflyZeilen.assign(static_cast<std::size_t>(zeilen), ReflyZeileType{});
  if (!wettbewerb_ || !IstRunde(durchgang_) || !GetReflyInDurchgang(wettbewerb_, durchgang_))
    return;
  const int r = durchgang_;
  DurchgangType* d = TDataDurchgangForm::GetPtr(wettbewerb_->DurchgangRootPtr, r, false);
  GruppeType* g = d ? TDataGruppeForm::GetPtr(d->GruppeRootPtr, 1, 1, false) : nullptr;
  if (!g) return;
  // The members come from the result links of the group, the causer flag from each member's score
  // record of refly order 1. A member without such a record counts as a filler.
  std::vector<std::pair<TeilnehmerType*, bool>> mitglieder;
  for (const TeilnehmerLinkType& l : g->ErgebTeilnLinkRootPtr) {
    if (!l.TeilnehmerPtr) continue;
    const WertungType* s =
        TDataWertungForm::GetPtr(wettbewerb_->WertungRootPtr, r, l.TeilnehmerPtr->EdvNr, 1, false);
    mitglieder.emplace_back(l.TeilnehmerPtr, s && s->ReflyVerursacher);
  }
  auto rolle = [](bool Verursacher) {
    return u16(Verursacher ? REFLY_VERURSACHER : REFLY_FUELLER);
  };
  // Two passes, so that a member without a usable slot cannot take the row of one who has it. With
  // stored slots -1 and 1 the second pilot gets row 1 first, then the first pilot gets row 2.
  std::vector<bool> gesetzt(mitglieder.size(), false);
  for (std::size_t i = 0; i < mitglieder.size(); ++i) {
    const int slot = mitglieder[i].first->StartplatzRefly[r];
    if (slot < 1 || slot >= static_cast<int>(ReflyZeilen.size())) continue;
    ReflyZeileType& z = ReflyZeilen[static_cast<std::size_t>(slot)];
    // When two members carry the same slot, the first in link order keeps it and the other is
    // placed in the second pass.
    if (!z.Rolle.empty()) continue;
    z = {rolle(mitglieder[i].second), mitglieder[i].first};
    gesetzt[i] = true;
  }
  for (std::size_t i = 0; i < mitglieder.size(); ++i) {
    if (gesetzt[i]) continue;
    const int row = ReflyStringGridSearchDestRow(nullptr);
    ReflyZeilen[static_cast<std::size_t>(row)] = {rolle(mitglieder[i].second), mitglieder[i].first};
    // This goes into the pilot's record at once, without waiting for OkButtonClick.
    mitglieder[i].first->StartplatzRefly[r] = row;
  }
}

void TReflyForm::FillTeilnehmerStringGrid() {
  TeilnehmerZeilen = TTeilnehmerZeilenForm::GetTeilnehmerZeilen(wettbewerb_, durchgang_);
}

int TReflyForm::ReflyStringGridSearchDestRow(const TeilnehmerType* TeilnehmerPtr) {
  // The heading row must exist before a row is appended, otherwise a pilot would land in row 0. An
  // empty list therefore yields row 1.
  if (ReflyZeilen.empty()) ReflyZeilen.emplace_back();
  if (TeilnehmerPtr)
    for (std::size_t i = 1; i < ReflyZeilen.size(); ++i)
      if (ReflyZeilen[i].TeilnehmerPtr == TeilnehmerPtr) return static_cast<int>(i);
  // Gaps left by ReflyStringGridSub are filled again before the list grows.
  for (std::size_t i = 1; i < ReflyZeilen.size(); ++i)
    if (!ReflyZeilen[i].TeilnehmerPtr) return static_cast<int>(i);
  ReflyZeilen.emplace_back();
  return static_cast<int>(ReflyZeilen.size()) - 1;
}

// Refuses the heading row, rows past the end and rows without a pilot.
bool TReflyForm::ZeileMitTeilnehmer(int Zeile) const {
  return Zeile >= 1 && Zeile < static_cast<int>(TeilnehmerZeilen.size()) &&
         TeilnehmerZeilen[static_cast<std::size_t>(Zeile)].TeilnehmerPtr;
}

void TReflyForm::ReflyStringGridAdd(int SourceRow, int DestRow, const u16& ModeStr) {
  if (!ZeileMitTeilnehmer(SourceRow) || DestRow < 1) return;
  // The list grows up to the wanted row: with 4 rows, DestRow 6 makes it 7 and leaves rows 4 and 5
  // free.
  if (DestRow >= static_cast<int>(ReflyZeilen.size()))
    ReflyZeilen.resize(static_cast<std::size_t>(DestRow) + 1);
  ReflyZeilen[static_cast<std::size_t>(DestRow)] = {
      ModeStr, TeilnehmerZeilen[static_cast<std::size_t>(SourceRow)].TeilnehmerPtr};
}

// The row is blanked and not erased, because erasing would shift the rows behind it and with them
// the refly slots of those members.
void TReflyForm::ReflyStringGridSub(int Row) {
  if (Row >= 1 && Row < static_cast<int>(ReflyZeilen.size()))
    ReflyZeilen[static_cast<std::size_t>(Row)] = ReflyZeileType{};
}

// A pilot already listed keeps his row and only has his role overwritten, so a causer turns into a
// filler and nobody is listed twice.
void TReflyForm::TeilnehmerButton(int Zeile) {
  if (!ZeileMitTeilnehmer(Zeile)) return;
  ReflyStringGridAdd(
      Zeile,
      ReflyStringGridSearchDestRow(TeilnehmerZeilen[static_cast<std::size_t>(Zeile)].TeilnehmerPtr),
      REFLY_FUELLER);
}

// Leaves the other rows alone, so an earlier causer stays one and several can be listed.
void TReflyForm::VerursacherButton(int Zeile) {
  if (!ZeileMitTeilnehmer(Zeile)) return;
  ReflyStringGridAdd(
      Zeile,
      ReflyStringGridSearchDestRow(TeilnehmerZeilen[static_cast<std::size_t>(Zeile)].TeilnehmerPtr),
      REFLY_VERURSACHER);
}

void TReflyForm::ZufaelligerTeilnehmerButton() {
  std::vector<int> kandidaten;
  for (std::size_t i = 1; i < TeilnehmerZeilen.size(); ++i)
    if (TeilnehmerZeilen[i].TeilnehmerPtr) kandidaten.push_back(static_cast<int>(i));
  // Also sets the number of draws below: 5 candidates allow 5 / 2 + 1 = 3.
  const int n = static_cast<int>(kandidaten.size());
  if (n == 0) return;
  // Drawing pilots already listed is retried a few times only: with most
  // pilots listed, nothing changes rather than searching on and on.
  for (int versuch = 0; versuch < n / 2 + 1; ++versuch) {
    // The cap keeps the index inside the list should the product reach n. With 5 candidates a draw
    // of 0.5 gives index 2.
    const int k = std::min(static_cast<int>(platform::GetRandom().Next() * n), n - 1);
    const int zeile = kandidaten[static_cast<std::size_t>(k)];
    TeilnehmerType* t = TeilnehmerZeilen[static_cast<std::size_t>(zeile)].TeilnehmerPtr;
    const int ziel = ReflyStringGridSearchDestRow(t);
    // A pilot in the target row means the search found the drawn one already listed; a free or new
    // row holds none.
    if (ReflyZeilen[static_cast<std::size_t>(ziel)].TeilnehmerPtr) continue;
    ReflyStringGridAdd(zeile, ziel, REFLY_FUELLER);
    return;
  }
}

// Replaces the whole list by the group of the chosen pilot, packed from row 1 in participant-list
// order. If rows 1 to 4 belong to groups 1, 2, 1, 2 and row 4 is chosen, refly row 1 gets the
// pilot of row 2 as filler and row 2 the chosen one as causer.
void TReflyForm::GruppeButton(int Zeile) {
  if (!ZeileMitTeilnehmer(Zeile)) return;
  const TeilnehmerZeileType& gewaehlt = TeilnehmerZeilen[static_cast<std::size_t>(Zeile)];
  int ziel = 1;
  for (std::size_t i = 1; i < TeilnehmerZeilen.size(); ++i) {
    const TeilnehmerZeileType& z = TeilnehmerZeilen[i];
    if (!z.TeilnehmerPtr || z.GruppeNr != gewaehlt.GruppeNr) continue;
    ReflyStringGridAdd(static_cast<int>(i), ziel++,
                       &z == &gewaehlt ? REFLY_VERURSACHER : REFLY_FUELLER);
  }
  // Rows behind the copied group still hold the previous composition and must be emptied.
  for (std::size_t i = static_cast<std::size_t>(ziel); i < ReflyZeilen.size(); ++i)
    ReflyZeilen[i] = ReflyZeileType{};
}

int TReflyForm::EntfernenButton(int Zeile) {
  ReflyStringGridSub(Zeile);
  // The selection moves on to the next row, so repeated calls clear the list downwards. With 4
  // rows, row 2 answers 3 and row 3 stays 3.
  return Zeile >= 1 && Zeile + 1 < static_cast<int>(ReflyZeilen.size()) ? Zeile + 1 : Zeile;
}

void TReflyForm::AlleEntfernenButton() {
  for (std::size_t i = 1; i < ReflyZeilen.size(); ++i)
    ReflyZeilen[i] = ReflyZeileType{};
}

void TReflyForm::RolleUmschalten(int Zeile) {
  if (Zeile < 1 || Zeile >= static_cast<int>(ReflyZeilen.size())) return;
  ReflyZeileType& z = ReflyZeilen[static_cast<std::size_t>(Zeile)];
  // An empty role marks a free row; giving it a role would make a row with a role but no pilot.
  if (z.Rolle.empty()) return;
  z.Rolle = z.Rolle == REFLY_FUELLER ? REFLY_VERURSACHER : REFLY_FUELLER;
}

void TReflyForm::OkButtonClick() {
  AktRefly(wettbewerb_, durchgang_, ReflyZeilen);
}

void TReflyForm::WettbewerbFreigeben(const WettbewerbType* WettbewerbPtr) {
  // Another competition leaves the dialog untouched; a null argument clears it in any case.
  if (WettbewerbPtr && WettbewerbPtr != wettbewerb_) return;
  wettbewerb_ = nullptr;
  durchgang_ = 0;
  ReflyZeilen.clear();
  TeilnehmerZeilen.clear();
}

void TReflyForm::ZeigeReflyListe(StringGrid* Grid, bool TeamAnzeigen) const {
  if (!Grid) return;
  TTeilnehmerZeilenForm::ZeigeKopf(Grid, static_cast<int>(ReflyZeilen.size()), 6, u"Rolle",
                                   TeamAnzeigen);
  Grid->SetCells(5, 0, u"Kanal");
  for (std::size_t i = 1; i < ReflyZeilen.size(); ++i) {
    const ReflyZeileType& z = ReflyZeilen[i];
    if (!z.TeilnehmerPtr) continue;
    const int row = static_cast<int>(i);
    Grid->SetCells(0, row, z.Rolle);
    TTeilnehmerZeilenForm::ZeigePilot(wettbewerb_, Grid, row, *z.TeilnehmerPtr, TeamAnzeigen);
    Grid->SetCells(5, row, TDataKanalForm::GetKanalTeilnehmer(z.TeilnehmerPtr));
  }
}

void TReflyForm::ZeigeTeilnehmerListe(StringGrid* Grid, bool TeamAnzeigen) const {
  TTeilnehmerZeilenForm::ZeigeTeilnehmerZeilen(wettbewerb_, TeilnehmerZeilen, Grid, TeamAnzeigen);
}

// Makes the stored refly match the rows: first a record for each listed pilot, then removal of the
// leftover records. A list without pilots thus removes the whole refly of order 1. A pilot listed
// twice counts with his first row.
void TReflyForm::AktRefly(WettbewerbType* WettbewerbPtr, int DurchgangNr,
                          const std::vector<ReflyZeileType>& Zeilen) {
  if (!WettbewerbPtr || !IstRunde(DurchgangNr)) return;
  WettbewerbType& w = *WettbewerbPtr;
  const int r = DurchgangNr;
  std::vector<TeilnehmerType*> gelistet;
  for (std::size_t i = 1; i < Zeilen.size(); ++i) {
    TeilnehmerType* t = Zeilen[i].TeilnehmerPtr;
    // A pilot deleted while the dialog was open has no record to write.
    if (!t || std::find(gelistet.begin(), gelistet.end(), t) != gelistet.end()) continue;
    // The pointer is looked up by address before anything is read through it, since the pilot may
    // no longer exist.
    bool vorhanden = false;
    for (const TeilnehmerType& x : w.TeilnehmerRootPtr)
      vorhanden = vorhanden || &x == t;
    if (!vorhanden || t->EdvNr <= 0) continue;
    gelistet.push_back(t);
    WertungType* s = TDataWertungForm::GetPtr(w.WertungRootPtr, r, t->EdvNr, 1, true);
    s->ReflyVerursacher = Zeilen[i].Rolle == REFLY_VERURSACHER;
    t->StartplatzRefly[r] = static_cast<int>(i);
  }
  // Collected first and deleted afterwards, because deleting inside the loop would change the list
  // being walked.
  std::vector<WertungType*> weg;
  for (WertungType& s : w.WertungRootPtr) {
    if (s.DurchgangNr != r || s.ReflyOrder != 1) continue;
    const bool bleibt = std::any_of(gelistet.begin(), gelistet.end(),
                                    [&s](const TeilnehmerType* t) { return t->EdvNr == s.EdvNr; });
    if (!bleibt) weg.push_back(&s);
  }
  for (WertungType* s : weg) {
    // The slot is reset before the record goes, as the pilot is found through the record's EdvNr.
    if (TeilnehmerType* t = TDataTeilnehmerForm::GetPtr(w.TeilnehmerRootPtr, s->EdvNr, false))
      t->StartplatzRefly[r] = -1;
    TDataWertungForm::WertungEntfernen(&w, s);
  }
  // The groups and their links still show the old composition until this rebuild.
  TSortDataForm::SortAll(&w);
}

bool TReflyForm::GetReflyInDurchgang(WettbewerbType* WettbewerbPtr, int DurchgangNr) {
  if (!WettbewerbPtr) return false;
  DurchgangType* d =
      TDataDurchgangForm::GetPtr(WettbewerbPtr->DurchgangRootPtr, DurchgangNr, false);
  if (!d) return false;
  // The first refly group decides alone, and an existing group without score links answers false.
  for (const GruppeType& g : d->GruppeRootPtr)
    if (g.ReflyOrder >= 1) return g.StartWertgLinkRootPtr.get() || g.ErgebWertgLinkRootPtr.get();
  return false;
}

// The mere existence of a refly group is enough here, while GetReflyInDurchgang also wants a score
// link in it.
bool TReflyForm::GetReflyInWettbewerb(const WettbewerbType* WettbewerbPtr, int DurchgangNr) {
  if (!WettbewerbPtr) return false;
  for (const DurchgangType& d : WettbewerbPtr->DurchgangRootPtr) {
    if (DurchgangNr >= 0 && d.Nr != DurchgangNr) continue;
    for (const GruppeType& g : d.GruppeRootPtr)
      if (g.ReflyOrder > 0) return true;
  }
  return false;
}
