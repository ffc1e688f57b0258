/*
 * Checks the calendar routines against fixed expected values, from leap years up to today's date.
 * Where a test walks a table of cases, it streams the case into the failure message, so a broken
 * row can be told from its neighbours. Records are built by D, and parsing has to undo formatting.
 * Only the last test touches shared state, the platform clock.
 */
#include "foundation/l_calend.h"

#include "foundation/codec.h"
#include "foundation/platform.h"
#include "support/uhr.h"

#include <gtest/gtest.h>

namespace {

// The casts cut off silently, so a day or month must fit 8 bits and a year 16; 65535 is the latest
// year a case can name.
DateRec D(int day, int month, int year) {
  DateRec d;
  d.Day = static_cast<std::uint8_t>(day);
  d.Month = static_cast<std::uint8_t>(month);
  d.Year = static_cast<std::uint16_t>(year);
  return d;
}

} // namespace

TEST(LCalend, LeapYears) {
  // 1500 is divisible by 100 but not by 400 and still counts as leap, while 1900 and 2100 do not:
  // early years follow the Julian rule, later ones the Gregorian.
  const struct {
    int year;
    bool leap;
  } cases[] = {{1900, false}, {2000, true}, {2024, true},  {2026, false},
               {2100, false}, {1500, true}, {1582, false}, {1584, true}};
  for (const auto& c : cases)
    EXPECT_EQ(L_CALEND_IsLeapYear(c.year), c.leap) << c.year;
}

TEST(LCalend, MonthLengthsAndDayOfYear) {
  const DateRec feb24 = D(1, 2, 2024), feb26 = D(1, 2, 2026), apr = D(1, 4, 2026),
                dec = D(1, 12, 2026);
  EXPECT_EQ(L_CALEND_GetLengthOfMonth(&feb24), 29);
  EXPECT_EQ(L_CALEND_GetLengthOfMonth(&feb26), 28);
  EXPECT_EQ(L_CALEND_GetLengthOfMonth(&apr), 30);
  EXPECT_EQ(L_CALEND_GetLengthOfMonth(&dec), 31);

  const DateRec mar24 = D(1, 3, 2024), mar26 = D(1, 3, 2026), last = D(31, 12, 2026);
  // 31 + 29 + 1 = 61 in a leap year, 31 + 28 + 1 = 60 otherwise.
  EXPECT_EQ(L_CALEND_GetDayOfYear(&mar24), 61);
  EXPECT_EQ(L_CALEND_GetDayOfYear(&mar26), 60);
  EXPECT_EQ(L_CALEND_GetDayOfYear(&last), 365);
}

TEST(LCalend, DayDifference) {
  // The sign follows from "to" minus "from". From 2000 to 2100 there are 100 * 365 + 25 leap days
  // = 36525; the next century has one day fewer, as 2100 is no leap year.
  const struct {
    DateRec from, to;
    int days;
  } cases[] = {
      {D(1, 1, 2026), D(1, 3, 2026), 59},    {D(1, 3, 2026), D(1, 1, 2026), -59},
      {D(31, 12, 2025), D(1, 1, 2026), 1},   {D(1, 1, 2024), D(1, 1, 2025), 366},
      {D(1, 3, 1900), D(1, 3, 1901), 365},   {D(1, 1, 2000), D(1, 1, 2100), 36525},
      {D(1, 1, 2100), D(1, 1, 2200), 36524}, {D(14, 6, 2026), D(14, 6, 2026), 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(L_CALEND_GetDayDifference(&c.from, &c.to), c.days)
        << int(c.from.Day) << "." << int(c.from.Month) << "." << c.from.Year;
}

TEST(LCalend, TextForms) {
  const DateRec june = D(5, 6, 2026), old = D(31, 12, 999);
  EXPECT_EQ(L_CALEND_GetDateString(&june), u"05.06.26");
  EXPECT_EQ(L_CALEND_GetDayStr(&june), u"05");
  EXPECT_EQ(L_CALEND_GetMonthStr(&june), u"06");
  EXPECT_EQ(L_CALEND_GetYearStr(&june), u"2026");
  EXPECT_EQ(L_CALEND_GetYearStr(&old), u"0999");
  EXPECT_EQ(L_CALEND_GetDateString(&old), u"31.12.99");
}

TEST(LCalend, ParseDate) {
  // Numbers out of range are pulled to the nearest valid one: 45.13 becomes 31.12, and day 0
  // becomes 1.
  const struct {
    std::u16string text;
    DateRec want;
  } cases[] = {
      {u"05.06.26", D(5, 6, 2026)},
      {u"1.1.99", D(1, 1, 1999)},
      {u"31.12.79", D(31, 12, 2079)},
      {u"0.0.0", D(1, 1, 2000)},
      {u"45.13.2026", D(31, 12, 2026)},
      {u"14/6/2026", D(14, 6, 2026)},
      {u"14-6-26", D(14, 6, 2026)},
      {u" 7. 8.1985", D(7, 8, 1985)},
      {u"", D(1, 1, 2000)},
      {u"heute", D(1, 1, 2000)},
      {u"-3.-4.-5", D(1, 1, 2000)},
      {u"99999999999.5.2026", D(31, 5, 2026)},
      {u"1.1.999999", D(1, 1, 65535)},
  };
  for (const auto& c : cases) {
    // No case expects this date, so a parse that leaves the record untouched fails.
    DateRec d = D(9, 9, 1999);
    L_CALEND_ParseDate(&d, c.text);
    EXPECT_EQ(d, c.want) << U16ToUtf8(c.text);
  }
}

TEST(LCalend, DateStringReadsBackForEveryTwoDigitYear) {
  // These are the hundred years two digits can name: 80 to 99 mean 19xx, 00 to 79 mean 20xx. 1979
  // would be written as 79 and come back as 2079.
  for (int year = 1980; year <= 2079; ++year) {
    const DateRec d = D(28, 2, year);
    DateRec back;
    L_CALEND_ParseDate(&back, L_CALEND_GetDateString(&d));
    EXPECT_EQ(back, d) << year;
  }
}

TEST(LCalend, TodayComesFromTheClock) {
  platform::SetClock(
      std::make_unique<testsupport::FesteUhr>(platform::LocalDateTime{2026, 6, 14, 9, 30, 0, 0}));
  DateRec d;
  L_CALEND_GetDate(&d);
  platform::SetClock(nullptr);
  EXPECT_EQ(d, D(14, 6, 2026));
}
