#pragma once

// The field both channel statistics benchmarks draw: 300 pilots with scores in
// every round, spread over both 35 MHz bands, 40 special channels and 2.4 GHz.

#include <memory>

#include "model/wettbewerb.h"
#include "persistence/demowettbewerb.h"

inline std::unique_ptr<WettbewerbType> KanalWettbewerb() {
  DemoOptionen o;
  o.Piloten = 300;
  o.Wertungen = true;
  o.Mannschaften = 30;
  o.Name = u"Leistung";
  std::unique_ptr<WettbewerbType> w = DemoWettbewerb(o);
  if (!w) return w;
  int i = 0;
  for (TeilnehmerType& t : w->TeilnehmerRootPtr) {
    const int k = i++;
    t.Kanal[1] = k % 5 == 0   ? L_STR_CnvIntegerToStr(61 + k % 20)
                 : k % 5 == 1 ? L_STR_CnvIntegerToStr(182 + k % 10)
                 : k % 5 == 2 ? u"S" + L_STR_CnvIntegerToStr(k % 40)
                              : u16(u"2G4");
    t.KanalAktiv = 1;
  }
  return w;
}
