#include "foundation/codec.h"
#include "foundation/l_calend.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any text reads as a date in range, and a date in the two-digit window reads
// back from its own short text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text =
      Cp1252Decode(std::string_view(reinterpret_cast<const char*>(data), size));
  DateRec d;
  L_CALEND_ParseDate(&d, text);
  if (d.Day < 1 || d.Day > 31 || d.Month < 1 || d.Month > 12 || d.Year < 100) __builtin_trap();
  if (d.Year >= 1980 && d.Year <= 2079) {
    DateRec back;
    L_CALEND_ParseDate(&back, L_CALEND_GetDateString(&d));
    if (!(back == d)) __builtin_trap();
  }
  return 0;
}
