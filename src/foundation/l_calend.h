/*
 * Offers a small date value together with functions that fill it from the clock or from text,
 * measure it and format it.
 */
#pragma once

#include <cstdint>
#include <string>

// A packed calendar date.
struct DateRec {
  std::uint8_t Day = 1;
  std::uint8_t Month = 1;
  std::uint16_t Year = 2000;
  bool operator==(const DateRec&) const = default;
};

void L_CALEND_GetDate(DateRec* date_p);
bool L_CALEND_IsLeapYear(int aktjahr);
int L_CALEND_GetLengthOfMonth(const DateRec* date_p);
int L_CALEND_GetDayOfYear(const DateRec* date_p);
int L_CALEND_GetDayDifference(const DateRec* FormerDate_p, const DateRec* NowDate_p);
std::u16string L_CALEND_GetDateString(const DateRec* date_p);
std::u16string L_CALEND_GetDayStr(const DateRec* date_p);
std::u16string L_CALEND_GetMonthStr(const DateRec* date_p);
std::u16string L_CALEND_GetYearStr(const DateRec* date_p);
// Reads day, month and year in that order; an empty text gives 1.1.2000.
void L_CALEND_ParseDate(DateRec* date_p, const std::u16string& DateStr);
