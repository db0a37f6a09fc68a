// Type-code conversions of the record engine.
#include "FieldValues.h"

#include "db/RowSet.h"
#include "db/mSmartSQL.h"
#include "global/Decimal.h"
#include "global/NumberFormat.h"
#include "global/VazizoduFormat.h"

#include <QTableWidgetItem>

#include <cmath>
#include <limits>

namespace FieldValues {

namespace {

// Whole digits of parsed parts as a 64-bit integer; nullopt on overflow.
std::optional<qint64> toInt64(const Decimal::Parts& parts) {
  // Only the whole digits are read and the sign is applied afterwards, so a fraction is cut toward
  // zero: "-12,9" gives -12. Going through integers keeps long numbers exact where a double would
  // lose digits.
  bool ok = false;
  const qint64 v = QString::fromStdString(parts.intDigits).toLongLong(&ok);
  if (!ok) return std::nullopt;
  return parts.negative ? -v : v;
}

std::optional<QDateTime> storedDate(const QVariant& stored) {
  // The database layer's own reading comes first, and the German form is tried only when that
  // finds no date. NULL and unreadable values both end as nullopt.
  if (stored.isNull()) return std::nullopt;
  const DatabaseColumn column(QString(), stored);
  if (std::optional<QDateTime> d = column.DateTimeValue()) return d;
  const QDateTime german = Vazizodu::toDate(column.StringValue());
  if (german.isValid()) return german;
  return std::nullopt;
}

}  // namespace

namespace {
constexpr int kStoredRole = Qt::UserRole + 40;
}

void setStored(QTableWidgetItem* item, const QVariant& stored) {
  // The one-element list wraps the value so that a stored NULL still leaves something in the cell.
  // storedOf can then tell "NULL was stored" from "nothing was stored", and checks type and size
  // before it unwraps.
  if (item) item->setData(kStoredRole, QVariantList{stored});
}

std::optional<QVariant> storedOf(const QTableWidgetItem* item) {
  if (!item) return std::nullopt;
  const QVariant held = item->data(kStoredRole);
  if (held.typeId() != QMetaType::QVariantList) return std::nullopt;
  const QVariantList one = held.toList();
  if (one.size() != 1) return std::nullopt;
  return one.first();
}

bool is(const QString& code, const char* wanted) {
  return code.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0;
}

QString amountText(double value) { return Vazizodu::CurrencyFormat(value); }

double readDouble(const QString& text, bool* ok) { return NumberFormat::parseDouble(text, ok); }

qint64 readInteger(const QString& text) {
  // A text that does not parse, or whose whole part overflows 64 bits, falls through to the
  // leading digits.
  if (const std::optional<Decimal::Parts> parts = NumberFormat::parse(text)) {
    if (const std::optional<qint64> v = toInt64(*parts)) return *v;
  }
  return leadingNumber(text);
}

qint64 readIntegerRounded(const QString& text) {
  if (const std::optional<Decimal::Parts> parts = NumberFormat::parse(text)) {
    // Rounds the decimal digits before the conversion, so no binary fraction can shift a half:
    // "2,5" gives 3 and "-2,5" gives -3.
    if (const std::optional<qint64> v = toInt64(Decimal::rounded(*parts, 0))) return *v;
  }
  return leadingNumber(text);
}

qint64 leadingNumber(const QString& text) {
  const QString t = text.trimmed();
  int i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
    negative = t[i] == QLatin1Char('-');
    ++i;
  }
  qint64 value = 0;
  // isDigit() is also true for digits of other scripts, for which subtracting '0' would give a
  // wrong number; the limit to ASCII keeps them out.
  for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
    const int digit = t[i].unicode() - '0';
    // Tests before multiplying, so the value cannot overflow. After 922337203685477580 a 7 still
    // fits, while an 8 ends the loop with the digits read so far.
    if (value > (std::numeric_limits<qint64>::max() - digit) / 10) break;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

QString plainDecimal(double value) {
  // Infinity and NaN have no decimal text, so they become "0".
  if (!std::isfinite(value)) return QStringLiteral("0");
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

std::optional<QString> displayText(const QVariant& stored, const QString& code) {
  const DatabaseColumn column(QString(), stored);
  if (is(code, "S") || is(code, "P")) return column.StringValue();
  if (is(code, "D") || is(code, "C")) return amountText(column.DoubleValue());
  if (is(code, "I")) return NumberFormat::formatInteger(column.IntegerValue());
  if (is(code, "B")) return column.BooleanValue() ? QStringLiteral("Ja") : QStringLiteral("Nein");
  if (is(code, "DS") || is(code, "TS") || is(code, "DTS")) {
    // A time stored as bare text such as "14:30" has no date part, so it is tried as a time before
    // the date reading below. Values with a date fall through and show their time part.
    if (is(code, "TS") && !stored.isNull()) {
      const QString t = DatabaseColumn(QString(), stored).StringValue().trimmed();
      for (const char* form : {"HH:mm:ss", "HH:mm"}) {
        const QTime time = QTime::fromString(t, QLatin1String(form));
        if (time.isValid()) return Vazizodu::FormatTime(time);
      }
    }
    const std::optional<QDateTime> d = storedDate(stored);
    if (!d) return QString();
    if (is(code, "DS")) return Vazizodu::FormatDate(d->date());
    if (is(code, "TS")) return Vazizodu::FormatTime(d->time());
    return Vazizodu::FormatDateTime(*d);
  }
  return std::nullopt;
}

// These codes must match the branches of bindValue; a code added there has to be added here too.
bool hasStoreRule(const QString& code) {
  for (const char* c : {"S", "D", "I", "B", "P", "C", "DS", "TS", "DTS"})
    if (is(code, c)) return true;
  return false;
}

// Has three outcomes to keep apart: a value to bind, a refusal (nullopt, `ok` false), and a code
// that is not stored (nullopt, `ok` true). A caller that looks only at the optional cannot tell
// the last two apart.
std::optional<QVariant> bindValue(const QString& text, const QString& code, bool* ok) {
  if (ok) *ok = true;
  auto refused = [ok]() -> std::optional<QVariant> {
    if (ok) *ok = false;
    return std::nullopt;
  };
  if (is(code, "S") || is(code, "P")) return QVariant(text);
  if (is(code, "D") || is(code, "C")) {
    if (text.trimmed().isEmpty()) return QVariant(0.0);
    bool good = false;
    const double value = NumberFormat::parseDouble(text, &good);
    if (!good) return refused();
    // Only "C" is rounded: 1,23456 is bound as 1.2346 for "C" and as 1.23456 for "D".
    return QVariant(is(code, "C") ? Decimal::roundHalfAway(value, 4) : value);
  }
  if (is(code, "I")) {
    if (text.trimmed().isEmpty()) return QVariant(qint64(0));
    bool good = false;
    const qint64 value = NumberFormat::parseInteger(text, &good);
    if (!good) return refused();
    return QVariant(value);
  }
  if (is(code, "B"))
    return QVariant(Vazizodu::CheckBoolean(text) ? QStringLiteral("true") : QStringLiteral("false"));
  if (is(code, "DS") || is(code, "TS") || is(code, "DTS")) {
    // An empty date is a filled optional with a null QVariant, so the column is set to NULL and
    // the field is not skipped.
    if (text.trimmed().isEmpty()) return QVariant();
    bool fits = true;
    const QVariant v = mSmartSQL::StoreValue(text.trimmed(), code.toUpper(), &fits);
    // A null result for text that is not empty counts as a refusal too; otherwise a mistyped date
    // would silently erase the stored one.
    if (!fits || v.isNull()) return refused();
    return v;
  }
  return std::nullopt;
}

QString refusalText(const QString& text, const QString& code, const QString& controlName) {
  const QString end = QStringLiteral(". Der Datensatz wurde nicht gespeichert.");
  if (is(code, "I"))
    return QStringLiteral("Die Eingabe „") + text + QStringLiteral("“ im Feld ") + controlName +
           QStringLiteral(" ist keine gültige ganze Zahl") + end;
  if (is(code, "D") || is(code, "C"))
    return QStringLiteral("Die Eingabe „") + text + QStringLiteral("“ im Feld ") + controlName +
           QStringLiteral(" ist keine gültige Zahl") + end;
  // All codes other than the number codes end here. bindValue refuses only number and date codes,
  // so this wording fits the remaining refusals.
  return QStringLiteral("Ungültiges Datum „") + text + QStringLiteral("“ im Feld ") + controlName + end;
}

}  // namespace FieldValues
