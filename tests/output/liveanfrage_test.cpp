/*
 * Sends a table of raw request heads through LiveAnfrageLesen and LiveAntworten and checks status,
 * connection handling, headers and content. The pages are built without a competition, so only "/"
 * and "/stand" exist and any other path gives 404. Error answers made without a request, and a
 * request without any pages, follow at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "output/liveanfrage.h"
#include "output/livepages.h"

namespace {

TEST(LiveAnfrage, AnfragenUndIhreAntworten) {
  const auto seiten = LiveSeitenBauen(nullptr, {4, u"08:00:00"});
  // Taken from the built page, because the rows that expect 304 must send back exactly the tag
  // this page has.
  const std::string tag = seiten->Finde("/")->ETag;
  struct Fall {
    std::string Kopf;
    int Status;
    bool Schliessen;
    bool MitInhalt;
  };
  // HTTP/1.1 keeps the connection open and HTTP/1.0 closes it unless the header says otherwise. A
  // malformed request line always closes, while 404 and 405 do not. Method names are case
  // sensitive, so "get" is refused. The last row needs its explicit length of 15: without it the
  // string would end at the null character and be the same as "GET /", which gives 400.
  const Fall faelle[] = {
      {"GET / HTTP/1.1\r\nHost: a", 200, false, true},
      {"GET /?x=<y> HTTP/1.1", 200, false, true},
      {"HEAD /stand HTTP/1.1", 200, false, false},
      {"GET / HTTP/1.0", 200, true, true},
      {"GET / HTTP/1.0\r\nConnection: Keep-Alive", 200, false, true},
      {"GET / HTTP/1.1\r\nconnection: CLOSE", 200, true, true},
      {"GET / HTTP/1.1\r\nIf-None-Match: " + tag, 304, false, false},
      {"GET / HTTP/1.1\r\nIf-None-Match: \"x\", W/" + tag, 304, false, false},
      {"GET / HTTP/1.1\r\nIf-None-Match: *", 304, false, false},
      {"GET / HTTP/1.1\r\nIf-None-Match: \"x\"", 200, false, true},
      {"GET /ergebnis HTTP/1.1", 404, false, true}, // no competition, no list
      {"HEAD /nix HTTP/1.1", 404, false, false},
      {"GET /%2e%2e/etc/passwd HTTP/1.1", 404, false, true},
      {"GET / HTTP/1.1\r\nContent-Length: 4", 200, true, true},
      {"POST / HTTP/1.1", 405, false, true},
      {"get / HTTP/1.1", 405, false, true},
      {"GET  / HTTP/1.1", 400, true, true},
      {"GET / HTTP/1.1 x", 400, true, true},
      {"GET / HTTP/2", 400, true, true},
      {"GET /", 400, true, true},
      {"", 400, true, true},
      {std::string("GET /\0 HTTP/1.1", 15), 404, false, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Kopf);
    const LiveAnfrage a = LiveAnfrageLesen(f.Kopf);
    const LiveAntwortTeile t = LiveAntworten(seiten.get(), a);
    EXPECT_EQ(t.Status, f.Status);
    EXPECT_EQ(a.Schliessen, f.Schliessen);
    EXPECT_EQ(!t.Inhalt.empty(), f.MitInhalt);
    EXPECT_EQ(t.Kopf.rfind("HTTP/1.1 " + std::to_string(f.Status) + " ", 0), 0u);
    EXPECT_NE(t.Kopf.find(f.Schliessen ? "Connection: close" : "Connection: keep-alive"),
              std::string::npos);
    EXPECT_EQ(t.Kopf.find("Allow: GET, HEAD") != std::string::npos, f.Status == 405);
    // The length is that of the stored page for HEAD too, although the answer itself then carries
    // no content.
    if (f.Status == 200) {
      EXPECT_NE(t.Kopf.find("ETag: " + seiten->Finde(a.Pfad)->ETag), std::string::npos);
      EXPECT_NE(
          t.Kopf.find("Content-Length: " + std::to_string(seiten->Finde(a.Pfad)->Inhalt.size())),
          std::string::npos);
    }
    if (f.Status == 304) {
      EXPECT_EQ(t.Kopf.find("Content-Length"), std::string::npos);
    }
  }
  EXPECT_EQ(LiveFehlerAntwort(431).Status, 431);
  EXPECT_NE(LiveFehlerAntwort(503).Kopf.find("Connection: close"), std::string::npos);
  EXPECT_EQ(LiveAntworten(nullptr, LiveAnfrageLesen("GET / HTTP/1.1")).Status, 404);
}

} // namespace
