/*
 * Builds the main window, runs the program's start and carries each change through recalculation
 * and display. The constructor creates the grid environment, then menus, status bar and tabs, and
 * lets the features hook in last; the start then runs MainProgramInit, MainProgramLoadInit and
 * MainProgramStatusInit in this order. Grids and core modules do not know the window: they call it
 * through the callbacks set here. An edit ends in WettbewerbNeuBerechnen, which recalculates,
 * repaints, records the undo step and then emits WettbewerbGeaendert. The open competition comes
 * from GetAktWettPtr and can be null at any time.
 */
#include "mainwindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

#include "anleitung.h"
#include "bilder.h"
#include "durchgangbefehle.h"
#include "durchgangimport.h"
#include "ergebnisgrid.h"
#include "exportbefehle.h"
#include "foundation/displaysizes.h"
#include "foundation/l_file.h"
#include "foundation/l_regist.h"
#include "gridhooks.h"
#include "importanmeldeportal.h"
#include "infoform.h"
#include "kanalstatistik.h"
#include "liveergebnisse.h"
#include "mainwindow_text.h"
#include "mannschaftgrid.h"
#include "model/datakanal.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/hauptfensteranbindung.h"
#include "model/warnstartnr.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "persistence/wettdir.h"
#include "persistence/wiederherstellung.h"
#include "persistence/wtbzeilen.h"
#include "preview.h"
#include "reflydialoge.h"
#include "register/datastamm.h"
#include "saveparallel.h"
#include "scoring/calcwertung.h"
#include "scoring/sortdata.h"
#include "speichernabfrage.h"
#include "stammdaten.h"
#include "startnrex.h"
#include "startreihenfolgegrid.h"
#include "startreihenfolgelegacy.h"
#include "startreihenfolgestandard.h"
#include "stringgridview.h"
#include "teamwertung.h"
#include "teilnehmerbefehle.h"
#include "teilnehmergrid.h"
#include "warnstartnr.h"
#include "wertunggrid.h"
#include "wettbewerbneu.h"
#include "wettdirinfo.h"
#include "zeilensuche.h"
#include "zetteldruck.h"

namespace {

// The window that owns the global hooks; its destructor takes them back only while this still
// points to it.
TMainForm* instanz = nullptr;

constexpr KeyHandle SETTINGS = HKEY_CURRENT_USER;

// Indexed by tab number, so the order must match the TAB_ constants and ErzeugeTabInhalt.
const std::array<const char*, ANZAHL_TABS> TabBeschriftung = {
    "Teilnehmer", "Startreihenfolge", "Teamschutz / Team", "Wertung", "Flugwiederholung (Reflight)",
    "Ergebnis",   "Teamergebnis"};

std::int32_t EinstellungLesen(const char16_t* Name) {
  return L_REGIST_GetIntegerValue(Name, SETTINGS);
}

void EinstellungSchreiben(const char16_t* Name, std::int32_t Wert) {
  L_REGIST_SetIntegerValue(Name, SETTINGS, Wert);
}

// The usable area of the primary screen, without task bars; a fixed size stands in when there is
// no screen.
QSize Bildschirm() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry().size() : QSize(1024, 768);
}

// A window rectangle that lies completely on a screen of that size.
bool PasstAufBildschirm(int Left, int Top, int Height, int Width, QSize Schirm) {
  // Height comes before Width in the parameters. On a screen 1920 wide, Left 1000 with Width 1024
  // ends at 2024 and fails. A window on a second screen to the left has a negative Left and fails
  // as well.
  return Left >= 0 && Left <= Schirm.width() && Top >= 0 && Top <= Schirm.height() &&
         Height >= 100 && Top + Height <= Schirm.height() && Width >= 100 &&
         Left + Width <= Schirm.width();
}

} // namespace

// ---------------------------------------------------------------------------
// Creation and destruction

TMainForm::TMainForm(const QStringList& Argumente, QWidget* Parent)
    : QMainWindow(Parent), DateiDialoge(StandardDateiDialoge()),
      Wiederherstellung(&WiederherstellungForm()), argumente_(Argumente) {
  instanz = this;
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Aviscor"));
  setWindowIcon(ProgrammIcon());
  versionText_ = QStringLiteral("     ") + Q(ProgrammVersionText());

  TDataTeilnehmerForm::TeilnehmerZwischenablageGueltig = false;
  Sitzung.Freigeben();
  LastWettRegelName.clear();
  // Set before settings are read: windows created in AndereModuleAnbinden, such as the live
  // results one, already fetch theirs in the constructor.
  const L_REGIST_ProgramIdentifierType kennung{u"Aviscor", u"Tessarin", u"1.0"};
  L_REGIST_SetProgramIdentifiers(&kennung);
  // The group builder of the ordering goes into the model before any
  // competition exists.
  TSortDataForm::Init();

  SpeichernAbfrageForm = new TSpeichernAbfrageForm(this);

  GridUmgebung_ = new GridUmgebung(this);
  // The full path for an edit. RePaintMainForm below is the short one, without recalculation.
  GridUmgebung_->WettbewerbNeuBerechnen = [this] { WettbewerbNeuBerechnen(); };
  // A grid that took a typed row without recalculation (participants,
  // teams) completes the change with this redraw: the row is one step.
  GridUmgebung_->AenderungBenennen = [this](const u16& Name) { AenderungBenennen(Name); };
  GridUmgebung_->AenderungFortsetzen = [this](const u16& Name) { AenderungFortsetzen(Name); };
  GridUmgebung_->RePaintMainForm = [this] {
    RePaintMainForm();
    VerlaufAufnehmen();
  };
  connect(GridUmgebung_, &GridUmgebung::zwischenablageGeaendert, this,
          [this] { MenueZustandAnzeige(); });
  // Undo takes a typed row first: the command is there as soon as a value is.
  connect(GridUmgebung_, &GridUmgebung::eingabeBegonnen, this,
          [this] { BearbeitenMenueAktualisieren(); });
  // An empty text takes the hint away; another one stays for 20 seconds.
  connect(GridUmgebung_, &GridUmgebung::hinweis, this, [this](const QString& Text) {
    if (Text.isEmpty())
      statusBar()->clearMessage();
    else
      statusBar()->showMessage(Text, 20000);
  });
  // The first participant typed in makes the flight-order commands usable
  // before any recalculation.
  connect(GridUmgebung_, &GridUmgebung::teilnehmerVorhanden, this,
          [this] { MenueZustandNachBerechnung(); });

  // This order matters: the features in AndereModuleAnbinden attach themselves to menu items and
  // to the status bar.
  MenuesAufbauen();
  StatusBarAufbauen();
  TabsAufbauen();
  AndereModuleAnbinden();

  // The window sees Ctrl-S before any of its controls.
  auto* sichern = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
  sichern->setContext(Qt::WindowShortcut);
  connect(sichern, &QShortcut::activated, this, [this] { FunctionSichernClick(); });

  TimerAufbauen();

  // Brings the menus into the state for no open competition.
  MenueZustandNachBerechnung();
  MenueZustandAnzeige();
  resize(1024, 700);
}

TMainForm::~TMainForm() {
  // The timers stop first, so that none fires while the competition is being released.
  DispTimer->stop();
  WertungCaptureTimer->stop();
  SortierHandleTimer->stop();
  WiederherstellungTimer->stop();
  // While every feature's window still exists.
  Sitzung.Freigeben();
  // The hooks hold this window's pointer. They are emptied here, or the core modules would call a
  // deleted window.
  if (instanz == this) {
    instanz = nullptr;
    Hauptfenster::SetAnbindung({});
    TWarnStartNrForm::Instanz().SetZeigen({});
  }
}

// ---------------------------------------------------------------------------
// Tabs

void TMainForm::TabsAufbauen() {
  MainTabControl = new QTabWidget(this);
  MainTabControl->setObjectName(QStringLiteral("MainTabControl"));
  for (int i = 0; i < ANZAHL_TABS; ++i) {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    tabInhalt_[static_cast<std::size_t>(i)] = ErzeugeTabInhalt(i);
    // The panel owns the content and the layout fills it; the arrays keep plain pointers for
    // access by tab number.
    tabInhalt_[static_cast<std::size_t>(i)]->setParent(panel);
    layout->addWidget(tabInhalt_[static_cast<std::size_t>(i)]);
    panel_[static_cast<std::size_t>(i)] = panel;
    // The hidden panel has its grid all the same, so rebuilding and repainting reach it without a
    // special case.
    if (i == TAB_TEAMERGEBNIS)
      panel->hide(); // joins the tabs while team scoring is on
    else
      MainTabControl->addTab(panel,
                             QString::fromUtf8(TabBeschriftung[static_cast<std::size_t>(i)]));
  }
  setCentralWidget(MainTabControl);
  // Connected after the tabs are in: adding the first one already changes the current index and
  // would start a recalculation in the middle of construction.
  connect(MainTabControl, &QTabWidget::currentChanged, this, [this] { MainTabControlChange(); });
}

QWidget* TMainForm::ErzeugeTabInhalt(int TabIndex) {
  GridUmgebung& u = *GridUmgebung_;
  switch (TabIndex) {
  case TAB_TEILNEHMER:
    return new TeilnehmerGridWidget(u, this);
  case TAB_STARTREIHENFOLGE:
    return new StartreihenfolgeGridWidget(u, this);
  case TAB_MANNSCHAFT:
    return new MannschaftGridWidget(u, this);
  case TAB_WERTUNG:
    return new WertungGridWidget(u, this);
  case TAB_REFLY:
    return new ReflyGridWidget(u, this);
  case TAB_ERGEBNIS:
    return new ErgebnisGridWidget(u, this);
  default:
    return new TeamergebnisGridWidget(u, this);
  }
}

// Null for an index out of range and for content that is not a GridWidget, so callers check the
// result.
GridWidget* TMainForm::Anzeige(int TabIndex) const {
  if (TabIndex < 0 || TabIndex >= ANZAHL_TABS) return nullptr;
  return qobject_cast<GridWidget*>(tabInhalt_[static_cast<std::size_t>(TabIndex)]);
}

QWidget* TMainForm::TabInhalt(int TabIndex) const {
  if (TabIndex < 0 || TabIndex >= ANZAHL_TABS) return nullptr;
  return tabInhalt_[static_cast<std::size_t>(TabIndex)];
}

// The tab widget reports -1 when it has no tab; this gives 0 instead, so the result can be used as
// an index.
int TMainForm::AktuellerTab() const {
  return MainTabControl ? std::max(0, MainTabControl->currentIndex()) : 0;
}

void TMainForm::TeamergebnisTabAnpassen(bool Zeigen) {
  if (!MainTabControl) return;
  // Six tabs are always there and the team results are the seventh. The count shows whether that
  // one is in, so a repeated call changes nothing.
  if (Zeigen && MainTabControl->count() <= 6) {
    MainTabControl->addTab(panel_[TAB_TEAMERGEBNIS],
                           QString::fromUtf8(TabBeschriftung[TAB_TEAMERGEBNIS]));
  } else if (!Zeigen && MainTabControl->count() > 6) {
    // removeTab does not delete the page, so the same panel can be added again later. Its index
    // equals its tab number because it is the last tab.
    MainTabControl->removeTab(TAB_TEAMERGEBNIS);
    panel_[TAB_TEAMERGEBNIS]->hide();
  }
}

// Only the scores are calculated anew here. A mere change of tab records no undo step and does not
// emit WettbewerbGeaendert.
void TMainForm::MainTabControlChange() {
  // The grid left behind is filled anew below; a cell still being typed in
  // would lose its text.
  OffeneEingabenNehmen();
  SetSortListRadionButton();
  ReSortEditPanels();
  RedrawStatusBar();
  if (WettbewerbType* w = GetAktWettPtr()) {
    CheckZeigeHinweisEinteilungStartreihenfolge();
    w->CalcWertung = true;
    BerechneWertung(w);
  }
  RePaintMainForm();
}

void TMainForm::ReSortEditPanels() {
  // The tab widget shows exactly the panel of the selected tab.
}

void TMainForm::CheckZeigeHinweisEinteilungStartreihenfolge() {
  const int tab = AktuellerTab();
  // The hint concerns the scoring and reflight tabs; on the others the call does nothing.
  if (tab != TAB_WERTUNG && tab != TAB_REFLY) return;
  WettbewerbType* w = GetAktWettPtr();
  if (w && HinweisEinteilungStartreihenfolge) HinweisEinteilungStartreihenfolge(w, w->DurchgangNr);
}

void TMainForm::ReinitStringGrids() {
  // Rebuilds still owed after an undo are dropped, since all grids are rebuilt right here.
  gridNachholen_.fill({});
  for (int i = 0; i < ANZAHL_TABS; ++i)
    if (GridWidget* a = Anzeige(i)) a->reinit();
  // The grids fill only from a competition; without one they would go on
  // showing the one just closed.
  if (!GetAktWettPtr())
    for (QWidget* inhalt : tabInhalt_)
      for (StringGridView* g : inhalt->findChildren<StringGridView*>())
        g->Leeren();
}

void TMainForm::ReinitAndRedraw() {
  // First the structure, then the contents: the repaint works on the grids just rebuilt.
  ReinitStringGrids();
  RePaintMainForm();
}

void TMainForm::RePaintMainForm() {
  // Flight order, participants, scores, refly, results, team results, teams.
  for (int i : {TAB_STARTREIHENFOLGE, TAB_TEILNEHMER, TAB_WERTUNG, TAB_REFLY, TAB_ERGEBNIS,
                TAB_TEAMERGEBNIS, TAB_MANNSCHAFT}) {
    GridWidget* a = Anzeige(i);
    if (!a) continue;
    // A grid left behind by an undo is built anew for the competition put back.
    if (auto nachholen = std::exchange(gridNachholen_[static_cast<std::size_t>(i)], {})) {
      // exchange has already emptied the entry, so the catching up happens once. The grid must be
      // rebuilt before nachholen works on it.
      a->reinit();
      nachholen();
    } else {
      a->refresh();
    }
  }
  RedrawStatusBar();
}

void TMainForm::SetDurchgangNr(int DurchgangNr) {
  WettbewerbType* w = GetAktWettPtr();
  if (!w) return;
  // The number changes before SortAll, so the lists are sorted for the new round.
  w->DurchgangNr = DurchgangNr;
  TSortDataForm::SortAll(w);
  SetDurchgangListRadionButton();
  // The scoring grid is rebuilt for the new round; for the other grids the repaint is enough.
  if (GridWidget* a = Anzeige(TAB_WERTUNG)) a->reinit();
  RePaintMainForm();
  for (int i : {TAB_WERTUNG, TAB_REFLY, TAB_ERGEBNIS, TAB_TEAMERGEBNIS})
    if (GridWidget* a = Anzeige(i)) a->ersteZeile();
  // Choosing another round counts as a change to the competition.
  SetWettbewerbModified(w);
  CheckZeigeHinweisEinteilungStartreihenfolge();
}

// Without a competition the round is 1, so callers need no special case.
int TMainForm::GetDurchgangNr() const {
  const WettbewerbType* w = GetAktWettPtr();
  return w ? w->DurchgangNr : 1;
}

void TMainForm::ChangeSort(int Sortierung) {
  WettbewerbType* w = GetAktWettPtr();
  // Nothing to sort, but the radio buttons are still updated after the click.
  if (!w) {
    SetSortListRadionButton();
    return;
  }
  // The order is set for the selected tab; the other tabs are not named here.
  TSortDataForm::SetSort(w, AktuellerTab(), Sortierung);
  SetSortListRadionButton();
  RePaintMainForm();
  SetWettbewerbModified(w);
}

// ---------------------------------------------------------------------------
// Start

void TMainForm::MainProgramInit() {
  // Without the rights to register, the program still works.
  L_REGIST_SetDataLink(u".wtb", u"Aviscor", u"Modellflugwettbewerb",
                       QCoreApplication::applicationFilePath().toStdU16String(),
                       u16(Wtb::KopfKennung));
  WettbewerbFileName.clear();
  // A file is taken only when it is the single argument; with two or more the program starts as if
  // none was given.
  if (argumente_.size() == 1) {
    // Kept with its full path: the recent-file list must still find it when
    // the program is started from another folder.
    const u16 datei = QFileInfo(argumente_.front()).absoluteFilePath().toStdU16String();
    // A file that does not exist leaves the name empty.
    if (L_FILE_Exist(datei)) WettbewerbFileName = datei;
  }
  InitSizes(logicalDpiX());
}

void TMainForm::MainProgramLoadInit() {
  // Needs MainProgramInit before it, which sets the file name. InitWettDir may replace it, so the
  // result is what gets loaded.
  WettbewerbFileName = InitWettDir(WettbewerbFileName);
  RefreshRecentFiles();
  ReadRegistry();
  WettbewerbAufbauen(WettbewerbFileName);
}

void TMainForm::MainProgramStatusInit() {
  // WinStateMaximiert comes from ReadRegistry, so MainProgramLoadInit has to run first.
  if (WinStateMaximiert)
    showMaximized();
  else
    show();
  // Offered once the window is visible and before the status check, so that the check looks at the
  // competition open after the offer.
  WiederherstellungAnbieten();
  if (TWettbewerbStatusForm::CheckWettbewerbsStatus(GetAktWettPtr()) < 20) MainProgramNeuInit();
}

void TMainForm::MainProgramNeuInit() {
  NeuInitAngefordert = true;
  emit WettbewerbsoptionenAngefordert(true);
}

// Copies the menu choices into the display settings the grids use. They do not follow the menu by
// themselves, so this runs after a choice has been set.
void TMainForm::AnzeigeOptionenUebernehmen() {
  TDispTeilnehmerForm& d = GridUmgebung_->Disp;
  d.FilterJugendliche = FilterJugendliche();
  d.FilterSenioren = FilterSenioren();
  d.TeamInStartList = TeamInStartList();
}

void TMainForm::AndereModuleAnbinden() {
  // What the flight-order and round modules ask of the window.
  HauptfensterAnbindung anbindung;
  // The core's modules (start numbers, rounds, flight order) end a change of
  // theirs with this redraw: it completes the step.
  anbindung.ReinitAndRedraw = [this] {
    ReinitAndRedraw();
    VerlaufAufnehmen();
  };
  anbindung.Repaint = [this] { RePaintMainForm(); };
  anbindung.SetDurchgangListRadionButton = [this] { SetDurchgangListRadionButton(); };
  anbindung.GetDurchgangNr = [this] { return GetDurchgangNr(); };
  anbindung.SetDurchgangNr = [this](int Nr) { SetDurchgangNr(Nr); };
  Hauptfenster::SetAnbindung(std::move(anbindung));
  InstalliereWarnStartNr(this);
  Sitzung.Anmelden(
      [](const WettbewerbType* w) { TWarnStartNrForm::Instanz().WettbewerbFreigeben(w); });
  // The dialog is looked up at the moment of the call, because it need not exist then.
  Sitzung.Anmelden([this](const WettbewerbType*) {
    if (auto* dialog = findChild<TWettbewerbNeuForm*>(QString(), Qt::FindDirectChildrenOnly))
      dialog->WettbewerbFreigegeben();
  });
  // Rows held back in the participant grid belong to this competition only.
  Sitzung.Anmelden([this](const WettbewerbType*) {
    TDispTeilnehmerForm& d = GridUmgebung_->Disp;
    d.OffeneZeilen.clear();
    d.NamensHinweise.clear();
    d.BearbeiteteTeilnehmerZeilen.clear();
    // Cleared together with the rows, so that no pointer to a released competition remains.
    d.OffeneZeilenWettbewerb = nullptr;
  });

  // Each feature connects its own menu items and hooks.
  WettbewerbNeuAnbinden(*this);
  StartnummernAnbinden(*this);
  DurchgangBefehleAnbinden(*this);
  TeilnehmerBefehleAnbinden(*this);
  TeamwertungAnbinden(*this);
  VerzeichnisseAnbinden(*this);
  LiveErgebnisseAnbinden(*this);
  ParalleleSicherungAnbinden(*this);
  InfoAnbinden(*this);
  AnleitungAnbinden(*this);
  StartreihenfolgeStandardAnbinden(*this);
  ReflyAnbinden(*this);
  StammdatenAnbinden(*this);
  ImportAnmeldeportalAnbinden(*this);
  DurchgangImportAnbinden(*this);
  StartreihenfolgeLegacyAnbinden(*this);
  DruckAnbinden(*this);
  KanalstatistikAnbinden(*this);
  ZettelDruckAnbinden(*this);
  HtmlExportAnbinden(*this);
  ZeilenSucheAnbinden(*this);
}

void TMainForm::showEvent(QShowEvent* Event) {
  QMainWindow::showEvent(Event);
  // A spontaneous event comes from the window system, for example when a minimized window is
  // restored; the contents are still there and need no rebuild.
  if (Event->spontaneous()) return;
  ReSortEditPanels();
  RedrawStatusBar();
  ReinitAndRedraw();
}

// ---------------------------------------------------------------------------
// Settings store

void TMainForm::ReadRegistry() {
  const std::int32_t left = EinstellungLesen(u"WinPosLeft");
  const std::int32_t top = EinstellungLesen(u"WinPosTop");
  const std::int32_t height = EinstellungLesen(u"WinPosHeight");
  const std::int32_t width = EinstellungLesen(u"WinPosWidth");
  const QSize schirm = Bildschirm();
  // All four values are needed; if one is missing, the default position is used.
  const bool vorhanden = left != L_REGIST_ABSENT_INTEGER && top != L_REGIST_ABSENT_INTEGER &&
                         height != L_REGIST_ABSENT_INTEGER && width != L_REGIST_ABSENT_INTEGER;
  if (vorhanden && PasstAufBildschirm(left, top, height, width, schirm)) {
    move(left, top);
    resize(width, height);
    WinStateMaximiert = EinstellungLesen(u"WinState") == 1;
  } else {
    // A margin of 40 pixels on each side: 1920 by 1080 gives a window of 1840 by 1000.
    move(40, 40);
    resize(schirm.width() - 80, schirm.height() - 80);
    WinStateMaximiert = false;
  }
  std::int32_t farbe = EinstellungLesen(u"ColorPrint");
  // The value becomes an array index below, so anything outside the range falls back to colour.
  if (farbe < 0 || farbe >= ANZAHL_COLORPRINT) farbe = COLORPRINT_FARBE;
  FarbdruckItem[static_cast<std::size_t>(farbe)]->setChecked(true);
  // Exactly 0 selects the club; any other value selects the team.
  if (EinstellungLesen(u"TeamInStartList") == 0)
    VereinAnzeigenItem->setChecked(true);
  else
    TeamAnzeigenItem->setChecked(true);
  // After the menu items are set, because it reads their state.
  AnzeigeOptionenUebernehmen();
  VerlaufGrenzeLesen();
}

void TMainForm::WriteRegistry() {
  // While maximized, the stored position of the normal window is kept and only the state is
  // written.
  if (!isMaximized()) {
    EinstellungSchreiben(u"WinPosLeft", x());
    EinstellungSchreiben(u"WinPosTop", y());
    EinstellungSchreiben(u"WinPosHeight", height());
    EinstellungSchreiben(u"WinPosWidth", width());
  }
  EinstellungSchreiben(u"WinState", isMaximized() ? 1 : 0);
  EinstellungSchreiben(u"ColorPrint", ColorPrint());
  EinstellungSchreiben(u"TeamInStartList", TeamInStartList() ? 1 : 0);
}

void TMainForm::WettbewerbFensterAnwenden(const WettbewerbType* w) {
  // -1 in any of the four means that the competition has no stored position. Then, or if the
  // position does not fit the screen, the window stays where it is.
  if (!w || w->WinPosLeft == -1 || w->WinPosTop == -1 || w->WinPosHeight == -1 ||
      w->WinPosWidth == -1)
    return;
  if (!PasstAufBildschirm(w->WinPosLeft, w->WinPosTop, w->WinPosHeight, w->WinPosWidth,
                          Bildschirm()))
    return;
  move(w->WinPosLeft, w->WinPosTop);
  resize(w->WinPosWidth, w->WinPosHeight);
}

// ---------------------------------------------------------------------------
// Recalculation

void TMainForm::StammdatenLaden(WettbewerbType* Wettbewerb) {
  DataStamm::DatenStammLaden(Wettbewerb);
}

void TMainForm::BerechneWertung(WettbewerbType* Wettbewerb) {
  TCalcWertungForm::CalcWertung(Wettbewerb);
}

// Recalculates without repainting, undo step or signal, for callers that do those themselves.
void TMainForm::DatenNachrechnen() {
  if (WettbewerbType* w = GetAktWettPtr()) {
    StammdatenLaden(w);
    // The channel list is set up first, then filled with the channels in use, then checked for
    // double use; the scores follow last.
    TDataKanalForm::InitKanalListe(w);
    TDataKanalForm::KanalBelegungToHeap(w);
    TDataKanalForm::CheckDoppelBelegung(w);
    BerechneWertung(w);
  }
  // Also without a competition, so that the menus follow its closing.
  MenueZustandNachBerechnung();
}

// The signal comes last, so that its receivers, such as the live pages, find finished scores and a
// recorded undo step.
void TMainForm::WettbewerbNeuBerechnen() {
  DatenNachrechnen();
  RePaintMainForm();
  VerlaufAufnehmen();
  emit WettbewerbGeaendert();
}
