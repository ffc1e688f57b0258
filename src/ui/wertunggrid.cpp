/*
 * Connects the score entry grids to the model, covering typing, capture, row changes and cell
 * colours. An edited cell marks its row as open and may store a notice. A key press goes to the
 * shared cursor handling, and the row check runs afterwards. When the cursor has left the last
 * taken row, that row is named for the history, the competition is recalculated and the grid
 * refilled. The tab widgets at the end pass the main window's calls on to one or two such grids,
 * which differ in list index and sort list.
 */
#include "wertunggrid.h"

#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include <utility>

#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/eingabe.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "persistence/wtbzeilen.h"
#include "scoring/sortdata.h"
#include "tables/dispwertung.h"

using WertungGridDaten::Taste;

namespace {

// Qt reports Shift+Tab as Key_Backtab, which gives the same value as Tab here, and the two Enter
// keys also become one. For Andere, TasteGedrueckt returns false and leaves the cursor handling
// untouched.
Taste Uebersetze(int Key) {
  switch (Key) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return Taste::Enter;
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
    return Taste::Tab;
  case Qt::Key_Left:
    return Taste::Links;
  case Qt::Key_Up:
    return Taste::Hoch;
  case Qt::Key_Right:
    return Taste::Rechts;
  case Qt::Key_Down:
    return Taste::Runter;
  default:
    return Taste::Andere;
  }
}

} // namespace

// The grid view and this object get the same parent, which deletes both. The callbacks below
// capture this, so neither may be moved to another owner on its own.
WertungsEingabeGrid::WertungsEingabeGrid(GridUmgebung& Umgebung, int ListIdx, int SortList,
                                         QWidget* parent)
    : QObject(parent), umg_(Umgebung), listIdx_(ListIdx), sortList_(SortList),
      grid_(new StringGridView(parent)) {
  grid_->SetEditierbar(true);
  grid_->TasteGedrueckt = [this](int k, Qt::KeyboardModifiers) { return TasteGedrueckt(k); };
  grid_->NachTaste = [this](int, Qt::KeyboardModifiers) { PruefeZeilenwechsel(); };
  grid_->MausGedrueckt = [this](int c, int r) { MausGedrueckt(c, r); };
  grid_->MausLosgelassen = [this](int, int) { PruefeZeilenwechsel(); };
  grid_->Stil = [this](int c, int r) { return Stil(c, r); };
  grid_->Modell()->Hinweis = [this](int c, int r) {
    return QString::fromStdU16String(LesartHinweis(c, r));
  };
  connect(grid_->Modell(), &StringGridModel::zelleBearbeitet, this,
          [this](int c, int r) { ZelleBearbeitet(c, r); });
}

// Entry columns begin at SpaltenNummer[2][sortList_]; a negative number means the list has none.
// Edits to the left of them, or in a row without a known origin, are ignored.
void WertungsEingabeGrid::ZelleBearbeitet(int Col, int Row) {
  const WettbewerbType* w = GetAktWettPtr();
  const int erste = umg_.Disp.SpaltenNummer[2][sortList_];
  if (!w || erste < 0 || Col < erste) return;
  const ZeilenHerkunftType* h = umg_.Disp.GetZeilenHerkunft(grid_, Row);
  if (!h) return;
  // exchange returns the old flag, so the signal goes out for the first edited cell of a row only,
  // until the row is completed and the flag cleared.
  if (!std::exchange(zeileOffen_, true)) emit umg_.eingabeBegonnen();
  const u16 kopf = grid_->Cells(Col, 0);
  // The key uses the heading's text instead of the column number, and the pilot instead of the
  // grid row, so a notice finds its cell again after sorting or a change of columns.
  const auto schluessel = std::make_tuple(h->EdvNr, h->DurchgangNr, h->ReflyOrder, kopf);
  const u16 hinweis =
      TDataWettbewerbForm::EingabeHinweis(w, h->DurchgangNr, grid_->Cells(Col, Row), kopf);
  if (hinweis.empty()) {
    lesarten_.erase(schluessel);
    return;
  }
  lesarten_[schluessel] = hinweis;
  emit umg_.hinweis(QString::fromStdU16String(hinweis));
}

u16 WertungsEingabeGrid::LesartHinweis(int Col, int Row) const {
  const ZeilenHerkunftType* h = umg_.Disp.GetZeilenHerkunft(grid_, Row);
  if (!h || Col < 0 || Col >= grid_->ColCount()) return u16();
  const auto it = lesarten_.find(
      std::make_tuple(h->EdvNr, h->DurchgangNr, h->ReflyOrder, grid_->Cells(Col, 0)));
  return it == lesarten_.end() ? u16() : it->second;
}

void WertungsEingabeGrid::reinit() {
  WettbewerbType* w = GetAktWettPtr();
  const int row = grid_->Row(), col = grid_->Col();
  // The keys of lesarten_ do not contain the competition. Without clearing them, pilot 5 in round
  // 2 of the next competition would inherit a notice from this one. The last row and the open flag
  // belong to the old competition too.
  if (w != angezeigt_) {
    letzteZeile_ = 1;
    zeileOffen_ = false;
    lesarten_.clear();
  }
  angezeigt_ = w;
  umg_.Disp.InitTeilnehmer(w, grid_, true, listIdx_, sortList_);
  umg_.Disp.DispTeilnehmer(listIdx_);
  grid_->SetRow(row);
  grid_->SetCol(col);
}

// Refilling the rows is enough while the engine slot, this grid and the current competition agree
// and the columns are up to date. Otherwise the grid is set up anew.
void WertungsEingabeGrid::refresh() {
  WettbewerbType* w = GetAktWettPtr();
  if (umg_.Disp.Descr(listIdx_).WettbewerbPtr != w || w != angezeigt_ ||
      umg_.Disp.SpaltenVeraltet(listIdx_)) {
    reinit();
    return;
  }
  umg_.Disp.DispTeilnehmer(listIdx_);
}

bool WertungsEingabeGrid::ZeileErfassen() {
  WettbewerbType* w = GetAktWettPtr();
  const int row = grid_->Row();
  // A typed value is a change to save even before the row is left; the
  // points follow when it is.
  if (!umg_.Disp.AktReflyDaten(row, row, sortList_, grid_, w) || !w) return false;
  SetWettbewerbModified(w);
  Benennen(w, row);
  return true;
}

void WertungsEingabeGrid::Benennen(WettbewerbType* w, int Row) {
  if (!umg_.AenderungBenennen || !w) return;
  const TeilnehmerType* t =
      umg_.Disp.GetTeilnehmerPtrFromStringGrid(w, grid_, sortList_, listIdx_, Row);
  u16 name =
      u"Wertung " + TDataWettbewerbForm::GetDurchgangBezeichner(w, w->DurchgangNr, false, false);
  if (t) name += u": " + Wtb::NameText(t->Name, true);
  umg_.AenderungBenennen(name);
}

bool WertungsEingabeGrid::OffeneEingabeNehmen() {
  // The editor's text is committed before the flag is read and cleared. In the other order, an
  // edit reported by that commit would leave the row marked as open.
  grid_->EditorUebernehmen();
  const bool offen = std::exchange(zeileOffen_, false);
  if (ZeileErfassen()) return true;
  // Enter or the capture tick took the values already: the row is still the
  // change to record, under its own name.
  if (offen) Benennen(GetAktWettPtr(), grid_->Row());
  return offen;
}

bool WertungsEingabeGrid::TasteGedrueckt(int Key) {
  const Taste t = Uebersetze(Key);
  if (t == Taste::Andere) return false;
  return WertungGridDaten::HandleCursorTabEnter(umg_.Disp, t, grid_, sortList_, GetAktWettPtr());
}

bool WertungsEingabeGrid::PruefeZeilenwechsel() {
  WettbewerbType* w = GetAktWettPtr();
  // The row left is the change the recalculation completes.
  const int verlassen = letzteZeile_;
  // The row left was copied above because letzteZeile_ itself goes into this call. The callback
  // clears the flag and names the change before it recalculates.
  const bool gewechselt = WertungGridDaten::PruefeZeilenwechsel(
      umg_.Disp, grid_, sortList_, letzteZeile_, w, [this, w, verlassen] {
        zeileOffen_ = false;
        Benennen(w, verlassen);
        umg_.NeuBerechnen();
      });
  // The refill comes after the recalculation, so the grid shows the new points.
  if (gewechselt) refresh();
  return gewechselt;
}

void WertungsEingabeGrid::ZurErstenZeile() {
  grid_->SetRow(1);
  letzteZeile_ = 1;
  zeileOffen_ = false;
}

void WertungsEingabeGrid::MausGedrueckt(int Col, int Row) {
  WettbewerbType* w = GetAktWettPtr();
  if (!w || Row < 1 || Col < 0) return;
  const int erste = umg_.Disp.SpaltenNummer[2][sortList_];
  // A click in an entry column is meant for typing; only the columns before it can start dragging
  // a pilot, and only in the three flight-order sort modes below.
  if (erste >= 0 && Col >= erste) return;
  const int mode = TSortDataForm::GetSort(w, sortList_);
  if (mode != SORT_STARTFOLGE && mode != SORT_CLASSICREFLY && mode != SORT_STARTFOLGE_DG) return;
  TeilnehmerType* t = umg_.Disp.GetTeilnehmerPtrFromStringGrid(w, grid_, sortList_, listIdx_, Row);
  if (!t) return;
  int runde = L_STR_CnvStrToInteger(grid_->Cells(0, Row));
  // If the first column gives no positive number, the competition's current round is used.
  if (runde <= 0) runde = w->DurchgangNr;
  if (umg_.TeilnehmerZiehenBeginnen) umg_.TeilnehmerZiehenBeginnen(w, t, runde);
}

ZellStil WertungsEingabeGrid::Stil(int Col, int Row) const {
  ZellStil s;
  const int erste = umg_.Disp.SpaltenNummer[2][sortList_];
  if (erste < 0 || Col < erste || Row < 1) return s;
  // A notice takes precedence over the colour for invalid values, so a cell with both gets the
  // notice's colour. Blank cells are not marked as invalid.
  if (!LesartHinweis(Col, Row).empty()) {
    s.Hintergrund = QColor(0xFF, 0xE0, 0x99);
    return s;
  }
  // Values the entry syntax reads as invalid under their heading stand out,
  // as typed and once shown.
  const u16 text = grid_->Cells(Col, Row);
  const WettbewerbType* w = GetAktWettPtr();
  if (!L_STR_Unblank(text).empty() && IstUngueltigerWert(TDataWettbewerbForm::ParseAllEingabe(
                                          w, w ? w->DurchgangNr : 1, text, grid_->Cells(Col, 0))))
    s.Hintergrund = QColor(0xFF, 0xD8, 0xD8);
  return s;
}

// ---------------------------------------------------------------------------

WertungGridWidget::WertungGridWidget(GridUmgebung& Umgebung, QWidget* parent)
    : GridWidget(Umgebung, parent),
      eingabe_(new WertungsEingabeGrid(Umgebung, LISTIDX_WERTUNG, SORTLIST_WERTUNG, this)) {
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(eingabe_->Grid());
}

void WertungGridWidget::reinit() {
  eingabe_->reinit();
}

void WertungGridWidget::refresh() {
  eingabe_->refresh();
}

void WertungGridWidget::ersteZeile() {
  eingabe_->ZurErstenZeile();
}

bool WertungGridWidget::offeneEingabeNehmen() {
  return eingabe_->OffeneEingabeNehmen();
}

bool WertungGridWidget::eingabeOffen() const {
  return eingabe_->EingabeOffen();
}

void WertungGridWidget::erfassungsTakt() {
  // A hidden tab is not captured by the tick; its open row is taken by OffeneEingabeNehmen or when
  // the cursor leaves it.
  if (isVisible()) eingabe_->ZeileErfassen();
}

// ---------------------------------------------------------------------------

ReflyGridWidget::ReflyGridWidget(GridUmgebung& Umgebung, QWidget* parent)
    : GridWidget(Umgebung, parent),
      klassisch_(new WertungsEingabeGrid(Umgebung, LISTIDX_REFLY, SORTLIST_REFLY, this)),
      durchg_(new WertungsEingabeGrid(Umgebung, LISTIDX_DURCHGREFLY, SORTLIST_DURCHGREFLY, this)) {
  auto* split = new QSplitter(Qt::Vertical);
  auto teil = [](const QString& titel, QWidget* grid) {
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(titel));
    l->addWidget(grid);
    return w;
  };
  split->addWidget(teil(QStringLiteral("Klassischer Refly"), klassisch_->Grid()));
  split->addWidget(teil(QStringLiteral("Durchgangsübergreifender Refly"), durchg_->Grid()));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(split);
}

void ReflyGridWidget::reinit() {
  klassisch_->reinit();
  durchg_->reinit();
}

void ReflyGridWidget::refresh() {
  klassisch_->refresh();
  durchg_->refresh();
}

void ReflyGridWidget::ersteZeile() {
  klassisch_->ZurErstenZeile();
  durchg_->ZurErstenZeile();
}

bool ReflyGridWidget::offeneEingabeNehmen() {
  // The first result is stored before the second grid is asked. Joining both calls directly with
  // || would skip the second grid whenever the first one had a change.
  const bool klassisch = klassisch_->OffeneEingabeNehmen();
  return durchg_->OffeneEingabeNehmen() || klassisch;
}

bool ReflyGridWidget::eingabeOffen() const {
  return klassisch_->EingabeOffen() || durchg_->EingabeOffen();
}
