/*
 * Draws a one-page notice that leads phones to the live results: headings, a QR code of the
 * address, the address as text and two lines of instructions. All sizes derive from the page size,
 * and y runs down the page, each block returning or adding the space it used.
 */
#include "output/liveaushang.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>

#include "foundation/codec.h"

QrBild LiveQrCode(const std::string& Text) {
  QrBild b;
  if (Text.empty()) return b;
  // Version 0 lets the library pick the smallest symbol that holds the text. The result belongs to
  // the caller, so the pointer carries QRcode_free as its deleter.
  std::unique_ptr<QRcode, void (*)(QRcode*)> q(
      QRcode_encodeString8bit(Text.c_str(), 0, QR_ECLEVEL_M), QRcode_free);
  if (!q || q->width <= 0) return b;
  b.Groesse = q->width;
  b.Module.resize(static_cast<std::size_t>(q->width) * static_cast<std::size_t>(q->width));
  for (std::size_t i = 0; i < b.Module.size(); ++i)
    b.Module[i] = q->data[i] & 1;
  return b;
}

namespace {

// Text centred on the page, shrunk until it fits the width.
int Zentriert(Canvas& C, int Breite, int y, const u16& Text, int Hoehe, bool Fett) {
  SchriftTyp s;
  s.Hoehe = std::max(Hoehe, 4);
  s.Fett = Fett;
  C.SetSchrift(s);
  // Shrinks by a tenth per step until the text fits 90 percent of the width or the height reaches
  // 6. The font must be set again each time, because TextBreite measures with the current one.
  while (s.Hoehe > 6 && C.TextBreite(Text) > Breite * 9 / 10) {
    s.Hoehe = s.Hoehe * 9 / 10;
    C.SetSchrift(s);
  }
  C.Text((Breite - C.TextBreite(Text)) / 2, y, Text, false);
  return y + C.TextHoehe(Text) + s.Hoehe / 3;
}

} // namespace

void AushangDruckClient::ZeichneSeite(Canvas& C, int Breite, int Hoehe) {
  if (Breite <= 0 || Hoehe <= 0) return;
  C.SetPinsel(FARBE_WEISS);
  C.FuelleRechteck(0, 0, Breite, Hoehe);
  const int zeile = std::max(Hoehe / 28, 8);
  int y = Hoehe / 14;
  y = Zentriert(C, Breite, y, u"Live-Ergebnisse", zeile * 3 / 2, true);
  y = Zentriert(C, Breite, y, Wettbewerb, zeile, true);
  if (!Datum.empty()) y = Zentriert(C, Breite, y, Datum, zeile * 3 / 4, false);
  y += zeile;

  const QrBild qr = LiveQrCode(Adresse);
  if (qr.Groesse > 0) {
    // Four modules of quiet zone around the code, as readers expect.
    const int module = qr.Groesse + 8;
    // Takes 70 percent of the width, or less if needed to leave six rows for the text below.
    const int seite = std::min(Breite * 7 / 10, Hoehe - y - zeile * 6);
    // Whole pixels per module keep the squares equal: 700 pixels for 33 modules give 21 each, so
    // the code spans 693.
    const int m = std::max(seite / module, 1);
    const int x0 = (Breite - m * module) / 2 + 4 * m;
    const int y0 = y + 4 * m;
    C.SetPinsel(FARBE_SCHWARZ);
    for (int r = 0; r < qr.Groesse; ++r)
      for (int c = 0; c < qr.Groesse; ++c)
        if (qr.Dunkel(c, r))
          C.FuelleRechteck(x0 + c * m, y0 + r * m, x0 + (c + 1) * m, y0 + (r + 1) * m);
    y += m * module + zeile / 2;
  }
  y = Zentriert(C, Breite, y, Utf8ToU16(Adresse), zeile, true);
  y = Zentriert(C, Breite, y, u"Mit dem WLAN des Flugplatzes verbinden, Code scannen",
                zeile * 2 / 3, false);
  Zentriert(C, Breite, y, u"oder die Adresse im Browser eingeben.", zeile * 2 / 3, false);
}
