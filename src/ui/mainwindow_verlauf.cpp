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
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

#include "foundation/platform.h"
#include "gridhooks.h"
#include "mainwindow_text.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "stringgridview.h"

namespace {

const std::array<const char16_t*, ANZAHL_TABS> TabName = {
    u"Teilnehmer",       u"Startreihenfolge", u"Teamschutz / Team", u"Wertung",
    u"Flugwiederholung", u"Ergebnis",         u"Teamergebnis"};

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
  if (!w || verlaufRuht_) return;
  // Without a starting point the first change would become it and could not
  // be taken back.
  if (Verlauf.Anzahl() == 0) VerlaufBeginnen();
  if (name.empty()) name = AllgemeinerAenderungsName();
  if (Verlauf.Aufnehmen(w, name)) BearbeitenMenueAktualisieren();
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
  SetzeAktiv(RueckgaengigItem, da && Verlauf.KannRueckgaengig());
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
  // instead of losing it unseen.
  OffeneEingabenNehmen();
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

  // What the director looks at: the tab and the cursor of every grid.
  const int tab = MainTabControl ? MainTabControl->currentIndex() : 0;
  std::vector<std::pair<QPointer<StringGridView>, std::pair<int, int>>> cursor;
  for (QWidget* inhalt : tabInhalt_)
    if (inhalt)
      for (StringGridView* g : inhalt->findChildren<StringGridView*>())
        cursor.push_back({QPointer<StringGridView>(g), {g->Col(), g->Row()}});

  // The same swap as opening a file, without the save prompt and keeping
  // the file name.
  verlaufRuht_ = true;
  for (int liste = 1; liste <= DISP_MAX_LISTIDX; ++liste)
    GridUmgebung_->Disp.ColDescrClear(liste);
  Sitzung.Einsetzen(std::move(neu));
  WettbewerbEinrichten();
  verlaufRuht_ = false;

  WettbewerbType* w = GetAktWettPtr();
  if (w && !Verlauf.IstGespeicherterStand()) SetWettbewerbModified(w);
  if (MainTabControl && tab >= 0 && tab < MainTabControl->count())
    MainTabControl->setCurrentIndex(tab);
  for (auto& [g, cr] : cursor) {
    if (!g || g->RowCount() <= 0 || g->ColCount() <= 0) continue;
    g->SetRow(std::min(cr.second, g->RowCount() - 1));
    g->SetCol(std::min(cr.first, g->ColCount() - 1));
  }
  RedrawStatusBar();
  BearbeitenMenueAktualisieren();
  return true;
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
  layout->addWidget(liste);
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
