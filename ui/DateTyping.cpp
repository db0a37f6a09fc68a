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

// Follows the keys typed into one date-time edit.
class TypedDateFilter : public QObject {
 public:
  explicit TypedDateFilter(QDateTimeEdit* edit) : QObject(edit), edit_(edit) {
    setObjectName(QString::fromLatin1(kName));
    edit->installEventFilter(this);
  }
  static constexpr const char* kName = "TypedDateFilter";

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != edit_) return false;
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
      typed_.clear();
      return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const bool digit = text.size() == 1 && text.at(0).isDigit();
    const bool separator = text == QLatin1String(".");
    if (!digit && !separator) {
      // Any other key (arrows, Tab, Return, Backspace) ends the typed date.
      typed_.clear();
      return false;
    }
    if (typed_.isEmpty()) {
      if (!digit || !typingFromStart()) return false;
      before_ = edit_->dateTime();
    }
    typed_ += text;
    // The control shows the keys as it takes them; the complete date wins.
    edit_->event(event);
    if (isCompleteTypedDate(typed_)) {
      const QDate date = parseTypedDate(typed_);
      const QString shown = typed_;
      typed_.clear();
      if (date.isValid() && date >= edit_->minimumDate() && date <= edit_->maximumDate()) {
        edit_->setDate(date);
      } else {
        edit_->setDateTime(before_);
        Platform::message(QStringLiteral("Ung\u00FCltiges Datum: ") + shown);
      }
      // The cursor stands after the year, so Tab leaves the control.
      edit_->setCurrentSectionIndex(edit_->sectionCount() - 1);
    }
    return true;
  }

 private:
  // A fresh date begins with a digit typed over the whole text, at its start
  // or into an empty control.
  bool typingFromStart() const {
    const QLineEdit* line = edit_->findChild<QLineEdit*>();
    if (!line) return false;
    if (line->text().trimmed().isEmpty()) return true;
    if (line->hasSelectedText()) return line->selectionStart() == 0;
    return line->cursorPosition() == 0;
  }

  QDateTimeEdit* edit_;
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

void acceptTypedDates(QDateTimeEdit* edit) {
  if (edit &&
      !edit->findChild<QObject*>(QString::fromLatin1(TypedDateFilter::kName), Qt::FindDirectChildrenOnly))
    new TypedDateFilter(edit);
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

}  // namespace ui
