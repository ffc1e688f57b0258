#pragma once

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "dateidialoge.h"
#include "flugreihenfolgeanbindung.h"
#include "foundation/l_str.h"
#include "model/wettbewerbsitzung.h"
#include "persistence/aenderungsverlauf.h"
#include "persistence/loadwettbewerb.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QProgressBar;
class QTabWidget;
class QTimer;
class TInfoForm;
class TSaveParallelForm;
class TSpeichernAbfrageForm;
class GridUmgebung;
class GridWidget;
class TTeamwertungForm;
class TWettDirInfoForm;
class TWiederherstellungForm;
struct WettbewerbType;
struct WiederherstellungsKopie;

// Tabs of the main window; the index is also the list whose order the tab shows.
inline constexpr int TAB_TEILNEHMER = 0;
inline constexpr int TAB_STARTREIHENFOLGE = 1;
inline constexpr int TAB_MANNSCHAFT = 2;
inline constexpr int TAB_WERTUNG = 3;
inline constexpr int TAB_REFLY = 4;
inline constexpr int TAB_ERGEBNIS = 5;
inline constexpr int TAB_TEAMERGEBNIS = 6;
inline constexpr int ANZAHL_TABS = 7;

// Rounds the round menu offers.
inline constexpr int ANZAHL_DURCHGANG_MENUE = 18;
// Recent files offered in the file menu (entries 2 to 5 of the list).
inline constexpr int ANZAHL_RECENT_MENUE = 4;

// Print colour options in menu order.
inline constexpr int COLORPRINT_SCHWARZWEISS = 0;
inline constexpr int COLORPRINT_FARBE = 1;
inline constexpr int COLORPRINT_BRAUN = 2;
inline constexpr int COLORPRINT_ROT = 3;
inline constexpr int COLORPRINT_GRUEN = 4;
inline constexpr int COLORPRINT_BLAU = 5;
inline constexpr int ANZAHL_COLORPRINT = 6;

// The main window: owns the one open competition, its tabs, menus, status
// bar and timers, and runs every recalculation. Its code is split by concern:
// mainwindow.cpp (creation, start, tabs and redraw, settings, recalculation),
// mainwindow_menues.cpp (menus and their enable rules), mainwindow_dateien.cpp
// (open, save, close, recent files), mainwindow_status.cpp (status bar and
// timers) and mainwindow_wiederherstellung.cpp (recovery copies). Features attach themselves from
// their own files through AndereModuleAnbinden.
class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  // Argumente: the command-line arguments without the program name.
  explicit TMainForm(const QStringList& Argumente = {}, QWidget* Parent = nullptr);
  ~TMainForm() override;

  // --- start stages ---------------------------------------------------
  void MainProgramInit();
  void MainProgramLoadInit();
  void MainProgramStatusInit();
  void MainProgramNeuInit();

  // --- settings store -------------------------------------------------
  void ReadRegistry();
  void WriteRegistry();

  // --- the competition ------------------------------------------------
  // Builds the current competition from the file, or a new one when the file
  // does not exist or cannot be read.
  void WettbewerbAufbauen(const u16& FileName);
  // Makes what was read from the file the current competition (a new one
  // when the file was refused, with the reason shown); a file that seems cut
  // short is taken but marked modified, and the user is warned.
  void WettbewerbEinsetzen(const u16& FileName, TLoadWettbewerbForm::LadeErgebnis Gelesen);
  // Offers to save and disposes of the current competition; false when the
  // user cancelled (everything then stays as it was).
  bool WettbewerbAufraeumen();
  void SetDurchgangNr(int DurchgangNr);
  int GetDurchgangNr() const;
  void ChangeSort(int Sortierung);
  u16 GetLastWettRegelName() const { return LastWettRegelName; }

  // --- display --------------------------------------------------------
  void ReinitStringGrids();
  void ReinitAndRedraw();
  void RePaintMainForm();
  void ReSortEditPanels();
  void RedrawStatusBar();
  void SetDurchgangListRadionButton();
  void SetSortListRadionButton();
  void RefreshRecentFiles();
  void CheckZeigeHinweisEinteilungStartreihenfolge();
  void MainTabControlChange();

  // --- file commands --------------------------------------------------
  void FunctionNeuClick();
  void FunctionOeffnenClick();
  void FunctionSichernClick();
  bool SichernUnter();
  bool Sichern(int FormatNr);
  void RecentFileClick(int k); // k = 2..5
  void FunctionExitClick();
  // Takes what the user typed into any grid and no grid has taken yet, so
  // that saving writes it and the save prompt knows of it. Every command that
  // saves, opens, starts anew or closes calls it first. True when it changed
  // the competition.
  bool OffeneEingabenNehmen();
  // A grid holds typed input that OffeneEingabenNehmen would complete as a
  // change of its own.
  bool EingabeOffen() const;

  // --- timers ---------------------------------------------------------
  void DispTimerTimer();
  void WertungCaptureTimerTimer();
  void SortierHandleTimerTimer();
  // Keeps the recovery copy of the competition up to date.
  void WiederherstellungTimerTimer();

  // --- recovery copies --------------------------------------------------
  // At start: offers each recovery copy left by a program that did not end
  // properly, to restore or to discard.
  void WiederherstellungAnbieten();

  // --- options read by grids and printing -------------------------------
  bool FilterJugendliche() const;
  bool FilterSenioren() const;
  bool TeamInStartList() const;
  int ColorPrint() const;
  // The tab shown (its list index).
  int AktuellerTab() const;
  // The widget inside a tab (also for the team result tab while it is hidden).
  QWidget* TabInhalt(int TabIndex) const;
  // 0 saved, 1 modified, 2 saved but the parallel copy missing.
  int StatusLampenZustand() const;
  // What the grids share (column engine and hooks).
  GridUmgebung& Gridumgebung() const { return *GridUmgebung_; }

  // Hooks up a menu command: connects it and makes it usable. Commands nobody
  // hooked up stay disabled.
  void Anbinden(QAction* Aktion, std::function<void()> Handler);
  // Enables a hooked-up command when Aktiv; an unhooked one stays disabled.
  void SetzeAktiv(QAction* Aktion, bool Aktiv);
  // Menu state after a recalculation and from the display timer.
  void MenueZustandNachBerechnung();
  void MenueZustandAnzeige();

  // --- fields -----------------------------------------------------------
  u16 WettbewerbFileName;
  u16 LastWettRegelName;
  int LetzteZeileWertungsEingabe = 1;
  int LetzteZeileReflyEingabe = 1;
  int LetzteZeileDurchgReflyEingabe = 1;
  bool WinStateMaximiert = false;
  // True once the start asked for the setup dialog (a competition without
  // name or rule).
  bool NeuInitAngefordert = false;

  TDateiDialoge DateiDialoge;
  // The open competition; every feature that keeps something of it hands its
  // release over from its XyzAnbinden function.
  TWettbewerbSitzung Sitzung;
  // The keeper of the recovery copies (the program's one; tests give their own).
  TWiederherstellungForm* Wiederherstellung;
  TFlugreihenfolgeAnbindung Flugreihenfolge;
  // The channel statistics window: shown for a competition, hidden with it.
  std::function<void(WettbewerbType*)> KanalstatistikZeigen;
  std::function<void()> KanalstatistikVerbergen;
  // On the score and refly tabs: the hint that the round shown still lacks
  // its flight order, when it does.
  std::function<void(WettbewerbType*, int DurchgangNr)> HinweisEinteilungStartreihenfolge;

  // --- controls -----------------------------------------------------------
  QTabWidget* MainTabControl = nullptr;
  std::array<QLabel*, 5> StatusPanel{};
  QProgressBar* ProgressBar = nullptr;
  QTimer* DispTimer = nullptr;
  QTimer* WertungCaptureTimer = nullptr;
  QTimer* SortierHandleTimer = nullptr;
  QTimer* WiederherstellungTimer = nullptr;

  TSpeichernAbfrageForm* SpeichernAbfrageForm = nullptr;
  TSaveParallelForm* SaveParallelForm = nullptr;
  TTeamwertungForm* TeamwertungForm = nullptr;
  TWettDirInfoForm* WettDirInfoForm = nullptr;
  TInfoForm* InfoForm = nullptr;

  // Menu "&Datei"
  QMenu* DateiMenu = nullptr;
  QAction* FunctionNeu = nullptr;
  QAction* FunctionOeffnen = nullptr;
  QAction* FunctionSichern = nullptr;
  QAction* FunctionSichernAls = nullptr;
  QAction* FunctionParalleleSicherung = nullptr;
  std::array<QAction*, ANZAHL_RECENT_MENUE> RecentFileItem{};
  QAction* RecentFileSeparator = nullptr;
  QAction* FunctionExit = nullptr;

  // Menu "Bearbeiten"
  QMenu* BearbeitenMenu = nullptr;
  QAction* RueckgaengigItem = nullptr;
  QAction* WiederherstellenItem = nullptr;
  QAction* AenderungsverlaufItem = nullptr;

  // Menu "Wettbewerb anlegen"
  QMenu* AnlegenMenu = nullptr;
  QAction* WettbewerbsoptionenItem = nullptr;
  QAction* MeldungslisteDruckenItem = nullptr;
  QAction* MeldungslisteHtmlItem = nullptr;
  QMenu* StartreihenfolgeMenu = nullptr;
  QAction* StandardverfahrenItem = nullptr;
  QAction* AltesVerfahrenItem = nullptr;
  QAction* StartnummernAuslassenItem = nullptr;
  QAction* StartnummernAufrueckenItem = nullptr;
  QAction* StartlisteDruckenItem = nullptr;
  QAction* StartzettelDruckenItem = nullptr;
  QAction* EtikettDruckenItem = nullptr;
  QAction* StartlisteHtmlItem = nullptr;
  QMenu* DurchgangHinzuEntfMenu = nullptr;
  QAction* VorrundeHinzufuegenItem = nullptr;
  QAction* VorrundeEntfernenItem = nullptr;
  QAction* SeniorenFlyOffHinzufuegenItem = nullptr;
  QAction* SeniorenFlyOffEntfernenItem = nullptr;
  QAction* JugendFlyOffHinzufuegenItem = nullptr;
  QAction* JugendFlyOffEntfernenItem = nullptr;
  QAction* KanalstatistikItem = nullptr;
  QAction* TeamwertungItem = nullptr;
  QMenu* ImportMenu = nullptr;
  QAction* MeldeportalImportItem = nullptr;
  QAction* DurchgangImportItem = nullptr;
  QMenu* ExportMenu = nullptr;
  QAction* HtmlMeldungenItem = nullptr;
  QAction* HtmlStartlistenItem = nullptr;
  QAction* HtmlErgebnisseItem = nullptr;
  QAction* HtmlTeamergebnisItem = nullptr;
  QAction* CsvExportItem = nullptr;
  QAction* TeilnehmerEntfernenItem = nullptr;
  QAction* TeilnehmerEinfuegenItem = nullptr;

  // Menu "Wettbewerb durchführen"
  QMenu* DurchfuehrenMenu = nullptr;
  QAction* ReflygruppeItem = nullptr;
  QAction* DurchgReflyItem = nullptr;
  QAction* StrafpunkteItem = nullptr;
  QAction* WertungslisteDruckenItem = nullptr;
  QAction* ErgebnislisteDruckenItem = nullptr;
  QMenu* ReflywertungDruckenMenu = nullptr;
  QAction* KlassReflylisteDruckenItem = nullptr;
  QAction* DurchgReflylisteDruckenItem = nullptr;
  QMenu* DurchfuehrenExportMenu = nullptr;
  QAction* HtmlErgebnisse2Item = nullptr;
  QAction* HtmlTeamergebnisse2Item = nullptr;
  QAction* CsvErgebnisse2Item = nullptr;
  QAction* LiveErgebnisseItem = nullptr;

  // Menu "Ansicht"
  QMenu* AnsichtMenu = nullptr;
  QMenu* DurchgangMenu = nullptr;
  std::array<QAction*, ANZAHL_DURCHGANG_MENUE> DurchgangItem{}; // D1 .. D18
  QMenu* SortierungMenu = nullptr;
  std::array<QAction*, 6> SortItem{}; // orders 0 .. 5
  QMenu* FilterMenu = nullptr;
  QAction* JugendlicheItem = nullptr;
  QAction* SeniorenItem = nullptr;

  // Menu "&Drucken"
  QMenu* DruckenMenu = nullptr;
  QAction* KanalstatistikDruckenItem = nullptr;
  QAction* MeldungslisteDrucken2Item = nullptr;
  QAction* StartlisteDrucken2Item = nullptr;
  QAction* StartzettelDrucken2Item = nullptr;
  QAction* EtikettDrucken2Item = nullptr;
  QAction* WertungslisteDrucken2Item = nullptr;
  QAction* KlassReflylisteDrucken2Item = nullptr;
  QAction* DurchgReflylisteDrucken2Item = nullptr;
  QAction* ErgebnislisteDrucken2Item = nullptr;
  QMenu* DruckenExportMenu = nullptr;
  QAction* HtmlMeldungen3Item = nullptr;
  QAction* HtmlStartlisten3Item = nullptr;
  QAction* HtmlErgebnisse3Item = nullptr;
  QAction* HtmlTeamergebnis3Item = nullptr;

  // Menu "&Einstellungen"
  QMenu* EinstellungenMenu = nullptr;
  QAction* VerzeichnisseItem = nullptr;
  QMenu* FarbdruckMenu = nullptr;
  std::array<QAction*, ANZAHL_COLORPRINT> FarbdruckItem{};
  QMenu* StartlisteKonfigMenu = nullptr;
  QAction* VereinAnzeigenItem = nullptr;
  QAction* TeamAnzeigenItem = nullptr;
  QAction* StammdatenItem = nullptr;

  // Menu "&Hilfe"
  QMenu* HilfeMenu = nullptr;
  QAction* AnleitungItem = nullptr;
  QAction* InfoItem = nullptr;

public slots:
  // The recalculation after a change: pilot register, channels, scoring,
  // menu state, repaint. Callers mark a data change with
  // SetWettbewerbModified first.
  void WettbewerbNeuBerechnen();

public:
  // --- changes, undo and redo -------------------------------------------
  // The one door through which every change of the window completes: the
  // data has been changed, so the competition is marked modified, recalculated
  // and redrawn, and the history records the step under Name ("Wertung 3.
  // Vorrunde: Meier Florian").
  void AenderungAbschliessen(const u16& Name);
  // For a path that marks the competition modified itself only when it
  // changed something: the name the next recorded step gets.
  void AenderungBenennen(const u16& Name) { aenderungsName_ = Name; }
  // For a change that finishes the one recorded last (the register completing
  // a typed row): the two become one step under Name.
  void AenderungFortsetzen(const u16& Name) {
    aenderungsName_ = Name;
    aenderungFortsetzen_ = true;
  }
  // The steps of the open competition, from its opening on.
  TAenderungsverlauf Verlauf;
  // Undo, redo and the jump to a step of the list; each refuses with a note in
  // the status bar while a draw runs or a modal dialog is open. True when the
  // competition was replaced by the state of that step.
  bool Rueckgaengig();
  bool Wiederherstellen();
  bool ZuSchrittGehen(std::size_t Index);
  // "Änderungsverlauf…": the list of steps; choosing one jumps there. It also
  // sets the memory the history may take.
  void AenderungsverlaufZeigen();
  // The history's memory limit from the settings store (64 MB unless set),
  // and a new one (MB) that is stored and applied at once.
  void VerlaufGrenzeLesen();
  void VerlaufGrenzeSetzen(int MB);
  // A draw of either procedure is under way.
  bool AuslosungLaeuft() const;

signals:
  // The competition was built, torn down or recalculated.
  void WettbewerbGeaendert();
  // The setup dialog is wanted for the current competition; NeuInit when it
  // comes from the start for a competition without name or rule.
  void WettbewerbsoptionenAngefordert(bool NeuInit);
  // Everything is saved and torn down: the program may end.
  void ProgrammBeenden();

protected:
  void closeEvent(QCloseEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

private:
  void MenuesAufbauen();
  void StatusBarAufbauen();
  // Creates and starts the display, capture and flight-order timers.
  void TimerAufbauen();
  void TabsAufbauen();
  // The one place that decides which widget fills a tab.
  QWidget* ErzeugeTabInhalt(int TabIndex);
  GridWidget* Anzeige(int TabIndex) const;
  // Everything the window does with a competition that just became the
  // current one: grids, recalculation, its window rectangle, menus.
  void WettbewerbEinrichten();
  // Makes the competition of a recovery copy the current one; false when the
  // user kept the current one or the copy could not be read.
  bool WiederherstellungEinsetzen(const WiederherstellungsKopie& Kopie);
  // Filters and start-list option into the grids' column engine.
  void AnzeigeOptionenUebernehmen();
  // Answers the core's requests to the window and lets every feature attach
  // itself (its XyzAnbinden function in its own file).
  void AndereModuleAnbinden();
  void TeamergebnisTabAnpassen(bool Zeigen);
  // Register, channels, scoring pass and menu state of the current
  // competition, without the redraw: the first half of WettbewerbNeuBerechnen.
  void DatenNachrechnen();
  // The modules that start afresh with each competition (print pages, labels,
  // score sheets, channel window), for one just made the current one.
  void ModuleEinrichten(WettbewerbType& Wettbewerb);
  // The scoring pass with the list rebuild at its end.
  void BerechneWertung(WettbewerbType* Wettbewerb);
  // Loads the pilot register into the competition.
  void StammdatenLaden(WettbewerbType* Wettbewerb);
  // The competition's own window rectangle, when it fits the screen.
  void WettbewerbFensterAnwenden(const WettbewerbType* Wettbewerb);
  void FilterClick(QAction* Geklickt);
  // Rows of the participant grid the data could not take (a name missing or
  // taken by another pilot) live on the screen only: true when there are
  // none or the user agrees to lose them.
  bool ZurueckgehalteneZeilenAufgeben();
  // The save prompt before closing; false when the closing must stop.
  bool SpeichernAbfragen(WettbewerbType* Wettbewerb);
  void StatusBarFortschritt();
  // Records the competition as it stands after a recalculation, under the
  // name the door left or a general one for a change that came another way.
  void VerlaufAufnehmen();
  // Starts the history afresh at the competition just set up.
  void VerlaufBeginnen();
  // Undo/redo texts and their enabling.
  void BearbeitenMenueAktualisieren();
  // Whether undo may run now; otherwise the reason goes to the status bar.
  bool VerlaufBereit();
  // Makes the state of a step the current competition, keeping the view.
  bool VerlaufsstandEinsetzen(std::optional<std::string> Stand);
  // The window set up for a step just put back: what opening does, without
  // the second sort and with only the grids of the tab shown (with the team
  // tab also the participant grid, whose columns it reads) built now.
  void VerlaufsstandEinrichten(int Tab);
  // The name a change gets that came without one: after the tab it was made in.
  u16 AllgemeinerAenderungsName() const;

  QStringList argumente_;
  GridUmgebung* GridUmgebung_ = nullptr;
  std::array<QWidget*, ANZAHL_TABS> tabInhalt_{};
  std::array<QWidget*, ANZAHL_TABS> panel_{};
  QActionGroup* durchgangGruppe_ = nullptr;
  QActionGroup* sortGruppe_ = nullptr;
  QActionGroup* farbGruppe_ = nullptr;
  QActionGroup* startlisteGruppe_ = nullptr;
  bool aufgeraeumt_ = false;
  // Progress panel text while nothing runs.
  QString versionText_;
  // Why the last recovery copy could not be written; empty when it was.
  QString wiederherstellungFehler_;
  // The name the door hands to the next recording.
  u16 aenderungsName_;
  bool aenderungFortsetzen_ = false;
  // The competition and its change count when the history last looked at it.
  std::pair<const WettbewerbType*, std::uint64_t> verlaufGesehen_{nullptr, 0};
  // While a competition is set up or a step is put back, recalculations make
  // no step.
  bool verlaufRuht_ = false;
  // Grids an undo left to be built when they are next drawn: set, the tab's
  // grid shows an earlier state; the function then puts its cursor back.
  std::array<std::function<void()>, ANZAHL_TABS> gridNachholen_{};
};
