/*
 * Shows one of several competition lists, chosen by sortList_, as a plain table that cannot be
 * edited. Changes only mark the content stale in veraltet_; Fuellen rebuilds it at once if the tab
 * is visible, otherwise when showEvent next brings it up. Fuellen picks the headings, walks the
 * teams or the sorted participants and hands finished texts to the model in a single reset. The
 * model therefore keeps strings of its own and no pointers into the competition.
 */
#include "tabplatzhalter.h"

#include <QAbstractTableModel>
#include <QHeaderView>

#include <vector>

#include "mainwindow.h"
#include "model/datadef.h"
#include "model/datamannschaft.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "scoring/listcursor.h"
#include "scoring/sortdata.h"

// Rows of plain texts under a heading.
class TPlatzhalterTabelle : public QAbstractTableModel {
public:
  using QAbstractTableModel::QAbstractTableModel;

  // A table has no child rows, so a valid parent must give 0, here and in columnCount. The heading
  // is kept apart and not counted.
  int rowCount(const QModelIndex& Parent = {}) const override {
    return Parent.isValid() ? 0 : static_cast<int>(zeilen_.size());
  }
  int columnCount(const QModelIndex& Parent = {}) const override {
    return Parent.isValid() ? 0 : static_cast<int>(kopf_.size());
  }
  QVariant data(const QModelIndex& Index, int Role) const override {
    if (Role != Qt::DisplayRole || !Index.isValid()) return {};
    const QStringList& z = zeilen_[static_cast<std::size_t>(Index.row())];
    // A row may hold fewer texts than there are headings; the missing cells read as empty.
    return Index.column() < z.size() ? z[Index.column()] : QString();
  }
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override {
    if (Role != Qt::DisplayRole) return {};
    if (Orientation == Qt::Horizontal) return Section < kopf_.size() ? kopf_[Section] : QString();
    // Rows are numbered from 1 on screen.
    return Section + 1;
  }

  // The number of columns may change along with the rows, so the whole model is reset. Both
  // assignments have to lie between begin and end, or the view would work with counts that no
  // longer fit.
  void Setzen(QStringList Kopf, std::vector<QStringList> Zeilen) {
    beginResetModel();
    kopf_ = std::move(Kopf);
    zeilen_ = std::move(Zeilen);
    endResetModel();
  }
  const std::vector<QStringList>& Zeilen() const { return zeilen_; }
  const QStringList& Kopf() const { return kopf_; }

private:
  QStringList kopf_;
  std::vector<QStringList> zeilen_;
};

namespace {

QString Q(const u16& s) {
  return QString::fromStdU16String(s);
}

QString Name(const TeilnehmerType* t) {
  return Q(TDataDefForm::CnvNameTypToNameStr(&t->Name, true));
}

// Fixed notation with 0 to 3 decimals, other requests being pulled into that range: 987.5 with 2
// gives "987.50", and a request for 7 decimals is treated as 3.
QString Zahl(double Wert, int Nachkomma) {
  return QString::number(Wert, 'f', std::clamp(Nachkomma, 0, 3));
}

// Looks the team up by the participant's EdvNr on each call; someone without a team gets an empty
// text.
QString TeamName(const WettbewerbType* w, const TeilnehmerType* t) {
  const MannschaftType* m =
      TDataMannschaftForm::GetMannschaftdesTeilnehmers(w->MannschaftRootPtr, t->EdvNr);
  return m ? Q(m->Name) : QString();
}

} // namespace

TTabPlatzhalter::TTabPlatzhalter(int SortList, TMainForm* MainForm, QWidget* Parent)
    : QTableView(Parent), sortList_(SortList), mainForm_(MainForm),
      tabelle_(new TPlatzhalterTabelle(this)) {
  setObjectName(QStringLiteral("TabPlatzhalter%1").arg(SortList));
  setModel(tabelle_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAlternatingRowColors(true);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setStretchLastSection(true);
  // Column widths follow the first rows; measuring thousands would hold up
  // every redisplay.
  horizontalHeader()->setResizeContentsPrecision(50);
}

TTabPlatzhalter::~TTabPlatzhalter() = default;

// Empties the table right away, even when visible, but does not refill it, because the data is
// about to go. The mark makes the next showEvent build it anew; a visible tab waits for ReinitGrid
// or Redisplay.
void TTabPlatzhalter::ColDescrClear() {
  tabelle_->Setzen({}, {});
  veraltet_ = true;
}

void TTabPlatzhalter::ReinitGrid() {
  veraltet_ = true;
  // A hidden tab stays marked, so several changes in a row cost it a single rebuild when it is
  // next shown.
  if (isVisible()) Fuellen();
}

void TTabPlatzhalter::Redisplay() {
  veraltet_ = true;
  if (isVisible()) Fuellen();
}

void TTabPlatzhalter::showEvent(QShowEvent* Event) {
  QTableView::showEvent(Event);
  if (veraltet_) Fuellen();
}

int TTabPlatzhalter::Zeilen() const {
  return tabelle_->rowCount();
}

// A position outside the table gives an invalid index, for which data returns nothing, so the
// result is an empty text.
QString TTabPlatzhalter::Zelle(int Zeile, int Spalte) const {
  return tabelle_->data(tabelle_->index(Zeile, Spalte), Qt::DisplayRole).toString();
}

QString TTabPlatzhalter::Ueberschrift(int Spalte) const {
  return tabelle_->headerData(Spalte, Qt::Horizontal, Qt::DisplayRole).toString();
}

// Works in two passes over sortList_: the first switch sets the headings, the later branches build
// the rows. The order of texts in each row must match its headings, as nothing checks this.
// Without a competition the headings still appear above an empty table.
void TTabPlatzhalter::Fuellen() {
  veraltet_ = false;
  WettbewerbType* w = GetAktWettPtr();
  QStringList kopf;
  std::vector<QStringList> zeilen;
  // Without a main window no one is filtered out and the start list shows teams.
  const bool jugend = mainForm_ ? mainForm_->FilterJugendliche() : true;
  const bool senioren = mainForm_ ? mainForm_->FilterSenioren() : true;
  const bool team = mainForm_ ? mainForm_->TeamInStartList() : true;
  // True means leave out. With jugend off and senioren on, participants marked Jugendlich are
  // skipped and the others stay.
  auto gefiltert = [&](const TeilnehmerType* t) { return t->Jugendlich ? !jugend : !senioren; };
  const int nk = w ? w->AnzNachkomma : 1;

  switch (sortList_) {
  case TAB_TEILNEHMER:
    kopf = {QStringLiteral("Meldung"), QStringLiteral("Startnr."), QStringLiteral("Name"),
            QStringLiteral("Verein"),  QStringLiteral("Kanal"),    QStringLiteral("Jugend")};
    break;
  case TAB_STARTREIHENFOLGE:
    kopf = {QStringLiteral("Durchgang"),
            QStringLiteral("Gruppe"),
            QStringLiteral("Startplatz"),
            QStringLiteral("Name"),
            team ? QStringLiteral("Team") : QStringLiteral("Verein"),
            QStringLiteral("Kanal")};
    break;
  case TAB_MANNSCHAFT:
    kopf = {QStringLiteral("Nr"), QStringLiteral("Team"), QStringLiteral("Mitglieder")};
    break;
  case TAB_WERTUNG:
    kopf = {QStringLiteral("Gruppe"), QStringLiteral("Startplatz"), QStringLiteral("Name"),
            QStringLiteral("Rohpunkte"), QStringLiteral("Punkte")};
    break;
  case TAB_REFLY:
    kopf = {QStringLiteral("Durchgang"), QStringLiteral("Reflygruppe"),
            QStringLiteral("Startplatz"), QStringLiteral("Name"), QStringLiteral("Punkte")};
    break;
  case TAB_ERGEBNIS:
    kopf = {QStringLiteral("Platz"),  QStringLiteral("Name"),      QStringLiteral("Verein"),
            QStringLiteral("Punkte"), QStringLiteral("Streicher"), QStringLiteral("Fly-Off")};
    break;
  default:
    kopf = {QStringLiteral("Teamplatz"), QStringLiteral("Team"), QStringLiteral("Name"),
            QStringLiteral("Punkte")};
    break;
  }

  // Teams are read straight from their list, in its own order; the filter for youths and seniors
  // does not apply here.
  if (w && sortList_ == TAB_MANNSCHAFT) {
    for (const MannschaftType& m : w->MannschaftRootPtr) {
      QStringList mitglieder;
      // Member slots count from 1 up to and including MAX_MANNSCHAFT. A number of 0 or less marks
      // a free slot, and a number for which no participant is found is passed over as well.
      for (int i = 1; i <= MAX_MANNSCHAFT; ++i) {
        if (m.TeilnehmerEdvNr[i] <= 0) continue;
        if (const TeilnehmerType* t =
                TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, m.TeilnehmerEdvNr[i], false))
          mitglieder << Name(t);
      }
      zeilen.push_back({QString::number(m.Nr), Q(m.Name), mitglieder.join(QStringLiteral(", "))});
    }
  } else if (w) {
    // The cursor of the walk: GetFirstTeilnehmer fills it, GetNextTeilnehmer moves it on, and the
    // round, group and link read below belong to the current participant only. It must therefore
    // stay the same object for the whole loop.
    InfoTeilnehmerType info;
    for (TeilnehmerType* t = GetFirstTeilnehmer(w, TSortDataForm::GetSort(w, sortList_), info); t;
         t = GetNextTeilnehmer(info)) {
      if (gefiltert(t)) continue;
      const TeilnehmerLinkType* link = info.TeilnLinkPtr;
      // The cursor's own round comes first, then the one in the link, and 0 if there is neither;
      // the group follows the same order.
      const int dg = info.DurchgangPtr ? info.DurchgangPtr->Nr : (link ? link->DurchgangNr : 0);
      const int gruppe = info.GruppePtr ? info.GruppePtr->GruppeNr : (link ? link->GruppeNr : 0);
      const int platz = link ? link->StartPlatzNr : 0;
      switch (sortList_) {
      case TAB_TEILNEHMER:
        zeilen.push_back({QString::number(t->MeldgNr), QString::number(t->StartNr), Name(t),
                          Q(t->Verein), Q(t->Kanal[1]),
                          t->Jugendlich ? QStringLiteral("J") : QString()});
        break;
      case TAB_STARTREIHENFOLGE:
        zeilen.push_back({Q(TDataWettbewerbForm::GetDurchgangBezeichner(w, dg, false, true)),
                          QString::number(gruppe), QString::number(platz), Name(t),
                          team ? TeamName(w, t) : Q(t->Verein), Q(t->Kanal[1])});
        break;
      case TAB_WERTUNG:
      case TAB_REFLY: {
        // May be null when there is no score. The cells then stay empty, which keeps a missing
        // score apart from a score of 0.
        const WertungType* wert = GetFirstNextWertungPtr(info);
        QStringList z;
        // Both lists share this branch and end up with five columns: the refly list puts the round
        // in front, the score list adds the raw points before the final ones.
        if (sortList_ == TAB_REFLY)
          z << Q(TDataWettbewerbForm::GetDurchgangBezeichner(w, dg, false, true));
        z << QString::number(gruppe) << QString::number(platz) << Name(t);
        if (sortList_ == TAB_WERTUNG) z << (wert ? Zahl(wert->RohPunkte, 2) : QString());
        z << (wert ? Zahl(wert->Punkte, nk) : QString());
        zeilen.push_back(z);
        break;
      }
      case TAB_ERGEBNIS:
        // A place of 0 means none to show and leaves the cell empty, for the overall place as for
        // the fly-off.
        zeilen.push_back({t->PlatzNr > 0 ? QString::number(t->PlatzNr) : QString(), Name(t),
                          Q(t->Verein), Zahl(t->Punkte, nk), Zahl(t->StreicherPunkte, nk),
                          t->PlatzNrFlyOff > 0 ? QString::number(t->PlatzNrFlyOff) : QString()});
        break;
      default:
        zeilen.push_back(
            {t->PlatzTeilnTeamWertung > 0 ? QString::number(t->PlatzTeilnTeamWertung) : QString(),
             TeamName(w, t), Name(t), Zahl(t->Punkte, nk)});
        break;
      }
    }
  }
  tabelle_->Setzen(std::move(kopf), std::move(zeilen));
  // Has to follow the reset, since it measures the new texts; the precision set in the constructor
  // limits how many rows it looks at.
  resizeColumnsToContents();
}
