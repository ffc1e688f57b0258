// The display grids on one filled competition: flight order, refly, results
// and team results. With AVISCOR_BILDER naming a folder, every grid is
// also saved there as a picture for a look by eye.

#include <QDir>
#include <QSplitter>

#include "ergebnisgrid.h"
#include "gridtesthilfen.h"
#include "mannschaftgrid.h"
#include "model/datamannschaft.h"
#include "startreihenfolgegrid.h"
#include "teilnehmergrid.h"
#include "wertunggrid.h"

using namespace gridtest;

// Each test gets a fresh competition and a fresh grid environment. The widgets refer to the
// environment and are locals of the tests, so they are gone before cleanup takes it down, and the
// competition goes last.
class TestAnzeigeGrids : public QObject {
  Q_OBJECT

  std::unique_ptr<GridUmgebung> umg;
  // Borrowed, not owned: cleanup clears the list of competitions and the next init sets the
  // pointer again.
  WettbewerbType* w = nullptr;

  static void Bild(QWidget& widget, const char* name) {
    const QByteArray ordner = qgetenv("AVISCOR_BILDER");
    if (ordner.isEmpty()) return;
    QDir().mkpath(QString::fromUtf8(ordner));
    widget.grab().save(QString::fromUtf8(ordner) + QLatin1Char('/') + QLatin1String(name) +
                       QStringLiteral(".png"));
  }

  // Returns null when the window does not appear in time, which the callers check first. reinit()
  // runs after the widget has its size and is on the screen. The widget refers to *umg, which must
  // outlive it.
  template <class W> std::unique_ptr<W> Zeige(int breite = 1100, int hoehe = 420) {
    auto widget = std::make_unique<W>(*umg);
    widget->resize(breite, hoehe);
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget.get())) return nullptr;
    widget->reinit();
    return widget;
  }

private slots:
  void init() {
    w = NeuerWettbewerb(u"F3J (B-Mod 2026)");
    w->Name = u"Frühjahrspokal";
    const char16_t* namen[] = {u"Adler", u"Bussard", u"Condor",  u"Dohle", u"Elster",
                               u"Falke", u"Geier",   u"Habicht", u"Ibis",  u"Kranich"};
    // Odd and even pilots go to two groups, in slots of five: Adler gets group 1 slot 1, Bussard
    // group 2 slot 1, Kranich group 2 slot 5. The expected cells below rest on this.
    for (int i = 0; i < 10; ++i) {
      TeilnehmerType* t = Pilot(*w, i + 1, namen[i], 1 + i % 2, 1 + i / 2);
      t->Name.VornameStr = u"Hans";
      // Each channel has several users: 2G4 the first four, 35 Geier and Kranich, 72 the other
      // four. Dohle is the one young pilot, which the filter test needs.
      t->Kanal[1] = i < 4 ? u"2G4" : (i % 3 == 0 ? u"35" : u"72");
      t->Jugendlich = i == 3;
      for (int r = 1; r <= 2; ++r) {
        WertungType* s = TDataWertungForm::GetPtr(w->WertungRootPtr, r, t->EdvNr, 0, true);
        // Gives landing values from 1 to 9 and times that differ between pilots: Adler has 3 and
        // 541 in round 1, Elster 6 and 570 in round 2.
        s->WertungPunktr[1] = 1 + (i * 3 + r) % 9;
        s->WertungDurchg[1] = 540 + i * 7 + r;
      }
    }
    // Adler's round-2 flight is repeated in group 3 of round 3.
    TeilnehmerType* adler = TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, 1, false);
    adler->ReflyDurchg[1] = ReflyDurchgType{2, 3, 3, 1};
    // Elster flies a classic refly in round 2.
    TDataWertungForm::GetPtr(w->WertungRootPtr, 2, 5, 1, true)->WertungDurchg[1] = 600;
    // The members are pilots 2 and 6, Bussard and Falke. Adler has no team, so the participant
    // order can show both a team and a club.
    testsupport::NeueMannschaft(*w, 1, {2, 6}, u"Falkenhorst");
    w->TeamwertungStatus = TEAMWERTUNG_MITTELWERT;
    // Finalists start in the fly-off by place; five keep its group as small as
    // the others.
    w->AnzTeilnInEndRunde = 5;
    // Results are worked out once all scores, the refly entries and the team are in place.
    Neuberechnen(w);
    umg = std::make_unique<GridUmgebung>();
  }
  void cleanup() {
    umg.reset();
    TDataWettbewerbForm::WettbewerbRootPtr.clear();
  }

  void flightOrderInRoundsAndInParticipantOrder() {
    auto widget = Zeige<StartreihenfolgeGridWidget>();
    QVERIFY(widget);
    StringGridView* g = widget->TeilnehmerGruppenStringGrid();
    // Five slots at most: each group takes six rows.
    QCOMPARE(Zelle(g, 1, 1), QStringLiteral("Adler Hans"));
    // With six rows for each group, group 2 begins in row 7 and group 3 in row 13. The heading "2
    // (1)" belongs to Bussard, group 2 and slot 1.
    QCOMPARE(Zelle(g, 0, 7), QStringLiteral("2 (1)"));
    QCOMPARE(Zelle(g, 1, 7), QStringLiteral("Bussard Hans"));
    QCOMPARE(Zelle(g, 3, 13), QStringLiteral("Adler Hans")); // the moved flight, group 3
    Bild(*widget, "startreihenfolge");

    // The same widget changes its layout on refresh(), from the matrix of rounds to a list with
    // headings.
    w->Sortierung[SORTLIST_STARTREIHENFOLGE] = SORT_STARTNR;
    widget->refresh();
    QCOMPARE(Zelle(g, 0, 0), QStringLiteral("Durchg."));
    QCOMPARE(Zelle(g, 6, 0), QStringLiteral("Team"));
    QCOMPARE(Zelle(g, 6, 2), QStringLiteral("Falkenhorst"));
    QCOMPARE(Zelle(g, 6, 1), QStringLiteral("Verein: MFC"));
    // Column 6 now shows the club for everybody, so Bussard's row 2 changes from his team to
    // "MFC".
    umg->Disp.TeamInStartList = false;
    widget->refresh();
    QCOMPARE(Zelle(g, 6, 0), QStringLiteral("Verein"));
    QCOMPARE(Zelle(g, 6, 2), QStringLiteral("MFC"));
    Bild(*widget, "startreihenfolge_startnr");
  }

  void reflyGridsShowMovedAndRepeatedFlights() {
    // Round 3 is chosen because that is where Adler's moved flight is flown; the list must be
    // sorted again for the new round before the grid reads it.
    w->DurchgangNr = 3;
    TSortDataForm::SortAll(w);
    auto widget = Zeige<ReflyGridWidget>();
    QVERIFY(widget);
    StringGridView* d = widget->EditDurchgangReflyStringGrid();
    QCOMPARE(Zelle(d, 2, 0), QStringLiteral("Ursprung"));
    QCOMPARE(Zelle(d, 4, 1), QStringLiteral("Adler Hans"));
    QCOMPARE(Zelle(d, 2, 1), QStringLiteral("DG: 2 Grp: 1 (1)"));
    w->DurchgangNr = 2;
    TSortDataForm::SortAll(w);
    widget->refresh();
    StringGridView* k = widget->ReflyEditStringGrid();
    QCOMPARE(Zelle(k, 7, 0), QStringLiteral("Reflight"));
    QCOMPARE(Zelle(k, 3, 1), QStringLiteral("Elster Hans"));
    QVERIFY(!Zelle(k, 8, 1).trimmed().isEmpty()); // the normal flight's result beside it
    Bild(*widget, "refly");
  }

  void resultsAndTeamResults() {
    auto e = Zeige<ErgebnisGridWidget>();
    QVERIFY(e);
    StringGridView* g = e->ErgebnisStringGrid();
    QCOMPARE(Zelle(g, 4, 0), QStringLiteral("1"));
    QCOMPARE(Zelle(g, 0, 1), QStringLiteral("1"));
    QVERIFY(!Zelle(g, 2, 10).isEmpty());
    // Filters of the main window.
    umg->Disp.FilterSenioren = false;
    e->refresh();
    // With the seniors filtered out Dohle alone is left, so he takes row 1 and row 2 is empty.
    QCOMPARE(Zelle(g, 2, 1), QStringLiteral("Dohle Hans"));
    QCOMPARE(Zelle(g, 2, 2), QString());
    umg->Disp.FilterSenioren = true;
    e->refresh();
    Bild(*e, "ergebnis");

    auto t = Zeige<TeamergebnisGridWidget>();
    QVERIFY(t);
    StringGridView* tg = t->TeamergebnisStringGrid();
    QCOMPARE(Zelle(tg, 4, 0), QStringLiteral("Team"));
    // The row is searched by name, as the place of Bussard depends on the results.
    int bussard = -1;
    for (int r = 1; r < tg->RowCount(); ++r)
      if (Zelle(tg, 3, r) == QStringLiteral("Bussard Hans")) bussard = r;
    QVERIFY(bussard > 0);
    QCOMPARE(Zelle(tg, 4, bussard), QStringLiteral("Falkenhorst"));
    const MannschaftType* team = w->MannschaftRootPtr.get();
    QVERIFY(team->Punkte > 0);
    // The team's points stand behind the columns of the rounds: with three rounds that is column 4
    // + 3 + 2 = 9. They are shown with two decimals.
    QCOMPARE(Zelle(tg, 4 + w->AnzVorrunden + 2, bussard).trimmed(),
             QString::number(team->Punkte, 'f', 2));
    Bild(*t, "teamergebnis");
  }

  void picturesOfTheEntryGrids() {
    auto tn = Zeige<TeilnehmerGridWidget>(1300, 500);
    QVERIFY(tn);
    QCOMPARE(Zelle(tn->TeilnehmerEditStringGrid(), 2, 10), QStringLiteral("Kranich Hans"));
    // Channels used by several pilots are red, a channel of one pilot green.
    const int kanal = umg->Disp.SpaltenIdx[5];
    // Row 5 is Elster, whose channel 72 is also used by Falke, Habicht and Ibis, so the cell must
    // be marked as shared.
    const ZellStil mehrfach = tn->TeilnehmerEditStringGrid()->Stil(kanal, 5);
    QVERIFY(mehrfach.Fett);
    Bild(*tn, "teilnehmer");
    auto wg = Zeige<WertungGridWidget>();
    QVERIFY(wg);
    Bild(*wg, "wertung");
    auto mg = Zeige<MannschaftGridWidget>();
    QVERIFY(mg);
    Bild(*mg, "mannschaft");
  }
};

GRIDTEST_MAIN(TestAnzeigeGrids)
#include "tst_anzeigegrids.moc"
