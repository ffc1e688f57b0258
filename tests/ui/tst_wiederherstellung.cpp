#include <QStatusBar>

#include <chrono>
#include <filesystem>

#include "mainwindow.h"
#include "model/datateilnehmer.h"
#include "model/wettbewerbstatus.h"
#include "persistence/loadwettbewerb.h"
#include "persistence/wiederherstellung.h"
#include "wiederherstellunganbindung.h"

#include "uitest.h"

using namespace uitest;

namespace {

// What a program that died with unsaved changes leaves behind: the copy of
// its competition, renamed to Neuer Name, with no lock held any more.
void KopieHinterlassen(const QString& Datei, const u16& NeuerName) {
  // The file was saved a while before the changes.
  const std::filesystem::path pfad = Datei.toStdString();
  std::filesystem::last_write_time(pfad, std::filesystem::last_write_time(pfad) -
                                             std::chrono::minutes(5));
  TLoadWettbewerbForm::LadeErgebnis e = TLoadWettbewerbForm::WettbewerbDateiLaden(U(Datei));
  QVERIFY(e.Wettbewerb);
  e.Wettbewerb->Name = NeuerName;
  SetWettbewerbModified(e.Wettbewerb.get());
  TWiederherstellungForm vorher;
  QCOMPARE(vorher.Aktualisieren(e.Wettbewerb.get(), platform::GetClock().Now()),
           TWiederherstellungForm::Ergebnis::Geschrieben);
  QVERIFY(vorher.Warten());
}

// The copies in the recovery folder, held or not.
int KopienImOrdner() {
  int n = 0;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(WiederherstellungForm().Ordner(), ec))
    n += e.path().extension() == ".wtb";
  return n;
}

} // namespace

class TestWiederherstellung : public QObject {
  Q_OBJECT
private slots:
  void init() {
    Zuruecksetzen();
    WiederherstellungsFrage() = nullptr;
  }
  void cleanup() { WiederherstellungsFrage() = nullptr; }

  // At start the copy is offered, never taken unasked; taken back it is the
  // current competition under its own file name, with the lamp red.
  void offeredAtStartAndRestored() {
    const QString datei = WettbewerbDatei(QStringLiteral("absturz.wtb"), QStringLiteral("Alt"));
    KopieHinterlassen(datei, u"Neu getippt");
    QStringList gefragt;
    WiederherstellungsFrage() = [&](const u16& Text) {
      gefragt << QString::fromStdU16String(Text);
      return true;
    };
    TMainForm m({datei});
    m.MainProgramInit();
    m.MainProgramLoadInit();
    QCOMPARE(gefragt.size(), 1);
    QVERIFY(gefragt.front().contains(QStringLiteral("Neu getippt")));
    QCOMPARE(GetAktWettPtr()->Name, u16(u"Neu getippt"));
    QCOMPARE(GetAktWettPtr()->WettbewerbFileNamen[0], U(datei));
    QVERIFY(GetAktWettPtr()->modified);
    QCOMPARE(m.StatusLampenZustand(), 1);
    // The file itself is untouched until the user saves.
    TLoadWettbewerbForm::LadeErgebnis aufPlatte =
        TLoadWettbewerbForm::WettbewerbDateiLaden(U(datei));
    QCOMPARE(aufPlatte.Wettbewerb->Name, u16(u"Alt"));

    // Saving makes the copy superfluous.
    QVERIFY(m.Sichern(GetAktWettPtr()->FileFormatNr));
    m.WettbewerbNeuBerechnen();
    WiederherstellungForm().Warten();
    QCOMPARE(KopienImOrdner(), 0);
  }

  void declinedCopyIsDeleted() {
    const QString datei = WettbewerbDatei(QStringLiteral("weg.wtb"), QStringLiteral("Alt"));
    KopieHinterlassen(datei, u"Verworfen");
    int gefragt = 0;
    WiederherstellungsFrage() = [&](const u16&) {
      ++gefragt;
      return false;
    };
    TMainForm m({datei});
    m.MainProgramInit();
    m.MainProgramLoadInit();
    QCOMPARE(gefragt, 1);
    QCOMPARE(GetAktWettPtr()->Name, u16(u"Alt"));
    QVERIFY(!GetAktWettPtr()->modified);
    QCOMPARE(KopienImOrdner(), 0);
  }

  // Typing keeps a copy while the changes are unsaved; closing without
  // saving takes it away.
  void modifiedCompetitionKeepsACopyUntilClosedWithoutSaving() {
    const QString datei = WettbewerbDatei(QStringLiteral("tipp.wtb"), QStringLiteral("Tipp"));
    TMainForm m;
    m.WettbewerbAufbauen(U(datei));
    SetWettbewerbModified(GetAktWettPtr());
    m.WettbewerbNeuBerechnen();
    QVERIFY(WiederherstellungForm().Warten());
    QCOMPARE(KopienImOrdner(), 1);

    SpeichernAbfrageBeantworten([](TSpeichernAbfrageForm* f) { return f->NichtSpeichernButton; });
    QVERIFY(m.WettbewerbAufraeumen());
    WiederherstellungForm().Warten();
    QCOMPARE(KopienImOrdner(), 0);
  }
};

AVISCOR_UI_TEST_MAIN(TestWiederherstellung)
#include "tst_wiederherstellung.moc"
