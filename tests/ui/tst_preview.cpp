#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "../zaehlziel.h"
#include "mainwindow.h"
#include "model/regel.h"
#include "output/druck.h"
#include "output/druckclient.h"
#include "preview.h"
#include "uitest.h"

using namespace uitest;

namespace {

// Three pages of something other than a printed list.
struct DreiSeiten : DruckClient {
  int Seite = 1;
  int Seitenzahl() override { return 3; }
  bool WaehleSeite(int s) override {
    if (s < 1 || s > 3) return false;
    Seite = s;
    return true;
  }
  void ZeichneSeite(Canvas&, int, int) override {}
  u16 JobName() override { return u"Drei"; }
  int Orientierung() override { return 2; }
  int AktuelleSeite() override { return Seite; }
  void Neuaufbau(int) override {}
};

} // namespace

class TestPreview : public QObject {
  Q_OBJECT
private slots:
  void init() { Zuruecksetzen(); }
  void cleanup() { TDataWettbewerbForm::WettbewerbRootPtr.clear(); }

  void previewRulesAndPrinting() {
    TMainForm m;
    m.WettbewerbAufbauen(
        U(WettbewerbDatei(QStringLiteral("p.wtb"), QStringLiteral("P"), 30, 3, true)));
    WettbewerbType* w = GetAktWettPtr();
    QVERIFY(w);

    // A portrait page on a panel 1000 pixels high is 707 pixels wide.
    DruckListeZeigen(m, Druck::LISTE_MELDUNG);
    TPreviewForm* p = GetPreviewForm();
    QVERIFY(p && p->isVisible());
    QCOMPARE(p->windowTitle(), QStringLiteral("Meldungsliste"));
    p->hide();
    p->PreviewPanel->resize(1200, 1000);
    p->SetPrinterOrientation(2);
    QCOMPARE(p->GetWidth(), 707);
    p->SetPrinterOrientation(1);
    QCOMPARE(p->GetWidth(), 1200);

    // "weitere" is held to 11..18 and to the rounds of the competition.
    w->AnzDurchgaenge = 14;
    DruckListeZeigen(m, Druck::LISTE_ERGEBNIS);
    for (auto [getippt, runde] : {std::pair{25, 14}, std::pair{5, 11}}) {
      p->WeitereEdit->setText(QString::number(getippt));
      p->DurchgangRadioButton[10]->setChecked(true);
      p->DurchgangRadioButtonChanged();
      QCOMPARE(p->AktDurchgang, runde);
      QCOMPARE(m.GetDurchgangNr(), runde);
    }
    w->AnzDurchgaenge = 6;

    // "Ende" after choosing round 4 gives the main window its round back.
    m.SetDurchgangNr(2);
    DruckListeZeigen(m, Druck::LISTE_ERGEBNIS);
    p->DurchgangRadioButton[3]->setChecked(true);
    p->DurchgangRadioButtonChanged();
    QCOMPARE(m.GetDurchgangNr(), 4);
    p->OkButton->click();
    QCOMPARE(m.GetDurchgangNr(), 2);
    QVERIFY(!p->isVisible());

    // Score list: landscape with two judges, portrait with one and no refly.
    for (auto [richter, orient] : {std::pair{2, 1}, std::pair{1, 2}}) {
      w->RegelPtr->AnzPunktrichter = richter;
      p->EinblendenCheckBox->setChecked(false);
      DruckListeZeigen(m, Druck::LISTE_WERTUNG);
      QCOMPARE(p->PrinterOrientation, orient);
      QVERIFY(p->ReflyGroup->isVisibleTo(p));
    }
    p->EinblendenCheckBox->setChecked(true);

    // Pages 2 to 3 of a longer list: two pages, one break between them.
    DruckListeZeigen(m, Druck::LISTE_START, 0x7F);
    QVERIFY(Druck::GetNrOfPrintPages() >= 5);
    ZaehlZiel z;
    QCOMPARE(p->DruckeSeiten(2, 3, z), 2);
    QCOMPARE(z.Umbrueche, 1);

    // A cancelled print dialog prints nothing and raises no status.
    w->Status = 10;
    bool gefragt = false;
    p->DruckDialog = [&gefragt](int, int&, int&) {
      gefragt = true;
      return false;
    };
    p->DruckButton->click();
    QVERIFY(gefragt);
    QCOMPARE(w->Status, 10);

    // "Als PDF speichern": the proposal sits beside the competition file;
    // cancel writes nothing, a chosen file holds the pages and raises the status.
    QCOMPARE(p->PdfVorschlag(), Pfad(QStringLiteral("dateien/p_Startliste.pdf")));
    p->PdfDialog = [](const QString&) { return QString(); };
    p->PdfButton->click();
    QVERIFY(!QFile::exists(p->PdfVorschlag()));
    QCOMPARE(w->Status, 10);
    p->PdfDialog = [](const QString& v) { return v; };
    p->PdfButton->click();
    QVERIFY(Inhalt(p->PdfVorschlag()).startsWith("%PDF"));
    QCOMPARE(w->Status, 60);
    p->close();
  }

  void pagingFollowsTheClientShown() {
    TMainForm m;
    m.WettbewerbAufbauen(
        U(WettbewerbDatei(QStringLiteral("p.wtb"), QStringLiteral("P"), 30, 3, true)));
    DruckListeZeigen(m, Druck::LISTE_MELDUNG);
    TPreviewForm* p = GetPreviewForm();
    QVERIFY(p);
    DreiSeiten drei;
    SetzeVorschauClient(2, &drei);
    p->SetClient(2);
    p->ReDraw();
    const int listenSeite = Druck::GetPrintPage();
    for (auto [knopf, seite] : {std::pair{p->WeiterButton, 2}, std::pair{p->WeiterButton, 3},
                                std::pair{p->WeiterButton, 3}, std::pair{p->ZurueckButton, 2}}) {
      knopf->click();
      QCOMPARE(drei.Seite, seite);
      QCOMPARE(p->AusdruckSeiteLabel->text(), QStringLiteral("Ausdruck Seite Nr.: %1").arg(seite));
    }
    QCOMPARE(Druck::GetPrintPage(), listenSeite);

    // Its PDF is proposed under its own job name; a file that cannot be
    // written is reported, not passed over, and raises no status.
    QCOMPARE(QFileInfo(p->PdfVorschlag()).fileName(), QStringLiteral("p_Drei.pdf"));
    WettbewerbType* w = GetAktWettPtr();
    w->Status = 10;
    Meldungen().clear();
    p->PdfDialog = [](const QString&) { return Pfad(QStringLiteral("fehlt/ordner/x.pdf")); };
    p->PdfButton->click();
    QCOMPARE(Meldungen().size(), std::size_t{1});
    QCOMPARE(Meldungen()[0].Titel, QStringLiteral("Als PDF speichern"));
    QCOMPARE(w->Status, 10);
    SetzeVorschauClient(2, nullptr);
    p->close();
  }
};

AVISCOR_UI_TEST_MAIN(TestPreview)
#include "tst_preview.moc"
