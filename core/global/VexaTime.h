// The program clock: the system time shifted by an offset the user can set,
// so that a lesson can play on any day. getDate() is the program's only
// source of "now"; systemDate() is the unshifted system time for the few
// places that want the real moment (the report interval's start values).
#pragma once

#include <QDateTime>

#include <atomic>
#include <functional>

namespace VexaTime {

// Seconds added to the system time; 0 at start, negative for the past.
// Written by the program-time window, read by getDate() and by the web-shop
// control's worker thread (hence atomic; read and write it like a double).
extern std::atomic<double> offset;

// A new date-time (local time) of the system clock plus `offset` seconds.
QDateTime getDate();

// The system clock's current local date and time, without the offset.
QDateTime systemDate();

// Test hook: a non-empty function replaces the system clock (for both
// getDate and systemDate); an empty one restores it.
using SystemClock = std::function<QDateTime()>;
void setSystemClock(SystemClock clock);

}  // namespace VexaTime
