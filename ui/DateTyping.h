// Typed dates and times in the date and time controls. Qt's date-time edit
// types section by section: with the whole text selected a digit is
// refused, a completed day (hour) jumps to the month (minutes) by itself,
// and the "." (":") typed after it then skips a section. A German date
// typed in full ("01.03.2024", "1.3.2024" or "01032024") or a time
// ("09:30:00") is therefore read here from the keys as typed and set as the
// control's value once it is complete, whatever the sections made of it.
#pragma once

#include <QDate>
#include <QDateEdit>
#include <QObject>
#include <QString>
#include <QTime>
#include <QTimeEdit>

class QDateTimeEdit;

namespace ui {

// Reads a German date typed in full: "d.M.yyyy" (one or two digits for day
// and month) or "ddMMyyyy". A text of that form that is no calendar date
// (31.02.2024) gives an invalid date; so does any other text.
QDate parseTypedDate(const QString& typed);
// True when `typed` has the form of a date typed in full (valid or not).
bool isCompleteTypedDate(const QString& typed);

// Makes `edit` take German dates typed in full (see above). Typing starts a
// fresh date when the first digit is typed at the start of the text, over
// the whole text, or into an empty control; other typing, the arrow keys
// and the calendar work as usual. A complete date that does not exist
// restores the date from before the typing and says so. The helper is owned
// by `edit`.
void acceptTypedDates(QDateTimeEdit* edit);

// Reads a time typed in full: "H:mm:ss" (one or two digits for the hour)
// or "HHmmss"; hours and minutes alone ("9:30", "0930") give seconds 0. A
// text of that form that is no time of day (25:00:00) gives an invalid
// time; so does any other text.
QTime parseTypedTime(const QString& typed);
// True when `typed` has the form of a time typed in full with seconds.
bool isCompleteTypedTime(const QString& typed);

// Makes `edit` take times typed in full, as acceptTypedDates does dates:
// the time is set once its seconds are typed, or, typed without seconds,
// when the typing ends (Tab, Return, a click elsewhere). A complete time
// that does not exist restores the time from before and says so.
void acceptTypedTimes(QDateTimeEdit* edit);

// The date control of the windows: German locale, "dd.MM.yyyy", a calendar
// drop-down, and typed dates as acceptTypedDates.
class DateEdit : public QDateEdit {
  Q_OBJECT
 public:
  explicit DateEdit(QWidget* parent = nullptr);
  explicit DateEdit(const QDate& date, QWidget* parent = nullptr);
};

// The time control of the windows: German locale, "HH:mm:ss", and typed
// times as acceptTypedTimes.
class TimeEdit : public QTimeEdit {
  Q_OBJECT
 public:
  explicit TimeEdit(const QTime& time, QWidget* parent = nullptr);
};

}  // namespace ui
