// Pins the program clock to one moment for the life of the scope, so that a
// test that compares a date the program took with the date it reads itself
// gives the same answer on every machine and across midnight.
#pragma once

#include "global/VexaTime.h"

#include <QDateTime>

class FixedClock {
 public:
  explicit FixedClock(const QDateTime& at) : savedOffset_(VexaTime::offset.load()) {
    VexaTime::offset = 0;
    VexaTime::setSystemClock([at] { return at; });
  }
  ~FixedClock() {
    VexaTime::setSystemClock({});
    VexaTime::offset = savedOffset_;
  }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

 private:
  double savedOffset_;
};
