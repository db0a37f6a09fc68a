// The SQL statement builder.
#include "db/cSmartSQL.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>

cSmartSQL::cSmartSQL() = default;

void cSmartSQL::AddTable(const QString& table) {
  fromClause_.clear();
  if (!tables_.contains(table)) tables_ << table;
}

void cSmartSQL::AddField(const QString& field, const QString& table) {
  if (table.isEmpty()) {
    selectFields_ << field;
    return;
  }
  const QString t = AutoBracket ? QLatin1Char('[') + table + QLatin1Char(']') : table;
  selectFields_ << t + QLatin1Char('.') + field;
}

void cSmartSQL::AddFieldValue(const QString& field, const QVariant& value) {
  valueFields_ << field;
  fieldValues_ << value;
}

QString cSmartSQL::Literal(const QVariant& value) {
  if (value.isNull()) throw cInvalidValueException();
  switch (value.typeId()) {
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return value.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = value.toDouble();
      if (!std::isfinite(d)) throw cInvalidValueException();
      if (d == std::trunc(d) && std::fabs(d) < 9.0e15) return QString::number(static_cast<qint64>(d));
      return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::QDateTime:
      return QLatin1Char('\'') + value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
             QLatin1Char('\'');
    case QMetaType::QDate:
      return QLatin1Char('\'') + value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
    default: {
      QString text;
      if (!QMetaType::convert(value.metaType(), value.constData(), QMetaType::fromType<QString>(), &text))
        throw cInvalidValueException();
      text.replace(QLatin1Char('\''), QStringLiteral("''"));
      return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
  }
}

void cSmartSQL::AddSimpleWhereClause(const QString& field, const QVariant& value) {
  const QString literal = Literal(value);  // throws before anything is added
  conditions_ << field + QStringLiteral(" = ") + literal;
}

void cSmartSQL::AddWhereClause(const QString& condition, const QVariantList& values) {
  conditions_ << QLatin1Char('(') + condition + QLatin1Char(')');
  whereValues_ << values;
}

QString cSmartSQL::tableList() const {
  if (!fromClause_.isEmpty()) return fromClause_;
  QStringList out;
  for (const QString& t : tables_) out << (AutoBracket ? QLatin1Char('[') + t + QLatin1Char(']') : t);
  return out.join(QStringLiteral(", "));
}

QString cSmartSQL::whereClause() const {
  if (conditions_.isEmpty()) return QString();
  return QStringLiteral(" WHERE ") + conditions_.join(QStringLiteral(" AND "));
}

QString cSmartSQL::SQL() const {
  switch (type_) {
    case mSmartSQL::eStatementType::Select: {
      const QString fields =
          selectFields_.isEmpty() ? QStringLiteral("*") : selectFields_.join(QStringLiteral(", "));
      return QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM ") + tableList() + whereClause() +
             QLatin1Char(';');
    }
    case mSmartSQL::eStatementType::Insert: {
      QStringList marks;
      for (int i = 0; i < valueFields_.size(); ++i) marks << QStringLiteral("?");
      return QStringLiteral("INSERT INTO ") + tableList() + QStringLiteral(" (") +
             valueFields_.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
             marks.join(QStringLiteral(", ")) + QStringLiteral(");");
    }
    case mSmartSQL::eStatementType::Update: {
      QStringList sets;
      for (const QString& f : valueFields_) sets << f + QStringLiteral(" = ?");
      return QStringLiteral("UPDATE ") + tableList() + QStringLiteral(" SET ") +
             sets.join(QStringLiteral(", ")) + whereClause() + QLatin1Char(';');
    }
    case mSmartSQL::eStatementType::Delete:
      return QStringLiteral("DELETE FROM ") + tableList() + whereClause() + QLatin1Char(';');
  }
  return QString();
}

QVariantList cSmartSQL::Values() const {
  QVariantList out = fieldValues_;
  out << whereValues_;
  return out;
}
