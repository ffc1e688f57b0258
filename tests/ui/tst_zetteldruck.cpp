/*
 * Drives the printing of labels and score sheets through the main window's menu actions and checks
 * the dialog, the preview, the stored settings and the printed result. Each test builds a
 * generated competition, triggers an action and then reads the windows through global getters such
 * as GetPreviewForm. Labels pass through a settings dialog before the preview opens, while score
 * sheets go straight to it. Both share that one preview, where AktClient tells which of them is
 * shown. Without a flight order, both paths must end at a hint window instead.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "../zaehlziel.h"
#include "etikettdialog.h"
#include "mainwindow.h"
#include "output/druckclient.h"
#include "output/etikett.h"
#include "output/startzettel.h"
#include "preview.h"
#include "uitest.h"
#include "warnstartnrinfo.h"
#include "zetteldruck.h"

using namespace uitest;

namespace {

// Reads the settings store directly, past the dialog, so a check sees what was really written. A
// value never written comes back as L_REGIST_ABSENT_INTEGER.
std::int32_t Gespeichert(const char16_t* Name) {
  return L_REGIST_GetIntegerValue(Name, HKEY_CURRENT_USER);
}

// Searches the open windows for the hint, as there is no getter for it here. A hidden one counts
// as absent, so nullptr means that the user sees no hint.
TStartReihenfolgeNichtErmitteltForm* Hinweis() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = qobject_cast<TStartReihenfolgeNichtErmitteltForm*>(w); h && h->isVisible())
      return h;
  return nullptr;
}

} // namespace

class TestZettelDruck : public QObject {
  Q_OBJECT
private slots:
  void init() { Zuruecksetzen(); }
  // Qt Test runs this even after a failed check has left the test early, so a preview still open
  // cannot pass for one opened by the next test.
  void cleanup() {
    if (TPreviewForm* p = GetPreviewForm()) p->hide();
    TDataWettbewerbForm::WettbewerbRootPtr.clear();
  }

  void labelDialogShowsReadsAndRefuses() {
    TMainForm m;
    m.WettbewerbAufbauen(
        U(WettbewerbDatei(QStringLiteral("e.wtb"), QStringLiteral("E"), 30, 3, true)));
    QVERIFY(m.EtikettDruckenItem->isEnabled() && m.EtikettDrucken2Item->isEnabled());
    // A factor whose text cannot show every digit.
    L_REGIST_SetIntegerValue(u"FaktorX", HKEY_CURRENT_USER, 1234567);
    m.EtikettDrucken2Item->trigger();
    TEtikettDialog* d = GetEtikettDialog();
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Etiketten Drucken"));
    QCOMPARE(d->FormatTabs->tabText(0), QStringLiteral("46x21mm 4-reihig"));
    QCOMPARE(d->FormatTabs->tabText(1), QStringLiteral("89x36mm 2-reihig"));
    QCOMPARE(d->FormatTabs->tabText(2), QStringLiteral("89x48mm 1-reihig"));
    QCOMPARE(d->BreiteEdit->text(), QStringLiteral("45.72 mm"));
    QCOMPARE(d->ObenEdit->text(), QStringLiteral("3.90 mm"));
    QCOMPARE(d->FaktorYEdit->text(), QStringLiteral(" 1.0"));
    // The buttons are indexed from zero: four columns is index 3, and the two-column format on the
    // next tab is index 1.
    QVERIFY(d->SpaltenRadioButton[3]->isChecked());
    QVERIFY(d->KanaeleKleinerCheckBox->isChecked());
    QVERIFY(!d->StartnummernCheckBox->isChecked());
    Bild(d, QStringLiteral("etikettdialog"));

    // A tab change drops what was typed.
    d->BreiteEdit->setText(QStringLiteral("99 mm"));
    // Typed on the first tab, so it can only be checked after coming back to it: 297.00 mm must
    // stand there again, not 100.00 mm.
    d->PapierHoeheEdit->setText(QStringLiteral("10 cm"));
    d->FormatTabs->setCurrentIndex(1);
    QCOMPARE(d->BreiteEdit->text(), QStringLiteral("88.90 mm"));
    QVERIFY(d->SpaltenRadioButton[1]->isChecked());
    d->FormatTabs->setCurrentIndex(0);
    QCOMPARE(d->BreiteEdit->text(), QStringLiteral("45.72 mm"));
    QCOMPARE(d->PapierHoeheEdit->text(), QStringLiteral("297.00 mm"));

    // A layout that cannot be printed: refused where the user looks, the
    // typed text stays, nothing is stored.
    d->HoeheEdit->setText(QStringLiteral("0"));
    d->OkButton->click();
    QVERIFY(d->isVisible());
    QCOMPARE(d->HoeheEdit->text(), QStringLiteral("0"));
    QVERIFY(!Meldungen().empty());
    QVERIFY(Meldungen().back().Text.contains(QStringLiteral("Höhe des Etiketts")));
    // init() emptied the settings, so an absent value proves that the refused OK wrote nothing at
    // all.
    QCOMPARE(Gespeichert(u"Etikett1Hoehe"), L_REGIST_ABSENT_INTEGER);

    // "50" alone means centimetres; untouched fields keep their stored value.
    d->HoeheEdit->setText(QStringLiteral("2,117"));
    d->BreiteEdit->setText(QStringLiteral("50 mm"));
    d->StartnummernCheckBox->setChecked(true);
    d->OkButton->click();
    QVERIFY(!d->isVisible());
    // Sizes are stored in hundredths of a millimetre: 50 mm becomes 5000, and the bare 2,117 is
    // read as 2.117 cm, which is 21.17 mm or 2117.
    QCOMPARE(Gespeichert(u"Etikett1Breite"), 5000);
    QCOMPARE(Gespeichert(u"Etikett1Hoehe"), 2117);
    QCOMPARE(Gespeichert(u"FaktorX"), 1234567);
    QCOMPARE(Gespeichert(u"AktFormatIndex"), 0);
    // The third tab was never opened, yet its values are stored too: OK is not limited to the
    // format on show.
    QCOMPARE(Gespeichert(u"Etikett3AnzahlReihen"), 1);
    QVERIFY(EtikettForm().StartnummernHervorheben);

    TPreviewForm* p = GetPreviewForm();
    QVERIFY(p && p->isVisible());
    QCOMPARE(p->windowTitle(), QStringLiteral("Etikettendruck"));
    QCOMPARE(p->AktClient, 2);
    QCOMPARE(p->AusdruckSeiteLabel->text(), QStringLiteral("Ausdruck Seite Nr.: 1"));
    QVERIFY(EtikettForm().GetNrOfPages() >= 1);
    Bild(p, QStringLiteral("etikettvorschau"));

    // "Abbruch" stores nothing.
    m.EtikettDruckenItem->trigger();
    // The same dialog object is shown again and reloads its fields: the stored 5000 appears as
    // 50.00 mm, no longer as the typed text.
    QCOMPARE(d->BreiteEdit->text(), QStringLiteral("50.00 mm"));
    d->BreiteEdit->setText(QStringLiteral("7 cm"));
    d->AbbruchButton->click();
    QVERIFY(!d->isVisible());
    QCOMPARE(Gespeichert(u"Etikett1Breite"), 5000);
  }

  void scoreSheetsInThePreview() {
    TMainForm m;
    m.WettbewerbAufbauen(
        U(WettbewerbDatei(QStringLiteral("z.wtb"), QStringLiteral("Z"), 20, 3, true)));
    WettbewerbType* w = GetAktWettPtr();
    QVERIFY(w);
    m.StartzettelDrucken2Item->trigger();
    TPreviewForm* p = GetPreviewForm();
    QVERIFY(p && p->isVisible());
    QCOMPARE(p->windowTitle(), QStringLiteral("Startzettel"));
    QCOMPARE(p->AktClient, 4);
    QVERIFY(p->FolgeGroup->isVisibleTo(p));
    QVERIFY(p->DurchgangGroup->isVisibleTo(p));
    QVERIFY(p->SortRadioButton[2]->isChecked());
    QVERIFY(p->VorrundenRadioButton->isChecked());
    QVERIFY(p->SortRadioButton[5]->isEnabled());
    // By name over several preliminary rounds: one page per pilot.
    QCOMPARE(StartzettelForm().GetNrOfPages(), 20);
    p->WeiterButton->click();
    QCOMPARE(p->AusdruckSeiteLabel->text(), QStringLiteral("Ausdruck Seite Nr.: 2"));
    p->ZurueckButton->click();
    QCOMPARE(StartzettelForm().GetPage(), 1);
    Bild(p, QStringLiteral("startzettelvorschau"));

    // Another order: the rounds one after the other, eight to a page.
    p->SortRadioButton[3]->click();
    // One sheet per pilot and round; adding 7 before dividing by 8 rounds up to whole pages. Three
    // rounds, for instance, would give 60 sheets and 67 / 8 = 8 pages.
    const int sheets = 20 * w->AnzVorrunden;
    QCOMPARE(StartzettelForm().GetNrOfPages(), (sheets + 7) / 8);

    // Printing counts as the start lists printed.
    w->Status = 10;
    ZaehlZiel z;
    // Pages 2 to 3 inclusive are two pages, with a single break between them and none after the
    // last.
    QCOMPARE(p->DruckeSeiten(2, 3, z), 2);
    QCOMPARE(z.Umbrueche, 1);
    QCOMPARE(w->Status, 60);

    // Stands in for the file dialog and accepts the suggested path, so the click does not wait for
    // a user and the PDF lands where it is read back below.
    p->PdfDialog = [](const QString& v) { return v; };
    QVERIFY(p->PdfVorschlag().endsWith(QStringLiteral("z_Wertungszettel.pdf")));
    p->PdfButton->click();
    QVERIFY(Inhalt(p->PdfVorschlag()).startsWith("%PDF"));
    p->OkButton->click();

    // Tearing the competition down releases the sheets.
    w->modified = false;
    QVERIFY(m.WettbewerbAufraeumen());
    QCOMPARE(StartzettelForm().GetNrOfPages(), 0);
    QCOMPARE(EtikettForm().GetNrOfPages(), 0);
  }

  void withoutFlightOrderOnlyTheHint() {
    TMainForm m;
    m.WettbewerbAufbauen(
        U(WettbewerbDatei(QStringLiteral("o.wtb"), QStringLiteral("O"), 12, 3, false)));
    WettbewerbType* w = GetAktWettPtr();
    QVERIFY(w);
    // Groups alone must not be enough: each pilot gets one, but the competition was generated
    // without scores and the hint still has to come.
    for (TeilnehmerType& t : w->TeilnehmerRootPtr)
      t.Gruppe[1] = 1;
    if (TPreviewForm* p = GetPreviewForm()) p->hide();
    for (QAction* a : {m.StartzettelDruckenItem, m.EtikettDruckenItem}) {
      a->trigger();
      TStartReihenfolgeNichtErmitteltForm* h = Hinweis();
      QVERIFY(h);
      QVERIFY(!h->NextButton->isEnabled());
      QVERIFY(h->AbbruchButton->isEnabled());
      // Hidden before the next pass, or Hinweis() would find this window again and the second
      // action would pass without showing anything.
      h->hide();
      // The preview and the dialog may exist from an earlier test, so either missing or hidden is
      // accepted.
      QVERIFY(!GetPreviewForm() || !GetPreviewForm()->isVisible());
      QVERIFY(!GetEtikettDialog() || !GetEtikettDialog()->isVisible());
    }
  }
};

AVISCOR_UI_TEST_MAIN(TestZettelDruck)
#include "tst_zetteldruck.moc"
