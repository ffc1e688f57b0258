/*
 * Tests the standard draw from its options dialog to the log, matrix and report windows, and on to
 * undo. The dialog starts the run, whose state lives in the functions reached through the alias
 * Lauf and not in the dialog; SortierTask() carries it forward until GetState() is idle again. The
 * tests call SortierTask() directly where they need steps, then compare the competition record
 * with what the windows show. Other tests cover refusals, where the dialog stays open and the
 * state stays idle, and the replacement of the competition during a run.
 */
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>

#include "flightorder/startreihenfolge.h"
#include "flightorder/startreihenfolgeconductsort.h"
#include "mainwindow.h"
#include "model/datadef.h"
#include "model/datateilnehmer.h"
#include "model/warnstartnr.h"
#include "startreihenfolgedialog.h"
#include "uitest.h"

using namespace uitest;

namespace Lauf = TStartreihenfolgeConductSortForm;

namespace {

// Strips the letters of a matrix cell and leaves the number of meetings: "3K" gives 3. A blank
// cell or a bare "P" leaves an empty string, for which toInt() returns 0. The parameter is a copy,
// so the cell text is not altered.
int ZahlTeil(QString s) {
  return s.remove(QLatin1Char('P')).remove(QLatin1Char('H')).remove(QLatin1Char('K')).toInt();
}

// Takes the steps the 600 ms timer would take.
void Durchlaufen() {
  // The bound lets a run that gets stuck end the loop; the caller then has to check for the idle
  // state.
  for (int i = 0; i < COUNT_VERTEIL + 5 && Lauf::GetState() != SORT_STATE_IDLE; ++i)
    Lauf::SortierTask();
}

} // namespace

class TestStartreihenfolgeStandard : public QObject {
  Q_OBJECT
private slots:
  void init() { Zuruecksetzen(); }

  // One continuous scenario whose parts build on each other: the pairs set up first decide the
  // letters in the matrix, and the stored state taken before the draw is what undo is compared
  // with at the end.
  void dialogStartsARunThatIsWrittenBackAndShowsTheMatrix() {
    const QString datei = WettbewerbDatei(QStringLiteral("lauf.wtb"), QStringLiteral("Lauf"), 24);
    TMainForm m;
    m.WettbewerbAufbauen(U(datei));
    WettbewerbType* w = GetAktWettPtr();
    QVERIFY(w);
    // Clears groups, youth flags and helpers from the loaded file. Otherwise other pairs could
    // appear in the matrix, and the check that no draw exists yet could fail.
    for (TeilnehmerType& t : w->TeilnehmerRootPtr) {
      t.Gruppe.fill(0);
      t.Jugendlich = false;
      t.Helfer.fill(NameType{});
    }
    // A youth pilot whose helper flies, and two pilots on one channel.
    auto t = [w](int i) { return TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, i, false); };
    t(1)->Jugendlich = true;
    // The helper is linked by name. This makes pilot 1 the protected side and pilot 2 the helper,
    // expected later as "P" in cell (1,2) and "H" in cell (2,1).
    t(1)->Helfer[1] = t(2)->Name;
    t(3)->KanalAktiv = 1;
    t(4)->KanalAktiv = 1;
    // KanalAktiv 1 selects Kanal[1], so giving both pilots the same text there makes their active
    // channels collide, which the matrix marks with "K".
    t(3)->Kanal[1] = t(4)->Kanal[1] = u"35,030";
    w->Warnstufe = WARNSTUFE_NIE;
    // The set-up above is the state the draw's undo goes back to.
    m.AenderungAbschliessen(u"Vorbereitung");
    const std::string vorher = TAenderungsverlauf::Stand(w);
    // Without this check, the same question after the run would prove nothing.
    QVERIFY(!GetDurchgangStartreihenfolgeEingeteilt(w));

    m.StandardverfahrenItem->trigger();
    auto* d = m.findChild<StartreihenfolgeOptionenDialog*>();
    QVERIFY(d && d->isVisible());
    QVERIFY(d->DurchgangRadio[SORT_DURCHGANG_MODE_ALLE]->isChecked());
    QCOMPARE(d->AnzahlTeilnehmerWert->text(), QStringLiteral(":   24"));
    QCOMPARE(d->Teamschutzplan->rowCount(), 1);
    QVERIFY(d->ErgebnismatrixBox->isChecked());
    // The thorough draw is the default; this run is the plain one, stepped
    // here as the timer would.
    QVERIFY(d->GruendlichBox->isChecked());
    d->GruendlichBox->setChecked(false);
    d->VerlaufBox->setChecked(true);
    d->GroesseEdit->setText(QStringLiteral("6"));
    // setText() doesn't emit textEdited(), which Qt reserves for user input, so the signal is sent
    // by hand. The 24 pilots in groups of 6 then give 4 groups.
    emit d->GroesseEdit->textEdited(QStringLiteral("6"));
    QCOMPARE(d->AnzahlGruppenWert->text(), QStringLiteral(":    4"));
    Bild(d, QStringLiteral("optionen"));

    d->AuszaehlenButton->click();
    QVERIFY(!d->isVisible());
    int state = 0, cur = 0, max = 0;
    // Read before the first SortierTask() call, so the run is still in its initial state.
    m.Flugreihenfolge.GetProgressStartreihenfolge(state, cur, max);
    QCOMPARE(state, SORT_STATE_INIT);
    QCOMPARE(cur, 1);
    QCOMPARE(max, 60);
    Durchlaufen();
    QCOMPARE(Lauf::GetState(), SORT_STATE_IDLE);
    QVERIFY(GetDurchgangStartreihenfolgeEingeteilt(w));
    QVERIFY(w->modified);
    QCOMPARE(w->AnzTeilnGruppe, 6);

    auto* log = m.findChild<SortLogFenster*>();
    QVERIFY(log && log->isVisible());
    QVERIFY(log->Liste->count() > COUNT_VERTEIL);
    QVERIFY(
        !log->Liste->findItems(QStringLiteral("Verteilergebnisse:"), Qt::MatchExactly).isEmpty());

    auto* matrix = m.findChild<ErgebnismatrixFenster*>();
    QVERIFY(matrix && matrix->isVisible());
    QTableWidget* g = matrix->Matrix;
    // 24 pilots plus the heading row. Row 0 and column 0 carry the names.
    QCOMPARE(g->rowCount(), 25);
    // Looks up a cell by the displayed names, so the test doesn't depend on the order of pilots in
    // the matrix. The matrix is square, which lets one loop search rows and columns together. A
    // name that isn't found gives "?", which fails the comparison.
    auto zelle = [g](const TeilnehmerType* a, const TeilnehmerType* b) {
      const QString na =
          QString::fromStdU16String(TDataDefForm::CnvNameTypToNameStr(&a->Name, true));
      const QString nb =
          QString::fromStdU16String(TDataDefForm::CnvNameTypToNameStr(&b->Name, true));
      int r = -1, c = -1;
      for (int i = 1; i < g->rowCount(); ++i) {
        if (g->item(i, 0)->text() == na) r = i;
        if (g->item(0, i)->text() == nb) c = i;
      }
      return r > 0 && c > 0 ? g->item(r, c)->text() : QStringLiteral("?");
    };
    // The exact comparison also shows that these pairs never meet, since a meeting would put a
    // number into the cell.
    QCOMPARE(zelle(t(1), t(2)), QStringLiteral("P"));
    QCOMPARE(zelle(t(2), t(1)), QStringLiteral("H"));
    QCOMPARE(zelle(t(3), t(4)), QStringLiteral("K"));
    QCOMPARE(zelle(t(5), t(5)), QStringLiteral("\\"));
    // Every pilot meets somebody, and the counts are symmetric.
    int summe = 0;
    for (int r = 1; r < g->rowCount(); ++r)
      for (int c = 1; c < g->columnCount(); ++c) {
        // The diagonal holds a backslash and no meeting, so it stays out of the symmetry checks
        // and the sum.
        if (r == c) continue;
        const QString x = g->item(r, c)->text(), y = g->item(c, r)->text();
        // Mirrored cells swap "P" and "H", while "K" and the count are the same on both sides.
        QCOMPARE(x.contains(QLatin1Char('P')), y.contains(QLatin1Char('H')));
        QCOMPARE(x.contains(QLatin1Char('K')), y.contains(QLatin1Char('K')));
        QCOMPARE(ZahlTeil(x), ZahlTeil(y));
        summe += ZahlTeil(x);
      }
    // 24 pilots in 4 groups of 6 over the preliminary rounds.
    QCOMPARE(summe, 24 * 5 * std::min(w->AnzVorrunden, MAX_DURCHGAENGE));
    Bild(matrix, QStringLiteral("ergebnismatrix"));

    // The hints now tell the quality reached.
    matrix->NeuButton->click();
    QVERIFY(!matrix->isVisible());
    // The button brings back the same dialog object, so d is still the one to work with.
    QVERIFY(d->isVisible());
    QVERIFY(d->Hinweise
                ->findItems(QStringLiteral("Güte der vorhandenen Startreihenfolge"),
                            Qt::MatchStartsWith)
                .size() == 1);

    d->ErgebnisreportButton->click();
    auto* report = m.findChild<ErgebnisReportFenster*>();
    QVERIFY(report && report->isVisible());
    QVERIFY(
        !report->Liste
             ->findItems(QStringLiteral("Die Durchgangsverteilung ist vollständig und korrekt."),
                         Qt::MatchExactly)
             .isEmpty());
    Bild(report, QStringLiteral("ergebnisreport"));
    d->AbbruchButton->click();
    QVERIFY(!d->isVisible());

    // The whole draw is one step.
    RueckgaengigUndWieder(m, vorher, u"Startreihenfolge ausgezählt (Durchgänge 1–6)");
  }

  void nothingSelectedIsRefusedVisibly() {
    const QString datei = WettbewerbDatei(QStringLiteral("leer.wtb"), QStringLiteral("Leer"), 12);
    TMainForm m;
    m.WettbewerbAufbauen(U(datei));
    GetAktWettPtr()->Warnstufe = WARNSTUFE_NIE;
    m.StandardverfahrenItem->trigger();
    auto* d = m.findChild<StartreihenfolgeOptionenDialog*>();
    QVERIFY(d && d->isVisible());
    // click() also emits clicked(), which setChecked() would not, so handlers on either signal run
    // as they do for a user.
    d->DurchgangRadio[SORT_DURCHGANG_MODE_AUSGEWAEHLTE]->click();
    // The boxes are indexed by round number from 1, so entries without a box are possible and are
    // skipped.
    for (QCheckBox* b : d->DurchgangBox)
      if (b && b->isChecked()) b->click();
    d->AuszaehlenButton->click();
    QVERIFY(d->isVisible());
    // The refusal shows in three ways: the dialog stays open, no run has started, and the reason
    // is the first line of the hints.
    QCOMPARE(Lauf::GetState(), SORT_STATE_IDLE);
    QCOMPARE(d->Hinweise->item(0)->text(),
             QStringLiteral("Es ist kein Durchgang zum Auszählen ausgewählt."));
  }

  void flownRoundsAreOnlyRedrawnAfterAYes() {
    const QString datei =
        WettbewerbDatei(QStringLiteral("geflogen.wtb"), QStringLiteral("Geflogen"), 12, 3, true);
    TMainForm m;
    m.WettbewerbAufbauen(U(datei));
    WettbewerbType* w = GetAktWettPtr();
    w->Warnstufe = WARNSTUFE_NIE;
    // A flat copy of all pilots' groups for all rounds, compared at the end to show that the
    // refused draw changed none of them.
    std::vector<int> vorher;
    for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
      vorher.insert(vorher.end(), t.Gruppe.begin(), t.Gruppe.end());
    m.StandardverfahrenItem->trigger();
    auto* d = m.findChild<StartreihenfolgeOptionenDialog*>();
    QVERIFY(d && d->isVisible());
    // Every round is flown: none is proposed.
    QVERIFY(d->DurchgangRadio[SORT_DURCHGANG_MODE_AUSGEWAEHLTE]->isChecked());
    for (int r = 1; r <= w->AnzVorrunden; ++r)
      QVERIFY(!d->DurchgangBox[static_cast<std::size_t>(r)]->isChecked());
    // Asking for all of them asks first; the default answer is no.
    d->DurchgangRadio[SORT_DURCHGANG_MODE_ALLE]->click();
    // Emptied right before the click, so the count of one covers the question raised by that click
    // and no earlier message.
    Meldungen().clear();
    d->AuszaehlenButton->click();
    QCOMPARE(Meldungen().size(), std::size_t{1});
    QVERIFY(Meldungen().back().Text.startsWith(QStringLiteral("Die Durchgänge 1, 2")));
    QVERIFY(Meldungen().back().Text.contains(QStringLiteral("sind schon geflogen")));
    QVERIFY(d->isVisible());
    QCOMPARE(Lauf::GetState(), SORT_STATE_IDLE);
    std::vector<int> nachher;
    for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
      nachher.insert(nachher.end(), t.Gruppe.begin(), t.Gruppe.end());
    QCOMPARE(nachher, vorher);
  }

  void matrixExplainsItsColoursAndLetters() {
    const QString datei = WettbewerbDatei(QStringLiteral("m.wtb"), QStringLiteral("M"), 12);
    TMainForm m;
    m.WettbewerbAufbauen(U(datei));
    m.StandardverfahrenItem->trigger();
    auto* d = m.findChild<StartreihenfolgeOptionenDialog*>();
    QVERIFY(d);
    // Opened straight from the dialog without a run, so the legend has to be there regardless of a
    // new draw.
    d->ErgebnismatrixButton->click();
    auto* matrix = m.findChild<ErgebnismatrixFenster*>();
    QVERIFY(matrix && matrix->isVisible());
    QVERIFY(matrix->Legende && matrix->Legende->isVisible());
    QStringList texte;
    // The colour explanations must match a whole label text, while the letters are searched as
    // parts of one label.
    for (const QLabel* l : matrix->findChildren<QLabel*>())
      texte << l->text();
    for (const QString& t : {QStringLiteral("zweimal"), QStringLiteral("dreimal"),
                             QStringLiteral("Schutz- oder Kanalpaar, nie zusammen")})
      QVERIFY2(texte.contains(t), qPrintable(t));
    // If no label contains "P: ", value(0) returns an empty string and the next check fails
    // cleanly instead of reading past the list.
    const QString buchstaben = texte.filter(QStringLiteral("P: ")).value(0);
    QVERIFY(buchstaben.contains(QStringLiteral("H: ")) &&
            buchstaben.contains(QStringLiteral("K: ")));
    Bild(matrix, QStringLiteral("ergebnismatrix-legende"));
  }

  // The run's state is not held by the main form, so tidying up the competition has to end the
  // run. Otherwise the next step would work on a competition that has been put away.
  void runStopsWhenTheCompetitionIsReplaced() {
    const QString a = WettbewerbDatei(QStringLiteral("a.wtb"), QStringLiteral("A"), 16);
    const QString b = WettbewerbDatei(QStringLiteral("b.wtb"), QStringLiteral("B"), 16);
    TMainForm m;
    m.WettbewerbAufbauen(U(a));
    GetAktWettPtr()->Warnstufe = WARNSTUFE_NIE;
    m.StandardverfahrenItem->trigger();
    m.findChild<StartreihenfolgeOptionenDialog*>()->AuszaehlenButton->click();
    // One step is enough to be in the middle of the run, which the next check confirms before the
    // competition is removed.
    Lauf::SortierTask();
    QVERIFY(Lauf::GetState() != SORT_STATE_IDLE);
    QVERIFY(m.WettbewerbAufraeumen());
    QCOMPARE(Lauf::GetState(), SORT_STATE_IDLE);
    // Loading a second competition right after the aborted run has to work as well.
    m.WettbewerbAufbauen(U(b));
  }
};

AVISCOR_UI_TEST_MAIN(TestStartreihenfolgeStandard)
#include "tst_startreihenfolgestandard.moc"
