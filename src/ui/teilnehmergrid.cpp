/*
 * Joins the participant grid and the register list below it to the current competition. Typed text
 * first lives in grid cells; arrow keys, mouse presses, Enter and Tab take it into the participant
 * records, after which the grids are filled again from those records. Enter and Tab can leave a
 * register completion pending in zustand_, which anzeigeTakt finishes later. The competition is
 * fetched afresh in each handler and may be null. Channel counts are rebuilt with the display, and
 * Stil relies on them when it colours the cells.
 */
#include "teilnehmergrid.h"

#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/platform.h"
#include "model/datadef.h"
#include "model/datakanal.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "persistence/wtbzeilen.h"

using namespace TeilnehmerGridDaten;

namespace {

// Progress a competition reaches once participants are entered.
constexpr int STATUS_TEILNEHMER = 30;

bool IstPfeil(int Key) {
  return Key == Qt::Key_Left || Key == Qt::Key_Right || Key == Qt::Key_Up || Key == Qt::Key_Down;
}

} // namespace

TeilnehmerGridWidget::TeilnehmerGridWidget(GridUmgebung& Umgebung, QWidget* parent)
    : GridWidget(Umgebung, parent), grid_(new StringGridView), stamm_(new StringGridView) {
  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(grid_);
  split->addWidget(stamm_);
  split->setStretchFactor(0, 4);
  split->setStretchFactor(1, 1);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(split);

  grid_->SetEditierbar(true);
  stamm_->SetEditierbar(false);
  grid_->TasteGedrueckt = [this](int k, Qt::KeyboardModifiers m) { return TasteGedrueckt(k, m); };
  grid_->NachTaste = [this](int k, Qt::KeyboardModifiers) { NachTaste(k); };
  grid_->TasteLosgelassen = [this](int) {
    // Runs on key release, when the cell already holds the typed text, so the register candidates
    // match what is now in the row.
    DispStammDaten(umg_.Disp, grid_, stamm_, GetAktWettPtr());
    const WettbewerbType* w = GetAktWettPtr();
    emit umg_.teilnehmerVorhanden(w &&
                                  TDataTeilnehmerForm::GetAnzTeilnehmer(w->TeilnehmerRootPtr) > 0);
  };
  grid_->MausGedrueckt = [this](int, int) {
    // Clicking elsewhere ends the typing in a row just as an arrow key does, so typed rows are
    // taken before the release handler below may fill the grid again.
    AlleZeilenNehmen();
    umg_.KanalStatistik();
  };
  grid_->MausLosgelassen = [this](int c, int r) {
    WettbewerbType* w = GetAktWettPtr();
    if (SelectChannel(umg_.Disp, grid_, c, r, w)) {
      NeuAnzeigen();
    }
    DispStammDaten(umg_.Disp, grid_, stamm_, w);
    umg_.KanalStatistik();
  };
  grid_->Stil = [this](int c, int r) { return Stil(c, r); };
  // Only rows typed into are taken back.
  umg_.Disp.TeilnehmerZeilenVerfolgt = true;
  connect(grid_->Modell(), &StringGridModel::zelleBearbeitet, this,
          [this](int, int r) { TeilnehmerZeileBearbeitet(umg_.Disp, r); });
  grid_->Modell()->Hinweis = [this](int, int r) {
    return QString::fromStdU16String(NamenskonfliktHinweis(umg_.Disp, GetAktWettPtr(), r));
  };
}

void TeilnehmerGridWidget::reinit() {
  WettbewerbType* w = GetAktWettPtr();
  // The cursor is saved before the grid is set up anew and put back once the rows are filled, so
  // that the user stays on the same cell.
  const int row = grid_->Row(), col = grid_->Col();
  InitTeilnehmerEditStringGrid(umg_.Disp, w, grid_);
  // The register list shares the participant grid's column positions.
  stamm_->BeginUpdate();
  stamm_->SetColCount(grid_->ColCount());
  // At least two rows: the heading and one row below it.
  stamm_->SetRowCount(std::max(stamm_->RowCount(), 2));
  for (int c = 0; c < grid_->ColCount(); ++c) {
    stamm_->SetColWidth(c, grid_->ColWidth(c));
    stamm_->SetCells(c, 0, grid_->Cells(c, 0));
  }
  stamm_->SetCells(0, 0, u"Nr.");
  stamm_->SetFixedCols(1);
  stamm_->EndUpdate();
  DispTeilnehmerDaten(umg_.Disp, w);
  KanalZaehlen();
  grid_->SetRow(row);
  grid_->SetCol(col);
  DispStammDaten(umg_.Disp, grid_, stamm_, w);
}

void TeilnehmerGridWidget::refresh() {
  WettbewerbType* w = GetAktWettPtr();
  // Refilling rows is enough while the column description belongs to this competition and is up to
  // date. Otherwise cells would be written by the wrong columns, so everything is set up anew.
  if (umg_.Disp.Descr(LISTIDX_TEILNEHMER).WettbewerbPtr != w ||
      umg_.Disp.SpaltenVeraltet(LISTIDX_TEILNEHMER)) {
    reinit();
    return;
  }
  DispTeilnehmerDaten(umg_.Disp, w);
  KanalZaehlen();
  DispStammDaten(umg_.Disp, grid_, stamm_, w);
}

void TeilnehmerGridWidget::NeuAnzeigen() {
  refresh();
  umg_.NeuZeichnen();
}

bool TeilnehmerGridWidget::AlleZeilenNehmen() {
  WettbewerbType* w = GetAktWettPtr();
  // The highest number must be read before the take-back, since AenderungNennen recognises a new
  // pilot by comparing it with the number afterwards.
  const int vorher = w ? TDataTeilnehmerForm::GetMaxEdvNr(w->TeilnehmerRootPtr) : 0;
  const bool geaendert = AktBearbeiteteTeilnehmerDaten(umg_.Disp, grid_, w);
  // Only what changed a participant is a change to save; looking around is not.
  if (geaendert && w) {
    SetWettbewerbModified(w);
    AenderungNennen(vorher);
  }
  KonflikteMelden();
  return geaendert;
}

void TeilnehmerGridWidget::AenderungNennen(int Vorher) {
  WettbewerbType* w = GetAktWettPtr();
  if (!w || !umg_.AenderungBenennen) return;
  // A new pilot gets the next free number.
  const int neu = TDataTeilnehmerForm::GetMaxEdvNr(w->TeilnehmerRootPtr);
  // If the highest number was 12 and is now 13, pilot 13 is looked up and named as added. If it is
  // still 12, an existing pilot was changed and the general text is used. When several pilots were
  // added at once, the one with the highest number is named.
  const TeilnehmerType* t =
      neu > Vorher ? TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, neu, false) : nullptr;
  umg_.AenderungBenennen(t ? u"Teilnehmer hinzugefügt: " + Wtb::NameText(t->Name, true)
                           : u16(u"Teilnehmer geändert"));
}

void TeilnehmerGridWidget::KonflikteMelden() {
  // No message box: it would take the keys typed on. The row is marked, its
  // tooltip and the status bar name the other pilot.
  const WettbewerbType* w = GetAktWettPtr();
  for (int z : NeueNamenskonflikte(umg_.Disp, w)) {
    emit umg_.hinweis(QString::fromStdU16String(NamenskonfliktHinweis(umg_.Disp, w, z)));
    konfliktGemeldet_ = true;
  }
  // Resolved, the notice goes from the status bar as well.
  if (konfliktGemeldet_ && umg_.Disp.OffeneZeilen.empty() && umg_.Disp.NamensHinweise.empty()) {
    // The flag keeps this from clearing status bar texts that did not come from a name conflict:
    // an empty notice is sent once, after the last conflict is gone.
    konfliktGemeldet_ = false;
    emit umg_.hinweis(QString());
  }
  // Stil marks conflict rows by colour, which can change without any cell text changing, so the
  // repaint is requested here.
  grid_->viewport()->update();
}

bool TeilnehmerGridWidget::TasteGedrueckt(int Key, Qt::KeyboardModifiers Mods) {
  WettbewerbType* w = GetAktWettPtr();
  if (Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Tab) {
    // Shift+Tab is left to the grid as a plain cursor move; no typed row is taken here.
    if (Key == Qt::Key_Tab && (Mods & Qt::ShiftModifier)) return false;
    // Enter and Tab take the typed rows back; what the register adds to them
    // follows on the display tick and joins this step.
    const int vorher = w ? TDataTeilnehmerForm::GetMaxEdvNr(w->TeilnehmerRootPtr) : 0;
    if (StammdatenInTeilnehmerfeldUebernehmen(umg_.Disp, grid_, stamm_, stamm_->isVisible(),
                                              zustand_, Key != Qt::Key_Tab, w)) {
      TWettbewerbStatusForm::SetWettbewerbsStatus(w, STATUS_TEILNEHMER, false);
      AenderungNennen(vorher);
    }
    KonflikteMelden();
    NeuAnzeigen();
    umg_.KanalStatistik();
    // True tells the grid not to move the cursor itself, as the take-over has dealt with the key
    // completely.
    return true;
  }
  // Typed rows are taken while the cursor is still on the old row. Returning false lets the grid
  // move, and NachTaste then adjusts the row count and refills for the new position.
  if (IstPfeil(Key)) {
    if (AlleZeilenNehmen())
      TWettbewerbStatusForm::SetWettbewerbsStatus(w, STATUS_TEILNEHMER, false);
    umg_.KanalStatistik();
    return false;
  }
  ZeilenZahlAnpassen(grid_, w, ZeilenArt::Teilnehmer);
  return false;
}

void TeilnehmerGridWidget::NachTaste(int Key) {
  if (IstPfeil(Key)) {
    ZeilenZahlAnpassen(grid_, GetAktWettPtr(), ZeilenArt::Teilnehmer);
    NeuAnzeigen();
  }
}

void TeilnehmerGridWidget::anzeigeTakt() {
  WettbewerbType* w = GetAktWettPtr();
  umg_.Disp.GetSpaltenIdx();
  // A negative number means that no row waits for its completion, so the tick ends without
  // touching the grid.
  if (zustand_.PressedEnterOnTeilnehmerNr < 0) return;
  if (StammdatenVervollstaendigen(umg_.Disp, grid_, stamm_, zustand_, w)) {
    // The row typed a moment ago and its completion are one step.
    if (umg_.AenderungFortsetzen)
      umg_.AenderungFortsetzen(u"Teilnehmer aus den Stammdaten ergänzt");
    KonflikteMelden();
    NeuAnzeigen();
    DispStammDaten(umg_.Disp, grid_, stamm_, w);
  }
  umg_.KanalStatistik();
}

bool TeilnehmerGridWidget::offeneEingabeNehmen() {
  WettbewerbType* w = GetAktWettPtr();
  if (!w) return false;
  // The editor's text must be in its cell first, because the take-back reads the cells and not the
  // editor.
  grid_->EditorUebernehmen();
  if (!AlleZeilenNehmen()) return false;
  TWettbewerbStatusForm::SetWettbewerbsStatus(w, STATUS_TEILNEHMER, false);
  return true;
}

bool TeilnehmerGridWidget::teilnehmerEntfernen() {
  WettbewerbType* w = GetAktWettPtr();
  const u16 frage = EntfernenRueckfrage(umg_.Disp, grid_, w);
  // An empty question means there is nothing to remove at the cursor, so the user is not asked.
  if (frage.empty()) return false;
  if (platform::GetMessages().Question(u"Teilnehmer entfernen", frage, false,
                                       platform::Answer::No) != platform::Answer::Yes)
    return false;
  if (!EntferneTeilnehmerAusWettbewerb(umg_.Disp, grid_, w)) return false;
  emit umg_.zwischenablageGeaendert();
  NeuAnzeigen();
  return true;
}

bool TeilnehmerGridWidget::teilnehmerEinfuegen() {
  if (!EinfuegeTeilnehmerInWettbewerb(grid_, GetAktWettPtr())) return false;
  emit umg_.zwischenablageGeaendert();
  NeuAnzeigen();
  return true;
}

// Counts pilots per active channel, skipping rows without a surname. With three pilots on one
// channel, one on another and five on 2.4 GHz, kanalMax_ is 3, because a 2.4 GHz pilot counts as 1
// and is not entered in the map.
void TeilnehmerGridWidget::KanalZaehlen() {
  kanalNutzung_.clear();
  kanalMax_ = 0;
  const WettbewerbType* w = GetAktWettPtr();
  if (!w) return;
  for (const TeilnehmerType& t : w->TeilnehmerRootPtr) {
    if (t.Name.NachnameStr.empty()) continue;
    const u16 k = L_STR_Unblank(TDataKanalForm::GetKanalTeilnehmer(&t));
    // Every 2.4 GHz pilot has a channel of his own.
    const int n = k == KANAL_2G4 ? 1 : ++kanalNutzung_[k];
    kanalMax_ = std::max(kanalMax_, n);
  }
}

// The checks run in order of precedence and the first that applies returns: name conflict, empty
// cell, column without channel or helper, unknown helper, 2.4 GHz pilot. Channel colours come
// last.
ZellStil TeilnehmerGridWidget::Stil(int Col, int Row) const {
  ZellStil s;
  const TDispTeilnehmerForm& d = umg_.Disp;
  const WettbewerbType* w = GetAktWettPtr();
  if (Row < 1 || !w) return s;
  const u16 text = grid_->Cells(Col, Row);
  if (!NamenskonfliktHinweis(d, w, Row).empty()) {
    s.Hintergrund = QColor(0xFF, 0xD8, 0xA0);
    return s;
  }
  if (Col > 1 && L_STR_Unblank(text).empty()) {
    s.Hintergrund = Qt::white;
    return s;
  }
  int kanal = 0;
  // Finds which of three channel columns Col is: if SpaltenIdx[6] equals Col, kanal becomes 2.
  // Zero means none. Col >= 0 matters because a column that is not shown has a negative index.
  for (int k = 1; k <= 3; ++k)
    if (d.SpaltenIdx[4 + k] == Col && Col >= 0) kanal = k;
  int helfer = 0;
  for (int k = 1; k <= 3; ++k)
    if (d.SpaltenIdx[12 + k] == Col && Col >= 0) helfer = k;
  if (!kanal && !helfer) return s;
  auto* wm = const_cast<WettbewerbType*>(w);
  if (helfer) {
    // A helper whose name matches no participant is shown on grey.
    if (!TDataTeilnehmerForm::GetTeilnehmerName(wm->TeilnehmerRootPtr, text))
      s.Hintergrund = QColor(0xC0, 0xC0, 0xC0);
    return s;
  }
  const TeilnehmerType* t =
      d.GetTeilnehmerPtrFromStringGrid(wm, grid_, SORTLIST_TEILNEHMER, LISTIDX_TEILNEHMER, Row);
  if (!t) return s;
  // Without a second channel column a single one remains, so the text 2,4GHz can stand in place of
  // the channel.
  const bool eineSpalte = d.SpaltenIdx[6] < 0;
  if (eineSpalte && TDataTeilnehmerForm::TeilnehmerIs2G4(t)) {
    s.TextErsetzen = true;
    s.Text = QStringLiteral("2,4GHz");
    s.Zentriert = true;
    s.Hintergrund = Qt::white;
    return s;
  }
  const u16 k = L_STR_Unblank(text);
  // Colours appear once some channel is shared. With counts of 3, 2 and 1, the channel used three
  // times is red, the one used once is green and the one used twice stays plain. A channel missing
  // from the map counts as 0 and is green too, which covers alternatives that no pilot has active.
  if (kanalMax_ > 1 && k != KANAL_2G4) {
    const auto it = kanalNutzung_.find(k);
    const int n = it == kanalNutzung_.end() ? 0 : it->second;
    if (n <= 1) {
      s.Fett = true;
      s.Schrift = QColor(0, 128, 0);
    } else if (n == kanalMax_) {
      s.Fett = true;
      s.Schrift = Qt::red;
    }
  }
  // One column gets a frame when it shows the active channel; with several, the inactive ones are
  // greyed instead.
  if (eineSpalte) {
    if (kanal == t->KanalAktiv) s.Rahmen = Qt::gray;
  } else if (kanal != t->KanalAktiv) {
    s.Hintergrund = QColor(0xDD, 0xDD, 0xDD);
  }
  return s;
}
