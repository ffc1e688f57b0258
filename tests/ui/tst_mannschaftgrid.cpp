/*
 * Drives the team grid and its list of candidates by simulated keys and clicks, then compares the
 * cells shown with the teams stored in the competition. Each test starts from three pilots without
 * teams, a visible widget and the cursor in the first team row. Input goes to g, candidates are
 * read from k, and Team() looks up what was stored in w. Column 1 of g holds the team name; a
 * column c from 2 on holds member TeilnehmerEdvNr[c - 1].
 */
#include "mannschaftgrid.h"

#include "gridtesthilfen.h"
#include "model/datamannschaft.h"

using namespace gridtest;

class TestMannschaftGrid : public QObject {
  Q_OBJECT

  std::unique_ptr<GridUmgebung> umg;
  std::unique_ptr<MannschaftGridWidget> widget;
  StringGridView* g = nullptr;
  StringGridView* k = nullptr;
  WettbewerbType* w = nullptr;

  int NameSpalte() const { return umg->Disp.SpaltenIdx[3]; }
  const MannschaftType* Team(int Nr) const {
    for (const MannschaftType& m : w->MannschaftRootPtr)
      if (m.Nr == Nr) return &m;
    return nullptr;
  }

private slots:
  void init() {
    w = NeuerWettbewerb(u"F3J (B-Mod 2026)");
    Pilot(*w, 1, u"Adler", 1, 1);
    Pilot(*w, 2, u"Bussard", 1, 2);
    Pilot(*w, 3, u"Condor", 1, 3);
    Neuberechnen(w);
    umg = std::make_unique<GridUmgebung>();
    // The candidates stand in the participant grid's columns.
    MemoryAnzeigeGrid teilnehmer;
    umg->Disp.InitTeilnehmer(w, &teilnehmer, false, LISTIDX_TEILNEHMER, SORTLIST_TEILNEHMER);
    widget = std::make_unique<MannschaftGridWidget>(*umg);
    g = widget->MannschaftenEditStringGrid();
    k = widget->StammdatenMannschStringGrid();
    widget->resize(1000, 500);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    widget->reinit();
    g->SetRow(1);
    g->SetCol(1);
  }
  void cleanup() {
    // The widget was built on *umg, so it is destroyed first.
    widget.reset();
    umg.reset();
    TDataWettbewerbForm::WettbewerbRootPtr.clear();
  }

  // Taking pending input reads only the rows typed into: a team whose stored
  // name the grid would trim is left as it is.
  void onlyRowsTypedIntoAreTakenBack() {
    testsupport::NeueMannschaft(*w, 1, {1}, u"Nord  ");
    widget->refresh();
    // Row 2 holds no team yet: typing there creates team 2, while the two trailing blanks of team
    // 1 must survive. Typing into row 1 itself then replaces that name.
    g->SetRow(2);
    g->SetCol(1);
    Tippe(g, QStringLiteral("Falken"));
    QVERIFY(widget->offeneEingabeNehmen());
    QVERIFY(Team(2));
    QCOMPARE(Q(Team(1)->Name), QStringLiteral("Nord  "));
    g->SetRow(1);
    g->SetCol(1);
    Tippe(g, QStringLiteral("Nord"));
    QVERIFY(widget->offeneEingabeNehmen());
    QCOMPARE(Q(Team(1)->Name), QStringLiteral("Nord"));
  }

  void teamsAreTypedAndCompletedFromTheCandidates() {
    QCOMPARE(Zelle(g, 1, 0), QStringLiteral("Teamname"));
    QCOMPARE(Zelle(k, NameSpalte(), 1), QStringLiteral("Adler"));
    QCOMPARE(Zelle(k, NameSpalte(), 3), QStringLiteral("Condor"));

    Tippe(g, QStringLiteral("Falken"));
    Taste(g, Qt::Key_Enter);
    QCOMPARE(g->Col(), 2);
    QVERIFY(Team(1));
    QCOMPARE(Q(Team(1)->Name), QStringLiteral("Falken"));
    QVERIFY(w->Status >= 40);

    // Typing filters the candidates; Enter takes the first of them.
    Tippe(g, QStringLiteral("b"));
    // Of Adler, Bussard and Condor just Bussard is left, though the b typed is lower case; row 2
    // is empty.
    QCOMPARE(Zelle(k, NameSpalte(), 1), QStringLiteral("Bussard"));
    QCOMPARE(Zelle(k, NameSpalte(), 2), QString());
    Taste(g, Qt::Key_Enter);
    QCOMPARE(g->Col(), 3);
    widget->anzeigeTakt();
    QCOMPARE(Zelle(g, 2, 1), QStringLiteral("Bussard"));
    QCOMPARE(Team(1)->TeilnehmerEdvNr[1], 2);
    // A pilot who became a member leaves the candidates, so Condor moves up from row 3 to row 2.
    QCOMPARE(Zelle(k, NameSpalte(), 1), QStringLiteral("Adler"));
    QCOMPARE(Zelle(k, NameSpalte(), 2), QStringLiteral("Condor"));

    // A click on a candidate fills the cursor cell and moves on.
    const QRect r = k->visualRect(k->Modell()->index(1, NameSpalte()));
    // Model rows don't count the heading: model row 1 is grid row 2, so the click hits Condor and
    // not Adler.
    QTest::mouseClick(k->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(g->Col(), 4);
    widget->anzeigeTakt();
    QCOMPARE(Zelle(g, 3, 1), QStringLiteral("Condor"));
    QCOMPARE(Team(1)->TeilnehmerEdvNr[2], 3);

    // Delete empties the member cell.
    g->SetCol(2);
    Taste(g, Qt::Key_Delete);
    QCOMPARE(Team(1)->TeilnehmerEdvNr[1], 0);
    QVERIFY(widget->teamEntfernen());
    QVERIFY(!Team(1));
    QCOMPARE(Zelle(g, 1, 1), QString());
  }

  void unknownNamesLeaveTheSlotEmptyAndUnnamedTeamsGetANumber() {
    // Row 4 becomes team number 4 though rows 1 to 3 are empty. Niemand matches no pilot and
    // leaves 0 in slot 1, Tab goes on to slot 2, and leaving the cell with Down takes condor as
    // pilot 3.
    g->SetRow(4);
    g->SetCol(2);
    Tippe(g, QStringLiteral("Niemand"));
    Taste(g, Qt::Key_Tab);
    Tippe(g, QStringLiteral("condor"));
    Taste(g, Qt::Key_Down);
    const MannschaftType* m = Team(4);
    QVERIFY(m);
    QCOMPARE(Q(m->Name), QStringLiteral("Team 4"));
    QCOMPARE(m->TeilnehmerEdvNr[1], 0);
    QCOMPARE(m->TeilnehmerEdvNr[2], 3);
  }
};

GRIDTEST_MAIN(TestMannschaftGrid)
#include "tst_mannschaftgrid.moc"
