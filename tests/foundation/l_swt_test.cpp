/*
 * Runs the software timers against a clock that moves only when a test assigns to now_, so elapsed
 * times are exact and nothing sleeps. The fixture installs a HandClock that reads now_ through a
 * pointer. A test then starts a timer with L_SWT_Prep, moves now_ and asks L_SWT_GetVal or
 * L_SWT_TestTout. Timers and their numbering are shared by the whole process, so L_SWT_Init runs
 * before and after each test.
 */
#include "foundation/l_swt.h"

#include "foundation/platform.h"

#include <gtest/gtest.h>

namespace {

// A clock the test moves by hand; only the time of day matters to the timers.
class HandClock : public platform::Clock {
public:
  explicit HandClock(std::int64_t* ms) : ms_(ms) {}
  platform::LocalDateTime Now() const override {
    platform::LocalDateTime t{2026, 6, 14};
    std::int64_t ms = *ms_;
    t.Millisecond = static_cast<int>(ms % 1000);
    t.Second = static_cast<int>(ms / 1000 % 60);
    t.Minute = static_cast<int>(ms / 60000 % 60);
    // The hour wraps at 24 while the date stays fixed, so times past midnight start again at 0.
    t.Hour = static_cast<int>(ms / 3600000 % 24);
    return t;
  }

private:
  std::int64_t* ms_;
};

// 60LL keeps the arithmetic in 64 bits. At(1, 2, 3, 450) is 3723450 ms.
constexpr std::int64_t At(int h, int m, int s, int ms = 0) {
  return ((h * 60LL + m) * 60 + s) * 1000 + ms;
}

class LSwt : public ::testing::Test {
protected:
  void SetUp() override {
    platform::SetClock(std::make_unique<HandClock>(&now_));
    L_SWT_Init();
  }
  void TearDown() override {
    L_SWT_Init();
    // The clock points into this fixture, so it has to go before now_ is destroyed.
    platform::SetClock(nullptr);
  }
  std::int64_t now_ = At(12, 0, 0);
};

} // namespace

TEST_F(LSwt, Ticks) {
  now_ = At(0, 0, 0, 9);
  EXPECT_EQ(GetTimerTicks(), 0);
  now_ = At(23, 59, 59, 999);
  // Ticks are hundredths of a second since midnight; a day has 8640000 of them, and a rest below
  // 10 ms is cut off.
  EXPECT_EQ(GetTimerTicks(), 8639999);
  now_ = At(1, 2, 3, 450);
  EXPECT_EQ(GetTimerTicks(), 372345);
  EXPECT_EQ(GetDiffTimerTicks(500, 200), 300);
  // Across midnight a day is added: 100 - 8639900 + 8640000 = 200.
  EXPECT_EQ(GetDiffTimerTicks(100, 8639900), 200);
  EXPECT_EQ(GetDiffTimerTicks(7, 7), 0);
}

TEST_F(LSwt, NumbersAndLifecycle) {
  // Automatic numbers start at 21 and continue after the highest number in use, so starting 5 does
  // not pull them back. After 65535 the search begins again at 21 and takes the first free number,
  // here 23.
  EXPECT_EQ(L_SWT_Prep(0, 0x12, 0), 21);
  EXPECT_EQ(L_SWT_Prep(0, 0x12, 0), 22);
  EXPECT_EQ(L_SWT_Prep(100, 0x12, 0), 100);
  EXPECT_EQ(L_SWT_Prep(0, 0x12, 0), 101);
  EXPECT_EQ(L_SWT_Prep(5, 0x12, 0), 5);
  EXPECT_EQ(L_SWT_Prep(5, 0x12, 0), 5); // a restart keeps the number
  EXPECT_EQ(L_SWT_Prep(0, 0x12, 0), 102);
  EXPECT_EQ(L_SWT_Prep(65535, 0x12, 0), 65535);
  EXPECT_EQ(L_SWT_Prep(0, 0x12, 0), 23); // never wraps to 0

  now_ += 3000;
  EXPECT_EQ(L_SWT_GetVal(21), 3);
  L_SWT_Clear(21);
  L_SWT_Clear(21);
  EXPECT_EQ(L_SWT_GetVal(21), 0);
  // A number without a timer counts as timed out.
  EXPECT_TRUE(L_SWT_TestTout(21));
  L_SWT_Init();
  EXPECT_EQ(L_SWT_GetVal(22), 0);
  EXPECT_EQ(L_SWT_Prep(0, 0x12, 0), 21);
}

TEST_F(LSwt, StopwatchUnits) {
  // The high digit of the mode picks the unit: 1 seconds, 2 hundredths, 4 milliseconds. With 0 or
  // 3 the start value stands still. Results stop at 65535, as with 65000 + 600.
  const struct {
    std::uint8_t mode;
    std::uint16_t start;
    std::int64_t after_ms;
    std::uint16_t want;
  } cases[] = {
      {0x12, 0, 15230, 15},    {0x12, 100, 15230, 115},      {0x20, 0, 15230, 1523},
      {0x40, 0, 15230, 15230}, {0x40, 0, 70000, 65535},      {0x30, 7, 15230, 7},
      {0x00, 0, 15230, 0},     {0x12, 65000, 600000, 65535},
  };
  for (const auto& c : cases) {
    now_ = At(10, 0, 0);
    const auto nr = L_SWT_Prep(0, c.mode, c.start);
    now_ += c.after_ms;
    EXPECT_EQ(L_SWT_GetVal(nr), c.want) << int(c.mode) << " " << c.after_ms;
    EXPECT_TRUE(L_SWT_TestTout(nr)); // a stopwatch never counts down
    L_SWT_Clear(nr);
  }
}

TEST_F(LSwt, StopwatchAcrossMidnight) {
  now_ = At(23, 59, 50);
  const auto nr = L_SWT_Prep(0, 0x12, 0);
  now_ = At(0, 0, 5);
  EXPECT_EQ(L_SWT_GetVal(nr), 15);
}

TEST_F(LSwt, Countdown) {
  const struct {
    std::uint8_t mode;
    std::uint16_t value;
    std::int64_t before_ms, at_ms;
    // What is left is the start value less the whole units elapsed: 250 - 249 = 1, or 5000 - 4990
    // = 10.
    std::uint16_t left_before;
  } cases[] = {
      {0x11, 10, 9990, 10000, 1}, // seconds: 9.99 s read as 9 elapsed
      {0x21, 250, 2490, 2500, 1}, // hundredths
      {0x41, 5000, 4990, 5000, 10},
  };
  for (const auto& c : cases) {
    now_ = At(8, 0, 0);
    const auto nr = L_SWT_Prep(0, c.mode, c.value);
    now_ = At(8, 0, 0) + c.before_ms;
    EXPECT_FALSE(L_SWT_TestTout(nr)) << int(c.mode);
    EXPECT_EQ(L_SWT_GetVal(nr), c.left_before) << int(c.mode);
    now_ = At(8, 0, 0) + c.at_ms;
    // The clock goes back to the start after this, where the full time would be left again, so
    // expiry has to be remembered by these calls.
    EXPECT_EQ(L_SWT_GetVal(nr), 0) << int(c.mode);
    EXPECT_TRUE(L_SWT_TestTout(nr)) << int(c.mode);
    // An expired countdown stays expired until it is started again.
    now_ = At(8, 0, 0);
    EXPECT_TRUE(L_SWT_TestTout(nr)) << int(c.mode);
    L_SWT_Clear(nr);
  }

  // A countdown without a known unit never expires and keeps its value.
  const auto odd = L_SWT_Prep(0, 0x01, 42);
  now_ += 3600000;
  EXPECT_FALSE(L_SWT_TestTout(odd));
  EXPECT_EQ(L_SWT_GetVal(odd), 42);

  // Restarting an expired countdown arms it again.
  const auto again = L_SWT_Prep(0, 0x11, 1);
  now_ += 1000;
  EXPECT_TRUE(L_SWT_TestTout(again));
  L_SWT_Prep(again, 0x11, 1);
  EXPECT_FALSE(L_SWT_TestTout(again));
}
