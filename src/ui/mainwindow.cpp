#include "mainwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "bilder.h"
#include "durchgangbefehle.h"
#include "ergebnisgrid.h"
#include "flightorder/startnrex.h"
#include "flightorder/warnstartnr.h"
#include "foundation/displaysizes.h"
#include "foundation/l_calend.h"
#include "foundation/l_file.h"
#include "foundation/l_regist.h"
#include "foundation/platform.h"
#include "gridhooks.h"
#include "infoform.h"
#include "mannschaftgrid.h"
#include "model/datakanal.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/hauptfensteranbindung.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "persistence/loadwettbewerb.h"
#include "persistence/sichern.h"
#include "persistence/verzeichnisse.h"
#include "persistence/wettdir.h"
#include "rounds/durchganghinzufuegenentfernen.h"
#include "saveparallel.h"
#include "scoring/calcwertung.h"
#include "scoring/sortdata.h"
#include "speichernabfrage.h"
#include "startnrex.h"
#include "startreihenfolgegrid.h"
#include "teamwertung.h"
#include "teilnehmerbefehle.h"
#include "teilnehmergrid.h"
#include "warnstartnr.h"
#include "wertunggrid.h"
#include "wettbewerbneu.h"
#include "wettdirinfo.h"

namespace {

TMainForm* instanz = nullptr;

constexpr KeyHandle SETTINGS = HKEY_CURRENT_USER;

// The rule of the overall ranking, the only one that imports rounds from
// other competition files.
constexpr int REGEL_EDV_GESAMTWERTUNG = 8;

const std::array<const char*, ANZAHL_TABS> TabBeschriftung = {
    "Teilnehmer", "Startreihenfolge", "Teamschutz / Team", "Wertung", "Flugwiederholung (Reflight)",
    "Ergebnis",   "Teamergebnis"};

QString Q(const u16& s) {
  return QString::fromStdU16String(s);
}

// Menu captions take "&" as the accelerator mark; a file name or round alias
// must show its "&" as it is.
QString MenueText(const u16& s) {
  return Q(s).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

std::int32_t EinstellungLesen(const char16_t* Name) {
  return L_REGIST_GetIntegerValue(Name, SETTINGS);
}

void EinstellungSchreiben(const char16_t* Name, std::int32_t Wert) {
  L_REGIST_SetIntegerValue(Name, SETTINGS, Wert);
}

QSize Bildschirm() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry().size() : QSize(1024, 768);
}

// A window rectangle that lies completely on a screen of that size.
bool PasstAufBildschirm(int Left, int Top, int Height, int Width, QSize Schirm) {
  return Left >= 0 && Left <= Schirm.width() && Top >= 0 && Top <= Schirm.height() &&
         Height >= 100 && Top + Height <= Schirm.height() && Width >= 100 &&
         Left + Width <= Schirm.width();
}

// Name of a list order as the status bar shows it; empty for the others.
u16 SortName(int Sort) {
  switch (Sort) {
  case SORT_MELDUNG:
    return u"Meldung";
  case SORT_STARTNR:
    return u"Startnr";
  case SORT_NAME:
    return u"Name";
  case SORT_STARTFOLGE:
    return u"Startfolge";
  case SORT_PLATZ:
    return u"Platz";
  case SORT_TEAM:
    return u"Team";
  default:
    return u"";
  }
}

const QStringList WtbFilterSpeichern = {QStringLiteral("Wettbewerbsdateien (*.wtb)"),
                                        QStringLiteral("AlleDateien (*.*)")};
const QStringList WtbFilterOeffnen = {QStringLiteral("Wettbewerbsdateien (*.wtb)"),
                                      QStringLiteral("Alle Dateien (*.*)")};

} // namespace

// ---------------------------------------------------------------------------
// Creation and destruction

TMainForm::TMainForm(const QStringList& Argumente, QWidget* Parent)
    : QMainWindow(Parent), DateiDialoge(StandardDateiDialoge()), argumente_(Argumente) {
  instanz = this;
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Aviscor"));
  setWindowIcon(ProgrammIcon());
  versionText_ = QStringLiteral("     ") + Q(ProgrammVersionText());

  TDataTeilnehmerForm::TeilnehmerZwischenablageGueltig = false;
  TDataWettbewerbForm::Done(TDataWettbewerbForm::WettbewerbRootPtr);
  LastWettRegelName.clear();
  const L_REGIST_ProgramIdentifierType kennung{u"Aviscor", u"Tessarin", u"1.0"};
  L_REGIST_SetProgramIdentifiers(&kennung);
  // The group builder of the ordering goes into the model before any
  // competition exists.
  TSortDataForm::Init();

  SpeichernAbfrageForm = new TSpeichernAbfrageForm(this);

  GridUmgebung_ = new GridUmgebung(this);
  GridUmgebung_->WettbewerbNeuBerechnen = [this] { WettbewerbNeuBerechnen(); };
  GridUmgebung_->RePaintMainForm = [this] { RePaintMainForm(); };
  connect(GridUmgebung_, &GridUmgebung::zwischenablageGeaendert, this,
          [this] { MenueZustandAnzeige(); });
  // The first participant typed in makes the flight-order commands usable
  // before any recalculation.
  connect(GridUmgebung_, &GridUmgebung::teilnehmerVorhanden, this,
          [this] { MenueZustandNachBerechnung(); });

  MenuesAufbauen();
  StatusBarAufbauen();
  TabsAufbauen();
  AndereModuleAnbinden();

  // The window sees Ctrl-S before any of its controls.
  auto* sichern = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
  sichern->setContext(Qt::WindowShortcut);
  connect(sichern, &QShortcut::activated, this, [this] { FunctionSichernClick(); });

  DispTimer = new QTimer(this);
  DispTimer->setInterval(500);
  connect(DispTimer, &QTimer::timeout, this, [this] { DispTimerTimer(); });
  WertungCaptureTimer = new QTimer(this);
  WertungCaptureTimer->setInterval(100);
  connect(WertungCaptureTimer, &QTimer::timeout, this, [this] { WertungCaptureTimerTimer(); });
  SortierHandleTimer = new QTimer(this);
  SortierHandleTimer->setInterval(5);
  connect(SortierHandleTimer, &QTimer::timeout, this, [this] { SortierHandleTimerTimer(); });
  DispTimer->start();
  WertungCaptureTimer->start();
  SortierHandleTimer->start();

  MenueZustandNachBerechnung();
  MenueZustandAnzeige();
  resize(1024, 700);
}

TMainForm::~TMainForm() {
  DispTimer->stop();
  WertungCaptureTimer->stop();
  SortierHandleTimer->stop();
  WettbewerbFreigeben(GetAktWettPtr());
  TDataWettbewerbForm::Done(TDataWettbewerbForm::WettbewerbRootPtr);
  if (instanz == this) {
    instanz = nullptr;
    Hauptfenster::SetAnbindung({});
    TWarnStartNrForm::Instanz().SetZeigen({});
  }
}

TMainForm* TMainForm::Instanz() {
  return instanz;
}

// ---------------------------------------------------------------------------
// Menus

void TMainForm::Anbinden(QAction* Aktion, std::function<void()> Handler) {
  if (!Aktion) return;
  Aktion->setProperty("gebaut", true);
  Aktion->setEnabled(true);
  connect(Aktion, &QAction::triggered, this, [h = std::move(Handler)] {
    if (h) h();
  });
}

void TMainForm::SetzeAktiv(QAction* Aktion, bool Aktiv) {
  if (Aktion) Aktion->setEnabled(Aktiv && Aktion->property("gebaut").toBool());
}

void TMainForm::MenuesAufbauen() {
  QMenuBar* leiste = menuBar();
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
  for (int k = 0; k < ANZAHL_RECENT_MENUE; ++k) {
    RecentFileItem[static_cast<std::size_t>(k)] = neu(DateiMenu, "");
    RecentFileItem[static_cast<std::size_t>(k)]->setVisible(false);
  }
  RecentFileSeparator = DateiMenu->addSeparator();
  RecentFileSeparator->setVisible(false);
  FunctionExit = neu(DateiMenu, "E&xit");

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
  DurchgReflyItem = neu(DurchfuehrenMenu, "Durchgangübergreifender Refly (neues Verfahren)");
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

  // --- Ansicht
  AnsichtMenu = leiste->addMenu(QStringLiteral("Ansicht"));
  DurchgangMenu = AnsichtMenu->addMenu(QStringLiteral("&Durchgang"));
  durchgangGruppe_ = new QActionGroup(this);
  for (int i = 1; i <= ANZAHL_DURCHGANG_MENUE; ++i) {
    QAction* a = neu(DurchgangMenu, "");
    a->setText(QStringLiteral("D%1").arg(i));
    a->setCheckable(true);
    durchgangGruppe_->addAction(a);
    DurchgangItem[static_cast<std::size_t>(i - 1)] = a;
    Anbinden(a, [this, i] { SetDurchgangNr(i); });
  }
  SortierungMenu = AnsichtMenu->addMenu(QStringLiteral("&Sortierung"));
  sortGruppe_ = new QActionGroup(this);
  // Code 8 (flight order of one round) ticks "Startfolge" as well, so an
  // order may also show no tick at all.
  sortGruppe_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  const std::array<const char*, 6> sortText = {"Meldung",    "Startnr.", "Name",
                                               "Startfolge", "Platz",    "Teamergebnis"};
  for (int s = 0; s < 6; ++s) {
    QAction* a = neu(SortierungMenu, sortText[static_cast<std::size_t>(s)]);
    a->setCheckable(true);
    sortGruppe_->addAction(a);
    SortItem[static_cast<std::size_t>(s)] = a;
    Anbinden(a, [this, s] { ChangeSort(s); });
  }
  FilterMenu = AnsichtMenu->addMenu(QStringLiteral("&Filter"));
  JugendlicheItem = neu(FilterMenu, "Jugendliche");
  SeniorenItem = neu(FilterMenu, "Senioren");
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
  const std::array<const char*, ANZAHL_COLORPRINT> farbText = {
      "aus (immer Schwarzweiß)",    "ein (Farbe bzw. Graustufen)", "braun (anstelle Schwarzweiß)",
      "rot (anstelle Schwarzweiß)", "grün (anstelle Schwarzweiß)", "blau (anstelle Schwarzweiß)"};
  for (int i = 0; i < ANZAHL_COLORPRINT; ++i) {
    QAction* a = neu(FarbdruckMenu, farbText[static_cast<std::size_t>(i)]);
    a->setCheckable(true);
    farbGruppe_->addAction(a);
    FarbdruckItem[static_cast<std::size_t>(i)] = a;
    Anbinden(a, {});
  }
  FarbdruckItem[COLORPRINT_FARBE]->setChecked(true);
  StartlisteKonfigMenu = EinstellungenMenu->addMenu(QStringLiteral("Startliste konfigurieren"));
  startlisteGruppe_ = new QActionGroup(this);
  VereinAnzeigenItem = neu(StartlisteKonfigMenu, "Verein anzeigen");
  TeamAnzeigenItem = neu(StartlisteKonfigMenu, "Team anzeigen");
  for (QAction* a : {VereinAnzeigenItem, TeamAnzeigenItem}) {
    a->setCheckable(true);
    startlisteGruppe_->addAction(a);
    Anbinden(a, [this] {
      AnzeigeOptionenUebernehmen();
      ReinitAndRedraw();
    });
  }
  TeamAnzeigenItem->setChecked(true);
  StammdatenItem = neu(EinstellungenMenu, "Stammdaten");
  InfoItem = neu(EinstellungenMenu, "Info");

  // Commands this window carries out itself.
  Anbinden(FunctionNeu, [this] { FunctionNeuClick(); });
  Anbinden(FunctionOeffnen, [this] { FunctionOeffnenClick(); });
  Anbinden(FunctionSichern, [this] { FunctionSichernClick(); });
  Anbinden(FunctionSichernAls, [this] {
    if (GetAktWettPtr()) SichernUnter();
  });
  for (int k = 0; k < ANZAHL_RECENT_MENUE; ++k)
    Anbinden(RecentFileItem[static_cast<std::size_t>(k)], [this, k] { RecentFileClick(k + 2); });
  Anbinden(FunctionExit, [this] { FunctionExitClick(); });
  Anbinden(KanalstatistikItem, [this] {
    if (WettbewerbType* w = GetAktWettPtr(); w && KanalstatistikZeigen) KanalstatistikZeigen(w);
  });
  // The channel statistics window is another module's; until it exists the
  // command stays disabled.
  KanalstatistikItem->setProperty("gebaut", false);
}

void TMainForm::MenueZustandNachBerechnung() {
  WettbewerbType* w = GetAktWettPtr();
  const bool mitRegel = w && w->RegelPtr;
  const bool mitTeilnehmern =
      mitRegel && TDataTeilnehmerForm::GetAnzTeilnehmer(w->TeilnehmerRootPtr) > 0;
  SetzeAktiv(DurchgangImportItem, mitRegel && w->RegelPtr->EdvNr == REGEL_EDV_GESAMTWERTUNG);
  SetzeAktiv(MeldeportalImportItem, mitRegel);
  SetzeAktiv(StandardverfahrenItem, mitTeilnehmern);
  SetzeAktiv(AltesVerfahrenItem, mitTeilnehmern);
  SetzeAktiv(ReflygruppeItem, mitTeilnehmern);
  const bool team = w && w->TeamwertungStatus != 0;
  for (QAction* a : {HtmlTeamergebnisItem, HtmlTeamergebnisse2Item, HtmlTeamergebnis3Item})
    SetzeAktiv(a, team);
  TeamergebnisTabAnpassen(team);
}

void TMainForm::MenueZustandAnzeige() {
  const int tab = AktuellerTab();
  SetzeAktiv(TeilnehmerEntfernenItem, tab == TAB_TEILNEHMER || tab == TAB_MANNSCHAFT);
  SetzeAktiv(TeilnehmerEinfuegenItem,
             tab == TAB_TEILNEHMER && TDataTeilnehmerForm::TeilnehmerZwischenablageGueltig);
  SetzeAktiv(KanalstatistikItem, GetAktWettPtr() != nullptr);
}

void TMainForm::FilterClick(QAction* Geklickt) {
  (void)Geklickt;
  // Showing nobody at all is no useful filter.
  if (!JugendlicheItem->isChecked() && !SeniorenItem->isChecked()) {
    JugendlicheItem->setChecked(true);
    SeniorenItem->setChecked(true);
  }
  AnzeigeOptionenUebernehmen();
  RePaintMainForm();
}

bool TMainForm::FilterJugendliche() const {
  return JugendlicheItem->isChecked();
}
bool TMainForm::FilterSenioren() const {
  return SeniorenItem->isChecked();
}
bool TMainForm::TeamInStartList() const {
  return TeamAnzeigenItem->isChecked();
}
int TMainForm::ColorPrint() const {
  for (int i = ANZAHL_COLORPRINT - 1; i > 0; --i)
    if (FarbdruckItem[static_cast<std::size_t>(i)]->isChecked()) return i;
  return COLORPRINT_SCHWARZWEISS;
}

// ---------------------------------------------------------------------------
// Status bar

void TMainForm::StatusBarAufbauen() {
  auto* leiste = new QWidget(this);
  auto* layout = new QHBoxLayout(leiste);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  const std::array<int, 5> breite = {19, 160, 140, 70, 50};
  for (std::size_t i = 0; i < StatusPanel.size(); ++i) {
    auto* panel = new QLabel(leiste);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    const int b = GetFontFactor(breite[i]);
    if (i == 0) {
      panel->setFixedWidth(b + 4);
      panel->setAlignment(Qt::AlignCenter);
    } else if (i + 1 < StatusPanel.size()) {
      panel->setMinimumWidth(b);
    }
    StatusPanel[i] = panel;
  }
  for (std::size_t i = 0; i + 1 < StatusPanel.size(); ++i)
    layout->addWidget(StatusPanel[i]);
  ProgressBar = new QProgressBar(leiste);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setRange(0, 10000);
  ProgressBar->setValue(0);
  ProgressBar->setTextVisible(false);
  ProgressBar->setFixedWidth(GetFontFactor(160));
  ProgressBar->setVisible(false);
  layout->addWidget(ProgressBar);
  // The last panel takes what is left of the bar.
  layout->addWidget(StatusPanel[4], 1);
  StatusPanel[4]->setText(versionText_);
  statusBar()->addWidget(leiste, 1);
  statusBar()->setSizeGripEnabled(true);
}

int TMainForm::StatusLampenZustand() const {
  const WettbewerbType* w = GetAktWettPtr();
  if (!w) return 0;
  if (w->modified) return 1;
  if (w->WettbewerbParFileEnbl && !w->BackUpSaved) return 2;
  return 0;
}

void TMainForm::RedrawStatusBar() {
  WettbewerbType* w = GetAktWettPtr();
  const int lampe = StatusLampenZustand();
  if (StatusPanel[0]->property("lampe").toInt() != lampe + 1) {
    StatusPanel[0]->setPixmap(StatusLampenBild(lampe, GetFontFactor(14)));
    StatusPanel[0]->setProperty("lampe", lampe + 1);
  }
  QString p1, p2 = QStringLiteral("keine Regel"), p3;
  if (w) {
    p1 = Q(SortName(TSortDataForm::GetSort(w, AktuellerTab())) + u"    " +
           TDataWettbewerbForm::GetDurchgangBezeichner(w, w->DurchgangNr, false, true));
    if (w->RegelPtr) p2 = Q(w->RegelPtr->Name);
    p3 = QStringLiteral("Teiln.: %1")
             .arg(TDataTeilnehmerForm::GetAnzTeilnehmer(w->TeilnehmerRootPtr));
    const QString datei = QFileInfo(Q(w->WettbewerbFileNamen[0])).fileName();
    setWindowTitle(Q(w->Name) + QLatin1Char(' ') + Q(L_CALEND_GetDateString(&w->Datum)) +
                   QStringLiteral(" (") + datei + QLatin1Char(')'));
  } else {
    p3 = QStringLiteral("Teiln.: 0");
    // Without a competition the title must not keep naming the one closed.
    setWindowTitle(QStringLiteral("Aviscor"));
  }
  if (StatusPanel[1]->text() != p1) StatusPanel[1]->setText(p1);
  if (StatusPanel[2]->text() != p2) StatusPanel[2]->setText(p2);
  if (StatusPanel[3]->text() != p3) StatusPanel[3]->setText(p3);
}

void TMainForm::StatusBarFortschritt() {
  QString text = versionText_;
  int balken = -1;
  int durchgangNr = 0, aktDurchgang = 0, aktFortschritt = 0, anzDurchgang = 0;
  if (Flugreihenfolge.GetFortschrittTeilnehmerErmitteln)
    Flugreihenfolge.GetFortschrittTeilnehmerErmitteln(durchgangNr, aktDurchgang, aktFortschritt,
                                                      anzDurchgang);
  if (aktDurchgang > 0) {
    text = QStringLiteral("Durchgang: %1 - %2 %").arg(aktDurchgang).arg(aktFortschritt);
    balken =
        anzDurchgang > 0 ? (aktDurchgang * 100 + aktFortschritt - 100) * 100 / anzDurchgang : 0;
  } else {
    int state = 0, progress = 0, maximum = 0;
    if (Flugreihenfolge.GetProgressStartreihenfolge)
      Flugreihenfolge.GetProgressStartreihenfolge(state, progress, maximum);
    if (state != 0) {
      text = QStringLiteral("%1 %").arg(maximum > 0 ? progress * 100 / maximum : 0);
      balken = maximum > 0 ? progress * 10000 / maximum : 0;
    }
  }
  if (StatusPanel[4]->text() != text) StatusPanel[4]->setText(text);
  if (balken < 0) {
    if (!ProgressBar->isHidden()) ProgressBar->setVisible(false);
  } else {
    ProgressBar->setValue(std::clamp(balken, 0, 10000));
    if (ProgressBar->isHidden()) ProgressBar->setVisible(true);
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
    tabInhalt_[static_cast<std::size_t>(i)]->setParent(panel);
    layout->addWidget(tabInhalt_[static_cast<std::size_t>(i)]);
    panel_[static_cast<std::size_t>(i)] = panel;
    if (i == TAB_TEAMERGEBNIS)
      panel->hide(); // joins the tabs while team scoring is on
    else
      MainTabControl->addTab(panel,
                             QString::fromUtf8(TabBeschriftung[static_cast<std::size_t>(i)]));
  }
  setCentralWidget(MainTabControl);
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

GridWidget* TMainForm::Anzeige(int TabIndex) const {
  if (TabIndex < 0 || TabIndex >= ANZAHL_TABS) return nullptr;
  return qobject_cast<GridWidget*>(tabInhalt_[static_cast<std::size_t>(TabIndex)]);
}

QWidget* TMainForm::TabInhalt(int TabIndex) const {
  if (TabIndex < 0 || TabIndex >= ANZAHL_TABS) return nullptr;
  return tabInhalt_[static_cast<std::size_t>(TabIndex)];
}

int TMainForm::AktuellerTab() const {
  return MainTabControl ? std::max(0, MainTabControl->currentIndex()) : 0;
}

void TMainForm::TeamergebnisTabAnpassen(bool Zeigen) {
  if (!MainTabControl) return;
  if (Zeigen && MainTabControl->count() <= 6) {
    MainTabControl->addTab(panel_[TAB_TEAMERGEBNIS],
                           QString::fromUtf8(TabBeschriftung[TAB_TEAMERGEBNIS]));
  } else if (!Zeigen && MainTabControl->count() > 6) {
    MainTabControl->removeTab(TAB_TEAMERGEBNIS);
    panel_[TAB_TEAMERGEBNIS]->hide();
  }
}

void TMainForm::MainTabControlChange() {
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
  if (tab != TAB_WERTUNG && tab != TAB_REFLY) return;
  WettbewerbType* w = GetAktWettPtr();
  if (w && HinweisEinteilungStartreihenfolge) HinweisEinteilungStartreihenfolge(w, w->DurchgangNr);
}

void TMainForm::ReinitStringGrids() {
  for (int i = 0; i < ANZAHL_TABS; ++i)
    if (GridWidget* a = Anzeige(i)) a->reinit();
}

void TMainForm::ReinitAndRedraw() {
  ReinitStringGrids();
  RePaintMainForm();
}

void TMainForm::RePaintMainForm() {
  // Flight order, participants, scores, refly, results, team results, teams.
  for (int i : {TAB_STARTREIHENFOLGE, TAB_TEILNEHMER, TAB_WERTUNG, TAB_REFLY, TAB_ERGEBNIS,
                TAB_TEAMERGEBNIS, TAB_MANNSCHAFT})
    if (GridWidget* a = Anzeige(i)) a->refresh();
  RedrawStatusBar();
}

void TMainForm::SetDurchgangListRadionButton() {
  const WettbewerbType* w = GetAktWettPtr();
  for (int i = 1; i <= ANZAHL_DURCHGANG_MENUE; ++i) {
    QAction* a = DurchgangItem[static_cast<std::size_t>(i - 1)];
    const bool da = w && i <= w->AnzDurchgaenge;
    a->setVisible(da);
    if (da) {
      a->setText(MenueText(TDataWettbewerbForm::GetDurchgangBezeichner(w, i, false, true)));
      a->setChecked(i == w->DurchgangNr);
    }
  }
}

void TMainForm::SetSortListRadionButton() {
  const WettbewerbType* w = GetAktWettPtr();
  const int sort = w ? TSortDataForm::GetSort(w, AktuellerTab()) : -1;
  for (int s = 0; s < 6; ++s)
    SortItem[static_cast<std::size_t>(s)]->setChecked(
        s == sort || (s == SORT_STARTFOLGE && sort == SORT_STARTFOLGE_DG));
}

void TMainForm::SetDurchgangNr(int DurchgangNr) {
  WettbewerbType* w = GetAktWettPtr();
  if (!w) return;
  w->DurchgangNr = DurchgangNr;
  TSortDataForm::SortAll(w);
  SetDurchgangListRadionButton();
  if (GridWidget* a = Anzeige(TAB_WERTUNG)) a->reinit();
  RePaintMainForm();
  for (int i : {TAB_WERTUNG, TAB_REFLY, TAB_ERGEBNIS, TAB_TEAMERGEBNIS})
    if (GridWidget* a = Anzeige(i)) a->ersteZeile();
  SetWettbewerbModified(w);
  CheckZeigeHinweisEinteilungStartreihenfolge();
}

int TMainForm::GetDurchgangNr() const {
  const WettbewerbType* w = GetAktWettPtr();
  return w ? w->DurchgangNr : 1;
}

void TMainForm::ChangeSort(int Sortierung) {
  WettbewerbType* w = GetAktWettPtr();
  if (!w) {
    SetSortListRadionButton();
    return;
  }
  TSortDataForm::SetSort(w, AktuellerTab(), Sortierung);
  SetSortListRadionButton();
  RePaintMainForm();
  SetWettbewerbModified(w);
}

void TMainForm::RefreshRecentFiles() {
  const auto& recent = WettDirForm().RecentFiles;
  bool irgendeine = false;
  for (int k = 2; k <= ANZ_RECENT_FILES; ++k) {
    QAction* a = RecentFileItem[static_cast<std::size_t>(k - 2)];
    const u16& name = recent[k];
    a->setVisible(!name.empty());
    if (!name.empty()) {
      a->setText(MenueText(QFileInfo(Q(name)).fileName().toStdU16String()));
      a->setToolTip(Q(name));
      irgendeine = true;
    }
  }
  RecentFileSeparator->setVisible(irgendeine);
}

// ---------------------------------------------------------------------------
// Start

void TMainForm::MainProgramInit() {
  // Without the rights to register, the program still works.
  L_REGIST_SetDataLink(u".wtb", u"Aviscor", u"Modellflugwettbewerb",
                       QCoreApplication::applicationFilePath().toStdU16String());
  WettbewerbFileName.clear();
  if (argumente_.size() == 1) {
    // Kept with its full path: the recent-file list must still find it when
    // the program is started from another folder.
    const u16 datei = QFileInfo(argumente_.front()).absoluteFilePath().toStdU16String();
    if (L_FILE_Exist(datei)) WettbewerbFileName = datei;
  }
  InitSizes(logicalDpiX());
}

void TMainForm::MainProgramLoadInit() {
  WettbewerbFileName = InitWettDir(WettbewerbFileName);
  RefreshRecentFiles();
  ReadRegistry();
  WettbewerbAufbauen(WettbewerbFileName);
}

void TMainForm::MainProgramStatusInit() {
  if (WinStateMaximiert)
    showMaximized();
  else
    show();
  if (TWettbewerbStatusForm::CheckWettbewerbsStatus(GetAktWettPtr()) < 20) MainProgramNeuInit();
}

void TMainForm::MainProgramNeuInit() {
  NeuInitAngefordert = true;
  emit WettbewerbsoptionenAngefordert(true);
}

void TMainForm::WettbewerbFreigeben(WettbewerbType* Wettbewerb) {
  if (!Wettbewerb) return;
  // Nothing may keep pointing at the competition once it is gone.
  if (auto* dialog = findChild<TWettbewerbNeuForm*>(QString(), Qt::FindDirectChildrenOnly))
    dialog->WettbewerbFreigegeben();
  TWarnStartNrForm::Instanz().WettbewerbFreigeben(Wettbewerb);
  TDurchgangHinzufuegenEntfernenForm::VerwerfePipedAction();
  TStartNrForm::Instanz().SetWettPtr(nullptr);
}

void TMainForm::AnzeigeOptionenUebernehmen() {
  TDispTeilnehmerForm& d = GridUmgebung_->Disp;
  d.FilterJugendliche = FilterJugendliche();
  d.FilterSenioren = FilterSenioren();
  d.TeamInStartList = TeamInStartList();
}

void TMainForm::AndereModuleAnbinden() {
  // What the flight-order and round modules ask of the window.
  HauptfensterAnbindung anbindung;
  anbindung.ReinitAndRedraw = [this] { ReinitAndRedraw(); };
  anbindung.Repaint = [this] { RePaintMainForm(); };
  anbindung.SetDurchgangListRadionButton = [this] { SetDurchgangListRadionButton(); };
  anbindung.GetDurchgangNr = [this] { return GetDurchgangNr(); };
  anbindung.SetDurchgangNr = [this](int Nr) { SetDurchgangNr(Nr); };
  Hauptfenster::SetAnbindung(std::move(anbindung));
  InstalliereWarnStartNr(this);

  // Each feature connects its own menu items and hooks.
  WettbewerbNeuAnbinden(*this);
  StartnummernAnbinden(*this);
  DurchgangBefehleAnbinden(*this);
  TeilnehmerBefehleAnbinden(*this);
  TeamwertungAnbinden(*this);
  VerzeichnisseAnbinden(*this);
  ParalleleSicherungAnbinden(*this);
  InfoAnbinden(*this);
}

void TMainForm::showEvent(QShowEvent* Event) {
  QMainWindow::showEvent(Event);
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
  const bool vorhanden = left != L_REGIST_ABSENT_INTEGER && top != L_REGIST_ABSENT_INTEGER &&
                         height != L_REGIST_ABSENT_INTEGER && width != L_REGIST_ABSENT_INTEGER;
  if (vorhanden && PasstAufBildschirm(left, top, height, width, schirm)) {
    move(left, top);
    resize(width, height);
    WinStateMaximiert = EinstellungLesen(u"WinState") == 1;
  } else {
    move(40, 40);
    resize(schirm.width() - 80, schirm.height() - 80);
    WinStateMaximiert = false;
  }
  std::int32_t farbe = EinstellungLesen(u"ColorPrint");
  if (farbe < 0 || farbe >= ANZAHL_COLORPRINT) farbe = COLORPRINT_FARBE;
  FarbdruckItem[static_cast<std::size_t>(farbe)]->setChecked(true);
  if (EinstellungLesen(u"TeamInStartList") == 0)
    VereinAnzeigenItem->setChecked(true);
  else
    TeamAnzeigenItem->setChecked(true);
  AnzeigeOptionenUebernehmen();
}

void TMainForm::WriteRegistry() {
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
// The competition

void TMainForm::WettbewerbAufbauen(const u16& FileName) {
  LetzteZeileWertungsEingabe = 1;
  LetzteZeileReflyEingabe = 1;
  LetzteZeileDurchgReflyEingabe = 1;
  WettbewerbListe& root = TDataWettbewerbForm::WettbewerbRootPtr;
  bool geladen = false;
  if (!FileName.empty() && L_FILE_Exist(FileName)) {
    u16 fehler;
    std::unique_ptr<WettbewerbType> gelesen =
        TLoadWettbewerbForm::WettbewerbFileLoad(FileName, &fehler);
    TDataWettbewerbForm::Done(root);
    if (gelesen) {
      root.push_front(std::move(gelesen));
      WettDirForm().NewFileLoaded(FileName);
      RefreshRecentFiles();
      geladen = true;
    } else {
      // Going on without a competition would leave every command dead; the
      // user gets a fresh one and knows why.
      platform::GetMessages().Warning(
          u"Wettbewerb öffnen", u"Die Datei \"" + FileName +
                                    u"\" kann nicht als Wettbewerb gelesen werden.\n" + fehler +
                                    u"\n\nEs wird ein neuer, leerer Wettbewerb angelegt.");
    }
  }
  if (!geladen) {
    TDataWettbewerbForm::Done(root);
    std::unique_ptr<WettbewerbType> neu = TDataWettbewerbForm::WettbewerbNew();
    L_CALEND_GetDate(&neu->Datum);
    neu->Name.clear();
    // Split so that "??/" is not read as a trigraph.
    neu->ByNummer = u"BY ?"
                    u"?/" +
                    L_CALEND_GetYearStr(&neu->Datum);
    root.push_front(std::move(neu));
  }
  WettbewerbType* w = GetAktWettPtr();

  ReinitStringGrids();
  WettbewerbNeuBerechnen();
  WettbewerbFensterAnwenden(w);
  SetSortListRadionButton();
  TSortDataForm::SortAll(w);
  SetDurchgangListRadionButton();
  LastWettRegelName = w->RegelPtr ? w->RegelPtr->Name : u"F5J";
  // The print page list, labels and score sheets start afresh for each
  // competition once printing exists (InitDruckSeiten, InitEtikett,
  // InitZettel).
  if (w->KanWinAktiv == 1) w->KanWinAktiv = 2;
  RePaintMainForm();
  emit WettbewerbGeaendert();
}

bool TMainForm::WettbewerbAufraeumen() {
  for (int liste = 1; liste <= DISP_MAX_LISTIDX; ++liste)
    GridUmgebung_->Disp.ColDescrClear(liste);
  WettbewerbType* w = GetAktWettPtr();
  if (w && w->modified) {
    w->WinPosLeft = x();
    w->WinPosTop = y();
    w->WinPosHeight = height();
    w->WinPosWidth = width();
    w->WinState = isMaximized() ? WinStateType::wsMaximized : WinStateType::wsNormal;
    if (L_FILE_Exist(w->WettbewerbFileNamen[0])) {
      const int antwort = TSaveAllWettbewerbForm::SaveAllWettbewerb(
          w, [this](const u16& WettName, const u16& WettDatum, int AnzDat) {
            SpeichernAbfrageForm->SetWinPos(x() + 40, y() + 40, 0, 0);
            SpeichernAbfrageForm->SetDateiInfo(WettName, WettDatum, AnzDat);
            return SpeichernAbfrageForm->Abfragen();
          });
      if (antwort == SPEICHERN_ABBRUCH) {
        ReinitAndRedraw();
        return false;
      }
    } else if (!SichernUnter()) {
      ReinitAndRedraw();
      return false;
    }
  }
  if (w) {
    WettDirForm().NewFileLoaded(w->WettbewerbFileNamen[0]);
    WriteRegistry();
    // The pilot register's reconciliation choice and the register itself go
    // to the settings store here once the register exists.
    if (KanalstatistikVerbergen) KanalstatistikVerbergen();
    WettbewerbFreigeben(w);
    TDataWettbewerbForm::Done(TDataWettbewerbForm::WettbewerbRootPtr);
    // Label and score-sheet print data are released here once printing
    // exists (DoneEtikett, DoneZettel).
    ReinitAndRedraw();
    MenueZustandNachBerechnung();
    emit WettbewerbGeaendert();
  }
  if (KanalstatistikVerbergen) KanalstatistikVerbergen();
  return true;
}

void TMainForm::StammdatenLaden(WettbewerbType* Wettbewerb) {
  // The pilot register (reconciliation setting, stored or built-in register)
  // is loaded into the competition here once it exists.
  (void)Wettbewerb;
}

void TMainForm::BerechneWertung(WettbewerbType* Wettbewerb) {
  TCalcWertungForm::CalcWertung(Wettbewerb);
}

void TMainForm::WettbewerbNeuBerechnen() {
  if (WettbewerbType* w = GetAktWettPtr()) {
    StammdatenLaden(w);
    TDataKanalForm::InitKanalListe(w);
    TDataKanalForm::KanalBelegungToHeap(w);
    TDataKanalForm::CheckDoppelBelegung(w);
    BerechneWertung(w);
  }
  MenueZustandNachBerechnung();
  RePaintMainForm();
  emit WettbewerbGeaendert();
}

// ---------------------------------------------------------------------------
// File commands

void TMainForm::FunctionNeuClick() {
  if (!WettbewerbAufraeumen()) return;
  WettbewerbAufbauen(u"");
  if (TWettbewerbStatusForm::CheckWettbewerbsStatus(GetAktWettPtr()) < 20) MainProgramNeuInit();
}

void TMainForm::FunctionOeffnenClick() {
  // Also without an open competition: after a cancelled open dialog this is
  // the way back to a file.
  const WettbewerbType* w = GetAktWettPtr();
  u16 bezug = w ? w->WettbewerbFileNamen[0] : u16();
  if (bezug.empty()) bezug = WettDirForm().RecentFiles[1];
  const QString ordner = bezug.empty() ? QString() : Q(L_FILE_GetFilePath(bezug));
  if (!WettbewerbAufraeumen()) return;
  const QString datei = DateiDialoge.Oeffnen
                            ? DateiDialoge.Oeffnen(this, QStringLiteral("Öffnen"), ordner,
                                                   QStringLiteral("*.wtb"), WtbFilterOeffnen)
                            : QString();
  if (!datei.isEmpty()) {
    WettbewerbAufbauen(datei.toStdU16String());
  } else {
    ReinitAndRedraw();
  }
}

void TMainForm::FunctionSichernClick() {
  WettbewerbType* w = GetAktWettPtr();
  if (!w) return;
  if (L_FILE_Exist(w->WettbewerbFileNamen[0]))
    Sichern(w->FileFormatNr);
  else
    SichernUnter();
}

bool TMainForm::Sichern(int FormatNr) {
  WettbewerbType* w = GetAktWettPtr();
  if (!w) return false;
  const bool ok = ::Sichern(w, FormatNr);
  RedrawStatusBar();
  return ok;
}

bool TMainForm::SichernUnter() {
  WettbewerbType* w = GetAktWettPtr();
  if (!w) return false;
  const u16 vorschlag = TVerzeichnisseForm::GetPath(w, PATHFOR_WTB);
  int filter = 0;
  const QString datei = DateiDialoge.Speichern
                            ? DateiDialoge.Speichern(this, QStringLiteral("Sichern als"),
                                                     Q(vorschlag), WtbFilterSpeichern, &filter)
                            : QString();
  if (datei.isEmpty()) return false;
  // A file that could not be written is no saved competition: whoever closes
  // it next must not lose the changes.
  const bool ok = ::SichernUnter(w, datei.toStdU16String(), filter + 1);
  RedrawStatusBar();
  return ok;
}

void TMainForm::RecentFileClick(int k) {
  if (k < 2 || k > ANZ_RECENT_FILES) return;
  // Tearing down reorders the list; the choice is taken before.
  const u16 datei = WettDirForm().RecentFiles[k];
  if (datei.empty()) return;
  if (!WettbewerbAufraeumen()) return;
  WettbewerbAufbauen(datei);
}

void TMainForm::FunctionExitClick() {
  close();
}

void TMainForm::closeEvent(QCloseEvent* Event) {
  if (aufgeraeumt_ || WettbewerbAufraeumen()) {
    aufgeraeumt_ = true;
    DispTimer->stop();
    WertungCaptureTimer->stop();
    SortierHandleTimer->stop();
    Event->accept();
    emit ProgrammBeenden();
  } else {
    Event->ignore();
  }
}

// ---------------------------------------------------------------------------
// Timers

void TMainForm::DispTimerTimer() {
  GridUmgebung_->Disp.GetSpaltenIdx();
  MenueZustandAnzeige();
  // A cell on which Enter was pressed is completed on its own tab only; the
  // pending mark lives with the grid that took the key.
  if (AktuellerTab() == TAB_TEILNEHMER) {
    if (auto* t = qobject_cast<TeilnehmerGridWidget*>(TabInhalt(TAB_TEILNEHMER))) t->anzeigeTakt();
  } else if (AktuellerTab() == TAB_MANNSCHAFT) {
    if (auto* m = qobject_cast<MannschaftGridWidget*>(TabInhalt(TAB_MANNSCHAFT))) m->anzeigeTakt();
  }
  if (WettbewerbType* w = GetAktWettPtr(); w && w->KanWinAktiv == 2) {
    w->KanWinAktiv = 1;
    if (KanalstatistikZeigen) KanalstatistikZeigen(w);
  }
  RedrawStatusBar();
}

void TMainForm::WertungCaptureTimerTimer() {
  if (!isVisible() || AktuellerTab() != TAB_WERTUNG) return;
  if (auto* a = qobject_cast<WertungGridWidget*>(Anzeige(TAB_WERTUNG))) a->erfassungsTakt();
}

void TMainForm::SortierHandleTimerTimer() {
  WettbewerbType* w = GetAktWettPtr();
  if (w && Flugreihenfolge.HandleTeilnehmerErmitteln) {
    if (Flugreihenfolge.HandleTeilnehmerErmitteln(w) != 0)
      for (int i = 0; i < 201; ++i)
        Flugreihenfolge.HandleTeilnehmerErmitteln(w);
    if (Flugreihenfolge.DoneTeilnehmerErmitteln && Flugreihenfolge.DoneTeilnehmerErmitteln(w)) {
      SetWettbewerbModified(w);
      WettbewerbNeuBerechnen();
      TSortDataForm::SortAll(w);
      RePaintMainForm();
    }
  }
  StatusBarFortschritt();
}
