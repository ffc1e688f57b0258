#pragma once

// A plain HTTP client over a blocking socket for the tests of the live
// results server: exactly the bytes a test wants on the wire, and the answer
// as the server sent it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

struct HttpAntwort {
  int Status = 0; // 0: no answer
  std::string Kopf;
  std::string Inhalt;
  bool Geschlossen = false; // the server ended the connection
  std::string Feld(const std::string& Name) const {
    const std::string k = "\r\n" + Name + ": ";
    const auto p = Kopf.find(k);
    if (p == std::string::npos) return {};
    const auto e = Kopf.find("\r\n", p + k.size());
    return Kopf.substr(p + k.size(), e - p - k.size());
  }
};

class HttpVerbindung {
public:
  // Von: the loopback address to send from (127.0.0.x stands for another
  // device); 0 lets the system choose.
  explicit HttpVerbindung(int Port, std::uint32_t Von = 0) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (Von != 0) {
      sockaddr_in q{};
      q.sin_family = AF_INET;
      q.sin_addr.s_addr = htonl(Von);
      ::bind(fd_, reinterpret_cast<sockaddr*>(&q), sizeof q);
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(Port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~HttpVerbindung() {
    if (fd_ >= 0) ::close(fd_);
  }
  HttpVerbindung(const HttpVerbindung&) = delete;
  HttpVerbindung& operator=(const HttpVerbindung&) = delete;
  bool Offen() const { return fd_ >= 0; }

  bool Senden(const std::string& Bytes) {
    std::size_t n = 0;
    while (fd_ >= 0 && n < Bytes.size()) {
      const ssize_t k = ::send(fd_, Bytes.data() + n, Bytes.size() - n, MSG_NOSIGNAL);
      if (k <= 0) return false;
      n += static_cast<std::size_t>(k);
    }
    return fd_ >= 0;
  }

  // One answer; a HEAD request has a length but no body.
  HttpAntwort Lesen(bool Kopflos = false, int TimeoutMs = 10000) {
    HttpAntwort a;
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    std::size_t kopfEnde = std::string::npos;
    std::size_t laenge = 0;
    for (;;) {
      if (kopfEnde == std::string::npos) {
        kopfEnde = puffer_.find("\r\n\r\n");
        if (kopfEnde != std::string::npos) {
          a.Kopf = puffer_.substr(0, kopfEnde + 2);
          a.Status = std::atoi(a.Kopf.c_str() + 9);
          const std::string l = a.Feld("Content-Length");
          laenge = Kopflos || a.Status == 304 ? 0 : std::strtoul(l.c_str(), nullptr, 10);
        }
      }
      if (kopfEnde != std::string::npos && puffer_.size() >= kopfEnde + 4 + laenge) {
        a.Inhalt = puffer_.substr(kopfEnde + 4, laenge);
        puffer_.erase(0, kopfEnde + 4 + laenge);
        return a;
      }
      const int rest = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            ende - std::chrono::steady_clock::now())
                                            .count());
      if (rest <= 0 || fd_ < 0) return a;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, rest) <= 0) return a;
      char b[65536];
      const ssize_t k = ::recv(fd_, b, sizeof b, 0);
      if (k <= 0) {
        a.Geschlossen = true;
        if (kopfEnde == std::string::npos) a.Status = 0;
        return a;
      }
      puffer_.append(b, static_cast<std::size_t>(k));
    }
  }

  // True when the server closed the connection within the time.
  bool WirdGeschlossen(int TimeoutMs) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, TimeoutMs) <= 0) return false;
    char b[256];
    return ::recv(fd_, b, sizeof b, 0) <= 0;
  }

private:
  int fd_ = -1;
  std::string puffer_;
};

inline HttpAntwort HttpAnfrage(int Port, const std::string& Roh, bool Kopflos = false) {
  HttpVerbindung v(Port);
  if (!v.Senden(Roh)) return {};
  return v.Lesen(Kopflos);
}

inline HttpAntwort HttpGet(int Port, const std::string& Pfad) {
  return HttpAnfrage(Port, "GET " + Pfad + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
}
