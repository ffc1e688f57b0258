// The main window's file flows: building a competition from a file or anew,
// tearing it down with the offer to save, the file commands and the list of
// recent files.

#include "mainwindow.h"
#include "output/druck.h"
#include "output/etikett.h"
#include "output/startzettel.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/l_calend.h"
#include "foundation/l_file.h"
#include "foundation/platform.h"
#include "gridhooks.h"
#include "mainwindow_text.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "persistence/loadwettbewerb.h"
#include "persistence/sichern.h"
#include "persistence/verzeichnisse.h"
#include "persistence/wettdir.h"
#include "persistence/wiederherstellung.h"
#include "register/datastamm.h"
#include "scoring/sortdata.h"
#include "speichernabfrage.h"

namespace {

const QStringList WtbFilterSpeichern = {QStringLiteral("Wettbewerbsdateien (*.wtb)"),
                                        QStringLiteral("AlleDateien (*.*)")};
const QStringList WtbFilterOeffnen = {QStringLiteral("Wettbewerbsdateien (*.wtb)"),
                                      QStringLiteral("Alle Dateien (*.*)")};

} // namespace

void TMainForm::WettbewerbAufbauen(const u16& FileName) {
  TLoadWettbewerbForm::LadeErgebnis gelesen;
  if (!FileName.empty() && L_FILE_Exist(FileName))
    gelesen = TLoadWettbewerbForm::WettbewerbDateiLaden(FileName);
  WettbewerbEinsetzen(FileName, std::move(gelesen));
}

void TMainForm::WettbewerbEinsetzen(const u16& FileName,
                                    TLoadWettbewerbForm::LadeErgebnis Gelesen) {
  const bool unvollstaendig = Gelesen.Status == TLoadWettbewerbForm::LadeStatus::Unvollstaendig;
  const u16 hinweis = Gelesen.Wettbewerb ? Gelesen.Hinweis : u16();
  if (Gelesen.Wettbewerb) {
    Sitzung.Einsetzen(std::move(Gelesen.Wettbewerb));
    WettDirForm().NewFileLoaded(FileName);
    RefreshRecentFiles();
  } else {
    // Going on without a competition would leave every command dead; the
    // user gets a fresh one and knows why. A refused file never becomes a
    // recent file.
    if (!Gelesen.Meldung.empty())
      platform::GetMessages().Warning(u"Wettbewerb öffnen",
                                      Gelesen.Meldung +
                                          u"\n\nEs wird ein neuer, leerer Wettbewerb angelegt.");
    std::unique_ptr<WettbewerbType> neu = TDataWettbewerbForm::WettbewerbNew();
    L_CALEND_GetDate(&neu->Datum);
    neu->Name.clear();
    neu->ByNummer = TDataWettbewerbForm::ByNummerVorgabe(neu->Datum);
    Sitzung.Einsetzen(std::move(neu));
  }
  WettbewerbEinrichten();
  if (unvollstaendig) {
    // What a file cut short lost is unknown: the competition counts as
    // changed, so the lamp stays red and writing it over the file is the
    // user's decision.
    TWettbewerbStatusForm::SetWettbewerbModified(GetAktWettPtr());
    RedrawStatusBar();
    platform::GetMessages().Warning(u"Wettbewerb öffnen", Gelesen.Meldung);
  }
  if (!hinweis.empty()) {
    // Reading changed what the file says; saving is the user's decision.
    TWettbewerbStatusForm::SetWettbewerbModified(GetAktWettPtr());
    RedrawStatusBar();
    platform::GetMessages().Warning(u"Wettbewerb öffnen", hinweis);
  }
  // Modified from the start: no step of the history is the file's state.
  if (unvollstaendig || !hinweis.empty()) VerlaufBeginnen();
}

void TMainForm::WettbewerbEinrichten() {
  LetzteZeileWertungsEingabe = 1;
  LetzteZeileReflyEingabe = 1;
  LetzteZeileDurchgReflyEingabe = 1;
  WettbewerbType* w = GetAktWettPtr();
  if (!w) return;

  // Setting up makes no step; a competition opened or started anew begins a
  // history of its own, one put back from the history keeps it.
  const bool verlaufRuhte = std::exchange(verlaufRuht_, true);
  ReinitStringGrids();
  WettbewerbNeuBerechnen();
  WettbewerbFensterAnwenden(w);
  SetSortListRadionButton();
  TSortDataForm::SortAll(w);
  SetDurchgangListRadionButton();
  ModuleEinrichten(*w);
  RePaintMainForm();
  verlaufRuht_ = verlaufRuhte;
  if (!verlaufRuhte) VerlaufBeginnen();
  emit WettbewerbGeaendert();
}

void TMainForm::ModuleEinrichten(WettbewerbType& w) {
  LastWettRegelName = w.RegelPtr ? w.RegelPtr->Name : u"F5J";
  // The print pages, labels and score sheets start afresh for each competition.
  Druck::InitDruckSeiten();
  EtikettForm().InitEtikett();
  StartzettelForm().InitZettel();
  if (w.KanWinAktiv == 1) w.KanWinAktiv = 2;
}

bool TMainForm::OffeneEingabenNehmen() {
  if (!GetAktWettPtr()) return false;
  bool geaendert = false;
  // A grid still to be built anew after an undo shows an earlier state: what
  // stands in it is nobody's input.
  for (int i = 0; i < ANZAHL_TABS; ++i)
    if (GridWidget* a = Anzeige(i); a && !gridNachholen_[static_cast<std::size_t>(i)])
      geaendert = a->offeneEingabeNehmen() || geaendert;
  // The points of a score just taken belong in the file as well.
  if (geaendert) WettbewerbNeuBerechnen();
  return geaendert;
}

bool TMainForm::ZurueckgehalteneZeilenAufgeben() {
  const TDispTeilnehmerForm& d = GridUmgebung_->Disp;
  const WettbewerbType* w = GetAktWettPtr();
  if (!w || d.OffeneZeilenWettbewerb != w || d.OffeneZeilen.empty()) return true;
  std::vector<int> zeilen;
  for (const OffeneTeilnehmerZeile& h : d.OffeneZeilen)
    zeilen.push_back(h.Zeile);
  std::sort(zeilen.begin(), zeilen.end());
  u16 liste;
  for (int z : zeilen)
    liste += (liste.empty() ? u"" : u", ") + L_STR_CnvIntegerToStr(z);
  const u16 text =
      u16(zeilen.size() == 1 ? u"In Zeile " : u"In den Zeilen ") + liste +
      u" der Teilnehmerliste stehen Eingaben, die noch keinem Teilnehmer gehören: der Name fehlt, "
      u"oder ein anderer Teilnehmer trägt ihn schon.\n\nSie werden nicht gespeichert und gehen "
      u"verloren, wenn der Wettbewerb jetzt geschlossen wird.\n\nTrotzdem schließen?";
  return platform::GetMessages().Question(u"Wettbewerb schließen", text, false,
                                          platform::Answer::No) == platform::Answer::Yes;
}

bool TMainForm::SpeichernAbfragen(WettbewerbType* w) {
  // A competition never saved has no file to save to: "save" leads to
  // save-as, and cancelling that cancels the closing.
  const bool ohneDatei = !L_FILE_Exist(w->WettbewerbFileNamen[0]);
  const int antwort = TSaveAllWettbewerbForm::SaveAllWettbewerb(
      w, [this, ohneDatei](const u16& WettName, const u16& WettDatum, int AnzDat) {
        SpeichernAbfrageForm->SetWinPos(x() + 40, y() + 40, 0, 0);
        SpeichernAbfrageForm->SetDateiInfo(WettName, WettDatum, AnzDat);
        const int a = SpeichernAbfrageForm->Abfragen();
        if (!ohneDatei || (a != SPEICHERN_JA && a != SPEICHERN_ALLE)) return a;
        // Written by save-as already; the prompt's own save has no file to
        // write to.
        return SichernUnter() ? SPEICHERN_NEIN : SPEICHERN_ABBRUCH;
      });
  return antwort != SPEICHERN_ABBRUCH;
}

bool TMainForm::WettbewerbAufraeumen() {
  OffeneEingabenNehmen();
  if (!ZurueckgehalteneZeilenAufgeben()) return false;
  for (int liste = 1; liste <= DISP_MAX_LISTIDX; ++liste)
    GridUmgebung_->Disp.ColDescrClear(liste);
  WettbewerbType* w = GetAktWettPtr();
  if (w && w->modified) {
    w->WinPosLeft = x();
    w->WinPosTop = y();
    w->WinPosHeight = height();
    w->WinPosWidth = width();
    w->WinState = isMaximized() ? WinStateType::wsMaximized : WinStateType::wsNormal;
    if (!SpeichernAbfragen(w)) {
      ReinitAndRedraw();
      return false;
    }
  }
  if (w) {
    // Saved, or given up by the user's answer: nothing is left to recover.
    Wiederherstellung->Entfernen();
    WettDirForm().NewFileLoaded(w->WettbewerbFileNamen[0]);
    WriteRegistry();
    if (!DataStamm::DatenStammBeimSchliessen(w))
      platform::GetMessages().Warning(
          u"Stammdaten", u"Die Stammdaten konnten nicht in den Einstellungen gespeichert werden.");
    Sitzung.Freigeben();
    Verlauf.Leeren();
    BearbeitenMenueAktualisieren();
    ReinitAndRedraw();
    MenueZustandNachBerechnung();
    emit WettbewerbGeaendert();
  }
  if (KanalstatistikVerbergen) KanalstatistikVerbergen();
  return true;
}

void TMainForm::FunctionNeuClick() {
  if (!WettbewerbAufraeumen()) return;
  WettbewerbAufbauen(u"");
  if (TWettbewerbStatusForm::CheckWettbewerbsStatus(GetAktWettPtr()) < 20) MainProgramNeuInit();
}

void TMainForm::FunctionOeffnenClick() {
  // The file is chosen before anything is torn down: cancelling the dialog,
  // or choosing a file that cannot be read, leaves the competition as it is.
  const WettbewerbType* w = GetAktWettPtr();
  u16 bezug = w ? w->WettbewerbFileNamen[0] : u16();
  if (bezug.empty()) bezug = WettDirForm().RecentFiles[1];
  const QString ordner = bezug.empty() ? QString() : Q(L_FILE_GetFilePath(bezug));
  OffeneEingabenNehmen();
  const QString datei = DateiDialoge.Oeffnen
                            ? DateiDialoge.Oeffnen(this, QStringLiteral("Öffnen"), ordner,
                                                   QStringLiteral("*.wtb"), WtbFilterOeffnen)
                            : QString();
  if (datei.isEmpty()) return;
  const u16 name = datei.toStdU16String();
  TLoadWettbewerbForm::LadeErgebnis gelesen = TLoadWettbewerbForm::WettbewerbDateiLaden(name);
  if (!gelesen.Wettbewerb) {
    platform::GetMessages().Warning(u"Wettbewerb öffnen", gelesen.Meldung);
    return;
  }
  if (!WettbewerbAufraeumen()) return;
  // The save prompt may just have written the chosen file itself: what is
  // built is what the file holds now.
  WettbewerbAufbauen(name);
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
  OffeneEingabenNehmen();
  // The saved state must be a step of its own to be found again.
  VerlaufAufnehmen();
  const bool ok = ::Sichern(w, FormatNr);
  if (ok) {
    Wiederherstellung->Entfernen();
    Verlauf.GespeichertMarkieren();
    BearbeitenMenueAktualisieren();
  }
  RedrawStatusBar();
  return ok;
}

bool TMainForm::SichernUnter() {
  WettbewerbType* w = GetAktWettPtr();
  if (!w) return false;
  OffeneEingabenNehmen();
  const u16 vorschlag = TVerzeichnisseForm::GetPath(w, PATHFOR_WTB);
  int filter = 0;
  const QString datei = DateiDialoge.Speichern
                            ? DateiDialoge.Speichern(this, QStringLiteral("Sichern als"),
                                                     Q(vorschlag), WtbFilterSpeichern, &filter)
                            : QString();
  if (datei.isEmpty()) return false;
  // A file that could not be written is no saved competition: whoever closes
  // it next must not lose the changes.
  VerlaufAufnehmen();
  const bool ok = ::SichernUnter(w, datei.toStdU16String(), filter + 1);
  if (ok) {
    Wiederherstellung->Entfernen();
    Verlauf.GespeichertMarkieren();
    BearbeitenMenueAktualisieren();
  }
  RedrawStatusBar();
  return ok;
}

void TMainForm::RecentFileClick(int k) {
  if (k < 2 || k > ANZ_RECENT_FILES) return;
  // Tearing down reorders the list; the choice is taken before.
  const u16 datei = WettDirForm().RecentFiles[k];
  if (datei.empty()) return;
  // Read before tearing down: a file that is gone or no competition file
  // leaves the current competition as it is.
  TLoadWettbewerbForm::LadeErgebnis gelesen = TLoadWettbewerbForm::WettbewerbDateiLaden(datei);
  if (!gelesen.Wettbewerb) {
    platform::GetMessages().Warning(u"Wettbewerb öffnen", gelesen.Meldung);
    return;
  }
  if (!WettbewerbAufraeumen()) return;
  WettbewerbEinsetzen(datei, std::move(gelesen));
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

void TMainForm::FunctionExitClick() {
  close();
}

void TMainForm::closeEvent(QCloseEvent* Event) {
  if (aufgeraeumt_ || WettbewerbAufraeumen()) {
    aufgeraeumt_ = true;
    DispTimer->stop();
    WertungCaptureTimer->stop();
    SortierHandleTimer->stop();
    WiederherstellungTimer->stop();
    // A copy on its way to the disk is not cut off by the program's end.
    Wiederherstellung->Warten();
    Event->accept();
    emit ProgrammBeenden();
  } else {
    Event->ignore();
  }
}
