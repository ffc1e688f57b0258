/*
 * Exercises the dialog and the stepwise sorter of the old draw procedure through a real main form.
 * A test loads a generated competition, opens the dialog with Oeffnen(), works its controls and
 * then reads the outcome from the labels, from Auftrag() or from the record that GetAktWettPtr()
 * returns. Once a draw is started, the test calls SortierHandleTimerTimer() itself, so progress
 * doesn't depend on real time. The sorter is a singleton that outlives the main form, which is why
 * it is aborted after each test.
 */
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "flightorder/tlnsortlegacy.h"
#include "mainwindow.h"
#include "model/wettbewerb.h"
#include "startreihenfolgelegacy.h"
#include "uitest.h"

using namespace uitest;

namespace {

// Gives nullptr when the menu item is disabled, when no dialog exists below the main form or when
// the dialog stayed hidden, so callers check the result before using it. The pointer comes from
// findChild(); the caller doesn't own it.
TStartreihenfolgeLegacyForm* Oeffnen(TMainForm& m) {
  if (!m.AltesVerfahrenItem->isEnabled()) return nullptr;
  m.AltesVerfahrenItem->trigger();
  auto* d = m.findChild<TStartreihenfolgeLegacyForm*>();
  return d && d->isVisible() ? d : nullptr;
}

// split() keeps empty parts, so an empty memo yields one empty string, and value(0) can be
// compared without a length check.
QStringList Zeilen(const QPlainTextEdit* Memo) {
  return Memo->toPlainText().split(QLatin1Char('\n'));
}

} // namespace

class TestStartreihenfolgeLegacy : public QObject {
  Q_OBJECT
private slots:
  void init() { Zuruecksetzen(); }
  // A failing QVERIFY leaves the test function in the middle of a draw. Aborting here keeps such a
  // draw from running on into the next test.
  void cleanup() { TlnSortLegacy::Instanz().Abbrechen(); }

  void dialogShowsFiguresBoundsHintAndRoundBoxes() {
    TMainForm m;
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("a.wtb"), QStringLiteral("A"), 12)));
    WettbewerbType* w = GetAktWettPtr();
    QVERIFY(w && w->Gruppenstart);
    m.SetDurchgangNr(1);
    auto* d = Oeffnen(m);
    QVERIFY(d);
    QVERIFY(d->windowTitle().contains(QStringLiteral("altes Verfahren")));

    // Initial ticks and the round mode for round 1.
    QVERIFY(d->MannschaftCheckBox->isChecked());
    QVERIFY(d->GruppenCheckBox->isChecked());
    for (QCheckBox* c : {d->KanalCheckBox, d->PilotHelferCheckBox, d->HelferHelferCheckBox,
                         d->MannschaftJugendCheckBox})
      QVERIFY(!c->isChecked());
    QVERIFY(d->LosverfahrenRadioButton->isChecked());
    QVERIFY(d->AlleRadioButton->isChecked());
    QCOMPARE(d->GetSortMode(), SORT_DURCHGANG_MODE_ALLE);
    // Rounds count from 1, the array from 0. Boxes past AnzDurchgaenge must be hidden, and their
    // ticks are not looked at.
    for (int k = 1; k <= ANZAHL_DURCHGANG_CHECKBOXEN; ++k) {
      const QCheckBox* c = d->DurchgangCheckBox[static_cast<std::size_t>(k - 1)];
      QCOMPARE(!c->isHidden(), k <= w->AnzDurchgaenge);
      if (k > w->AnzDurchgaenge) continue;
      // The preliminary rounds are ticked and later ones are not. All shown boxes are disabled,
      // because the mode is still the one for all rounds.
      QCOMPARE(c->isChecked(), k <= w->AnzVorrunden);
      QVERIFY(!c->isEnabled());
    }

    // Figures and bounds.
    QCOMPARE(d->TeilnehmerWert->text(), QStringLiteral(":   12"));
    // mid(2) drops the colon and one blank, trimmed() the remaining padding: ":   12" becomes "
    // 12" and then 12.
    const int minimum = d->MinGruppenGroesseWert->text().mid(2).trimmed().toInt();
    const int maximum = d->MaxGruppenGroesseWert->text().mid(2).trimmed().toInt();
    const int groesse = d->GruppenGroesseEdit->text().toInt();
    // The maximum may be smaller than the minimum in a small competition. std::max() then narrows
    // the allowed range to the minimum: with 4 and 3 the size has to be 4.
    QVERIFY(minimum <= groesse && groesse <= std::max(minimum, maximum));
    QVERIFY(!d->GruppenGroesseEdit->isHidden());

    // The hint follows the edit.
    d->GruppenGroesseEdit->setText(QStringLiteral("6"));
    // Size 6 splits the 12 pilots into two groups, size 2 into six. The first gives the warning,
    // the second the message without conflicts.
    QCOMPARE(Zeilen(d->HinweisTextMemo).value(0),
             QString::fromStdU16String(u"Es sind relativ wenige große Gruppen definiert!"));
    d->GruppenGroesseEdit->setText(QStringLiteral("2"));
    QCOMPARE(Zeilen(d->HinweisTextMemo).value(0),
             QStringLiteral("Es sind keine Konflikte zu erwarten!"));

    // Selected rounds can be ticked; the current one alone otherwise.
    d->AusgewaehlteRadioButton->setChecked(true);
    QVERIFY(d->DurchgangCheckBox[1]->isEnabled());
    d->DurchgangCheckBox[0]->setChecked(false);
    // Bit k-1 stands for round k. With 5 preliminary rounds the expression is 32 - 2 = 30, binary
    // 11110: rounds 2 to 5 without the unticked round 1.
    QCOMPARE(d->Auftrag().Maske, (std::uint32_t{1} << w->AnzVorrunden) - 2);
    m.SetDurchgangNr(3);
    d->AktuellerRadioButton->setChecked(true);
    d->hide();
    d->show();
    QVERIFY(d->AktuellerRadioButton->isChecked());
    // The current round is 3, so bit 2 alone is set.
    QCOMPARE(d->Auftrag().Maske, 0b100u);

    // Without group start there is nothing to choose but rounds.
    w->Gruppenstart = false;
    // Gruppenstart is written straight into the record, so the dialog is shown afresh before its
    // controls are checked.
    d->hide();
    d->show();
    QVERIFY(d->GruppenGroesseEdit->isHidden());
    QVERIFY(!d->KriterienGroupBox->isEnabled());
    QVERIFY(!d->AlleRadioButton->isEnabled());
    QVERIFY(d->DurchgangGroupBox->isEnabled());
    QCOMPARE(Zeilen(d->HinweisTextMemo).value(0),
             QStringLiteral("Es sind keine Konflikte zu erwarten!"));
    d->AbbruchButton->click();
    QVERIFY(!d->isVisible());
  }

  void einteilenRunsTheDrawFromTheTimerAndShowsProgress() {
    TMainForm m;
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("b.wtb"), QStringLiteral("B"), 12)));
    WettbewerbType* w = GetAktWettPtr();
    QVERIFY(w);
    w->Warnstufe = 100;
    // The set-up above is the state the draw's undo goes back to.
    m.AenderungAbschliessen(u"Vorbereitung");
    const std::string vorher = TAenderungsverlauf::Stand(w);
    // Cleared so that the check after the draw proves that the draw itself marks the competition
    // as changed.
    w->modified = false;
    m.SetDurchgangNr(2);
    auto* d = Oeffnen(m);
    QVERIFY(d);
    // Three groups of four cannot avoid every pairing of round 1: the round
    // runs until its iteration cap, tick after tick.
    d->GruppenGroesseEdit->setText(QStringLiteral("4"));
    d->MannschaftCheckBox->setChecked(false);
    d->EinteilenButton->click();
    // The click closes the dialog; the draw itself advances in the timer calls below.
    QVERIFY(!d->isVisible());
    m.SortierHandleTimerTimer();
    QVERIFY(m.StatusPanel[4]->text().startsWith(QStringLiteral("Durchgang: 1 - ")));
    QVERIFY(m.ProgressBar->isVisibleTo(&m));
    // The limit of 2000 ticks turns a draw that never finishes into a failed comparison instead of
    // an endless loop.
    for (int tick = 0; tick < 2000 && TlnSortLegacy::Instanz().Status() != 0; ++tick)
      m.SortierHandleTimerTimer();
    QCOMPARE(TlnSortLegacy::Instanz().Status(), 0);
    QVERIFY(w->modified);
    QVERIFY(!m.StatusPanel[4]->text().startsWith(QStringLiteral("Durchgang")));
    QCOMPARE(w->AnzTeilnGruppe, 4);
    // Maps group number to pilot count for round 2. A pilot left in group 0 or put into a fourth
    // group would add a key and break the comparison.
    QMap<int, int> groessen;
    for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
      ++groessen[t.Gruppe[2]];
    QCOMPARE(groessen, (QMap<int, int>{{1, 4}, {2, 4}, {3, 4}}));
    // The whole draw is one step.
    RueckgaengigUndWieder(m, vorher, u"Startreihenfolge ausgezählt (altes Verfahren)");
  }

  void flownRoundsAreOnlyRedrawnAfterAYes() {
    const QString datei =
        WettbewerbDatei(QStringLiteral("geflogen.wtb"), QStringLiteral("Geflogen"), 12, 3, true);
    TMainForm m;
    m.WettbewerbAufbauen(U(datei));
    WettbewerbType* w = GetAktWettPtr();
    QVERIFY(w);
    w->Warnstufe = 100;
    m.SetDurchgangNr(1);
    // Holds the groups of all pilots for all rounds in list order, so a change in any single round
    // shows up in the comparison at the end.
    std::vector<int> vorher;
    for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
      vorher.insert(vorher.end(), t.Gruppe.begin(), t.Gruppe.end());
    auto* d = Oeffnen(m);
    QVERIFY(d);
    QVERIFY(d->AlleRadioButton->isChecked());
    // The default answer is no: the dialog stays and nothing is drawn.
    Meldungen().clear();
    d->EinteilenButton->click();
    QCOMPARE(Meldungen().size(), std::size_t{1});
    QVERIFY(Meldungen().back().Text.startsWith(QStringLiteral("Die Durchgänge 1, 2")));
    QVERIFY(Meldungen().back().Text.contains(QStringLiteral("sind schon geflogen")));
    QVERIFY(d->isVisible());
    QCOMPARE(TlnSortLegacy::Instanz().Status(), 0);
    // Further ticks make sure that the refused draw hasn't been left pending for the timer.
    for (int tick = 0; tick < 5; ++tick)
      m.SortierHandleTimerTimer();
    std::vector<int> nachher;
    for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
      nachher.insert(nachher.end(), t.Gruppe.begin(), t.Gruppe.end());
    QCOMPARE(nachher, vorher);
  }
};

AVISCOR_UI_TEST_MAIN(TestStartreihenfolgeLegacy)
#include "tst_startreihenfolgelegacy.moc"
