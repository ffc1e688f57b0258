/*
 * Moves participants, register candidates and teams between the lists of the competition and their
 * edit grids. The Disp functions fill a grid from the lists; the Akt functions read rows back and
 * return whether data changed. ZeilenNr[0] ties a participant to the row that shows him, and a
 * team's Nr is its row. Participant rows that cannot be taken yet wait in OffeneZeilen of the form
 * and are laid over the next fill. Picking a candidate takes two calls: the first notes column and
 * name in a Zustand, the second writes them into the grid and reads that row back.
 */
#include "tables/dispteilnehmerdaten.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "foundation/displaysizes.h"
#include "foundation/platform.h"
#include "model/datadef.h"
#include "model/datakanal.h"
#include "model/datamannschaft.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/durchgangstatus.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "rounds/reflynewround.h"
#include "scoring/sortdata.h"

namespace TeilnehmerGridDaten {

namespace {

// A record without a surname no longer counts as a participant: emptying a row clears the name but
// leaves the record in the list. Walks that show pilots or match them by name test this first.
bool HatNachname(const TeilnehmerType& t) {
  return !t.Name.NachnameStr.empty();
}

// The form of the name the grids show, and so also the form a cell text is compared with when a
// pilot is looked up by name and club.
u16 NameText(const NameType& n) {
  return TDataDefForm::CnvNameTypToNameStr(&n, true);
}

bool Leer(const u16& s) {
  return L_STR_Unblank(s).empty();
}

// An empty Anfang matches every text, which is why an empty filter lists all candidates. A Text
// shorter than Anfang does not match.
bool BeginntMit(const u16& Text, const u16& Anfang) {
  return Text.compare(0, Anfang.size(), Anfang) == 0;
}

// Named participant-grid column of a grid column, 0 when none.
int BenannteSpalte(const TDispTeilnehmerForm& Disp, int Col) {
  // Columns the layout does not show have a negative entry in SpaltenIdx, so a negative Col would
  // otherwise match the first hidden one.
  if (Col < 0) return 0;
  // The keys as ZeileLesen uses them: 3 name, 4 club, 5 to 7 channels 1 to 3, 8 youth flag, 9
  // Verband, 10 to 12 nation, Bundesland and Bezirk, 13 to 15 helpers 1 to 3, 16 and 17 models.
  for (int k = 3; k <= 17; ++k)
    if (Disp.SpaltenIdx[k] == Col) return k;
  return 0;
}

bool IstHelferSpalte(int Benannt) {
  return Benannt >= 13 && Benannt <= 15;
}

// Names are told apart as helpers, imports and team lists look them up: as
// parsed from the typed text, regardless of case.
u16 NamensSchluessel(const NameType& n) {
  return L_STR_Upcase(NameText(n));
}

// Parses with the same arguments as ZeileLesen, so the key of a cell equals the key of the
// participant that would be read from it.
u16 NamensSchluessel(const u16& Getippt) {
  NameType n;
  TDataDefForm::NameDatenParseTitelVorNachname(&n, Getippt, 1, true);
  return NamensSchluessel(n);
}

// Who a row with a name stands for: Eigen, the participant shown in it, and
// Namens, the participant who has the typed name.
struct ZeilenTeilnehmer {
  TeilnehmerType* Eigen = nullptr;
  TeilnehmerType* Namens = nullptr;
  // The name belongs to someone else shown in another row (or to a hidden
  // participant while the row shows another one): taking the row would
  // overwrite that pilot or make two of one name.
  bool Konflikt() const {
    // Example: row 3 shows pilot A and the name of pilot B is typed over his.
    if (Namens && Eigen && Namens != Eigen) return true;
    // Example: the name typed into the unused row 7 belongs to the pilot shown in row 2. If that
    // pilot is hidden (row 0), there is no conflict and Ziel returns him.
    return Namens && !Eigen && Namens->ZeilenNr[0] > 0;
  }
  // The participant the row is read into; none for a new one.
  TeilnehmerType* Ziel() const { return Eigen ? Eigen : Namens; }
};

// The participants by the row they are shown in and by name, each the first
// of the list as a walk through it would find them; rebuilt after a take-back
// changed rows or names.
struct TeilnehmerIndex {
  // All hidden participants share key 0 here; that entry is never asked for, since rows are read
  // from 1 on.
  std::unordered_map<int, TeilnehmerType*> Zeile;
  std::unordered_map<u16, TeilnehmerType*> Name;
  bool Veraltet = true;

  // Walks the list only after a change, so a pass over many unchanged rows costs one walk instead
  // of one per row. Whoever changes a name or a row number during the pass must set Veraltet, or
  // later rows are checked against old names.
  void Aktualisieren(WettbewerbType& w) {
    if (!Veraltet) return;
    Zeile.clear();
    Name.clear();
    for (TeilnehmerType& x : w.TeilnehmerRootPtr) {
      Zeile.try_emplace(x.ZeilenNr[0], &x);
      if (HatNachname(x)) Name.try_emplace(NamensSchluessel(x.Name), &x);
    }
    Veraltet = false;
  }
};

// The two lookups are independent. For a row nobody touched both give the same participant, which
// is no conflict.
ZeilenTeilnehmer TeilnehmerDerZeile(WettbewerbType& w, TeilnehmerIndex& Index, int Row,
                                    const u16& Name) {
  Index.Aktualisieren(w);
  ZeilenTeilnehmer z;
  if (const auto e = Index.Zeile.find(Row); e != Index.Zeile.end()) z.Eigen = e->second;
  if (const auto n = Index.Name.find(NamensSchluessel(Name)); n != Index.Name.end())
    z.Namens = n->second;
  return z;
}

// The result points into OffeneZeilen, so it must not be kept once that row is released or other
// rows are added.
OffeneTeilnehmerZeile* OffeneZeile(TDispTeilnehmerForm& Disp, int Row) {
  for (OffeneTeilnehmerZeile& h : Disp.OffeneZeilen)
    if (h.Zeile == Row) return &h;
  return nullptr;
}

// Held-back rows belong to one competition; another one starts without.
void OffeneZeilenFuer(TDispTeilnehmerForm& Disp, const WettbewerbType* WettbewerbPtr) {
  if (Disp.OffeneZeilenWettbewerb == WettbewerbPtr) return;
  Disp.OffeneZeilen.clear();
  Disp.NamensHinweise.clear();
  Disp.OffeneZeilenWettbewerb = WettbewerbPtr;
}

// Keeps the typed texts of a row that cannot be taken, because the next fill would wipe them. A
// row already held is updated in place, so it never has two entries.
void Festhalten(TDispTeilnehmerForm& Disp, const AnzeigeGrid* Grid, int Row, const u16& Name,
                const ZeilenTeilnehmer& z) {
  OffeneTeilnehmerZeile* h = OffeneZeile(Disp, Row);
  if (!h) {
    Disp.OffeneZeilen.emplace_back();
    h = &Disp.OffeneZeilen.back();
    h->Zeile = Row;
  }
  // 0 stands for a row that showed no participant. Such a row keeps its place in the grid, while a
  // row with a number follows its participant.
  h->EdvNr = z.Eigen ? static_cast<int>(z.Eigen->EdvNr) : 0;
  for (int k = 3; k <= 17; ++k)
    h->Zellen[k] = Disp.StringGridIn(Grid, Disp.SpaltenIdx, Row, k);
  // A row is reported once for each name it clashes on.
  if (Name.empty() || NamensSchluessel(Name) != NamensSchluessel(h->Name)) h->Gemeldet = false;
  // The old name may go only now: the comparison above needs it to see whether this is a new
  // clash.
  h->Name = Name;
  // Row 0 makes the notice say that the other participant is not shown at the moment.
  h->AndereZeile = z.Namens ? z.Namens->ZeilenNr[0] : 0;
  h->AndereStartNr = z.Namens ? z.Namens->StartNr : 0;
}

void Loslassen(TDispTeilnehmerForm& Disp, int Row) {
  std::erase_if(Disp.OffeneZeilen,
                [Row](const OffeneTeilnehmerZeile& h) { return h.Zeile == Row; });
}

bool ZeileHatText(const TDispTeilnehmerForm& Disp, const AnzeigeGrid* Grid, int Row) {
  for (int k = 3; k <= 17; ++k)
    if (!Leer(Disp.StringGridIn(Grid, Disp.SpaltenIdx, Row, k))) return true;
  return false;
}

// A new row held back keeps its place: the participants the fill put there
// or below move down a row each, so that a row taken next to it is not
// pushed into its place while the cursor stays where it was typed.
void OffeneZeilenFreihalten(const TDispTeilnehmerForm& Disp, AnzeigeGrid* Grid, WettbewerbType& w) {
  std::vector<int> frei;
  for (const OffeneTeilnehmerZeile& h : Disp.OffeneZeilen)
    if (h.EdvNr <= 0 && h.Zeile > 0) frei.push_back(h.Zeile);
  // The places must be opened from top to bottom. With held rows 3 and 5 and pilots in rows 1 to
  // 6, row 3 moves the pilots from 3 on down to 4 to 7, then row 5 moves those in 5 to 7 to 6 to
  // 8, and both places are free. The other way round, opening row 3 would push a pilot into row 5
  // again.
  std::sort(frei.begin(), frei.end());
  for (int r : frei) {
    // Found anew for each held row, since the shift before may have moved the last participant
    // down.
    int letzte = 0;
    for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
      letzte = std::max(letzte, t.ZeilenNr[0]);
    // A held row below the last participant displaces nobody.
    if (letzte < r) continue;
    StringGridFitRow(Grid, letzte + 1);
    // Copied from the bottom up, so that no row is overwritten before it has been copied itself.
    for (int z = letzte; z >= r; --z)
      for (int c = 0; c < Grid->ColCount(); ++c)
        Grid->SetCells(c, z + 1, Grid->Cells(c, z));
    // The copy leaves the old texts standing in row r, and the held row later writes only the
    // named columns 3 to 17.
    for (int c = 0; c < Grid->ColCount(); ++c)
      Grid->SetCells(c, r, u16());
    // The row numbers must move with the cells, because the take-back finds the participant of a
    // row by them.
    for (TeilnehmerType& t : w.TeilnehmerRootPtr)
      if (t.ZeilenNr[0] >= r) ++t.ZeilenNr[0];
  }
}

// Puts the held-back rows over a fresh fill: a row that showed a participant
// goes where he is shown now, a new row back to its place when that is still
// free, else to the next free row.
void OffeneZeilenZeigen(TDispTeilnehmerForm& Disp, AnzeigeGrid* Grid, WettbewerbType& w) {
  // Rows in use: those of the shown participants and, as the loop goes on, those given to held
  // rows, so two held rows never land on each other.
  std::vector<int> belegt;
  for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
    if (t.ZeilenNr[0] > 0) belegt.push_back(t.ZeilenNr[0]);
  auto frei = [&](int r) { return std::find(belegt.begin(), belegt.end(), r) == belegt.end(); };
  for (OffeneTeilnehmerZeile& h : Disp.OffeneZeilen) {
    // 0 means no row found yet. A held row whose participant has gone or is hidden is then placed
    // like a new one.
    int ziel = 0;
    if (h.EdvNr > 0)
      for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
        if (t.EdvNr == h.EdvNr && HatNachname(t) && t.ZeilenNr[0] > 0) ziel = t.ZeilenNr[0];
    if (ziel == 0) {
      // Row 0 is the heading, so the search starts at 1 at the earliest. Example: held in row 4
      // with 4 and 5 in use, the row goes to 6.
      ziel = std::max(h.Zeile, 1);
      while (!frei(ziel))
        ++ziel;
    }
    belegt.push_back(ziel);
    // The entry must carry the new row, or the next take-back would look for the held text in the
    // wrong place.
    h.Zeile = ziel;
    StringGridFitRow(Grid, ziel);
    for (int k = 3; k <= 17; ++k)
      Disp.StringGridOut(Grid, Disp.SpaltenIdx, h.Zellen[k], ziel, k);
  }
}

// What the participant grid writes into a participant, to tell a take-back
// that changed something from one that only read the same texts again.
struct Eingetragen {
  NameType Name;
  u16 Verein;
  LandType Land;
  Feld<u16, 1, 3> Kanal;
  // Belongs to the comparison although no cell shows it directly: ZeileLesen lowers it when the
  // active channel was emptied.
  int KanalAktiv;
  bool Jugendlich;
  Feld<NameType, 1, 3> Helfer;
  Feld<u16, 1, 2> Modell;
  u16 Verband;
  explicit Eingetragen(const TeilnehmerType& t)
      : Name(t.Name), Verein(t.Verein), Land(t.Land), Kanal(t.Kanal), KanalAktiv(t.KanalAktiv),
        Jugendlich(t.Jugendlich), Helfer(t.Helfer), Modell(t.Modell), Verband(t.Verband) {}
  // Compares all members. A field that ZeileLesen starts to write must be added to this struct
  // too, or a change to it alone is not reported.
  bool operator==(const Eingetragen&) const = default;
};

} // namespace

// ---------------------------------------------------------------------------
// Participant grid

void InitTeilnehmerEditStringGrid(TDispTeilnehmerForm& Disp, WettbewerbType* WettbewerbPtr,
                                  AnzeigeGrid* Grid) {
  // Rows held back in one competition never show in the next, even when it
  // happens to live at the same address.
  if (!WettbewerbPtr || Disp.Descr(LISTIDX_TEILNEHMER).WettbewerbPtr != WettbewerbPtr) {
    Disp.OffeneZeilen.clear();
    Disp.NamensHinweise.clear();
    // Noted row numbers refer to the list of the competition left behind and would point at other
    // pilots here.
    Disp.BearbeiteteTeilnehmerZeilen.clear();
  }
  Disp.OffeneZeilenWettbewerb = WettbewerbPtr;
  Disp.InitTeilnehmer(WettbewerbPtr, Grid, false, LISTIDX_TEILNEHMER, SORTLIST_TEILNEHMER);
  Disp.GetSpaltenIdx();
  // Fixes the columns to the left of the name, so the name is the first column after them.
  if (Grid && Disp.SpaltenIdx[3] >= 0) Grid->SetFixedCols(Disp.SpaltenIdx[3]);
}

void DispTeilnehmerDaten(TDispTeilnehmerForm& Disp, WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return;
  ColType& c = Disp.Descr(LISTIDX_TEILNEHMER);
  // Fills only when the participant list of the form is set up for this very competition.
  if (c.WettbewerbPtr != WettbewerbPtr) return;
  AnzeigeGrid* g = c.StringGridPtr;
  // From here to EndUpdate there must be no early return, or the grid would stay in its update
  // state.
  if (g) g->BeginUpdate();
  // The participants are listed as in round 1, whatever round is shown elsewhere.
  Disp.DispTeilnehmer(LISTIDX_TEILNEHMER, 1);
  Disp.GetSpaltenIdx();
  OffeneZeilenFuer(Disp, WettbewerbPtr);
  // Order matters. The fill above gives the participants their rows, then the places of new held
  // rows are opened, and only then the held texts go in; without the opening they would slide down
  // to the next free row.
  if (g) OffeneZeilenFreihalten(Disp, g, *WettbewerbPtr);
  if (g) OffeneZeilenZeigen(Disp, g, *WettbewerbPtr);
  if (g) {
    const int n = TDataTeilnehmerForm::GetAnzTeilnehmer(WettbewerbPtr->TeilnehmerRootPtr);
    if (g->RowCount() < n + 4) g->SetRowCount(n + 4);
    ZeilenZahlAnpassen(g, WettbewerbPtr, ZeilenArt::Teilnehmer);
    if (Disp.SpaltenIdx[3] >= 0) g->SetFixedCols(Disp.SpaltenIdx[3]);
    g->EndUpdate();
  }
}

int TeilnEditZeilenZahl(const WettbewerbType* WettbewerbPtr, ZeilenArt Art) {
  int n =
      WettbewerbPtr ? TDataTeilnehmerForm::GetAnzTeilnehmer(WettbewerbPtr->TeilnehmerRootPtr) : 0;
  // Small fields are counted as 50 to leave room for typing. Example with 30 pilots in groups of
  // 8: n is 50 and g is 50 / 8 + 1 = 7, which gives 55 rows for the participants, 59 for the start
  // order and 52 for the results.
  if (n < 45) n = 50;
  const int proGruppe = WettbewerbPtr ? WettbewerbPtr->AnzTeilnGruppe : 0;
  // Without a group size everything counts as one group, which also avoids a division by zero.
  const int g = proGruppe > 0 ? n / proGruppe + 1 : 1;
  switch (Art) {
  case ZeilenArt::Teilnehmer:
    return n + 5;
  case ZeilenArt::Startreihenfolge:
    return n + g + 2;
  case ZeilenArt::Ergebnis:
    return n + 2;
  }
  return n + 2;
}

// Grows or shrinks the grid, but never below the used rows plus one, so rows that hold text are
// not cut off when the list is shorter than what was typed.
void ZeilenZahlAnpassen(AnzeigeGrid* Grid, const WettbewerbType* WettbewerbPtr, ZeilenArt Art) {
  if (!Grid) return;
  const int soll =
      std::max(TeilnEditZeilenZahl(WettbewerbPtr, Art), CountUsedRowsInStringGrid(Grid) + 1);
  if (Grid->RowCount() != soll) Grid->SetRowCount(soll);
}

namespace {

// Creates the participant for a row with an unknown name and puts the defaults into the grid as
// well as into the record. The caller must read the row afterwards, since the name is not set
// here.
TeilnehmerType* NeuerTeilnehmer(TDispTeilnehmerForm& Disp, AnzeigeGrid* Grid, WettbewerbType& w,
                                int Row) {
  auto neu = TDataTeilnehmerForm::TeilnehmerNew();
  // Ties him to his row, so that a later lookup finds him as the one shown there.
  neu->ZeilenNr[0] = Row;
  TDataTeilnehmerForm::NummeriereNeuenTeilnehmer(w.TeilnehmerRootPtr, neu.get());
  neu->KanalAktiv = 1;
  // He starts in group 1 of every round. He is not in the list yet, so his own entries play no
  // part in the search for a free slot.
  for (int r = 1; r <= MAX_DURCHGAENGE; ++r) {
    neu->Gruppe[r] = 1;
    neu->Startplatz[r] = TReflyNewRoundForm::TeilnehmerGetFreienStartPlatzInGruppe(&w, r, 1, 0);
    neu->StartPlatzFlyOffManu[r] = false;
  }
  // The defaults go only into cells the user left empty, so nothing typed
  // before the name is lost.
  auto vorgabe = [&](int Spalte, const u16& Text) {
    // The defaults must stand in the grid, because ZeileLesen reads the row right afterwards and
    // would overwrite the values of the record with the empty cells.
    if (Leer(Disp.StringGridIn(Grid, Disp.SpaltenIdx, Row, Spalte)))
      Disp.StringGridOut(Grid, Disp.SpaltenIdx, Text, Row, Spalte);
  };
  for (int k = 1; k <= 3; ++k)
    vorgabe(4 + k, neu->Kanal[k]);
  vorgabe(10, neu->Land.Nation);
  vorgabe(11, neu->Land.Bundesland);
  vorgabe(12, neu->Land.Bezirk);
  // The list owns him from here on; the pointer returned only refers to him.
  return w.TeilnehmerRootPtr.push_front(std::move(neu));
}

// Takes over the whole row without checking for name clashes; the caller must have done that, or
// put the old name back afterwards.
void ZeileLesen(TDispTeilnehmerForm& Disp, AnzeigeGrid* Grid, TeilnehmerType& t, int Row) {
  auto in = [&](int Spalte) { return Disp.StringGridIn(Grid, Disp.SpaltenIdx, Row, Spalte); };
  auto da = [&](int Spalte) { return Disp.SpaltenIdx[Spalte] >= 0; };
  TDataDefForm::NameDatenParseTitelVorNachname(&t.Name, in(3), 1, true);
  t.Verein = L_STR_Unblank(in(4));
  t.Land.Bezirk = L_STR_Upcase(L_STR_Unblank(in(12)));
  t.Land.Bundesland = L_STR_Upcase(L_STR_Unblank(in(11)));
  t.Land.Nation = L_STR_Upcase(L_STR_Unblank(in(10)));
  // A channel column the layout does not show (all pilots on 2.4 GHz) keeps
  // the stored channel instead of wiping it.
  for (int k = 1; k <= 3; ++k)
    if (da(4 + k)) t.Kanal[k] = TDataKanalForm::Format24GHzKanalStr(L_STR_Unblank(in(4 + k)));
  // The order of these two lines matters. With channel 3 active and channels 2 and 3 empty, the
  // first sets 2 and the second 1; swapped, the active channel would stay at the empty 2.
  if (t.KanalAktiv == 3 && t.Kanal[3].empty()) t.KanalAktiv = 2;
  if (t.KanalAktiv == 2 && t.Kanal[2].empty()) t.KanalAktiv = 1;
  if (da(8)) {
    // A J anywhere in the cell counts, in upper or lower case. The cell is then rewritten, so a
    // typed "ja" shows as "J".
    t.Jugendlich = L_STR_Upcase(in(8)).find(u'J') != u16::npos;
    Disp.StringGridOut(Grid, Disp.SpaltenIdx, t.Jugendlich ? u"J" : u" ", Row, 8);
  }
  for (int k = 1; k <= 3; ++k)
    TDataDefForm::NameDatenParseTitelVorNachname(&t.Helfer[k], in(12 + k), 1, true);
  t.Modell[1] = L_STR_Unblank(in(16));
  t.Modell[2] = L_STR_Unblank(in(17));
  t.Verband = L_STR_Unblank(in(9));
}

} // namespace

// Takes the rows VonZeile to BisZeile into the list and returns whether data changed; marking the
// competition as modified is left to the caller. A row with a name is read into its participant,
// refused as a renaming, held back or made a new participant. A row without one drops its
// participant or waits for a name.
bool AktTeilnehmerDaten(TDispTeilnehmerForm& Disp, AnzeigeGrid* Grid, int VonZeile, int BisZeile,
                        WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr || !Grid) return false;
  WettbewerbType& w = *WettbewerbPtr;
  Disp.GetSpaltenIdx();
  // The name decides what becomes of a row, so nothing is read while its column is not shown.
  if (Disp.SpaltenIdx[3] < 0) return false;
  OffeneZeilenFuer(Disp, WettbewerbPtr);
  bool geaendert = false;
  TeilnehmerIndex index;
  // Row 0 is the heading, and a range reaching past the grid is cut, so callers may pass generous
  // limits.
  const int von = std::max(VonZeile, 1);
  const int bis = std::min(BisZeile, Grid->RowCount() - 1);
  for (int r = von; r <= bis; ++r) {
    const u16 name = L_STR_Unblank(Disp.StringGridIn(Grid, Disp.SpaltenIdx, r, 3));
    if (!name.empty()) {
      const ZeilenTeilnehmer z = TeilnehmerDerZeile(w, index, r, name);
      if (z.Konflikt() && z.Eigen) {
        // A shown participant renamed to a taken name keeps his name; the
        // rest of his row is his, and the grid shows what he now holds.
        Loslassen(Disp, r);
        TeilnehmerType& t = *z.Eigen;
        // Taken before ZeileLesen, which writes the typed name into the participant. It serves
        // both to put the name back and to detect a change.
        const Eingetragen vorher(t);
        ZeileLesen(Disp, Grid, t, r);
        // Put back before the comparison, so the refused name does not count as a change. Since
        // name and row stay as they were, the index remains valid.
        t.Name = vorher.Name;
        Disp.StringGridOut(Grid, Disp.SpaltenIdx, NameText(t.Name), r, 3);
        geaendert = geaendert || !(Eingetragen(t) == vorher);
        // One notice per participant: another refused name replaces the earlier one and starts as
        // not yet reported.
        auto it = std::find_if(Disp.NamensHinweise.begin(), Disp.NamensHinweise.end(),
                               [&](const NamensHinweisType& h) { return h.EdvNr == t.EdvNr; });
        if (it == Disp.NamensHinweise.end())
          it = Disp.NamensHinweise.insert(Disp.NamensHinweise.end(), NamensHinweisType{});
        *it = {t.EdvNr, name, z.Namens->ZeilenNr[0], z.Namens->StartNr, false};
        continue;
      }
      // The row shows nobody and the name is shown elsewhere, so there is no participant the rest
      // of the row could go to.
      if (z.Konflikt()) {
        Festhalten(Disp, Grid, r, name, z);
        continue;
      }
      // The row can be taken now. A held copy left behind would be laid over it by the next fill.
      Loslassen(Disp, r);
      // A hidden participant of this name is used again instead of making a second one.
      TeilnehmerType* t = z.Ziel();
      // The row typed anew: a notice about an earlier renaming goes.
      if (t && !(NamensSchluessel(name) == NamensSchluessel(t->Name)))
        std::erase_if(Disp.NamensHinweise,
                      [&](const NamensHinweisType& h) { return h.EdvNr == t->EdvNr; });
      const bool neu = t == nullptr;
      if (neu) t = NeuerTeilnehmer(Disp, Grid, w, r);
      const Eingetragen vorher(*t);
      ZeileLesen(Disp, Grid, *t, r);
      // Reading the same texts again is no change, so merely passing through rows does not mark
      // the competition as modified.
      geaendert = geaendert || neu || !(Eingetragen(*t) == vorher);
      // A new participant or a new name has to be known to the rows still to come in this pass,
      // which may carry the same name.
      if (neu || !(t->Name == vorher.Name)) index.Veraltet = true;
      if (neu) TSortDataForm::SortAll(&w);
    } else {
      // Tells a row whose pilot was just deleted by clearing his name from one that never had a
      // pilot. Only the latter is held; the leftover texts of a deleted pilot are not.
      bool hatteTeilnehmer = false;
      for (TeilnehmerType& t : w.TeilnehmerRootPtr)
        if (t.ZeilenNr[0] == r) {
          // Asked before the name is cleared below. A record that had no surname any more is not
          // counted as a change.
          geaendert = geaendert || HatNachname(t);
          hatteTeilnehmer = true;
          index.Veraltet = true;
          // The record stays in the list but loses name, number and row, so that the walks skip
          // it.
          t.Name = NameType{};
          t.EdvNr = 0;
          t.ZeilenNr[0] = 0;
        }
      // Whatever is typed into a new row before its name waits for the name.
      if (!hatteTeilnehmer && ZeileHatText(Disp, Grid, r))
        Festhalten(Disp, Grid, r, u16(), {});
      else
        Loslassen(Disp, r);
    }
  }
  ZeilenZahlAnpassen(Grid, &w, ZeilenArt::Teilnehmer);
  return geaendert;
}

// Notes a row for the next AktBearbeiteteTeilnehmerDaten. The heading is ignored, and a row typed
// into several times is noted once.
void TeilnehmerZeileBearbeitet(TDispTeilnehmerForm& Disp, int Zeile) {
  std::vector<int>& v = Disp.BearbeiteteTeilnehmerZeilen;
  if (Zeile > 0 && std::find(v.begin(), v.end(), Zeile) == v.end()) v.push_back(Zeile);
}

bool AktBearbeiteteTeilnehmerDaten(TDispTeilnehmerForm& Disp, AnzeigeGrid* Grid,
                                   WettbewerbType* WettbewerbPtr) {
  if (!Grid) return false;
  // Without tracking nobody knows which rows were edited, so the whole grid is read.
  if (!Disp.TeilnehmerZeilenVerfolgt)
    return AktTeilnehmerDaten(Disp, Grid, 1, Grid->RowCount() - 1, WettbewerbPtr);
  std::vector<int> zeilen;
  // The swap empties the list on the form, so an edited row is read once and not again with every
  // later call.
  zeilen.swap(Disp.BearbeiteteTeilnehmerZeilen);
  // Held rows are tried again each time, since a change in another row may have settled their
  // clash. Their numbers are copied first because AktTeilnehmerDaten adds and removes entries of
  // OffeneZeilen.
  if (Disp.OffeneZeilenWettbewerb == WettbewerbPtr)
    for (const OffeneTeilnehmerZeile& h : Disp.OffeneZeilen)
      zeilen.push_back(h.Zeile);
  // std::unique drops only neighbouring duplicates, so it needs the sorted order. Edited rows 5
  // and 3 with row 5 held become 3, 5.
  std::sort(zeilen.begin(), zeilen.end());
  zeilen.erase(std::unique(zeilen.begin(), zeilen.end()), zeilen.end());
  bool geaendert = false;
  // The call stands to the left of the ||, so it runs for every row even after a change was found.
  for (int z : zeilen)
    geaendert = AktTeilnehmerDaten(Disp, Grid, z, z, WettbewerbPtr) || geaendert;
  return geaendert;
}

namespace {

u16 AndererText(int Zeile, int StartNr) {
  return Zeile > 0 ? u"der Teilnehmer in Zeile " + L_STR_CnvIntegerToStr(Zeile) + u" (Startnr. " +
                         L_STR_CnvIntegerToStr(StartNr) + u")"
                   : u16(u"ein Teilnehmer, der zur Zeit nicht angezeigt wird");
}

// Notices are kept by EdvNr and not by row, so they follow the participant when a new sort order
// moves him.
const NamensHinweisType* HinweisDerZeile(const TDispTeilnehmerForm& Disp, const WettbewerbType* w,
                                         int Zeile) {
  if (!w || Disp.OffeneZeilenWettbewerb != w) return nullptr;
  for (const NamensHinweisType& h : Disp.NamensHinweise)
    for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
      if (t.EdvNr == h.EdvNr && t.ZeilenNr[0] == Zeile && HatNachname(t)) return &h;
  return nullptr;
}

} // namespace

// Gives the text for a held row first, else the one for a refused renaming, else an empty one. A
// row held only because its name is still missing has no notice.
u16 NamenskonfliktHinweis(const TDispTeilnehmerForm& Disp, const WettbewerbType* WettbewerbPtr,
                          int Zeile) {
  if (!WettbewerbPtr || Disp.OffeneZeilenWettbewerb != WettbewerbPtr || Zeile < 1) return u16();
  for (const OffeneTeilnehmerZeile& h : Disp.OffeneZeilen)
    if (h.Zeile == Zeile && !h.Name.empty())
      return u"Zeile " + L_STR_CnvIntegerToStr(Zeile) + u": den Namen „" + h.Name +
             u"“ trägt schon " + AndererText(h.AndereZeile, h.AndereStartNr) +
             u". Die Zeile wird übernommen, sobald der Name eindeutig ist (z. B. mit „jun.“ "
             u"oder „sen.“).";
  if (const NamensHinweisType* h = HinweisDerZeile(Disp, WettbewerbPtr, Zeile)) {
    // The name the participant holds now, shown next to the refused one.
    u16 bleibt;
    for (const TeilnehmerType& t : WettbewerbPtr->TeilnehmerRootPtr)
      if (t.EdvNr == h->EdvNr) bleibt = NameText(t.Name);
    return u"Zeile " + L_STR_CnvIntegerToStr(Zeile) + u": den Namen „" + h->Name +
           u"“ trägt schon " + AndererText(h->AndereZeile, h->AndereStartNr) +
           u". Der Name bleibt „" + bleibt + u"“; ein Zusatz wie „jun.“ unterscheidet die beiden.";
  }
  return u16();
}

// Returns the rows with clashes not reported before and marks them as reported, so a second call
// in a row returns nothing. Held rows come first, then refused renamings, each in the order of
// their list.
std::vector<int> NeueNamenskonflikte(TDispTeilnehmerForm& Disp,
                                     const WettbewerbType* WettbewerbPtr) {
  std::vector<int> zeilen;
  if (!WettbewerbPtr || Disp.OffeneZeilenWettbewerb != WettbewerbPtr) return zeilen;
  for (OffeneTeilnehmerZeile& h : Disp.OffeneZeilen) {
    if (h.Name.empty() || h.Gemeldet) continue;
    h.Gemeldet = true;
    zeilen.push_back(h.Zeile);
  }
  for (NamensHinweisType& h : Disp.NamensHinweise) {
    if (h.Gemeldet) continue;
    h.Gemeldet = true;
    for (const TeilnehmerType& t : WettbewerbPtr->TeilnehmerRootPtr)
      if (t.EdvNr == h.EdvNr && t.ZeilenNr[0] > 0) zeilen.push_back(t.ZeilenNr[0]);
  }
  return zeilen;
}

bool SelectChannel(TDispTeilnehmerForm& Disp, AnzeigeGrid* Grid, int Col, int Row,
                   WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr || !Grid || Row < 1) return false;
  Disp.GetSpaltenIdx();
  const int b = BenannteSpalte(Disp, Col);
  // Only the channel columns react; keys 5 to 7 stand for channels 1 to 3.
  if (b < 5 || b > 7) return false;
  TeilnehmerType* t = nullptr;
  for (TeilnehmerType& x : WettbewerbPtr->TeilnehmerRootPtr)
    if (x.ZeilenNr[0] == Row) {
      t = &x;
      break;
    }
  if (!t) return false;
  int k = b - 4;
  // When the chosen cell holds no valid channel, the first valid one of the pilot is taken
  // instead; k stays 0 when he has none.
  if (!TDataKanalForm::IsKanalValid(t->Kanal[k])) {
    k = 0;
    for (int i = 1; i <= 3 && k == 0; ++i)
      if (TDataKanalForm::IsKanalValid(t->Kanal[i])) k = i;
  }
  // With no valid channel, or with the active one chosen again, nothing is changed and the
  // competition is not marked as modified.
  if (k == 0 || k == t->KanalAktiv) return false;
  t->KanalAktiv = k;
  SetWettbewerbModified(WettbewerbPtr);
  AktTeilnehmerDaten(Disp, Grid, Row, Row, WettbewerbPtr);
  return true;
}

namespace {

// The participant the cursor row of the participant grid shows; none for a
// held-back row, which shows typed text, not the participant it names.
TeilnehmerType* TeilnehmerDerCursorZeile(TDispTeilnehmerForm& Disp, const AnzeigeGrid* Grid,
                                         WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr || !Grid) return nullptr;
  Disp.GetSpaltenIdx();
  const int row = Grid->Row();
  OffeneZeilenFuer(Disp, WettbewerbPtr);
  if (OffeneZeile(Disp, row)) return nullptr;
  // Looks for the texts in the row and not for its number: a row whose name or club was edited but
  // not read back does not match its participant.
  const u16 name = Disp.StringGridIn(Grid, Disp.SpaltenIdx, row, 3);
  const u16 verein = Disp.StringGridIn(Grid, Disp.SpaltenIdx, row, 4);
  for (TeilnehmerType& x : WettbewerbPtr->TeilnehmerRootPtr)
    if (HatNachname(x) && NameText(x.Name) == name && x.Verein == verein) return &x;
  return nullptr;
}

} // namespace

u16 EntfernenRueckfrage(TDispTeilnehmerForm& Disp, const AnzeigeGrid* Grid,
                        WettbewerbType* WettbewerbPtr) {
  const TeilnehmerType* t = TeilnehmerDerCursorZeile(Disp, Grid, WettbewerbPtr);
  if (!t) return u16();
  // Only score records that hold a value count as flown; the number decides which of the three
  // sentences is shown.
  int geflogen = 0;
  for (const WertungType& s : WettbewerbPtr->WertungRootPtr)
    if (s.EdvNr == t->EdvNr && TDurchgangStatusForm::EnthaeltWert(s)) ++geflogen;
  const u16 wer =
      u"„" + NameText(t->Name) + u"“ (Startnr. " + L_STR_CnvIntegerToStr(t->StartNr) + u")";
  const u16 wertungen = geflogen == 0 ? u16(u"Er hat noch keine geflogene Wertung.")
                        : geflogen == 1
                            ? u16(u"Er hat 1 geflogene Wertung; sie zählt danach nicht mehr.")
                            : u"Er hat " + L_STR_CnvIntegerToStr(geflogen) +
                                  u" geflogene Wertungen; sie zählen danach nicht mehr.";
  return u"Teilnehmer " + wer + u" aus dem Wettbewerb entfernen?\n\n" + wertungen +
         u"\n\nSein Startplatz bleibt frei; mit „Teilnehmer einfügen“ kommt er wieder.";
}

bool EntferneTeilnehmerAusWettbewerb(TDispTeilnehmerForm& Disp, AnzeigeGrid* Grid,
                                     WettbewerbType* WettbewerbPtr) {
  // The same lookup as for the question, so both concern the same pilot as long as cursor and row
  // are unchanged.
  TeilnehmerType* t = TeilnehmerDerCursorZeile(Disp, Grid, WettbewerbPtr);
  if (!t) return false;
  const int row = Grid->Row();
  TDataTeilnehmerForm::TeilnehmerAusschneiden(t);
  // The cells must be empty before the row is read back, or the name still standing there would
  // bring the pilot in again.
  for (int c = std::max(Disp.SpaltenIdx[3], 0); c < Grid->ColCount(); ++c)
    Grid->SetCells(c, row, u16());
  // The result is not needed: cutting the pilot out is already a change.
  AktTeilnehmerDaten(Disp, Grid, row, row, WettbewerbPtr);
  SetWettbewerbModified(WettbewerbPtr);
  TSortDataForm::SortAll(WettbewerbPtr);
  return true;
}

bool EinfuegeTeilnehmerInWettbewerb(AnzeigeGrid* Grid, WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr || !Grid || Grid->Row() < 1) return false;
  // The cursor row says where in the participant list he goes. If the insertion fails, the
  // competition is neither marked nor sorted.
  if (!TDataTeilnehmerForm::TeilnehmerEinfuegen(WettbewerbPtr->TeilnehmerRootPtr,
                                                SORTLIST_TEILNEHMER, Grid->Row()))
    return false;
  SetWettbewerbModified(WettbewerbPtr);
  TSortDataForm::SortAll(WettbewerbPtr);
  return true;
}

// ---------------------------------------------------------------------------
// Pilot register candidates

void DispStammDaten(TDispTeilnehmerForm& Disp, const AnzeigeGrid* TeilnGrid, AnzeigeGrid* StammGrid,
                    WettbewerbType* WettbewerbPtr) {
  if (!StammGrid) return;
  StammGrid->BeginUpdate();
  StringGridClear(StammGrid, 0, 1);
  if (!WettbewerbPtr) {
    StammGrid->EndUpdate();
    return;
  }
  WettbewerbType& w = *WettbewerbPtr;
  Disp.GetSpaltenIdx();
  StringGridFitCol(StammGrid, std::max(Disp.SpaltenIdx[3], Disp.SpaltenIdx[4]));
  const int cursor = TeilnGrid ? BenannteSpalte(Disp, TeilnGrid->Col()) : 0;
  const bool helfer = IstHelferSpalte(cursor);
  u16 filter;
  // What is typed so far in a name or helper cell narrows the list. In other columns the filter
  // stays empty and all candidates are listed.
  if (TeilnGrid && (cursor == 3 || helfer))
    filter = L_STR_Upcase(TeilnGrid->Cells(TeilnGrid->Col(), TeilnGrid->Row()));

  // The walk below goes by name, so the name list is built first if the register has pilots but no
  // such list yet.
  if (w.StammDatenNameRootPtr.empty() && !w.StammDatenRootPtr.empty())
    TSortDataTeilnehmerForm::SortStammDatenNamen(&w, true);
  // Pilots filtered out this time must not keep the row number of an earlier listing.
  for (TeilnehmerType& t : w.StammDatenRootPtr)
    t.ZeilenNr[0] = 0;
  int z = 0;
  InfoTeilnehmerType info;
  for (TeilnehmerType* t = GetFirstTeilnehmer(&w, MASKE_STAMMDATEN | SORT_NAME, info); t;
       t = GetNextTeilnehmer(info)) {
    // A last start five years before the year of the competition still counts, one six years
    // before does not.
    if (t->LetztTeiln.Year + 5 < w.Datum.Year) continue;
    // A pilot already taken over is not offered as a participant again, but he may still be chosen
    // as a helper.
    if (!helfer && t->TeilnehmerAusStammDat) continue;
    const u16 name = NameText(t->Name);
    if (!BeginntMit(L_STR_Upcase(name), filter)) continue;
    ++z;
    t->ZeilenNr[0] = z;
    StringGridFitRow(StammGrid, z);
    StammGrid->SetCells(0, z, L_STR_CnvIntegerToStr(z));
    Disp.StringGridOut(StammGrid, Disp.SpaltenIdx, name, z, 3);
    Disp.StringGridOut(StammGrid, Disp.SpaltenIdx, t->Verein, z, 4);
  }
  // Cuts the grid to the heading, the z candidates and four empty rows.
  StammGrid->SetRowCount(z + 5);
  StammGrid->EndUpdate();
}

// First half of taking a candidate: notes the column and the top candidate, moves the cursor on
// and reads the edited rows. StammdatenVervollstaendigen does the second half. Returns whether
// reading the rows changed data.
bool StammdatenInTeilnehmerfeldUebernehmen(TDispTeilnehmerForm& Disp, AnzeigeGrid* TeilnGrid,
                                           const AnzeigeGrid* StammGrid, bool StammGridSichtbar,
                                           TeilnehmerEditZustand& Zustand, bool Enter,
                                           WettbewerbType* WettbewerbPtr) {
  if (!TeilnGrid) return false;
  Disp.GetSpaltenIdx();
  // -1 means that no choice is pending.
  Zustand.PressedEnterOnTeilnehmerNr = -1;
  const int col = TeilnGrid->Col();
  const int row = TeilnGrid->Row();
  if (StammGridSichtbar && StammGrid) {
    // Holds the grid column in which the choice was made.
    Zustand.PressedEnterOnTeilnehmerNr = col;
    const int b = BenannteSpalte(Disp, col);
    Zustand.PressedEnterOnTeilnehmerName.clear();
    Zustand.PressedEnterOnTeilnehmerVerein.clear();
    if (b == 3 || IstHelferSpalte(b)) {
      // Row 1 is the first candidate that passes the filter.
      Zustand.PressedEnterOnTeilnehmerName = Disp.StringGridIn(StammGrid, Disp.SpaltenIdx, 1, 3);
      Zustand.PressedEnterOnTeilnehmerVerein = Disp.StringGridIn(StammGrid, Disp.SpaltenIdx, 1, 4);
    }
    // With an empty cell the filter lets everybody through, so the top candidate would be just the
    // first of the register and is not taken.
    if (Leer(Zustand.PressedEnterOnTeilnehmerName) || Leer(TeilnGrid->Cells(col, row))) {
      Zustand.PressedEnterOnTeilnehmerName.clear();
      Zustand.PressedEnterOnTeilnehmerVerein.clear();
    }
  }
  const int letzte = TeilnGrid->ColCount() - 1;
  const bool jugend = BenannteSpalte(Disp, col) == 8;
  // Enter in the youth column ends the row early: the cursor goes to the name in the next row, as
  // it does from the last column.
  if (col < letzte && !(Enter && jugend)) {
    TeilnGrid->SetCol(col + 1);
  } else {
    if (Disp.SpaltenIdx[3] >= 0) TeilnGrid->SetCol(Disp.SpaltenIdx[3]);
    // A row is added first when the cursor stands in the last one, so that the next row exists.
    if (row + 1 >= TeilnGrid->RowCount()) TeilnGrid->SetRowCount(row + 2);
    TeilnGrid->SetRow(row + 1);
  }
  if (!WettbewerbPtr) return false;
  // The rows to read come from the edited and held ones, not from the cursor, so it does not
  // matter that it has already moved.
  if (!AktBearbeiteteTeilnehmerDaten(Disp, TeilnGrid, WettbewerbPtr)) return false;
  SetWettbewerbModified(WettbewerbPtr);
  return true;
}

bool StammdatenVervollstaendigen(TDispTeilnehmerForm& Disp, AnzeigeGrid* TeilnGrid,
                                 const AnzeigeGrid* StammGrid, TeilnehmerEditZustand& Zustand,
                                 WettbewerbType* WettbewerbPtr) {
  if (Zustand.PressedEnterOnTeilnehmerNr < 0 || !TeilnGrid || !StammGrid || !WettbewerbPtr)
    return false;
  Disp.GetSpaltenIdx();
  const int spalte = Zustand.PressedEnterOnTeilnehmerNr;
  // Used up before the checks that follow, so a choice that cannot be completed is not tried again
  // later.
  Zustand.PressedEnterOnTeilnehmerNr = -1;
  if (Leer(Disp.StringGridIn(StammGrid, Disp.SpaltenIdx, 1, 3))) return false;
  WettbewerbType& w = *WettbewerbPtr;
  TeilnehmerType* s = nullptr;
  // Finds the pilot by the texts noted from the candidate list; the first one with the same name
  // and club is taken.
  for (TeilnehmerType& x : w.StammDatenRootPtr)
    if (NameText(x.Name) == Zustand.PressedEnterOnTeilnehmerName &&
        x.Verein == Zustand.PressedEnterOnTeilnehmerVerein) {
      s = &x;
      break;
    }
  if (!s) return false;

  auto nameIn = [&](int Row) { return Disp.StringGridIn(TeilnGrid, Disp.SpaltenIdx, Row, 3); };
  // The cursor may have left the row of the choice, so that row is searched upwards. With the
  // cursor in row 8, no names in rows 6 and 7 and the beginning of the pilot's name in row 5, the
  // loop stops at 6 and the step after it gives 5. If the row above the cursor has a name, the
  // cursor row itself is used.
  int b = TeilnGrid->Row();
  const int start = b;
  while (b > 1 && Leer(nameIn(b - 1)))
    --b;
  if (b != start && b > 1 &&
      BeginntMit(L_STR_Upcase(NameText(s->Name)), L_STR_Upcase(L_STR_Unblank(nameIn(b - 1)))))
    --b;

  const int benannt = BenannteSpalte(Disp, spalte);
  auto out = [&](int Spalte, const u16& Text) {
    Disp.StringGridOut(TeilnGrid, Disp.SpaltenIdx, Text, b, Spalte);
  };
  // The data is written into the cells as if typed, and AktTeilnehmerDaten below makes the
  // participant from them. So a pilot from the register passes the same check for name clashes as
  // a typed one.
  if (benannt == 3) {
    out(3, NameText(s->Name));
    out(4, s->Verein);
    out(12, s->Land.Bezirk);
    out(11, s->Land.Bundesland);
    out(10, s->Land.Nation);
    for (int k = 1; k <= 3; ++k) {
      out(4 + k, s->Kanal[k]);
      out(12 + k, NameText(s->Helfer[k]));
    }
    out(8, s->Jugendlich ? u"J" : u" ");
    out(16, s->Modell[1]);
    out(17, s->Modell[2]);
    out(9, s->Verband);
    // Takes him out of the candidates for further participants in DispStammDaten.
    s->TeilnehmerAusStammDat = true;
  } else if (IstHelferSpalte(benannt)) {
    out(benannt, NameText(s->Name));
  } else {
    return false;
  }
  AktTeilnehmerDaten(Disp, TeilnGrid, b, b, WettbewerbPtr);
  SetWettbewerbModified(WettbewerbPtr);
  // After a participant the cursor goes to the name in the next row, ready for the next one; after
  // a helper it stays where it is.
  if (benannt == 3 && TeilnGrid->Row() < TeilnGrid->RowCount() - 1) {
    TeilnGrid->SetRow(TeilnGrid->Row() + 1);
    TeilnGrid->SetCol(Disp.SpaltenIdx[3]);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Team grid

namespace {

// Nr is also the row in the team grid, so this finds the team of a row.
MannschaftType* TeamNr(MannschaftListe& l, int Nr) {
  for (MannschaftType& m : l)
    if (m.Nr == Nr) return &m;
  return nullptr;
}

} // namespace

void InitMannschaftenEditStringGrid(AnzeigeGrid* Grid, const WettbewerbType* WettbewerbPtr) {
  if (!Grid) return;
  Grid->BeginUpdate();
  StringGridClear(Grid, 0, 0);
  Grid->SetColCount(MANNSCHAFT_SPALTEN);
  Grid->SetRowCount(
      WettbewerbPtr
          ? TDataTeilnehmerForm::GetTeilnehmerAnzahl(WettbewerbPtr->StammDatenRootPtr) + 50
          : 50);
  Grid->SetFixedCols(1);
  Grid->SetDefaultRowHeight(GetFontFactor(16));
  Grid->SetColWidth(0, GetFontFactor(24));
  for (int c = 1; c < MANNSCHAFT_SPALTEN; ++c)
    Grid->SetColWidth(c, GetDisplaySizes().Width_Name);
  Grid->SetCells(1, 0, u"Teamname");
  Grid->SetCells(2, 0, u"Pilot/Teamleiter");
  // Member k stands in column k + 1, so the first helper in column 3 is member 2 of the team; the
  // pilot in column 2 is member 1.
  for (int k = 1; k <= 3; ++k)
    Grid->SetCells(2 + k, 0, L_STR_CnvIntegerToStr(k) + u". Helfer/Teilnehmer");
  for (int k = 4; k <= 19; ++k)
    Grid->SetCells(2 + k, 0, L_STR_CnvIntegerToStr(k) + u". Teilnehmer");
  Grid->EndUpdate();
}

void DispMannschaft(AnzeigeGrid* Grid, const WettbewerbType* WettbewerbPtr) {
  if (!Grid) return;
  Grid->BeginUpdate();
  // Every member column: a team that shrank must not leave names behind.
  StringGridClear(Grid, 1, 1);
  for (int r = 1; r < Grid->RowCount(); ++r)
    Grid->SetCells(0, r, L_STR_CnvIntegerToStr(r));
  if (WettbewerbPtr) {
    for (const MannschaftType& m : WettbewerbPtr->MannschaftRootPtr) {
      // Nr is used as a row: 0 would overwrite the heading, and a huge number would blow the grid
      // up to that many rows.
      if (m.Nr < 1 || m.Nr > 100000) continue;
      StringGridFitRow(Grid, m.Nr);
      Grid->SetCells(0, m.Nr, L_STR_CnvIntegerToStr(m.Nr));
      Grid->SetCells(1, m.Nr, m.Name);
      for (int k = 1; k <= MAX_MANNSCHAFT; ++k) {
        const int edv = m.TeilnehmerEdvNr[k];
        // An empty place is skipped but keeps its column, so the members after it do not move up.
        if (edv == 0) continue;
        // The lookup is non-const only because it can create; here it never does.
        TeilnehmerType* t = TDataTeilnehmerForm::GetPtr(
            const_cast<TeilnehmerListe&>(WettbewerbPtr->TeilnehmerRootPtr), edv, false);
        // A member whose participant is gone or has lost his name leaves the cell empty.
        if (t && HatNachname(*t)) Grid->SetCells(k + 1, m.Nr, NameText(t->Name));
      }
    }
  }
  Grid->EndUpdate();
}

// Reads team rows back: an empty row deletes its team, a filled one without a team creates it.
// Returns whether data changed; marking the competition is left to the caller.
bool AktMannschaftDaten(const AnzeigeGrid* Grid, int VonZeile, int BisZeile,
                        WettbewerbType* WettbewerbPtr) {
  if (!Grid || !WettbewerbPtr) return false;
  WettbewerbType& w = *WettbewerbPtr;
  bool geaendert = false;
  const int von = std::max(VonZeile, 1);
  const int bis = std::min(BisZeile, Grid->RowCount() - 1);
  for (int r = von; r <= bis; ++r) {
    bool leer = true;
    for (int c = 1; c < MANNSCHAFT_SPALTEN && leer; ++c)
      leer = Leer(Grid->Cells(c, r));
    MannschaftType* m = TeamNr(w.MannschaftRootPtr, r);
    if (leer) {
      if (m) {
        // The team is gone after this, so m must not be used any more; the loop goes on to the
        // next row.
        w.MannschaftRootPtr.erase(m);
        geaendert = true;
      }
      continue;
    }
    if (!m) {
      auto neu = TDataMannschaftForm::MannschaftNew();
      neu->Nr = r;
      m = w.MannschaftRootPtr.push_front(std::move(neu));
      geaendert = true;
    }
    // Old name and members are kept for the comparison at the end, so that reading an unchanged
    // row reports no change.
    const u16 nameVorher = m->Name;
    const auto mitgliederVorher = m->TeilnehmerEdvNr;
    m->Name = L_STR_Unblank(Grid->Cells(1, r));
    // A row with members only still needs a team name: row 7 becomes "Team 7". The grid shows it
    // with the next fill.
    if (m->Name.empty()) m->Name = u"Team " + L_STR_CnvIntegerToStr(r);
    for (int k = 1; k <= MAX_MANNSCHAFT && k + 1 < MANNSCHAFT_SPALTEN; ++k) {
      // Members are stored by number. A text that matches no participant gives 0, an empty place.
      const u16 zelle = Grid->Cells(k + 1, r);
      TeilnehmerType* t = Leer(zelle)
                              ? nullptr
                              : TDataTeilnehmerForm::GetTeilnehmerName(w.TeilnehmerRootPtr, zelle);
      m->TeilnehmerEdvNr[k] = t ? static_cast<int>(t->EdvNr) : 0;
    }
    geaendert = geaendert || m->Name != nameVorher || !(m->TeilnehmerEdvNr == mitgliederVorher);
  }
  return geaendert;
}

void DispStammDatenMannschaft(const TDispTeilnehmerForm& Disp, const AnzeigeGrid* TeamGrid,
                              AnzeigeGrid* KandidatGrid, WettbewerbType* WettbewerbPtr) {
  if (!KandidatGrid) return;
  KandidatGrid->BeginUpdate();
  StringGridClear(KandidatGrid, 0, 1);
  int z = 0;
  StringGridFitCol(KandidatGrid, std::max(Disp.SpaltenIdx[3], Disp.SpaltenIdx[4]));
  if (WettbewerbPtr) {
    WettbewerbType& w = *WettbewerbPtr;
    u16 filter;
    // Column 0 holds the row numbers, so its text is no filter.
    if (TeamGrid && TeamGrid->Col() > 0)
      filter = L_STR_Upcase(TeamGrid->Cells(TeamGrid->Col(), TeamGrid->Row()));
    for (const TeilnehmerLinkType& l : w.TeilnehmerNameRootPtr) {
      const TeilnehmerType* t = l.TeilnehmerPtr;
      if (!t || t->EdvNr == 0 || t->EdvNr == -1 || !HatNachname(*t)) continue;
      // Pilots who already belong to a team are not offered.
      if (TDataMannschaftForm::GetMannschaftdesTeilnehmers(w.MannschaftRootPtr, t->EdvNr)) continue;
      const u16 name = NameText(t->Name);
      if (!BeginntMit(L_STR_Upcase(name), filter)) continue;
      ++z;
      StringGridFitRow(KandidatGrid, z);
      KandidatGrid->SetCells(0, z, L_STR_CnvIntegerToStr(z));
      Disp.StringGridOut(KandidatGrid, Disp.SpaltenIdx, name, z, 3);
      Disp.StringGridOut(KandidatGrid, Disp.SpaltenIdx, t->Verein, z, 4);
    }
  }
  KandidatGrid->SetRowCount(z + 5);
  KandidatGrid->EndUpdate();
}

void MannschaftKandidatMerken(const TDispTeilnehmerForm& Disp, const AnzeigeGrid* TeamGrid,
                              const AnzeigeGrid* KandidatGrid, int KandidatZeile,
                              MannschaftEditZustand& Zustand) {
  // Cleared before the checks, so that a refused choice does not leave an earlier one pending.
  Zustand.PressedEnterOnMannschaftNr = -1;
  Zustand.PendingName.clear();
  Zustand.PendingVerein.clear();
  // Columns 0 and 1 hold the number and the name of the team and take no pilot.
  if (!TeamGrid || !KandidatGrid || TeamGrid->Col() <= 1) return;
  const u16 name = Disp.StringGridIn(KandidatGrid, Disp.SpaltenIdx, KandidatZeile, 3);
  if (Leer(name)) return;
  Zustand.PressedEnterOnMannschaftNr = TeamGrid->Col();
  Zustand.PendingName = name;
  Zustand.PendingVerein = Disp.StringGridIn(KandidatGrid, Disp.SpaltenIdx, KandidatZeile, 4);
}

bool MannschaftVervollstaendigen(AnzeigeGrid* TeamGrid, MannschaftEditZustand& Zustand,
                                 WettbewerbType* WettbewerbPtr) {
  const int spalte = Zustand.PressedEnterOnMannschaftNr;
  // The choice is used up here whether or not it can be completed.
  Zustand.PressedEnterOnMannschaftNr = -1;
  if (spalte < 0 || !TeamGrid || !WettbewerbPtr || Zustand.PendingName.empty()) return false;
  for (const TeilnehmerType& t : WettbewerbPtr->TeilnehmerRootPtr)
    if (HatNachname(t) && NameText(t.Name) == Zustand.PendingName &&
        t.Verein == Zustand.PendingVerein) {
      const int row = TeamGrid->Row();
      // The column comes from the noted choice but the row from the cursor, so the cursor must
      // still stand in the row of the team.
      TeamGrid->SetCells(spalte, row, Zustand.PendingName);
      // Reading the row turns the name into the member's number, and creates the team if the row
      // had none.
      AktMannschaftDaten(TeamGrid, row, row, WettbewerbPtr);
      SetWettbewerbModified(WettbewerbPtr);
      return true;
    }
  return false;
}

// Deletes only the team itself. Its texts stay in the grid until the next DispMannschaft; reading
// the row before that would create the team again.
bool EntferneMannschaft(AnzeigeGrid* TeamGrid, WettbewerbType* WettbewerbPtr) {
  if (!TeamGrid || !WettbewerbPtr) return false;
  MannschaftType* m = TeamNr(WettbewerbPtr->MannschaftRootPtr, TeamGrid->Row());
  if (!m) return false;
  WettbewerbPtr->MannschaftRootPtr.erase(m);
  SetWettbewerbModified(WettbewerbPtr);
  return true;
}

} // namespace TeilnehmerGridDaten
