#include "foundation/codec.h"
#include "foundation/l_str.h"
#include "model/datakanal.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Whatever a user types into a channel cell or a file holds in a channel
// field: canonicalising must be stable, validity and band membership must
// agree with it, and the usage and occupancy lists built from such channels
// must stay consistent.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const u16 text = Cp1252Decode(std::string_view(reinterpret_cast<const char*>(data), size));

  const u16 kanon = TDataKanalForm::Format24GHzKanalStr(text);
  if (kanon != text && kanon != KANAL_2G4) __builtin_trap();
  if (TDataKanalForm::Format24GHzKanalStr(kanon) != kanon) __builtin_trap();

  const u16 getrimmt = L_STR_Unblank(kanon);
  if (TDataKanalForm::IsKanalValid(text) != (!getrimmt.empty() && getrimmt != u"0"))
    __builtin_trap();

  // Several channels from one input: split at line breaks.
  auto w = TDataWettbewerbForm::WettbewerbNew();
  int benannt = 0;
  std::size_t anfang = 0;
  for (int e = 1; anfang <= text.size() && e <= 24; ++e) {
    std::size_t ende = text.find(u'\n', anfang);
    if (ende == u16::npos) ende = text.size();
    TeilnehmerType* t = TDataTeilnehmerForm::GetPtr(w->TeilnehmerRootPtr, e, true);
    t->Name.NachnameStr = e % 5 == 0 ? u"" : u"P";
    benannt += e % 5 != 0;
    t->Kanal[1 + e % 3] = TDataKanalForm::Format24GHzKanalStr(text.substr(anfang, ende - anfang));
    t->KanalAktiv = e % 4;
    t->Gruppe.fill(0);
    t->Gruppe[1] = e % 3;
    t->Gruppe[2] = e % 2;
    anfang = ende + 1;
  }
  TDataKanalForm::InitKanalListe(w.get());
  TDataKanalForm::KanalBelegungToHeap(w.get());
  int summe = 0;
  for (const KanalListeType& k : w->KanalRootPtr) {
    summe += k.Anzahl;
    if (k.Kanal == KANAL_2G4 && k.Anzahl != 1) __builtin_trap();
    const bool a = TDataKanalForm::IstKanalInBand(w.get(), BAND_35MHZ_A, k.Kanal);
    const bool b = TDataKanalForm::IstKanalInBand(w.get(), BAND_35MHZ_B, k.Kanal);
    const bool s = TDataKanalForm::IstKanalInBand(w.get(), BAND_SONDER, k.Kanal);
    if (a + b + s > 1) __builtin_trap();
  }
  if (summe != benannt) __builtin_trap();
  int vorher = TDataKanalForm::GetKanaeleMax(w.get());
  for (const BelegungType& b : w->BelegungRootPtr) {
    if (!b.KanalPtr || b.KanalPtr->Anzahl > vorher) __builtin_trap();
    vorher = b.KanalPtr->Anzahl;
  }
  for (int band = 0; band <= 2; ++band)
    if (TDataKanalForm::GetKanalAnzeigeMenge(w.get(), band) > MAX_KANAELE_PRO_BAND)
      __builtin_trap();
  (void)TDataKanalForm::CheckDoppelBelegung(w.get());
  return 0;
}
