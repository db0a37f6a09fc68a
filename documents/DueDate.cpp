// The due-date rule.
#include "DueDate.h"

namespace DueDate {

int PeriodDays(const QString& text) {
  const QString t = text.trimmed();
  // All leading digits count; a longer period than 9999 days is cut to 9999.
  qsizetype n = 0;
  while (n < t.size() && t.at(n) >= QLatin1Char('0') && t.at(n) <= QLatin1Char('9')) ++n;
  if (n == 0) return 0;
  const QString digits = t.left(n);
  qsizetype first = 0;
  while (first < digits.size() - 1 && digits.at(first) == QLatin1Char('0')) ++first;
  if (digits.size() - first > 4) return 9999;
  return digits.mid(first).toInt();
}

QDate Compute(const QDate& start, int days) {
  if (!start.isValid()) return QDate();
  QDate due = start.addDays(days < 1 ? kDefaultDays : days);
  // A move can land on another holiday or weekend; at most three passes.
  for (;;) {
    if (due.month() == 1 && due.day() == 1) due = due.addDays(1);
    if (due.month() == 12 && (due.day() == 25 || due.day() == 26)) due = due.addDays(27 - due.day());
    const int w = due.dayOfWeek();  // Monday 1 .. Sunday 7
    if (w == 6) {
      due = due.addDays(2);
    } else if (w == 7) {
      due = due.addDays(1);
    } else {
      return due;
    }
  }
}

bool PeriodFollower::Changed(int days) {
  if (days == days_) return false;
  days_ = days;
  return true;
}

}  // namespace DueDate
