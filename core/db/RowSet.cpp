// In-memory row set and its value conversions.
#include "db/RowSet.h"

#include "db/DatabaseException.h"
#include "db/GermanDate.h"
#include "global/VazizoduFormat.h"

#include <QLocale>

#include <sqlite3.h>

#include <cmath>
#include <limits>

// ---- DatabaseColumn ----

QString DatabaseColumn::StringValue() const {
  if (value_.isNull()) return QString();
  switch (value_.typeId()) {
    case QMetaType::LongLong:
      return QString::number(value_.toLongLong());
    case QMetaType::Double:
      // The shortest digits that read back as the same double: 0.1 gives "0.1", 1.0 gives "1".
      return QString::number(value_.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QByteArray:
      return QString::fromUtf8(value_.toByteArray());
    default:
      return value_.toString();
  }
}

qint64 DatabaseColumn::IntegerValue() const {
  if (value_.isNull()) return 0;
  switch (value_.typeId()) {
    case QMetaType::LongLong:
      return value_.toLongLong();
    case QMetaType::Double: {
      const double d = value_.toDouble();
      if (!std::isfinite(d)) return 0;
      // Casting a double outside the qint64 range is undefined in C++. The bound lies a little
      // inside the true limit (about 9.223e18), so 9.21e18 already gives the maximum.
      if (d >= 9.2e18 || d <= -9.2e18)
        return d > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
      return static_cast<qint64>(d);
    }
    default: {
      // Text and blobs. The integer parse comes first because a double holds only 53 bits exactly
      // and would change long numbers. The second parse takes "12.9" as 12 and "1e3" as 1000; a
      // text beyond the range gives 0, not the limit as a real does.
      const QString t = StringValue().trimmed();
      bool ok = false;
      const qint64 n = t.toLongLong(&ok);
      if (ok) return n;
      const double d = t.toDouble(&ok);
      if (ok && std::isfinite(d) && d < 9.2e18 && d > -9.2e18) return static_cast<qint64>(d);
      return 0;
    }
  }
}

double DatabaseColumn::DoubleValue() const {
  if (value_.isNull()) return 0.0;
  switch (value_.typeId()) {
    case QMetaType::LongLong:
      return static_cast<double>(value_.toLongLong());
    case QMetaType::Double:
      return value_.toDouble();
    default: {
      bool ok = false;
      const double d = StringValue().trimmed().toDouble(&ok);
      return ok ? d : 0.0;
    }
  }
}

bool DatabaseColumn::BooleanValue() const { return Vazizodu::CheckBooleanValue(value_); }

QByteArray DatabaseColumn::BlobValue() const {
  if (value_.isNull()) return QByteArray();
  if (value_.typeId() == QMetaType::QByteArray) return value_.toByteArray();
  return StringValue().toUtf8();
}

std::optional<QDateTime> DatabaseColumn::DateTimeValue() const {
  // Only text is read as a date; an integer, real or blob gives none, even if its digits would
  // parse.
  if (value_.isNull() || value_.typeId() != QMetaType::QString) return std::nullopt;
  return GermanDate::parseSql(value_.toString());
}

// ---- RowSet ----

RowSet::RowSet(QStringList columnNames, QStringList declaredTypes, std::vector<QVariantList> rows)
    : names_(std::move(columnNames)), declTypes_(std::move(declaredTypes)), rows_(std::move(rows)) {
  for (int i = 0; i < names_.size(); ++i) {
    const QString key = names_[i].toLower();
    // With columns "Id" and "ID" the key "id" keeps index 0; the second is reached by index only.
    if (!index_.contains(key)) index_.insert(key, i);
  }
}

void RowSet::MoveToNextRow() {
  // Stops one past the last row, where AfterLastRow is true; MoveToPreviousRow from there lands on
  // the last row again.
  if (pos_ < RowCount()) ++pos_;
}

void RowSet::MoveToPreviousRow() {
  if (pos_ > 0) --pos_;
}

const QVariantList& RowSet::currentRow() const {
  if (AfterLastRow())
    throw DatabaseException(SQLITE_RANGE,
                            QStringLiteral("Der Datensatzzeiger steht hinter der letzten Zeile."));
  return rows_[static_cast<size_t>(pos_)];
}

DatabaseColumn RowSet::Column(const QString& name) const {
  const int i = ColumnIndex(name);
  if (i < 0) throw DatabaseException(SQLITE_ERROR, QStringLiteral("Die Spalte %1 gibt es nicht.").arg(name));
  // The name is checked first, so an unknown column is reported as such even without a current
  // row.
  const QVariantList& row = currentRow();
  return DatabaseColumn(names_[i], row.value(i));
}

DatabaseColumn RowSet::ColumnAt(int index) const {
  if (index < 0 || index >= ColumnCount())
    throw DatabaseException(SQLITE_RANGE, QStringLiteral("Die Spalte %1 gibt es nicht.").arg(index));
  const QVariantList& row = currentRow();
  // QVariantList::value gives a null QVariant when the row holds fewer values than there are
  // column names.
  return DatabaseColumn(names_[index], row.value(index));
}

int RowSet::ColumnType(int index) const {
  const QVariant v = ColumnAt(index).Value();
  if (v.isNull()) return Null;
  switch (v.typeId()) {
    case QMetaType::LongLong:
      return Integer;
    case QMetaType::Double:
      return Float;
    case QMetaType::QByteArray:
      return Blob;
    // Whatever is not an integer, real or blob counts as text, in line with how the class stores
    // values.
    default:
      return Text;
  }
}

QString RowSet::ColumnName(int index) const { return names_.value(index); }

QString RowSet::ColumnDeclaredType(int index) const { return declTypes_.value(index); }

int RowSet::ColumnIndex(const QString& name) const { return index_.value(name.toLower(), -1); }

QVariant RowSet::Value(int row, int column) const {
  if (row < 0 || row >= RowCount()) return QVariant();
  return rows_[static_cast<size_t>(row)].value(column);
}

void RowSet::Close() {
  // The names and the index stay, so ColumnCount and ColumnIndex still answer, while Column and
  // ColumnAt throw for want of a row.
  rows_.clear();
  pos_ = 0;
}
