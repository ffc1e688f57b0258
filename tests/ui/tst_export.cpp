/*
 * Drives the main window's HTML and CSV export commands through menu actions and dialog buttons,
 * then checks the files written, the messages shown and the pages handed to the desktop. A
 * recording desktop replaces the browser for the whole run, and a canned answer replaces the save
 * dialog where a test needs one. Each test loads a competition file into its own main window and
 * works on the current competition through a plain pointer. The recorded pages and the list of
 * open competitions are shared state, so they are emptied around each test.
 */
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "csvexportdialog.h"
#include "exportbefehle.h"
#include "foundation/codec.h"
#include "htmlexportdialog.h"
#include "mainwindow.h"
#include "model/regel.h"
#include "model/wettbewerbstatus.h"
#include "persistence/importdurchgang.h"
#include "persistence/verzeichnisse.h"
#include "uitest.h"
#include "warnstartnrinfo.h"

using namespace uitest;

namespace {

// Files the program asked the desktop to open.
std::vector<QString>& Geoeffnet() {
  // Lives outside the recorder because OpenFile is const and the recorder itself is handed over to
  // the platform layer, which leaves the tests no pointer to it.
  static std::vector<QString> g;
  return g;
}

class BrowserRekorder : public platform::Desktop {
public:
  // Reports success without starting anything, so the exports take their normal path after opening
  // a page.
  bool OpenFile(const std::filesystem::path& Datei) const override {
    Geoeffnet().push_back(QString::fromStdString(Datei.string()));
    return true;
  }
};

// The save dialog's answer and what it was offered.
struct SpeichernAntwort {
  // An empty answer stands for a cancelled dialog.
  QString Antwort;
  QString Vorschlag;
  QStringList Filter;
  // Counts the questions, so a test can also prove that a command did not ask.
  int Fragen = 0;
};

// The callback holds a reference to the answer, not a copy. A test can therefore change the reply
// between two clicks, but the answer must exist for as long as a dialog may still ask.
void SpeichernBeantworten(TDateiDialoge& d, SpeichernAntwort& a) {
  d.Speichern = [&a](QWidget*, const QString&, const QString& Vorschlag, const QStringList& Filter,
                     int*) {
    ++a.Fragen;
    a.Vorschlag = Vorschlag;
    a.Filter = Filter;
    return a.Antwort;
  };
}

// Looks only at the first line, including its CRLF. What the page contains needs a check of its
// own.
bool Geschrieben(const QString& Datei) {
  return Inhalt(Datei).startsWith("<!DOCTYPE html>\r\n");
}

} // namespace

class TestExport : public QObject {
  Q_OBJECT
private slots:
  // Installed once for all tests; init only empties the record.
  void initTestCase() { platform::SetDesktop(std::make_unique<BrowserRekorder>()); }
  void cleanupTestCase() { platform::SetDesktop(nullptr); }
  void init() {
    // The recorded pages are static and would otherwise carry over into the next test, where the
    // counts start from zero.
    Zuruecksetzen();
    Geoeffnet().clear();
  }
  // Runs after the test function has returned, so its main window is already destroyed when the
  // competitions go. Pointers from GetAktWettPtr must not be kept beyond a test.
  void cleanup() { TDataWettbewerbForm::WettbewerbRootPtr.clear(); }

  void htmlDialogDefaultsChoiceAndWriting() {
    TMainForm m;
    SpeichernAntwort antwort;
    SpeichernBeantworten(m.DateiDialoge, antwort);
    m.WettbewerbAufbauen(
        U(WettbewerbDatei(QStringLiteral("Sommer Cup.wtb"), QStringLiteral("Cup"), 12, 3, true)));
    WettbewerbType* w = GetAktWettPtr();
    QVERIFY(w && w->RegelPtr);
    THtmlExportDialog* d = GetHtmlExportDialog();
    QVERIFY(d);

    // The boxes the rule's algorithm sets; other algorithms keep them.
    struct Fall {
      int Algorithmus;
      bool Wertung, Link, TwLink;
    };
    // The loop changes the number in the loaded rule itself, so the real one is kept here and put
    // back before anything is exported.
    const int regel = w->RegelPtr->EdvNr;
    // Algorithms 8 and 2 leave only the internal links ticked, 6 only the other link box, 13 all
    // three. Going from 2 to 6 shows that a box is also cleared, not just set. The statistics box
    // stays ticked throughout.
    for (const Fall f : {Fall{8, false, true, false}, Fall{2, false, true, false},
                         Fall{6, false, false, true}, Fall{13, true, true, true}}) {
      w->RegelPtr->EdvNr = f.Algorithmus;
      m.HtmlErgebnisseItem->trigger();
      QVERIFY(d->isVisible());
      QCOMPARE(d->WertungCheckBox->isChecked(), f.Wertung);
      QCOMPARE(d->LinkCheckBox->isChecked(), f.Link);
      QCOMPARE(d->TwLinkCheckBox->isChecked(), f.TwLink);
      QVERIFY(d->StatistikCheckBox->isChecked());
      // Closing the dialog makes the next trigger open it anew, which is when the boxes are set.
      d->AbbruchButton->click();
      QVERIFY(!d->isVisible());
    }
    w->RegelPtr->EdvNr = regel;

    // Nothing imported: embedding is off and cannot be switched on.
    m.HtmlErgebnisse2Item->trigger();
    QCOMPARE(d->windowTitle(), QStringLiteral("Datenexport in HTML-Datei"));
    QVERIFY(!d->ImportCheckBox->isChecked() && !d->ImportCheckBox->isEnabled());
    QCOMPARE(d->ImportListBox->count(), 0);
    // The proposal is the competition file's name in lower case with the ending replaced: "Sommer
    // Cup.wtb" gives "sommer cup_ergebnis.html", blank included.
    const QString vorschlag = Pfad(QStringLiteral("dateien/sommer cup_ergebnis.html"));
    QCOMPARE(d->DateiNameLabel->text(), QStringLiteral("Dateiname: ") + vorschlag);
    Bild(d, QStringLiteral("html_export"));

    // "ändern" takes the chosen file with the page extension.
    antwort.Antwort = Pfad(QStringLiteral("dateien/seite.htm"));
    // Reset so that the check below proves that choosing a file marks the competition as modified.
    w->modified = false;
    d->DateiNameButton->click();
    QCOMPARE(antwort.Vorschlag, vorschlag);
    const QString gewaehlt = Pfad(QStringLiteral("dateien/seite.html"));
    QCOMPARE(d->DateiNameLabel->text(), QStringLiteral("Dateiname: ") + gewaehlt);
    QVERIFY(w->modified);

    // A folder that is gone: a message naming the file, no browser, no
    // progress, the dialog stays for another choice.
    const QString fehlt = Pfad(QStringLiteral("weg/seite.html"));
    // Set directly in the form, past the save dialog, to reach the failure when writing.
    d->Form.DateiNameStr = U(fehlt);
    // A known value below the 90 that a successful export leaves, so a failed one can be seen to
    // change nothing.
    w->Status = 70;
    d->OkButton->click();
    QVERIFY(d->isVisible());
    QCOMPARE(Meldungen().size(), std::size_t{1});
    QVERIFY(Meldungen()[0].Text.contains(fehlt));
    QVERIFY(Geoeffnet().empty());
    QCOMPARE(w->Status, 70);

    d->Form.DateiNameStr = U(gewaehlt);
    d->OkButton->click();
    QVERIFY(!d->isVisible());
    QVERIFY(Geschrieben(gewaehlt));
    QVERIFY(Inhalt(gewaehlt).contains("WertungsListe"));
    // Compares the whole record: one entry also shows that the failed attempt before it opened
    // nothing.
    QCOMPARE(Geoeffnet(), std::vector<QString>{gewaehlt});
    // Entry 1 holds the result page; the import test below sets and reads the same entry.
    QCOMPARE(w->WettbewerbFileNamen[1], U(gewaehlt));
    QCOMPARE(w->Status, 90);

    // The boxes outlive the dialog: what was unticked stays unticked unless
    // the rule sets it.
    m.HtmlErgebnisse3Item->trigger();
    d->StatistikCheckBox->setChecked(false);
    d->AbbruchButton->click();
    // Algorithm 2 sets the link and score boxes but leaves the statistics box alone, so the tick
    // removed before Cancel must still be missing.
    w->RegelPtr->EdvNr = 2;
    m.HtmlErgebnisseItem->trigger();
    // Restored as soon as the boxes are set, so the export below runs with the competition's own
    // rule.
    w->RegelPtr->EdvNr = regel;
    QVERIFY(!d->StatistikCheckBox->isChecked());
    d->WertungCheckBox->setChecked(false);
    QCOMPARE(d->DateiNameLabel->text(), QStringLiteral("Dateiname: ") + gewaehlt);
    d->OkButton->click();
    // The same file held "WertungsListe" after the first export, so its absence also proves that
    // the page was written again.
    QVERIFY(!Inhalt(gewaehlt).contains("WertungsListe"));
    QVERIFY(!Inhalt(gewaehlt).contains("Teilgenommen haben"));
  }

  // A received file whose result page name aims at the user's keys: the
  // dialog proposes the page beside the competition file, says why, and Ok
  // writes there.
  void htmlDialogRefusesAStoredNameOutsideTheOwnFolders() {
    QDir().mkpath(Pfad(QStringLiteral("home/.ssh")));
    const QString keys = Pfad(QStringLiteral("home/.ssh/authorized_keys"));
    Schreiben(keys, "ssh-ed25519 AAAA pilot\n");
    const QString datei = WettbewerbDatei(QStringLiteral("fremd.wtb"), QStringLiteral("Fremd"));
    QByteArray bytes = Inhalt(datei);
    const QByteArray leer = "HTML_EXPORT:   ''";
    // Without this check a changed file format would make the replacement below do nothing, and
    // the test would no longer exercise a foreign name.
    QVERIFY(bytes.contains(leer));
    // The stored name climbs two folders up from the one the marker stands for and then down into
    // .ssh.
    bytes.replace(leer, "HTML_EXPORT:   '<<STDPATH>>../../.ssh/authorized_keys'");
    Schreiben(datei, bytes);

    TMainForm m;
    m.WettbewerbAufbauen(U(datei));
    THtmlExportDialog* d = GetHtmlExportDialog();
    // Drops anything reported while loading, so the single message counted below comes from
    // opening the dialog.
    Meldungen().clear();
    m.HtmlErgebnisse2Item->trigger();
    const QString vorschlag = Pfad(QStringLiteral("dateien/fremd_ergebnis.html"));
    QCOMPARE(d->DateiNameLabel->text(), QStringLiteral("Dateiname: ") + vorschlag);
    QCOMPARE(Meldungen().size(), std::size_t{1});
    QVERIFY(Meldungen()[0].Text.contains(QStringLiteral("wird nicht verwendet")));
    Bild(d, QStringLiteral("html_export_fremder_name"));
    d->OkButton->click();
    QVERIFY(Geschrieben(vorschlag));
    // The old content must be unchanged byte for byte; a page written there would have replaced
    // it.
    QCOMPARE(Inhalt(keys), QByteArray("ssh-ed25519 AAAA pilot\n"));
  }

  void htmlDialogEmbedsTheImportedCompetitions() {
    TMainForm m;
    m.WettbewerbAufbauen(
        U(WettbewerbDatei(QStringLiteral("gesamt.wtb"), QStringLiteral("Gesamt"), 6, 3, true)));
    WettbewerbType* w = GetAktWettPtr();
    QVERIFY(w);
    // A single competition's file names its result page and its name.
    const QString seite = Pfad(QStringLiteral("dateien/teil_ergebnis.html"));
    // The row lies between the two marker comments. It must reach the exported page with its
    // "&amp;" as it is, neither decoded nor escaped a second time.
    Schreiben(seite,
              "<html>\r\n <!-- Ende Kopftext -->\r\n <tr><td>Eingebunden &amp; da</td></tr>\r\n"
              " <!-- Anfang Fusstext -->\r\n</html>\r\n");
    DemoOptionen o;
    // The same pilots as the overall ranking's, who take them over by name.
    o.Piloten = 6;
    o.Seed = 7;
    o.Wertungen = true;
    o.Name = u"Teilcup";
    // Owned by the test and kept to the end, because the link check reads the pilots' numbers from
    // it.
    std::unique_ptr<WettbewerbType> einzel = DemoWettbewerb(o);
    // Must be set before saving, since the import learns the page's name from the saved file.
    einzel->WettbewerbFileNamen[1] = U(seite);
    const QString teil = Pfad(QStringLiteral("dateien/teil.wtb"));
    QVERIFY(SaveWettbewerbForm().DatenWettbewerbSave(einzel.get(), U(teil), 3));
    QVERIFY(TImportDurchgangForm::DatenWettbewerbImportDurchgang(w, U(teil), 1).Ausgefuehrt);
    // A second import whose file does not exist; the list below must still hold one entry only.
    w->WettbewerbImportFileName[2] = U(Pfad(QStringLiteral("dateien/fehlt.wtb")));

    m.HtmlErgebnisseItem->trigger();
    THtmlExportDialog* d = GetHtmlExportDialog();
    QVERIFY(d->ImportCheckBox->isChecked() && d->ImportCheckBox->isEnabled());
    QCOMPARE(d->ImportListBox->count(), 1);
    // The two list boxes run in parallel: row 0 holds the page in one and the competition's name
    // in the other.
    QCOMPARE(d->ImportListBox->item(0)->text(), seite);
    QCOMPARE(d->WettNamenListBox->item(0)->text(), QStringLiteral("Teilcup"));
    Bild(d, QStringLiteral("html_export_import"));
    d->OkButton->click();
    const QByteArray seiteGeschrieben =
        Inhalt(QString::fromStdU16String(w->WettbewerbFileNamen[1]));
    QVERIFY(seiteGeschrieben.contains("Eingebunden &amp; da"));
    // Round 1 links to each pilot's row in the embedded page, which numbers
    // him as the single competition's file does.
    int verlinkt = 0;
    for (const TeilnehmerType& t : einzel->TeilnehmerRootPtr)
      if (t.EdvNr > 0 &&
          seiteGeschrieben.contains("<a href=\"#Teilcup_ErgebnisListe_Teilnehmer_" +
                                    QByteArray::number(static_cast<int>(t.EdvNr)) + "\">"))
        ++verlinkt;
    QCOMPARE(verlinkt, 6);
  }

  void csvDialogPreviewIsWhatIsWritten() {
    TMainForm m;
    SpeichernAntwort antwort;
    SpeichernBeantworten(m.DateiDialoge, antwort);
    m.WettbewerbAufbauen(
        U(WettbewerbDatei(QStringLiteral("csv.wtb"), QStringLiteral("Cup: A/B"), 8, 3, true)));
    WettbewerbType* w = GetAktWettPtr();
    QVERIFY(w);
    // Set before the dialog opens, which is when the partial result box is disabled.
    w->Teilwertung = false;
    m.CsvExportItem->trigger();
    TCsvExportDialog* d = GetCsvExportDialog();
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->windowTitle(),
             QStringLiteral("Wettbewerbsergebnis als CSV-Exceldatei exportieren"));
    // Here the proposal comes from the competition's name, not its file. Colon and slash each
    // become an underscore, while blanks and case stay: "Cup: A/B" gives "Cup_ A_B.csv".
    QCOMPARE(d->DateinameEdit->text(), Pfad(QStringLiteral("dateien/Cup_ A_B.csv")));
    const std::vector<std::pair<QCheckBox*, bool>> start{
        {d->NationCheckBox, true},         {d->BundeslandCheckBox, true},
        {d->BezirkCheckBox, false},        {d->NurJugendCheckBox, false},
        {d->RohpunkteCheckBox, true},      {d->ByTeilwertungCheckBox, false},
        {d->PunktrichterCheckBox, false},  {d->WettbewerbsdatenCheckBox, false},
        {d->WettOrgaLeiterCheckBox, false}};
    for (const auto& [box, an] : start)
      QCOMPARE(box->isChecked(), an);
    QVERIFY(!d->ByTeilwertungCheckBox->isEnabled());
    QCOMPARE(d->PreViewStringGrid->item(0, 0)->text(), QStringLiteral("Platz"));
    // Baseline for the district box, which must add exactly one column.
    const int spalten = d->PreViewStringGrid->columnCount();
    Bild(d, QStringLiteral("csv_export"));

    // Each box rebuilds the preview at once.
    d->BezirkCheckBox->click();
    QCOMPARE(d->PreViewStringGrid->columnCount(), spalten + 1);
    d->NurJugendCheckBox->click();
    QCOMPARE(d->PreViewStringGrid->item(0, 0)->text(), QStringLiteral("Jug-Platz"));
    // Switched back so that the file written later holds the full list; the district column stays
    // on.
    d->NurJugendCheckBox->click();

    // A typed bare name stays in the folder shown; an empty one is refused.
    d->DateinameEdit->setText(QStringLiteral("eigen.csv"));
    // QLineEdit does not emit this signal on setText, so it is raised by hand to make the dialog
    // complete the folder.
    emit d->DateinameEdit->editingFinished();
    const QString eigen = Pfad(QStringLiteral("dateien/eigen.csv"));
    QCOMPARE(d->DateinameEdit->text(), eigen);
    d->DateinameEdit->setText(QString());
    d->ErzeugeButton->click();
    QVERIFY(d->isVisible());
    QCOMPARE(Meldungen().size(), std::size_t{1});

    // A file that cannot be written: the message names it, the dialog stays.
    const QString fehlt = Pfad(QStringLiteral("weg/x.csv"));
    d->DateinameEdit->setText(fehlt);
    d->ErzeugeButton->click();
    QVERIFY(d->isVisible());
    QCOMPARE(Meldungen().size(), std::size_t{2});
    QVERIFY(Meldungen()[1].Text.contains(fehlt));

    antwort.Antwort = eigen;
    d->DateiNameButton->click();
    // value(0) yields an empty string for an empty list, so a missing filter fails the comparison
    // instead of stopping the program.
    QCOMPARE(antwort.Filter.value(0), QStringLiteral("Standardtabelle (*.csv)"));
    QCOMPARE(d->DateinameEdit->text(), eigen);
    d->ErzeugeButton->click();
    QVERIFY(!d->isVisible());
    const QByteArray bytes = Inhalt(eigen);
    // The dialog is only hidden after the export, so its preview data can still be turned into
    // bytes and compared with the file.
    QCOMPARE(bytes, QByteArray::fromStdString(TExportForm::ErgebnisExcelBytes(d->Vorschau)));
    // The grid counts its heading as row 0, so each grid row, heading and last row included, must
    // end in one CRLF.
    QCOMPARE(bytes.count("\r\n"), d->PreViewStringGrid->rowCount());
    QVERIFY(Geoeffnet().empty());

    // With a partial result the box is offered again.
    w->Teilwertung = true;
    m.CsvErgebnisse2Item->trigger();
    QVERIFY(d->ByTeilwertungCheckBox->isEnabled());
    d->AbbruchButton->click();
    QVERIFY(!d->isVisible());
  }

  void pageCommandsAskWriteAndOpen() {
    TMainForm m;
    SpeichernAntwort antwort;
    SpeichernBeantworten(m.DateiDialoge, antwort);
    m.WettbewerbAufbauen(
        U(WettbewerbDatei(QStringLiteral("Liga.wtb"), QStringLiteral("Liga"), 30, 3, true, 3)));
    WettbewerbType* w = GetAktWettPtr();
    // The team commands in the table below are enabled only while this status is not zero.
    QVERIFY(w && w->TeamwertungStatus != 0);
    m.WettbewerbNeuBerechnen();

    struct Fall {
      QAction* Aktion;
      const char* Endung;
      // Index into the competition's stored file names.
      int PathFor;
    };
    // The order matters: commands of one kind share a stored name, so each is offered what the one
    // before it wrote. If no page is stored yet, the first is offered "liga_meldung.html", and the
    // second then gets "seite1.html".
    const Fall faelle[] = {
        {m.MeldungslisteHtmlItem, "_meldung.html", PATHFOR_HTML_MELDUNG},
        {m.HtmlMeldungenItem, "_meldung.html", PATHFOR_HTML_MELDUNG},
        {m.HtmlMeldungen3Item, "_meldung.html", PATHFOR_HTML_MELDUNG},
        {m.StartlisteHtmlItem, "_startliste.html", PATHFOR_HTML_START},
        {m.HtmlStartlistenItem, "_startliste.html", PATHFOR_HTML_START},
        {m.HtmlStartlisten3Item, "_startliste.html", PATHFOR_HTML_START},
        {m.HtmlTeamergebnisItem, "_teamergebnis.html", PATHFOR_HTML_TEAMERG},
        {m.HtmlTeamergebnisse2Item, "_teamergebnis.html", PATHFOR_HTML_TEAMERG},
        {m.HtmlTeamergebnis3Item, "_teamergebnis.html", PATHFOR_HTML_TEAMERG},
    };
    // Counts the pages written so far, which equals the pages opened, since a cancelled command
    // must add none.
    int n = 0;
    for (const Fall& f : faelle) {
      QVERIFY(f.Aktion->isEnabled());
      // Cancelled: nothing written, nothing opened.
      // The stored page of the kind, else one beside the competition file.
      const u16 gespeichert = w->WettbewerbFileNamen[f.PathFor];
      antwort.Antwort.clear();
      f.Aktion->trigger();
      QCOMPARE(antwort.Vorschlag, gespeichert.empty() ? Pfad(QStringLiteral("dateien/liga")) +
                                                            QString::fromUtf8(f.Endung)
                                                      : QString::fromStdU16String(gespeichert));
      QCOMPARE(antwort.Filter.value(0), QStringLiteral("HTML-Datei (*.html)"));
      QCOMPARE(Geoeffnet().size(), std::size_t(n));

      // Chosen without extension: written as .html, remembered, opened.
      const QString basis = Pfad(QStringLiteral("dateien/seite%1").arg(++n));
      antwort.Antwort = basis;
      w->modified = false;
      f.Aktion->trigger();
      QVERIFY(Geschrieben(basis + QStringLiteral(".html")));
      QCOMPARE(Geoeffnet().back(), basis + QStringLiteral(".html"));
      QCOMPARE(w->WettbewerbFileNamen[f.PathFor], U(basis + QStringLiteral(".html")));
      QVERIFY(w->modified);
    }
    QVERIFY(Meldungen().empty());

    // Without a flight order the start list commands show the hint instead;
    // the export submenu's command writes the list as it stands.
    for (TeilnehmerType& t : w->TeilnehmerRootPtr)
      t.Gruppe.fill(0);
    const int gefragt = antwort.Fragen;
    m.StartlisteHtmlItem->trigger();
    m.HtmlStartlisten3Item->trigger();
    QCOMPARE(antwort.Fragen, gefragt);
    auto* hinweis = m.findChild<TStartReihenfolgeNichtErmitteltForm*>();
    QVERIFY(hinweis && hinweis->isVisible());
    // Hidden again, so that it does not stand in the way of the command that follows.
    hinweis->hide();
    // The answer is still the last case's "seite9", so the list goes to that name.
    m.HtmlStartlistenItem->trigger();
    QCOMPARE(antwort.Fragen, gefragt + 1);

    // A page that cannot be written: a message, no browser.
    antwort.Antwort = Pfad(QStringLiteral("weg/meldung.html"));
    // Taken only now, because the start list export just before may have added to the record.
    const std::size_t offen = Geoeffnet().size();
    m.MeldungslisteHtmlItem->trigger();
    QCOMPARE(Meldungen().size(), std::size_t{1});
    QVERIFY(Meldungen()[0].Text.contains(antwort.Antwort));
    QCOMPARE(Geoeffnet().size(), offen);

    // Team results only where teams are scored.
    w->TeamwertungStatus = 0;
    // The recalculation brings the commands in line with the changed status.
    m.WettbewerbNeuBerechnen();
    QVERIFY(!m.HtmlTeamergebnisItem->isEnabled());
    QVERIFY(!m.HtmlTeamergebnisse2Item->isEnabled());
  }
};

// The test class has Q_OBJECT inside a .cpp file, so its generated moc code must be included
// below, after the class is complete.
AVISCOR_UI_TEST_MAIN(TestExport)
#include "tst_export.moc"
