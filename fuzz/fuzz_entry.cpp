// Drives the score-entry parser and display with arbitrary headings and
// entries under every raw-point algorithm.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/codec.h"
#include "model/datawettbewerb.h"
#include "model/eingabe.h"
#include "model/regel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static auto w = [] {
    auto neu = TDataWettbewerbForm::WettbewerbNew();
    neu->RegelPtr = std::make_unique<RegelType>();
    const double P[] = {600, 630, 100, 15, 5, 120, 2, 1, 100, 120, 0, 170, 0, 0, 0, 0};
    for (int i = 0; i < 16; ++i)
      neu->Parameter[i + 1] = P[i];
    return neu;
  }();
  w->RegelPtr->EdvNr = data[0] % 16;
  const int Durchgang = data[1] % 32;
  std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  const auto cut = rest.find('\n');
  const std::u16string Ueberschrift = Cp1252Decode(rest.substr(0, cut));
  const std::u16string Eingabe =
      cut == std::string_view::npos ? std::u16string() : Cp1252Decode(rest.substr(cut + 1));
  const double Wert =
      TDataWettbewerbForm::ParseAllEingabe(w.get(), Durchgang, Eingabe, Ueberschrift);
  const auto Anzeige = TDataWettbewerbForm::DispAllWertung(w.get(), Ueberschrift, Wert);
  // What the program shows must read back without trouble as well.
  TDataWettbewerbForm::ParseAllEingabe(w.get(), Durchgang, Anzeige, Ueberschrift);
  return 0;
}
