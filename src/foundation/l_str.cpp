#include "foundation/l_str.h"

#include "foundation/l_round.h"
#include "foundation/platform.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

namespace {

constexpr auto npos = u16::npos;

// The rest of a text from index `pos` (0-based), cut to the rest limit.
u16 RestFrom(const u16& Zeile, std::size_t pos) {
  if (pos >= Zeile.size()) return u16();
  return Zeile.substr(pos, L_STR_MAX_REST_LEN);
}

u16 UntilPos(const u16& Zeile, std::size_t pos) {
  return pos == npos ? Zeile : Zeile.substr(0, pos);
}

u16 AfterPos(const u16& Zeile, std::size_t pos, std::size_t sepLen) {
  return pos == npos ? u16() : RestFrom(Zeile, pos + sepLen);
}

bool IsWhite(char16_t c) {
  return c == u' ' || c == u'\t';
}

char16_t UpAscii(char16_t c) {
  return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}
char16_t DownAscii(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

// German letters and their DOS forms as old files store them.
char16_t UpGerman(char16_t c) {
  switch (c) {
  case u'ä':
    return u'Ä';
  case u'ö':
    return u'Ö';
  case u'ü':
    return u'Ü';
  case u'\u201E':
    return u'\u017D'; // DOS ä -> DOS Ä
  case u'\u201D':
    return u'\u2122'; // DOS ö -> DOS Ö
  case u'\u0081':
    return u'\u0161'; // DOS ü -> DOS Ü
  default:
    return UpAscii(c);
  }
}

char16_t DownGerman(char16_t c) {
  switch (c) {
  case u'Ä':
    return u'ä';
  case u'Ö':
    return u'ö';
  case u'Ü':
    return u'ü';
  case u'\u017D':
    return u'\u201E';
  case u'\u2122':
    return u'\u201D';
  case u'\u0161':
    return u'\u0081';
  default:
    return DownAscii(c);
  }
}

// Each character with its DOS form: the Windows-1252 character whose byte is
// the character's code-page-437 byte.
struct DosPair {
  char16_t windows;
  char16_t dos;
};
constexpr std::array<DosPair, 11> kDosTable{{
    {u'ü', u'\u0081'},
    {u'é', u'\u201A'},
    {u'ä', u'\u201E'},
    {u'Ä', u'\u017D'},
    {u'ö', u'\u201D'},
    {u'Ö', u'\u2122'},
    {u'Ü', u'\u0161'},
    {u'ß', u'\u00E1'},
    {u'µ', u'\u00E6'},
    {u'Ø', u'\u00ED'},
    {u'°', u'\u00F8'},
}};

// Length of the longest leading part of `s` (from `start`) that reads as a
// decimal number: optional sign, digits with at most one decimal point (at
// least one digit), then optionally an exponent with at least one digit.
std::size_t NumberPrefixLen(const u16& s, std::size_t start) {
  std::size_t i = start;
  const std::size_t n = s.size();
  auto isDigit = [&](std::size_t k) { return k < n && s[k] >= u'0' && s[k] <= u'9'; };
  if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
  std::size_t digits = 0;
  while (isDigit(i))
    ++i, ++digits;
  if (i < n && s[i] == u'.') {
    ++i;
    while (isDigit(i))
      ++i, ++digits;
  }
  if (digits == 0) return 0;
  std::size_t accepted = i;
  if (i < n && (s[i] == u'e' || s[i] == u'E')) {
    std::size_t k = i + 1;
    if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
    if (isDigit(k)) {
      while (isDigit(k))
        ++k;
      accepted = k;
    }
  }
  return accepted - start;
}

std::size_t FirstNonWhite(const u16& s) {
  std::size_t i = 0;
  while (i < s.size() && IsWhite(s[i]))
    ++i;
  return i;
}

// The value of a number text as found by NumberPrefixLen. A value beyond the
// range of a 64-bit real counts as no number (0) rather than infinity, which
// would poison every computation it reaches; one too small to hold is 0 anyway.
double NumberValue(const u16& numberText) {
  if (numberText.empty()) return 0.0;
  std::string ascii;
  ascii.reserve(numberText.size());
  for (char16_t c : numberText)
    ascii += static_cast<char>(c);
  std::string_view view(ascii);
  if (!view.empty() && view.front() == '+') view.remove_prefix(1);
  double value = 0.0;
  const auto res = std::from_chars(view.data(), view.data() + view.size(), value);
  return res.ec == std::errc() ? value : 0.0;
}

u16 AsciiToU16(std::string_view s) {
  return u16(s.begin(), s.end());
}

u16 Repeat(char16_t c, std::size_t count) {
  return u16(count, c);
}

u16 FormatFixed(double value, int maxDec) {
  // Trailing digits beyond what a 64-bit real can carry would be zeros that the
  // caller strips again; capping keeps the buffer bounded.
  const int precision = std::clamp(maxDec, 0, 1100);
  if (value == 0.0) value = 0.0; // no "-0"
  std::string buf(400 + static_cast<std::size_t>(precision), '\0');
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                 std::chars_format::fixed, precision);
  buf.resize(res.ec == std::errc() ? static_cast<std::size_t>(res.ptr - buf.data()) : 0);
  return AsciiToU16(buf);
}

// Steps 2 to 7 of the fixed-point text, on a value already rounded.
u16 FixedPointText(double rounded, int MinWidth, int MaxWidth, int MinDec, int MaxDec) {
  const int maxDec = std::max(MaxDec, 0);
  u16 text = FormatFixed(rounded, maxDec);
  std::size_t dot = text.find(u'.');
  if (dot == npos) {
    text += u'.';
    dot = text.size() - 1;
  }
  const std::size_t k = dot + 1; // 1-based position of the point
  text = text.substr(0, k + static_cast<std::size_t>(maxDec));
  text = L_STR_UnORight(text);
  const long long wanted = static_cast<long long>(k) + MinDec;
  if (static_cast<long long>(text.size()) < wanted)
    text.append(static_cast<std::size_t>(wanted - static_cast<long long>(text.size())), u'0');
  if (!text.empty() && text.back() == u'.') text.pop_back();
  if (static_cast<long long>(text.size()) < MinWidth)
    text.insert(0, static_cast<std::size_t>(MinWidth) - text.size(), u' ');
  if (static_cast<long long>(text.size()) > MaxWidth)
    text = Repeat(u'#', static_cast<std::size_t>(std::max(MaxWidth, 0)));
  return text;
}

} // namespace

void L_STR_Init() {}
void L_STR_Done() {}

// --- Field splitting ---

u16 L_STR_GetStrUntilKomma(const u16& Zeile) {
  return L_STR_GetStrUntilChar(Zeile, u',');
}
u16 L_STR_GetStrAfterKomma(const u16& Zeile) {
  return L_STR_GetStrAfterChar(Zeile, u',');
}
u16 L_STR_GetStrUntilBlank(const u16& Zeile) {
  return L_STR_GetStrUntilChar(Zeile, u' ');
}
u16 L_STR_GetStrAfterBlank(const u16& Zeile) {
  return L_STR_GetStrAfterChar(Zeile, u' ');
}

u16 L_STR_GetStrUntilChar(const u16& Zeile, char16_t Zeichen) {
  return UntilPos(Zeile, Zeile.find(Zeichen));
}

u16 L_STR_GetStrAfterChar(const u16& Zeile, char16_t Zeichen) {
  return AfterPos(Zeile, Zeile.find(Zeichen), 1);
}

// An empty part text is never found, so the whole text is "before" it.
u16 L_STR_GetStrUntilTeilStr(const u16& Zeile, const u16& TeilStr) {
  if (TeilStr.empty()) return Zeile;
  return UntilPos(Zeile, Zeile.find(TeilStr));
}

u16 L_STR_GetStrAfterTeilStr(const u16& Zeile, const u16& TeilStr) {
  if (TeilStr.empty()) return u16();
  return AfterPos(Zeile, Zeile.find(TeilStr), TeilStr.size());
}

u16 L_STR_GetStrUntilCharN(const u16& Zeile, char16_t Zeichen, int n) {
  u16 result;
  u16 rest = Zeile;
  for (int i = 0; i < n; ++i) {
    const std::size_t pos = rest.find(Zeichen);
    if (!result.empty()) result += Zeichen;
    result += UntilPos(rest, pos);
    rest = AfterPos(rest, pos, 1);
  }
  return result;
}

u16 L_STR_FillWithBlanksBetweenChar(const u16& Zeile, char16_t Zeichen) {
  u16 result = Zeile;
  bool inside = false;
  for (char16_t& c : result) {
    if (c == Zeichen)
      inside = !inside;
    else if (inside)
      c = u' ';
  }
  return result;
}

u16 L_STR_GetStrUntilKommaOutOfChar(const u16& Zeile, char16_t Zeichen) {
  return UntilPos(Zeile, L_STR_FillWithBlanksBetweenChar(Zeile, Zeichen).find(u','));
}

u16 L_STR_GetStrAfterKommaOutOfChar(const u16& Zeile, char16_t Zeichen) {
  return AfterPos(Zeile, L_STR_FillWithBlanksBetweenChar(Zeile, Zeichen).find(u','), 1);
}

u16 L_STR_GetStrUntilKommaOutOfInvertedKomma(const u16& Zeile) {
  return L_STR_GetStrUntilKommaOutOfChar(Zeile, u'\'');
}

u16 L_STR_GetStrAfterKommaOutOfInvertedKomma(const u16& Zeile) {
  return L_STR_GetStrAfterKommaOutOfChar(Zeile, u'\'');
}

u16 L_STR_GetStrBetweenChar(const u16& Zeile, char16_t Zeichen) {
  if (Zeile.size() <= 2) return u16();
  const std::size_t first = Zeile.find(Zeichen);
  if (first == npos) return u16();
  const std::size_t second = Zeile.find(Zeichen, first + 1);
  if (second == npos) return u16();
  return Zeile.substr(first + 1, second - first - 1);
}

// A quote doubled inside the value is how the writer escapes a quote; pairs are
// taken greedily from the left, so the reading is the exact inverse of doubling.
u16 L_STR_GetStrBetweenInvertedKomma(const u16& Zeile) {
  if (Zeile.size() <= 2) return u16();
  const std::size_t first = Zeile.find(u'\'');
  if (first == npos) return u16();
  u16 value;
  for (std::size_t i = first + 1; i < Zeile.size(); ++i) {
    if (Zeile[i] != u'\'') {
      value += Zeile[i];
    } else if (i + 1 < Zeile.size() && Zeile[i + 1] == u'\'') {
      value += u'\'';
      ++i;
    } else {
      return value;
    }
  }
  return u16(); // no closing quote
}

int L_STR_CountTeilStrInStr(const u16& TeilStr, const u16& Zeile) {
  if (TeilStr.empty() || TeilStr.size() > Zeile.size()) return 0;
  int count = 0;
  for (std::size_t pos = Zeile.find(TeilStr); pos != npos; pos = Zeile.find(TeilStr, pos + 1))
    ++count;
  return count;
}

u16 L_STR_SearchAndReplace(const u16& TextStr, const u16& SearchStr, const u16& ReplaceStr) {
  if (SearchStr.empty()) return TextStr;
  u16 result;
  std::size_t from = 0;
  for (std::size_t pos = TextStr.find(SearchStr); pos != npos;
       pos = TextStr.find(SearchStr, from)) {
    result.append(TextStr, from, pos - from);
    result += ReplaceStr;
    from = pos + SearchStr.size();
  }
  result.append(TextStr, from, npos);
  return result;
}

u16 L_STR_FilterChar(char16_t Zeichen, const u16& Zeile) {
  u16 result;
  result.reserve(Zeile.size());
  for (char16_t c : Zeile)
    if (c != Zeichen) result += c;
  return result;
}

// --- Trimming and filling ---

u16 L_STR_UnblankLeft(const u16& Zeile) {
  return Zeile.substr(FirstNonWhite(Zeile));
}

u16 L_STR_UnblankRight(const u16& Zeile) {
  std::size_t end = Zeile.size();
  while (end > 0 && IsWhite(Zeile[end - 1]))
    --end;
  return Zeile.substr(0, end);
}

u16 L_STR_Unblank(const u16& Zeile) {
  return L_STR_UnblankRight(L_STR_UnblankLeft(Zeile));
}

namespace {
// How many characters a fill operation adds; never more blanks than the rest
// limit, so a wild width cannot make a giant text.
std::size_t FillCount(const u16& Zeile, int target, std::size_t cap) {
  if (target <= 0 || static_cast<std::size_t>(target) <= Zeile.size()) return 0;
  return std::min(static_cast<std::size_t>(target) - Zeile.size(), cap);
}
} // namespace

u16 L_STR_FillLeftWithBlanks(const u16& Zeile, int Anzahl) {
  return Repeat(u' ', FillCount(Zeile, Anzahl, L_STR_MAX_REST_LEN)) + Zeile;
}

u16 L_STR_FillRightWithBlanks(const u16& Zeile, int Anzahl) {
  return Zeile + Repeat(u' ', FillCount(Zeile, Anzahl, L_STR_MAX_REST_LEN));
}

u16 L_STR_FillLeftWithO(const u16& Zeile, int n) {
  return Repeat(u'0', FillCount(Zeile, n, npos)) + Zeile;
}

u16 L_STR_FillRightWithO(const u16& Zeile, int n) {
  return Zeile + Repeat(u'0', FillCount(Zeile, n, npos));
}

u16 L_STR_UnORight(const u16& Zeile) {
  const std::size_t last = Zeile.find_last_not_of(u'0');
  return last == npos ? u16() : Zeile.substr(0, last + 1);
}

// --- Letter case ---

u16 L_STR_Upcase(const u16& Zeile) {
  u16 result = Zeile;
  for (char16_t& c : result)
    c = UpAscii(c);
  return result;
}

u16 L_STR_Downcase(const u16& Zeile) {
  u16 result = Zeile;
  for (std::size_t i = 0; i < result.size(); ++i)
    result[i] = i == 0 ? UpAscii(result[i]) : DownAscii(result[i]);
  return result;
}

u16 L_STR_UpcaseGerman(const u16& Zeile) {
  u16 result = Zeile;
  for (char16_t& c : result)
    c = UpGerman(c);
  return result;
}

u16 L_STR_DowncaseGerman(const u16& Zeile) {
  u16 result = Zeile;
  for (std::size_t i = 0; i < result.size(); ++i)
    result[i] = i == 0 ? UpGerman(result[i]) : DownGerman(result[i]);
  return result;
}

bool L_STR_IsOnlyDowncase(const u16& Zeile) {
  return std::none_of(Zeile.begin(), Zeile.end(), [](char16_t c) {
    return (c >= u'A' && c <= u'Z') || c == u'Ä' || c == u'Ö' || c == u'Ü';
  });
}

char16_t DOWNCASE(char16_t Zeichen) {
  return DownAscii(Zeichen);
}

// --- Numbers and booleans ---

u16 StrInt(std::int32_t Value) {
  return L_STR_CnvIntegerToStr(Value);
}

u16 L_STR_CnvIntegerToStr(std::int32_t Value) {
  return AsciiToU16(std::to_string(Value));
}

u16 L_STR_CnvWordToStr(std::uint16_t Value) {
  return AsciiToU16(std::to_string(Value));
}

// A digit that would carry the value beyond 32 bits cannot continue the number,
// so reading stops before it: the result is the longest leading integer.
std::int32_t L_STR_CnvStrToInteger(const u16& Zeile) {
  std::size_t i = 0;
  while (i < Zeile.size() && Zeile[i] == u' ')
    ++i;
  bool negative = false;
  if (i < Zeile.size() && (Zeile[i] == u'+' || Zeile[i] == u'-')) negative = Zeile[i++] == u'-';
  long long value = 0;
  const long long limit = negative
                              ? -static_cast<long long>(std::numeric_limits<std::int32_t>::min())
                              : std::numeric_limits<std::int32_t>::max();
  for (; i < Zeile.size() && Zeile[i] >= u'0' && Zeile[i] <= u'9'; ++i) {
    const long long next = value * 10 + (Zeile[i] - u'0');
    if (next > limit) break;
    value = next;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

// Values above the 16-bit range stay at its top instead of wrapping round.
std::uint16_t L_STR_CnvStrToWord(const u16& Zeile) {
  const std::int32_t value = L_STR_CnvStrToInteger(Zeile);
  return static_cast<std::uint16_t>(std::clamp<std::int32_t>(value, 0, 0xFFFF));
}

u16 L_STR_GetFirstNumber(const u16& Zeile) {
  const std::size_t start = FirstNonWhite(Zeile);
  return Zeile.substr(start, NumberPrefixLen(Zeile, start));
}

u16 L_STR_GetStrAfterFirstNumber(const u16& Zeile) {
  const std::size_t start = FirstNonWhite(Zeile);
  return RestFrom(Zeile, start + NumberPrefixLen(Zeile, start));
}

double L_STR_CnvStrToDouble(const u16& Zeile) {
  return NumberValue(L_STR_GetFirstNumber(L_STR_SearchAndReplace(Zeile, u",", u".")));
}

double L_STR_CnvStrToRealCm(const u16& Zeile) {
  const u16 text = L_STR_SearchAndReplace(Zeile, u",", u".");
  const double number = NumberValue(L_STR_GetFirstNumber(text));
  const u16 unit = L_STR_Upcase(L_STR_Unblank(L_STR_GetStrAfterFirstNumber(text)));
  double cm = number;
  if (unit == u"MM")
    cm = number * 0.1;
  else if (unit == u"DM")
    cm = number * 10.0;
  else if (unit == u"INCH" || unit == u"ZOLL" || unit == u"\"" || unit == u"I")
    cm = number * 2.54;
  else if (unit == u"Z" || unit == u"ZG" || unit == u"ZEILE" || unit == u"ZEILEN")
    cm = number * 2.54 / 6.0;
  // A length near the largest double overflows in the conversion; like a
  // number too large to read it gives 0.
  return std::isfinite(cm) ? cm : 0.0;
}

u16 L_STR_RealToStr(double Value, int MinWidth, int MaxWidth, int MinDec, int MaxDec) {
  return FixedPointText(L_ROUND_GetRound(Value, MaxDec), MinWidth, MaxWidth, MinDec, MaxDec);
}

u16 L_STR_DoubleToStr(long double Value, int MinWidth, int MaxWidth, int MinDec, int MaxDec) {
  return FixedPointText(L_ROUND_GetRoundDouble(Value, MaxDec), MinWidth, MaxWidth, MinDec, MaxDec);
}

u16 L_STR_CnvBooleanToStr(bool Bool) {
  return Bool ? u"t" : u"f";
}

bool L_STR_CnvStrToBoolean(const u16& Zeile) {
  const std::size_t i = FirstNonWhite(Zeile);
  if (i >= Zeile.size()) return false;
  const char16_t c = UpAscii(Zeile[i]);
  return c == u'T' || c == u'V' || c == u'W' || c == u'R';
}

// --- Code pages ---

u16 L_STR_CnvWindowsToDos(const u16& Zeile) {
  u16 result = Zeile;
  for (char16_t& c : result)
    for (const auto& p : kDosTable)
      if (c == p.windows) {
        c = p.dos;
        break;
      }
  return result;
}

u16 L_STR_CnvDosToWindows(const u16& Zeile) {
  u16 result = Zeile;
  for (char16_t& c : result)
    for (const auto& p : kDosTable)
      if (c == p.dos) {
        c = p.windows;
        break;
      }
  return result;
}

u16 L_STR_GetDateStr() {
  const platform::LocalDateTime now = platform::GetClock().Now();
  auto two = [](int v) { return L_STR_FillLeftWithO(L_STR_CnvIntegerToStr(v), 2); };
  return two(now.Day) + u"." + two(now.Month) + u"." +
         L_STR_FillLeftWithO(L_STR_CnvIntegerToStr(now.Year), 4);
}

std::string L_STR_StableHashHex(std::string_view Bytes) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : Bytes) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}
