/*
 * Lays out the columns of the participant lists from one constant table, fills a grid row by row
 * in the order the traversal delivers, and reads typed scores back into the score records.
 * InitTeilnehmer stores a layout in a slot of ColDescr, and DispTeilnehmer then fills the grid of
 * that slot. While filling, it records column numbers in SpaltenNummer and the source of each row
 * in ZeilenHerkunft. HoleReflyEingabe depends on both records to find the right participant and
 * score record, so a list must be filled before its input can be taken.
 */
#include "tables/dispspalten.h"

#include <algorithm>
#include <limits>

#include "foundation/displaysizes.h"
#include "model/datadef.h"
#include "model/datadurchgang.h"
#include "model/datagruppe.h"
#include "model/datamannschaft.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/durchgangstatus.h"
#include "model/eingabe.h"
#include "model/landepunkte.h"
#include "model/listenspalte.h"
#include "model/regel.h"
#include "model/regelalgorithmus.h"
#include "model/wettbewerb.h"
#include "rounds/reflynewround.h"
#include "rounds/strafpunkte.h"
#include "scoring/sortdata.h"

// ---------------------------------------------------------------------------
// MemoryAnzeigeGrid

void MemoryAnzeigeGrid::SetColCount(int count) {
  // Columns that exist before and after keep their width, new ones start at 64. A negative count
  // empties the width list, because a negative size converted to size_t would become huge.
  zellen_.SetColCount(count);
  breiten_.resize(static_cast<std::size_t>(std::max(count, 0)), 64);
}
void MemoryAnzeigeGrid::SetRowCount(int count) {
  zellen_.SetRowCount(count);
}
int MemoryAnzeigeGrid::ColWidth(int Col) const {
  if (Col < 0 || Col >= static_cast<int>(breiten_.size())) return 0;
  return breiten_[static_cast<std::size_t>(Col)];
}
// A column outside the grid is ignored, matching ColWidth, which reports 0 there. The resize
// brings the width list to the grid's column count before the write, so the index is in range even
// if the two sizes differed.
void MemoryAnzeigeGrid::SetColWidth(int Col, int Width) {
  if (Col < 0 || Col >= ColCount()) return;
  breiten_.resize(static_cast<std::size_t>(ColCount()), 64);
  breiten_[static_cast<std::size_t>(Col)] = Width;
}

// ---------------------------------------------------------------------------
// The display-function tables

namespace {

// Marks a column that a list kind does not have. It has to be negative, since 0 is a real
// position, and the code tests for p < 0.
constexpr int X = -1;

// One display function. Breite is a width class that indexes ColWidths, not a width in pixels. K0,
// K1, K3, K4, K5 and K8 give the column's position in the list kind of that number; inside one
// kind a position may occur once only, because FcnVonSpalte searches backwards from position to
// function.
struct FcnZeile {
  ListenSpalte Id;
  int Kopie; // of a column that comes several times, from 1
  const char16_t* Header;
  int Breite;
  int K0, K1, K3, K4, K5, K8;
};

using S = ListenSpalte;

// Width classes: 0 -> 42, 1 -> 72, 2 -> 100, 3 and 13-15 name, 4 and 9 club,
// 5-7 channel, 8 youth flag, 10-12 country, 16-17 model.
constexpr FcnZeile FCN[DISP_ANZ_FCN] = {
    {S::Durchgang, 1, u"Durchg.", 0, X, 0, 0, 0, X, 0},
    {S::Gruppe, 1, u"Gruppe", 0, X, 1, 1, 1, X, 1},
    {S::MeldgNr, 1, u"Meldg.", 0, 0, 2, X, X, X, X},
    {S::StartNr, 1, u"Startnr.", 0, 1, 3, 2, 2, X, 3},
    {S::Platz, 1, u"Platz", 0, X, X, X, X, 0, X},
    {S::JugendPlatz, 1, u"jug.", 0, X, X, X, X, 1, X},
    {S::Ursprung, 1, u"Ursprung", 2, X, X, X, X, X, 2},
    {S::Name, 1, u"Name", 3, 2, 5, 3, 3, 2, 4},
    {S::Verein, 1, u"Verein", 4, 3, 6, 4, 4, 3, 5},
    {S::Kanal, 1, u"Kanal", 5, 4, 7, X, X, X, X},
    {S::Kanal, 2, u"Kanal", 6, 5, 8, X, X, X, X},
    {S::Kanal, 3, u"Kanal", 7, 6, 9, X, X, X, X},
    {S::Helfer, 1, u"Helfer", 13, 12, 10, X, X, X, X},
    {S::Helfer, 2, u"Helfer", 14, 13, 11, X, X, X, X},
    {S::Helfer, 3, u"Helfer", 15, 14, 12, X, X, X, X},
    {S::Modell, 1, u"Modell", 16, 15, X, X, X, X, X},
    {S::Modell, 2, u"Modell", 17, 16, X, X, X, X, X},
    {S::Team, 1, u"Team", 1, X, 13, X, X, X, X},
    {S::Jugendlich, 1, u"jugendlich", 8, 7, 4, X, X, X, X},
    {S::Verband, 1, u"Verband", 9, 8, 14, X, X, X, X},
    {S::Nation, 1, u"Nation", 10, 9, 15, X, X, X, X},
    {S::Bundesland, 1, u"Bundesland", 11, 10, 16, X, X, X, X},
    {S::Bezirk, 1, u"Bezirk", 12, 11, 17, X, X, X, X},
    {S::Landepunkte, 1, u"Landepunkte", 1, X, X, 5, 5, X, 6},
    {S::RohPunkte, 1, u"Rohpunkte", 1, X, X, 6, 6, X, 7},
    {S::Strafpunkte, 1, u"Strafpunkte", 1, X, X, 7, 9, X, 8},
    {S::Eingabe, 1, u"", 1, X, X, 9, 11, X, 10},
    {S::RundenPunkte, 1, u"Ergebnis", 1, X, X, 8, X, X, 9},
    {S::ReflyPunkte, 1, u"Reflight", 1, X, X, X, 7, X, X},
    {S::ErstflugPunkte, 1, u"Vorrunde", 1, X, X, X, 8, X, X},
    {S::VorrundenPunkte, 1, u"Vorrunde", 1, X, X, X, X, 4, X},
    {S::ErstflugErgebnis, 1, u"Ergebnis", 1, X, X, X, 10, X, X},
    {S::FlyOffPunkte, 1, u"Fly-Off", 1, X, X, X, X, 6, X},
    {S::Ergebnis, 1, u"Ergebnis", 9, X, X, X, X, 7, X},
    {S::JugendFlyOffPunkte, 1, u"Jug.FlyOff", 1, X, X, X, X, 5, X},
    {S::Teilwertung, 1, u"Teilw. [%]", 1, X, X, X, X, 8, X},
};

// The display function (from 1) that shows a column's copy.
constexpr int Fcn(ListenSpalte Id, int Kopie = 1) {
  // Table rows count from 0 and function numbers from 1, so 0 is free to mean "not found".
  // Fcn(S::Kanal, 2) finds the row at index 10 and returns 11. Inserting a table row shifts the
  // numbers behind it, which is why callers ask for them here instead of writing them out.
  for (int i = 0; i < DISP_ANZ_FCN; ++i)
    if (FCN[i].Id == Id && FCN[i].Kopie == Kopie) return i + 1;
  return 0;
}

// The views point into string literals, which live as long as the program, so the table may be
// copied freely.
Feld<std::u16string_view, 1, DISP_ANZ_FCN> BaueHeader() {
  Feld<std::u16string_view, 1, DISP_ANZ_FCN> f;
  for (int i = 1; i <= DISP_ANZ_FCN; ++i)
    f[i] = FCN[i - 1].Header;
  return f;
}
Feld<int, 1, DISP_ANZ_FCN> BaueBreiten() {
  Feld<int, 1, DISP_ANZ_FCN> f;
  for (int i = 1; i <= DISP_ANZ_FCN; ++i)
    f[i] = FCN[i - 1].Breite;
  return f;
}
// Turns the named positions of each table row into an array indexed by list kind. Kinds 2, 6 and 7
// have no columns, and in kind 9 a function's position is its own number. The name row, for
// example, becomes 2, 5, -1, 3, 3, 2, -1, -1, 4, 8.
Feld<Feld<int, 0, 9>, 1, DISP_ANZ_FCN> BaueIndex() {
  Feld<Feld<int, 0, 9>, 1, DISP_ANZ_FCN> f;
  for (int i = 1; i <= DISP_ANZ_FCN; ++i) {
    const FcnZeile& z = FCN[i - 1];
    f[i] = Feld<int, 0, 9>{z.K0, z.K1, X, z.K3, z.K4, z.K5, X, X, z.K8, i};
  }
  return f;
}

} // namespace

const Feld<std::u16string_view, 1, DISP_ANZ_FCN> DispHeaderStr = BaueHeader();
const Feld<int, 1, DISP_ANZ_FCN> DispSpaltenFcn = BaueBreiten();
const Feld<Feld<int, 0, 9>, 1, DISP_ANZ_FCN> DispSpaltenIndex = BaueIndex();

// Passes the largest int as upper width, so only the minimum width and the decimals shape the
// text.
u16 GridZahl(double Wert, int MinWidth, int MinDec, int MaxDec) {
  return L_STR_DoubleToStr(Wert, MinWidth, std::numeric_limits<int>::max(), MinDec, MaxDec);
}

// ---------------------------------------------------------------------------

namespace {

// Guards the per-round arrays of a participant: a refly entry may hold a round number that is no
// valid index for Gruppe or Startplatz.
bool IstRundeNr(int r) {
  return r >= 1 && r <= MAX_DURCHGAENGE;
}

bool HatNachname(const TeilnehmerType& t) {
  return !t.Name.NachnameStr.empty();
}

u16 Zahl(int v) {
  return L_STR_CnvIntegerToStr(v);
}

u16 Punkte(double v) {
  return GridZahl(v, 3, 0, 2);
}

u16 RundenPunkte(double v) {
  return GridZahl(v, 7, 0, 2);
}

} // namespace

// Decides how many entry columns there are. EingabeSpalten, EingabeZelle and HoleReflyEingabe all
// derive the order and number of values from this result, so a change here affects display and
// reading alike. Without a competition or rule the default layout is returned.
EingabeLayout GetEingabeLayout(const WettbewerbType* WettbewerbPtr) {
  EingabeLayout l;
  if (!WettbewerbPtr || !WettbewerbPtr->RegelPtr) return l;
  const RegelType& r = *WettbewerbPtr->RegelPtr;
  l.Punktrichter = std::max(TDataWettbewerbForm::GetAnzahlPunktrichter(WettbewerbPtr), 0);
  // Both counts are clamped to the size of the arrays they later index. The judges are then
  // limited by whole division: with sixteen places and 3 values per judge, 16 / 3 allows 5 judges
  // using 15 places, so no judge is stored in part.
  l.ProRichter = std::clamp<int>(r.ParameterPunktr.Anzahl, 0, MAX_REGEL_PUNKTR_WERTE);
  l.ProDurchgang = std::clamp<int>(r.ParameterDurchg.Anzahl, 0, MAX_REGEL_DURCHG_WERTE);
  // A score record holds sixteen per-judge values; judges beyond that have no
  // place to go.
  if (l.ProRichter > 0)
    l.Punktrichter = std::min(l.Punktrichter, MAX_REGEL_PUNKTR_WERTE / l.ProRichter);
  return l;
}

// ---------------------------------------------------------------------------
// Column setup

TDispTeilnehmerForm::TDispTeilnehmerForm() {
  // -1 means that no list of this kind has been filled yet; LetzteEingabeSpalte and
  // HoleReflyEingabe then refuse to work instead of using column 0.
  for (auto& f : SpaltenNummer)
    f.fill(-1);
}

// Empties the columns only. Grid, competition, list kind and widths of the slot stay and must be
// set by the caller.
void TDispTeilnehmerForm::ColDescrClear(int ListIdx) {
  if (!ColDescr.InBereich(ListIdx)) return;
  ColType& c = ColDescr[ListIdx];
  c.Column.fill(ColDescrType{});
  c.FixedCols = 0;
}

// Puts Anzahl copies of the column at Pos behind it. With Pos 4 and Anzahl 2, the old column 5
// moves to 7 and columns 4, 5 and 6 are equal. The loop runs downward so that a column is read
// before it is overwritten. Whatever is pushed past the last place is lost. The copies keep the
// SpaltenFcn of the original, and ColToDispStr counts on that to number them.
void TDispTeilnehmerForm::EinfuegeSpalten(int Pos, int Anzahl, int ListIdx) {
  if (!ColDescr.InBereich(ListIdx) || Pos < 0 || Pos >= DISP_MAX_SPALTEN || Anzahl <= 0) return;
  auto& col = ColDescr[ListIdx].Column;
  const ColDescrType kopie = col[Pos];
  for (int i = DISP_MAX_SPALTEN - 1; i > Pos; --i)
    col[i] = i - Anzahl > Pos ? col[i - Anzahl] : kopie;
}

// Closes the gap by moving the columns behind it to the left and fills the freed places at the end
// with empty descriptions. The loop runs upward for the same reason that EinfuegeSpalten runs
// downward.
void TDispTeilnehmerForm::EntferneSpalten(int Pos, int Anzahl, int ListIdx) {
  if (!ColDescr.InBereich(ListIdx) || Pos < 0 || Pos >= DISP_MAX_SPALTEN || Anzahl <= 0) return;
  auto& col = ColDescr[ListIdx].Column;
  for (int i = Pos; i < DISP_MAX_SPALTEN; ++i)
    col[i] = i + Anzahl < DISP_MAX_SPALTEN ? col[i + Anzahl] : ColDescrType{};
}

namespace {

// The table position of a function in the slot's list kind when the column
// there still shows it; -1 otherwise.
int TabellenPos(const ColType& c, int Fcn) {
  if (c.SortList < 0 || c.SortList > 9) return -1;
  const int p = DispSpaltenIndex[Fcn][c.SortList];
  // A freshly built column has SpaltenFcn equal to its position. Once something further left was
  // inserted or removed, the two differ and the column is no longer found here, so callers must
  // change columns from right to left.
  if (p < 0 || p >= DISP_MAX_SPALTEN || c.Column[p].SpaltenFcn != p) return -1;
  return p;
}

// The youth fly-off rounds are what remains after the preliminary and senior fly-off rounds: 10
// rounds with 6 preliminary and 2 senior ones leave 2. They come last in the round numbering.
int AnzJugendFlyOff(const WettbewerbType* w) {
  return w ? w->AnzDurchgaenge - w->AnzVorrunden - w->AnzSeniorenFlyOff : 0;
}

} // namespace

void TDispTeilnehmerForm::SpalteSpezialBehandlungTeilwertung(int ListIdx) {
  ColType& c = ColDescr[ListIdx];
  const int p = TabellenPos(c, Fcn(S::Teilwertung));
  if (p >= 0 && GetRegelAlgorithmus(c.WettbewerbPtr).Teilwettbewerbe)
    EntferneSpalten(p, 1, ListIdx);
}

namespace {

// Copies of a per-round column: Anzahl columns in all, numbered "1. ", "2. ",
// ... when there is more than one; removed when there are none.
void Vervielfache(TDispTeilnehmerForm& f, int ListIdx, int Fcn, int Anzahl) {
  ColType& c = f.ColDescr[ListIdx];
  const int p = TabellenPos(c, Fcn);
  if (p < 0) return;
  if (Anzahl <= 0) {
    f.EntferneSpalten(p, 1, ListIdx);
    return;
  }
  // Column p itself is the first of the set, so one fewer is inserted. For a single round that
  // makes 0, which EinfuegeSpalten ignores, and the header stays without a number.
  f.EinfuegeSpalten(p, Anzahl - 1, ListIdx);
  if (Anzahl > 1)
    for (int k = 1; k <= Anzahl && p + k - 1 < DISP_MAX_SPALTEN; ++k)
      c.Column[p + k - 1].HeaderStr = Zahl(k) + u". " + c.Column[p + k - 1].HeaderStr;
}

} // namespace

void TDispTeilnehmerForm::SpalteSpezialBehandlungFlyOffErgeb(int ListIdx) {
  const WettbewerbType* w = ColDescr[ListIdx].WettbewerbPtr;
  Vervielfache(*this, ListIdx, Fcn(S::FlyOffPunkte), w ? w->AnzSeniorenFlyOff : 0);
}

void TDispTeilnehmerForm::SpalteSpezialBehandlungJugFlOffErg(int ListIdx) {
  Vervielfache(*this, ListIdx, Fcn(S::JugendFlyOffPunkte),
               AnzJugendFlyOff(ColDescr[ListIdx].WettbewerbPtr));
}

// Like Vervielfache, but the headers come from the round names, so even a single preliminary round
// replaces the table's header.
void TDispTeilnehmerForm::SpalteSpezialBehandlungVorrndErgeb(int ListIdx) {
  ColType& c = ColDescr[ListIdx];
  const int p = TabellenPos(c, Fcn(S::VorrundenPunkte));
  if (p < 0) return;
  const int v = c.WettbewerbPtr ? c.WettbewerbPtr->AnzVorrunden : 0;
  if (v <= 0) {
    EntferneSpalten(p, 1, ListIdx);
    return;
  }
  EinfuegeSpalten(p, v - 1, ListIdx);
  for (int k = 1; k <= v && p + k - 1 < DISP_MAX_SPALTEN; ++k)
    c.Column[p + k - 1].HeaderStr =
        TDataWettbewerbForm::GetDurchgangBezeichner(c.WettbewerbPtr, k, true, false);
}

// One round with penalties is enough to keep the column. The layout therefore depends on entered
// data and can change while the list is open, which SpaltenVeraltet detects.
void TDispTeilnehmerForm::SpalteSpezialBehandlungStrafPunkte(int ListIdx) {
  ColType& c = ColDescr[ListIdx];
  const int p = TabellenPos(c, Fcn(S::Strafpunkte));
  if (p < 0) return;
  bool straf = false;
  if (c.WettbewerbPtr)
    for (const DurchgangType& d : c.WettbewerbPtr->DurchgangRootPtr)
      if (TStrafpunkteForm::GetStrafpunkteInDurchgang(c.WettbewerbPtr, d.Nr)) {
        straf = true;
        break;
      }
  if (!straf) EntferneSpalten(p, 1, ListIdx);
}

void TDispTeilnehmerForm::SpalteSpezialBehandlungLandePunkte(int ListIdx) {
  ColType& c = ColDescr[ListIdx];
  const int p = TabellenPos(c, Fcn(S::Landepunkte));
  if (p < 0) return;
  if (!GetRegelAlgorithmus(c.WettbewerbPtr).LandepunkteSpalte) EntferneSpalten(p, 1, ListIdx);
}

// Channels 2 and 3 go only when no named participant fails the TeilnehmerIs2G4 test; a list
// without named participants loses them too. Lists that lack one of the three channel columns are
// left alone.
void TDispTeilnehmerForm::SpalteSpezialBehandlungKanalDisply(int ListIdx) {
  ColType& c = ColDescr[ListIdx];
  const int p1 = TabellenPos(c, Fcn(S::Kanal, 1));
  const int p2 = TabellenPos(c, Fcn(S::Kanal, 2));
  const int p3 = TabellenPos(c, Fcn(S::Kanal, 3));
  if (p1 < 0 || p2 < 0 || p3 < 0 || !c.WettbewerbPtr) return;
  for (const TeilnehmerType& t : c.WettbewerbPtr->TeilnehmerRootPtr)
    if (HatNachname(t) && !TDataTeilnehmerForm::TeilnehmerIs2G4(&t)) return;
  // The third channel must go first. Removing p2 first would move channel 3 to p2, and p3 would
  // then hit the column behind the channels.
  EntferneSpalten(p3, 1, ListIdx);
  EntferneSpalten(p2, 1, ListIdx);
}

// Writes the full set of table columns for the list kind, before any adaptation to the
// competition. The grid pointer of the slot is not touched. For a list kind outside 0 to 9 the
// columns stay empty.
void TDispTeilnehmerForm::ErzeugeSpalten(ColType& c, WettbewerbType* WettbewerbPtr,
                                         bool FlagWritable, int SortList) {
  c.Column.fill(ColDescrType{});
  c.WettbewerbPtr = WettbewerbPtr;
  c.SortList = SortList;
  c.FlagWritable = FlagWritable;
  const DisplaySizes& s = GetDisplaySizes();
  const int w42 = GetFontFactor(42), w72 = GetFontFactor(72), w100 = GetFontFactor(100);
  // The order must follow the width classes of the table: class 8 picks the youth flag's width,
  // class 9, used by the total result, picks the club width.
  c.ColWidths = Feld<int, 0, DISP_ANZ_BREITEN - 1>{w42,
                                                   w72,
                                                   w100,
                                                   s.Width_Name,
                                                   s.Width_Verein,
                                                   s.Width_Kanal,
                                                   s.Width_Kanal,
                                                   s.Width_Kanal,
                                                   s.Width_Jugendlich,
                                                   s.Width_Verein,
                                                   s.Width_Land,
                                                   s.Width_Land,
                                                   s.Width_Land,
                                                   s.Width_Name,
                                                   s.Width_Name,
                                                   s.Width_Name,
                                                   s.Width_Modell,
                                                   s.Width_Modell};
  if (SortList < 0 || SortList > 9) return;
  for (int i = 1; i <= DISP_ANZ_FCN; ++i) {
    const int p = DispSpaltenIndex[i][SortList];
    if (p < 0 || p >= DISP_MAX_SPALTEN) continue;
    ColDescrType& d = c.Column[p];
    // SpaltenFcn holds the table position, not the function number. It stays with the column when
    // the column is moved and so serves as its identity within the list kind; FcnVonSpalte
    // translates it back. FcnNr receives the width class.
    d.SpaltenFcn = p;
    d.FcnNr = DispSpaltenFcn[i];
    d.HeaderStr = u16(DispHeaderStr[i]);
    d.ColWidth = c.ColWidths[d.FcnNr];
  }
}

// Table position of the placeholder that entry columns replace: 9 in kind 3, 11 in kind 4 and 10
// in kind 8. In these three kinds it is the highest position, so the numbers from there upward are
// free to identify the entry columns.
int TDispTeilnehmerForm::EingabeAnkerId(int SortList) const {
  if (SortList < 0 || SortList > 9) return -1;
  return DispSpaltenIndex[Fcn(S::Eingabe)][SortList];
}

// Replaces the placeholder by one column per value, first judge by judge, then the values of the
// round. In kind 3 with 2 judges, 3 values each and 1 round value, the columns get the ids 9 to 14
// and 15. They are written over what follows, not inserted, which works because the placeholder is
// the last column in kinds 3, 4 and 8.
void TDispTeilnehmerForm::EingabeSpalten(ColType& c) {
  const int anker = EingabeAnkerId(c.SortList);
  if (anker < 0) return;
  int pos = -1;
  // The placeholder is searched by id, since removed columns may have moved it: without penalties
  // and landing points, id 9 stands at position 7.
  for (int i = 0; i < DISP_MAX_SPALTEN; ++i)
    if (c.Column[i].SpaltenFcn == anker) {
      pos = i;
      break;
    }
  if (pos < 0) return;
  // Without a rule there are no entry columns, and the anchor goes too.
  c.Column[pos] = ColDescrType{};
  if (!c.WettbewerbPtr || !c.WettbewerbPtr->RegelPtr) return;
  const RegelType& r = *c.WettbewerbPtr->RegelPtr;
  const EingabeLayout l = GetEingabeLayout(c.WettbewerbPtr);
  int id = anker;
  auto neu = [&](const u16& Header) {
    // Values that find no place are dropped without a column, so the grid may show fewer entry
    // columns than the layout counts.
    if (pos >= DISP_MAX_SPALTEN) return;
    c.Column[pos++] = ColDescrType{id++, 1, Header, c.ColWidths[1]};
  };
  for (int j = 1; j <= l.Punktrichter; ++j)
    for (int v = 1; v <= l.ProRichter; ++v)
      neu(r.ParameterPunktr.Bezeichner[v]);
  for (int v = 1; v <= l.ProDurchgang; ++v)
    neu(r.ParameterDurchg.Bezeichner[v]);
}

// Calculates a layout without changing the slot for good. The adapting steps work on
// ColDescr[ListIdx], so the layout is built there, copied out, and the former content put back.
// SpaltenVeraltet can therefore call this for a list that is on screen.
ColType TDispTeilnehmerForm::BerechneSpalten(WettbewerbType* WettbewerbPtr, bool FlagWritable,
                                             int ListIdx, int SortList) {
  if (!ColDescr.InBereich(ListIdx)) return {};
  const ColType alt = ColDescr[ListIdx];
  ColType& c = ColDescr[ListIdx];
  ErzeugeSpalten(c, WettbewerbPtr, FlagWritable, SortList);
  // These steps must stay in this order. Each finds its column by its original position, and they
  // run from right to left: in kind 5 the positions are 8, 6, 5, 4, in kind 3 they are 7 and 5. If
  // the preliminary rounds were multiplied first, the fly-off columns would have moved and would
  // be left as they are.
  SpalteSpezialBehandlungTeilwertung(ListIdx);
  SpalteSpezialBehandlungFlyOffErgeb(ListIdx);
  SpalteSpezialBehandlungJugFlOffErg(ListIdx);
  SpalteSpezialBehandlungVorrndErgeb(ListIdx);
  SpalteSpezialBehandlungStrafPunkte(ListIdx);
  SpalteSpezialBehandlungLandePunkte(ListIdx);
  SpalteSpezialBehandlungKanalDisply(ListIdx);
  // The index of the last used column equals the number of columns before it. This must be done
  // while the placeholder is still a single column: in a writable kind 3 list with all columns the
  // result is 9, so columns 0 to 8 are fixed and entry begins at column 9.
  c.FixedCols = 0;
  for (int i = 0; i < DISP_MAX_SPALTEN; ++i)
    if (c.Column[i].SpaltenFcn >= 0) c.FixedCols = i;
  if (FlagWritable) EingabeSpalten(c);
  ColType neu = c;
  c = alt;
  return neu;
}

// Builds the layout anew from the current data and compares the columns. A slot without a
// competition counts as outdated as soon as there is a current one.
bool TDispTeilnehmerForm::SpaltenVeraltet(int ListIdx) {
  if (!ColDescr.InBereich(ListIdx)) return false;
  const ColType& c = ColDescr[ListIdx];
  if (!c.WettbewerbPtr) return GetAktWettPtr() != nullptr;
  const ColType neu = BerechneSpalten(c.WettbewerbPtr, c.FlagWritable, ListIdx, c.SortList);
  return !(neu.Column == c.Column);
}

// Sets up slot and grid but fills in no participants; DispTeilnehmer does that. Without a
// competition the slot keeps its grid and empty columns, and DispTeilnehmer then returns at once.
void TDispTeilnehmerForm::InitTeilnehmer(WettbewerbType* WettbewerbPtr, AnzeigeGrid* StringGridPtr,
                                         bool FlagWritable, int ListIdx, int SortList) {
  if (!ColDescr.InBereich(ListIdx)) return;
  ColDescrClear(ListIdx);
  ColType& c = ColDescr[ListIdx];
  c.StringGridPtr = StringGridPtr;
  if (!WettbewerbPtr) {
    c.WettbewerbPtr = nullptr;
    return;
  }
  AnzeigeGrid* grid = StringGridPtr;
  const ColType neu = BerechneSpalten(WettbewerbPtr, FlagWritable, ListIdx, SortList);
  c = neu;
  // The whole slot was just replaced, so the grid is set again explicitly.
  c.StringGridPtr = grid;
  if (!grid) return;

  int benutzt = 0;
  for (int i = 0; i < DISP_MAX_SPALTEN; ++i)
    if (c.Column[i].SpaltenFcn >= 0) benutzt = i + 1;
  grid->BeginUpdate();
  StringGridClear(grid, 0, 0);
  grid->SetDefaultRowHeight(GetFontFactor(16));
  // Header plus one empty row; DispTeilnehmer lets the grid grow as needed.
  grid->SetRowCount(2);
  grid->SetColCount(std::max(benutzt, 1));
  // Keeps the last used column out of the fixed part, so at least one column can scroll. With a
  // single column this gives 0 fixed ones.
  grid->SetFixedCols(std::min(c.FixedCols, std::max(benutzt - 1, 0)));
  for (int i = 0; i < benutzt; ++i)
    if (c.Column[i].SpaltenFcn >= 0) {
      grid->SetColWidth(i, c.Column[i].ColWidth);
      grid->SetCells(i, 0, c.Column[i].HeaderStr);
    }
  grid->EndUpdate();
}

// ---------------------------------------------------------------------------
// Filling

int TDispTeilnehmerForm::FcnVonSpalte(int SortList, int SpaltenFcn) const {
  // The reverse of DispSpaltenIndex: position 2 in kind 5 gives 8, the name. 0 means that the
  // table has no such column, as for the entry columns behind the placeholder in kinds 3, 4 and 8.
  if (SortList < 0 || SortList > 9 || SpaltenFcn < 0) return 0;
  for (int i = 1; i <= DISP_ANZ_FCN; ++i)
    if (DispSpaltenIndex[i][SortList] == SpaltenFcn) return i;
  return 0;
}

// Each filter lets its age group through when set, so clearing both hides all participants. Rounds
// outside 1 to AnzDurchgaenge are hidden too.
bool TDispTeilnehmerForm::IstTeilnehmerRelevant(const WettbewerbType* WettbewerbPtr,
                                                const TeilnehmerType* Teilnehmer, int SortList,
                                                int GruppeNr, int DurchgangNr) const {
  if (!WettbewerbPtr || !Teilnehmer) return false;
  if (DurchgangNr < 1 || DurchgangNr > WettbewerbPtr->AnzDurchgaenge) return false;
  if (!FilterJugendliche && Teilnehmer->Jugendlich) return false;
  if (!FilterSenioren && !Teilnehmer->Jugendlich) return false;
  const bool flyOff = TDataWettbewerbForm::DurchgangIstFlyOff(WettbewerbPtr, DurchgangNr) > 0 ||
                      TDataWettbewerbForm::DurchgangIstFlyOffJugend(WettbewerbPtr, DurchgangNr) > 0;
  // In a fly-off round only group 1 is shown, except in the results list.
  if (flyOff && SortList != SORTLIST_ERGEBNIS && GruppeNr != 1) return false;
  return true;
}

// Maps a column back to its value by its distance from the placeholder's id. With 2 judges, 3
// values each and 1 round value, distance 4 is WertungPunktr[5], the second judge's second value,
// and distance 6 is WertungDurchg[1]. HoleReflyEingabe must read in the same order.
u16 TDispTeilnehmerForm::EingabeZelle(const ColType& c, int Spalte,
                                      const WertungType* Wertung) const {
  if (!c.FlagWritable || !Wertung || !c.WettbewerbPtr || !c.WettbewerbPtr->RegelPtr) return u16();
  const int offset = c.Column[Spalte].SpaltenFcn - EingabeAnkerId(c.SortList);
  const EingabeLayout l = GetEingabeLayout(c.WettbewerbPtr);
  const int richter = l.Punktrichter * l.ProRichter;
  double wert;
  if (offset >= 0 && offset < richter)
    wert = Wertung->WertungPunktr[offset + 1];
  else if (offset >= richter && offset < richter + l.ProDurchgang)
    wert = Wertung->WertungDurchg[offset - richter + 1];
  else
    return u16();
  // HoleReflyEingabe compares the cell with the result of this same call to recognise an untouched
  // value. If one of the two formats differently, unchanged cells are read back as input.
  return TDataWettbewerbForm::DispAllWertung(c.WettbewerbPtr, c.Column[Spalte].HeaderStr, wert);
}

// A fly-off place hides the preliminary place; a dash stands for neither.
u16 PlatzText(int FlyOffPlatz, int Platz) {
  if (FlyOffPlatz >= 1) return Zahl(FlyOffPlatz);
  if (Platz > 0) return Zahl(Platz);
  return u"-";
}

namespace {

u16 Teamname(const WettbewerbType* w, const TeilnehmerType* t) {
  const MannschaftType* m =
      TDataMannschaftForm::GetMannschaftdesTeilnehmers(w->MannschaftRootPtr, t->EdvNr);
  return m ? m->Name : u16();
}

double Ergebnis(const WertungType* s) {
  return s->Punkte - s->Strafpunkte;
}

} // namespace

// Text of one cell; an empty result leaves the cell blank. e is the round and f the group of the
// row, s the score record found for it, which may be null. Spalte is needed besides Fcn because
// copies of a column share their function.
u16 TDispTeilnehmerForm::ColToDispStr(int ListIdx, int Spalte, int Fcn,
                                      const InfoTeilnehmerType& Info, TeilnehmerType* t,
                                      WertungType* s, int e, int f) const {
  const ColType& c = ColDescr[ListIdx];
  WettbewerbType* w = c.WettbewerbPtr;
  if (!w || !t) return u16();
  const TeilnehmerLinkType* link = Info.TeilnLinkPtr;
  // A missing record counts as one without entries. The cases that return on ohneEintrag can
  // therefore use s afterwards without a test of their own.
  const bool ohneEintrag = !s || TDurchgangStatusForm::OhneEintrag(*s);
  if (Fcn < 1 || Fcn > DISP_ANZ_FCN) return u16();
  const ListenSpalte id = FCN[Fcn - 1].Id;
  const int kopie = FCN[Fcn - 1].Kopie;
  switch (id) {
  case S::Durchgang:
    return Zahl(e);
  case S::Gruppe: {
    const int slot = link ? link->StartPlatzNr : -1;
    if (f > 0 && slot > 0) return Zahl(f) + u" (" + Zahl(slot) + u")";
    return u16();
  }
  case S::MeldgNr:
    return Zahl(t->MeldgNr);
  case S::StartNr:
    return Zahl(t->StartNr);
  case S::Platz:
    return PlatzText(t->PlatzNrFlyOff, t->PlatzNr);
  case S::JugendPlatz:
    return PlatzText(t->PlatzNrFlyOffJugend, t->PlatzNrJugend);
  case S::Ursprung:
    // Looks for the refly entry that brought the participant into this round and group, and shows
    // where he came from. Origin round 2, group 3, slot 4 reads "DG: 2 Grp: 3 (4)".
    for (const ReflyDurchgType& r : t->ReflyDurchg)
      if (r.ZielDurchg == e && r.GruppeNr == f && IstRundeNr(r.UrsprDurchg))
        return u"DG: " + Zahl(r.UrsprDurchg) + u" Grp: " + Zahl(t->Gruppe[r.UrsprDurchg]) + u" (" +
               Zahl(t->Startplatz[r.UrsprDurchg]) + u")";
    return u"DG:- Grp:- (-)";
  case S::Name:
    return TDataDefForm::CnvNameTypToNameStr(&t->Name, true);
  case S::Verein:
    if (c.SortList == SORTLIST_STARTREIHENFOLGE && TeamInStartList) {
      const u16 team = Teamname(w, t);
      return team.empty() ? u"Verein: " + t->Verein : team;
    }
    return t->Verein;
  case S::Kanal:
    return t->Kanal[kopie];
  case S::Helfer:
    return TDataDefForm::CnvNameTypToNameStr(&t->Helfer[kopie], true);
  case S::Modell:
    return t->Modell[kopie];
  case S::Team:
    return Teamname(w, t);
  case S::Jugendlich:
    return t->Jugendlich ? u"J" : u" ";
  case S::Verband:
    return t->Verband;
  case S::Nation:
    return t->Land.Nation;
  case S::Bundesland:
    return t->Land.Bundesland;
  case S::Bezirk:
    return t->Land.Bezirk;
  case S::Landepunkte: {
    if (ohneEintrag) return u16();
    // The round is taken from the record, not from the row, because a refly record carries the
    // number of its origin round, which may differ from the round shown.
    double lp = CalcLandepunkteAusAbstand(w, s, s ? static_cast<int>(s->DurchgangNr) : e);
    // Negative values and tiny remainders become a plain 0.
    if (lp < 0.0005) lp = 0;
    return Punkte(lp);
  }
  case S::RohPunkte:
    return ohneEintrag ? u16() : Punkte(s->RohPunkte);
  case S::Strafpunkte:
    return ohneEintrag ? u16() : Zahl(s->Strafpunkte);
  case S::Eingabe:
    return ohneEintrag ? u16() : EingabeZelle(c, Spalte, s);
  case S::RundenPunkte:
  case S::ReflyPunkte:
    return ohneEintrag ? u16() : Punkte(Ergebnis(s));
  case S::ErstflugPunkte: {
    if (!s) return u16();
    if (s->ReflyVerursacher) return u"Antrag";
    // Order 0 selects the record of the normal flight, not that of a refly; the final false asks
    // for no new record, so displaying a list does not add any.
    const WertungType* n = TDataWertungForm::GetPtr(w->WertungRootPtr, e, t->EdvNr, 0, false);
    return n ? Punkte(Ergebnis(n)) : u16();
  }
  case S::ErstflugErgebnis: {
    const WertungType* n = TDataWertungForm::GetPtr(w->WertungRootPtr, e, t->EdvNr, 0, false);
    return n ? Punkte(n->ErgebnisPunkte - n->Strafpunkte) : u16();
  }
  case S::VorrundenPunkte:
  case S::FlyOffPunkte:
  case S::JugendFlyOffPunkte: {
    // Finds out which copy this is by walking left over columns with the same id. If the fly-off
    // columns are 6 and 7, column 7 is the second copy, and with 6 preliminary rounds it shows
    // round 8. This needs the copies to stay side by side.
    int erste = Spalte;
    while (erste > 0 && c.Column[erste - 1].SpaltenFcn == c.Column[Spalte].SpaltenFcn)
      --erste;
    const int k = Spalte - erste + 1;
    int runde = k;
    if (id == S::FlyOffPunkte) runde = w->AnzVorrunden + k;
    if (id == S::JugendFlyOffPunkte) runde = w->AnzVorrunden + w->AnzSeniorenFlyOff + k;
    DurchgangType* d = TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, runde, false);
    const WertungType* r = d ? TSortDataForm::GetWertungPtr(w, d, t->EdvNr, false) : nullptr;
    // A preliminary round without a record shows zero, a fly-off round shows dashes.
    if (!r) return id == S::VorrundenPunkte ? RundenPunkte(0) : u"     ---";
    if (TDurchgangStatusForm::OhneEintrag(*r)) return u16();
    const double v = r->ErgebnisPunkte - r->Strafpunkte;
    // The mark flags a result whose KannStreicherSein is not set. Minimum width 6 plus the mark
    // equals the width 7 of the unmarked results, so the digits line up.
    if (!r->KannStreicherSein) return u"!" + GridZahl(v, 6, 0, 2);
    return RundenPunkte(v);
  }
  case S::Ergebnis: {
    // Punkte already holds every penalty of the participant.
    u16 text = RundenPunkte(t->Punkte);
    // The senior fly-off sum comes first. The youth sum is appended only when there is more than
    // one youth fly-off round. The blanks are stripped because the parts are padded to a minimum
    // width.
    if (t->PunkteEndrunde > 0)
      return L_STR_Unblank(text) + u"+" + L_STR_Unblank(GridZahl(t->PunkteEndrunde, 3, 0, 2));
    if (AnzJugendFlyOff(w) > 1 && t->PunkteEndrundeJugend > 0)
      return L_STR_Unblank(text) + u"+" + L_STR_Unblank(GridZahl(t->PunkteEndrundeJugend, 3, 0, 2));
    return text;
  }
  case S::Teilwertung:
    return GridZahl(t->ExportPunkte[TDataWettbewerbForm::GetExportPunkteIndex()], 6, 2, 2);
  default:
    return u16();
  }
}

// Refills the whole grid of a slot. A Durchgang of 0 or less goes to the traversal as it is, and
// rows for which the traversal names no round then count as the competition's current round. It
// needs a layout from InitTeilnehmer.
void TDispTeilnehmerForm::DispTeilnehmer(int ListIdx, int Durchgang) {
  if (!ColDescr.InBereich(ListIdx)) return;
  ColType& c = ColDescr[ListIdx];
  WettbewerbType* w = c.WettbewerbPtr;
  AnzeigeGrid* grid = c.StringGridPtr;
  if (!w || !grid || c.SortList < 0 || c.SortList > 9) return;
  const int sl = c.SortList;

  // Rows are only ever added: a row the user just added at the end (Enter in
  // the last row) must survive the refill that follows.
  grid->BeginUpdate();
  StringGridClear(grid, 0, 1);
  StringGridFitRow(grid, 1);
  ListWertung.ClrWertungPtr(sl);
  std::vector<ZeilenHerkunftType>& herkunft = ZeilenHerkunft[ListIdx];
  // Entry 0 stands for the header row, so that the index equals the grid row.
  herkunft.assign(1, ZeilenHerkunftType{});
  // 0 means "not shown"; participants that are filtered out below keep it.
  for (TeilnehmerType& t : w->TeilnehmerRootPtr)
    t.ZeilenNr[sl] = 0;

  // Which function each column shows, and the recorded column numbers.
  Feld<int, 0, DISP_MAX_SPALTEN - 1> fcn;
  const int anker = EingabeAnkerId(sl);
  for (int i = 0; i < DISP_MAX_SPALTEN; ++i) {
    const int id = c.Column[i].SpaltenFcn;
    // In a writable list the ids from the placeholder upward are entry columns. The table knows
    // nothing of the ids behind it, so they must be recognised before FcnVonSpalte is asked. 0
    // marks an unused column.
    fcn[i] = id < 0                                          ? 0
             : (c.FlagWritable && anker >= 0 && id >= anker) ? Fcn(S::Eingabe)
                                                             : FcnVonSpalte(sl, id);
  }
  auto ersteSpalte = [&](int Fcn) {
    for (int i = 0; i < DISP_MAX_SPALTEN; ++i)
      if (fcn[i] == Fcn) return i;
    return -1;
  };
  // The numbers are kept per list kind, not per slot: the list of a kind that was filled last
  // determines them.
  SpaltenNummer[1][sl] = ersteSpalte(Fcn(S::Name));
  SpaltenNummer[2][sl] = ersteSpalte(Fcn(S::Eingabe));
  SpaltenNummer[3][sl] = ersteSpalte(Fcn(S::RohPunkte));
  // The name stands left of all columns that are inserted or removed, so its table position is
  // also its column in the grid.
  const int nameId = DispSpaltenIndex[Fcn(S::Name)][sl];

  const int mode = TSortDataForm::GetSort(w, sl);
  const bool trenner =
      mode == SORT_STARTFOLGE || mode == SORT_CLASSICREFLY || mode == SORT_STARTFOLGE_DG;
  int row = 0;
  int vorDurchg = -1, vorGruppe = -1;
  InfoTeilnehmerType info;
  const int gezeigt = Durchgang > 0 ? Durchgang : w->DurchgangNr;
  for (TeilnehmerType* t = GetFirstTeilnehmer(w, mode, info, Durchgang); t;
       t = GetNextTeilnehmer(info)) {
    TeilnehmerLinkType* link = info.TeilnLinkPtr;
    const int e = info.DurchgangPtr ? info.DurchgangPtr->Nr : gezeigt;
    const int f = info.GruppePtr ? info.GruppePtr->GruppeNr : link ? link->GruppeNr : -1;
    // Without a last name a participant counts as absent.
    if (!HatNachname(*t)) continue;
    if (!IstTeilnehmerRelevant(w, t, sl, f, e)) continue;
    // Leaves one blank row between groups: three participants of group 1 take rows 1 to 3, and
    // group 2 begins at row 5. The comparison uses the last row really shown, so groups that are
    // filtered out completely leave no additional gap.
    if (trenner && vorGruppe > 0 && (f != vorGruppe || e != vorDurchg)) ++row;
    vorGruppe = f;
    vorDurchg = e;
    ++row;
    t->ZeilenNr[sl] = row;
    // Growing to row + 1 also creates default entries for a blank row that was skipped, so index
    // and grid row stay equal.
    herkunft.resize(static_cast<std::size_t>(row) + 1);
    herkunft[static_cast<std::size_t>(row)] = {t->EdvNr, e, f,
                                               info.GruppePtr ? info.GruppePtr->ReflyOrder : 0};
    if (link) {
      link->ColIdx = nameId;
      link->RowIdx = row;
    }
    WertungType* s = GetFirstNextWertungPtr(info);
    ListWertung.AddWertungPtr(sl, row, s);
    for (int i = 0; i < DISP_MAX_SPALTEN; ++i) {
      if (fcn[i] == 0) continue;
      const u16 text = ColToDispStr(ListIdx, i, fcn[i], info, t, s, e, f);
      if (text.empty()) continue;
      // The grid grows only for cells that get text. Empty texts need no write, as the rows were
      // cleared before.
      StringGridFitPos(grid, i, row);
      grid->SetCells(i, row, text);
    }
  }
  grid->EndUpdate();
}

// ---------------------------------------------------------------------------
// Finding columns

int TDispTeilnehmerForm::GetAnySpaltenFromStringGrid(int Fcn, int ListIdx, int SortList) const {
  // Searches by id, so the result is right even after columns were moved or removed. Of several
  // copies the first is returned; -1 means that the list does not show the column.
  if (!ColDescr.InBereich(ListIdx) || Fcn < 1 || Fcn > DISP_ANZ_FCN || SortList < 0 || SortList > 9)
    return -1;
  const int id = DispSpaltenIndex[Fcn][SortList];
  if (id < 0) return -1;
  const ColType& c = ColDescr[ListIdx];
  for (int i = 0; i < DISP_MAX_SPALTEN; ++i)
    if (c.Column[i].SpaltenFcn == id) return i;
  return -1;
}

int TDispTeilnehmerForm::GetTeilnehmerSpaltenFromStringGrid(int ListIdx, int SortList) const {
  return GetAnySpaltenFromStringGrid(Fcn(S::Name), ListIdx, SortList);
}
int TDispTeilnehmerForm::GetVereinSpaltenFromStringGrid(int ListIdx, int SortList) const {
  return GetAnySpaltenFromStringGrid(Fcn(S::Verein), ListIdx, SortList);
}
int TDispTeilnehmerForm::GetKanalSpaltenFromStringGrid(int Nr, int ListIdx, int SortList) const {
  if (Nr < 1 || Nr > 3) return -1;
  return GetAnySpaltenFromStringGrid(Fcn(S::Kanal, Nr), ListIdx, SortList);
}
int TDispTeilnehmerForm::GetHelferSpaltenFromStringGrid(int Nr, int ListIdx, int SortList) const {
  if (Nr < 1 || Nr > 3) return -1;
  return GetAnySpaltenFromStringGrid(Fcn(S::Helfer, Nr), ListIdx, SortList);
}
int TDispTeilnehmerForm::GetModellSpaltenFromStringGrid(int Nr, int ListIdx, int SortList) const {
  if (Nr < 1 || Nr > 2) return -1;
  return GetAnySpaltenFromStringGrid(Fcn(S::Modell, Nr), ListIdx, SortList);
}
int TDispTeilnehmerForm::GetJugendSpaltenFromStringGrid(int ListIdx, int SortList) const {
  return GetAnySpaltenFromStringGrid(Fcn(S::Jugendlich), ListIdx, SortList);
}
int TDispTeilnehmerForm::GetLandSpaltenFromStringGrid(int Nr, int ListIdx, int SortList) const {
  // Nr counts from 0 here, while channels, helpers and models count from 1.
  static constexpr ListenSpalte land[] = {S::Verband, S::Nation, S::Bundesland, S::Bezirk};
  if (Nr < 0 || Nr > 3) return -1;
  return GetAnySpaltenFromStringGrid(Fcn(land[Nr]), ListIdx, SortList);
}

// Notes where the fields of the participant list stand: 3 name, 4 club, 5 to 7 channels, 8 youth
// flag, 9 to 12 association to district, 13 to 15 helpers, 16 and 17 models. These are positions
// of the present layout, so they must be fetched again after the columns change.
void TDispTeilnehmerForm::GetSpaltenIdx() {
  const int li = LISTIDX_TEILNEHMER, sl = SORTLIST_TEILNEHMER;
  SpaltenIdx[3] = GetTeilnehmerSpaltenFromStringGrid(li, sl);
  SpaltenIdx[4] = GetVereinSpaltenFromStringGrid(li, sl);
  for (int k = 1; k <= 3; ++k) {
    SpaltenIdx[4 + k] = GetKanalSpaltenFromStringGrid(k, li, sl);
    SpaltenIdx[12 + k] = GetHelferSpaltenFromStringGrid(k, li, sl);
  }
  SpaltenIdx[8] = GetJugendSpaltenFromStringGrid(li, sl);
  SpaltenIdx[9] = GetLandSpaltenFromStringGrid(0, li, sl);
  SpaltenIdx[10] = GetLandSpaltenFromStringGrid(1, li, sl);
  SpaltenIdx[11] = GetLandSpaltenFromStringGrid(2, li, sl);
  SpaltenIdx[12] = GetLandSpaltenFromStringGrid(3, li, sl);
  SpaltenIdx[16] = GetModellSpaltenFromStringGrid(1, li, sl);
  SpaltenIdx[17] = GetModellSpaltenFromStringGrid(2, li, sl);
}

void TDispTeilnehmerForm::StringGridOut(StringGrid* Grid, const Feld<int, 3, 17>& Idx,
                                        const u16& Text, int ZeilenNr, int SpalteNr) const {
  if (!Grid || !Idx.InBereich(SpalteNr)) return;
  const int col = Idx[SpalteNr];
  // Row 0 is the header. Requiring col >= 1 rejects both the -1 of a missing column and column 0.
  if (ZeilenNr < 1 || ZeilenNr >= Grid->RowCount() || col < 1 || col >= Grid->ColCount()) return;
  Grid->SetCells(col, ZeilenNr, Text);
}

// Returns an empty text for a position outside the grid as well, so the caller cannot tell that
// from an empty cell.
u16 TDispTeilnehmerForm::StringGridIn(const StringGrid* Grid, const Feld<int, 3, 17>& Idx,
                                      int ZeilenNr, int SpalteNr) const {
  if (!Grid || !Idx.InBereich(SpalteNr)) return u16();
  const int col = Idx[SpalteNr];
  if (ZeilenNr < 1 || ZeilenNr >= Grid->RowCount() || col < 1 || col >= Grid->ColCount())
    return u16();
  return Grid->Cells(col, ZeilenNr);
}

// Goes by the displayed name alone: of several participants with the same name text, the first in
// list order is returned.
TeilnehmerType* TDispTeilnehmerForm::GetTeilnehmerPtrFromStringGrid(WettbewerbType* WettbewerbPtr,
                                                                    const StringGrid* Grid,
                                                                    int SortList, int ListIdx,
                                                                    int RowIdx) const {
  if (!WettbewerbPtr || !Grid || RowIdx < 1) return nullptr;
  const int col = GetTeilnehmerSpaltenFromStringGrid(ListIdx, SortList);
  if (col < 0) return nullptr;
  const u16 name = Grid->Cells(col, RowIdx);
  for (TeilnehmerType& t : WettbewerbPtr->TeilnehmerRootPtr)
    if (HatNachname(t) && TDataDefForm::CnvNameTypToNameStr(&t.Name, true) == name) return &t;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Score rows

int TDispTeilnehmerForm::AnzahlEingabeSpalten(const WettbewerbType* WettbewerbPtr) const {
  return GetEingabeLayout(WettbewerbPtr).Anzahl();
}

// First entry column 7 and 7 values give 13. The result is capped because EingabeSpalten stops at
// the last possible column.
int TDispTeilnehmerForm::LetzteEingabeSpalte(const WettbewerbType* WettbewerbPtr,
                                             int SortList) const {
  if (SortList < 0 || SortList > 9) return -1;
  const int erste = SpaltenNummer[2][SortList];
  const int n = AnzahlEingabeSpalten(WettbewerbPtr);
  if (erste < 0 || n <= 0) return -1;
  return std::min(erste + n - 1, DISP_MAX_SPALTEN - 1);
}

// Null stands for a row that was not filled with a participant, such as a blank row or one added
// by the user. The pointer leads into a vector that DispTeilnehmer rebuilds, so it must not be
// kept across a refill.
const ZeilenHerkunftType* TDispTeilnehmerForm::GetZeilenHerkunft(const StringGrid* Grid,
                                                                 int ZeilenNr) const {
  if (!Grid || ZeilenNr < 1) return nullptr;
  for (int i = 1; i <= DISP_MAX_LISTIDX; ++i) {
    if (ColDescr[i].StringGridPtr != Grid) continue;
    const std::vector<ZeilenHerkunftType>& h = ZeilenHerkunft[i];
    if (ZeilenNr >= static_cast<int>(h.size()) || h[static_cast<std::size_t>(ZeilenNr)].EdvNr <= 0)
      return nullptr;
    return &h[static_cast<std::size_t>(ZeilenNr)];
  }
  return nullptr;
}

// Takes the entry cells of one row into the participant's score record. True means that stored
// data changed; false covers both unchanged input and a row that could not be assigned.
bool TDispTeilnehmerForm::HoleReflyEingabe(int ZeilenNr, WettbewerbType* WettbewerbPtr,
                                           int SortList, const StringGrid* Grid) {
  if (!WettbewerbPtr || !Grid || !WettbewerbPtr->RegelPtr || SortList < 0 || SortList > 9)
    return false;
  if (ZeilenNr < 1 || ZeilenNr >= Grid->RowCount()) return false;
  WettbewerbType& w = *WettbewerbPtr;

  int g = -1;
  for (int i = Grid->ColCount() - 1; i >= 0; --i)
    if (Grid->Cells(i, 0) == u"Gruppe") {
      g = L_STR_CnvStrToInteger(Grid->Cells(i, ZeilenNr));
      break;
    }
  const int nameCol = SpaltenNummer[1][SortList];
  const int erste = SpaltenNummer[2][SortList];
  if (nameCol < 0 || erste < 0) return false;
  const u16 n = Grid->Cells(nameCol, ZeilenNr);
  // In the table the club follows the name directly in each list kind that has columns. Moving one
  // of them there would break this lookup.
  const u16 k = Grid->Cells(nameCol + 1, ZeilenNr);
  if (L_STR_Unblank(n).empty()) return false;
  // A filled row goes back to the round it was built from; only a row the
  // engine did not fill falls back to the round shown.
  const ZeilenHerkunftType* herkunft = GetZeilenHerkunft(Grid, ZeilenNr);
  const int d = herkunft ? herkunft->DurchgangNr : w.DurchgangNr;
  if (!IstRundeNr(d)) return false;

  // Name and club must match the cells. For a filled row the EdvNr must match as well, which keeps
  // participants with equal name and club apart.
  TeilnehmerType* t = nullptr;
  for (TeilnehmerType& x : w.TeilnehmerRootPtr)
    if (HatNachname(x) && x.EdvNr != -1 && TDataDefForm::CnvNameTypToNameStr(&x.Name, true) == n &&
        x.Verein == k && (!herkunft || x.EdvNr == herkunft->EdvNr)) {
      t = &x;
      break;
    }
  if (!t) return false;

  const bool klassisch = SortList == SORTLIST_REFLY;
  // For a classic refly row the recorded order takes precedence over the number read from the
  // group cell.
  if (klassisch && herkunft && herkunft->ReflyOrder > 0) g = herkunft->ReflyOrder;
  const int e = klassisch ? 1 : g;
  const int c = TReflyNewRoundForm::TeilnehmerDurchgReflyActive(t, -1, d);
  const EingabeLayout l = GetEingabeLayout(&w);
  const int richter = l.Punktrichter * l.ProRichter;
  // A row without record shows empty entry cells; one with text was typed into.
  auto getippt = [&] {
    for (int i = 0; i < richter + l.ProDurchgang; ++i)
      if (!L_STR_Unblank(Grid->Cells(erste + i, ZeilenNr)).empty()) return true;
    return false;
  };
  // The classic refly grid writes the refly record of the row's refly group.
  const int reflyOrder = klassisch ? std::max(g, 1) : 0;
  // Prefers the record of a refly that leads into round d and group e; otherwise it takes the
  // record of the round itself. With Neu a missing record may be created. A refly record must
  // carry its origin round, so a different number is corrected, and that alone counts as a change.
  auto suche = [&](bool Neu, bool& Geaendert) {
    WertungType* s = nullptr;
    if (e > 0 && c > 0)
      for (const ReflyDurchgType& r : t->ReflyDurchg)
        if (r.ZielDurchg == d && r.GruppeNr == e && IstRundeNr(r.UrsprDurchg)) {
          s = TReflyNewRoundForm::GetWertungDurchgReflyPtr(&w, t, d, e, Neu);
          if (Neu && s && s->DurchgangNr != r.UrsprDurchg) {
            s->DurchgangNr = r.UrsprDurchg;
            Geaendert = true;
          }
          break;
        }
    if (!s) s = TDataWertungForm::GetPtr(w.WertungRootPtr, d, t->EdvNr, reflyOrder, Neu);
    return s;
  };
  bool geaendert = false;
  // Searches first without creating anything; the second search with Neu happens only after
  // getippt has found text.
  WertungType* s = suche(false, geaendert);
  // A row nobody typed into makes no record: looking at a grid, moving the
  // cursor or taking pending input leaves the data as they are.
  if (!s) {
    if (!getippt()) return false;
    s = suche(true, geaendert);
  }
  if (!s) return geaendert;
  // Input is interpreted for the round of the record, which for a refly is the origin round and
  // not d.
  const int r = s->DurchgangNr;

  // A cell that still shows the stored value's own text keeps the value: the
  // text may be rounded or be a marker, and reading it back would change
  // what nobody typed.
  auto nimm = [&](double& Wert, int Col) {
    const u16 text = Grid->Cells(Col, ZeilenNr);
    const u16 kopf = Grid->Cells(Col, 0);
    if (text == TDataWettbewerbForm::DispAllWertung(&w, kopf, Wert)) return;
    // A record without entries shows its cells empty; nothing typed there
    // is no value typed.
    if (L_STR_Unblank(text).empty() && Wert == 0) return;
    const double neu = TDataWettbewerbForm::ParseAllEingabe(&w, r, text, kopf);
    // Typing the stored value again in another notation is no change, so the caller is not told of
    // one.
    if (neu == Wert) return;
    Wert = neu;
    geaendert = true;
  };
  // The columns run on without a break from the first entry column: all values of judge 1, then
  // judge 2, and last those of the round, as EingabeSpalten laid them out.
  int col = erste;
  for (int i = 1; i <= richter; ++i, ++col)
    nimm(s->WertungPunktr[i], col);
  for (int v = 1; v <= l.ProDurchgang; ++v, ++col)
    nimm(s->WertungDurchg[v], col);
  return geaendert;
}

// Takes the input of a range of rows and reports whether any of them changed data. The range is
// cut to the existing rows, without the header; an empty range gives false.
bool TDispTeilnehmerForm::AktReflyDaten(int VonZeileNr, int BisZeileNr, int SortList,
                                        const StringGrid* Grid, WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr || !Grid) return false;
  const int von = std::max(VonZeileNr, 1);
  const int bis = std::min(BisZeileNr, Grid->RowCount() - 1);
  bool geaendert = false;
  // The call must stand left of the "or". The other way round, evaluation would stop after the
  // first change and the remaining rows would not be read.
  for (int z = von; z <= bis; ++z)
    geaendert = HoleReflyEingabe(z, WettbewerbPtr, SortList, Grid) || geaendert;
  return geaendert;
}
