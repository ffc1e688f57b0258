/*
 * Turns the raw bytes of a request into a LiveAnfrage, and that plus the current pages into header
 * text and a body view. LiveAnfrageLesen does not fail outright: it records a status in Fehler,
 * and LiveAntworten must look at that before it uses the path. Every answer, good or bad, gets its
 * headers from Kopfzeilen, so length, tag and connection rules sit in one place. No function here
 * keeps state between calls; the only static data are constant texts, which lets body views
 * outlive the call that made them.
 */
#include "output/liveanfrage.h"

#include <algorithm>
#include <cctype>

#include "output/livepages.h"

namespace {

// Gives back a view into the same bytes and copies nothing. Dropping the carriage return here lets
// the callers cut lines at the line feed alone and still accept CR LF endings.
std::string_view Trimmen(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The size comparison must come first, because std::equal reads as many characters from b as a
// has. The casts are needed since std::tolower is undefined for negative char values, which bytes
// above 127 can become.
bool GleichOhneFall(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Tries each start position, so a word is also found inside a list such as "keep-alive, Upgrade".
// The early return keeps a longer search text from matching a shorter value.
bool EnthaeltOhneFall(std::string_view s, std::string_view teil) {
  if (teil.size() > s.size()) return false;
  for (std::size_t i = 0; i + teil.size() <= s.size(); ++i)
    if (GleichOhneFall(s.substr(i, teil.size()), teil)) return true;
  return false;
}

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

// What every answer says about itself: the phone asks again each time (and
// gets a 304 when nothing changed), and a page may do nothing but show itself
// and ask this server for its state.
constexpr std::string_view SICHERHEIT =
    "Cache-Control: no-cache\r\n"
    "X-Content-Type-Options: nosniff\r\n"
    "Referrer-Policy: no-referrer\r\n"
    "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'; "
    "script-src 'unsafe-inline'; connect-src 'self'; img-src 'self' data:; base-uri 'none'; "
    "form-action 'none'\r\n";

// Laenge is the length the body has for a GET, even when the caller leaves the body out for HEAD.
// An empty Typ or ETag drops its line. The double CR LF after the Connection line ends the
// headers, so nothing may be appended after it.
std::string Kopfzeilen(int Status, std::string_view Typ, std::size_t Laenge, std::string_view ETag,
                       bool Schliessen) {
  std::string k;
  k.reserve(512);
  k += "HTTP/1.1 ";
  k += std::to_string(Status);
  k += ' ';
  k += Grund(Status);
  k += "\r\n";
  if (!Typ.empty()) {
    k += "Content-Type: ";
    k += Typ;
    k += "\r\n";
  }
  // A 304 names no length: it would be taken for the length of the page.
  if (Status != 304) {
    k += "Content-Length: ";
    k += std::to_string(Laenge);
    k += "\r\n";
  }
  if (!ETag.empty()) {
    k += "ETag: ";
    k += ETag;
    k += "\r\n";
  }
  if (Status == 405) k += "Allow: GET, HEAD\r\n";
  k += SICHERHEIT;
  k += Schliessen ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
  return k;
}

// The texts are static because the caller gets only a view of them; local strings would be gone on
// return. A status without its own text gets the 503 page, so a new error status needs a case here
// and in Grund.
std::string_view Fehlerseite(int Status) {
  static const std::string s400 = "<!DOCTYPE html><html lang=\"de\"><head><meta charset=\"utf-8\">"
                                  "<title>400</title></head><body><p>Ungültige Anfrage.</p>"
                                  "</body></html>";
  static const std::string s404 =
      "<!DOCTYPE html><html lang=\"de\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
      "content=\"width=device-width,initial-scale=1\"><title>404</title></head><body><p>Diese "
      "Seite gibt es nicht.</p><p><a href=\"/\">Zur Übersicht</a></p></body></html>";
  static const std::string s405 = "<!DOCTYPE html><html lang=\"de\"><head><meta charset=\"utf-8\">"
                                  "<title>405</title></head><body><p>Hier kann nur gelesen "
                                  "werden.</p></body></html>";
  static const std::string s431 = "<!DOCTYPE html><html lang=\"de\"><head><meta charset=\"utf-8\">"
                                  "<title>431</title></head><body><p>Anfrage zu groß.</p>"
                                  "</body></html>";
  static const std::string s503 = "<!DOCTYPE html><html lang=\"de\"><head><meta charset=\"utf-8\">"
                                  "<title>503</title></head><body><p>Zu viele Verbindungen, bitte "
                                  "gleich noch einmal.</p></body></html>";
  switch (Status) {
  case 400:
    return s400;
  case 404:
    return s404;
  case 405:
    return s405;
  case 431:
    return s431;
  default:
    return s503;
  }
}

// The length is taken from the page before Kopf decides whether the page is attached, so HEAD and
// GET get identical headers.
LiveAntwortTeile Fehlerantwort(int Status, bool Kopf, bool Schliessen) {
  LiveAntwortTeile a;
  a.Status = Status;
  const std::string_view body = Fehlerseite(Status);
  a.Kopf = Kopfzeilen(Status, "text/html; charset=utf-8", body.size(), {}, Schliessen);
  if (!Kopf) a.Inhalt = body;
  return a;
}

} // namespace

// For "GET /a?x=1 HTTP/1.1" the blanks are at 3 and 10, which gives the target "/a?x=1" and
// finally the path "/a". A malformed request line returns early with 400 and Schliessen set, and
// its headers are not looked at.
LiveAnfrage LiveAnfrageLesen(std::string_view Kopf) {
  LiveAnfrage a;
  const std::size_t ende = Kopf.find('\n');
  const std::string_view zeile = Trimmen(Kopf.substr(0, ende));
  std::string_view rest =
      ende == std::string_view::npos ? std::string_view() : Kopf.substr(ende + 1);

  // "METHOD TARGET HTTP/1.x", single blanks.
  const std::size_t b1 = zeile.find(' ');
  // When the first blank is missing, b1 is passed on instead of searching from b1 + 1, which would
  // wrap round to 0.
  const std::size_t b2 = b1 == std::string_view::npos ? b1 : zeile.find(' ', b1 + 1);
  if (b1 == std::string_view::npos || b2 == std::string_view::npos ||
      zeile.find(' ', b2 + 1) != std::string_view::npos) {
    a.Fehler = 400;
    a.Schliessen = true;
    return a;
  }
  const std::string_view methode = zeile.substr(0, b1);
  const std::string_view ziel = zeile.substr(b1 + 1, b2 - b1 - 1);
  const std::string_view version = zeile.substr(b2 + 1);
  if (ziel.empty() || (version != "HTTP/1.1" && version != "HTTP/1.0")) {
    a.Fehler = 400;
    a.Schliessen = true;
    return a;
  }
  // The version sets the default, closing for 1.0 and staying open for 1.1; a Connection header
  // below can change it.
  a.Schliessen = version == "HTTP/1.0";
  // Collected during the loop and applied after it, so a Connection: keep-alive further down
  // cannot reopen a connection that has to end.
  bool mitInhalt = false;
  while (!rest.empty()) {
    const std::size_t e = rest.find('\n');
    const std::string_view z = Trimmen(rest.substr(0, e));
    rest = e == std::string_view::npos ? std::string_view() : rest.substr(e + 1);
    const std::size_t p = z.find(':');
    // A line without a colon, or with nothing before it, is skipped and the request goes on.
    if (p == std::string_view::npos || p == 0) continue;
    const std::string_view name = Trimmen(z.substr(0, p));
    const std::string_view wert = Trimmen(z.substr(p + 1));
    if (GleichOhneFall(name, "connection")) {
      if (EnthaeltOhneFall(wert, "close")) a.Schliessen = true;
      if (EnthaeltOhneFall(wert, "keep-alive")) a.Schliessen = false;
    } else if (GleichOhneFall(name, "if-none-match")) {
      a.WennNicht = std::string(wert);
    } else if (GleichOhneFall(name, "content-length")) {
      // The value is compared as text: only exactly "0" counts as no body, anything else ends the
      // connection.
      if (wert != "0") mitInhalt = true;
    } else if (GleichOhneFall(name, "transfer-encoding")) {
      mitInhalt = true;
    }
  }
  // A body is never read: the connection ends after the answer so that its
  // bytes cannot pass for the next request.
  if (mitInhalt) a.Schliessen = true;
  // Methods are compared with their case, so "get" is answered with 405. The path is still filled
  // in afterwards.
  if (methode == "HEAD")
    a.Kopf = true;
  else if (methode != "GET")
    a.Fehler = 405;
  // Without a question mark frage is npos, and substr then takes the whole target.
  const std::size_t frage = ziel.find('?');
  a.Pfad = std::string(ziel.substr(0, frage));
  return a;
}

// Goes through the comma-separated list, where a star matches whatever the tag is. The weak prefix
// is removed from the list entry only, so W/"a" matches the tag "a"; the quotes are part of the
// comparison.
bool LiveETagPasst(std::string_view WennNicht, std::string_view ETag) {
  while (!WennNicht.empty()) {
    const std::size_t k = WennNicht.find(',');
    std::string_view t = Trimmen(WennNicht.substr(0, k));
    WennNicht = k == std::string_view::npos ? std::string_view() : WennNicht.substr(k + 1);
    if (t == "*") return true;
    if (t.substr(0, 2) == "W/") t.remove_prefix(2);
    if (!t.empty() && t == ETag) return true;
  }
  return false;
}

// The order matters: a recorded error wins over the path, an unknown path gives 404 before tags
// are compared, and only then is 304 or 200 chosen. A null Seiten behaves like an empty set of
// pages.
LiveAntwortTeile LiveAntworten(const LiveSeiten* Seiten, const LiveAnfrage& A) {
  if (A.Fehler != 0) return Fehlerantwort(A.Fehler, false, A.Schliessen);
  const LiveAntwort* s = Seiten ? Seiten->Finde(A.Pfad) : nullptr;
  if (!s) return Fehlerantwort(404, A.Kopf, A.Schliessen);
  LiveAntwortTeile a;
  if (!A.WennNicht.empty() && LiveETagPasst(A.WennNicht, s->ETag)) {
    a.Status = 304;
    // The tag is repeated but type and length are left out, and Inhalt stays empty.
    a.Kopf = Kopfzeilen(304, {}, 0, s->ETag, A.Schliessen);
    return a;
  }
  a.Status = 200;
  a.Kopf = Kopfzeilen(200, s->Typ, s->Inhalt.size(), s->ETag, A.Schliessen);
  if (!A.Kopf) a.Inhalt = s->Inhalt;
  return a;
}

LiveAntwortTeile LiveFehlerAntwort(int Status) {
  return Fehlerantwort(Status, false, true);
}
