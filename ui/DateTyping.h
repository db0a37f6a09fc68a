// Typed dates in every date control. Qt's date-time edit types section by
// section: with the whole text selected a digit is refused, a completed day
// jumps to the month by itself, and the "." typed after it then skips the
// month. A German date typed in full ("01.03.2024", "1.3.2024" or
// "01032024") is therefore read here from the keys as typed and set as the
// control's date once the year is complete, whatever the sections made of it.
#pragma once

#include <QDate>
#include <QDateEdit>
#include <QObject>
#include <QString>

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

// The date control of the windows: German locale, "dd.MM.yyyy", a calendar
// drop-down, and typed dates as acceptTypedDates.
class DateEdit : public QDateEdit {
  Q_OBJECT
 public:
  explicit DateEdit(QWidget* parent = nullptr);
  explicit DateEdit(const QDate& date, QWidget* parent = nullptr);
};

}  // namespace ui
