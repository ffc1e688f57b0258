#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <atomic>
#include <unistd.h>

#include "../livehttp.h"
#include "foundation/codec.h"
#include "liveserver.h"
#include "model/datadef.h"
#include "model/wettbewerb.h"
#include "output/livepages.h"
#include "persistence/demowettbewerb.h"
#include "scoring/calcwertung.h"
#include "uitest.h"

using namespace uitest;

namespace {

// Appended to a page: after loading, it writes what a reader sees of the
// chosen elements (text and box) and whether the page is wider than the
// screen into an element the test reads from the browser's final document.
std::string MitPruefung(const std::string& Seite, const std::string& Auswahl,
                        std::uint64_t Version) {
  // Measured once the frame has its size, which it may get after loading.
  const std::string skript =
      "<script>function pruefen(){var e=document.documentElement;if(!e.clientWidth){"
      "setTimeout(pruefen,50);return}var r={v:" +
      std::to_string(Version) + ",b:e.clientWidth,h:innerHeight,sw:e.scrollWidth,z:[]};" + Auswahl +
      ".forEach(function(s){var x=document.querySelector(s);if(!x){r.z.push(null);return}"
      "var k=x.getBoundingClientRect();r.z.push({t:x.innerText,l:k.left,r:k.right,o:k.top,"
      "u:k.bottom})});var j=JSON.stringify(r);if(parent!==window){parent.postMessage(j,'*');"
      "return}var p=document.createElement('pre');p.id='pruefung';p.textContent=j;"
      "document.body.appendChild(p)}addEventListener('load',pruefen);</script>";
  std::string s = Seite;
  s.insert(s.rfind("</body>"), skript);
  return s;
}

std::string Punkte(double v) {
  std::string s = U16ToUtf8(L_STR_DoubleToStr(v, 1, 20, 0, 2));
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

} // namespace

class TestLiveBrowser : public QObject {
  Q_OBJECT

  QString chromium_;
  std::unique_ptr<WettbewerbType> w_;

  // The page inside a frame of exactly the phone's size: the browser keeps
  // its own window wider than a phone, so the frame is what sets the width.
  QString Rahmen(const QString& Url) {
    const QString datei = Pfad(QStringLiteral("rahmen.html"));
    Schreiben(datei, QStringLiteral(
                         "<!DOCTYPE html><html><body style=\"margin:0;overflow:hidden\"><iframe "
                         "src=\"%1\" style=\"border:0;width:390px;height:844px\">"
                         "</iframe><pre id=\"pruefung\" hidden></pre><script>"
                         "addEventListener('message',function(e){document."
                         "getElementById('pruefung').textContent=e.data})</script>"
                         "</body></html>")
                         .arg(Url)
                         .toUtf8());
    return QUrl::fromLocalFile(datei).toString();
  }

  // Rahmen: in the phone-sized frame; else the page itself, whose timers
  // run on the browser's virtual clock.
  QByteArray Dom(const QString& Url, int BudgetMs, bool ImRahmen = true,
                 const QString& Bildname = QString()) {
    QStringList a = {QStringLiteral("--headless"),
                     QStringLiteral("--disable-gpu"),
                     QStringLiteral("--disable-quic"),
                     QStringLiteral("--no-first-run"),
                     QStringLiteral("--disable-background-networking"),
                     QStringLiteral("--disable-component-update"),
                     QStringLiteral("--disable-sync"),
                     QStringLiteral("--user-data-dir=") + Pfad(QStringLiteral("chromium")),
                     QStringLiteral("--window-size=390,844"),
                     QStringLiteral("--virtual-time-budget=%1").arg(BudgetMs)};
    // The sandbox refuses to start as root, and only there is it left out.
    if (::geteuid() == 0) a << QStringLiteral("--no-sandbox");
    const QByteArray bilder = qgetenv("AVISCOR_BILDER");
    if (!bilder.isEmpty() && !Bildname.isEmpty()) {
      QProcess bild;
      bild.start(chromium_, QStringList(a)
                                << QStringLiteral("--screenshot=") + QString::fromUtf8(bilder) +
                                       QStringLiteral("/") + Bildname + QStringLiteral(".png")
                                << (ImRahmen ? Rahmen(Url) : Url));
      bild.waitForFinished(60000);
    }
    QProcess p;
    p.start(chromium_, a << QStringLiteral("--dump-dom") << (ImRahmen ? Rahmen(Url) : Url));
    if (!p.waitForFinished(90000)) {
      p.kill();
      p.waitForFinished();
    }
    return p.readAllStandardOutput();
  }

  static QJsonObject Pruefung(const QByteArray& Dom) {
    const qsizetype id = Dom.indexOf("<pre id=\"pruefung\"");
    const qsizetype a = Dom.indexOf('>', id) + 1;
    const qsizetype e = Dom.indexOf("</pre>", a);
    if (id < 0 || e < 0) return {};
    QByteArray j = Dom.mid(a, e - a);
    j.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
    return QJsonDocument::fromJson(j).object();
  }

  // Every chosen element is there, inside the screen's width and within its
  // first height, and nothing makes the page scroll sideways.
  static void AufDemSchirm(const QJsonObject& r, const QStringList& Texte) {
    QVERIFY2(!r.isEmpty(), "the page's check did not run");
    QVERIFY2(r[QStringLiteral("sw")].toDouble() <= r[QStringLiteral("b")].toDouble(),
             "the page scrolls sideways");
    const QJsonArray z = r[QStringLiteral("z")].toArray();
    QCOMPARE(z.size(), Texte.size());
    for (int i = 0; i < z.size(); ++i) {
      const QJsonObject e = z[i].toObject();
      QVERIFY2(!e.isEmpty(), qPrintable(Texte[i]));
      QVERIFY2(e[QStringLiteral("t")].toString().contains(Texte[i]),
               qPrintable(e[QStringLiteral("t")].toString() + " / " + Texte[i]));
      QVERIFY(e[QStringLiteral("l")].toDouble() >= 0);
      QVERIFY(e[QStringLiteral("r")].toDouble() <= r[QStringLiteral("b")].toDouble());
      QVERIFY(e[QStringLiteral("u")].toDouble() <= r[QStringLiteral("h")].toDouble());
    }
  }

private slots:
  void initTestCase() {
    chromium_ = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium_.isEmpty()) QSKIP("chromium is not installed");
    DemoOptionen o;
    o.Piloten = 40;
    o.Vorrunden = 4;
    o.Mannschaften = 4;
    o.Wertungen = true;
    o.Seed = 9;
    w_ = DemoWettbewerb(o);
    QVERIFY(w_);
    // The longest names a field brings still fit a phone held upright.
    for (TeilnehmerType& t : w_->TeilnehmerRootPtr) {
      t.Name.NachnameStr = u"Müller-Lüdenscheidt-Oberhausen";
      t.Name.VornameStr = u"Maximilian-Alexander";
      t.Verein = u"Modellsegelfluggemeinschaft Hochsauerland-Oberberg e.V.";
      break;
    }
    w_->CalcWertung = true;
    TCalcWertungForm::CalcWertung(w_.get());
  }

  void platzNameUndGesamtOhneSeitlichesBlaettern() {
    const auto seiten = LiveSeitenBauen(w_.get(), {1, u"11:00:00"});
    const TeilnehmerType& erster = *w_->TeilnehmerPlatzRootPtr.begin()->TeilnehmerPtr;
    const std::string pilot = LivePilotPfad(*w_, erster);
    const std::string name = U16ToUtf8(TDataDefForm::CnvNameTypToNameStr(&erster.Name, true));
    auto neu = std::make_shared<LiveSeiten>(*seiten);
    neu->Seiten["/ergebnis"].Inhalt = MitPruefung(
        seiten->Finde("/ergebnis")->Inhalt,
        "['tbody tr td:nth-child(1)','tbody tr td:nth-child(2)','tbody tr td:nth-child(3)']", 1);
    neu->Seiten["/startliste"].Inhalt =
        MitPruefung(seiten->Finde("/startliste")->Inhalt,
                    "['section tbody tr td:nth-child(1)','section tbody tr "
                    "td:nth-child(2)','section tbody tr td:nth-child(3)','section tbody tr "
                    "td:nth-child(4)']",
                    1);
    neu->Seiten[pilot].Inhalt =
        MitPruefung(seiten->Finde(pilot)->Inhalt, "['h1','p.gross','tbody tr td:nth-child(4)']", 1);

    LiveServer s;
    s.SeitenSetzen(neu);
    QVERIFY(s.Starten(QHostAddress::LocalHost, 0, nullptr));
    // The page as the server hands it out, shown from a file inside the frame:
    // a frame from another origin would not run on the browser's clock.
    auto seite = [&](const std::string& Weg) {
      const HttpAntwort a = HttpGet(s.Port(), Weg);
      const QString datei = Pfad(QStringLiteral("seite.html"));
      Schreiben(datei, QByteArray::fromStdString(a.Inhalt));
      return QUrl::fromLocalFile(datei).toString();
    };

    const QString platz =
        QString::number(erster.PlatzNrFlyOff ? erster.PlatzNrFlyOff : erster.PlatzNr);
    const QString gesamt = QString::fromStdString(Punkte(erster.Punkte));
    AufDemSchirm(Pruefung(Dom(seite("/ergebnis"), 3000, true, QStringLiteral("live_ergebnis"))),
                 {platz, QString::fromStdString(name), gesamt});

    // The first slot of the round being flown.
    const QJsonObject start =
        Pruefung(Dom(seite("/startliste"), 3000, true, QStringLiteral("live_startliste")));
    AufDemSchirm(start, {QStringLiteral("1"), QString(), QString(), QString()});

    AufDemSchirm(Pruefung(Dom(seite(pilot), 3000, true, QStringLiteral("live_pilot"))),
                 {QString::fromStdString(name), QStringLiteral("Platz ") + platz + " · " + gesamt,
                  QString()});
  }

  void geaenderteWertungErscheintVonSelbst() {
    const auto vorher = LiveSeitenBauen(w_.get(), {1, u"11:00:00"});
    // A penalty on the leader's first flight changes his total.
    TeilnehmerType& t = *w_->TeilnehmerPlatzRootPtr.begin()->TeilnehmerPtr;
    for (WertungType& r : w_->WertungRootPtr)
      if (r.EdvNr == t.EdvNr && r.DurchgangNr == 1 && r.ReflyOrder == 0) {
        r.Strafpunkte = 123;
        break;
      }
    w_->CalcWertung = true;
    TCalcWertungForm::CalcWertung(w_.get());
    const std::string neuGesamt = Punkte(t.Punkte);
    const auto nachher = LiveSeitenBauen(w_.get(), {2, u"11:00:20"});
    QVERIFY(vorher->Finde("/ergebnis")->Inhalt.find(">" + neuGesamt) == std::string::npos);

    auto eins = std::make_shared<LiveSeiten>(*vorher);
    eins->Seiten["/ergebnis"].Inhalt =
        MitPruefung(vorher->Finde("/ergebnis")->Inhalt, "['body']", 1);
    auto zwei = std::make_shared<LiveSeiten>(*nachher);
    zwei->Seiten["/ergebnis"].Inhalt =
        MitPruefung(nachher->Finde("/ergebnis")->Inhalt, "['body']", 2);

    LiveServer s;
    s.SeitenSetzen(eins);
    // The change is made the moment the browser has the old page.
    std::atomic<bool> getauscht{false};
    s.NachAntwort = [&](const std::string& Pfad) {
      if (Pfad == "/ergebnis" && !getauscht.exchange(true)) s.SeitenSetzen(zwei);
    };
    QVERIFY(s.Starten(QHostAddress::LocalHost, 0, nullptr));
    const QByteArray dom =
        Dom(QStringLiteral("http://127.0.0.1:%1/ergebnis").arg(s.Port()), 15000, false);
    const QJsonObject r = Pruefung(dom);
    QCOMPARE(r[QStringLiteral("v")].toInt(), 2);
    QVERIFY2(dom.contains(QByteArray::fromStdString(">" + neuGesamt)), dom.left(300).constData());
  }
};

AVISCOR_UI_TEST_MAIN(TestLiveBrowser)
#include "tst_livebrowser.moc"
