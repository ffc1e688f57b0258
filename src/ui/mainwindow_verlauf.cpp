// The main window's door for changes and its undo and redo: every change
// completes through AenderungAbschliessen, the history records it, and undo
// puts a recorded state in place of the competition the way opening a file
// does, keeping what the director looks at.

#include "mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <utility>

#include "foundation/l_regist.h"
#include "foundation/platform.h"
#include "gridhooks.h"
#include "mainwindow_text.h"
#include "model/datadef.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "stringgridview.h"

namespace {

const std::array<const char16_t*, ANZAHL_TABS> TabName = {
    u"Teilnehmer",       u"Startreihenfolge", u"Teamschutz / Team", u"Wertung",
    u"Flugwiederholung", u"Ergebnis",         u"Teamergebnis"};

// Where a grid's cursor stood, and the pilot on its row by his number: an
// undo may move him to another row, rename him or take him away.
struct GridCursor {
  QPointer<StringGridView> Grid;
  int Col = 0;
  int Row = 0;
  int EdvNr = 0;
  int NameCol = -1; // the column that named him where the row has no known origin
  // Every pilot of the competition the cursor was set in.
  std::shared_ptr<const std::vector<int>> Vorher;
};

// The pilot a row shows: the score and result lists know each row's origin;
// elsewhere his name stands in one of the cells (in NameCol, or searched
// for and then written to *Gefunden).
int PilotDerZeile(const TDispTeilnehmerForm& Disp, WettbewerbType& W, const StringGridView& G,
                  int Row, int NameCol, int* Gefunden = nullptr) {
  if (Row < 1 || Row >= G.RowCount()) return 0;
  if (const ZeilenHerkunftType* h = Disp.GetZeilenHerkunft(&G, Row)) return h->EdvNr;
  for (int c = NameCol >= 0 ? NameCol : 0; c < G.ColCount(); ++c) {
    const u16 text = L_STR_Unblank(G.Cells(c, Row));
    const TeilnehmerType* t =
        text.empty() ? nullptr : TDataTeilnehmerForm::GetTeilnehmerName(W.TeilnehmerRootPtr, text);
    if (t) {
      if (Gefunden) *Gefunden = c;
      return t->EdvNr;
    }
    if (NameCol >= 0) break;
  }
  return 0;
}

GridCursor CursorMerken(const TDispTeilnehmerForm& Disp, WettbewerbType& W, StringGridView& G,
                        std::shared_ptr<const std::vector<int>> Vorher) {
  GridCursor c;
  c.Grid = &G;
  c.Col = G.Col();
  c.Row = G.Row();
  c.EdvNr = PilotDerZeile(Disp, W, G, c.Row, -1, &c.NameCol);
  c.Vorher = std::move(Vorher);
  return c;
}

// The cursor back on the row nearest to where it stood that shows the same
// pilot; without him, on the row where it stood (or the last one). A pilot
// the step brought back who now stands on the cursor's row keeps it there:
// the director sees what came back.
void CursorSetzen(const TDispTeilnehmerForm& Disp, WettbewerbType* W, const GridCursor& C) {
  StringGridView* g = C.Grid;
  if (!g || !W || g->RowCount() <= 0 || g->ColCount() <= 0) return;
  int zeile = std::min(C.Row, g->RowCount() - 1);
  const int dort = PilotDerZeile(Disp, *W, *g, zeile, C.NameCol);
  const bool zurueck =
      dort > 0 && C.Vorher && !std::binary_search(C.Vorher->begin(), C.Vorher->end(), dort);
  const TeilnehmerType* t = C.EdvNr > 0 && !zurueck && dort != C.EdvNr
                                ? TDataTeilnehmerForm::GetPtr(W->TeilnehmerRootPtr, C.EdvNr, false)
                                : nullptr;
  if (t) {
    const u16 name = TDataDefForm::CnvNameTypToNameStr(&t->Name, true);
    auto seine = [&](int r) {
      if (const ZeilenHerkunftType* h = Disp.GetZeilenHerkunft(g, r)) return h->EdvNr == C.EdvNr;
      return C.NameCol >= 0 && L_STR_Unblank(g->Cells(C.NameCol, r)) == name;
    };
    int best = -1;
    for (int r = 1; r < g->RowCount(); ++r)
      if ((best < 0 || std::abs(r - C.Row) < std::abs(best - C.Row)) && seine(r)) best = r;
    if (best >= 0) zeile = best;
  }
  g->SetRow(zeile);
  g->SetCol(std::min(C.Col, g->ColCount() - 1));
}

// The history's memory limit, in MB, in the settings store.
constexpr const char16_t* GRENZE_EINSTELLUNG = u"VerlaufSpeicherMB";
constexpr int GRENZE_MIN_MB = 1;
constexpr int GRENZE_MAX_MB = 4096;
constexpr std::size_t MIB = 1024u * 1024u;

} // namespace

void TMainForm::AenderungAbschliessen(const u16& Name) {
  WettbewerbType* w = GetAktWettPtr();
  if (!w) return;
  SetWettbewerbModified(w);
  aenderungsName_ = Name;
  WettbewerbNeuBerechnen(); // recalculates, redraws and then records the step
}

u16 TMainForm::AllgemeinerAenderungsName() const {
  const int tab = AktuellerTab();
  if (tab < 0 || tab >= ANZAHL_TABS) return u"Änderung";
  return u16(u"Änderung: ") + TabName[static_cast<std::size_t>(tab)];
}

void TMainForm::VerlaufAufnehmen() {
  WettbewerbType* w = GetAktWettPtr();
  u16 name = std::exchange(aenderungsName_, u16());
  const bool fortsetzen = std::exchange(aenderungFortsetzen_, false);
  if (!w || verlaufRuht_) return;
  // Without a starting point the first change would become it and could not
  // be taken back.
  if (Verlauf.Anzahl() == 0) VerlaufBeginnen();
  if (name.empty()) name = AllgemeinerAenderungsName();
  if (Verlauf.Aufnehmen(w, name, fortsetzen)) BearbeitenMenueAktualisieren();
  verlaufGesehen_ = {w, w->AenderungsZaehler};
}

void TMainForm::VerlaufBeginnen() {
  Verlauf.Leeren();
  if (WettbewerbType* w = GetAktWettPtr()) {
    Verlauf.Aufnehmen(w, w->WettbewerbFileNamen[0].empty() ? u"Neuer Wettbewerb"
                                                           : u"Wettbewerb geöffnet");
    if (!w->modified) Verlauf.GespeichertMarkieren();
  }
  BearbeitenMenueAktualisieren();
}

void TMainForm::BearbeitenMenueAktualisieren() {
  if (!RueckgaengigItem) return;
  const bool da = GetAktWettPtr() != nullptr;
  const u16 zurueck = Verlauf.RueckgaengigName();
  const u16 vor = Verlauf.WiederherstellenName();
  RueckgaengigItem->setText(zurueck.empty() || !da
                                ? QStringLiteral("&Rückgängig")
                                : QStringLiteral("&Rückgängig: ") + MenueText(zurueck));
  WiederherstellenItem->setText(vor.empty() || !da
                                    ? QStringLiteral("&Wiederherstellen")
                                    : QStringLiteral("&Wiederherstellen: ") + MenueText(vor));
  SetzeAktiv(RueckgaengigItem, da && (Verlauf.KannRueckgaengig() || EingabeOffen()));
  SetzeAktiv(WiederherstellenItem, da && Verlauf.KannWiederherstellen());
  SetzeAktiv(AenderungsverlaufItem, da && Verlauf.Anzahl() > 0);
}

bool TMainForm::AuslosungLaeuft() const {
  if (Flugreihenfolge.GetProgressStartreihenfolge) {
    int zustand = 0, fortschritt = 0, maximum = 0;
    Flugreihenfolge.GetProgressStartreihenfolge(zustand, fortschritt, maximum);
    if (zustand != 0) return true;
  }
  if (Flugreihenfolge.GetFortschrittTeilnehmerErmitteln) {
    int durchgang = 0, akt = 0, prozent = 0, anzahl = 0;
    Flugreihenfolge.GetFortschrittTeilnehmerErmitteln(durchgang, akt, prozent, anzahl);
    if (akt != 0) return true;
  }
  return false;
}

bool TMainForm::VerlaufBereit() {
  WettbewerbType* w = GetAktWettPtr();
  if (!w) return false;
  QString grund;
  if (AuslosungLaeuft())
    grund = QStringLiteral(
        "Rückgängig ist nicht möglich, solange die Startreihenfolge ermittelt wird.");
  else if (QApplication::activeModalWidget())
    grund = QStringLiteral("Rückgängig ist nicht möglich, solange ein Dialog geöffnet ist.");
  else {
    const TDispTeilnehmerForm& d = GridUmgebung_->Disp;
    if (d.OffeneZeilenWettbewerb == w && !d.OffeneZeilen.empty())
      grund = QStringLiteral("Rückgängig ist nicht möglich, solange in der Teilnehmerliste "
                             "Zeilen ohne gültigen Namen stehen: bitte erst ergänzen oder "
                             "löschen.");
  }
  if (!grund.isEmpty()) {
    statusBar()->showMessage(grund, 10000);
    return false;
  }
  // What is typed but not taken yet is the last change: undo takes it back
  // instead of losing it unseen; so is a change that came without passing a
  // recording point. Taking the state costs as much as a good part of the
  // undo: it is taken only when something was marked changed since.
  OffeneEingabenNehmen();
  if (verlaufGesehen_ != std::pair<const WettbewerbType*, std::uint64_t>{w, w->AenderungsZaehler})
    VerlaufAufnehmen();
  return true;
}

bool TMainForm::Rueckgaengig() {
  if (!VerlaufBereit() || !Verlauf.KannRueckgaengig()) return false;
  if (VerlaufsstandEinsetzen(Verlauf.Rueckgaengig())) return true;
  Verlauf.Wiederherstellen(); // the competition stayed: so does the history
  BearbeitenMenueAktualisieren();
  return false;
}

bool TMainForm::Wiederherstellen() {
  if (!VerlaufBereit() || !Verlauf.KannWiederherstellen()) return false;
  if (VerlaufsstandEinsetzen(Verlauf.Wiederherstellen())) return true;
  Verlauf.Rueckgaengig();
  BearbeitenMenueAktualisieren();
  return false;
}

bool TMainForm::ZuSchrittGehen(std::size_t Index) {
  if (!VerlaufBereit()) return false;
  std::size_t bisher = 0;
  const std::vector<TAenderungsverlauf::Schritt> schritte = Verlauf.Schritte();
  for (std::size_t i = 0; i < schritte.size(); ++i)
    if (schritte[i].Aktuell) bisher = i;
  if (Index == bisher || Index >= schritte.size()) return false;
  if (VerlaufsstandEinsetzen(Verlauf.GeheZu(Index))) return true;
  Verlauf.GeheZu(bisher);
  BearbeitenMenueAktualisieren();
  return false;
}

bool TMainForm::VerlaufsstandEinsetzen(std::optional<std::string> Stand) {
  WettbewerbType* live = GetAktWettPtr();
  if (!Stand || !live) return false;
  u16 fehler;
  std::unique_ptr<WettbewerbType> neu = VerlaufsstandLaden(std::move(*Stand), *live, &fehler);
  if (!neu) {
    platform::GetMessages().Warning(u"Rückgängig",
                                    u"Der frühere Stand kann nicht gelesen werden.\n" + fehler);
    return false;
  }
  // The window stays where the director put it.
  neu->WinPosLeft = x();
  neu->WinPosTop = y();
  neu->WinPosHeight = height();
  neu->WinPosWidth = width();

  // What the director looks at: the tab and, in every grid, the cursor's
  // column and the pilot on its row. A grid an earlier undo left to be built
  // later keeps the cursor it waits for.
  const int tab = AktuellerTab();
  auto vorher = std::make_shared<std::vector<int>>();
  for (const TeilnehmerType& t : live->TeilnehmerRootPtr)
    vorher->push_back(t.EdvNr);
  std::sort(vorher->begin(), vorher->end());
  for (std::size_t i = 0; i < tabInhalt_.size(); ++i) {
    if (!tabInhalt_[i] || gridNachholen_[i]) continue;
    std::vector<GridCursor> cursor;
    for (StringGridView* g : tabInhalt_[i]->findChildren<StringGridView*>())
      cursor.push_back(CursorMerken(GridUmgebung_->Disp, *live, *g, vorher));
    gridNachholen_[i] = [this, i, cursor = std::move(cursor)] {
      for (const GridCursor& c : cursor)
        CursorSetzen(GridUmgebung_->Disp, GetAktWettPtr(), c);
      if (GridWidget* a = Anzeige(static_cast<int>(i))) a->cursorGesetzt();
    };
  }

  // The same swap as opening a file, without the save prompt and keeping
  // the file name.
  verlaufRuht_ = true;
  for (int liste = 1; liste <= DISP_MAX_LISTIDX; ++liste)
    GridUmgebung_->Disp.ColDescrClear(liste);
  Sitzung.Einsetzen(std::move(neu));
  VerlaufsstandEinrichten(tab);
  verlaufRuht_ = false;

  WettbewerbType* w = GetAktWettPtr();
  if (w && !Verlauf.IstGespeicherterStand()) SetWettbewerbModified(w);
  if (w) verlaufGesehen_ = {w, w->AenderungsZaehler};
  RedrawStatusBar();
  BearbeitenMenueAktualisieren();
  return true;
}

void TMainForm::VerlaufsstandEinrichten(int Tab) {
  LetzteZeileWertungsEingabe = 1;
  LetzteZeileReflyEingabe = 1;
  LetzteZeileDurchgReflyEingabe = 1;
  WettbewerbType* w = GetAktWettPtr();
  if (!w) return;
  // The scoring pass ends with the sort of every list: a state read back
  // needs no other.
  DatenNachrechnen();
  SetSortListRadionButton();
  SetDurchgangListRadionButton();
  ModuleEinrichten(*w);
  // The team result tab may have come or gone with the state.
  if (MainTabControl && Tab >= 0 && Tab < MainTabControl->count() &&
      MainTabControl->currentIndex() != Tab)
    MainTabControl->setCurrentIndex(Tab);
  // Every grid shows the competition just released until it is built anew:
  // those of the tab shown now, the rest when they are next drawn. The
  // participant grid's columns tell the team grid where names stand.
  const int tab = AktuellerTab();
  for (int i : {tab == TAB_MANNSCHAFT ? TAB_TEILNEHMER : tab, tab}) {
    GridWidget* a = Anzeige(i);
    auto nachholen = std::exchange(gridNachholen_[static_cast<std::size_t>(i)], {});
    if (!a || !nachholen) continue;
    a->reinit();
    nachholen();
  }
  emit WettbewerbGeaendert();
}

void TMainForm::VerlaufGrenzeLesen() {
  const std::int32_t mb = L_REGIST_GetIntegerValue(GRENZE_EINSTELLUNG, HKEY_CURRENT_USER);
  Verlauf.SetSpeicherGrenze(mb >= GRENZE_MIN_MB && mb <= GRENZE_MAX_MB
                                ? static_cast<std::size_t>(mb) * MIB
                                : TAenderungsverlauf::STANDARD_GRENZE);
}

void TMainForm::VerlaufGrenzeSetzen(int MB) {
  MB = std::clamp(MB, GRENZE_MIN_MB, GRENZE_MAX_MB);
  L_REGIST_SetIntegerValue(GRENZE_EINSTELLUNG, HKEY_CURRENT_USER, MB);
  Verlauf.SetSpeicherGrenze(static_cast<std::size_t>(MB) * MIB);
  BearbeitenMenueAktualisieren();
}

void TMainForm::AenderungsverlaufZeigen() {
  if (!GetAktWettPtr() || Verlauf.Anzahl() == 0) return;
  QDialog dialog(this);
  dialog.setObjectName(QStringLiteral("AenderungsverlaufDialog"));
  dialog.setWindowTitle(QStringLiteral("Änderungsverlauf"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(
      QStringLiteral("Wählen Sie den Stand, zu dem der Wettbewerb zurückkehren soll:"), &dialog));
  auto* liste = new QListWidget(&dialog);
  liste->setObjectName(QStringLiteral("SchrittListe"));
  auto* belegt = new QLabel(&dialog);
  auto fuellen = [this, liste, belegt] {
    liste->clear();
    const std::vector<TAenderungsverlauf::Schritt> schritte = Verlauf.Schritte();
    int aktuell = 0;
    for (std::size_t i = 0; i < schritte.size(); ++i) {
      QString text = Q(schritte[i].Name);
      if (schritte[i].Gespeichert) text += QStringLiteral("   (gespeichert)");
      auto* eintrag = new QListWidgetItem(text, liste);
      if (schritte[i].Aktuell) {
        QFont f = eintrag->font();
        f.setBold(true);
        eintrag->setFont(f);
        eintrag->setText(text + QStringLiteral("   ← aktueller Stand"));
        aktuell = static_cast<int>(i);
      }
    }
    liste->setCurrentRow(aktuell);
    belegt->setText(
        QStringLiteral("belegt: %1 MB")
            .arg(QLocale(QLocale::German)
                     .toString(static_cast<double>(Verlauf.Speicherbedarf()) / MIB, 'f', 1)));
  };
  fuellen();
  layout->addWidget(liste);

  // The steps beyond the limit go at once, the oldest first; the list shows
  // what stays.
  auto* grenzeZeile = new QHBoxLayout;
  grenzeZeile->addWidget(
      new QLabel(QStringLiteral("Speicher für den Verlauf höchstens:"), &dialog));
  auto* grenze = new QSpinBox(&dialog);
  grenze->setObjectName(QStringLiteral("SpeicherGrenze"));
  grenze->setRange(GRENZE_MIN_MB, GRENZE_MAX_MB);
  grenze->setSuffix(QStringLiteral(" MB"));
  grenze->setKeyboardTracking(false);
  grenze->setValue(static_cast<int>((Verlauf.SpeicherGrenze() + MIB / 2) / MIB));
  connect(grenze, &QSpinBox::valueChanged, &dialog, [this, fuellen](int MB) {
    VerlaufGrenzeSetzen(MB);
    fuellen();
  });
  grenzeZeile->addWidget(grenze);
  grenzeZeile->addStretch();
  grenzeZeile->addWidget(belegt);
  layout->addLayout(grenzeZeile);

  auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Zu diesem Stand"));
  knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
  connect(knoepfe, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(knoepfe, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  connect(liste, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  layout->addWidget(knoepfe);
  dialog.resize(480, 420);
  if (dialog.exec() != QDialog::Accepted || liste->currentRow() < 0) return;
  // The list is closed first: a modal dialog blocks the jump.
  ZuSchrittGehen(static_cast<std::size_t>(liste->currentRow()));
}
