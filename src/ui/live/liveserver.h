#pragma once

// The live results server: a small read-only HTTP/1.1 server on its own
// thread that hands out the pages the program built. The program gives it a
// whole new set of pages after each recalculation; a request only looks up
// bytes in the set it holds at that moment and never waits for the program.
//
// It is written on the plain TCP server instead of the HTTP server module on
// purpose: that module leaves the limits a server on an open airfield network
// needs (request size, number of connections, idle connections, methods) to
// the caller without a way to enforce them before a request is handed on.

#include <QHostAddress>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "output/livepages.h"

class QThread;
class LiveAnnahme;
class LiveArbeiter;

struct LiveGrenzen {
  int KopfBytes = 8192;         // request line and headers; more gives 431
  int Verbindungen = 512;       // open connections; one more gets 503
  int LeerlaufMs = 15000;       // a connection that sends nothing is closed
  int AnfragenJeVerbindung = 0; // 0: as many as the client wants
  int Threads = 0;              // serving threads; 0: by the machine's cores (1 to 4)
};

class LiveServer {
public:
  LiveServer();
  ~LiveServer();
  LiveServer(const LiveServer&) = delete;
  LiveServer& operator=(const LiveServer&) = delete;

  // Starts listening; false with a German message naming the port when it
  // cannot (port in use, no such address). Port 0 takes a free one.
  bool Starten(const QHostAddress& Adresse, quint16 Port, QString* Fehler,
               const LiveGrenzen& Grenzen = {});
  void Stoppen();
  bool Laeuft() const { return laeuft_; }
  quint16 Port() const { return port_; }

  // The hand-over: from now on requests get these pages.
  void SeitenSetzen(std::shared_ptr<const LiveSeiten> Seiten);
  std::shared_ptr<const LiveSeiten> Seiten() const;

  // Different devices that asked in the last minute.
  int GeraeteLetzteMinute() const;
  std::uint64_t Anfragen() const { return anfragen_.load(); }

  // Called on the serving thread after each answer, with the path asked for;
  // set before Starten. Tests use it to act at an exact point of a browser's
  // visit.
  std::function<void(const std::string& Pfad)> NachAntwort;

private:
  friend class LiveArbeiter;
  mutable std::mutex seitenMutex_;
  std::shared_ptr<const LiveSeiten> seiten_;
  std::atomic<std::uint64_t> anfragen_{0};
  std::atomic<int> offen_{0}; // open connections of all threads
  std::vector<std::unique_ptr<QThread>> threads_;
  std::vector<std::unique_ptr<LiveArbeiter>> arbeiter_; // arbeiter_[i] lives on threads_[i]
  LiveAnnahme* annahme_ = nullptr;                      // lives on threads_[0]
  bool laeuft_ = false;
  quint16 port_ = 0;
};

// The addresses under which phones on this computer's networks reach it:
// every IPv4 address of an interface that is up, loopback last.
QStringList LiveAdressen();
