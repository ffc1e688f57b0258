#include "exportbefehle.h"

#include <QAction>
#include <QPointer>

#include "csvexportdialog.h"
#include "flightorder/startreihenfolge.h"
#include "foundation/platform.h"
#include "htmlexportdialog.h"
#include "mainwindow.h"
#include "model/datadurchgang.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "output/startlisthtml.h"
#include "output/teamergebnishtml.h"
#include "output/teamexporthtml.h"
#include "persistence/verzeichnisse.h"
#include "warnstartnrinfo.h"

namespace {

QPointer<THtmlExportDialog> htmlDialog;
QPointer<TCsvExportDialog> csvDialog;

struct SeitenArt {
  int PathFor;
  const char16_t* Titel;
  bool (*Schreiben)(const u16&, WettbewerbType*, u16*);
};

const SeitenArt kSeiten[] = {
    {PATHFOR_HTML_MELDUNG, u"Meldungsliste als HTML-Datei speichern",
     TTeamExportHtmlForm::TeamListExportHtml},
    {PATHFOR_HTML_START, u"Startliste als HTML-Datei speichern",
     TStartListHtmlExportForm::StartListExportHtml},
    {PATHFOR_HTML_TEAMERG, u"Teamergebnis als HTML-Datei speichern",
     TTeamErgebnisHtmlForm::TeamErgebnisExportHtml},
};

QString Q(const u16& s) {
  return QString::fromStdU16String(s);
}

// True when the start list may go out: the current round has its flight
// order. Otherwise shows the hint, from which the flight order can be started.
bool StartreihenfolgeVorhanden(TMainForm& Haupt, WettbewerbType* W) {
  if (GetDurchgangStartreihenfolgeEingeteilt(W)) return true;
  const DurchgangType* d = TDataDurchgangForm::GetPtr(W->DurchgangRootPtr, W->DurchgangNr, false);
  if (d && d->DurchgangEingeteilt) return true;
  HinweisVorListenausgabe(Haupt);
  return false;
}

// A command works on what the user sees, including a value still being typed.
WettbewerbType* AktuellerStand(TMainForm& Haupt) {
  if (!GetAktWettPtr()) return nullptr;
  Haupt.OffeneEingabenNehmen();
  return GetAktWettPtr();
}

// Shows an export dialog for the current competition; shown again, it takes
// up the competition as it is now.
template <class Dialog> void DialogZeigen(TMainForm& Haupt, Dialog* D) {
  WettbewerbType* w = AktuellerStand(Haupt);
  if (!w || !D) return;
  D->SetWettbewerb(w);
  if (D->isVisible()) D->FormShow();
  D->show();
  D->raise();
}

} // namespace

void HtmlSeiteExportieren(TMainForm& Haupt, int Seite, bool PruefeStartreihenfolge) {
  if (Seite < HTML_SEITE_MELDUNG || Seite > HTML_SEITE_TEAMERGEBNIS) return;
  WettbewerbType* w = AktuellerStand(Haupt);
  if (!w || !Haupt.DateiDialoge.Speichern) return;
  if (Seite == HTML_SEITE_START && PruefeStartreihenfolge && !StartreihenfolgeVorhanden(Haupt, w))
    return;
  const SeitenArt& art = kSeiten[Seite];
  const u16 vorschlag = TVerzeichnisseForm::GetPath(w, art.PathFor);
  const QString gewaehlt = Haupt.DateiDialoge.Speichern(
      &Haupt, Q(art.Titel), Q(vorschlag),
      {QStringLiteral("HTML-Datei (*.html)"), QStringLiteral("AlleDateien (*)")}, nullptr);
  if (gewaehlt.isEmpty()) return;
  const u16 datei = TVerzeichnisseForm::SetPath(w, art.PathFor, gewaehlt.toStdU16String());
  if (datei != vorschlag) TWettbewerbStatusForm::SetWettbewerbModified(w);
  u16 fehler;
  if (art.Schreiben(datei, w, &fehler))
    StartupBrowser(datei);
  else
    platform::GetMessages().Warning(art.Titel, fehler);
  Haupt.ReinitAndRedraw();
}

THtmlExportDialog* GetHtmlExportDialog() {
  return htmlDialog;
}

TCsvExportDialog* GetCsvExportDialog() {
  return csvDialog;
}

void HtmlExportAnbinden(TMainForm& Haupt) {
  TMainForm* m = &Haupt;
  htmlDialog = new THtmlExportDialog(
      m->DateiDialoge, [m] { m->ReinitAndRedraw(); }, m);
  csvDialog = new TCsvExportDialog(
      m->DateiDialoge, [m] { m->ReinitAndRedraw(); }, m);
  m->Sitzung.Anmelden([html = htmlDialog, csv = csvDialog](const WettbewerbType*) {
    if (html) html->SetWettbewerb(nullptr);
    if (csv) csv->SetWettbewerb(nullptr);
  });

  for (QAction* a : {m->MeldungslisteHtmlItem, m->HtmlMeldungenItem, m->HtmlMeldungen3Item})
    m->Anbinden(a, [m] { HtmlSeiteExportieren(*m, HTML_SEITE_MELDUNG); });
  for (QAction* a : {m->StartlisteHtmlItem, m->HtmlStartlisten3Item})
    m->Anbinden(a, [m] { HtmlSeiteExportieren(*m, HTML_SEITE_START); });
  // The export submenu of "Wettbewerb anlegen" writes the start list as it
  // stands, without asking for the flight order first.
  m->Anbinden(m->HtmlStartlistenItem, [m] { HtmlSeiteExportieren(*m, HTML_SEITE_START, false); });
  for (QAction* a : {m->HtmlTeamergebnisItem, m->HtmlTeamergebnisse2Item, m->HtmlTeamergebnis3Item})
    m->Anbinden(a, [m] { HtmlSeiteExportieren(*m, HTML_SEITE_TEAMERGEBNIS); });

  for (QAction* a : {m->HtmlErgebnisseItem, m->HtmlErgebnisse2Item, m->HtmlErgebnisse3Item})
    m->Anbinden(a, [m] { DialogZeigen(*m, htmlDialog.data()); });
  for (QAction* a : {m->CsvExportItem, m->CsvErgebnisse2Item})
    m->Anbinden(a, [m] { DialogZeigen(*m, csvDialog.data()); });

  // A dialog of a competition that was closed has nothing left to export.
  QObject::connect(m, &TMainForm::WettbewerbGeaendert, m, [] {
    WettbewerbType* w = GetAktWettPtr();
    if (htmlDialog && htmlDialog->isVisible() && htmlDialog->GetWettbewerb() != w)
      htmlDialog->hide();
    if (csvDialog && csvDialog->isVisible() && csvDialog->GetWettbewerb() != w) csvDialog->hide();
  });
}
