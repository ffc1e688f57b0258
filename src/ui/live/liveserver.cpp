#include "liveserver.h"

#include <QElapsedTimer>
#include <QHash>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <unordered_map>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr qint64 MINUTE_MS = 60000;

const char* const SICHERHEIT =
    "Cache-Control: no-cache\r\n"
    "X-Content-Type-Options: nosniff\r\n"
    "Referrer-Policy: no-referrer\r\n"
    "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'; "
    "script-src 'unsafe-inline'; connect-src 'self'; img-src 'self' data:; base-uri 'none'; "
    "form-action 'none'\r\n";

const char* Grund(int Status) {
  switch (Status) {
  case 200:
    return "OK";
  case 304:
    return "Not Modified";
  case 400:
    return "Bad Request";
  case 404:
    return "Not Found";
  case 405:
    return "Method Not Allowed";
  case 431:
    return "Request Header Fields Too Large";
  case 503:
    return "Service Unavailable";
  default:
    return "Error";
  }
}

QByteArray Fehlerseite(int Status, const char* Text) {
  return QByteArray("<!DOCTYPE html><html lang=\"de\"><head><meta charset=\"utf-8\">"
                    "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
                    "<title>") +
         QByteArray::number(Status) + "</title></head><body><p>" + Text +
         "</p><p><a href=\"/\">Zur Übersicht</a></p></body></html>";
}

bool PasstETag(const QByteArray& Wunsch, const std::string& ETag) {
  for (QByteArray t : Wunsch.split(',')) {
    t = t.trimmed();
    if (t == "*") return true;
    if (t.startsWith("W/")) t = t.mid(2);
    if (t.size() == static_cast<qsizetype>(ETag.size()) &&
        ETag.compare(0, ETag.size(), t.constData(), t.size()) == 0)
      return true;
  }
  return false;
}

} // namespace

// Takes the connections and hands each to the serving thread of its device,
// so one device is always counted by the same thread.
class LiveAnnahme : public QTcpServer {
public:
  LiveAnnahme(std::vector<LiveArbeiter*> Arbeiter, QObject* Parent)
      : QTcpServer(Parent), arbeiter_(std::move(Arbeiter)) {}

protected:
  void incomingConnection(qintptr Fd) override;

private:
  std::vector<LiveArbeiter*> arbeiter_;
};

class LiveArbeiter : public QObject {
public:
  LiveArbeiter(LiveServer& Server, const LiveGrenzen& Grenzen) : s_(Server), g_(Grenzen) {}

  std::atomic<int> Geraete{0};

  void Start() {
    uhr_.start();
    sweep_ = new QTimer(this);
    sweep_->setInterval(std::clamp(g_.LeerlaufMs / 4, 50, 1000));
    connect(sweep_, &QTimer::timeout, this, [this] { Aufraeumen(); });
    sweep_->start();
  }

  void Uebernehmen(qintptr Fd) {
    if (beendet_) {
      ::close(static_cast<int>(Fd));
      return;
    }
    auto* sock = new QTcpSocket(this);
    if (!sock->setSocketDescriptor(Fd)) {
      delete sock;
      ::close(static_cast<int>(Fd));
      return;
    }
    if (s_.offen_.fetch_add(1) >= g_.Verbindungen) {
      s_.offen_.fetch_sub(1);
      // Over the cap: a short answer instead of a connection that hangs.
      sock->write(Kopf(503, "text/plain; charset=utf-8", 0, nullptr, true));
      sock->disconnectFromHost();
      connect(sock, &QTcpSocket::disconnected, sock, &QObject::deleteLater);
      return;
    }
    Verbindung& v = verb_[sock];
    v.Zuletzt = uhr_.elapsed();
    v.Geraet = sock->peerAddress().toString();
    connect(sock, &QTcpSocket::readyRead, this, [this, sock] { Lesen(sock); });
    connect(sock, &QTcpSocket::disconnected, this, [this, sock] {
      if (verb_.erase(sock)) s_.offen_.fetch_sub(1);
      sock->deleteLater();
    });
  }

  void Ende() {
    beendet_ = true;
    if (sweep_) sweep_->stop();
    for (auto& [sock, v] : verb_) {
      sock->disconnect(this);
      sock->abort();
      delete sock;
      s_.offen_.fetch_sub(1);
    }
    verb_.clear();
    Geraete.store(0);
  }

private:
  struct Verbindung {
    QByteArray Puffer;
    qint64 Zuletzt = 0;
    int Anfragen = 0;
    bool Schliessen = false;
    QString Geraet;
  };

  QByteArray Kopf(int Status, const char* Typ, qsizetype Laenge, const std::string* ETag,
                  bool Schliessen) const {
    QByteArray k;
    k.reserve(512);
    k += "HTTP/1.1 ";
    k += QByteArray::number(Status);
    k += ' ';
    k += Grund(Status);
    k += "\r\n";
    if (Typ) {
      k += "Content-Type: ";
      k += Typ;
      k += "\r\n";
    }
    k += "Content-Length: ";
    k += QByteArray::number(Laenge);
    k += "\r\n";
    if (ETag) {
      k += "ETag: ";
      k += QByteArray::fromStdString(*ETag);
      k += "\r\n";
    }
    if (Status == 405) k += "Allow: GET, HEAD\r\n";
    k += SICHERHEIT;
    k += Schliessen ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    return k;
  }

  void Fehler(QTcpSocket* Sock, Verbindung& V, int Status, const char* Text, bool Kopflos,
              bool Schliessen) {
    const QByteArray body = Fehlerseite(Status, Text);
    Sock->write(Kopf(Status, "text/html; charset=utf-8", body.size(), nullptr, Schliessen));
    if (!Kopflos) Sock->write(body);
    if (Schliessen) V.Schliessen = true;
  }

  void Lesen(QTcpSocket* Sock) {
    auto it = verb_.find(Sock);
    if (it == verb_.end()) return;
    Verbindung& v = it->second;
    if (v.Schliessen) {
      Sock->readAll();
      return;
    }
    v.Zuletzt = uhr_.elapsed();
    v.Puffer += Sock->readAll();
    // Requests sent one after the other on the connection are answered in order.
    while (!v.Schliessen) {
      const qsizetype ende = v.Puffer.indexOf("\r\n\r\n");
      if (ende < 0) {
        if (v.Puffer.size() > g_.KopfBytes) Fehler(Sock, v, 431, "Anfrage zu groß.", false, true);
        break;
      }
      if (ende + 4 > g_.KopfBytes) {
        Fehler(Sock, v, 431, "Anfrage zu groß.", false, true);
        break;
      }
      const QByteArray anfrage = v.Puffer.left(ende);
      v.Puffer.remove(0, ende + 4);
      Beantworten(Sock, v, anfrage);
    }
    if (v.Schliessen) {
      v.Puffer.clear();
      Sock->disconnectFromHost();
    }
  }

  void Beantworten(QTcpSocket* Sock, Verbindung& V, const QByteArray& Anfrage) {
    s_.anfragen_.fetch_add(1, std::memory_order_relaxed);
    geraete_.insert(V.Geraet, uhr_.elapsed());
    const QList<QByteArray> zeilen = Anfrage.split('\n');
    const QList<QByteArray> teile = zeilen.value(0).trimmed().split(' ');
    if (teile.size() != 3 || !teile[2].startsWith("HTTP/1.") || teile[1].isEmpty()) {
      Fehler(Sock, V, 400, "Ungültige Anfrage.", false, true);
      return;
    }
    const QByteArray& methode = teile[0];
    const bool kopf = methode == "HEAD";
    bool schliessen = teile[2] == "HTTP/1.0";
    bool mitInhalt = false;
    QByteArray wunschTag;
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
      const QByteArray z = zeilen[i].trimmed();
      const qsizetype p = z.indexOf(':');
      if (p <= 0) continue;
      const QByteArray name = z.left(p).trimmed().toLower();
      const QByteArray wert = z.mid(p + 1).trimmed();
      if (name == "connection") {
        const QByteArray w = wert.toLower();
        if (w.contains("close")) schliessen = true;
        if (w.contains("keep-alive")) schliessen = false;
      } else if (name == "if-none-match") {
        wunschTag = wert;
      } else if (name == "content-length") {
        if (wert != "0") mitInhalt = true;
      } else if (name == "transfer-encoding") {
        mitInhalt = true;
      }
    }
    // A body is never read: the connection ends after the answer so that
    // its bytes cannot pass for the next request.
    if (mitInhalt) schliessen = true;
    ++V.Anfragen;
    if (g_.AnfragenJeVerbindung > 0 && V.Anfragen >= g_.AnfragenJeVerbindung) schliessen = true;

    QByteArray ziel = teile[1];
    std::string pfad;
    if (methode != "GET" && !kopf) {
      Fehler(Sock, V, 405, "Nur Lesen ist erlaubt.", false, schliessen);
    } else {
      const qsizetype frage = ziel.indexOf('?');
      if (frage >= 0) ziel.truncate(frage);
      pfad = ziel.toStdString();
      std::shared_ptr<const LiveSeiten> seiten = s_.Seiten();
      const LiveAntwort* a = seiten ? seiten->Finde(pfad) : nullptr;
      if (!a) {
        Fehler(Sock, V, 404, "Diese Seite gibt es nicht.", kopf, schliessen);
      } else if (!wunschTag.isEmpty() && PasstETag(wunschTag, a->ETag)) {
        Sock->write(Kopf(304, nullptr, 0, &a->ETag, schliessen));
      } else {
        Sock->write(Kopf(200, a->Typ.c_str(), static_cast<qsizetype>(a->Inhalt.size()), &a->ETag,
                         schliessen));
        if (!kopf) Sock->write(a->Inhalt.data(), static_cast<qint64>(a->Inhalt.size()));
      }
    }
    if (schliessen) V.Schliessen = true;
    if (s_.NachAntwort) s_.NachAntwort(pfad);
  }

  void Aufraeumen() {
    const qint64 jetzt = uhr_.elapsed();
    std::vector<QTcpSocket*> alt;
    for (auto& [sock, v] : verb_)
      if (jetzt - v.Zuletzt > g_.LeerlaufMs) alt.push_back(sock);
    for (QTcpSocket* sock : alt)
      sock->abort(); // emits disconnected, which forgets the connection
    for (auto it = geraete_.begin(); it != geraete_.end();)
      it = jetzt - it.value() > MINUTE_MS ? geraete_.erase(it) : std::next(it);
    Geraete.store(static_cast<int>(geraete_.size()));
  }

  LiveServer& s_;
  LiveGrenzen g_;
  QTimer* sweep_ = nullptr;
  bool beendet_ = false;
  QElapsedTimer uhr_;
  std::unordered_map<QTcpSocket*, Verbindung> verb_;
  QHash<QString, qint64> geraete_;
};

void LiveAnnahme::incomingConnection(qintptr Fd) {
  // The device's address picks the thread.
  sockaddr_storage a{};
  socklen_t l = sizeof a;
  std::size_t h = 0;
  if (::getpeername(static_cast<int>(Fd), reinterpret_cast<sockaddr*>(&a), &l) == 0) {
    if (a.ss_family == AF_INET)
      h = reinterpret_cast<const sockaddr_in&>(a).sin_addr.s_addr;
    else if (a.ss_family == AF_INET6)
      for (const unsigned char b : reinterpret_cast<const sockaddr_in6&>(a).sin6_addr.s6_addr)
        h = h * 31 + b;
  }
  LiveArbeiter* w = arbeiter_[h % arbeiter_.size()];
  QMetaObject::invokeMethod(
      w, [w, Fd] { w->Uebernehmen(Fd); }, Qt::QueuedConnection);
}

LiveServer::LiveServer() = default;

LiveServer::~LiveServer() {
  Stoppen();
}

int LiveServer::GeraeteLetzteMinute() const {
  int n = 0;
  for (const auto& a : arbeiter_)
    n += a->Geraete.load();
  return n;
}

bool LiveServer::Starten(const QHostAddress& Adresse, quint16 Port, QString* Fehler,
                         const LiveGrenzen& Grenzen) {
  Stoppen();
  // A few threads share the phones; each keeps its own connections and only
  // reads the pages handed over.
  const int anzahl =
      Grenzen.Threads > 0 ? Grenzen.Threads : std::clamp(QThread::idealThreadCount() / 4, 1, 4);
  std::vector<LiveArbeiter*> roh;
  for (int i = 0; i < anzahl; ++i) {
    auto t = std::make_unique<QThread>();
    t->setObjectName(QStringLiteral("Live-Ergebnisse %1").arg(i + 1));
    auto a = std::make_unique<LiveArbeiter>(*this, Grenzen);
    a->moveToThread(t.get());
    t->start();
    LiveArbeiter* w = a.get();
    QMetaObject::invokeMethod(
        w, [w] { w->Start(); }, Qt::BlockingQueuedConnection);
    roh.push_back(w);
    threads_.push_back(std::move(t));
    arbeiter_.push_back(std::move(a));
  }
  bool ok = false;
  quint16 port = 0;
  LiveArbeiter* erster = roh.front();
  QMetaObject::invokeMethod(
      erster,
      [&] {
        annahme_ = new LiveAnnahme(roh, erster);
        annahme_->setMaxPendingConnections(256);
        ok = annahme_->listen(Adresse, Port);
        if (ok) {
          port = annahme_->serverPort();
          return;
        }
        if (Fehler) {
          const bool belegt = annahme_->serverError() == QAbstractSocket::AddressInUseError;
          *Fehler = belegt ? QStringLiteral("Der Port %1 ist schon belegt (ein anderes Programm "
                                            "oder ein zweiter Server nutzt ihn). Bitte einen "
                                            "anderen Port wählen.")
                                 .arg(Port)
                           : QStringLiteral("Der Server kann an %1, Port %2 nicht starten: %3")
                                 .arg(Adresse.toString())
                                 .arg(Port)
                                 .arg(annahme_->errorString());
        }
        delete annahme_;
        annahme_ = nullptr;
      },
      Qt::BlockingQueuedConnection);
  if (!ok) {
    Stoppen();
    return false;
  }
  port_ = port;
  laeuft_ = true;
  return true;
}

void LiveServer::Stoppen() {
  if (threads_.empty()) return;
  if (annahme_) {
    LiveAnnahme* a = annahme_;
    QMetaObject::invokeMethod(
        arbeiter_.front().get(), [a] { delete a; }, Qt::BlockingQueuedConnection);
    annahme_ = nullptr;
  }
  // Connections handed over before the listener closed are taken and ended
  // in order with the rest.
  for (const auto& a : arbeiter_) {
    LiveArbeiter* w = a.get();
    QMetaObject::invokeMethod(
        w, [w] { w->Ende(); }, Qt::BlockingQueuedConnection);
  }
  for (const auto& t : threads_) {
    t->quit();
    t->wait();
  }
  // The threads have ended: nothing runs on the workers any more.
  arbeiter_.clear();
  threads_.clear();
  laeuft_ = false;
  port_ = 0;
}

void LiveServer::SeitenSetzen(std::shared_ptr<const LiveSeiten> Seiten) {
  std::lock_guard<std::mutex> l(seitenMutex_);
  seiten_ = std::move(Seiten);
}

std::shared_ptr<const LiveSeiten> LiveServer::Seiten() const {
  std::lock_guard<std::mutex> l(seitenMutex_);
  return seiten_;
}

QStringList LiveAdressen() {
  QStringList netz, lokal;
  for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
    const auto f = i.flags();
    if (!(f & QNetworkInterface::IsUp) || !(f & QNetworkInterface::IsRunning)) continue;
    for (const QNetworkAddressEntry& e : i.addressEntries()) {
      const QHostAddress a = e.ip();
      if (a.protocol() != QAbstractSocket::IPv4Protocol) continue;
      (a.isLoopback() ? lokal : netz) << a.toString();
    }
  }
  netz.removeDuplicates();
  lokal.removeDuplicates();
  return netz + lokal;
}
