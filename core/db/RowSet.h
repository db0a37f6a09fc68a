// The result of a query, held completely in memory: column names, declared
// column types and the rows of values, with a cursor over the rows.
//
// Values are QVariant: qint64 for SQLite integers, double for reals,
// QString for text, QByteArray for blobs and a null QVariant for NULL.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <vector>

// One value of a row set, with the conversions callers read it through.
class DatabaseColumn {
 public:
  DatabaseColumn() = default;
  DatabaseColumn(QString name, QVariant value) : name_(std::move(name)), value_(std::move(value)) {}

  QString Name() const { return name_; }
  // The value as stored (null QVariant for NULL).
  QVariant Value() const { return value_; }
  bool IsNull() const { return value_.isNull(); }

  // Text: NULL gives "", numbers their digits, blobs their UTF-8 reading.
  QString StringValue() const;
  // Whole number: integers as stored, reals truncated, number texts parsed
  // (C notation), anything else 0.
  qint64 IntegerValue() const;
  // Decimal number: numbers as stored, number texts parsed (C notation),
  // anything else 0.
  double DoubleValue() const;
  // Yes/no by the program's one rule (Vazizodu::CheckBooleanValue): "true",
  // "1", "Ja", "✔" (any case, the whole text) and the numbers 1 and 1.0 are
  // yes; everything else, NULL included, is no.
  bool BooleanValue() const;
  QByteArray BlobValue() const;
  // The value read as an SQL date ("YYYY-MM-DD") or date-time
  // ("YYYY-MM-DD HH:MM[:SS]", also with "T"), in local time; empty for
  // anything else.
  std::optional<QDateTime> DateTimeValue() const;

 private:
  QString name_;
  QVariant value_;
};

class RowSet {
 public:
  // SQLite storage classes as ColumnType reports them.
  enum StorageClass { Integer = 1, Float = 2, Text = 3, Blob = 4, Null = 5 };

  RowSet() = default;
  // `declaredTypes` may be shorter than `columnNames` (missing ones read "").
  RowSet(QStringList columnNames, QStringList declaredTypes, std::vector<QVariantList> rows);

  int RowCount() const { return static_cast<int>(rows_.size()); }
  int ColumnCount() const { return static_cast<int>(names_.size()); }

  // Cursor: starts on the first row (past the end when there is none).
  bool AfterLastRow() const { return pos_ >= RowCount(); }
  void MoveToNextRow();
  void MoveToPreviousRow();
  void MoveToFirstRow() { pos_ = 0; }
  void MoveToLastRow() { pos_ = RowCount() > 0 ? RowCount() - 1 : 0; }
  // 0-based index of the current row.
  int RowPosition() const { return pos_; }

  // The value of the named column in the current row; the name is matched
  // ignoring letter case (the first such column wins). Throws
  // DatabaseException when there is no current row or no such column.
  DatabaseColumn Column(const QString& name) const;
  // The value of column `index` (0-based) in the current row; throws
  // DatabaseException when there is no current row or no such column.
  DatabaseColumn ColumnAt(int index) const;
  // The storage class (StorageClass) of column `index` in the current row;
  // throws like ColumnAt.
  int ColumnType(int index) const;

  QString ColumnName(int index) const;
  // The column's declared type as the table declares it ("" when none or
  // for an expression).
  QString ColumnDeclaredType(int index) const;
  // Index of the named column (letter case ignored), -1 when absent.
  int ColumnIndex(const QString& name) const;
  QStringList ColumnNames() const { return names_; }

  // Direct access without the cursor; an invalid position gives a null value.
  QVariant Value(int row, int column) const;
  const std::vector<QVariantList>& Rows() const { return rows_; }

  // Drops the rows; the row set is empty afterwards.
  void Close();

 private:
  const QVariantList& currentRow() const;

  QStringList names_;
  QStringList declTypes_;
  QHash<QString, int> index_;
  std::vector<QVariantList> rows_;
  int pos_ = 0;
};
