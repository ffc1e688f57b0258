/*
 * Tests the HTTP server for live results, first alone over real local sockets and then through the
 * window that switches it on. Pages are built from a calculated demo competition and handed over
 * with SeitenSetzen(), before the start or while the server runs; the requests then check status,
 * headers and content against that same set. The server must answer without help from the test's
 * own thread, which blocks while it waits for replies. Ports are chosen by the system where
 * possible, so that tests do not collide with other programs.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTcpServer>

#include <atomic>
#include <thread>
#include <vector>

#include "../livehttp.h"
#include "liveergebnisse.h"
#include "liveserver.h"
#include "mainwindow.h"
#include "model/datawettbewerb.h"
#include "output/livepages.h"
#include "persistence/demowettbewerb.h"
#include "preview.h"
#include "scoring/calcwertung.h"
#include "uitest.h"

using namespace uitest;

namespace {

// The competition is built and calculated on the first call and then reused. Only the version
// differs between calls, so two sets can be told apart by it while the results stay the same.
std::shared_ptr<const LiveSeiten> Seiten(std::uint64_t Version = 1) {
  static std::unique_ptr<WettbewerbType> w = [] {
    DemoOptionen o;
    o.Piloten = 30;
    o.Vorrunden = 4;
    o.Mannschaften = 3;
    o.Wertungen = true;
    o.Seed = 3;
    auto w = DemoWettbewerb(o);
    // Marks the scores as due for calculation before the calculation is called.
    w->CalcWertung = true;
    TCalcWertungForm::CalcWertung(w.get());
    return w;
  }();
  return LiveSeitenBauen(w.get(), {Version, u"10:30:00"});
}

// Port 0 lets the system pick a free port. The socket closes on return, so the number is not
// reserved and should be used at once.
int FreierPort() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

} // namespace

class TestLiveServer : public QObject {
  Q_OBJECT
private slots:
  void init() { Zuruecksetzen(); }
  // Drops the competitions a test has opened, also when it failed, so that the next one starts
  // with none.
  void cleanup() { TDataWettbewerbForm::WettbewerbRootPtr.clear(); }

  void jederWegUndJedeAntwort() {
    LiveServer s;
    const auto seiten = Seiten();
    s.SeitenSetzen(seiten);
    QString fehler;
    // Started on port 0; the port really in use is known only afterwards, from Port().
    QVERIFY2(s.Starten(QHostAddress::LocalHost, 0, &fehler), qPrintable(fehler));
    const int port = s.Port();
    QVERIFY(port > 0);

    for (const auto& [pfad, seite] : seiten->Seiten) {
      const HttpAntwort a = HttpGet(port, pfad);
      QCOMPARE(a.Status, 200);
      QCOMPARE(a.Inhalt, seite.Inhalt);
      QCOMPARE(a.Feld("ETag"), seite.ETag);
      QCOMPARE(a.Feld("Content-Type"), seite.Typ);
    }
    // A query string does not make another page.
    QCOMPARE(HttpGet(port, "/ergebnis?x=1").Status, 200);

    // A browser that already has the page sends its tag back. The current tag gets 304 with no
    // body, an outdated one gets the full page with 200.
    const std::string tag = seiten->Finde("/ergebnis")->ETag;
    const HttpAntwort nicht = HttpAnfrage(
        port, "GET /ergebnis HTTP/1.1\r\nHost: x\r\nIf-None-Match: " + tag + "\r\n\r\n");
    QCOMPARE(nicht.Status, 304);
    QVERIFY(nicht.Inhalt.empty());
    QCOMPARE(nicht.Feld("ETag"), tag);
    QCOMPARE(HttpAnfrage(port, "GET /ergebnis HTTP/1.1\r\nIf-None-Match: \"alt\"\r\n\r\n").Status,
             200);

    // HEAD must announce the length of the page that GET would deliver, yet send no body; the last
    // argument tells the reader not to expect one.
    const HttpAntwort kopf =
        HttpAnfrage(port, "HEAD /startliste HTTP/1.1\r\nHost: x\r\n\r\n", true);
    QCOMPARE(kopf.Status, 200);
    QCOMPARE(kopf.Feld("Content-Length"),
             std::to_string(seiten->Finde("/startliste")->Inhalt.size()));

    struct Fall {
      const char* Anfrage;
      int Status;
    };
    // Unknown targets give 404, other methods 405 and malformed request lines or another protocol
    // version 400. "OPTIONS *" gives 405 and not 404, so the method is judged before the target.
    const Fall faelle[] = {
        {"GET /gibtsnicht HTTP/1.1\r\n\r\n", 404},
        {"GET /pilot/99999 HTTP/1.1\r\n\r\n", 404},
        {"GET /../../etc/passwd HTTP/1.1\r\n\r\n", 404},
        {"GET http://x/ergebnis HTTP/1.1\r\n\r\n", 404},
        {"POST /ergebnis HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", 405},
        {"PUT / HTTP/1.1\r\n\r\n", 405},
        {"DELETE /stand HTTP/1.1\r\n\r\n", 405},
        {"OPTIONS * HTTP/1.1\r\n\r\n", 405},
        {"GET /\r\n\r\n", 400},
        {"GET / HTTP/2.0\r\n\r\n", 400},
        {"\r\n\r\n", 400},
    };
    for (const Fall& f : faelle) {
      const HttpAntwort a = HttpAnfrage(port, f.Anfrage);
      QVERIFY2(a.Status == f.Status, f.Anfrage);
      if (f.Status == 405) QCOMPARE(a.Feld("Allow"), std::string("GET, HEAD"));
    }

    // Request line and headers beyond 8 KB: 431, whether the end came or not.
    const std::string lang(9000, 'a');
    // The limit is 8 KB, that is 8192 bytes: a header of 9000 letters is over it, while the 7000
    // used further down stay below it together with the request line.
    QCOMPARE(HttpAnfrage(port, "GET / HTTP/1.1\r\nX-Lang: " + lang + "\r\n\r\n").Status, 431);
    {
      HttpVerbindung v(port);
      // The blank line that ends the headers is never sent. The server has to answer from the size
      // alone instead of waiting for the end, and then close the connection.
      QVERIFY(v.Senden("GET / HTTP/1.1\r\nX-Lang: " + lang));
      const HttpAntwort a = v.Lesen();
      QCOMPARE(a.Status, 431);
      QVERIFY(v.WirdGeschlossen(2000));
    }
    QCOMPARE(HttpAnfrage(port, "GET / HTTP/1.1\r\nX-Kurz: " + std::string(7000, 'a') + "\r\n\r\n")
                 .Status,
             200);

    // Two requests sent at once on one connection are answered in order.
    HttpVerbindung v(port);
    QVERIFY(v.Senden("GET /stand HTTP/1.1\r\n\r\nHEAD / HTTP/1.1\r\n\r\n"));
    const HttpAntwort erste = v.Lesen();
    QCOMPARE(erste.Inhalt, seiten->Finde("/stand")->Inhalt);
    // Read as a reply to HEAD: its Content-Length names a body that does not follow.
    const HttpAntwort zweite = v.Lesen(true);
    QCOMPARE(zweite.Status, 200);
    QVERIFY(zweite.Inhalt.empty());
    QVERIFY(s.Anfragen() > 0);
  }

  void neueSeitenGeltenAbDerUebergabe() {
    LiveServer s;
    s.SeitenSetzen(Seiten(1));
    QVERIFY(s.Starten(QHostAddress::LocalHost, 0, nullptr));
    QVERIFY(HttpGet(s.Port(), "/stand").Inhalt.find("\"version\":1") != std::string::npos);
    s.SeitenSetzen(Seiten(2));
    QVERIFY(HttpGet(s.Port(), "/stand").Inhalt.find("\"version\":2") != std::string::npos);
    // Without pages the server keeps running and answers, but even the start page is 404.
    s.SeitenSetzen(nullptr);
    QCOMPARE(HttpGet(s.Port(), "/").Status, 404);
  }

  void grenzenFuerVerbindungen() {
    LiveServer s;
    s.SeitenSetzen(Seiten());
    LiveGrenzen g;
    // Limits small enough to be reached quickly: three connections at once, each closed after 300
    // ms without traffic.
    g.Verbindungen = 3;
    g.LeerlaufMs = 300;
    QVERIFY(s.Starten(QHostAddress::LocalHost, 0, nullptr, g));
    const int port = s.Port();
    {
      HttpVerbindung a(port), b(port), c(port);
      // Each of them is served, so the server counts all three as open.
      for (HttpVerbindung* v : {&a, &b, &c}) {
        QVERIFY(v->Senden("GET /stand HTTP/1.1\r\n\r\n"));
        QCOMPARE(v->Lesen().Status, 200);
      }
      // HttpGet needs a connection of its own, the fourth, while a, b and c are still open.
      QCOMPARE(HttpGet(port, "/stand").Status, 503);
      // An idle connection is closed after the idle time and frees its place.
      QVERIFY(a.WirdGeschlossen(3000));
    }
    // The server may notice closed connections a little later, so the request is repeated until it
    // gets 200 or three seconds have passed.
    QTRY_COMPARE_WITH_TIMEOUT(HttpGet(port, "/stand").Status, 200, 3000);
    QCOMPARE(s.GeraeteLetzteMinute() >= 0, true);
  }

  void hundertGleichzeitig() {
    LiveServer s;
    const auto seiten = Seiten();
    s.SeitenSetzen(seiten);
    QVERIFY(s.Starten(QHostAddress::LocalHost, 0, nullptr));
    const int port = s.Port();
    const std::string erwartet = seiten->Finde("/ergebnis")->Inhalt;
    // Written by all the threads, hence atomic. The threads only count, because a failed QCOMPARE
    // merely returns from the function it stands in and would not end the test.
    std::atomic<int> gut{0}, schlecht{0};
    std::vector<std::thread> t;
    for (int i = 0; i < 100; ++i)
      t.emplace_back([&] {
        HttpVerbindung v(port);
        for (int k = 0; k < 10; ++k) {
          // A failed send ends this thread with one bad count, so its remaining requests are also
          // missing from the expected 1000.
          if (!v.Senden("GET /ergebnis HTTP/1.1\r\nHost: x\r\n\r\n")) {
            ++schlecht;
            return;
          }
          // The expression below selects one of the two counters and increments it, so each reply
          // counts exactly once: 100 threads with 10 requests give 1000.
          const HttpAntwort a = v.Lesen();
          (a.Status == 200 && a.Inhalt == erwartet ? gut : schlecht)++;
        }
      });
    // The threads use local variables by reference and must end before these are read or
    // destroyed. This thread is blocked meanwhile, so the server cannot depend on its event loop.
    for (auto& x : t)
      x.join();
    QCOMPARE(schlecht.load(), 0);
    QCOMPARE(gut.load(), 1000);
    // Devices are counted by address and not by connection: a hundred connections, one device.
    QTRY_COMPARE_WITH_TIMEOUT(s.GeraeteLetzteMinute(), 1, 3000); // all from 127.0.0.1
  }

  void belegterPortGibtDeutscheMeldung() {
    QTcpServer belegt;
    // Bound to the same address as the server below, so that the two really compete for the port.
    QVERIFY(belegt.listen(QHostAddress::AnyIPv4, 0));
    LiveServer s;
    QString fehler;
    QVERIFY(!s.Starten(QHostAddress::AnyIPv4, belegt.serverPort(), &fehler));
    QVERIFY2(fehler.contains(QStringLiteral("Port %1 ist schon belegt").arg(belegt.serverPort())),
             qPrintable(fehler));
    QVERIFY(!s.Laeuft());
  }

  void fensterSchaltetEinUndBautNachJederBerechnung() {
    TMainForm m;
    TLiveFenster* f = GetLiveFenster();
    QVERIFY(f);
    QVERIFY(m.LiveErgebnisseItem->isEnabled());
    QCOMPARE(m.LiveErgebnisseItem->text(), QStringLiteral("Live-Ergebnisse im Netz …"));
    QCOMPARE(f->PortSpinBox->value(), 8080);
    m.WettbewerbAufbauen(
        U(WettbewerbDatei(QStringLiteral("l.wtb"), QStringLiteral("Live-Cup"), 16, 3, true, 2)));
    QVERIFY2(!f->Server.Laeuft(), "opening a file never starts the server");
    m.LiveErgebnisseItem->trigger();
    QVERIFY(f->isVisible());
    QVERIFY(f->AushangAdresseBox->count() >= 1);

    // A port in use: the box stays off and the window names the port.
    QTcpServer belegt;
    QVERIFY(belegt.listen(QHostAddress::AnyIPv4, 0));
    f->PortSpinBox->setValue(belegt.serverPort());
    // Ticking the box tries to start the server. When that fails, the box must clear itself again
    // so that it shows the true state.
    f->AnCheckBox->setChecked(true);
    QVERIFY(!f->AnCheckBox->isChecked());
    QVERIFY(!f->Server.Laeuft());
    QVERIFY(f->MeldungLabel->text().contains(QString::number(belegt.serverPort())));
    // The port is released, and the next start uses a fresh one.
    belegt.close();

    const int port = FreierPort();
    f->PortSpinBox->setValue(port);
    // The port is stored as soon as it changes, before the server is switched on.
    QCOMPARE(L_REGIST_GetIntegerValue(u"LiveErgebnissePort", HKEY_CURRENT_USER), port);
    f->AnCheckBox->setChecked(true);
    QVERIFY(f->Server.Laeuft());
    QCOMPARE(static_cast<int>(f->Server.Port()), port);
    // The port cannot be changed while the server is using it; switching off unlocks the field
    // again.
    QVERIFY(!f->PortSpinBox->isEnabled());
    // Pages must be there right after switching on, without waiting for the next calculation.
    const HttpAntwort a = HttpGet(port, "/ergebnis");
    QCOMPARE(a.Status, 200);
    QVERIFY(a.Inhalt.find("Live-Cup") != std::string::npos);
    QVERIFY(HttpGet(port, "/team").Status == 200);
    // The status text follows with a delay. The requests just made count as one device.
    QTRY_VERIFY_WITH_TIMEOUT(!f->StatusLabel->isHidden() &&
                                 f->StatusLabel->text().contains(QStringLiteral("1 Gerät")),
                             5000);
    QVERIFY(f->StatusLabel->text().contains(QString::number(port)));
    Bild(f, QStringLiteral("live_fenster"));

    // Every recalculation hands over new pages.
    WettbewerbType* w = GetAktWettPtr();
    w->TeilnehmerRootPtr.begin()->Name.NachnameStr = u"Umbenannt";
    m.WettbewerbNeuBerechnen();
    // Asked for directly after the recalculation, without waiting: the new pages must have been
    // handed over by the time the call returns.
    QVERIFY(HttpGet(port, "/ergebnis").Inhalt.find("Umbenannt") != std::string::npos);

    // The notice goes through the preview as its own client.
    f->AushangButton->click();
    TPreviewForm* p = GetPreviewForm();
    QVERIFY(p && p->isVisible());
    QCOMPARE(p->AktClient, 5);
    // The address on the notice must carry the chosen port, otherwise readers would not reach the
    // server.
    QVERIFY(f->Aushang.Adresse.find(":" + std::to_string(port) + "/") != std::string::npos);
    const QString pdf = Pfad(QStringLiteral("dateien/aushang.pdf"));
    QVERIFY(p->SpeicherePdf(pdf));
    QVERIFY(QFile(pdf).size() > 1000);
    Bild(p, QStringLiteral("live_aushang_vorschau"));
    // The copy is made only when a folder for pictures is given; QFile::copy does not overwrite an
    // existing file.
    if (const QByteArray ordner = qgetenv("AVISCOR_BILDER"); !ordner.isEmpty())
      QFile::copy(pdf, QString::fromUtf8(ordner) + QStringLiteral("/live_aushang.pdf"));
    p->OkButton->click();

    f->AnCheckBox->setChecked(false);
    QVERIFY(!f->Server.Laeuft());
    QVERIFY(f->StatusLabel->isHidden());
    QVERIFY(f->PortSpinBox->isEnabled());
    // Status 0 stands for no reply at all: the port is closed, unlike the 404 of a running server
    // without pages.
    QCOMPARE(HttpGet(port, "/").Status, 0);
  }
};

AVISCOR_UI_TEST_MAIN(TestLiveServer)
#include "tst_liveserver.moc"
