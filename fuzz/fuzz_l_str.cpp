#include "foundation/codec.h"
#include "foundation/l_str.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Every splitter and number reader must take any line of a file: no crash, no
// read past the end, the rest limit held, and never a non-finite number.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const u16 line = Cp1252Decode(std::string_view(reinterpret_cast<const char*>(data), size));
  const char16_t sep = line.empty() ? u',' : line.front();

  auto restOk = [&](const u16& rest) {
    if (rest.size() > L_STR_MAX_REST_LEN || rest.size() > line.size()) __builtin_trap();
  };
  auto partOk = [&](const u16& part) {
    if (part.size() > line.size()) __builtin_trap();
  };

  (void)L_STR_CnvStrToInteger(line);
  (void)L_STR_CnvStrToWord(line);
  if (!std::isfinite(L_STR_CnvStrToDouble(line))) __builtin_trap();
  if (!std::isfinite(L_STR_CnvStrToRealCm(line))) __builtin_trap();
  partOk(L_STR_GetFirstNumber(line));
  restOk(L_STR_GetStrAfterFirstNumber(line));

  partOk(L_STR_GetStrUntilKomma(line));
  restOk(L_STR_GetStrAfterKomma(line));
  partOk(L_STR_GetStrUntilChar(line, sep));
  restOk(L_STR_GetStrAfterChar(line, sep));
  const u16 teil = line.substr(0, line.size() % 3);
  partOk(L_STR_GetStrUntilTeilStr(line, teil));
  restOk(L_STR_GetStrAfterTeilStr(line, teil));
  (void)L_STR_GetStrUntilCharN(line, sep, static_cast<int>(size % 7));
  partOk(L_STR_GetStrUntilKommaOutOfChar(line, sep));
  restOk(L_STR_GetStrAfterKommaOutOfChar(line, sep));
  partOk(L_STR_GetStrBetweenChar(line, sep));
  partOk(L_STR_GetStrBetweenInvertedKomma(line));
  (void)L_STR_CountTeilStrInStr(teil, line);
  (void)L_STR_SearchAndReplace(line, teil, u"''");

  // Walk the line field by field the way the file reader takes a quoted list
  // apart; every step must shorten what is left.
  u16 rest = line;
  while (!rest.empty()) {
    const u16 field = L_STR_GetStrUntilKommaOutOfInvertedKomma(rest);
    partOk(L_STR_GetStrBetweenInvertedKomma(field));
    const u16 next = L_STR_GetStrAfterKommaOutOfInvertedKomma(rest);
    if (next.size() >= rest.size()) __builtin_trap();
    rest = next;
  }

  const double value = L_STR_CnvStrToDouble(line);
  (void)L_STR_DoubleToStr(value, 1, 12, 0, static_cast<int>(size % 6));
  (void)L_STR_RealToStr(value, 0, 7, 2, 2);
  return 0;
}
