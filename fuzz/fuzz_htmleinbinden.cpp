#include "output/htmlexport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any bytes as a page to embed: decoding and cutting at the markers never
// fail, and what is taken never holds a marker of its own page's frame.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  HtmlZeilen z;
  THtmlExportForm::ExportFileBytes(z, bytes);
  for (const auto& zeile : z)
    if (zeile.find(HTML_FUSS_MARKE) != u16::npos) __builtin_trap();
  HtmlSeiteKodieren(HtmlSeiteDekodieren(bytes));
  return 0;
}
