// Conversions and formatting, always in German notation.
#include "global/VazizoduFormat.h"

#include "global/NumberFormat.h"
#include "global/ValueKinds.h"

#include <QLocale>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cmath>
#include <stdexcept>

namespace Vazizodu {

namespace {

// A failed conversion inside FormattedString.
struct ConversionError {
  int number;
  QString message;
};

constexpr int kNotANumber = 1;
constexpr int kNotADate = 2;

// Leading decimal digits of `s` as a number; 0 when it begins otherwise.
int leadingNumber(const QString& s) {
  int value = 0, digits = 0;
  for (QChar c : s) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    if (++digits > 9) break;  // larger numbers are refused anyway
    value = value * 10 + (c.unicode() - '0');
  }
  return value;
}

int monthOfName(const QString& part) {
  static const struct {
    const char* name;
    int month;
  } kMonths[] = {{"jan", 1},  {"feb", 2},  {"mar", 3},  {"apr", 4},  {"mai", 5},
                 {"may", 5},  {"jun", 6},  {"jul", 7},  {"aug", 8},  {"sep", 9},
                 {"oct", 10}, {"okt", 10}, {"nov", 11}, {"dez", 12}, {"dec", 12}};
  const QString key = part.left(3);
  for (const auto& m : kMonths)
    if (key.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0) return m.month;
  return 0;
}

QDateTime localDateTime(const QDate& date, const QTime& time) {
  if (!date.isValid() || !time.isValid()) return QDateTime();
  return QDateTime(date, time, Qt::LocalTime);
}

// "d.M.yyyy" with an optional time "H:mm" or "H:mm:ss".
QDateTime parseGerman(const QString& text) {
  static const QRegularExpression re(
      QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{4})(?:,?\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
  const auto m = re.match(text);
  if (!m.hasMatch()) return QDateTime();
  const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
  QTime time(0, 0, 0);
  if (m.hasCaptured(4) && !m.captured(4).isEmpty())
    time = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                 m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
  return localDateTime(date, time);
}

// A time of day alone: "H:mm" or "H:mm:ss".
QTime parseTimeOnly(const QString& text) {
  static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?$)"));
  const auto m = re.match(text);
  if (!m.hasMatch()) return QTime();
  return QTime(m.captured(1).toInt(), m.captured(2).toInt(),
               m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
}

bool isTextual(const QVariant& v) {
  const int id = v.metaType().id();
  return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

QString textOf(const QVariant& v) {
  if (v.metaType().id() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
  return v.toString();
}

bool isNumeric(const QVariant& v) { return ValueKinds::isNumber(v); }

bool isCurrency(const QVariant& v) { return v.metaType() == QMetaType::fromType<Currency>(); }

Currency currencyOf(const QVariant& v) {
  if (isCurrency(v)) return v.value<Currency>();
  if (v.metaType().id() == QMetaType::Bool) return Currency::fromCents(v.toBool() ? 100 : 0);
  if (isNumeric(v)) return Currency::fromDouble(v.toDouble());
  const auto parsed = Currency::parse(textOf(v));
  if (!parsed) throw ConversionError{kNotANumber, QStringLiteral("Kein Betrag: ") + textOf(v)};
  return *parsed;
}

double doubleOf(const QVariant& v) {
  if (isCurrency(v)) return v.value<Currency>().toDouble();
  if (v.metaType().id() == QMetaType::Bool) return v.toBool() ? 1.0 : 0.0;
  if (isNumeric(v)) return v.toDouble();
  bool ok = false;
  const double d = NumberFormat::parseDouble(textOf(v), &ok);
  if (!ok) throw ConversionError{kNotANumber, QStringLiteral("Keine Zahl: ") + textOf(v)};
  return d;
}

std::int64_t integerOf(const QVariant& v) {
  const int id = v.metaType().id();
  if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::Long || id == QMetaType::Short)
    return v.toLongLong();
  if (id == QMetaType::UInt || id == QMetaType::ULongLong || id == QMetaType::ULong ||
      id == QMetaType::UShort) {
    const auto u = v.toULongLong();
    if (u > static_cast<qulonglong>(INT64_MAX))
      throw ConversionError{kNotANumber, QStringLiteral("Zahl zu groß")};
    return static_cast<std::int64_t>(u);
  }
  if (isTextual(v)) {
    bool ok = false;
    const std::int64_t n = NumberFormat::parseInteger(textOf(v), &ok);
    if (ok) return n;
  }
  const double d = doubleOf(v);
  if (!(std::fabs(d) < 9.2e18)) throw ConversionError{kNotANumber, QStringLiteral("Zahl zu groß")};
  return static_cast<std::int64_t>(std::llround(d));
}

QDateTime dateTimeOf(const QVariant& v) {
  switch (v.metaType().id()) {
    case QMetaType::QDateTime:
      if (v.toDateTime().isValid()) return v.toDateTime();
      break;
    case QMetaType::QDate:
      if (v.toDate().isValid()) return QDateTime(v.toDate(), QTime(0, 0, 0), Qt::LocalTime);
      break;
    case QMetaType::QTime:
      if (v.toTime().isValid()) return QDateTime(QDate(2000, 1, 1), v.toTime(), Qt::LocalTime);
      break;
    default: {
      const QString text = textOf(v).trimmed();
      QDateTime d = toDate(text);
      if (d.isValid()) return d;
      const QTime t = parseTimeOnly(text);
      if (t.isValid()) return QDateTime(QDate(2000, 1, 1), t, Qt::LocalTime);
    }
  }
  const RuntimeException error = NotADateError(textOf(v));
  throw ConversionError{error.ErrorNumber(), error.Message()};
}

QString zeroBeforeComma(QString text) {
  if (text.startsWith(QLatin1Char(','))) return QLatin1Char('0') + text;
  if (text.startsWith(QStringLiteral("-,"))) return QStringLiteral("-0") + text.mid(1);
  return text;
}

QString plainText(const QVariant& v) {
  switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return NumberFormat::format(v.toDouble(), QString());
    case QMetaType::Bool:
      return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QDate:
      return FormatDate(v.toDate());
    case QMetaType::QTime:
      return FormatTime(v.toTime());
    case QMetaType::QDateTime:
      return FormatDateTime(v.toDateTime());
    default:
      if (isCurrency(v)) return v.value<Currency>().toString();
      return textOf(v);
  }
}

QString dateTimeText(const QDateTime& d, DateStyle dateStyle, DateStyle timeStyle) {
  const QString date = FormatDate(d.date(), dateStyle);
  const QString time = FormatTime(d.time(), timeStyle);
  if (date.isEmpty()) return time;
  if (time.isEmpty()) return date;
  return date + QLatin1Char(' ') + time;
}

const QLocale& german() {
  static const QLocale locale(QLocale::German, QLocale::Germany);
  return locale;
}

}  // namespace

RuntimeException NotADateError(const QString& text) {
  return RuntimeException(kNotADate, QStringLiteral("Kein Datum: ") + text);
}

std::optional<QDateTime> parseSqlDateTime(const QString& text) {
  static const QRegularExpression re(
      QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3})\d*)?)?)?$)"));
  const auto m = re.match(text.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  const auto number = [&m](int i) { return m.captured(i).isEmpty() ? 0 : m.captured(i).toInt(); };
  const int ms = m.captured(7).isEmpty() ? 0 : m.captured(7).leftJustified(3, QLatin1Char('0')).toInt();
  const QTime time(number(4), number(5), number(6), ms);
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  const QDateTime dt(date, time, Qt::LocalTime);
  if (!dt.isValid()) return std::nullopt;
  return dt;
}

QDateTime parseDayMonthYear(const QString& text) {
  QString s = text;
  s.replace(QLatin1Char('.'), QLatin1Char(' '));
  s.replace(QStringLiteral("  "), QStringLiteral(" "));
  const QStringList parts = s.split(QLatin1Char(' '));
  if (parts.size() < 3) return QDateTime();

  const int day = leadingNumber(parts.at(0));
  const QString monthPart = parts.at(1).trimmed();
  int month = leadingNumber(monthPart);
  if (month < 1 || month > 12) month = monthOfName(monthPart);
  int year = leadingNumber(parts.at(2).trimmed());
  if (year < 100) year += 2000;

  if (year < 2000 || day < 1 || day > 31 || month == 0) return QDateTime();
  return localDateTime(QDate(year, month, day), QTime(0, 0, 0));
}

QDateTime toDate(const QString& text) {
  const QString trimmed = text.trimmed();
  QDateTime d = parseGerman(trimmed);
  if (!d.isValid()) d = parseSqlDateTime(trimmed).value_or(QDateTime());
  if (d.isValid()) return toDate(d);
  return toDate(parseDayMonthYear(text));
}

QDateTime toDate(const QDateTime& date) {
  if (!date.isValid()) return QDateTime();
  const QTime t = date.time();
  return QDateTime(date.date(), QTime(t.hour(), t.minute(), t.second()), Qt::OffsetFromUTC,
                   date.offsetFromUtc());
}

QDateTime toCoreDate(const QDateTime& date) {
  if (!date.isValid()) return QDateTime();
  const QTime t = date.time();
  return QDateTime(date.date(), QTime(t.hour(), t.minute(), t.second()), Qt::LocalTime);
}

Currency ToCurrency(const QString& text) { return Currency::parse(text).value_or(Currency()); }

QString CurrencyFormat(double amount) {
  return NumberFormat::format(Currency::roundToCents(amount), QStringLiteral("-#####,##0.00"));
}

QString CurrencyFormat(const Currency& amount) {
  return amount.roundedToCents().format(QStringLiteral("-#####,##0.00"));
}

QString CurrencyText(double amount) { return CurrencyText(Currency::fromDouble(amount)); }

QString CurrencyText(const Currency& amount) {
  return amount.roundedToCents().format(QStringLiteral("###,###,###,##0.00")) + QStringLiteral(" €");
}

QString FormattedString(const QVariant& value, const QString& typeCode, const QString& numberFormat,
                        DateStyle dateStyle, DateStyle timeStyle) {
  if (!value.isValid() || value.isNull()) return QString();
  const auto is = [&typeCode](const char* code) {
    return typeCode.compare(QLatin1String(code), Qt::CaseInsensitive) == 0;
  };
  // A blank text shows as nothing in every number and date column.
  const bool blankText = isTextual(value) && textOf(value).trimmed().isEmpty();
  try {
    if (is("C")) return blankText ? QString() : CurrencyText(currencyOf(value));
    if (is("FC")) {
      if (blankText) return QString();
      return currencyOf(value).format(QStringLiteral("##,###,###,##0.0000")) + QStringLiteral(" €");
    }
    if (is("D")) {
      if (blankText) return QString();
      const QString pattern =
          numberFormat.isEmpty() ? QString::fromLatin1(NumberFormat::kAmountPattern) : numberFormat;
      if (isCurrency(value)) return zeroBeforeComma(value.value<Currency>().format(pattern));
      return zeroBeforeComma(NumberFormat::format(doubleOf(value), pattern));
    }
    if (is("I")) return blankText ? QString() : NumberFormat::formatInteger(integerOf(value));
    if (is("B")) return CheckBooleanValue(value) ? QStringLiteral("✔") : QStringLiteral("✘");
    if (is("DS")) return blankText ? QString() : dateTimeText(dateTimeOf(value), dateStyle, DateStyle::None);
    if (is("DTS")) return blankText ? QString() : dateTimeText(dateTimeOf(value), dateStyle, timeStyle);
    if (is("TS")) return blankText ? QString() : dateTimeText(dateTimeOf(value), DateStyle::None, timeStyle);
    if (is("S") || is("NULL")) return plainText(value);
    return QString();
  } catch (const ConversionError& e) {
    return QStringLiteral("Exception ") + QString::number(e.number) + QStringLiteral(": ") + e.message;
  }
}

QString DatabaseColumnTypetoStringEncoding(int columnKind) {
  switch (columnKind) {
    case 0:
      return QStringLiteral("NULL");
    case 1:
    case 2:
    case 3:
    case 19:
      return QStringLiteral("I");
    case 4:
    case 5:
    case 18:
      return QStringLiteral("S");
    case 6:
    case 7:
    case 13:
      return QStringLiteral("D");
    case 8:
      return QStringLiteral("DS");
    case 9:
      return QStringLiteral("TS");
    case 10:
      return QStringLiteral("DTS");
    case 11:
      return QStringLiteral("C");
    case 12:
      return QStringLiteral("B");
    case 14:
    case 15:
    case 16:
    case 17:
      return QStringLiteral("BIN");
    case 255:
      return QStringLiteral("U");
    default:
      return QString();
  }
}

QString UTF8StringValue(const QByteArray& bytes) { return QString::fromUtf8(bytes); }

QString UTF8StringValue(sqlite3_stmt* statement, int column) {
  if (!statement) throw std::invalid_argument("UTF8StringValue: no statement");
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return QString();
  return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}

namespace {
const char16_t kCheckMark = 0x2714;
}  // namespace

bool CheckBoolean(const QString& text) {
  // The one yes/no rule of the program: the whole text as stored, ASCII
  // letter case ignored; " Ja" is no.
  static const QString kCheck{QChar(kCheckMark)};
  return text.compare(QLatin1String("Ja"), Qt::CaseInsensitive) == 0 || text == kCheck ||
         text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
}

QString YesSql(const QString& column) {
  // The two texts the program writes are answered by one comparison each;
  // they give what the full test below gives them, at a fraction of its
  // cost over many rows. The full test: numbers are yes when 1; everything
  // else as text, untrimmed, compared in ASCII lower case (the yes-words
  // are ASCII).
  return QStringLiteral(
             "(CASE %1 WHEN 'true' THEN 1 WHEN 'false' THEN 0 "
             "ELSE (CASE WHEN typeof(%1) IN ('integer', 'real') THEN (%1) = 1 "
             "ELSE coalesce(lower(CAST(%1 AS TEXT)) "
             "IN ('true', '1', 'ja', char(%2)), 0) END) END)")
      .arg(column)
      .arg(int(kCheckMark));
}

bool CheckBooleanValue(const QVariant& value) {
  if (!value.isValid() || value.isNull() || value.metaType().id() == QMetaType::Nullptr) return false;
  if (value.metaType().id() == QMetaType::Bool) return value.toBool();
  if (isNumeric(value)) return value.toDouble() == 1.0;
  return CheckBoolean(textOf(value));
}

QString FormatDate(const QDate& date) {
  return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString FormatTime(const QTime& time) {
  return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString FormatDateTime(const QDateTime& dateTime) {
  return dateTime.isValid() ? FormatDate(dateTime.date()) + QLatin1Char(' ') + FormatTime(dateTime.time())
                            : QString();
}

QString FormatDate(const QDate& date, DateStyle style) {
  if (!date.isValid()) return QString();
  switch (style) {
    case DateStyle::None:
      return QString();
    case DateStyle::Short:
      return german().toString(date, QStringLiteral("dd.MM.yy"));
    case DateStyle::Medium:
      return FormatDate(date);
    case DateStyle::Long:
      return german().toString(date, QStringLiteral("d. MMMM yyyy"));
    case DateStyle::Full:
      return german().toString(date, QStringLiteral("dddd, d. MMMM yyyy"));
  }
  return QString();
}

QString FormatTime(const QTime& time, DateStyle style) {
  if (!time.isValid()) return QString();
  switch (style) {
    case DateStyle::None:
      return QString();
    case DateStyle::Short:
      return time.toString(QStringLiteral("HH:mm"));
    default:
      return FormatTime(time);
  }
}

}  // namespace Vazizodu
