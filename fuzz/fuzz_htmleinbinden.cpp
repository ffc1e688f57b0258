#include "output/htmlexport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool Einer(std::u16string_view Name, std::initializer_list<std::u16string_view> Liste) {
  for (std::u16string_view n : Liste)
    if (n == Name) return true;
  return false;
}

// What is taken over holds only elements and attributes our own pages write,
// and links only to anchors: every tag is checked as a browser would split it.
void NurEigenes(const std::u16string& Z) {
  for (std::size_t i = Z.find(u'<'); i != std::u16string::npos; i = Z.find(u'<', i + 1)) {
    std::size_t k = i + 1;
    if (k < Z.size() && Z[k] == u'/') ++k;
    const std::size_t anfang = k;
    while (k < Z.size() && Z[k] != u' ' && Z[k] != u'>')
      ++k;
    if (!Einer(std::u16string_view(Z).substr(anfang, k - anfang),
               {u"tr", u"td", u"th", u"a", u"b", u"i", u"u", u"font", u"span", u"strong", u"em",
                u"sup", u"sub", u"br"}))
      __builtin_trap();
    const std::size_t ende = Z.find(u'>', k);
    if (ende == std::u16string::npos) __builtin_trap();
    // Attributes: name, then a value in double quotes or without blanks.
    while (k < ende) {
      while (k < ende && Z[k] == u' ')
        ++k;
      const std::size_t n0 = k;
      while (k < ende && Z[k] != u'=' && Z[k] != u' ')
        ++k;
      const std::u16string_view name = std::u16string_view(Z).substr(n0, k - n0);
      if (!name.empty() && !Einer(name, {u"href", u"name", u"id", u"height", u"width", u"colspan",
                                         u"rowspan", u"size", u"class", u"align", u"valign",
                                         u"color", u"style", u"x:num", u"x:str", u"nowrap"}))
        __builtin_trap();
      if (k < ende && Z[k] == u'=') {
        ++k;
        const std::size_t w0 = k;
        if (k < ende && Z[k] == u'"') {
          const std::size_t zu = Z.find(u'"', k + 1);
          if (zu == std::u16string::npos || zu > ende) __builtin_trap();
          k = zu + 1;
        } else {
          while (k < ende && Z[k] != u' ')
            ++k;
        }
        const std::u16string_view wert = std::u16string_view(Z).substr(w0, k - w0);
        if (name == u"href") {
          const std::u16string_view vor = wert.substr(0, wert.find(u'#'));
          if (vor.find(u':') != std::u16string_view::npos) __builtin_trap();
        }
        if (name == u"style" && (wert.find(u'(') != std::u16string_view::npos ||
                                 wert.find(u'\\') != std::u16string_view::npos))
          __builtin_trap();
      }
    }
    i = ende;
  }
}

} // namespace

// Any bytes as a page to embed: decoding and cutting at the markers never
// fail, what is taken never holds a marker of its own page's frame, and it
// holds nothing but the rows, cells, anchors and formatting of our own pages.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  HtmlZeilen z;
  THtmlExportForm::ExportFileBytes(z, bytes);
  for (const auto& zeile : z) {
    if (zeile.find(HTML_FUSS_MARKE) != u16::npos) __builtin_trap();
    NurEigenes(zeile);
  }
  HtmlSeiteKodieren(HtmlSeiteDekodieren(bytes));
  return 0;
}
