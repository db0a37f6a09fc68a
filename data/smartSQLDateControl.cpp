// smartSQLDateControl: the empty state, loads with the invalid-date alert,
// the dirty test and the hand-over.
#include "smartSQLDateControl.h"

#include "DateTyping.h"
#include "RKDesktopExtension.h"

#include "db/mSmartSQL.h"

#include <QRegularExpression>

using smartSQLKit::KitError;

namespace {
// The picker's minimum stands for "no date" and shows as a blank.
const QDateTime kEmptyMarker(QDate(1752, 9, 14), QTime(0, 0, 0));
}  // namespace

// Shows a stored date or a blank, and hands an unchanged date back exactly as it was stored. An
// empty value is represented by the picker's minimum, which Value turns into nullopt.
// RowsetChanged converts the stored value with DateOf and fills the picker, RSSetValue and
// mLoadedValue; isDirty and smartSQLValue later compare the picker with RSSetValue. SetPicker
// mutes the change signal, so code that sets the date raises OnNewValue itself.
smartSQLDateControl::smartSQLDateControl(QWidget* parent) : smartSQLBound<QDateTimeEdit>(parent) {
  setLocale(smartSQLKit::GermanLocale());
  setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  setCalendarPopup(true);
  setMinimumDateTime(kEmptyMarker);
  // Qt shows this text while the picker stands at its minimum. It must not be empty, since an
  // empty text turns the feature off and the marker date would appear.
  setSpecialValueText(QStringLiteral(" "));
  ui::acceptTypedDates(this);
  SetPicker(std::nullopt);
  connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
    if (mInternal == 0 && OnNewValue) OnNewValue(PickerValue());
  });
}

smartSQLDateControl::~smartSQLDateControl() {
  if (!mClosed) {
    if (smartSQLController* c = Controller()) c->removeDataNotificationReceiver(this);
  }
}

bool smartSQLDateControl::IsEmpty() const { return dateTime() <= kEmptyMarker; }

std::optional<QDateTime> smartSQLDateControl::Value() const {
  if (IsEmpty()) return std::nullopt;
  return dateTime();
}

QVariant smartSQLDateControl::PickerValue() const {
  const std::optional<QDateTime> value = Value();
  return value ? QVariant(*value) : QVariant();
}

QVariant smartSQLDateControl::smartSQLValue() const {
  // An untouched date keeps its stored form: a text "2024-05-01" is saved as that text, not as a
  // date-time, and fractions of a second dropped for the picker survive.
  if (mLoaded && Value() == RSSetValue) return mLoadedValue;
  return PickerValue();
}

void smartSQLDateControl::SetPicker(const std::optional<QDateTime>& value) {
  // Muting the signal lets callers raise OnNewValue once per set, even when the date stays the
  // same and Qt would emit nothing.
  ++mInternal;
  setDateTime(value ? *value : kEmptyMarker);
  --mInternal;
}

void smartSQLDateControl::setValue(const std::optional<QDateTime>& value) {
  SetPicker(value);
  if (OnNewValue) OnNewValue(PickerValue());
}

std::optional<QDateTime> smartSQLDateControl::DateOf(const QVariant& stored) {
  if (mSmartSQL::IsNil(stored)) return std::nullopt;
  const int id = stored.metaType().id();
  // Values that already have a date type skip the text check; a plain date starts at midnight.
  if (id == QMetaType::QDateTime) return stored.toDateTime();
  if (id == QMetaType::QDate) return QDateTime(stored.toDate(), QTime(0, 0, 0));
  const QString text = stored.toString().trimmed();
  if (text.isEmpty()) return std::nullopt;
  // The time is optional but needs seconds when present: "2024-05-01 08:30:15.250" matches and
  // loses its fraction, "2024-05-01 08:30" does not match.
  static const QRegularExpression sqlForm(
      QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2}):(\d{2})(?:\.\d+)?)?$)"));
  const QRegularExpressionMatch m = sqlForm.match(text);
  if (m.hasMatch()) {
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time = m.captured(4).isEmpty()
                           ? QTime(0, 0, 0)
                           : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The pattern checks only digits, so "2024-02-30" gets this far, fails isValid and ends in the
    // error below.
    if (date.isValid() && time.isValid()) return QDateTime(date, time);
  }
  throw KitError(smartSQLKit::kInvalidValue,
                 QStringLiteral("Der Wert ist kein Datum in der Form JJJJ-MM-TT."));
}

void smartSQLDateControl::GetData() {
  if (smartSQLController* c = Controller()) RowsetChanged(c->smartSQLSelectionRowset());
}

void smartSQLDateControl::RowsetChanged(const smartSQLRowsetRef& rowset) {
  try {
    // A handler that answers true has taken over the load; picker, loaded value and dirty state
    // stay as they are.
    if (OnRowSetChanged && OnRowSetChanged(rowset)) return;
    // Cleared before the conversion, so after a failed one smartSQLValue answers from the picker
    // and not with the previous row's stored value.
    mLoaded = false;
    std::optional<QDateTime> value;
    // A row set without rows, or a row without the column, counts as no date.
    const DictionaryRef row = rowset ? rowset->FirstItem() : nullptr;
    if (row && row->HasKey(FieldName)) {
      const std::optional<QDateTime> date = DateOf(row->Value(FieldName));
      if (date) {
        const QDate d = date->date();
        const QTime t = date->time();
        // Rebuilt from whole seconds, so 08:30:15.250 becomes 08:30:15.
        value = QDateTime(d, QTime(t.hour(), t.minute(), t.second()));
      }
    }
    SetPicker(value);
    // The same value that went to the picker becomes the base for isDirty and smartSQLValue.
    RSSetValue = value;
    mLoaded = row != nullptr;
    mLoadedValue = row && row->HasKey(FieldName) ? row->Value(FieldName) : QVariant();
    // Raised last, so a handler that asks for the value or the dirty state already sees the new
    // row.
    if (OnNewValue) OnNewValue(PickerValue());
  } catch (...) {
    // A failed load, including an exception from a handler, is shown to the user as an alert
    // instead of being passed to the caller. CurrentError needs the active exception, so it must
    // be called inside this block.
    const auto [number, message] = smartSQLKit::CurrentError();
    Q_UNUSED(number);
    const DictionaryRef row = rowset ? rowset->FirstItem() : nullptr;
    const QString stored = row ? row->Value(FieldName).toString() : QString();
    RKDesktopExtension::MessageBoxRK(
        QStringLiteral("Ungültiges Datum ") + stored + QStringLiteral("\n\n") + message,
        RKDesktopExtension::OK, RKDesktopExtension::IconCritical, QString());
  }
}

void smartSQLDateControl::RowsetChangeDone() {
  if (OnRowsetChangeDone) OnRowsetChangeDone();
}

bool smartSQLDateControl::isDirty() {
  const std::optional<QDateTime> shown = Value();
  if (!shown && RSSetValue) return true;
  if (!RSSetValue && shown) return true;
  if (!shown && !RSSetValue) return false;
  // Both values exist here, because the tests above return whenever one is missing. The comparison
  // is by point in time, in milliseconds.
  return shown->toMSecsSinceEpoch() != RSSetValue->toMSecsSinceEpoch();
}

smartSQLFieldValue smartSQLDateControl::smartSQLDatabaseFieldValue() {
  QString name = FieldName;
  QVariant value = smartSQLValue();
  // The handler gets copies of the name and value by reference; its changes affect what is saved,
  // not what the picker shows.
  if (OnDatabaseSaveFieldValue) OnDatabaseSaveFieldValue(name, value);
  return {name, value};
}

void smartSQLDateControl::Close() {
  if (mClosed) return;
  // Set first, so a repeated Close does nothing and the destructor does not unregister a second
  // time.
  mClosed = true;
  if (smartSQLController* c = Controller()) c->removeDataNotificationReceiver(this);
  if (OnClose) OnClose();
}
