/*
 * Builds two modeless dialogs, one that composes a round's refly group and one that enters penalty
 * points, and ties them and the dragging of pilots to the main window. Each dialog is a thin
 * shell: its Form member works on the competition, while the dialog fills grids, forwards clicks
 * and passes on the selected row. Zeigen loads a round, OkButtonClick hands the result to Form and
 * then has the main window finish the change, and WettbewerbFreigeben drops a competition that is
 * going away. ReflyAnbinden creates these objects, so it must run after the menu items and tabs it
 * hooks into exist.
 */
#include "reflydialoge.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

#include "foundation/displaysizes.h"
#include "gridhooks.h"
#include "mainwindow.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "reflyziehen.h"
#include "scoring/sortdata.h"
#include "startreihenfolgegrid.h"
#include "stringgridview.h"
#include "wertunggrid.h"

namespace {

// The returned text is also reused: the dialogs put it in their labels and read it back from there
// to name the change on Ok.
QString Bezeichner(const WettbewerbType* w, int r) {
  return QString::fromStdU16String(TDataWettbewerbForm::GetDurchgangBezeichner(w, r, false, true));
}

// A main window without this menu item counts as "teams not shown", so the dialogs also work when
// the item was never created.
bool TeamAnzeigen(const TMainForm& Haupt) {
  return Haupt.TeamAnzeigenItem && Haupt.TeamAnzeigenItem->isChecked();
}

// Participant columns as both dialogs show them; column 2 is the one-pixel gap.
void SpaltenBreiten(StringGridView* g) {
  // Sets columns 0 to 4 only. Callers that want other widths, or have a column 5, must set them
  // after this call, otherwise these values overwrite theirs. The minimum section size has to drop
  // to 1 first, because the header would otherwise not let column 2 shrink to one pixel.
  const DisplaySizes& s = GetDisplaySizes();
  g->horizontalHeader()->setMinimumSectionSize(1);
  g->SetColWidth(0, GetFontFactor(72));
  g->SetColWidth(1, GetFontFactor(56));
  g->SetColWidth(2, 1);
  g->SetColWidth(3, s.Width_Name);
  g->SetColWidth(4, s.Width_Verein);
}

// The dialog opens 150 pixels right of and 100 below the main window's corner.
void Platzieren(QDialog& d, const TMainForm& Haupt, int Breite, int Hoehe) {
  // Runs on each Zeigen, so a dialog the user has moved or resized returns to this size and place
  // the next time it is opened. The size grows with the font factor, the offset does not.
  d.resize(GetFontFactor(Breite), GetFontFactor(Hoehe));
  d.move(Haupt.pos() + QPoint(150, 100));
}

// After Ok: the changed data is recalculated and every grid shows it anew.
void NachOk(TMainForm& Haupt, WettbewerbType* w, const u16& Name) {
  // The dialogs are modeless, so another competition may have become the current one since the
  // dialog was opened. Both calls below act on the main window's current competition, so they run
  // only when that is still the one the dialog worked on.
  if (!w || w != GetAktWettPtr()) return;
  Haupt.AenderungAbschliessen(Name);
  Haupt.ReinitAndRedraw();
}

// The dialog's group box above its two buttons; the second only hides it.
void GruppeMitKnoepfen(QDialog& d, QGroupBox* Box, const QString& Ok, const QString& Abbruch,
                       std::function<void()> OkKlick) {
  // The widgets are created without a parent. Installing the layout on the dialog makes it their
  // parent, so they are deleted together with it.
  auto* ok = new QPushButton(Ok);
  auto* abbruch = new QPushButton(Abbruch);
  auto* unten = new QHBoxLayout;
  unten->addStretch();
  unten->addWidget(ok);
  unten->addWidget(abbruch);
  auto* l = new QVBoxLayout(&d);
  l->addWidget(Box);
  l->addLayout(unten);
  // The dialog is the context object of both connections, so they end when it is destroyed. Ok
  // does not hide the dialog by itself: the callback passed in has to do that.
  QObject::connect(ok, &QPushButton::clicked, &d, std::move(OkKlick));
  QObject::connect(abbruch, &QPushButton::clicked, &d, &QDialog::hide);
}

} // namespace

// ---------------------------------------------------------------------------

TReflyDialog::TReflyDialog(TMainForm& Haupt) : QDialog(&Haupt), haupt_(Haupt) {
  // Only builds the widgets and connects them. No competition is known yet, so the lists stay
  // empty until Zeigen is called.
  setObjectName(QStringLiteral("ReflyForm"));
  setWindowTitle(QStringLiteral("Flugwiederholung (Refly)"));
  setModal(false);
  auto* box = new QGroupBox(QStringLiteral("Zusammensetzung der Teilnehmer im Refly"));
  reflyKopf_ = new QLabel;
  teilnehmerKopf_ = new QLabel(QStringLiteral("alle Teilnehmer:"));
  ReflyStringGrid = new StringGridView;
  ReflyStringGrid->setObjectName(QStringLiteral("ReflyStringGrid"));
  TeilnehmerStringGrid = new StringGridView;
  TeilnehmerStringGrid->setObjectName(QStringLiteral("TeilnehmerStringGrid"));

  // The labels go through fromUtf8 because one of them contains an umlaut.
  auto knopf = [](const char* Text) { return new QPushButton(QString::fromUtf8(Text)); };
  ZufaelligButton = knopf("<- zufälliger Teiln.");
  VerursacherButton = knopf("<- Verursacher");
  TeilnehmerButton = knopf("<- Teilnehmer");
  GruppeButton = knopf("<- Gruppe");
  EntfernenButton = knopf("-> entfernen");
  AlleEntfernenButton = knopf("-> alle entfernen");
  // The buttons fill the space between the two splitters, whatever its width.
  auto* knoepfe = new QWidget;
  auto* kl = new QVBoxLayout(knoepfe);
  kl->setContentsMargins(4, 0, 4, 0);
  kl->addStretch();
  for (QPushButton* b : {ZufaelligButton, VerursacherButton, TeilnehmerButton, GruppeButton,
                         EntfernenButton, AlleEntfernenButton}) {
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumWidth(0);
    kl->addWidget(b);
  }
  kl->addStretch();

  // Stacks a heading over its grid without margins, so both lists line up with the top and bottom
  // of the splitter.
  auto spalte = [](QLabel* Kopf, QWidget* Grid) {
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Kopf);
    l->addWidget(Grid);
    return w;
  };
  auto* split = new QSplitter(Qt::Horizontal);
  split->addWidget(spalte(reflyKopf_, ReflyStringGrid));
  split->addWidget(knoepfe);
  split->addWidget(spalte(teilnehmerKopf_, TeilnehmerStringGrid));
  // Both lists take five twelfths of the width.
  split->setStretchFactor(0, 5);
  split->setStretchFactor(1, 2);
  split->setStretchFactor(2, 5);
  auto* innen = new QHBoxLayout(box);
  innen->addWidget(split);

  GruppeMitKnoepfen(*this, box, QStringLiteral("&Ok"), QStringLiteral("A&bbruch"),
                    [this] { OkButtonClick(); });
  // Makes a click handler for those actions of Form that need the participant selected in the
  // right list. The row is read at the moment of the click, not when the connection is made, and
  // the refly list is redrawn afterwards because the action may have changed it.
  auto mitZeile = [this](void (TReflyForm::*Aktion)(int)) {
    return [this, Aktion] {
      (Form.*Aktion)(GewaehlteTeilnehmerZeile());
      Neuzeichnen();
    };
  };
  connect(TeilnehmerButton, &QPushButton::clicked, this, mitZeile(&TReflyForm::TeilnehmerButton));
  connect(VerursacherButton, &QPushButton::clicked, this, mitZeile(&TReflyForm::VerursacherButton));
  connect(GruppeButton, &QPushButton::clicked, this, mitZeile(&TReflyForm::GruppeButton));
  // Needs no selected row, so it does not go through mitZeile.
  connect(ZufaelligButton, &QPushButton::clicked, this, [this] {
    Form.ZufaelligerTeilnehmerButton();
    Neuzeichnen();
  });
  connect(EntfernenButton, &QPushButton::clicked, this, [this] {
    // Form returns the row to select after the removal. It is set after Neuzeichnen, because
    // Neuzeichnen refills the grid and puts the selection back on the old row number.
    const int neu = Form.EntfernenButton(ReflyStringGrid->Row());
    Neuzeichnen();
    ReflyStringGrid->SetRow(neu);
  });
  connect(AlleEntfernenButton, &QPushButton::clicked, this, [this] {
    Form.AlleEntfernenButton();
    Neuzeichnen();
  });
  // A click into the role or start number of a member toggles his role.
  ReflyStringGrid->MausGedrueckt = [this](int c, int r) {
    // Columns 0 and 1 hold role and start number, and row 0 is the heading. A press on column 1,
    // row 3 toggles the member in row 3, while a press on column 3 of the same row changes no
    // role.
    if (c < 0 || c > 1 || r < 1) return;
    Form.RolleUmschalten(r);
    Neuzeichnen();
  };
}

int TReflyDialog::GewaehlteTeilnehmerZeile() const {
  return TeilnehmerStringGrid->Row();
}

// Refills only the left list from Form; the participant list on the right keeps its content and
// selection. Every handler that changes the group must call this, as nothing else brings the grid
// up to date.
void TReflyDialog::Neuzeichnen() {
  const bool team = TeamAnzeigen(haupt_);
  // Remembered before the refill so that the selection can be restored below.
  const int zeile = ReflyStringGrid->Row();
  Form.ZeigeReflyListe(ReflyStringGrid, team);
  ReflyStringGrid->SetFixedCols(2);
  SpaltenBreiten(ReflyStringGrid);
  // Replaces the width SpaltenBreiten has just given column 0, so it has to come after that call.
  ReflyStringGrid->SetColWidth(0, GetFontFactor(80));
  ReflyStringGrid->SetColWidth(5, GetDisplaySizes().Width_Kanal);
  // The list may have become shorter. With row 7 remembered and 6 rows left, heading included, the
  // selection moves to row 5. With only the heading left, the upper limit would be 0 and the
  // result is still 1, so the heading is never asked for.
  ReflyStringGrid->SetRow(std::max(1, std::min(zeile, ReflyStringGrid->RowCount() - 1)));
  ReflyStringGrid->SetCol(3);
}

void TReflyDialog::Zeigen(WettbewerbType* WettbewerbPtr, int DurchgangNr) {
  // Form must know the competition and the round before Neuzeichnen and ZeigeTeilnehmerListe run,
  // since both lists are drawn from its state.
  Form.FormShow(WettbewerbPtr, DurchgangNr);
  reflyKopf_->setText(QStringLiteral("Reflight - ") + Bezeichner(WettbewerbPtr, DurchgangNr));
  // This label must hold the bare name of the round: OkButtonClick uses its text to name the
  // change.
  teilnehmerKopf_->setText(Bezeichner(WettbewerbPtr, DurchgangNr));
  Neuzeichnen();
  // The participant list is filled here only, not in Neuzeichnen. A changed team setting therefore
  // reaches it the next time the dialog is shown, whereas the refly list follows at its next
  // redraw.
  Form.ZeigeTeilnehmerListe(TeilnehmerStringGrid, TeamAnzeigen(haupt_));
  TeilnehmerStringGrid->SetFixedCols(2);
  SpaltenBreiten(TeilnehmerStringGrid);
  TeilnehmerStringGrid->SetCol(3);
  Platzieren(*this, haupt_, 750, 500);
  show();
  raise();
}

void TReflyDialog::WettbewerbFreigeben(const WettbewerbType* WettbewerbPtr) {
  // A null argument releases whatever competition is held, any other value only the matching one.
  // When nothing is held, or a different competition is closed, the dialog stays open with its
  // content.
  if (!Form.WettbewerbPtr() || (WettbewerbPtr && WettbewerbPtr != Form.WettbewerbPtr())) return;
  Form.WettbewerbFreigeben(WettbewerbPtr);
  // The grids are emptied as well, so no rows of the released competition remain when the dialog
  // is hidden.
  ReflyStringGrid->Leeren();
  TeilnehmerStringGrid->Leeren();
  hide();
}

void TReflyDialog::OkButtonClick() {
  // Fetched before Form handles the Ok, so that NachOk compares the competition this dialog was
  // editing.
  WettbewerbType* w = Form.WettbewerbPtr();
  Form.OkButtonClick();
  NachOk(haupt_, w, u"Refly: " + teilnehmerKopf_->text().toStdU16String());
  hide();
}

// ---------------------------------------------------------------------------

TStrafpunkteDialog::TStrafpunkteDialog(TMainForm& Haupt) : QDialog(&Haupt), haupt_(Haupt) {
  setObjectName(QStringLiteral("StrafpunkteForm"));
  setWindowTitle(QStringLiteral("Strafpunkte vergeben"));
  setModal(false);
  auto* box = new QGroupBox(QStringLiteral("Strafpunkte eingeben, falls erforderlich"));
  kopf_ = new QLabel(QStringLiteral("alle Teilnehmer:"));
  TeilnehmerStringGrid = new StringGridView;
  TeilnehmerStringGrid->setObjectName(QStringLiteral("TeilnehmerStringGrid"));
  TeilnehmerStringGrid->SetEditierbar(true);
  auto* innen = new QVBoxLayout(box);
  innen->addWidget(kopf_);
  innen->addWidget(TeilnehmerStringGrid);
  GruppeMitKnoepfen(*this, box, QStringLiteral("Ok"), QStringLiteral("Abbruch"),
                    [this] { OkButtonClick(); });
}

// Fills the grid anew on each call, so values typed earlier but not confirmed with Ok are gone
// when the dialog is opened again.
void TStrafpunkteDialog::Zeigen(WettbewerbType* WettbewerbPtr, int DurchgangNr) {
  kopf_->setText(Bezeichner(WettbewerbPtr, DurchgangNr));
  Form.FillTeilnehmerStringGrid(WettbewerbPtr, DurchgangNr, TeilnehmerStringGrid,
                                TeamAnzeigen(haupt_));
  // Only the penalty column takes typing: nothing typed elsewhere could be
  // kept.
  TeilnehmerStringGrid->SetFixedCols(5);
  // Sets the shared widths first; the calls below then narrow columns 0, 1, 3 and 4 for this
  // smaller dialog.
  SpaltenBreiten(TeilnehmerStringGrid);
  // Narrow enough that every column fits the dialog's width.
  TeilnehmerStringGrid->SetColWidth(0, GetFontFactor(48));
  TeilnehmerStringGrid->SetColWidth(1, GetFontFactor(48));
  TeilnehmerStringGrid->SetColWidth(3, GetFontFactor(130));
  TeilnehmerStringGrid->SetColWidth(4, GetFontFactor(80));
  // The penalty column at least as wide as its heading.
  const QString kopf = QString::fromStdU16String(TeilnehmerStringGrid->Cells(5, 0));
  // Takes the larger of a fixed minimum and the heading's width plus some padding. With a font
  // factor that leaves numbers unchanged, a heading 90 pixels wide gives 102, while one of 40
  // pixels gives 52 and the minimum of 64 wins.
  TeilnehmerStringGrid->SetColWidth(
      5, std::max(GetFontFactor(64),
                  TeilnehmerStringGrid->horizontalHeader()->fontMetrics().horizontalAdvance(kopf) +
                      GetFontFactor(12)));
  // Puts the cursor into the penalty column, so typing can start at once.
  TeilnehmerStringGrid->SetCol(5);
  Platzieren(*this, haupt_, 450, 525);
  show();
  raise();
}

void TStrafpunkteDialog::WettbewerbFreigeben(const WettbewerbType* WettbewerbPtr) {
  // Same rule as in the refly dialog: null releases any competition held, another competition's
  // pointer is ignored.
  if (!Form.WettbewerbPtr() || (WettbewerbPtr && WettbewerbPtr != Form.WettbewerbPtr())) return;
  Form.WettbewerbFreigeben(WettbewerbPtr);
  TeilnehmerStringGrid->Leeren();
  hide();
}

void TStrafpunkteDialog::OkButtonClick() {
  // The cell still being edited must be taken over first, because StrafpunkteRead reads the grid
  // and would miss the value typed last.
  TeilnehmerStringGrid->EditorUebernehmen();
  WettbewerbType* w = Form.WettbewerbPtr();
  Form.StrafpunkteRead(TeilnehmerStringGrid);
  NachOk(haupt_, w, u"Strafpunkte: " + kopf_->text().toStdU16String());
  hide();
}

// ---------------------------------------------------------------------------

void ReflyAnbinden(TMainForm& Haupt) {
  TMainForm* m = &Haupt;
  auto* refly = new TReflyDialog(Haupt);
  auto* straf = new TStrafpunkteDialog(Haupt);
  auto* ziehen = new TReflyZiehenForm(Haupt);
  ziehen->setObjectName(QStringLiteral("ReflyZiehen"));
  // The objects are looked up at the time of the call instead of being captured, so one that has
  // already been destroyed is simply not found. They are found as direct children because their
  // constructors make the main window their parent. The drag is dropped whichever competition is
  // released.
  m->Sitzung.Anmelden([m](const WettbewerbType* w) {
    for (auto* d : m->findChildren<TReflyDialog*>(QString(), Qt::FindDirectChildrenOnly))
      d->WettbewerbFreigeben(w);
    for (auto* d : m->findChildren<TStrafpunkteDialog*>(QString(), Qt::FindDirectChildrenOnly))
      d->WettbewerbFreigeben(w);
    for (auto* z : m->findChildren<TReflyZiehenForm*>(QString(), Qt::FindDirectChildrenOnly))
      z->WettbewerbFreigeben();
  });

  // Without a current competition the command does nothing. Open entries in the main window go
  // into the data first, so that the dialog does not show values older than those on screen.
  m->Anbinden(m->ReflygruppeItem, [m, refly] {
    if (WettbewerbType* w = GetAktWettPtr()) {
      m->OffeneEingabenNehmen();
      refly->Zeigen(w, m->GetDurchgangNr());
    }
  });
  m->Anbinden(m->StrafpunkteItem, [m, straf] {
    if (WettbewerbType* w = GetAktWettPtr()) {
      m->OffeneEingabenNehmen();
      straf->Zeigen(w, m->GetDurchgangNr());
    }
  });
  m->Anbinden(m->DurchgReflyItem, [m] {
    WettbewerbType* w = GetAktWettPtr();
    if (!w) return;
    // Cross-round moves are made in the start matrix, which shows every
    // round side by side in start order.
    if (TSortDataForm::GetSort(w, SORTLIST_STARTREIHENFOLGE) != SORT_STARTFOLGE)
      TSortDataForm::SetSort(w, SORTLIST_STARTREIHENFOLGE, SORT_STARTFOLGE);
    m->MainTabControl->setCurrentIndex(TAB_STARTREIHENFOLGE);
    // Comes after the sort order has been set, so the start matrix is rebuilt with its round
    // columns.
    m->ReinitAndRedraw();
    // The hint stays for 30 seconds, as the timeout is given in milliseconds.
    m->statusBar()->showMessage(
        QStringLiteral("Refly in einen anderen Durchgang: den Piloten in der Startreihenfolge mit "
                       "der Maus in die Spalte eines anderen Durchgangs ziehen und in der "
                       "gewünschten Gruppe loslassen."),
        30000);
  });

  // Drags start on press in the start matrix; in the score grids the grid
  // asks for it.
  GridUmgebung& umg = m->Gridumgebung();
  if (auto* s = qobject_cast<StartreihenfolgeGridWidget*>(m->TabInhalt(TAB_STARTREIHENFOLGE)))
    ziehen->GridAnbinden(s->TeilnehmerGruppenStringGrid(), true, SORTLIST_STARTREIHENFOLGE,
                         LISTIDX_STARTREIHENFOLGE);
  // When a tab holds a different widget the cast yields null, and that grid just gets no dragging.
  if (auto* g = qobject_cast<WertungGridWidget*>(m->TabInhalt(TAB_WERTUNG)))
    ziehen->GridAnbinden(g->WertungEditStringGrid(), false, SORTLIST_WERTUNG, LISTIDX_WERTUNG);
  if (auto* g = qobject_cast<ReflyGridWidget*>(m->TabInhalt(TAB_REFLY))) {
    // The refly tab has two grids with different sort lists, so each is hooked up with its own.
    ziehen->GridAnbinden(g->ReflyEditStringGrid(), false, SORTLIST_REFLY, LISTIDX_REFLY);
    ziehen->GridAnbinden(g->EditDurchgangReflyStringGrid(), false, SORTLIST_DURCHGREFLY,
                         LISTIDX_DURCHGREFLY);
  }
  // Called while a list grid is handling a mouse press. It only leaves a request; the drag itself
  // begins in the wrapped press handler, which knows column and row, so the arguments are not
  // needed here.
  umg.TeilnehmerZiehenBeginnen = [ziehen](WettbewerbType*, TeilnehmerType*, int) {
    ziehen->BeginnAnfordern();
  };
}
