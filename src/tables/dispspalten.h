#pragma once

// The column engine of the display grids: which columns a grid of each list
// kind shows (a fixed table of display functions, one per column and copy it
// can show, named like the printed lists' columns, plus the columns that
// depend on the competition), filling the rows by walking the competition in
// the grid's order, finding columns again by their function, and reading the
// typed score rows back into the score records. It works on the abstract
// AnzeigeGrid, so the desktop grids, the command-line tool and the tests share
// it. The tables sit above scoring, flight order and rounds and use them
// directly; the printed lists, the desktop program and the command-line tool
// build on them.

#include <string_view>
#include <vector>

#include "foundation/l_str.h"
#include "foundation/stringgridutils.h"
#include "model/durchgang.h"
#include "model/liste.h"
#include "model/sortkonstanten.h"
#include "model/teilnehmer.h"
#include "scoring/listcursor.h"

struct WettbewerbType;

// A string grid as the engine drives it: cells plus the fixed columns, the
// column widths, the row height and the cursor. Row 0 holds the headings.
class AnzeigeGrid : public StringGrid {
public:
  // Fixed columns do not scroll and take no cursor.
  virtual int FixedCols() const = 0;
  virtual void SetFixedCols(int count) = 0;
  virtual int ColWidth(int Col) const = 0;
  virtual void SetColWidth(int Col, int Width) = 0;
  virtual void SetDefaultRowHeight(int Height) = 0;
  // The cursor cell.
  virtual int Col() const = 0;
  virtual int Row() const = 0;
  virtual void SetCol(int Col) = 0;
  virtual void SetRow(int Row) = 0;
  // A fill writes many cells; a display may hold back its repaint meanwhile.
  virtual void BeginUpdate() {}
  virtual void EndUpdate() {}
};

// The grid without a screen.
class MemoryAnzeigeGrid : public AnzeigeGrid {
public:
  MemoryAnzeigeGrid() = default;
  MemoryAnzeigeGrid(int colCount, int rowCount) : zellen_(colCount, rowCount) {}

  int ColCount() const override { return zellen_.ColCount(); }
  int RowCount() const override { return zellen_.RowCount(); }
  void SetColCount(int count) override;
  void SetRowCount(int count) override;
  u16 Cells(int Col, int Row) const override { return zellen_.Cells(Col, Row); }
  void SetCells(int Col, int Row, const u16& text) override { zellen_.SetCells(Col, Row, text); }
  int FixedCols() const override { return fixedCols_; }
  void SetFixedCols(int count) override { fixedCols_ = count; }
  int ColWidth(int Col) const override;
  void SetColWidth(int Col, int Width) override;
  void SetDefaultRowHeight(int Height) override { RowHeight = Height; }
  int Col() const override { return col_; }
  int Row() const override { return row_; }
  void SetCol(int Col) override { col_ = Col; }
  void SetRow(int Row) override { row_ = Row; }

  int RowHeight = 0;

private:
  MemoryStringGrid zellen_;
  std::vector<int> breiten_;
  int fixedCols_ = 0;
  int col_ = 0;
  int row_ = 1;
};

inline constexpr int DISP_ANZ_FCN = 36;     // display functions 1..36
inline constexpr int DISP_MAX_SPALTEN = 30; // columns 0..29 of a grid
inline constexpr int DISP_MAX_LISTIDX = 8;  // column descriptions 1..8
inline constexpr int DISP_ANZ_BREITEN = 18; // width classes 0..17

// Engine slots (ListIdx) of the grids.
inline constexpr int LISTIDX_STARTREIHENFOLGE = 2;
inline constexpr int LISTIDX_WERTUNG = 3;
inline constexpr int LISTIDX_TEILNEHMER = 4;
inline constexpr int LISTIDX_ERGEBNIS = 5;
inline constexpr int LISTIDX_REFLY = 6;
inline constexpr int LISTIDX_DURCHGREFLY = 7;
inline constexpr int LISTIDX_DURCHGREFLY_START = 8;

extern const Feld<std::u16string_view, 1, DISP_ANZ_FCN> DispHeaderStr;
extern const Feld<int, 1, DISP_ANZ_FCN> DispSpaltenFcn;
// Column position of each function per list kind (-1: not shown); kind 9 holds
// the function's own number.
extern const Feld<Feld<int, 0, 9>, 1, DISP_ANZ_FCN> DispSpaltenIndex;

struct ColDescrType {
  int SpaltenFcn = -1; // identifier: position of the function in its list kind; -1 unused
  int FcnNr = -1;      // width class; -1 unused
  u16 HeaderStr;
  int ColWidth = 0;
  bool operator==(const ColDescrType&) const = default;
};

struct ColType {
  Feld<ColDescrType, 0, DISP_MAX_SPALTEN - 1> Column;
  Feld<int, 0, DISP_ANZ_BREITEN - 1> ColWidths;
  WettbewerbType* WettbewerbPtr = nullptr;
  AnzeigeGrid* StringGridPtr = nullptr;
  int SortList = 0;
  bool FlagWritable = false;
  int FixedCols = 0;
};

// A row of the participant grid the data could not take: its name is the name
// of another participant, or it holds typed text but no name yet. It is shown
// as typed over every refill until it can be taken, so nothing typed in it is
// lost.
struct OffeneTeilnehmerZeile {
  int Zeile = 0;
  int EdvNr = 0;           // the participant the row showed; 0 for a row typed anew
  Feld<u16, 3, 17> Zellen; // by named column (see SpaltenIdx)
  u16 Name;                // the typed name, empty for a row without name
  int AndereZeile = 0;     // row of the participant who has that name, 0 when not shown
  int AndereStartNr = 0;
  bool Gemeldet = false; // the user was told about the name
};

// What a filled grid row stands for: the pilot, and the round and group the
// fill found him in. The capture writes a typed row back there, whatever
// round the competition shows by then: a list that walks every round (the
// classic refly grid) or a grid not yet refilled after a round switch holds
// rows of other rounds.
struct ZeilenHerkunftType {
  int EdvNr = 0; // 0: the row stands for nobody
  int DurchgangNr = 0;
  int GruppeNr = -1;
  int ReflyOrder = 0;
};

// A participant whose row was renamed to a name another participant has: he
// keeps his name, his row shows it again, and the row is marked with this
// until its name is typed anew.
struct NamensHinweisType {
  int EdvNr = 0;
  u16 Name;            // the name typed and not taken
  int AndereZeile = 0; // row of the participant who has it, 0 when not shown
  int AndereStartNr = 0;
  bool Gemeldet = false; // the user was told
};

class TDispTeilnehmerForm {
public:
  TDispTeilnehmerForm();

  // --- column setup ---
  void InitTeilnehmer(WettbewerbType* WettbewerbPtr, AnzeigeGrid* StringGridPtr, bool FlagWritable,
                      int ListIdx, int SortList);
  void ColDescrClear(int ListIdx);
  void EinfuegeSpalten(int Pos, int Anzahl, int ListIdx);
  void EntferneSpalten(int Pos, int Anzahl, int ListIdx);
  void SpalteSpezialBehandlungTeilwertung(int ListIdx);
  void SpalteSpezialBehandlungFlyOffErgeb(int ListIdx);
  void SpalteSpezialBehandlungJugFlOffErg(int ListIdx);
  void SpalteSpezialBehandlungVorrndErgeb(int ListIdx);
  void SpalteSpezialBehandlungStrafPunkte(int ListIdx);
  void SpalteSpezialBehandlungLandePunkte(int ListIdx);
  void SpalteSpezialBehandlungKanalDisply(int ListIdx);
  // The columns a setup with these arguments would give, without touching the
  // grid; lets a display notice that its layout went out of date.
  ColType BerechneSpalten(WettbewerbType* WettbewerbPtr, bool FlagWritable, int ListIdx,
                          int SortList);
  bool SpaltenVeraltet(int ListIdx);

  // --- filling ---
  // Fills the grid of slot ListIdx as its list shows round Durchgang: 0 for
  // the round the competition shows, as the printed lists' round selection
  // DG_AKTUELL, else that round. The competition's shown round stays as it is.
  void DispTeilnehmer(int ListIdx, int Durchgang = 0);
  bool IstTeilnehmerRelevant(const WettbewerbType* WettbewerbPtr, const TeilnehmerType* Teilnehmer,
                             int SortList, int GruppeNr, int DurchgangNr) const;
  // The text of column Spalte (its display function Fcn) in the row of the
  // cursor position.
  u16 ColToDispStr(int ListIdx, int Spalte, int Fcn, const InfoTeilnehmerType& Info,
                   TeilnehmerType* Teilnehmer, WertungType* Wertung, int DurchgangNr,
                   int GruppeNr) const;

  // --- finding columns ---
  int GetAnySpaltenFromStringGrid(int Fcn, int ListIdx, int SortList) const;
  int GetTeilnehmerSpaltenFromStringGrid(int ListIdx, int SortList) const;
  int GetVereinSpaltenFromStringGrid(int ListIdx, int SortList) const;
  int GetKanalSpaltenFromStringGrid(int Nr, int ListIdx, int SortList) const;
  int GetHelferSpaltenFromStringGrid(int Nr, int ListIdx, int SortList) const;
  int GetModellSpaltenFromStringGrid(int Nr, int ListIdx, int SortList) const;
  int GetJugendSpaltenFromStringGrid(int ListIdx, int SortList) const;
  // Nr 0 association, 1 nation, 2 federal state, 3 district.
  int GetLandSpaltenFromStringGrid(int Nr, int ListIdx, int SortList) const;
  // Refreshes SpaltenIdx from the participant grid's columns.
  void GetSpaltenIdx();

  // Cell of named participant-grid column SpalteNr (3..17) in a row.
  void StringGridOut(StringGrid* Grid, const Feld<int, 3, 17>& Idx, const u16& Text, int ZeilenNr,
                     int SpalteNr) const;
  u16 StringGridIn(const StringGrid* Grid, const Feld<int, 3, 17>& Idx, int ZeilenNr,
                   int SpalteNr) const;
  TeilnehmerType* GetTeilnehmerPtrFromStringGrid(WettbewerbType* WettbewerbPtr,
                                                 const StringGrid* Grid, int SortList, int ListIdx,
                                                 int RowIdx) const;

  // --- score rows ---
  // Takes a typed row into its score record (created when missing). Only
  // cells whose text differs from the display of the stored value are read.
  // True when a stored value changed.
  bool HoleReflyEingabe(int ZeilenNr, WettbewerbType* WettbewerbPtr, int SortList,
                        const StringGrid* StringGridPtr);
  bool AktReflyDaten(int VonZeileNr, int BisZeileNr, int SortList, const StringGrid* StringGridPtr,
                     WettbewerbType* WettbewerbPtr);
  // Number of entry columns of the competition's rule and the last one's grid
  // column (first entry column + count - 1); -1 without entry columns.
  int AnzahlEingabeSpalten(const WettbewerbType* WettbewerbPtr) const;
  // The origin of a row of the grid last filled into Grid; absent when the
  // grid was not filled by this engine or the row is not a pilot's.
  const ZeilenHerkunftType* GetZeilenHerkunft(const StringGrid* Grid, int ZeilenNr) const;
  int LetzteEingabeSpalte(const WettbewerbType* WettbewerbPtr, int SortList) const;

  ColType& Descr(int ListIdx) { return ColDescr[ListIdx]; }
  const ColType& Descr(int ListIdx) const { return ColDescr[ListIdx]; }

  Feld<ColType, 1, DISP_MAX_LISTIDX> ColDescr;
  // Per list kind: grid column of the name (1), the first entry column (2) and
  // the raw points (3), recorded by every fill.
  Feld<Feld<int, 0, 9>, 1, 3> SpaltenNummer;
  // Participant grid: 3 name, 4 club, 5-7 channels, 8 youth, 9 association,
  // 10 nation, 11 federal state, 12 district, 13-15 helpers, 16-17 models.
  Feld<int, 3, 17> SpaltenIdx = Feld<int, 3, 17>::Alle(-1);
  // Participant-grid rows held back from the data, of competition
  // OffeneZeilenWettbewerb.
  std::vector<OffeneTeilnehmerZeile> OffeneZeilen;
  const WettbewerbType* OffeneZeilenWettbewerb = nullptr;
  // Renamings not taken, of the same competition.
  std::vector<NamensHinweisType> NamensHinweise;
  // Participant grid: the rows typed into since they were last taken. Only a
  // grid that reports its edits sets TeilnehmerZeilenVerfolgt; without it
  // every row counts as typed into.
  bool TeilnehmerZeilenVerfolgt = false;
  std::vector<int> BearbeiteteTeilnehmerZeilen;
  // Row maps of the grids (row -> score record), one per list kind.
  TListWertungForm ListWertung;
  // Per engine slot: the origin of each row of the last fill.
  Feld<std::vector<ZeilenHerkunftType>, 1, DISP_MAX_LISTIDX> ZeilenHerkunft;
  // Filters of the main window and its start-list option.
  bool FilterJugendliche = true;
  bool FilterSenioren = true;
  bool TeamInStartList = true;

private:
  void ErzeugeSpalten(ColType& c, WettbewerbType* WettbewerbPtr, bool FlagWritable, int SortList);
  void SpezialSpalten(ColType& c);
  void EingabeSpalten(ColType& c);
  int FcnVonSpalte(int SortList, int SpaltenFcn) const;
  int EingabeAnkerId(int SortList) const;
  u16 EingabeZelle(const ColType& c, int Spalte, const WertungType* Wertung) const;
};

// Entry columns of a rule: judges x per-judge values, then per-round values.
struct EingabeLayout {
  int Punktrichter = 0;
  int ProRichter = 0;
  int ProDurchgang = 0;
  int Anzahl() const { return Punktrichter * ProRichter + ProDurchgang; }
};
EingabeLayout GetEingabeLayout(const WettbewerbType* WettbewerbPtr);

// A number for a grid cell: padded to MinWidth, but never cut to a width
// limit or replaced by an overflow marker, whatever its size.
u16 GridZahl(double Wert, int MinWidth, int MinDec, int MaxDec);

// The place a result list shows: the fly-off place where there is one, else
// the preliminary place, "-" for none.
u16 PlatzText(int FlyOffPlatz, int Platz);
