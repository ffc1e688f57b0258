#include "startreihenfolgestandard.h"

#include <QAction>
#include <QPointer>
#include <QTimer>

#include "flightorder/startreihenfolge.h"
#include "flightorder/startreihenfolgeconductsort.h"
#include "flightorder/startreihenfolgecore.h"
#include "flightorder/startreihenfolgeswiointerface.h"
#include "flightorder/startreihenfolgeteamgruppe.h"
#include "flightorder/warnstartnr.h"
#include "foundation/platform.h"
#include "mainwindow.h"
#include "model/datadurchgang.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "warnstartnrinfo.h"

namespace {

namespace Io = TStartreihenfolgeSwIoInterfaceForm;
namespace Lauf = TStartreihenfolgeConductSortForm;

// The plain run until the options dialog exists: the competition's group
// size, helper and team protection for youth, group start as set; all
// preliminary rounds, or only those without a flight order.
void StandardLaufStarten(WettbewerbType* w, bool NurUnsortierte) {
  TStartreihenfolgeTeamgruppeForm::CreateTeamGroup(w, false, true, true);
  const int n = TDataTeilnehmerForm::GetTeilnehmerAnzahl(w->TeilnehmerRootPtr);
  const int verkettung = TStartreihenfolgeTeamgruppeForm::CountTeamschutzMaxVerkettung(
      TStartreihenfolgeTeamgruppeForm::GetTeamGroupRootPtr());
  const int s = Lauf::GruppenGroesseBegrenzen(w->AnzTeilnGruppe, n, verkettung);
  const int gruppen = TDataWettbewerbForm::CalcAnzahlGruppen(n, s);

  std::int64_t maske = 0;
  bool schonEingeteilt = false;
  for (int r = 1; r <= std::min(w->AnzVorrunden, MAX_DURCHGAENGE); ++r) {
    const DurchgangType* d = TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, r, true);
    if (NurUnsortierte && d->DurchgangEingeteilt) continue;
    maske |= std::int64_t{1} << (r - 1);
    schonEingeteilt = schonEingeteilt || d->DurchgangEingeteilt;
  }
  if (maske == 0) {
    platform::GetMessages().Notice(u"Startreihenfolge",
                                   u"Alle Vorrunden haben bereits eine Startreihenfolge.");
    return;
  }

  const bool gruppenStart = w->Gruppenstart;
  auto starten = [=](WettbewerbType* x) {
    for (TeilnehmerType& t : x->TeilnehmerRootPtr)
      t.StartPlatzFlyOffManu.fill(false);
    TStartreihenfolgeCoreForm::SetZufallsStart(std::nullopt);
    Lauf::SetAnzahlKandidaten(COUNT_VERTEIL);
    Lauf::SetAnzeigeOptionen(false, true);
    Lauf::InitStartreihenfolge(maske, n, gruppen, s, gruppenStart);
  };
  if (schonEingeteilt && GetStartreihenfolgeErmittelt(w)) {
    TWarnStartNrForm& warnung = TWarnStartNrForm::Instanz();
    warnung.SetCallingFkt(WARN_STARTREIHENFOLGE, starten);
    warnung.Zeigen();
    return;
  }
  starten(w);
}

void StandardLaufAnfordern(bool NurUnsortierte) {
  WettbewerbType* w = GetAktWettPtr();
  if (!w) return;
  Io::ReadRelevantWettDatenAtStartOfPilotSort(
      w, [w, NurUnsortierte] { StandardLaufStarten(w, NurUnsortierte); });
}

} // namespace

void StartreihenfolgeStandardAnbinden(TMainForm& Haupt) {
  Haupt.Flugreihenfolge.GetProgressStartreihenfolge = [](int& State, int& Cur, int& Max) {
    Lauf::GetProgressStartreihenfolge(State, Cur, Max);
  };
  Io::SetNachRueckschreiben([&Haupt](WettbewerbType*) { Haupt.WettbewerbNeuBerechnen(); });
  // The exchange outlives the window: it must not call a window that is gone.
  QObject::connect(&Haupt, &QObject::destroyed, [] {
    Lauf::Abbrechen();
    Io::SetNachRueckschreiben({});
  });

  // One candidate per tick; the window stays usable in between.
  auto* timer = new QTimer(&Haupt);
  timer->setInterval(600);
  auto lief = std::make_shared<bool>(false);
  QObject::connect(timer, &QTimer::timeout, &Haupt, [lief] {
    if (Lauf::GetState() == SORT_STATE_IDLE) {
      if (*lief) {
        *lief = false;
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

  Haupt.Anbinden(Haupt.StandardverfahrenItem, [] { StandardLaufAnfordern(false); });

  QPointer<TStartReihenfolgeNichtErmitteltForm> hinweis;
  Haupt.HinweisEinteilungStartreihenfolge = [&Haupt, hinweis](WettbewerbType* w,
                                                              int DurchgangNr) mutable {
    if (!w || GetDurchgangStartreihenfolgeEingeteilt(w)) return;
    if (DurchgangNr < 1 || DurchgangNr > w->AnzVorrunden) return;
    const DurchgangType* d = TDataDurchgangForm::GetPtr(w->DurchgangRootPtr, DurchgangNr, false);
    if (!d || d->DurchgangEingeteilt) return;
    if (!hinweis) {
      hinweis = new TStartReihenfolgeNichtErmitteltForm(&Haupt);
      QObject::connect(hinweis, &TStartReihenfolgeNichtErmitteltForm::StartreihenfolgeErmitteln,
                       &Haupt, [] { StandardLaufAnfordern(true); });
    }
    hinweis->EnableAbbruchButton(false);
    hinweis->EnableSortNowButton(true);
    hinweis->EnableNextButton(true);
    hinweis->show();
  };
}
