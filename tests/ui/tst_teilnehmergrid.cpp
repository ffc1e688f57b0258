/*
 * Drives the participant grid with real key presses and mouse clicks and checks three things
 * together: what the cells show, what lands in the competition record and which messages appear.
 * Text typed into a row becomes a participant when its cell is left, unless the name is already
 * taken; then the row stays in the grid alone. Columns are addressed through fixed numbers that
 * Spalte() turns into current positions, because the channel columns come and go with the data.
 * Messages and prepared answers are shared lists, emptied between tests.
 */
#include "teilnehmergrid.h"

#include "gridtesthilfen.h"
#include "model/datadef.h"

using namespace gridtest;

// Qt Test runs init() before and cleanup() after each test slot, so every test starts with a new
// competition, environment and widget.
class TestTeilnehmerGrid : public QObject {
  Q_OBJECT

  std::unique_ptr<GridUmgebung> umg;
  // Built on *umg, so it must be destroyed before it. The declaration order ensures this for the
  // destructor, and cleanup() resets the two in the same order.
  std::unique_ptr<TeilnehmerGridWidget> widget;
  // Neither g nor w owns its object: the grid belongs to the widget, the competition to the list
  // that cleanup() clears. Both pointers are valid from init() until cleanup().
  StringGridView* g = nullptr;
  WettbewerbType* w = nullptr;

  // Gives -1 while a column is hidden. The result must be fetched again after input that may
  // change the channel columns, so the tests don't keep it.
  int Spalte(int Benannt) { return umg->Disp.SpaltenIdx[Benannt]; }
  void Gehe(int Benannt, int Row) {
    g->SetRow(Row);
    g->SetCol(Spalte(Benannt));
  }
  // Expects the whole name as displayed, title included, as in "Müller Hans Dr.". Returns nullptr
  // for an unknown name, which the tests use to show that a pilot is gone.
  const TeilnehmerType* Name(const char16_t* n) {
    return TDataTeilnehmerForm::GetTeilnehmerName(w->TeilnehmerRootPtr, n);
  }

private slots:
  void init() {
    w = NeuerWettbewerb(u"F3J (B-Mod 2026)");
    umg = std::make_unique<GridUmgebung>();
    widget = std::make_unique<TeilnehmerGridWidget>(*umg);
    g = widget->TeilnehmerEditStringGrid();
    widget->resize(1200, 600);
    widget->show();
    // Keys and clicks need a window that is really shown. If it isn't exposed in time, init()
    // fails and the test is not run.
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    widget->reinit();
  }
  // Clears what outlives a test, including the static clipboard flag, so that a cut pilot can't be
  // pasted in the next one. The competition goes last, because the widget works on it until it is
  // destroyed.
  void cleanup() {
    Meldungen().clear();
    Antworten().clear();
    widget.reset();
    umg.reset();
    TDataTeilnehmerForm::TeilnehmerZwischenablageGueltig = false;
    TDataWettbewerbForm::WettbewerbRootPtr.clear();
  }

  void typedRowsBecomeNumberedParticipants() {
    // Row 0 is the heading, so row 1 takes the first participant; column 3 is the name.
    Gehe(3, 1);
    Tippe(g, QStringLiteral("Müller Hans Dr."));
    Taste(g, Qt::Key_Tab);
    QCOMPARE(g->Col(), Spalte(4));
    Tippe(g, QStringLiteral("MFC Adler"));
    Taste(g, Qt::Key_Tab);
    Tippe(g, QStringLiteral("2,4 GHz"));
    Taste(g, Qt::Key_Tab);
    // Tab jumps from channel 1 to the youth column, because channels 2 and 3 are hidden at this
    // point.
    QCOMPARE(g->Col(), Spalte(8));
    Tippe(g, QStringLiteral("j"));
    Taste(g, Qt::Key_Enter); // Enter in the youth column goes to the next row
    QCOMPARE(g->Row(), 2);
    QCOMPARE(g->Col(), Spalte(3));

    const TeilnehmerType* t = Name(u"Müller Hans Dr.");
    QVERIFY(t);
    QCOMPARE(t->EdvNr, 1);
    QCOMPARE(t->StartNr, 1);
    QCOMPARE(t->MeldgNr, 1);
    QCOMPARE(Q(t->Name.TitelStr), QStringLiteral("Dr."));
    QCOMPARE(Q(t->Verein), QStringLiteral("MFC Adler"));
    // The channel has three spellings: "2,4 GHz" as typed, "2G4" as stored and "2,4GHz" as drawn.
    QCOMPARE(Q(t->Kanal[1]), QStringLiteral("2G4"));
    QVERIFY(t->Jugendlich);
    QVERIFY(w->modified);
    QVERIFY(w->Status >= 30);
    // The grid shows the numbers the participant got.
    QCOMPARE(Zelle(g, 0, 1), QStringLiteral("1"));
    QCOMPARE(Zelle(g, 1, 1), QStringLiteral("1"));
    QCOMPARE(Zelle(g, Spalte(8), 1), QStringLiteral("J"));
    // One channel column while everybody flies 2.4 GHz, drawn as such.
    QCOMPARE(Spalte(6), -1);
    QCOMPARE(g->Stil(Spalte(5), 1).Text, QStringLiteral("2,4GHz"));

    Tippe(g, QStringLiteral("Schulz Eva"));
    // The first Tab leaves the name, the second skips the club and reaches the channel.
    Taste(g, Qt::Key_Tab);
    Taste(g, Qt::Key_Tab);
    Tippe(g, QStringLiteral("35"));
    Taste(g, Qt::Key_Down);
    // A real channel brings all three channel columns back.
    QCOMPARE(Zelle(g, Spalte(3), 2), QStringLiteral("Schulz Eva"));
    // Asked anew here: the same column gave -1 before channel 35 was entered.
    QVERIFY(Spalte(6) > 0);
    QCOMPARE(Zelle(g, Spalte(5), 2), QStringLiteral("35"));
    const TeilnehmerType* s = Name(u"Schulz Eva");
    QVERIFY(s);
    QCOMPARE(s->EdvNr, 2);
    QCOMPARE(s->Startplatz[1], 2);
    QCOMPARE(Zelle(g, 1, 2), QStringLiteral("2"));
  }

  void blankingTheNameRemovesTheParticipant() {
    Gehe(3, 1);
    Tippe(g, QStringLiteral("Adler Anna"));
    Taste(g, Qt::Key_Down);
    Tippe(g, QStringLiteral("Bussard Ben"));
    Taste(g, Qt::Key_Down);
    QCOMPARE(TDataTeilnehmerForm::GetAnzTeilnehmer(w->TeilnehmerRootPtr), 2);
    Gehe(3, 1);
    Taste(g, Qt::Key_Delete); // the whole text is selected on entering the cell
    // Moving down leaves the emptied cell, and the list then shrinks from two pilots to one.
    Taste(g, Qt::Key_Down);
    QCOMPARE(TDataTeilnehmerForm::GetAnzTeilnehmer(w->TeilnehmerRootPtr), 1);
    QVERIFY(!Name(u"Adler Anna"));
    Neuberechnen(w);
    // After the recalculation the remaining pilot moves up into row 1, and row 2 is blank.
    widget->refresh();
    QCOMPARE(Zelle(g, Spalte(3), 1), QStringLiteral("Bussard Ben"));
    QCOMPARE(Zelle(g, Spalte(3), 2), QString());
  }

  // A second row with a name already in use is kept as typed but doesn't become a participant.
  // Once the name differs, the row is turned into one with all its cells.
  void sameNameIsReportedAndTheRowKeepsEverythingTyped() {
    QStringList hinweise;
    connect(umg.get(), &GridUmgebung::hinweis, this,
            [&hinweise](const QString& t) { hinweise << t; });
    Gehe(3, 1);
    Tippe(g, QStringLiteral("Adler Anna"));
    Taste(g, Qt::Key_Down);
    Tippe(g, QStringLiteral("Adler Anna"));
    Taste(g, Qt::Key_Tab);
    // Told in the status bar and the row's tooltip, never by a message box
    // that would take the next keys.
    QCOMPARE(hinweise.size(), 1);
    QVERIFY2(hinweise[0].contains(QStringLiteral("Zeile 1")), qPrintable(hinweise[0]));
    QVERIFY(hinweise[0].contains(QStringLiteral("„jun.“")));
    // The model has no heading row, so model row 1 is grid row 2, the one with the repeated name.
    QCOMPARE(g->Modell()->data(g->Modell()->index(1, Spalte(3)), Qt::ToolTipRole).toString(),
             hinweise[0]);
    QVERIFY(g->Stil(Spalte(3), 2).Hintergrund.isValid());
    QVERIFY(Meldungen().empty());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(g->Col(), Spalte(4));
    Tippe(g, QStringLiteral("LSV"));
    Taste(g, Qt::Key_Tab);
    Tippe(g, QStringLiteral("35"));
    Taste(g, Qt::Key_Down);
    QCOMPARE(Zelle(g, Spalte(3), 2), QStringLiteral("Adler Anna"));
    QCOMPARE(Zelle(g, Spalte(4), 2), QStringLiteral("LSV"));
    QCOMPARE(Zelle(g, Spalte(5), 2), QStringLiteral("35"));
    // The grid shows two filled rows, yet the competition still has one participant.
    QCOMPARE(TDataTeilnehmerForm::GetAnzTeilnehmer(w->TeilnehmerRootPtr), 1);
    QCOMPARE(Q(Name(u"Adler Anna")->Verein), QString()); // the first pilot keeps his data
    // The 35 typed in row 2 must not reach the first pilot through the shared name; he keeps the
    // default channel.
    QCOMPARE(Q(Name(u"Adler Anna")->Kanal[1]), QStringLiteral("2G4"));
    QCOMPARE(hinweise.size(), 1); // told once, not at every key

    // Told apart, the row becomes a pilot with what was typed in it.
    Gehe(3, 2);
    Tippe(g, QStringLiteral("Adler Anna jun."));
    Taste(g, Qt::Key_Enter);
    const TeilnehmerType* j = Name(u"Adler Anna jun.");
    QVERIFY(j);
    // Club and channel were typed before the name was accepted and must come along without being
    // entered again.
    QCOMPARE(Q(j->Verein), QStringLiteral("LSV"));
    QCOMPARE(Q(j->Kanal[1]), QStringLiteral("35"));
    QCOMPARE(TDataTeilnehmerForm::GetAnzTeilnehmer(w->TeilnehmerRootPtr), 2);
  }

  void cellsAreEditedOnlyWhenTypedIntoAndEscapeTakesItBack() {
    Gehe(3, 1);
    Tippe(g, QStringLiteral("Adler Anna"));
    Taste(g, Qt::Key_Down);
    // Entering the pilot set the flag. It is cleared so that the checks below see changes made by
    // mere navigation.
    w->modified = false;
    Gehe(3, 1);
    QVERIFY(!g->OffenerEditor());
    // Looking around changes nothing.
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_Tab})
      Taste(g, k);
    Taste(g, Qt::Key_Backtab);
    QCOMPARE(g->Col(), Spalte(3));
    QVERIFY(!g->OffenerEditor());
    QVERIFY(!w->modified);

    Tippe(g, QStringLiteral("Bussard"));
    QVERIFY(g->OffenerEditor());
    // The cell already shows the text while the editor is open, so Escape has something to take
    // back.
    QCOMPARE(Zelle(g, Spalte(3), 1), QStringLiteral("Bussard"));
    Taste(g, Qt::Key_Escape);
    QVERIFY(!g->OffenerEditor());
    QCOMPARE(Zelle(g, Spalte(3), 1), QStringLiteral("Adler Anna"));
    // Leaving the cell after Escape must not store the discarded text.
    Taste(g, Qt::Key_Down);
    QVERIFY(Name(u"Adler Anna"));
    QVERIFY(!Name(u"Bussard"));
    QVERIFY(!w->modified);
  }

  void cutAndPaste() {
    Gehe(3, 1);
    Tippe(g, QStringLiteral("Adler Anna"));
    Taste(g, Qt::Key_Down);
    Tippe(g, QStringLiteral("Bussard Ben"));
    Taste(g, Qt::Key_Down);
    w->modified = false;
    Gehe(3, 1);
    // Asked first, naming the pilot; No (the default) keeps him.
    QVERIFY(!widget->teilnehmerEntfernen());
    QCOMPARE(Meldungen().size(), std::size_t{1});
    QVERIFY2(Meldungen()[0].contains(QStringLiteral("„Adler Anna“ (Startnr. 1)")),
             qPrintable(Meldungen()[0]));
    QVERIFY(Meldungen()[0].contains(QStringLiteral("noch keine geflogene Wertung")));
    QVERIFY(Name(u"Adler Anna"));
    QVERIFY(!w->modified);
    // Two flown scores are named.
    for (int r = 1; r <= 2; ++r)
      TDataWertungForm::GetPtr(w->WertungRootPtr, r, Name(u"Adler Anna")->EdvNr, 0, true)
          ->WertungDurchg[1] = 300;
    // Cleared so that index 0 is the second question and not the one answered with No.
    Meldungen().clear();
    // Prepared answers are used up by the next question; with none prepared the answer is No.
    Antworten().push_back(platform::Answer::Yes);
    QVERIFY(widget->teilnehmerEntfernen());
    QVERIFY(Meldungen()[0].contains(QStringLiteral("2 geflogene Wertungen")));
    QVERIFY(TDataTeilnehmerForm::TeilnehmerZwischenablageGueltig);
    QVERIFY(w->modified);
    QCOMPARE(Zelle(g, Spalte(3), 1), QStringLiteral("Bussard Ben"));
    QVERIFY(!Name(u"Adler Anna"));
    // Row 2 is now empty: nothing to cut there.
    Gehe(3, 2);
    // Returns false because the row holds no pilot, so the clipboard still has the one cut before,
    // and he can be pasted here.
    QVERIFY(!widget->teilnehmerEntfernen());
    QVERIFY(widget->teilnehmerEinfuegen());
    const TeilnehmerType* a = Name(u"Adler Anna");
    QVERIFY(a);
    // Numbers 1 and 2 went to the two pilots entered first. The pasted pilot gets the next one, 3,
    // and not his old 1.
    QCOMPARE(a->EdvNr, 3);
    QCOMPARE(Zelle(g, Spalte(3), 2), QStringLiteral("Adler Anna"));
  }

  void enterCompletesFromTheRegisterOnTheNextTick() {
    // The register entry stands apart from the participants; the competition has none until Enter
    // is handled.
    TeilnehmerType* reg = testsupport::Wettbewerb(*w)
                              .Stammeintrag(u"Müller", u"Hans")
                              .Verein(u"LSV Süd")
                              .Kanal(u"72")
                              .Letzter();
    reg->Land.Nation = u"GER";
    reg->LetztTeiln.Year = w->Datum.Year;
    widget->refresh();
    StringGridView* stamm = widget->StammdatenStringGrid();
    QCOMPARE(Zelle(stamm, Spalte(3), 1), QStringLiteral("Müller Hans"));

    Gehe(3, 1);
    // The filter ignores case: "mü" finds "Müller Hans". Adding "x" gives "müx", which matches
    // nobody, and Backspace restores the match.
    Tippe(g, QStringLiteral("mü"));
    QCOMPARE(Zelle(stamm, Spalte(3), 1), QStringLiteral("Müller Hans"));
    Tippe(g, QStringLiteral("x"));
    QCOMPARE(Zelle(stamm, Spalte(3), 1), QString()); // the filter leaves nobody
    Taste(g, Qt::Key_Backspace);
    Taste(g, Qt::Key_Enter);
    // Enter notes the column in the state, and anzeigeTakt() does the takeover. The test calls it
    // by hand, so the note has to be checked before that call.
    QCOMPARE(widget->Zustand().PressedEnterOnTeilnehmerNr, Spalte(3));
    widget->anzeigeTakt();
    QCOMPARE(g->Row(), 2);
    QCOMPARE(g->Col(), Spalte(3));
    QCOMPARE(Zelle(g, Spalte(3), 1), QStringLiteral("Müller Hans"));
    QCOMPARE(Zelle(g, Spalte(4), 1), QStringLiteral("LSV Süd"));
    // The typed "mü" must not remain as a participant of its own beside the one from the register.
    QCOMPARE(w->TeilnehmerRootPtr.size(), std::size_t{1});
    const TeilnehmerType* t = Name(u"Müller Hans");
    QVERIFY(t);
    QCOMPARE(Q(t->Kanal[1]), QStringLiteral("72"));
    QCOMPARE(Q(t->Land.Nation), QStringLiteral("GER"));
    // Taken from the register, he is no longer offered.
    QCOMPARE(Zelle(stamm, Spalte(3), 1), QString());
  }

  void clickOnAChannelMakesItActive() {
    Gehe(3, 1);
    Tippe(g, QStringLiteral("Adler Anna"));
    Taste(g, Qt::Key_Tab);
    // This second Tab passes the club, so 61 and 62 go into channels 1 and 2.
    Taste(g, Qt::Key_Tab);
    Tippe(g, QStringLiteral("61"));
    Taste(g, Qt::Key_Tab);
    Tippe(g, QStringLiteral("62"));
    Taste(g, Qt::Key_Tab);
    Taste(g, Qt::Key_Delete); // channel 3 was 2.4 GHz by default
    Taste(g, Qt::Key_Down);
    const TeilnehmerType* a = Name(u"Adler Anna");
    QVERIFY(a);
    QCOMPARE(a->KanalAktiv, 1);
    QCOMPARE(Q(a->Kanal[3]), QString());
    const QRect r = g->visualRect(g->Modell()->index(0, Spalte(6)));
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // grid itself.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(a->KanalAktiv, 2);
    // Channel 3 is empty: the first valid channel is taken instead.
    const QRect r3 = g->visualRect(g->Modell()->index(0, Spalte(7)));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r3.center());
    // Channel 2 was active before this click. The change to 1 shows that an empty channel doesn't
    // simply leave the selection as it was.
    QCOMPARE(a->KanalAktiv, 1);
    QVERIFY(g->Stil(Spalte(6), 1).Hintergrund.isValid()); // inactive channel greyed
  }
};

GRIDTEST_MAIN(TestTeilnehmerGrid)
#include "tst_teilnehmergrid.moc"
