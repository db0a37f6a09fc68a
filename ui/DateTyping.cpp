// Typed German dates in date-time edits: the key filter and the date control.
#include "DateTyping.h"

#include "system/Platform.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

namespace ui {

namespace {

QRegularExpressionMatch matchTyped(const QString& typed) {
  static const QRegularExpression dotted(QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{4})$)"));
  static const QRegularExpression plain(QStringLiteral(R"(^(\d{2})(\d{2})(\d{4})$)"));
  const QRegularExpressionMatch m = dotted.match(typed);
  return m.hasMatch() ? m : plain.match(typed);
}

QRegularExpressionMatch matchTypedTime(const QString& typed) {
  static const QRegularExpression colons(QStringLiteral(R"(^(\d{1,2}):(\d{2}):(\d{2})$)"));
  static const QRegularExpression plain(QStringLiteral(R"(^(\d{2})(\d{2})(\d{2})$)"));
  const QRegularExpressionMatch m = colons.match(typed);
  return m.hasMatch() ? m : plain.match(typed);
}

// Hours and minutes alone ("9:30", "0930"): complete once the typing ends.
QRegularExpressionMatch matchShortTime(const QString& typed) {
  static const QRegularExpression colon(QStringLiteral(R"(^(\d{1,2}):(\d{2})$)"));
  static const QRegularExpression plain(QStringLiteral(R"(^(\d{2})(\d{2})$)"));
  const QRegularExpressionMatch m = colon.match(typed);
  return m.hasMatch() ? m : plain.match(typed);
}

enum class Kind { Date, Time };

// Follows the keys typed into one date-time edit.
class TypedDateFilter : public QObject {
 public:
  TypedDateFilter(QDateTimeEdit* edit, Kind kind) : QObject(edit), edit_(edit), kind_(kind) {
    setObjectName(QString::fromLatin1(kind == Kind::Date ? kDateName : kTimeName));
    edit->installEventFilter(this);
  }
  static constexpr const char* kDateName = "TypedDateFilter";
  static constexpr const char* kTimeName = "TypedTimeFilter";

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != edit_) return false;
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
      // Leaving the control ends a time typed without seconds.
      if (event->type() == QEvent::FocusOut) finishShortTime();
      typed_.clear();
      return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // A modifier pressed alone (Shift for the ":" of a time) is part of the
    // next key, not the end of the typing.
    switch (key->key()) {
      case Qt::Key_Shift:
      case Qt::Key_Control:
      case Qt::Key_Alt:
      case Qt::Key_AltGr:
      case Qt::Key_Meta:
      case Qt::Key_CapsLock:
        return false;
      default:
        break;
    }
    const QString text = key->text();
    const bool digit = text.size() == 1 && text.at(0).isDigit();
    const bool separator = text == QLatin1String(kind_ == Kind::Date ? "." : ":");
    if (!digit && !separator) {
      // Any other key (arrows, Tab, Return, Backspace) ends the typed value.
      finishShortTime();
      typed_.clear();
      return false;
    }
    if (typed_.isEmpty()) {
      if (!digit || !typingFromStart()) return false;
      before_ = edit_->dateTime();
    }
    typed_ += text;
    // The control shows the keys as it takes them; the complete value wins.
    edit_->event(event);
    if (kind_ == Kind::Date ? isCompleteTypedDate(typed_) : isCompleteTypedTime(typed_)) {
      const QString shown = typed_;
      typed_.clear();
      take(shown);
    }
    return true;
  }

 private:
  void take(const QString& shown) {
    if (kind_ == Kind::Date) {
      const QDate date = parseTypedDate(shown);
      if (date.isValid() && date >= edit_->minimumDate() && date <= edit_->maximumDate()) {
        edit_->setDate(date);
      } else {
        edit_->setDateTime(before_);
        Platform::message(QStringLiteral("Ung\u00FCltiges Datum: ") + shown);
      }
    } else {
      const QTime time = parseTypedTime(shown);
      if (time.isValid()) {
        edit_->setTime(time);
      } else {
        edit_->setDateTime(before_);
        Platform::message(QStringLiteral("Ung\u00FCltige Uhrzeit: ") + shown);
      }
    }
    // The cursor stands after the last section, so Tab leaves the control.
    edit_->setCurrentSectionIndex(edit_->sectionCount() - 1);
  }

  void finishShortTime() {
    if (kind_ != Kind::Time || typed_.isEmpty()) return;
    const QRegularExpressionMatch m = matchShortTime(typed_);
    if (!m.hasMatch()) return;
    typed_.clear();
    take(m.captured(1) + QLatin1Char(':') + m.captured(2) + QStringLiteral(":00"));
  }

  // A fresh value begins with a digit typed over the whole text, at its
  // start or into an empty control.
  bool typingFromStart() const {
    const QLineEdit* line = edit_->findChild<QLineEdit*>();
    if (!line) return false;
    if (line->text().trimmed().isEmpty()) return true;
    if (line->hasSelectedText()) return line->selectionStart() == 0;
    return line->cursorPosition() == 0;
  }

  QDateTimeEdit* edit_;
  Kind kind_;
  QString typed_;
  QDateTime before_;
};

}  // namespace

bool isCompleteTypedDate(const QString& typed) { return matchTyped(typed).hasMatch(); }

QDate parseTypedDate(const QString& typed) {
  const QRegularExpressionMatch m = matchTyped(typed);
  if (!m.hasMatch()) return {};
  return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

bool isCompleteTypedTime(const QString& typed) { return matchTypedTime(typed).hasMatch(); }

QTime parseTypedTime(const QString& typed) {
  QRegularExpressionMatch m = matchTypedTime(typed);
  if (!m.hasMatch()) m = matchShortTime(typed);
  if (!m.hasMatch()) return {};
  const int seconds = m.lastCapturedIndex() >= 3 ? m.captured(3).toInt() : 0;
  return QTime(m.captured(1).toInt(), m.captured(2).toInt(), seconds);
}

void acceptTypedDates(QDateTimeEdit* edit) {
  if (edit && !edit->findChild<QObject*>(QString::fromLatin1(TypedDateFilter::kDateName),
                                         Qt::FindDirectChildrenOnly))
    new TypedDateFilter(edit, Kind::Date);
}

void acceptTypedTimes(QDateTimeEdit* edit) {
  if (edit && !edit->findChild<QObject*>(QString::fromLatin1(TypedDateFilter::kTimeName),
                                         Qt::FindDirectChildrenOnly))
    new TypedDateFilter(edit, Kind::Time);
}

namespace {
void prepare(QDateEdit* edit) {
  edit->setLocale(QLocale(QLocale::German, QLocale::Germany));
  edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  edit->setCalendarPopup(true);
  acceptTypedDates(edit);
}
}  // namespace

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent) { prepare(this); }

DateEdit::DateEdit(const QDate& date, QWidget* parent) : QDateEdit(date, parent) { prepare(this); }

TimeEdit::TimeEdit(const QTime& time, QWidget* parent) : QTimeEdit(time, parent) {
  setLocale(QLocale(QLocale::German, QLocale::Germany));
  setDisplayFormat(QStringLiteral("HH:mm:ss"));
  acceptTypedTimes(this);
}

}  // namespace ui
