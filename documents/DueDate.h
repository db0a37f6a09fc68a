// The due date of an invoice or dunning letter: the document date plus the
// payment period, moved off weekends, New Year's Day and the two Christmas
// holidays. No widget; the editor feeds it.
#pragma once

#include <QDate>
#include <QString>

namespace DueDate {

// The period used when none is given (empty, zero, negative).
inline constexpr int kDefaultDays = 14;

// The number at the start of `text` ("30 Tage" gives 30); 0 when the text
// does not start with digits (after blanks). Values beyond four digits are
// cut to 9999 so the date stays in range.
int PeriodDays(const QString& text);

// start + days calendar days (kDefaultDays when days < 1), then moved:
// 1 January to 2 January, 25 and 26 December to 27 December, Saturday and
// Sunday to the next Monday, repeated until the date is a working day
// that is none of those holidays. An invalid start gives an invalid date.
QDate Compute(const QDate& start, int days);

// The period a shown due date follows. The period field handles its text
// again whenever the focus leaves it or its change wait ends, also when
// nothing was changed (entering it only takes " Tage" off): only a period
// whose days differ from the ones before gives a new due date, so a due
// date the user set stays until the period itself is changed.
class PeriodFollower {
 public:
  // The period of a loaded or prepared document: no new due date.
  void Loaded(int days) { days_ = days; }
  // True when `days` differ from the period before; they are kept.
  bool Changed(int days);

 private:
  int days_ = -1;  // none loaded yet
};

}  // namespace DueDate
