// Setting the program clock, without any window.
#pragma once

#include <QDateTime>

#include <optional>

namespace ProgramClock {

// The offset in seconds that makes the program clock show `chosen` at the
// system moment `now`; both are local date-times. The difference is taken
// in real elapsed seconds, so a daylight-saving change between them does
// not shift the shown time by an hour. nullopt when either is invalid.
std::optional<double> offsetFor(const QDateTime& chosen, const QDateTime& now);

// Sets the clock: the report interval's start and end become `chosen` and
// VexaTime::offset the offset for `now`. False (and nothing changed) when
// `chosen` is no valid moment.
bool set(const QDateTime& chosen, const QDateTime& now);

// What the program-time window shows: the system clock's current local
// date and time (without the offset), to the whole second.
QDateTime systemShown();

// Back to the system clock; the report interval keeps its dates.
void reset();

}  // namespace ProgramClock
