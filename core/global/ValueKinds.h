// The kinds of QVariant values that the statement builder (cSmartSQL), the
// type-code conversions (mSmartSQL) and the global formatting (VazizoduFormat)
// tell apart, the plain text of a value and the SQL texts of dates and times:
// one place for all, so a kind added here is known to a value's SQL text and
// to its display text alike. Qt Core only.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

namespace ValueKinds {

// True for every signed and unsigned integer kind (char kinds included).
inline bool isInteger(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return true;
    default:
      return false;
  }
}

// True for double and float.
inline bool isFloat(const QVariant& value) {
  return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

// True for the integer and floating-point kinds.
inline bool isNumber(const QVariant& value) { return isInteger(value) || isFloat(value); }

// The value's text: bytes read as UTF-8, everything else QVariant::toString().
// An invalid or null value gives the empty text.
inline QString plainText(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return QString();
  if (value.typeId() == QMetaType::QByteArray) return QString::fromUtf8(value.toByteArray());
  return value.toString();
}

// The SQL texts the program stores dates and times as: "yyyy-MM-dd",
// "HH:mm:ss" and "yyyy-MM-dd HH:mm:ss" (an invalid time counts as 00:00:00).
inline QString sqlDate(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }
inline QString sqlTime(const QTime& time) { return time.toString(QStringLiteral("HH:mm:ss")); }
inline QString sqlDateTime(const QDate& date, const QTime& time) {
  return sqlDate(date) + QLatin1Char(' ') + sqlTime(time.isValid() ? time : QTime(0, 0));
}

}  // namespace ValueKinds
