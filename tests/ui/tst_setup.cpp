/*
 * Drives the dialog for the competition parameters, with the warning, start-number and
 * flight-order windows around it, and checks what reaches the WettbewerbType behind them. The
 * tests hand a competition to the dialog with SetWettbewerb(), call show(), change fields and
 * click a button. Names, counts, parameters and the rule wait in the fields until the OK button,
 * while options such as PermntNullMode and Teilwertung are written to the competition at once.
 * Fundamental changes or the loss of flown rounds pass through the warning window first.
 */
#include "startnrex.h"
#include "warnstartnr.h"
#include "warnstartnrinfo.h"
#include "wettbewerbneu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "flightorder/startnrex.h"
#include "foundation/l_regist.h"
#include "foundation/platform.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/warnstartnr.h"
#include "scoring/sortdata.h"
#include "support/meldungen.h"
#include "support/wettbewerb.h"

namespace {

QString Q(const std::u16string& s) {
  return QString::fromStdU16String(s);
}

// A competition as the dialog finds it once its rule was chosen: the rule's
// defaults and its options taken over.
std::unique_ptr<WettbewerbType> Wettbewerb(const std::u16string& Regel = {}) {
  // Without a name the competition has no rule at all, so RegelPtr is null and there are no
  // options to take over.
  if (Regel.empty()) return testsupport::Wettbewerb().Fertig();
  auto w = testsupport::Wettbewerb(Regel).Fertig();
  TLoadRegelForm::RegelOptionenUebernehmen(w.get(), w->RegelPtr.get());
  return w;
}

// Fields 1 to 4 hold preliminary rounds, drop scores, fly-off and junior fly-off rounds; field 6
// ends up in AnzTeilnInEndRunde. A list beginning 6, 1, 2, 0 thus means six preliminary rounds
// with one drop score and two fly-offs.
QStringList Zaehler(const TWettbewerbNeuForm& d) {
  QStringList l;
  for (int i = 1; i <= 8; ++i)
    l << d.GetDurchgEditPtr(i)->text();
  return l;
}

// Label and field text of a parameter row; "heading" rows have no field,
// hidden rows give an empty pair.
QPair<QString, QString> Zeile(const TWettbewerbNeuForm& d, int i) {
  // isHidden() reports whether the row itself was hidden; isVisible() would also be false while
  // the dialog is not on screen.
  if (d.GetRegelLabelPtr(i)->isHidden()) return {};
  return {d.GetRegelLabelPtr(i)->text(), d.GetRegelEditPtr(i)->isHidden()
                                             ? QStringLiteral("heading")
                                             : d.GetRegelEditPtr(i)->text()};
}

// Saves the window as a picture when AVISCOR_BILDER names a folder.
void Bild(QWidget* w, const QString& Name) {
  const QByteArray ordner = qgetenv("AVISCOR_BILDER");
  if (!ordner.isEmpty())
    w->grab().save(QString::fromUtf8(ordner) + QLatin1Char('/') + Name + QStringLiteral(".png"));
}

void Zahl(TWettbewerbNeuForm& d, int Feld, int Wert) {
  d.GetDurchgEditPtr(Feld)->setText(QString::number(Wert));
}

} // namespace

class TestSetup : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  // Kept as a member, since L_REGIST is given its address in initTestCase() and the object then
  // lives through all tests.
  L_REGIST_ProgramIdentifierType ids_{u"Aviscor", u"Tessarin", u"1.0"};
  std::unique_ptr<QWidget> haupt_;

private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // Set before L_REGIST gets its identifiers, so that settings stored under the XDG directories
    // end up in dir_ and not with the user running the tests.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath("data")));
    L_REGIST_SetProgramIdentifiers(&ids_);
  }
  void init() {
    haupt_ = std::make_unique<QWidget>();
    // Gives haupt_ the TWarnStartNrWindow child that tests look up with findChild(). As haupt_ is
    // new for each test, so is that window.
    InstalliereWarnStartNr(haupt_.get());
  }
  void cleanup() {
    // TWarnStartNrForm is a shared instance that outlives the test, so its callback and its
    // competition are taken away before haupt_ deletes the windows.
    TWarnStartNrForm::Instanz().SetZeigen({});
    TWarnStartNrForm::Instanz().WettbewerbFreigeben(nullptr);
    haupt_.reset();
  }

  void newCompetitionOpensWithF5JAndItsDefaults() {
    auto w = Wettbewerb();
    TWettbewerbNeuForm* d = GetWettbewerbNeuForm(haupt_.get());
    d->SetWettbewerb(w.get());
    d->show();
    QCOMPARE(d->windowTitle(), QStringLiteral("Wettbewerbsparameter"));
    QCOMPARE(d->RegelComboBox->currentText(), QStringLiteral("F5J (B-Mod 2026)"));
    // One entry for each parameter row. Rows 1, 6 and 10 are headings without a field, and the two
    // empty pairs at the end stand for rows 14 and 15, which F5J leaves hidden.
    const QList<QPair<QString, QString>> zeilen = {{"Flugzeit [s]:", "heading"},
                                                   {Q(u"max."), "600"},
                                                   {Q(u"max. für Landebew."), "660"},
                                                   {"Offset für Fly-Off", "300"},
                                                   {"Offset Jug Fly-Off", "300"},
                                                   {"Landung:", "heading"},
                                                   {"max. Punktzahl", "50"},
                                                   {"max. Entfernung [m]", "10"},
                                                   {"Punktabz. pro Meter", "5"},
                                                   {Q(u"Höhe:"), "heading"},
                                                   {"Grenze Punktabzug niedrig", "200"},
                                                   {"Punktabzug niedrig", "0.5"},
                                                   {"Punktabzug hoch", "3"},
                                                   {},
                                                   {}};
    for (int i = 1; i <= 15; ++i)
      QCOMPARE(Zeile(*d, i), zeilen[i - 1]);
    // Checked but disabled means that the rule fixes the option; an enabled box leaves the choice
    // to the user.
    QVERIFY(d->GruppenstartCheckBox->isChecked());
    QVERIFY(!d->GruppenstartCheckBox->isEnabled());
    QVERIFY(d->NullwertungNichtStreichenCheckBox->isEnabled());
    QVERIFY(!d->NullwertungNichtStreichenCheckBox->isChecked());
    QCOMPARE(w->PermntNullMode, 2); // taken over at once
    QVERIFY(d->DurchgangPromilleCheckBox->isChecked());
    QVERIFY(!d->DurchgangPromilleCheckBox->isEnabled());
    QVERIFY(d->VorrundenPromilleCheckBox->isEnabled());
    // The rule's round defaults, the same as choosing the rule again gives.
    const QStringList zaehler = Zaehler(*d);
    QCOMPARE(zaehler, QStringList({"6", "1", "2", "0", "8", "8", "5", "8"}));
    QVERIFY(!w->RegelPtr); // the rule itself comes with "&Ok"
    QVERIFY(!d->ImportButton->isEnabled());
    QCOMPARE(d->RegelComboBox->itemText(0), QStringLiteral("F3B-A (B-Mod 2025)"));
    QCOMPARE(d->RegelComboBox->itemText(d->RegelComboBox->count() - 1),
             QStringLiteral("Manuelle Auswertung"));
    QCOMPARE(d->RegelComboBox->count(), 17);
    Bild(d, QStringLiteral("wettbewerbsparameter"));

    // F3J brings its own counts (5, 0, 1, 0), so coming back to F5J must restore all eight fields
    // and leave nothing of F3J behind.
    d->RegelComboBox->setCurrentIndex(d->RegelComboBox->findText("F3J (B-Mod 2026)"));
    d->RegelComboBox->setCurrentIndex(d->RegelComboBox->findText("F5J (B-Mod 2026)"));
    QCOMPARE(Zaehler(*d), zaehler);

    // The placeholder registration number follows the date typed.
    w->ByNummer = TDataWettbewerbForm::ByNummerVorgabe(w->Datum);
    d->WettNummerEdit->setText(Q(w->ByNummer));
    // The number field holds the placeholder made from the old date before the typing starts. The
    // date is typed key by key, so half-finished dates pass through the dialog on the way to 2027.
    d->WettDatumEdit->clear();
    QTest::keyClicks(d->WettDatumEdit, QStringLiteral("01.05.2027"));
    QCOMPARE(d->WettNummerEdit->text(), QStringLiteral("BY ?\?/2027"));

    // Confirming takes the rule, the parameters and raises the status.
    QSignalSpy neu(d, &TWettbewerbNeuForm::WettbewerbNeuBerechnen);
    d->WettNameEdit->setText("Frühjahrspokal");
    d->OkButton->click();
    // Stored as shown.
    QCOMPARE(w->AnzVorrunden, 6);
    // The drop scores typed are stored as rounds that count: 6 - 1 = 5 in AnzGewDurchgaenge.
    QCOMPARE(w->AnzVorrunden - w->AnzGewDurchgaenge, 1);
    QCOMPARE(w->AnzSeniorenFlyOff, 2);
    QCOMPARE(Q(w->ByNummer), QStringLiteral("BY ?\?/2027"));
    QCOMPARE(w->Datum.Year, 2027);
    QVERIFY(!d->isVisible());
    QCOMPARE(neu.count(), 1);
    QVERIFY(w->RegelPtr);
    QCOMPARE(Q(w->RegelPtr->Name), QStringLiteral("F5J (B-Mod 2026)"));
    QCOMPARE(Q(w->Name), Q(u"Frühjahrspokal"));
    // Heading rows take no parameter number. The 600 in row 2 is Parameter[1], with one heading
    // above it; the 0.5 in row 12 is Parameter[9], with three above it.
    QCOMPARE(w->Parameter[1], 600.0);
    QCOMPARE(w->Parameter[9], 0.5);
    QCOMPARE(w->Status, 20);
    QVERIFY(w->modified);
  }

  void pickingARuleAppliesItsDefaultsAndOfferings() {
    auto w = Wettbewerb(u"F5J (B-Mod 2026)");
    // Differs from the defaults of both rules (6 for F5J, 5 for F3J), so the check after Abbruch
    // can tell an untouched count from one taken over.
    w->AnzVorrunden = 3;
    TWettbewerbNeuForm* d = GetWettbewerbNeuForm(haupt_.get());
    d->SetWettbewerb(w.get());
    d->show();
    d->RegelComboBox->setCurrentIndex(d->RegelComboBox->findText("F3J (B-Mod 2026)"));
    QCOMPARE(Zeile(*d, 2), (QPair<QString, QString>{"Soll", "600"}));
    QCOMPARE(Zeile(*d, 3), (QPair<QString, QString>{"Maximal", "600"}));
    QCOMPARE(Zeile(*d, 7), (QPair<QString, QString>{"max. Punktzahl", "100"}));
    QCOMPARE(Zaehler(*d), QStringList({"5", "0", "1", "0", "8", "8", "5", "8"}));
    QVERIFY(d->GruppenstartCheckBox->isChecked());
    QVERIFY(!d->GruppenstartCheckBox->isEnabled());
    QVERIFY(!d->NullwertungNichtStreichenCheckBox->isChecked());
    QVERIFY(!d->NullwertungNichtStreichenCheckBox->isEnabled());
    QVERIFY(!d->DurchgangPromilleCheckBox->isEnabled());

    // A rule that lets the user choose group evaluation, defaulting to on.
    d->RegelComboBox->setCurrentIndex(d->RegelComboBox->findText("F3L (B-Mod 2026)"));
    QVERIFY(d->GruppenstartCheckBox->isEnabled());
    QVERIFY(d->GruppenstartCheckBox->isChecked());
    QCOMPARE(Zaehler(*d), QStringList({"4", "0", "2", "0", "5", "5", "5", "5"}));
    // The overall ranking fixes its three options.
    d->RegelComboBox->setCurrentIndex(d->RegelComboBox->findText("Gesamtwertung"));
    QVERIFY(!d->GruppenstartCheckBox->isChecked());
    QVERIFY(!d->VorrundenPromilleCheckBox->isEnabled());
    QVERIFY(!d->TeilWertungCheckBox->isChecked());
    QVERIFY(!w->Teilwertung);
    for (int i = 1; i <= 15; ++i)
      QVERIFY(d->GetRegelLabelPtr(i)->isHidden());
    // A typed name that is in no entry changes nothing while typing.
    d->RegelComboBox->setEditText("F3J (B-Mod 20");
    QVERIFY(!d->VorrundenPromilleCheckBox->isEnabled());

    // "Abbruch" keeps the options taken over meanwhile, not the fields.
    d->AbbruchButton->click();
    QVERIFY(!d->isVisible());
    // Count and rule are those from before the dialog: 3 rounds, and 11 as the number of F5J. The
    // options followed the last rule picked, so modified is set although the user cancelled.
    QCOMPARE(w->AnzVorrunden, 3);
    QCOMPARE(w->RegelPtr->EdvNr, 11);
    QVERIFY(!w->Teilwertung);
    QVERIFY(w->modified);
  }

  void aCompetitionKeepsItsOwnParametersAndItsEdition() {
    auto w = Wettbewerb(u"F3J (B-Mod 2026)");
    // Parameter[1] is shown in row 2. The rule's default would be 600, so 480 proves that opening
    // the dialog loads the competition's value.
    w->Parameter[1] = 480;
    TWettbewerbNeuForm* d = GetWettbewerbNeuForm(haupt_.get());
    d->SetWettbewerb(w.get());
    d->show();
    QCOMPARE(Zeile(*d, 2), (QPair<QString, QString>{"Soll", "480"}));
    d->hide();

    auto alt = Wettbewerb(u"F3J (B-Mod 2020)");
    QVERIFY(alt->RegelPtr);
    d->SetWettbewerb(alt.get());
    d->show();
    QCOMPARE(d->RegelComboBox->currentText(), QStringLiteral("F3J (B-Mod 2020)"));
    QCOMPARE(d->RegelComboBox->findText("F3J (B-Mod 2020)"), -1); // not offered anew
    QVERIFY(d->GruppenstartCheckBox->isEnabled());                // group code 3 then
    // The name in the field is in no entry of the box. Confirming must still keep the 2020 edition
    // rather than move the competition to another rule.
    d->OkButton->click();
    QCOMPARE(Q(alt->RegelPtr->Name), QStringLiteral("F3J (B-Mod 2020)"));
  }

  void zeroScoreSubOptions() {
    auto w = Wettbewerb(u"F5J (B-Mod 2026)");
    TWettbewerbNeuForm* d = GetWettbewerbNeuForm(haupt_.get());
    d->SetWettbewerb(w.get());
    d->show();
    // The order counts for the checks below: sub[0] writes bit 64 and sub[3] bit 16, while sub[1]
    // and sub[2] hold 32 and 128 between them.
    QCheckBox* sub[] = {d->NichtStreichenWennLogUngueltigCheckBox,
                        d->NichtStreichenAusserhalbCheckBox, d->NichtStreichenUeberzeitCheckBox,
                        d->NichtStreichenBeiNullwertungCheckBox};
    for (QCheckBox* b : sub)
      QVERIFY(!b->isEnabled());
    d->NullwertungNichtStreichenCheckBox->click();
    QVERIFY(sub[0]->isChecked());
    for (int i = 0; i < 4; ++i) {
      QVERIFY(sub[i]->isEnabled());
      QCOMPARE(sub[i]->isChecked(), i == 0);
    }
    d->OkButton->click();
    // 3 for the main option plus 64 for sub[0], which was checked along with it.
    QCOMPARE(w->PermntNullMode, 67);

    // Stored sub-options are shown as they are; a click writes its bit at once.
    w->PermntNullMode = 3 + 32 + 128;
    // Showing the dialog again reads the competition anew; no SetWettbewerb() is needed after the
    // mode was changed directly.
    d->show();
    QVERIFY(d->NullwertungNichtStreichenCheckBox->isChecked());
    QCOMPARE(sub[0]->isChecked(), false);
    QCOMPARE(sub[1]->isChecked(), true);
    QCOMPARE(sub[2]->isChecked(), true);
    // Confirming has set the flag before, so it is cleared to show that the click alone sets it.
    w->modified = false;
    sub[3]->click();
    QCOMPARE(w->PermntNullMode, 3 + 32 + 128 + 16);
    QVERIFY(w->modified);
    d->NullwertungNichtStreichenCheckBox->click();
    for (QCheckBox* b : sub) {
      QVERIFY(!b->isEnabled());
      QVERIFY(!b->isChecked());
    }
    d->OkButton->click();
    // Switching the main option off takes the sub-options with it: the 179 from before ends as 0,
    // with no stray bits.
    QCOMPARE(w->PermntNullMode, 0);
  }

  void countsDropScoresAndRounds() {
    auto w = Wettbewerb(u"F3J (B-Mod 2026)");
    TWettbewerbNeuForm* d = GetWettbewerbNeuForm(haupt_.get());
    struct Fall {
      int Vorrunden, Streicher, FlyOff, Jugend;
      int AnzVorrunden, AnzGew, AnzSen, AnzDurchgaenge;
    };
    // AnzGew is preliminary rounds minus drop scores, held to at least 1: 6 with 9 drop scores
    // leaves 1, and -2 counts as 0, leaving 6. The total adds both kinds of fly-off. In the fifth
    // case 25 + 3 + 5 would be 33, so the limit of 30 leaves room for 2 junior fly-offs.
    const Fall faelle[] = {
        {6, 9, 1, 0, 6, 1, 1, 7},                                   // more drop scores than rounds
        {6, -2, 1, 0, 6, 6, 1, 7},                                  // negative drop scores
        {30, 0, 1, 0, 25, 25, 1, 26},                               // at most 25 of a kind
        {3, 1, 2, 2, 3, 2, 2, 7},     {25, 0, 3, 5, 25, 25, 3, 30}, // 30 rounds are the end
        {2, 0, 0, 1, 2, 2, 0, 3},
    };
    for (const Fall& f : faelle) {
      // The same competition serves all cases, so each later one starts from what the one before
      // it stored.
      d->SetWettbewerb(w.get());
      d->show();
      Zahl(*d, 1, f.Vorrunden);
      Zahl(*d, 2, f.Streicher);
      Zahl(*d, 3, f.FlyOff);
      Zahl(*d, 4, f.Jugend);
      d->OkButton->click();
      QCOMPARE(w->AnzVorrunden, f.AnzVorrunden);
      QCOMPARE(w->AnzGewDurchgaenge, f.AnzGew);
      QCOMPARE(w->AnzSeniorenFlyOff, f.AnzSen);
      QCOMPARE(w->AnzDurchgaenge, f.AnzDurchgaenge);
    }
  }

  void roundsAreAddedAndRemovedWithTheirData() {
    auto w = Wettbewerb(u"F3J (B-Mod 2026)"); // 5 preliminary rounds, 1 fly-off
    auto t = TDataTeilnehmerForm::TeilnehmerNew();
    t->EdvNr = 1;
    t->StartNr = 1;
    t->Name.NachnameStr = u"Weber";
    w->TeilnehmerRootPtr.push_front(std::move(t));
    // A placed pilot is a finalist, so the recalculation keeps his fly-off score.
    TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 1, 0, true)->WertungDurchg[1] = 540;
    // Round 6 is the fly-off, as it follows the 5 preliminary rounds.
    TDataWertungForm::GetPtr(w->WertungRootPtr, 6, 1, 0, true)->WertungDurchg[1] = 42;
    TSortDataForm::SortAll(w.get());
    TWettbewerbNeuForm* d = GetWettbewerbNeuForm(haupt_.get());
    d->SetWettbewerb(w.get());
    d->show();
    Zahl(*d, 1, 7);
    d->OkButton->click();
    QCOMPARE(w->AnzDurchgaenge, 8);
    // The fly-off's score moved along to round 8.
    QVERIFY(TDataWertungForm::GetPtr(w->WertungRootPtr, 8, 1, -1, false));
    QCOMPARE(TDataWertungForm::GetPtr(w->WertungRootPtr, 8, 1, -1, false)->WertungDurchg[1], 42.0);
    d->show();
    // Rounds 5 to 7 go and the fly-off moves from 8 to 5. No scores were entered in the rounds
    // removed, so the dialog finishes without the warning that
    // removingAFlownRoundShowsTheRedWarning() expects.
    Zahl(*d, 1, 4);
    d->OkButton->click();
    QCOMPARE(w->AnzDurchgaenge, 5);
    QCOMPARE(TDataWertungForm::GetPtr(w->WertungRootPtr, 5, 1, -1, false)->WertungDurchg[1], 42.0);
  }

  void aliasLabelsFollowTheTypedCounts() {
    auto w = Wettbewerb(u"F3J (B-Mod 2026)");
    w->DurchgangAlias[2] = u"Morgenrunde";
    TWettbewerbNeuForm* d = GetWettbewerbNeuForm(haupt_.get());
    d->SetWettbewerb(w.get());
    d->show();
    QCOMPARE(d->GetAliasLabelPtr(6)->text(), QStringLiteral("1. Fly-Off"));
    // Round 7 lies beyond the 5 + 1 planned rounds and is labelled like a preliminary one. With 6
    // typed into field 1, the fly-off label moves from 6 to 7 at once.
    QCOMPARE(d->GetAliasLabelPtr(7)->text(), QStringLiteral("7. Vorrunde"));
    QCOMPARE(d->GetAliasEditPtr(2)->text(), QStringLiteral("Morgenrunde"));
    Zahl(*d, 1, 6);
    QCOMPARE(d->GetAliasLabelPtr(6)->text(), QStringLiteral("6. Vorrunde"));
    QCOMPARE(d->GetAliasLabelPtr(7)->text(), QStringLiteral("1. Fly-Off"));
    QCOMPARE(w->AnzVorrunden, 5); // nothing confirmed yet
    d->AliasTabControl->setCurrentIndex(2);
    QVERIFY(d->GetAliasEditPtr(13)->isVisible());
    QVERIFY(!d->GetAliasEditPtr(1)->isVisible());
    // Round 14 is not planned with 6 + 1 rounds, yet its alias is stored like the others.
    d->GetAliasEditPtr(14)->setText("Finale");
    d->OkButton->click();
    QCOMPARE(Q(w->DurchgangAlias[14]), QStringLiteral("Finale"));
    QCOMPARE(Q(w->DurchgangAlias[2]), QStringLiteral("Morgenrunde"));
  }

  void confirmingFundamentalChangesAsksOnceStartNumbersWereHandedOut() {
    auto w = Wettbewerb(u"F5J (B-Mod 2026)");
    // With this status the dialog asks before fundamental changes; other tests pick a new rule on
    // a fresh competition and confirm it without a question.
    w->Status = 50;
    TWettbewerbNeuForm* d = GetWettbewerbNeuForm(haupt_.get());
    auto* warnung = haupt_->findChild<TWarnStartNrWindow*>();
    QVERIFY(warnung);
    QSignalSpy neu(d, &TWettbewerbNeuForm::WettbewerbNeuBerechnen);

    d->SetWettbewerb(w.get());
    d->show();
    d->WettNameEdit->setText("Nur ein neuer Name");
    d->OkButton->click();
    QVERIFY(!warnung->isVisible());
    QVERIFY(!d->isVisible());
    QCOMPARE(neu.count(), 1);

    // The rule comes first because picking it refills the counts. Field 6 then holds 8, the
    // default of F3J, and 10 is a real change.
    for (auto aendern : std::vector<std::function<void()>>{
             [&] {
               d->RegelComboBox->setCurrentIndex(d->RegelComboBox->findText("F3J (B-Mod 2026)"));
             },
             [&] { Zahl(*d, 6, 10); }}) {
      d->show();
      aendern();
      d->OkButton->click();
      QVERIFY(warnung->isVisible());
      QVERIFY(d->isVisible());
      QCOMPARE(warnung->Zeilen().value(0),
               QStringLiteral("Es wurden grundlegende Wettbewerbsparameter geändert,"));
      QCOMPARE(warnung->OkButton->text(), Q(u"OK - Parameter ändern"));
      warnung->OkButton->click();
      QVERIFY(!warnung->isVisible());
      QVERIFY(!d->isVisible());
    }
    // One signal for the new name and one for each of the two confirmed changes.
    QCOMPARE(neu.count(), 3);
    QCOMPARE(w->RegelPtr->EdvNr, 4);
    QCOMPARE(w->AnzTeilnInEndRunde, 10);
    QCOMPARE(w->Warnstufe, 0);
  }

  void anEmptyRuleFieldGivesTheFirstEntryOfTheWorkingList() {
    auto w = Wettbewerb(u"F5J (B-Mod 2026)");
    TWettbewerbNeuForm* d = GetWettbewerbNeuForm(haupt_.get());
    d->SetWettbewerb(w.get());
    d->show();
    d->RegelComboBox->setEditText(QString());
    d->OkButton->click();
    // The working list has an order of its own: the box begins with F3B-A (B-Mod 2025), but that
    // is not what an empty field gives.
    QCOMPARE(Q(w->RegelPtr->Name), QStringLiteral("Oldi Funfly (5 Drchg.)"));
  }

  void anUnknownRuleNameKeepsTheRuleShown() {
    auto w = Wettbewerb(u"F5J (B-Mod 2026)");
    TWettbewerbNeuForm* d = GetWettbewerbNeuForm(haupt_.get());
    d->SetWettbewerb(w.get());
    d->show();
    d->RegelComboBox->setCurrentIndex(d->RegelComboBox->findText("F3J (B-Mod 2026)"));
    // The text now matches no entry. The rule picked last in the box counts, F3J, and not F5J,
    // which the competition still has.
    d->RegelComboBox->setEditText("F3J (B-Mod 2026) neu");
    d->GetRegelEditPtr(2)->setText("540");
    d->OkButton->click();
    QCOMPARE(Q(w->RegelPtr->Name), QStringLiteral("F3J (B-Mod 2026)"));
    QCOMPARE(w->Parameter[1], 540.0);
  }

  // Beyond what the field shows, points became infinite.
  void parametersBeyondTheFieldAreClampedWithAWarning() {
    int warnungen = 0;
    platform::SetMessages(std::make_unique<testsupport::MeldungsRekorder>(
        [&warnungen](const testsupport::Meldung& m) {
          if (m.Typ == testsupport::Meldung::Art::Warnung &&
              m.Text.find(u"Außerhalb des erlaubten Bereichs") != std::u16string::npos)
            ++warnungen;
        }));
    auto w = Wettbewerb(u"F3J (B-Mod 2026)");
    TWettbewerbNeuForm* d = GetWettbewerbNeuForm(haupt_.get());
    d->SetWettbewerb(w.get());
    d->show();
    // Still a finite double, below the limit of about 1.8e308, but further calculation with it can
    // overflow to infinity.
    d->GetRegelEditPtr(2)->setText("1e308");
    d->OkButton->click();
    // Comes before the comparisons, because a failing QCOMPARE returns from the test and would
    // leave the recorder holding a reference to the dead warnungen.
    platform::SetMessages(nullptr);
    QCOMPARE(w->Parameter[1], PARAMETER_MAX);
    QCOMPARE(warnungen, 1);
  }

  void resetButtonsUseTheCompetitionsRule() {
    auto w = Wettbewerb(u"F3J (B-Mod 2026)");
    w->Parameter[1] = 480;
    w->AnzVorrunden = 7;
    w->AnzDurchgaenge = 8;
    TWettbewerbNeuForm* d = GetWettbewerbNeuForm(haupt_.get());
    d->SetWettbewerb(w.get());
    d->show();
    d->RegelComboBox->setEditText("Gesamtwert"); // typed, matches nothing
    QCOMPARE(Zaehler(*d).value(0), QStringLiteral("7"));
    // With no valid name in the box, the button goes back to the competition's own rule and shows
    // its default 600 in place of 480.
    d->DefaultButton->click();
    QCOMPARE(d->RegelComboBox->currentText(), QStringLiteral("F3J (B-Mod 2026)"));
    QCOMPARE(d->GetRegelEditPtr(2)->text(), QStringLiteral("600"));
    d->ResetDurchgangButton->click();
    QCOMPARE(Zaehler(*d), QStringList({"5", "0", "1", "0", "8", "8", "5", "8"}));
    // Both buttons just fill the fields: 7 and 480 stay in the competition as long as OK is not
    // clicked.
    QCOMPARE(w->AnzVorrunden, 7);
    QCOMPARE(w->Parameter[1], 480.0);
  }

  void officialsAreWrittenLastNameFirst() {
    auto w = Wettbewerb(u"F3J (B-Mod 2026)");
    // The second member is the first name and the third the last name, which the field shows in
    // reverse order.
    w->PunktRichterName[3] = {u"", u"Anna", u"Berg"};
    TWettbewerbNeuForm* d = GetWettbewerbNeuForm(haupt_.get());
    d->SetWettbewerb(w.get());
    d->show();
    QCOMPARE(d->GetPunktrLabelPtr(3)->text(), QStringLiteral("Punktrichter 3:"));
    QCOMPARE(d->GetPunktrEditPtr(3)->text(), QStringLiteral("Berg Anna"));
    // Field 11 is the one for Wettbewerbsleiter. The word before the blank becomes the last name,
    // the word after it the first name.
    d->GetPunktrEditPtr(11)->setText("Huber Max");
    d->OkButton->click();
    QCOMPARE(Q(w->Wettbewerbsleiter.NachnameStr), QStringLiteral("Huber"));
    QCOMPARE(Q(w->Wettbewerbsleiter.VornameStr), QStringLiteral("Max"));
    QCOMPARE(Q(w->PunktRichterName[3].NachnameStr), QStringLiteral("Berg"));
  }

  void startNumberEditorButtons() {
    // Must be stored before the window opens, which fills its list from this setting. A semicolon
    // follows each number, so this gives two entries.
    L_REGIST_SetStringValue(u"ExcludeStartNr", HKEY_CURRENT_USER, u"13;4;");
    TStartNrExWindow* e = ZeigeStartnummernAuslassen(haupt_.get());
    QVERIFY(e->isVisible());
    QCOMPARE(e->StartNrListBox->count(), 2);
    QVERIFY(!e->NeuButton->isEnabled());
    QVERIFY(!e->AendernButton->isEnabled());
    QVERIFY(!e->EntfernenButton->isEnabled());
    e->StartNrListBox->setCurrentRow(0);
    QCOMPARE(e->StartNrEdit->text(), QStringLiteral("13"));
    QVERIFY(e->EntfernenButton->isEnabled());
    // The text equals the selected entry, so there is nothing to change; typing another number
    // enables the button.
    QVERIFY(!e->AendernButton->isEnabled());
    e->StartNrEdit->setText("17");
    QVERIFY(e->AendernButton->isEnabled());
    QVERIFY(e->NeuButton->isEnabled());
    e->AendernButton->click();
    QCOMPARE(e->StartNrListBox->item(0)->text(), QStringLiteral("17"));
    QVERIFY(!e->AendernButton->isEnabled());
    e->StartNrEdit->setText("21");
    QTest::keyClick(e->StartNrEdit, Qt::Key_Return); // only "Neu" is enabled
    QCOMPARE(e->StartNrListBox->count(), 3);
    e->OkButton->click();
    QVERIFY(!e->isVisible());
    QCOMPARE(Q(L_REGIST_GetStringValue(u"ExcludeStartNr", HKEY_CURRENT_USER)),
             QStringLiteral("17;4;21;"));

    // Brings up the same window again, so e stays valid. Row 1 is the 4; its removal is dropped by
    // Abbruch, and start number 4 remains excluded.
    ZeigeStartnummernAuslassen(haupt_.get());
    e->StartNrListBox->setCurrentRow(1);
    e->EntfernenButton->click();
    QCOMPARE(e->StartNrListBox->count(), 2);
    e->AbbruchButton->click();
    QVERIFY(!TStartNrForm::Instanz().IsStartNrAvailable(4));
  }

  void missingFlightOrderHintButtons() {
    TStartReihenfolgeNichtErmitteltForm hinweis(haupt_.get());
    hinweis.EnableSortNowButton(true);
    hinweis.EnableNextButton(false);
    hinweis.EnableAbbruchButton(false);
    // The request to disable AbbruchButton is overruled here: with the other two disabled as well,
    // no button would be left to close the window.
    hinweis.show(); // no current competition: computing now is not possible
    QVERIFY(!hinweis.SortNowButton->isEnabled());
    QVERIFY(!hinweis.NextButton->isEnabled());
    QVERIFY(hinweis.AbbruchButton->isEnabled());
    hinweis.hide();
    hinweis.EnableNextButton(true);
    hinweis.show();
    // NextButton now offers a way on, so the earlier EnableAbbruchButton(false) takes effect.
    QVERIFY(!hinweis.AbbruchButton->isEnabled());
    hinweis.NextButton->click();
    QVERIFY(!hinweis.isVisible());
  }

  void removingAFlownRoundShowsTheRedWarning() {
    auto w = Wettbewerb(u"F3J (B-Mod 2026)");
    auto t = TDataTeilnehmerForm::TeilnehmerNew();
    t->EdvNr = 1;
    t->Name.NachnameStr = u"Weber";
    w->TeilnehmerRootPtr.push_front(std::move(t));
    // Rounds 1 to 5 and the fly-off 6 all hold a score, so going from 5 to 4 preliminary rounds
    // must delete one that was flown.
    for (int r = 1; r <= 6; ++r)
      TDataWertungForm::GetPtr(w->WertungRootPtr, r, 1, 0, true)->RohPunkte = 1000;
    TSortDataForm::SortAll(w.get());
    w->Status = 70;
    TWettbewerbNeuForm* d = GetWettbewerbNeuForm(haupt_.get());
    auto* warnung = haupt_->findChild<TWarnStartNrWindow*>();
    d->SetWettbewerb(w.get());
    d->show();
    Zahl(*d, 1, 4);
    d->OkButton->click();
    // The removal waits for the warning; the count stays with the rounds.
    QVERIFY(warnung->isVisible());
    QVERIFY(warnung->Rot());
    Bild(warnung, QStringLiteral("warnung"));
    QCOMPARE(warnung->Zeilen().value(0), Q(u"Diese Programmfunktion ändert bestehende Wertungen,"));
    QCOMPARE(w->AnzVorrunden, 5);
    warnung->WiederholungRadio[2]->setChecked(true);
    warnung->OkButton->click();
    QCOMPARE(w->AnzVorrunden, 4);
    QCOMPARE(w->AnzDurchgaenge, 5);
    QCOMPARE(w->Warnstufe, 100);

    // Fewer rounds and another rule at once: one warning answers both.
    w->Warnstufe = 0;
    for (WertungType& x : w->WertungRootPtr)
      x.RohPunkte = 1000; // the recalculation found no entered values
    d->show();
    d->RegelComboBox->setCurrentIndex(d->RegelComboBox->findText("F3B-A (B-Mod 2026)"));
    Zahl(*d, 1, 3); // after the rule, whose round defaults fill the fields
    d->OkButton->click();
    QVERIFY(warnung->isVisible());
    // The text about the parameters takes precedence over the one about existing scores. The round
    // count is not written while the warning waits: it is still 4.
    QCOMPARE(warnung->Zeilen().value(0),
             QStringLiteral("Es wurden grundlegende Wettbewerbsparameter geändert,"));
    QCOMPARE(w->AnzVorrunden, 4);
    warnung->OkButton->click();
    QCOMPARE(w->AnzVorrunden, 3);
    QCOMPARE(w->RegelPtr->EdvNr, 1);
    // A second question would keep the dialog open; that it is hidden shows one answer was enough.
    QVERIFY(!d->isVisible());
  }
};

QTEST_MAIN(TestSetup)
#include "tst_setup.moc"
