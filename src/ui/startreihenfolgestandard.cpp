/*
 * Connects the standard flight order with the main window. A request reads the competition into
 * the stored model and opens the options, the options start a run, and a timer carries the run
 * forward step by step until it is idle and its result is checked once. The windows and the
 * thorough flag sit in one shared record that the callbacks reach through a function. Callbacks
 * handed to the core are removed when the main window is destroyed.
 */
#include "startreihenfolgestandard.h"

#include <QAction>
#include <QPointer>
#include <QTimer>
#include <chrono>

#include "flightorder/startreihenfolge.h"
#include "flightorder/startreihenfolgeconductsort.h"
#include "flightorder/startreihenfolgecore.h"
#include "flightorder/startreihenfolgeoptionen.h"
#include "flightorder/startreihenfolgeswiointerface.h"
#include "flightorder/startreihenfolgeteamgruppe.h"
#include "foundation/platform.h"
#include "mainwindow.h"
#include "model/datadurchgang.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/warnstartnr.h"
#include "model/wettbewerb.h"
#include "startreihenfolgedialog.h"
#include "warnstartnrinfo.h"

namespace {

namespace Io = TStartreihenfolgeSwIoInterfaceForm;
namespace Lauf = TStartreihenfolgeConductSortForm;

// The main window owns these windows and deletes them as its children. QPointer then turns null,
// so a callback that runs later can notice it.
struct Fenster {
  QPointer<StartreihenfolgeOptionenDialog> Dialog;
  QPointer<ErgebnismatrixFenster> Matrix;
  QPointer<ErgebnisReportFenster> Report;
  QPointer<SortLogFenster> Log;
  // A thorough run computes its candidates back to back and gives the search
  // the time the plain run would have spent waiting between them.
  bool Gruendlich = false;
};

// A thorough run takes no longer than a plain run with group start (54
// ticks of 600 ms): the search ends three ticks early, for the tick that
// sees it done and the two that write back and finish.
constexpr std::chrono::milliseconds GRUENDLICH_ZEIT{51 * 600};

Fenster& F() {
  static Fenster f;
  return f;
}

// The run starts at once or is handed to the start-number warning as a callback. starten therefore
// holds its own copy of the options and takes the competition as a parameter.
void LaufMitOptionen(const StartreihenfolgeOptionen& O) {
  WettbewerbType* w = GetAktWettPtr();
  if (!w) return;
  auto starten = [O](WettbewerbType* x) {
    TStartreihenfolgeCoreForm::SetZufallsStart(std::nullopt);
    Lauf::SetAnzahlKandidaten(COUNT_VERTEIL);
    Lauf::SetAnzeigeOptionen(O.VerlaufZeigen, O.ErgebnismatrixZeigen);
    F().Gruendlich = O.Gruendlich && x->Gruppenstart;
    if (F().Gruendlich) {
      // The deadline is taken when the run starts, not when the options are confirmed, so time
      // spent on the warning costs the search nothing. 51 * 600 ms gives it 30.6 s, against 54 *
      // 600 ms = 32.4 s for a whole plain run.
      const auto ende = std::chrono::steady_clock::now() + GRUENDLICH_ZEIT;
      Lauf::SetGruendlich(true, 0, ende);
    } else {
      // Switched off explicitly, so that a plain run does not inherit the setting of a thorough
      // one before it.
      Lauf::SetGruendlich(false);
    }
    TStartreihenfolgeUserInterfaceForm::StartTriggerStartreihenfolgeVerteilen(O, x);
  };
  if (TStartreihenfolgeUserInterfaceForm::StartnummernWarnungNoetig(O, w)) {
    TWarnStartNrForm& warnung = TWarnStartNrForm::Instanz();
    warnung.SetCallingFkt(WARN_STARTREIHENFOLGE, starten);
    warnung.Zeigen();
    return;
  }
  starten(w);
}

// Reads the competition into the stored model, then opens the options.
void LaufAnfordern(bool NurUnsortierte) {
  WettbewerbType* w = GetAktWettPtr();
  if (!w || !F().Dialog) return;
  Io::ReadRelevantWettDatenAtStartOfPilotSort(
      w, [NurUnsortierte] { F().Dialog->Zeigen(NurUnsortierte); });
}

} // namespace

void StartreihenfolgeStandardAnbinden(TMainForm& Haupt) {
  Haupt.Sitzung.Anmelden([](const WettbewerbType* w) {
    Lauf::WettbewerbFreigeben(w);
    // The team groups point at the competition's participants; every run
    // builds them afresh.
    TStartreihenfolgeTeamgruppeForm::DoneTeamGroup(
        TStartreihenfolgeTeamgruppeForm::GetTeamGroupRootPtr());
  });
  Fenster& f = F();
  f.Dialog = new StartreihenfolgeOptionenDialog(&Haupt);
  f.Matrix = new ErgebnismatrixFenster(&Haupt);
  f.Report = new ErgebnisReportFenster(&Haupt);
  f.Log = new SortLogFenster(&Haupt);
  f.Dialog->LaufStarten = LaufMitOptionen;
  f.Dialog->ErgebnismatrixZeigen = [] {
    if (F().Matrix) F().Matrix->Zeigen();
  };
  f.Dialog->ErgebnisreportZeigen = [] {
    if (F().Report) F().Report->ShowReport();
  };
  // A new count reads the competition again and goes back through the options; it does not start a
  // run by itself.
  QObject::connect(f.Matrix, &ErgebnismatrixFenster::NeuAuszaehlen, &Haupt,
                   [] { LaufAnfordern(false); });
  Lauf::SetErgebnismatrixZeigen([] {
    if (F().Matrix) F().Matrix->Zeigen();
  });
  TStartreihenfolgeCoreForm::SetSortLogSink([](const u16& z) {
    if (F().Log) F().Log->Anhaengen(QString::fromStdU16String(z));
  });
  TStartreihenfolgeCoreForm::SetSortLogZeigen([] {
    if (!F().Log) return;
    F().Log->Leeren();
    F().Log->show();
    F().Log->raise();
  });
  Haupt.Flugreihenfolge.GetProgressStartreihenfolge = [](int& State, int& Cur, int& Max) {
    Lauf::GetProgressStartreihenfolge(State, Cur, Max);
  };
  Haupt.Flugreihenfolge.FortschrittText = [] { return Lauf::GetFortschrittText(); };
  Io::SetNachRueckschreiben([&Haupt](WettbewerbType* w) {
    const u16 runden = Io::GeschriebeneDurchgaengeText(w);
    Haupt.AenderungAbschliessen(runden.empty() ? u16(u"Startreihenfolge ausgezählt")
                                               : u"Startreihenfolge ausgezählt (" + runden + u")");
  });
  // The exchange outlives the window: it must not call a window that is gone.
  QObject::connect(&Haupt, &QObject::destroyed, [] {
    Lauf::Abbrechen();
    Io::SetNachRueckschreiben({});
    Lauf::SetErgebnismatrixZeigen({});
    TStartreihenfolgeCoreForm::SetSortLogSink({});
    TStartreihenfolgeCoreForm::SetSortLogZeigen({});
  });

  // One candidate per tick; the window stays usable in between.
  auto* timer = new QTimer(&Haupt);
  timer->setInterval(600);
  // Remembers between ticks that a run was under way. It is shared because the lambda's const call
  // operator could not change a plain captured copy.
  auto lief = std::make_shared<bool>(false);
  QObject::connect(timer, &QTimer::timeout, &Haupt, [lief, timer] {
    // Chosen anew at each tick. An interval of 0 fires as soon as the event loop has nothing else
    // to do, so a thorough run in SORT_STATE_EINTEILEN wastes no time waiting; otherwise the pace
    // is 600 ms.
    timer->setInterval(F().Gruendlich && Lauf::GetState() == SORT_STATE_EINTEILEN ? 0 : 600);
    if (Lauf::GetState() == SORT_STATE_IDLE) {
      // Only the first idle tick after a run gets in here. Without the flag the check and its
      // warning would come back every 600 ms.
      if (*lief) {
        *lief = false;
        // Checked only while the competition of the run is still the current one, so a user who
        // has switched gets no warning about the other.
        WettbewerbType* w = Io::GetAktWettPtr();
        if (w && w == GetAktWettPtr() &&
            TStartreihenfolgeCoreForm::MakeFinalCheck(w, Io::GetSortRootPtr()) != 0)
          platform::GetMessages().Warning(
              u"Startreihenfolge",
              u"Die Startreihenfolge konnte nicht vollständig ausgezählt werden. Kleinere Gruppen "
              u"oder weniger Teamschutz helfen.");
      }
      return;
    }
    // A run belongs to the competition it was read from.
    if (Io::GetAktWettPtr() != GetAktWettPtr()) {
      Lauf::Abbrechen();
      return;
    }
    *lief = true;
    Lauf::SortierTask();
  });
  timer->start();

  Haupt.Anbinden(Haupt.StandardverfahrenItem, [] { LaufAnfordern(false); });

  QPointer<TStartReihenfolgeNichtErmitteltForm> hinweis;
  // The closure keeps the hint window between calls, hence mutable. The window is created when
  // first needed, and again if it has been deleted.
  Haupt.HinweisEinteilungStartreihenfolge = [&Haupt, hinweis](WettbewerbType* w,
                                                              int DurchgangNr) mutable {
    if (!w || GetDurchgangStartreihenfolgeEingeteilt(w)) return;
    // With AnzVorrunden = 5, rounds 1 to 5 pass, while 0 and 6 give no hint.
    if (DurchgangNr < 1 || DurchgangNr > w->AnzVorrunden) return;
    const DurchgangType* d = TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, DurchgangNr, false);
    if (!d || d->DurchgangEingeteilt) return;
    if (!hinweis) {
      hinweis = new TStartReihenfolgeNichtErmitteltForm(&Haupt);
      // Connected only on creation; connecting at each showing would request the run several times
      // per click.
      QObject::connect(hinweis, &TStartReihenfolgeNichtErmitteltForm::StartreihenfolgeErmitteln,
                       &Haupt, [] { LaufAnfordern(true); });
    }
    hinweis->EnableAbbruchButton(false);
    hinweis->EnableSortNowButton(true);
    hinweis->EnableNextButton(true);
    hinweis->show();
  };
}
