#include "output/liveanfrage.h"
#include "output/livepages.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any bytes as a phone's request: reading it never fails, the answer is one
// of the statuses the server gives, and only a page that exists is sent.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto seiten = LiveSeitenBauen(nullptr, {1, u"12:00:00"});
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const LiveAnfrage a = LiveAnfrageLesen(bytes);
  const LiveAntwortTeile t = LiveAntworten(seiten.get(), a);
  switch (t.Status) {
  case 200:
    if (!seiten->Finde(a.Pfad) || a.Fehler != 0) __builtin_trap();
    break;
  case 304:
  case 400:
  case 404:
  case 405:
    break;
  default:
    __builtin_trap();
  }
  if (t.Kopf.find("\r\n\r\n") != t.Kopf.size() - 4) __builtin_trap();
  return 0;
}
