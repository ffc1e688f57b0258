#pragma once

// What the live results server reads from a phone and what it sends back,
// without the sockets: the request line and headers of one request become a
// request, a request and the pages of the moment become an answer. The
// server only moves bytes; everything a request can steer is decided here.

#include <string>
#include <string_view>

struct LiveSeiten;

inline constexpr std::size_t LIVE_KOPF_MAX = 8192; // request line and headers

struct LiveAnfrage {
  int Fehler = 0;          // 0, or the status that answers it (400, 405)
  bool Kopf = false;       // HEAD: the answer without its body
  bool Schliessen = false; // the connection ends after the answer
  std::string Pfad;        // without the query
  std::string WennNicht;   // If-None-Match
};

// One request: its request line and headers, without the empty line that
// ends them. Any bytes give a request (at worst one answered with 400).
LiveAnfrage LiveAnfrageLesen(std::string_view Kopf);

// The answer: status line and headers, and the body, which stays in the
// pages (or in static storage) as long as they are held.
struct LiveAntwortTeile {
  int Status = 0;
  std::string Kopf;
  std::string_view Inhalt;
};

// The answer to a request from the pages (none: every path is 404).
LiveAntwortTeile LiveAntworten(const LiveSeiten* Seiten, const LiveAnfrage& Anfrage);
// The answer of the server itself: 431 for too long a request, 503 over the
// connection cap; both end the connection.
LiveAntwortTeile LiveFehlerAntwort(int Status);

// Whether an If-None-Match value names the tag.
bool LiveETagPasst(std::string_view WennNicht, std::string_view ETag);
