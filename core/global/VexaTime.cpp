// Program clock.
#include "global/VexaTime.h"

#include <cmath>
#include <mutex>

namespace VexaTime {

std::atomic<double> offset{0.0};

namespace {

std::mutex& clockMutex() {
  static std::mutex m;
  return m;
}

SystemClock& clockHook() {
  static SystemClock hook;
  return hook;
}

}  // namespace

QDateTime systemDate() {
  SystemClock hook;
  {
    std::lock_guard<std::mutex> lock(clockMutex());
    hook = clockHook();
  }
  return hook ? hook() : QDateTime::currentDateTime();
}

QDateTime getDate() {
  const double seconds = offset.load();
  const QDateTime now = systemDate();
  if (!std::isfinite(seconds)) return now;
  // An offset beyond about 31,700 years is held at that bound, well inside
  // what the millisecond count by which the date is moved can carry (it
  // overflows near 9.2e15 seconds).
  constexpr double kLimit = 1e12;
  const double bounded = seconds > kLimit ? kLimit : (seconds < -kLimit ? -kLimit : seconds);
  return now.addMSecs(static_cast<qint64>(std::llround(bounded * 1000.0)));
}

void setSystemClock(SystemClock clock) {
  std::lock_guard<std::mutex> lock(clockMutex());
  clockHook() = std::move(clock);
}

}  // namespace VexaTime
