#include <QAction>

#include "flightorder/startreihenfolge.h"
#include "flightorder/startreihenfolgeconductsort.h"
#include "flightorder/warnstartnr.h"
#include "mainwindow.h"
#include "model/datateilnehmer.h"
#include "uitest.h"

using namespace uitest;

namespace Lauf = TStartreihenfolgeConductSortForm;

class TestStartreihenfolgeStandard : public QObject {
  Q_OBJECT
private slots:
  void init() { Zuruecksetzen(); }

  void menuRunDrawsEveryRoundAndShowsProgress() {
    const QString datei = WettbewerbDatei(QStringLiteral("lauf.wtb"), QStringLiteral("Lauf"), 24);
    TMainForm m;
    m.WettbewerbAufbauen(U(datei));
    WettbewerbType* w = GetAktWettPtr();
    QVERIFY(w);
    for (TeilnehmerType& t : w->TeilnehmerRootPtr)
      t.Gruppe.fill(0);
    w->Warnstufe = WARNSTUFE_NIE;
    QVERIFY(!GetDurchgangStartreihenfolgeEingeteilt(w));
    QVERIFY(m.StandardverfahrenItem->isEnabled());

    m.StandardverfahrenItem->trigger();
    int state = 0, cur = 0, max = 0;
    m.Flugreihenfolge.GetProgressStartreihenfolge(state, cur, max);
    QCOMPARE(state, SORT_STATE_INIT);
    QCOMPARE(cur, 1);
    QCOMPARE(max, 60);
    // The 600 ms timer only calls the next step; the test takes the steps.
    for (int i = 0; i < COUNT_VERTEIL + 5 && Lauf::GetState() != SORT_STATE_IDLE; ++i)
      Lauf::SortierTask();
    QCOMPARE(Lauf::GetState(), SORT_STATE_IDLE);
    QVERIFY(GetDurchgangStartreihenfolgeEingeteilt(w));
    QVERIFY(w->modified);
  }

  void runStopsWhenTheCompetitionIsReplaced() {
    const QString a = WettbewerbDatei(QStringLiteral("a.wtb"), QStringLiteral("A"), 16);
    const QString b = WettbewerbDatei(QStringLiteral("b.wtb"), QStringLiteral("B"), 16);
    TMainForm m;
    m.WettbewerbAufbauen(U(a));
    GetAktWettPtr()->Warnstufe = WARNSTUFE_NIE;
    m.StandardverfahrenItem->trigger();
    Lauf::SortierTask();
    QVERIFY(Lauf::GetState() != SORT_STATE_IDLE);
    QVERIFY(m.WettbewerbAufraeumen());
    QCOMPARE(Lauf::GetState(), SORT_STATE_IDLE);
    m.WettbewerbAufbauen(U(b));
  }
};

AVISCOR_UI_TEST_MAIN(TestStartreihenfolgeStandard)
#include "tst_startreihenfolgestandard.moc"
