/*
 * Keeps numbered timers in one list and works out their state from the time of day whenever a
 * caller asks. L_SWT_Prep stores a start tick, and the queries subtract it from the current tick,
 * so nothing runs between calls. A timer's age wraps after a day, which still leaves room for the
 * longest countdown, 65535 seconds or about 18.2 hours.
 */
#include "foundation/l_swt.h"

#include "foundation/platform.h"

#include <algorithm>
#include <list>

namespace {

// The module's timer list, newest first.
std::list<SWTimerRecTyp>& SWTimerRootPtr() {
  static std::list<SWTimerRecTyp> timers;
  return timers;
}

// The pointer stays good while other timers come and go, because list nodes do not move.
SWTimerRecTyp* Find(std::uint16_t nr) {
  for (auto& t : SWTimerRootPtr())
    if (t.LfdNr == nr) return &t;
  return nullptr;
}

bool IsCountdown(const SWTimerRecTyp& t) {
  return (t.Mode & 0x03) == SWT_MODE_COUNTDOWN;
}

// Elapsed time in the timer's unit.
std::int64_t Elapsed(const SWTimerRecTyp& t) {
  const std::int64_t e = GetDiffTimerTicks(GetTimerTicks(), t.ZaehlerStand);
  switch (t.Mode & 0x70) {
  case SWT_UNIT_SECONDS:
    return e / 100;
  case SWT_UNIT_HUNDREDTHS:
    return e;
  case SWT_UNIT_MILLISECONDS:
    return e < 1048575 ? e * 10 : e;
  default:
    return 0;
  }
}

std::uint16_t NewNumber() {
  std::uint32_t largest = 20;
  for (const auto& t : SWTimerRootPtr())
    largest = std::max<std::uint32_t>(largest, t.LfdNr);
  if (largest < 65535) return static_cast<std::uint16_t>(largest + 1);
  // The numbers ran out at the top: take the first free one, never 0 (which
  // means "give me a new one").
  for (std::uint32_t nr = 21; nr <= 65535; ++nr)
    if (!Find(static_cast<std::uint16_t>(nr))) return static_cast<std::uint16_t>(nr);
  return 65535;
}

// A bare cast would wrap, turning 65536 into 0.
std::uint16_t Clamped(std::int64_t v) {
  return static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 0, 65535));
}

} // namespace

std::int32_t GetTimerTicks() {
  const platform::LocalDateTime now = platform::GetClock().Now();
  const std::int64_t ms =
      ((now.Hour * 60LL + now.Minute) * 60LL + now.Second) * 1000LL + now.Millisecond;
  // A leap second, 23:59:60, would give 8640000, so the clamp holds it at 8639999.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(ms / 10, 0, SWT_TICKS_PER_DAY - 1));
}

std::int32_t GetDiffTimerTicks(std::int32_t ZaehlerStandNeu, std::int32_t ZaehlerStandAlt) {
  std::int32_t diff = ZaehlerStandNeu - ZaehlerStandAlt;
  // From 8639990 to 5 the difference is -8639985, and adding a day gives 15 ticks.
  if (ZaehlerStandNeu < ZaehlerStandAlt) diff += SWT_TICKS_PER_DAY;
  return diff;
}

std::uint16_t L_SWT_Prep(std::uint16_t nr, std::uint8_t mode, std::uint16_t value) {
  SWTimerRecTyp* t = Find(nr);
  // Number 0 is never stored, so asking for it finds nothing and creates a timer.
  if (!t) {
    SWTimerRecTyp fresh;
    fresh.LfdNr = nr != 0 ? nr : NewNumber();
    t = &SWTimerRootPtr().emplace_front(fresh);
  }
  t->Mode = mode;
  t->Aktiv = true;
  t->value = value;
  t->ZaehlerStand = GetTimerTicks();
  return t->LfdNr;
}

bool L_SWT_TestTout(std::uint16_t nr) {
  SWTimerRecTyp* t = Find(nr);
  if (!t || !t->Aktiv || !IsCountdown(*t)) return true;
  std::int64_t limit = 0;
  switch (t->Mode & 0x70) {
  case SWT_UNIT_SECONDS:
    limit = t->value * 100LL;
    break;
  case SWT_UNIT_HUNDREDTHS:
    limit = t->value;
    break;
  case SWT_UNIT_MILLISECONDS:
    limit = t->value / 10;
    break;
  default:
    return false;
  }
  if (GetDiffTimerTicks(GetTimerTicks(), t->ZaehlerStand) < limit) return false;
  // Stopping the timer makes the expiry stick; otherwise it would look unexpired again once its
  // age wraps after a day.
  t->Aktiv = false;
  return true;
}

std::uint16_t L_SWT_GetVal(std::uint16_t nr) {
  SWTimerRecTyp* t = Find(nr);
  if (!t || !t->Aktiv) return 0;
  if (IsCountdown(*t)) {
    // This query can stop the timer, since L_SWT_TestTout clears Aktiv on expiry.
    if (L_SWT_TestTout(nr)) return 0;
    return Clamped(t->value - Elapsed(*t));
  }
  return Clamped(Elapsed(*t) + t->value);
}

void L_SWT_Clear(std::uint16_t nr) {
  SWTimerRootPtr().remove_if([nr](const SWTimerRecTyp& t) { return t.LfdNr == nr; });
}

void L_SWT_Init() {
  SWTimerRootPtr().clear();
}
