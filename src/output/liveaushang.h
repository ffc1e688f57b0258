#pragma once

// The notice for the board at the airfield: the competition, a big QR code
// and the address under which phones find the live results. Also the QR
// module matrix the window shows beside each address.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/l_str.h"
#include "output/druckclient.h"

// A QR code as its square of modules, row by row; empty when the text could
// not be encoded.
struct QrBild {
  int Groesse = 0;
  std::vector<std::uint8_t> Module; // 1 = dark
  bool Dunkel(int x, int y) const {
    return x >= 0 && y >= 0 && x < Groesse && y < Groesse &&
           Module[static_cast<std::size_t>(y * Groesse + x)] != 0;
  }
};

// Medium error correction: a notice that got wet or creased still reads.
QrBild LiveQrCode(const std::string& Text);

class AushangDruckClient : public DruckClient {
public:
  u16 Wettbewerb;      // its name, as shown
  u16 Datum;           // as shown, may be empty
  std::string Adresse; // "http://192.168.1.20:8080/"

  int Seitenzahl() override { return Adresse.empty() ? 0 : 1; }
  bool WaehleSeite(int Seite) override { return Seite == 1 && Seitenzahl() == 1; }
  void ZeichneSeite(Canvas& C, int Breite, int Hoehe) override;
  u16 JobName() override { return u"Aushang Live-Ergebnisse"; }
  int Orientierung() override { return 2; }
  int AktuelleSeite() override { return 1; }
  void Neuaufbau(int) override {}
};
