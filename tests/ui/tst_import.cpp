/*
 * Drives the main window's import and register dialogs as a user would and checks the competition
 * that comes out. A test writes its input files, loads a competition into a TMainForm, triggers a
 * menu item, picks up the dialog as a child of the window and clicks its buttons. Window and
 * dialogs share one current competition, reached through GetAktWettPtr(). Undo and redo replace
 * that object, so a pointer taken earlier must be fetched again afterwards. Settings, register and
 * download folder are shared too, which is why init() resets them before each test.
 */
#include "uitest.h"

#include "durchgangimport.h"
#include "gridtesthilfen.h"
#include "importanmeldeportal.h"
#include "mainwindow.h"
#include "stammdaten.h"
#include "stringgridview.h"
#include "teilnehmergrid.h"
#include "wettbewerbneu.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/regel.h"
#include "register/datastamm.h"

using namespace uitest;

namespace {

// Jörg Kühn names Eva Sommer as his caller, and her own row comes after his, so the import has to
// link a pilot it meets later. The competition name differs from those the tests use, so taking it
// over by mistake would show.
const QByteArray kCsv =
    "Competition Name,Competition Start Date,Registration Competition Classes,Pilot First "
    "Name,Pilot Last Name,Pilot Birthday,Pilot Club,Pilot Uses 2.4 GHz,Selected Caller\r\n"
    "Portal-Cup,2026-06-20,F5J,Jörg,Kühn,1970-01-01,MFC Nord,yes,Eva Sommer\r\n"
    "Portal-Cup,2026-06-20,F5J,Eva,Sommer,2011-01-01,MFC Nord,yes,\r\n";

// The empty name matches any object name, so the type alone selects the dialog. Only direct
// children of the window are searched; the result is null when there is none, and callers check it
// before use where that matters.
template <class T> T* Dialog(TMainForm& m) {
  return m.findChild<T*>(QString(), Qt::FindDirectChildrenOnly);
}

// Saves an overall competition without adding participants and returns its path. Its four rounds
// are what the round import must offer later: button 4 visible, button 5 not.
QString Gesamtwertung() {
  auto w = TDataWettbewerbForm::WettbewerbNew();
  w->Name = u"Cup gesamt";
  TLoadRegelForm::ReplaceRuleByName(w.get(), u"Gesamtwertung");
  w->AnzDurchgaenge = w->AnzVorrunden = 4;
  const QString pfad = Pfad(QStringLiteral("dateien/gesamt.wtb"));
  SaveWettbewerbForm().DatenWettbewerbSave(w.get(), U(pfad), 3);
  return pfad;
}

// Column of the grid whose heading starts with Kopf; -1 when there is none.
int Spalte(const StringGridView* g, const QString& Kopf) {
  // Row 0 holds the headings. The leftmost match wins, so a prefix shared by two columns finds
  // only the first.
  for (int c = 0; c < g->ColCount(); ++c)
    if (QString::fromStdU16String(g->Cells(c, 0)).startsWith(Kopf)) return c;
  return -1;
}

} // namespace

class TestImport : public QObject {
  Q_OBJECT
private slots:
  void init() {
    Zuruecksetzen();
    DataStamm::DatenStammZustandZuruecksetzen();
    QDir().mkpath(Pfad(QStringLiteral("home/Downloads")));
    // A download left by an earlier test would be offered by the import dialog. Removing a file
    // that isn't there merely returns false.
    QFile::remove(Pfad(QStringLiteral("home/Downloads/download.csv")));
  }

  // From the menu the setup dialog's fields are not applied; from the setup
  // dialog they are, before the participants come in.
  void csvImportTakesTheSetupFieldsOnlyFromTheSetupDialog() {
    // Written before the dialog opens, because the dialog is expected to come up with this file
    // already chosen.
    Schreiben(Pfad(QStringLiteral("home/Downloads/download.csv")), kCsv);
    TMainForm m;
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("c.wtb"), QStringLiteral("Alt"), 3)));
    QVERIFY(m.MeldeportalImportItem->isEnabled());
    TWettbewerbNeuForm* setup = GetWettbewerbNeuForm(&m);
    setup->SetWettbewerb(GetAktWettPtr());
    setup->SchreibeFormParameter();
    // Typed into a setup dialog that has not been shown. The import from the menu must ignore it,
    // so the name is still "Alt" below.
    setup->WettNameEdit->setText(QStringLiteral("Veraltet"));

    // Taken before the import, as the state that one undo has to bring back.
    const std::string vorImport = TAenderungsverlauf::Stand(GetAktWettPtr());
    m.MeldeportalImportItem->trigger();
    auto* d = Dialog<TImportAnmeldeportalForm>(m);
    QVERIFY(d && d->isVisible());
    QVERIFY(d->FileNameEdit->text().endsWith(QStringLiteral("download.csv")));
    QVERIFY(d->ImportButton->isEnabled());
    QVERIFY(d->ImportNurTeilnehmerButton->isEnabled());
    QVERIFY(!d->LatestDownloadButton->isEnabled());
    QTest::mouseClick(d->ImportNurTeilnehmerButton, Qt::LeftButton);
    QVERIFY(!d->isVisible());
    WettbewerbType* w = GetAktWettPtr();
    QCOMPARE(w->Name, u16(u"Alt"));
    // Three pilots from the file plus two CSV rows make five. Eva Sommer is both caller and pilot
    // but counts once.
    QCOMPARE(static_cast<int>(w->TeilnehmerRootPtr.size()), 5);
    const TeilnehmerType* kuehn =
        TDataTeilnehmerForm::GetTeilnehmerName(w->TeilnehmerRootPtr, u"Kühn Jörg");
    QVERIFY(kuehn);
    // The caller column holds "Eva Sommer" as one text; the surname must end up in its own field.
    QCOMPARE(kuehn->Helfer[1].NachnameStr, u16(u"Sommer"));
    RueckgaengigUndWieder(m, vorImport, u"Import: download.csv");
    // The competition put back is another object: the dialog is given it as
    // the window gives it the current one when it opens.
    setup->SetWettbewerb(GetAktWettPtr());

    // The same edit as before, but now the dialog is visible and its own button starts the import,
    // so the typed name must reach the competition.
    setup->show();
    setup->SchreibeFormParameter();
    setup->WettNameEdit->setText(QStringLiteral("Neu getippt"));
    QVERIFY(setup->ImportButton->isEnabled());
    QTest::mouseClick(setup->ImportButton, Qt::LeftButton);
    QVERIFY(d->isVisible());
    QTest::mouseClick(d->ImportNurTeilnehmerButton, Qt::LeftButton);
    QCOMPARE(GetAktWettPtr()->Name, u16(u"Neu getippt"));
    // Still five: the same two pilots come in a second time and must be matched with those already
    // there, not appended.
    QCOMPARE(static_cast<int>(GetAktWettPtr()->TeilnehmerRootPtr.size()), 5);
  }

  void csvMissingColumnKeepsTheImportsDisabledAndSaysWhy() {
    // Semicolons instead of commas, and no column for the last name. The other columns are
    // readable, so only the missing one may be reported.
    Schreiben(Pfad(QStringLiteral("dateien/ohne.csv")),
              "Pilot First Name;Pilot Birthday;Pilot Uses 2.4 GHz\nA;2000-01-01;yes\n");
    TMainForm m;
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("c.wtb"), QStringLiteral("Alt"), 3)));
    // Stands in for the system's file dialog, which would otherwise wait for a user. It has to be
    // set before the button is clicked.
    m.DateiDialoge.Oeffnen = [](QWidget*, const QString&, const QString&, const QString&,
                                const QStringList&) {
      return Pfad(QStringLiteral("dateien/ohne.csv"));
    };
    m.MeldeportalImportItem->trigger();
    auto* d = Dialog<TImportAnmeldeportalForm>(m);
    QTest::mouseClick(d->SelectFileNameButton, Qt::LeftButton);
    QVERIFY(!d->ImportButton->isEnabled());
    QVERIFY(!d->ImportNurTeilnehmerButton->isEnabled());
    QCOMPARE(d->HinweisLabel->text(), QStringLiteral("Spalte „PILOT LAST NAME“ fehlt."));
    // The preview is filled although the import is refused. Row 0 holds the headings and column 0
    // the running number, so the first CSV field "A" sits at row 1, column 1.
    QCOMPARE(d->VorschauGrid->item(0, 0)->text(), QStringLiteral("Nr."));
    QCOMPARE(d->VorschauGrid->item(1, 1)->text(), QStringLiteral("A"));
  }

  void roundImportOffersTheCompetitionsRounds() {
    const QString einzel =
        WettbewerbDatei(QStringLiteral("einzel.wtb"), QStringLiteral("Einzel"), 6, 3, true);
    TMainForm m;
    m.WettbewerbAufbauen(U(Gesamtwertung()));
    QVERIFY(m.DurchgangImportItem->isEnabled());
    QString ordner;
    // Returns the single competition and records the folder the window proposes, which is checked
    // after the trigger.
    m.DateiDialoge.Oeffnen = [&](QWidget*, const QString&, const QString& o, const QString&,
                                 const QStringList&) {
      ordner = o;
      return einzel;
    };
    m.DurchgangImportItem->trigger();
    QVERIFY(ordner.endsWith(QStringLiteral("dateien/")));
    auto* d = Dialog<TDurchgangImportForm>(m);
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Wettbewerbsergebnis als Durchgang importieren"));
    QCOMPARE(d->FileNameEdit->text(), einzel);
    // A child counts as visible only while its dialog is shown, so these checks depend on the
    // dialog being open.
    QVERIFY(d->GetRadioButtonPtr(4)->isVisible());
    QVERIFY(!d->GetRadioButtonPtr(5)->isVisible());
    // Round 2 is used throughout what follows: in the undo text "2. Vorrunde", as index of the
    // stored file name and in the search for each participant's score.
    d->GetRadioButtonPtr(2)->setChecked(true);
    const std::string vorImport = TAenderungsverlauf::Stand(GetAktWettPtr());
    QTest::mouseClick(d->ImportButton, Qt::LeftButton);
    RueckgaengigUndWieder(m, vorImport, u"Import: einzel.wtb (2. Vorrunde)");
    // Fetched only now, since undo and redo have exchanged the object.
    WettbewerbType* w = GetAktWettPtr();
    QCOMPARE(static_cast<int>(w->TeilnehmerRootPtr.size()), 6);
    QCOMPARE(w->WettbewerbImportFileName[2], U(einzel));
    for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
      QVERIFY(TDataWertungForm::GetPtr(w->WertungRootPtr, 2, t.EdvNr, 0, false));

    // A file that is no competition: a message, nothing changed.
    Schreiben(Pfad(QStringLiteral("dateien/kaputt.wtb")), "kein Wettbewerb");
    d->SetDurchgImportWettbewerb(w, U(Pfad(QStringLiteral("dateien/kaputt.wtb"))));
    d->show();
    // Emptied first, so that the count of one below belongs to this import alone.
    Meldungen().clear();
    QTest::mouseClick(d->ImportButton, Qt::LeftButton);
    QCOMPARE(static_cast<int>(Meldungen().size()), 1);
    QVERIFY(Meldungen()[0].Text.contains(QStringLiteral("keine Wettbewerbsdatei")));
    QCOMPARE(static_cast<int>(w->TeilnehmerRootPtr.size()), 6);
  }

  // The participant grid completes from the stored register, and goes on
  // doing so after the reload of a recalculation, which also marks the pilot
  // taken over so that he is no longer offered.
  void registerCompletionAcrossARecalculation() {
    {
      // An earlier competition serves only to fill the stored register. It is gone at the end of
      // the block, so the names offered later can come only from the store.
      auto frueher = TDataWettbewerbForm::WettbewerbNew();
      for (const auto& [nach, vor, verein] :
           {std::tuple{u"Müller", u"Hans", u"LSV Süd"}, std::tuple{u"Berg", u"Ina", u"MFC Nord"}}) {
        testsupport::Wettbewerb(*frueher)
            .Stammeintrag(nach, vor)
            .Verein(verein)
            .Letzter()
            ->LetztTeiln = {1, 5, 2026};
      }
      // Static, so the identifiers outlive this block in case the settings store keeps the pointer
      // it is given.
      static const L_REGIST_ProgramIdentifierType kennung{u"Aviscor", u"Tessarin", u"1.0"};
      L_REGIST_SetProgramIdentifiers(&kennung); // the program's settings store
      // Without automatic matching the pilots of the competition opened below stay out of the
      // register, and its size remains two.
      DataStamm::DatenStammAbgleichWriteRegistry(DataStamm::ABGLEICH_NICHT);
      QVERIFY(DataStamm::DatenStammWriteRegistry(frueher.get(), DataStamm::ABGLEICH_NICHT));
    }
    TMainForm m;
    // Two participants fill grid rows 1 and 2, which makes row 3 the first free one and row 4 the
    // next.
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("g.wtb"), QStringLiteral("G"), 2)));
    m.show();
    // Focus and key presses need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    m.MainTabControl->setCurrentIndex(TAB_TEILNEHMER);
    auto* tw = qobject_cast<TeilnehmerGridWidget*>(m.TabInhalt(TAB_TEILNEHMER));
    StringGridView* g = tw->TeilnehmerEditStringGrid();
    StringGridView* stamm = tw->StammdatenStringGrid();
    const int name = Spalte(g, QStringLiteral("Name"));
    QCOMPARE(static_cast<int>(GetAktWettPtr()->StammDatenRootPtr.size()), 2);
    // The list follows what is typed into the name cell: an empty one offers all.
    g->SetRow(3);
    g->SetCol(name);
    tw->refresh();
    // Entered as Müller, Berg but listed by name, so Berg comes first.
    QCOMPARE(gridtest::Zelle(stamm, name, 1), QStringLiteral("Berg Ina"));
    QCOMPARE(gridtest::Zelle(stamm, name, 2), QStringLiteral("Müller Hans"));

    // Types the start of a name and confirms it with Enter. The focus is set first so that the
    // keys reach the grid, and the display tick is called by hand instead of waiting for a timer.
    auto uebernehmen = [&](int Zeile, const QString& Anfang) {
      g->setFocus();
      g->SetRow(Zeile);
      g->SetCol(name);
      gridtest::Tippe(g, Anfang);
      gridtest::Taste(g, Qt::Key_Enter);
      tw->anzeigeTakt();
    };
    uebernehmen(3, QStringLiteral("mü"));
    WettbewerbType* w = GetAktWettPtr();
    const TeilnehmerType* mueller =
        TDataTeilnehmerForm::GetTeilnehmerName(w->TeilnehmerRootPtr, u"Müller Hans");
    QVERIFY(mueller);
    // The club was never typed; it can only have come from the register entry that "mü" was
    // completed to.
    QCOMPARE(mueller->Verein, u16(u"LSV Süd"));

    m.WettbewerbNeuBerechnen();
    // The reload must replace the list: two entries again, neither four nor none.
    QCOMPARE(static_cast<int>(w->StammDatenRootPtr.size()), 2);
    // Taken before row 4 is typed, so the undo has to remove the typed text and its completion
    // together.
    const std::string vorBerg = TAenderungsverlauf::Stand(w);
    g->SetRow(4);
    g->SetCol(name);
    tw->refresh();
    QCOMPARE(gridtest::Zelle(stamm, name, 1), QStringLiteral("Berg Ina"));
    // Müller Hans is now a participant and drops out, which leaves the second row of the list
    // empty.
    QCOMPARE(gridtest::Zelle(stamm, name, 2), QString());
    uebernehmen(4, QStringLiteral("be"));
    const TeilnehmerType* berg =
        TDataTeilnehmerForm::GetTeilnehmerName(w->TeilnehmerRootPtr, u"Berg Ina");
    QVERIFY(berg);
    QCOMPARE(berg->Verein, u16(u"MFC Nord"));
    // The typed row and its completion are one step.
    RueckgaengigUndWieder(m, vorBerg, u"Teilnehmer aus den Stammdaten ergänzt");
    // Looked up afresh, because w and berg belong to the object that undo and redo replaced.
    QCOMPARE(TDataTeilnehmerForm::GetTeilnehmerName(GetAktWettPtr()->TeilnehmerRootPtr, u"Berg Ina")
                 ->Verein,
             u16(u"MFC Nord"));
  }

  // Changes in the register dialog survive the reload of the next
  // recalculation, and the register follows the competition when it closes.
  void registerDialogStoresAtOnce() {
    TMainForm m;
    m.WettbewerbAufbauen(U(WettbewerbDatei(QStringLiteral("r.wtb"), QStringLiteral("Reg"), 5)));
    QVERIFY(m.StammdatenItem->isEnabled());
    m.StammdatenItem->trigger();
    auto* d = Dialog<TStammDatenForm>(m);
    QVERIFY(d && d->isVisible());
    QVERIFY(d->ModusRadioButton[0]->isChecked());
    QVERIFY(!d->AbgleichenButton->isEnabled());

    // click() also emits clicked(), which setChecked() would not. The chosen mode must be in the
    // store at once, without closing the dialog.
    d->ModusRadioButton[2]->click();
    QCOMPARE(DataStamm::DatenStammAbgleichReadRegistry(), DataStamm::ABGLEICH_MANUELL);
    QVERIFY(d->AbgleichenButton->isEnabled());
    QTest::mouseClick(d->AbgleichenButton, Qt::LeftButton);
    // Recalculating reloads the register, so the five entries checked next prove that the matching
    // was stored and not just held in memory.
    m.WettbewerbNeuBerechnen();
    WettbewerbType* w = GetAktWettPtr();
    QCOMPARE(static_cast<int>(w->StammDatenRootPtr.size()), 5);
    for (const TeilnehmerType& e : w->StammDatenRootPtr)
      QVERIFY(e.TeilnehmerAusStammDat);

    // A pilot of the register who is no participant is listed and can go.
    TeilnehmerType* erster = &*w->TeilnehmerRootPtr.begin();
    // Copied before the removal, after which erster must not be used.
    const u16 name = erster->Name.NachnameStr;
    TDataTeilnehmerForm::TeilnehmerEntfernen(w, erster);
    m.WettbewerbNeuBerechnen();
    // The dialog is already open, so its list is refreshed by hand. The pilot just removed from
    // the participants is expected in row 0.
    d->FormShow();
    QCOMPARE(d->StammdatenGrid->item(0, 2)->text().startsWith(QString::fromStdU16String(name)),
             true);
    d->StammdatenGrid->selectRow(0);
    QTest::mouseClick(d->LoeschenButton, Qt::LeftButton);
    m.WettbewerbNeuBerechnen();
    // Five entries less the deleted one. The stored count is compared as well, so memory and store
    // must agree.
    QCOMPARE(static_cast<int>(GetAktWettPtr()->StammDatenRootPtr.size()), 4);
    QCOMPARE(L_REGIST_GetIntegerValue(u"StammDaten\\Count", HKEY_CURRENT_USER), 4);
  }
};

// The moc file is included after the class because Q_OBJECT is used in a .cpp file, and the
// generated code needs the full class definition.
AVISCOR_UI_TEST_MAIN(TestImport)
#include "tst_import.moc"
