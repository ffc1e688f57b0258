#pragma once

#include <cstdint>

// Numbered software timers (stopwatches and countdowns) measured against the
// time of day. They are polled by their callers and never fire on their own.
//
// A tick is a hundredth of a second since midnight (0 … 8 639 999).

constexpr std::int32_t SWT_TICKS_PER_DAY = 8640000;

// Mode bits 0–1: 1 = countdown, anything else = stopwatch.
constexpr std::uint8_t SWT_MODE_COUNTDOWN = 0x01;
// Mode bits 4–6: the unit.
constexpr std::uint8_t SWT_UNIT_SECONDS = 0x10;
constexpr std::uint8_t SWT_UNIT_HUNDREDTHS = 0x20;
constexpr std::uint8_t SWT_UNIT_MILLISECONDS = 0x40;

struct SWTimerRecTyp {
  std::uint16_t LfdNr = 0;
  std::uint8_t Mode = 0;
  bool Aktiv = false;
  std::uint16_t value = 0;
  std::int32_t ZaehlerStand = 0;
};

// Starts (or restarts) timer `nr`; `nr` 0 asks for a new number (21 and up).
// Returns the timer's number.
std::uint16_t L_SWT_Prep(std::uint16_t nr, std::uint8_t mode, std::uint16_t value);
// Stopwatch: elapsed time plus the start value; countdown: remaining time.
// In the timer's unit, clamped to 0 … 65535; 0 for a missing or stopped timer.
std::uint16_t L_SWT_GetVal(std::uint16_t nr);
// True when the countdown has expired (also for a missing, stopped or
// stopwatch timer).
bool L_SWT_TestTout(std::uint16_t nr);
void L_SWT_Clear(std::uint16_t nr);
// Removes every timer.
void L_SWT_Init();

std::int32_t GetTimerTicks();
// Ticks from the old count to the new one, across midnight when the new count
// is smaller.
std::int32_t GetDiffTimerTicks(std::int32_t ZaehlerStandNeu, std::int32_t ZaehlerStandAlt);
