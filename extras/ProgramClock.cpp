// Program clock settings.
#include "ProgramClock.h"

#include "global/VazizoduState.h"
#include "global/VexaTime.h"

namespace ProgramClock {

// Turns a chosen moment into a distance from the system clock and keeps it in the global
// VexaTime::offset: 10:00 chosen at 09:00 gives 3600. set() calculates before it assigns any
// global.
std::optional<double> offsetFor(const QDateTime& chosen, const QDateTime& now) {
  if (!chosen.isValid() || !now.isValid()) return std::nullopt;
  return static_cast<double>(now.msecsTo(chosen)) / 1000.0;
}

bool set(const QDateTime& chosen, const QDateTime& now) {
  const auto offset = offsetFor(chosen, now);
  if (!offset) return false;
  Vazizodu::reportStartDate = chosen;
  Vazizodu::reportEndDate = chosen;
  VexaTime::offset = *offset;
  return true;
}

QDateTime systemShown() {
  const QDateTime now = VexaTime::systemDate().toLocalTime();
  // Rebuilding the time drops the milliseconds: 14:05:09.730 becomes 14:05:09.
  return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

void reset() { VexaTime::offset = 0.0; }

}  // namespace ProgramClock
