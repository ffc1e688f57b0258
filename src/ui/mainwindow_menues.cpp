// The main window's menus: building them, hooking up the commands the window
// carries out itself, the rules that enable commands, and the view options
// (rounds, orders, filters, print colour, start-list layout) kept as checked
// items.

#include "mainwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenuBar>
#include <QRegularExpression>

#include "gridhooks.h"
#include "mainwindow_text.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/regelalgorithmus.h"
#include "model/wettbewerb.h"
#include "scoring/sortdata.h"

namespace {

// "Teilnehmer ent&fernen" as the name of a change: without the accelerator
// and the key hint.
u16 BefehlsName(QString Text) {
  // The key hint goes first, together with the blanks before it: "&Sichern (Ctrl-S)" becomes
  // "&Sichern" here and "Sichern" once the accelerator mark is gone.
  Text.remove(QRegularExpression(QStringLiteral("\\s*\\(Ctrl[^)]*\\)")));
  // In a menu text "&&" stands for a real ampersand. It is parked as a control character, because
  // the removal of single marks would swallow both halves: "A && &B" ends up as "A & B".
  Text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  Text.remove(QLatin1Char('&'));
  Text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return Text.trimmed().toStdU16String();
}

} // namespace

// Hooks a menu entry up to its handler and marks it "gebaut", the flag SetzeAktiv asks for. A null
// action is ignored, an empty handler is allowed. Calling it twice for one action connects twice,
// and both handlers would run on a click.
void TMainForm::Anbinden(QAction* Aktion, std::function<void()> Handler) {
  if (!Aktion) return;
  Aktion->setProperty("gebaut", true);
  // Enabled at once, whatever the state of the competition; a command that depends on it has to be
  // greyed afterwards through SetzeAktiv.
  Aktion->setEnabled(true);
  // Every command works on what the user sees: a value still being typed
  // is taken first (only the rows typed into), so no printout, score sheet,
  // label or statistics misses it.
  // A command that changes the data is one step of the history, named after
  // the command unless it names its change itself through the door.
  const bool verlaufsBefehl = Aktion == RueckgaengigItem || Aktion == WiederherstellenItem ||
                              Aktion == AenderungsverlaufItem;
  // triggered comes from the user's choice or shortcut, not from setChecked. That is why the
  // methods below can set ticks without running a command.
  connect(Aktion, &QAction::triggered, this,
          [this, Aktion, verlaufsBefehl, h = std::move(Handler)] {
            OffeneEingabenNehmen();
            // Undo, redo and the history window move within the history or show it: they neither
            // set a change name nor take a step after the handler.
            if (verlaufsBefehl) {
              if (h) h();
              return;
            }
            // The text is read at the click and before the handler runs, since a handler may
            // rewrite it: opening a recent file renames the recent entries in RefreshRecentFiles.
            aenderungsName_ = BefehlsName(Aktion->text());
            if (h) h();
            // Reached after the handler even if the user cancelled in it; the handler reports
            // nothing back.
            VerlaufAufnehmen();
          });
}

// Enables only what is both wanted and hooked up. An action that never went through Anbinden has
// no "gebaut" property, which reads as false, so it stays grey even with Aktiv true. Null actions
// are skipped.
void TMainForm::SetzeAktiv(QAction* Aktion, bool Aktiv) {
  if (Aktion) Aktion->setEnabled(Aktiv && Aktion->property("gebaut").toBool());
}

// Creates the entries menu by menu, disabled, and hooks up those the window serves itself. An
// entry must exist before its Anbinden call, because a null action is silently passed over.
// Entries not hooked up here stay grey until Anbinden is called for them elsewhere.
void TMainForm::MenuesAufbauen() {
  QMenuBar* leiste = menuBar();
  // Appends a disabled entry and returns it. The texts hold umlauts, hence the conversion from
  // UTF-8.
  auto neu = [this](QMenu* Menu, const char* Text) {
    QAction* a = Menu->addAction(QString::fromUtf8(Text));
    a->setEnabled(false); // until a module hooks it up
    return a;
  };

  // --- &Datei
  DateiMenu = leiste->addMenu(QStringLiteral("&Datei"));
  FunctionNeu = neu(DateiMenu, "&Neu");
  FunctionOeffnen = neu(DateiMenu, "&Öffnen");
  FunctionSichern = neu(DateiMenu, "&Sichern (Ctrl-S)");
  FunctionSichernAls = neu(DateiMenu, "Sichern &als");
  FunctionParalleleSicherung = neu(DateiMenu, "&Parallele Sicherung");
  DateiMenu->addSeparator();
  // Placeholders without text, hidden until RefreshRecentFiles fills them. That method writes
  // slots 0 to ANZ_RECENT_FILES - 2, so the two constants have to be changed together.
  for (int k = 0; k < ANZAHL_RECENT_MENUE; ++k) {
    RecentFileItem[static_cast<std::size_t>(k)] = neu(DateiMenu, "");
    RecentFileItem[static_cast<std::size_t>(k)]->setVisible(false);
  }
  RecentFileSeparator = DateiMenu->addSeparator();
  RecentFileSeparator->setVisible(false);
  FunctionExit = neu(DateiMenu, "E&xit");
  // The recent files push the item down once a second file was opened; a
  // key that does not move is the sure way out.
  FunctionExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  FunctionExit->setShortcutContext(Qt::WindowShortcut);

  // --- Bearbeiten
  BearbeitenMenu = leiste->addMenu(QStringLiteral("&Bearbeiten"));
  RueckgaengigItem = neu(BearbeitenMenu, "&Rückgängig");
  WiederherstellenItem = neu(BearbeitenMenu, "&Wiederherstellen");
  BearbeitenMenu->addSeparator();
  AenderungsverlaufItem = neu(BearbeitenMenu, "Änderungsverlauf…");
  // An open cell editor takes these keys first: its own typing is undone
  // there, not the last change of the competition.
  RueckgaengigItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  // Two keys for one command; the first in the list is the one the menu shows.
  WiederherstellenItem->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  for (QAction* a : {RueckgaengigItem, WiederherstellenItem})
    a->setShortcutContext(Qt::WindowShortcut);
  // Anbinden recognises the history commands by comparing with the three members, so these must be
  // assigned before the calls.
  Anbinden(RueckgaengigItem, [this] { Rueckgaengig(); });
  Anbinden(WiederherstellenItem, [this] { Wiederherstellen(); });
  Anbinden(AenderungsverlaufItem, [this] { AenderungsverlaufZeigen(); });
  // Comes after the hooking up, because Anbinden enables without condition and would override a
  // state set earlier.
  BearbeitenMenueAktualisieren();

  // --- Wettbewerb anlegen
  AnlegenMenu = leiste->addMenu(QStringLiteral("Wettbewerb anlegen"));
  WettbewerbsoptionenItem = neu(AnlegenMenu, "Wettbewerbsoptionen (Parameter)");
  AnlegenMenu->addSeparator();
  MeldungslisteDruckenItem = neu(AnlegenMenu, "Meldungsliste drucken");
  MeldungslisteHtmlItem = neu(AnlegenMenu, "Meldungsliste HTML Export");
  AnlegenMenu->addSeparator();
  StartreihenfolgeMenu = AnlegenMenu->addMenu(QStringLiteral("Startreihenfolge auszählen"));
  StandardverfahrenItem =
      neu(StartreihenfolgeMenu, "Standardverfahren - optimiert für Gruppendurchmischung");
  AltesVerfahrenItem =
      neu(StartreihenfolgeMenu, "altes Verfahren - optimiert auf Team- und Kanaltrennung");
  StartnummernAuslassenItem = neu(AnlegenMenu, "Startnummern auslassen");
  StartnummernAufrueckenItem = neu(AnlegenMenu, "Startnummern aufrücken");
  StartlisteDruckenItem = neu(AnlegenMenu, "Startliste drucken");
  StartzettelDruckenItem = neu(AnlegenMenu, "Startzettel drucken");
  EtikettDruckenItem = neu(AnlegenMenu, "Etikett drucken");
  StartlisteHtmlItem = neu(AnlegenMenu, "Startliste HTML Export");
  AnlegenMenu->addSeparator();
  DurchgangHinzuEntfMenu = AnlegenMenu->addMenu(QStringLiteral("Durchgang hinzufügen/entfernen"));
  VorrundeHinzufuegenItem = neu(DurchgangHinzuEntfMenu, "Vorrunde hinzufügen");
  VorrundeEntfernenItem = neu(DurchgangHinzuEntfMenu, "Vorrunde entfernen");
  SeniorenFlyOffHinzufuegenItem = neu(DurchgangHinzuEntfMenu, "Senioren Fly-Off hinzufügen");
  SeniorenFlyOffEntfernenItem = neu(DurchgangHinzuEntfMenu, "Senioren Fly-Off entfernen");
  JugendFlyOffHinzufuegenItem = neu(DurchgangHinzuEntfMenu, "Jugend Fly-Off hinzufügen");
  JugendFlyOffEntfernenItem = neu(DurchgangHinzuEntfMenu, "Jugend Fly-Off entfernen");
  KanalstatistikItem = neu(AnlegenMenu, "&Kanalstatistik");
  TeamwertungItem = neu(AnlegenMenu, "Teamwertung konfigurieren");
  AnlegenMenu->addSeparator();
  ImportMenu = AnlegenMenu->addMenu(QStringLiteral("&Import"));
  MeldeportalImportItem = neu(ImportMenu, "Anmeldungen aus dem Meldeportal importieren (CSV)");
  DurchgangImportItem = neu(ImportMenu, "Durchgang aus WTB-Datei importieren");
  ExportMenu = AnlegenMenu->addMenu(QStringLiteral("&Export"));
  HtmlMeldungenItem = neu(ExportMenu, "HTML Export (&Meldungen)");
  HtmlStartlistenItem = neu(ExportMenu, "HTML Export (&Startlisten)");
  HtmlErgebnisseItem = neu(ExportMenu, "&HTML Export (Ergebnisse)");
  HtmlTeamergebnisItem = neu(ExportMenu, "HTML Export (&Teamergebnis)");
  CsvExportItem = neu(ExportMenu, "Export als CSV-Exceldatei");
  AnlegenMenu->addSeparator();
  TeilnehmerEntfernenItem = neu(AnlegenMenu, "Teilnehmer ent&fernen");
  TeilnehmerEinfuegenItem = neu(AnlegenMenu, "Teilnehmer einfü&gen");

  // --- Wettbewerb durchführen
  DurchfuehrenMenu = leiste->addMenu(QStringLiteral("Wettbewerb durchführen"));
  ReflygruppeItem = neu(DurchfuehrenMenu, "Reflygruppe definieren (klassischer Refly)");
  DurchgReflyItem = neu(DurchfuehrenMenu, "Durchgangsübergreifender Refly (neues Verfahren)");
  StrafpunkteItem = neu(DurchfuehrenMenu, "Strafpunkte vergeben");
  DurchfuehrenMenu->addSeparator();
  WertungslisteDruckenItem = neu(DurchfuehrenMenu, "Wertungsliste drucken");
  ErgebnislisteDruckenItem = neu(DurchfuehrenMenu, "Ergebnisliste drucken");
  ReflywertungDruckenMenu = DurchfuehrenMenu->addMenu(QStringLiteral("Reflywertung drucken"));
  KlassReflylisteDruckenItem = neu(ReflywertungDruckenMenu, "klassische Reflyliste drucken");
  DurchgReflylisteDruckenItem =
      neu(ReflywertungDruckenMenu, "&Durchgangsübergreifende Reflyliste drucken");
  DurchfuehrenMenu->addSeparator();
  DurchfuehrenExportMenu = DurchfuehrenMenu->addMenu(QStringLiteral("Export"));
  HtmlErgebnisse2Item = neu(DurchfuehrenExportMenu, "HTML-Export (Ergebnisse)");
  HtmlTeamergebnisse2Item = neu(DurchfuehrenExportMenu, "HTML-Export (Teamergebnisse)");
  CsvErgebnisse2Item = neu(DurchfuehrenExportMenu, "Ergebnisse als CSV-Exceldatei");
  DurchfuehrenMenu->addSeparator();
  LiveErgebnisseItem = neu(DurchfuehrenMenu, "Live-Ergebnisse im Netz …");

  // --- Ansicht
  AnsichtMenu = leiste->addMenu(QStringLiteral("Ansicht"));
  DurchgangMenu = AnsichtMenu->addMenu(QStringLiteral("&Durchgang"));
  durchgangGruppe_ = new QActionGroup(this);
  // One entry per possible round, counted from 1 and stored at i - 1. "D1", "D2" and so on are
  // provisional texts; SetDurchgangListRadionButton puts in the real names and hides the surplus
  // entries.
  for (int i = 1; i <= ANZAHL_DURCHGANG_MENUE; ++i) {
    QAction* a = neu(DurchgangMenu, "");
    a->setText(QStringLiteral("D%1").arg(i));
    a->setCheckable(true);
    // The group is exclusive by default: ticking one round takes the tick from the other.
    durchgangGruppe_->addAction(a);
    DurchgangItem[static_cast<std::size_t>(i - 1)] = a;
    Anbinden(a, [this, i] { SetDurchgangNr(i); });
  }
  SortierungMenu = AnsichtMenu->addMenu(QStringLiteral("&Sortierung"));
  sortGruppe_ = new QActionGroup(this);
  // Code 8 (flight order of one round) ticks "Startfolge" as well, so an
  // order may also show no tick at all.
  sortGruppe_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  // The position in this array is the sort code: choosing "Name" calls ChangeSort(2), and
  // SetSortListRadionButton ticks by the same number. Moving a text without its code would make
  // the entry sort by something else.
  const std::array<const char*, 6> sortText = {"Meldung",    "Startnr.", "Name",
                                               "Startfolge", "Platz",    "Teamergebnis"};
  for (int s = 0; s < 6; ++s) {
    QAction* a = neu(SortierungMenu, sortText[static_cast<std::size_t>(s)]);
    a->setCheckable(true);
    sortGruppe_->addAction(a);
    SortItem[static_cast<std::size_t>(s)] = a;
    // A click on the entry already ticked takes its tick away under this policy, yet still calls
    // ChangeSort with the same code.
    Anbinden(a, [this, s] { ChangeSort(s); });
  }
  FilterMenu = AnsichtMenu->addMenu(QStringLiteral("&Filter"));
  JugendlicheItem = neu(FilterMenu, "Jugendliche");
  SeniorenItem = neu(FilterMenu, "Senioren");
  // Both filters start ticked, so nobody is hidden at first. Unlike the rounds they belong to no
  // group and can be combined; FilterClick sees to it that one remains.
  for (QAction* a : {JugendlicheItem, SeniorenItem}) {
    a->setCheckable(true);
    a->setChecked(true);
    Anbinden(a, [this, a] { FilterClick(a); });
  }

  // --- &Drucken
  DruckenMenu = leiste->addMenu(QStringLiteral("&Drucken"));
  KanalstatistikDruckenItem = neu(DruckenMenu, "&Kanalstatistik drucken");
  MeldungslisteDrucken2Item = neu(DruckenMenu, "&Meldungsliste drucken");
  StartlisteDrucken2Item = neu(DruckenMenu, "&Startliste drucken");
  StartzettelDrucken2Item = neu(DruckenMenu, "Start&zettel drucken");
  EtikettDrucken2Item = neu(DruckenMenu, "&Etikett drucken");
  WertungslisteDrucken2Item = neu(DruckenMenu, "&Wertungsliste drucken");
  KlassReflylisteDrucken2Item = neu(DruckenMenu, "klassische &Reflyliste drucken");
  DurchgReflylisteDrucken2Item = neu(DruckenMenu, "&Durchgangsübergreifende Reflyliste drucken");
  ErgebnislisteDrucken2Item = neu(DruckenMenu, "&Ergebnisliste drucken");
  DruckenMenu->addSeparator();
  DruckenExportMenu = DruckenMenu->addMenu(QStringLiteral("Export (HTML, CSV Dateien)"));
  HtmlMeldungen3Item = neu(DruckenExportMenu, "HTML Export (&Meldungen)");
  HtmlStartlisten3Item = neu(DruckenExportMenu, "HTML Export (&Startlisten)");
  HtmlErgebnisse3Item = neu(DruckenExportMenu, "&HTML Export (Ergebnisse)");
  HtmlTeamergebnis3Item = neu(DruckenExportMenu, "HTML Export (&Teamergebnis)");

  // --- &Einstellungen
  EinstellungenMenu = leiste->addMenu(QStringLiteral("&Einstellungen"));
  VerzeichnisseItem = neu(EinstellungenMenu, "Verzeichnisse");
  FarbdruckMenu = EinstellungenMenu->addMenu(QStringLiteral("Farbdruck"));
  farbGruppe_ = new QActionGroup(this);
  // The position is the number ColorPrint returns, so the order of the texts is part of the
  // setting. Fewer texts than ANZAHL_COLORPRINT would compile but leave null pointers at the end.
  const std::array<const char*, ANZAHL_COLORPRINT> farbText = {
      "aus (immer Schwarzweiß)",    "ein (Farbe bzw. Graustufen)", "braun (anstelle Schwarzweiß)",
      "rot (anstelle Schwarzweiß)", "grün (anstelle Schwarzweiß)", "blau (anstelle Schwarzweiß)"};
  for (int i = 0; i < ANZAHL_COLORPRINT; ++i) {
    QAction* a = neu(FarbdruckMenu, farbText[static_cast<std::size_t>(i)]);
    a->setCheckable(true);
    farbGruppe_->addAction(a);
    FarbdruckItem[static_cast<std::size_t>(i)] = a;
    // No handler is needed: the tick itself is the setting, and ColorPrint reads it when asked.
    Anbinden(a, {});
  }
  FarbdruckItem[COLORPRINT_FARBE]->setChecked(true);
  StartlisteKonfigMenu = EinstellungenMenu->addMenu(QStringLiteral("Startliste konfigurieren"));
  startlisteGruppe_ = new QActionGroup(this);
  VereinAnzeigenItem = neu(StartlisteKonfigMenu, "Verein anzeigen");
  TeamAnzeigenItem = neu(StartlisteKonfigMenu, "Team anzeigen");
  // Two exclusive entries share one handler. The ticks have already changed when it runs, so it
  // need not know which entry was clicked.
  for (QAction* a : {VereinAnzeigenItem, TeamAnzeigenItem}) {
    a->setCheckable(true);
    startlisteGruppe_->addAction(a);
    Anbinden(a, [this] {
      AnzeigeOptionenUebernehmen();
      ReinitAndRedraw();
    });
  }
  // Gives the group its first tick. From then on exactly one of the two is set, which lets
  // TeamInStartList ask only this one.
  TeamAnzeigenItem->setChecked(true);
  StammdatenItem = neu(EinstellungenMenu, "Stammdaten");

  // --- &Hilfe
  HilfeMenu = leiste->addMenu(QStringLiteral("&Hilfe"));
  AnleitungItem = neu(HilfeMenu, "&Anleitung");
  AnleitungItem->setShortcut(QKeySequence(Qt::Key_F1));
  InfoItem = neu(HilfeMenu, "&Info");

  // Commands this window carries out itself.
  Anbinden(FunctionNeu, [this] { FunctionNeuClick(); });
  Anbinden(FunctionOeffnen, [this] { FunctionOeffnenClick(); });
  Anbinden(FunctionSichern, [this] { FunctionSichernClick(); });
  Anbinden(FunctionSichernAls, [this] {
    if (GetAktWettPtr()) SichernUnter();
  });
  // Slot 0 stands for RecentFiles[2], slot 1 for RecentFiles[3]; RefreshRecentFiles uses the same
  // offset of 2. RecentFileClick ignores anything below 2.
  for (int k = 0; k < ANZAHL_RECENT_MENUE; ++k)
    Anbinden(RecentFileItem[static_cast<std::size_t>(k)], [this, k] { RecentFileClick(k + 2); });
  Anbinden(FunctionExit, [this] { FunctionExitClick(); });
  // The handler needs an open competition and a KanalstatistikZeigen hook that has been set; with
  // either missing the click does nothing. The mark has to be cleared after this call, since
  // Anbinden sets it.
  Anbinden(KanalstatistikItem, [this] {
    if (WettbewerbType* w = GetAktWettPtr(); w && KanalstatistikZeigen) KanalstatistikZeigen(w);
  });
  // The channel statistics window marks the command built when it connects.
  KanalstatistikItem->setProperty("gebaut", false);
}

// Sets the commands that depend on the rule, the participants and the team scoring. It also runs
// after a competition was torn down: without one every condition below is false and the commands
// go grey.
void TMainForm::MenueZustandNachBerechnung() {
  WettbewerbType* w = GetAktWettPtr();
  // Guards what follows: the participant count and the rule's algorithm are only asked for when
  // both competition and rule exist.
  const bool mitRegel = w && w->RegelPtr;
  const bool mitTeilnehmern =
      mitRegel && TDataTeilnehmerForm::GetAnzTeilnehmer(w->TeilnehmerRootPtr) > 0;
  SetzeAktiv(DurchgangImportItem, mitRegel && GetRegelAlgorithmus(w).Teilwettbewerbe);
  SetzeAktiv(MeldeportalImportItem, mitRegel);
  SetzeAktiv(StandardverfahrenItem, mitTeilnehmern);
  SetzeAktiv(AltesVerfahrenItem, mitTeilnehmern);
  SetzeAktiv(ReflygruppeItem, mitTeilnehmern);
  // Does not depend on the rule: any status other than 0 counts as team scoring.
  const bool team = w && w->TeamwertungStatus != 0;
  // The same export sits in three menus; the entries must be switched together.
  for (QAction* a : {HtmlTeamergebnisItem, HtmlTeamergebnisse2Item, HtmlTeamergebnis3Item})
    SetzeAktiv(a, team);
  TeamergebnisTabAnpassen(team);
}

// Only asks whether a grid has an open input and changes nothing, whereas OffeneEingabenNehmen
// takes the value over. Tabs without a grid are skipped.
bool TMainForm::EingabeOffen() const {
  for (int i = 0; i < ANZAHL_TABS; ++i)
    if (const GridWidget* a = Anzeige(i); a && a->eingabeOffen()) return true;
  return false;
}

// Sets the commands that depend on the tab shown and on the participant clipboard. Nothing here
// listens for changes, so it has to be called again when one of them changes.
void TMainForm::MenueZustandAnzeige() {
  BearbeitenMenueAktualisieren();
  const int tab = AktuellerTab();
  // Removing is offered on two tabs, inserting only on the participants' tab and only with a valid
  // clipboard.
  SetzeAktiv(TeilnehmerEntfernenItem, tab == TAB_TEILNEHMER || tab == TAB_MANNSCHAFT);
  SetzeAktiv(TeilnehmerEinfuegenItem,
             tab == TAB_TEILNEHMER && TDataTeilnehmerForm::TeilnehmerZwischenablageGueltig);
  SetzeAktiv(KanalstatistikItem, GetAktWettPtr() != nullptr);
}

// Runs after the click has changed the tick. With only "Senioren" left, unticking it leaves
// neither set, and both come back on: the display jumps from seniors only to everyone.
void TMainForm::FilterClick(QAction* Geklickt) {
  (void)Geklickt;
  // Showing nobody at all is no useful filter.
  if (!JugendlicheItem->isChecked() && !SeniorenItem->isChecked()) {
    // setChecked does not emit triggered, so this does not lead back into FilterClick.
    JugendlicheItem->setChecked(true);
    SeniorenItem->setChecked(true);
  }
  // The options are taken over before the window is painted, so that the painting can go by the
  // new ticks.
  AnzeigeOptionenUebernehmen();
  RePaintMainForm();
}

// True means that juniors are shown, not that they are filtered out; FilterSenioren works alike.
bool TMainForm::FilterJugendliche() const {
  return JugendlicheItem->isChecked();
}

bool TMainForm::FilterSenioren() const {
  return SeniorenItem->isChecked();
}

bool TMainForm::TeamInStartList() const {
  return TeamAnzeigenItem->isChecked();
}

// Returns the position of the ticked print colour: with "grün" ticked the search from the top
// stops at 4. Entry 0 is not tested, since it and a group without a tick both give
// COLORPRINT_SCHWARZWEISS.
int TMainForm::ColorPrint() const {
  for (int i = ANZAHL_COLORPRINT - 1; i > 0; --i)
    if (FarbdruckItem[static_cast<std::size_t>(i)]->isChecked()) return i;
  return COLORPRINT_SCHWARZWEISS;
}

// Brings the round menu in line with the competition. With 5 rounds the first five entries are
// visible and the rest hidden; without a competition all are hidden. Rounds beyond
// ANZAHL_DURCHGANG_MENUE get no entry.
void TMainForm::SetDurchgangListRadionButton() {
  const WettbewerbType* w = GetAktWettPtr();
  for (int i = 1; i <= ANZAHL_DURCHGANG_MENUE; ++i) {
    QAction* a = DurchgangItem[static_cast<std::size_t>(i - 1)];
    const bool da = w && i <= w->AnzDurchgaenge;
    a->setVisible(da);
    if (da) {
      a->setText(MenueText(TDataWettbewerbForm::GetDurchgangBezeichner(w, i, false, true)));
      // Only the tick follows the current round; SetDurchgangNr is not called again by it.
      a->setChecked(i == w->DurchgangNr);
    }
  }
}

// Ticks the order of the current tab, so it has to run again when the tab or the order changes.
void TMainForm::SetSortListRadionButton() {
  const WettbewerbType* w = GetAktWettPtr();
  // Without a competition -1 matches no entry, and all ticks go.
  const int sort = w ? TSortDataForm::GetSort(w, AktuellerTab()) : -1;
  for (int s = 0; s < 6; ++s)
    SortItem[static_cast<std::size_t>(s)]->setChecked(
        s == sort || (s == SORT_STARTFOLGE && sort == SORT_STARTFOLGE_DG));
}
