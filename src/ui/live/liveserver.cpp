/*
 * Serves the built pages over HTTP from a few worker threads. The listener lives on the first
 * worker's thread and passes each accepted descriptor, chosen by the device's address, to one
 * worker, which reads the requests, answers them from the page set of the moment and ends idle
 * connections. Starten sets up threads and workers before the listener; Stoppen closes the
 * listener, then the connections, then the threads. A worker's connection table is touched on its
 * own thread alone, so it has no lock; the threads share the atomic counters and the page pointer
 * behind seitenMutex_.
 */
#include "liveserver.h"

#include "output/liveanfrage.h"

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

} // namespace

// Takes the connections and hands each to the serving thread of its device,
// so one device is always counted by the same thread.
class LiveAnnahme : public QTcpServer {
public:
  // The workers belong to LiveServer and must outlive the listener; Stoppen therefore deletes the
  // listener first.
  LiveAnnahme(std::vector<LiveArbeiter*> Arbeiter, QObject* Parent)
      : QTcpServer(Parent), arbeiter_(std::move(Arbeiter)) {}

protected:
  void incomingConnection(qintptr Fd) override;

private:
  std::vector<LiveArbeiter*> arbeiter_;
};

// Serves the connections of its devices. After moveToThread its methods are reached through
// invokeMethod or its own signals, so they run one after the other on the serving thread.
class LiveArbeiter : public QObject {
public:
  LiveArbeiter(LiveServer& Server, const LiveGrenzen& Grenzen) : s_(Server), g_(Grenzen) {}

  // Atomic because GeraeteLetzteMinute reads it from another thread. Aufraeumen writes it, so a
  // new phone shows up with the next sweep.
  std::atomic<int> Geraete{0};

  void Start() {
    uhr_.start();
    // Made and started here and not in the constructor, because a QTimer can only be started on
    // the thread it lives on.
    sweep_ = new QTimer(this);
    // A quarter of the idle limit, held between 50 and 1000 ms: 15000 / 4 = 3750 becomes 1000, 100
    // / 4 = 25 becomes 50. An idle connection outlives its limit by about one interval at most.
    sweep_->setInterval(std::clamp(g_.LeerlaufMs / 4, 50, 1000));
    connect(sweep_, &QTimer::timeout, this, [this] { Aufraeumen(); });
    sweep_->start();
  }

  void Uebernehmen(qintptr Fd) {
    // No socket object owns the descriptor yet, so it has to be closed by hand.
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
    // The place is taken before it is checked, so two threads cannot both get the last one. With a
    // limit of 512 the 513th connection reads 512 here and gives its place back.
    if (s_.offen_.fetch_add(1) >= g_.Verbindungen) {
      s_.offen_.fetch_sub(1);
      // Over the cap: a short answer instead of a connection that hangs.
      Senden(sock, LiveFehlerAntwort(503));
      sock->disconnectFromHost();
      // A refused socket never enters verb_: its place is already given back and its request is
      // not read.
      connect(sock, &QTcpSocket::disconnected, sock, &QObject::deleteLater);
      return;
    }
    // An answer's last segment goes out at once instead of waiting for the
    // phone's acknowledgement of the one before (some 40 ms each time).
    sock->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // References to map elements stay valid when the map grows, but not when the element itself is
    // erased; Lesen relies on this.
    Verbindung& v = verb_[sock];
    v.Zuletzt = uhr_.elapsed();
    // The address alone stands for the device, so several connections of one phone count once.
    v.Geraet = sock->peerAddress().toString();
    connect(sock, &QTcpSocket::readyRead, this, [this, sock] { Lesen(sock); });
    // A phone still fetching a long page on a slow network is not idle.
    connect(sock, &QTcpSocket::bytesWritten, this, [this, sock] {
      if (const auto it = verb_.find(sock); it != verb_.end()) it->second.Zuletzt = uhr_.elapsed();
    });
    // erase returns 1 just the first time, so the place is given back once. The socket is emitting
    // this signal and may only be deleted later.
    connect(sock, &QTcpSocket::disconnected, this, [this, sock] {
      if (verb_.erase(sock)) s_.offen_.fetch_sub(1);
      sock->deleteLater();
    });
  }

  void Ende() {
    beendet_ = true;
    if (sweep_) sweep_->stop();
    for (auto& [sock, v] : verb_) {
      // Cut off before abort: the disconnected handler would otherwise erase from verb_ in the
      // middle of this loop, and the place would be given back twice.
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
    // Bytes received that do not yet make up a complete request.
    QByteArray Puffer;
    qint64 Zuletzt = 0;
    int Anfragen = 0;
    // Once set, no further request on this connection is answered.
    bool Schliessen = false;
    QString Geraet;
  };

  // The writes go into the socket's own buffer, so a slow phone does not hold up the thread.
  static void Senden(QTcpSocket* Sock, const LiveAntwortTeile& A) {
    Sock->write(A.Kopf.data(), static_cast<qint64>(A.Kopf.size()));
    if (!A.Inhalt.empty()) Sock->write(A.Inhalt.data(), static_cast<qint64>(A.Inhalt.size()));
  }

  // Marks the connection only; Lesen leaves its loop and does the closing.
  static void Zu431(QTcpSocket* Sock, Verbindung& V) {
    Senden(Sock, LiveFehlerAntwort(431));
    V.Schliessen = true;
  }

  void Lesen(QTcpSocket* Sock) {
    auto it = verb_.find(Sock);
    if (it == verb_.end()) return;
    Verbindung& v = it->second;
    // Bytes that arrive after the decision to close are read and dropped.
    if (v.Schliessen) {
      Sock->readAll();
      return;
    }
    v.Zuletzt = uhr_.elapsed();
    v.Puffer += Sock->readAll();
    // Requests sent one after the other on the connection are answered in order.
    while (!v.Schliessen) {
      // A request ends at its blank line. Without one the rest waits in Puffer for the next
      // readyRead, unless it is already over the limit.
      const qsizetype ende = v.Puffer.indexOf("\r\n\r\n");
      if (ende < 0) {
        if (v.Puffer.size() > static_cast<qsizetype>(g_.KopfBytes)) Zu431(Sock, v);
        break;
      }
      // The blank line counts too: with a limit of 8192 an end found at 8188 just fits, one at
      // 8189 gives 431.
      if (ende + 4 > static_cast<qsizetype>(g_.KopfBytes)) {
        Zu431(Sock, v);
        break;
      }
      const QByteArray anfrage = v.Puffer.left(ende);
      v.Puffer.remove(0, ende + 4);
      Beantworten(Sock, v, anfrage);
    }
    // disconnectFromHost still sends what is buffered. It can also end the connection at once and
    // so erase v, which is why it comes last.
    if (v.Schliessen) {
      v.Puffer.clear();
      Sock->disconnectFromHost();
    }
  }

  void Beantworten(QTcpSocket* Sock, Verbindung& V, const QByteArray& Anfrage) {
    s_.anfragen_.fetch_add(1, std::memory_order_relaxed);
    // Overwrites the device's earlier time, so the table holds one entry for each device.
    geraete_.insert(V.Geraet, uhr_.elapsed());
    LiveAnfrage a = LiveAnfrageLesen(
        std::string_view(Anfrage.constData(), static_cast<std::size_t>(Anfrage.size())));
    ++V.Anfragen;
    // Decided before the answer is built, so that LiveAntworten knows of it. With a limit of 3 the
    // third answer is the last.
    if (g_.AnfragenJeVerbindung > 0 && V.Anfragen >= g_.AnfragenJeVerbindung) a.Schliessen = true;
    // The pages are held while their bytes are written.
    const std::shared_ptr<const LiveSeiten> seiten = s_.Seiten();
    Senden(Sock, LiveAntworten(seiten.get(), a));
    if (a.Schliessen) V.Schliessen = true;
    if (s_.NachAntwort) s_.NachAntwort(a.Pfad);
  }

  void Aufraeumen() {
    const qint64 jetzt = uhr_.elapsed();
    // Collected first, because abort erases the connection from verb_ and would break a loop
    // running over it.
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

// Runs on the listener's thread. If the peer's address cannot be read, h stays 0 and the first
// worker takes the connection.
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
  // Queued, so that the socket is created on the thread that will serve it.
  QMetaObject::invokeMethod(
      w, [w, Fd] { w->Uebernehmen(Fd); }, Qt::QueuedConnection);
}

LiveServer::LiveServer() = default;

LiveServer::~LiveServer() {
  Stoppen();
}

// A device is counted by one worker, so the sum holds no device twice.
int LiveServer::GeraeteLetzteMinute() const {
  int n = 0;
  for (const auto& a : arbeiter_)
    n += a->Geraete.load();
  return n;
}

// Must be called from outside the serving threads, as must Stoppen: the blocking calls would wait
// for their own thread. A server already running is stopped first.
bool LiveServer::Starten(const QHostAddress& Adresse, quint16 Port, QString* Fehler,
                         const LiveGrenzen& Grenzen) {
  Stoppen();
  // A few threads share the phones; each keeps its own connections and only
  // reads the pages handed over.
  const int anzahl =
      Grenzen.Threads > 0 ? Grenzen.Threads : std::clamp(QThread::idealThreadCount() / 4, 1, 4);
  std::vector<LiveArbeiter*> roh;
  // Without a fixed number, a quarter of the cores serves, from 1 to 4: 12 cores give 3 threads, 2
  // cores give 1, 32 cores give 4.
  for (int i = 0; i < anzahl; ++i) {
    auto t = std::make_unique<QThread>();
    t->setObjectName(QStringLiteral("Live-Ergebnisse %1").arg(i + 1));
    auto a = std::make_unique<LiveArbeiter>(*this, Grenzen);
    a->moveToThread(t.get());
    t->start();
    LiveArbeiter* w = a.get();
    // Waits until the clock and the sweep timer run, before a connection can arrive.
    QMetaObject::invokeMethod(
        w, [w] { w->Start(); }, Qt::BlockingQueuedConnection);
    roh.push_back(w);
    threads_.push_back(std::move(t));
    arbeiter_.push_back(std::move(a));
  }
  bool ok = false;
  quint16 port = 0;
  LiveArbeiter* erster = roh.front();
  // A listener has to be created on the thread whose event loop serves it. The call blocks, so the
  // local variables may be captured by reference.
  QMetaObject::invokeMethod(
      erster,
      [&] {
        annahme_ = new LiveAnnahme(roh, erster);
        annahme_->setMaxPendingConnections(256);
        ok = annahme_->listen(Adresse, Port);
        if (ok) {
          // For port 0 this is the free port the system picked.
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
    // Ends the threads already started; annahme_ is null by now.
    Stoppen();
    return false;
  }
  port_ = port;
  laeuft_ = true;
  return true;
}

void LiveServer::Stoppen() {
  // Makes a second call harmless, such as the destructor's after a normal stop.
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

// Requests being answered keep the old set through their own pointer; the last holder frees it.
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
      // The window has the server listen on IPv4 alone, so other addresses would lead nowhere.
      if (a.protocol() != QAbstractSocket::IPv4Protocol) continue;
      (a.isLoopback() ? lokal : netz) << a.toString();
    }
  }
  netz.removeDuplicates();
  lokal.removeDuplicates();
  return netz + lokal;
}
