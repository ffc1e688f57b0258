/*
 * Reads, measures, formats and parses calendar dates. Day differences turn both dates into running
 * day counts, which rest on the day of the year and so on month lengths and the leap year rule.
 * Functions that take a date pointer accept null and then return zero or an empty string, or
 * change nothing. Parsing does not report errors; it replaces missing parts and clamps large ones.
 */
#include "foundation/l_calend.h"

#include "foundation/platform.h"

#include <algorithm>
#include <climits>

namespace {

// At least `width` digits, zero-padded on the left.
std::u16string ZeroPadded(unsigned value, std::size_t width) {
  std::u16string digits;
  // Runs at least once, so 0 still yields a digit.
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value != 0);
  if (digits.size() < width) digits.insert(0, width - digits.size(), u'0');
  return digits;
}

// Leap years before `year` by the Gregorian rule.
long LeapYearsBefore(long year) {
  // Excludes the year itself, whose leap day the day of the year already counts. For 2025, k =
  // 2024 gives 506 + 5 - 20 = 491.
  const long k = year - 1;
  return k / 4 + k / 400 - k / 100;
}

// Only differences between two results carry meaning: 31.12.2023 and 1.1.2024 come out one apart.
long DayNumber(const DateRec& d) {
  return 365L * d.Year + LeapYearsBefore(d.Year) + L_CALEND_GetDayOfYear(&d);
}

// Reads the number at the start of `text` from position `pos` (blanks and a sign
// allowed) and moves `pos` past the character that stopped it. Values saturate
// so that a run of digits can never overflow.
long ReadNumberPart(const std::u16string& text, std::size_t& pos) {
  while (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\t'))
    ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
    negative = text[pos] == u'-';
    ++pos;
  }
  long value = 0;
  while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
    value = std::min(value * 10 + (text[pos] - u'0'), 1000000000L);
    ++pos;
  }
  // Any character serves as separator. Skipping it here keeps the dash after the 5 in "5-6-26"
  // from being read as a sign of the next part.
  if (pos < text.size()) ++pos; // the separator
  return negative ? -value : value;
}

} // namespace

void L_CALEND_GetDate(DateRec* date_p) {
  if (!date_p) return;
  const platform::LocalDateTime now = platform::GetClock().Now();
  date_p->Day = static_cast<std::uint8_t>(now.Day);
  date_p->Month = static_cast<std::uint8_t>(now.Month);
  date_p->Year = static_cast<std::uint16_t>(now.Year);
}

bool L_CALEND_IsLeapYear(int aktjahr) {
  if (aktjahr % 4 != 0) return false;
  // Up to 1582 every fourth year is a leap year, so 1500 is one, while 1700 is not.
  if (aktjahr <= 1582) return true;
  return aktjahr % 100 != 0 || aktjahr % 400 == 0;
}

int L_CALEND_GetLengthOfMonth(const DateRec* date_p) {
  if (!date_p) return 0;
  switch (date_p->Month) {
  case 2:
    return L_CALEND_IsLeapYear(date_p->Year) ? 29 : 28;
  case 4:
  case 6:
  case 9:
  case 11:
    return 30;
  default:
    return 31;
  }
}

int L_CALEND_GetDayOfYear(const DateRec* date_p) {
  if (!date_p) return 0;
  int days = date_p->Day;
  // The copy walks through the earlier months but keeps the year, so February gets its right
  // length: 1 March 2024 gives 1 + 31 + 29 = 61.
  DateRec month = *date_p;
  for (int m = 1; m < date_p->Month; ++m) {
    month.Month = static_cast<std::uint8_t>(m);
    days += L_CALEND_GetLengthOfMonth(&month);
  }
  return days;
}

int L_CALEND_GetDayDifference(const DateRec* FormerDate_p, const DateRec* NowDate_p) {
  if (!FormerDate_p || !NowDate_p) return 0;
  return static_cast<int>(DayNumber(*NowDate_p) - DayNumber(*FormerDate_p));
}

std::u16string L_CALEND_GetDateString(const DateRec* date_p) {
  if (!date_p) return {};
  return L_CALEND_GetDayStr(date_p) + u"." + L_CALEND_GetMonthStr(date_p) + u"." +
         ZeroPadded(date_p->Year % 100, 2);
}

std::u16string L_CALEND_GetDayStr(const DateRec* date_p) {
  return date_p ? ZeroPadded(date_p->Day, 2) : std::u16string();
}

std::u16string L_CALEND_GetMonthStr(const DateRec* date_p) {
  return date_p ? ZeroPadded(date_p->Month, 2) : std::u16string();
}

std::u16string L_CALEND_GetYearStr(const DateRec* date_p) {
  return date_p ? ZeroPadded(date_p->Year, 4) : std::u16string();
}

void L_CALEND_ParseDate(DateRec* date_p, const std::u16string& DateStr) {
  if (!date_p) return;
  std::size_t pos = 0;
  // A negative part is no date part at all; it counts like a missing one.
  long day = std::max(ReadNumberPart(DateStr, pos), 0L);
  long month = std::max(ReadNumberPart(DateStr, pos), 0L);
  long year = std::max(ReadNumberPart(DateStr, pos), 0L);

  if (day == 0) day = 1;
  if (day >= 32) day = 31;
  if (month == 0) month = 1;
  if (month > 12) month = 12;
  // Two-digit years fall into 1980..2079: 26 becomes 2026 and 85 becomes 1985. A missing year
  // reads as 0 and becomes 2000.
  if (year < 80) year += 2000;
  if (year < 100) year += 1900;

  date_p->Day = static_cast<std::uint8_t>(day);
  date_p->Month = static_cast<std::uint8_t>(month);
  // Year has 16 bits, so a larger number is capped instead of wrapping round.
  date_p->Year = static_cast<std::uint16_t>(std::min(year, 65535L));
}
