// Module mSmartSQL: invalid-value error, column type codes and the
// conversions of values by type code (see mSmartSQL.h).
#include "db/mSmartSQL.h"

#include "global/NumberFormat.h"
#include "global/ValueKinds.h"
#include "global/VazizoduFormat.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <cmath>
#include <limits>

namespace mSmartSQL {

namespace {

// One de-DE locale, built on first use and shared by later calls, so number display does not
// follow the machine's settings.
const QLocale& german() {
  static const QLocale locale(QLocale::German, QLocale::Germany);
  return locale;
}

// A date, time or date-time read from a value: date/time objects as they are,
// texts in the SQL form or the German form.
bool readDateTime(const QVariant& value, QDate* date, QTime* time) {
  *date = QDate();
  *time = QTime();
  // Callers tell the kinds apart by which output is valid: a date alone gets midnight as its time,
  // while a time alone leaves *date invalid. StoreValue uses that invalid date to recognise a pure
  // time.
  switch (value.typeId()) {
    case QMetaType::QDateTime: {
      const QDateTime dt = value.toDateTime();
      *date = dt.date();
      *time = dt.time();
      return dt.isValid();
    }
    case QMetaType::QDate:
      *date = value.toDate();
      *time = QTime(0, 0);
      return date->isValid();
    case QMetaType::QTime:
      *time = value.toTime();
      return time->isValid();
    default:
      break;
  }
  const QString text = value.toString().trimmed();
  // Each form must match the whole text, so a text with a time part cannot slip through as a bare
  // date further down. The "d.M." forms take days and months without a leading zero, as in
  // "5.3.2024 14:30".
  static const char* const dateTimeForms[] = {
      "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "dd.MM.yyyy HH:mm:ss",
      "d.M.yyyy HH:mm:ss",   "dd.MM.yyyy HH:mm",    "d.M.yyyy HH:mm"};
  for (const char* form : dateTimeForms) {
    const QDateTime dt = QDateTime::fromString(text, QLatin1String(form));
    if (dt.isValid()) {
      *date = dt.date();
      *time = dt.time();
      return true;
    }
  }
  static const char* const dateForms[] = {"yyyy-MM-dd", "dd.MM.yyyy", "d.M.yyyy"};
  for (const char* form : dateForms) {
    const QDate d = QDate::fromString(text, QLatin1String(form));
    if (d.isValid()) {
      *date = d;
      *time = QTime(0, 0);
      return true;
    }
  }
  static const char* const timeForms[] = {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"};
  // *date stays invalid here; "14:30" gives 14:30:00 and no date.
  for (const char* form : timeForms) {
    const QTime t = QTime::fromString(text, QLatin1String(form));
    if (t.isValid()) {
      *time = t;
      return true;
    }
  }
  return false;
}

// A number read from a value: numeric kinds directly, texts in the German or
// plain form.
bool readDouble(const QVariant& value, double* result) {
  if (ValueKinds::isNumber(value)) {
    *result = value.toDouble();
    return true;
  }
  // Currency has to be caught before the text path. Its text form uses a decimal point, and
  // ParseDouble reads a dot before three digits as grouping: 1.234 would become "1.234" and come
  // back as 1234.
  if (value.metaType() == QMetaType::fromType<Currency>()) {
    *result = value.value<Currency>().toDouble();
    return true;
  }
  return ParseDouble(value.toString(), result);
}

QString plainText(const QVariant& value) { return IsNil(value) ? QString() : ValueKinds::plainText(value); }

}  // namespace

// --- Errors and Nil ------------------------------------------------------------

cInvalidValueException::cInvalidValueException()
    : std::runtime_error("Invalid value type. Expected a type that can be converted to a string.") {}

// A QVariant that has a type but was never given a value also counts as null here, so it is Nil as
// well.
bool IsNil(const QVariant& value) {
  return !value.isValid() || value.isNull() || value.typeId() == QMetaType::Nullptr;
}

// --- Column types ----------------------------------------------------------------

int ColumnTypeNumber(const QString& declaredType) {
  QString t = declaredType.trimmed().toUpper();
  // Everything from the first parenthesis on is dropped, not just the size: "decimal (10,2)
  // unsigned" becomes "DECIMAL".
  const qsizetype paren = t.indexOf(QLatin1Char('('));
  if (paren >= 0) t = t.left(paren).trimmed();
  t = t.simplified();
  if (t.isEmpty()) return 255;
  // Exact names come before the substring rules below, because several of them would be caught
  // there with another number: "BIGINT" contains "INT" and would give 3 instead of 19.
  if (t == u"NULL") return 0;
  if (t == u"BOOLEAN" || t == u"BOOL") return 12;
  if (t == u"DATE") return 8;
  if (t == u"TIME") return 9;
  if (t == u"TIMESTAMP" || t == u"DATETIME") return 10;
  if (t == u"CURRENCY" || t == u"MONEY") return 11;
  if (t == u"DECIMAL" || t == u"NUMERIC") return 13;
  if (t == u"FLOAT") return 6;
  if (t == u"REAL" || t == u"DOUBLE" || t == u"DOUBLE PRECISION") return 7;
  if (t == u"TINYINT" || t == u"BYTE") return 1;
  if (t == u"SMALLINT") return 2;
  if (t == u"BIGINT" || t == u"INT64") return 19;
  // The order of the substring tests decides names that match more than one. INT goes first as in
  // SQLite, so "FLOATING POINT" is an integer type because of the "INT" in "POINT".
  if (t.contains(u"INT")) return 3;
  if (t.contains(u"CHAR") || t.contains(u"CLOB") || t.contains(u"TEXT") || t == u"STRING") return 5;
  if (t.contains(u"BLOB") || t.contains(u"BINARY")) return 15;
  if (t.contains(u"REAL") || t.contains(u"FLOA") || t.contains(u"DOUB")) return 7;
  return 255;
}

QString TypeCodeForColumnType(int columnType) {
  return Vazizodu::DatabaseColumnTypetoStringEncoding(columnType);
}

QString TypeCodeForDeclaredType(const QString& declaredType) {
  return TypeCodeForColumnType(ColumnTypeNumber(declaredType));
}

// --- Yes/no and numbers ------------------------------------------------------------

bool IsTrue(const QVariant& value) { return Vazizodu::CheckBooleanValue(value); }

bool ParseInteger(const QString& text, qint64* result) {
  bool ok = false;
  const qint64 value = NumberFormat::parseInteger(text, &ok);
  if (ok) *result = value;
  return ok;
}

bool ParseDouble(const QString& text, double* result) {
  bool ok = false;
  const double value = NumberFormat::parseDouble(text, &ok);
  if (ok) *result = value;
  return ok;
}

// --- Display and store ----------------------------------------------------------------

QString DisplayText(const QVariant& value, const QString& typeCode) {
  const QString code = typeCode.trimmed().toUpper();
  // Has to stay ahead of the Nil test: a NULL in a yes/no column shows "Nein", not an empty text.
  if (code == u"B") return IsTrue(value) ? QStringLiteral("Ja") : QStringLiteral("Nein");
  if (IsNil(value) || code == u"NULL") return QString();

  if (code == u"I") {
    qint64 whole = 0;
    double number = 0;
    // Texts are tried as qint64 first because a double holds only 53 bits of whole number:
    // "9007199254740993" would otherwise show as 9007199254740992.
    if (value.typeId() == QMetaType::QString && ParseInteger(value.toString(), &whole))
      return QString::number(whole);
    // Only whole numbers pass, so 12.5 in an "I" column is shown as its plain text. The bound lies
    // below the qint64 maximum of about 9.22e18, which keeps the cast below defined.
    if (readDouble(value, &number) && std::isfinite(number) && number == std::trunc(number) &&
        std::fabs(number) < 9.0e18) {
      // Integer kinds are printed from the value itself, since the double in `number` may already
      // have lost the last digits.
      if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return QString::number(value.toLongLong());
      return QString::number(static_cast<qint64>(number));
    }
    return plainText(value);
  }
  if (code == u"D" || code == u"C") {
    double number = 0;
    if (!readDouble(value, &number)) return plainText(value);
    if (code == u"C") return Vazizodu::CurrencyFormat(number);
    // 'f' avoids exponents, and the shortest precision writes just the digits needed to read the
    // same double back, so 0.1 shows as "0,1".
    return german().toString(number, 'f', QLocale::FloatingPointShortest);
  }
  if (code == u"DS" || code == u"TS" || code == u"DTS") {
    QDate date;
    QTime time;
    if (!readDateTime(value, &date, &time)) return plainText(value);
    // A date-time shows its time part here, and a pure date shows "00:00:00" because readDateTime
    // gives it midnight. The reverse does not work: a pure time has no date and falls back to its
    // plain text under "DS" and "DTS".
    if (code == u"TS") return time.isValid() ? time.toString(u"HH:mm:ss") : plainText(value);
    if (!date.isValid()) return plainText(value);
    if (code == u"DS") return date.toString(u"dd.MM.yyyy");
    return date.toString(u"dd.MM.yyyy") + QLatin1Char(' ') +
           (time.isValid() ? time : QTime(0, 0)).toString(u"HH:mm:ss");
  }
  // "P" normally holds Base64 text and goes on to the last return; only raw bytes are encoded
  // here.
  if (code == u"BIN" || (code == u"P" && value.typeId() == QMetaType::QByteArray)) {
    return QString::fromLatin1(value.toByteArray().toBase64());
  }
  // Doubles in text columns keep a decimal point and get no grouping, unlike "D": 1234.5 shows as
  // "1234.5".
  if (value.typeId() == QMetaType::Double) {
    return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
  }
  return plainText(value);
}

QVariant StoreValue(const QString& text, const QString& typeCode, bool* ok) {
  const QString code = typeCode.trimmed().toUpper();
  const QString trimmed = text.trimmed();
  bool good = true;
  QVariant result;

  if (code == u"NULL" || code == u"-") {
    result = QVariant();
  } else if (code == u"B") {
    // This branch never refuses: an empty or unrecognised text is stored as "false" with *ok true,
    // not as Nil.
    result = IsTrue(trimmed) ? QStringLiteral("true") : QStringLiteral("false");
  } else if (code == u"I" || code == u"D" || code == u"C" || code == u"DS" || code == u"TS" ||
             code == u"DTS" || code == u"BIN" || code == u"P") {
    // For a blank text nothing below runs, so `result` stays Nil and `good` stays true: clearing a
    // field is valid input.
    if (!trimmed.isEmpty()) {
      if (code == u"I") {
        qint64 whole = 0;
        good = ParseInteger(trimmed, &whole);
        if (good) result = whole;
      } else if (code == u"D" || code == u"C") {
        double number = 0;
        good = ParseDouble(trimmed, &number);
        if (good && code == u"C") {
          // Four decimals; an amount beyond the money type's range is refused.
          good = std::isfinite(number) && std::fabs(number) < 9.0e14;
          // The limit above lies under the 9.2e14 at which Currency::fromDouble starts to clip, so
          // an amount is either rounded or refused, never silently capped. 12.34567 is stored as
          // 12.3457.
          if (good) number = Currency::fromDouble(number).toDouble();
        }
        if (good) result = number;
      } else if (code == u"BIN" || code == u"P") {
        QString oneLine = trimmed;
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        // Base64 is often wrapped over several lines, and the strict decoding below would reject
        // the line breaks.
        oneLine.remove(blanks);
        const auto decoded =
            QByteArray::fromBase64Encoding(oneLine.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        good = decoded.decodingStatus == QByteArray::Base64DecodingStatus::Ok;
        // For "P" the decoding serves only as a check; the cleaned text is what gets stored.
        if (good) result = code == u"BIN" ? QVariant(decoded.decoded) : QVariant(oneLine);
      } else {
        QDate date;
        QTime time;
        good = readDateTime(trimmed, &date, &time);
        if (good && code == u"TS") {
          // Stricter than DisplayText: "2024-03-05 14:30" is refused for a "TS" column instead of
          // being cut down to its time.
          good = time.isValid() && !date.isValid();
          if (good) result = ValueKinds::sqlTime(time);
        } else if (good) {
          good = date.isValid();
          // A time typed along with the date is dropped: "05.03.2024 14:30" stores "2024-03-05".
          if (good && code == u"DS") result = ValueKinds::sqlDate(date);
          if (good && code == u"DTS") result = ValueKinds::sqlDateTime(date, time);
        }
      }
    }
  } else {
    result = text;  // "S", "U" and codes outside the list: text unchanged
  }
  if (!good) result = QVariant();
  // Without `ok` the caller cannot tell a refused text from a blank one, as both return Nil.
  if (ok) *ok = good;
  return result;
}

}  // namespace mSmartSQL
