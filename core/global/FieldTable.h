// A field table: for each field of a database table, the attributes that
// tie it to lists and windows (list column width, list heading, control
// name, table column, type code and, in tables made with that row, the
// pre-save value). Fields are numbered from 0; field 0 is the key field.
// One spare field column after the last field stays empty. The table also
// carries its table name and its sort order (ORDER BY text) or, for the
// product table, the list query.
//
// Width texts: "15%", "*" for the rest, "0%" or "0" for a hidden column.
// Type codes: "S" text, "I" whole number, "D" decimal, "DS" date, "B" yes/no,
// "P" picture, "-" a field not read from the database.
#pragma once

#include <QString>
#include <QStringList>

#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

class FieldTable {
 public:
  enum Attribute : int { Width = 0, Header = 1, ControlName = 2, Column = 3, TypeCode = 4, PreSave = 5 };

  FieldTable() = default;
  // `fieldCount` fields plus the spare column, every cell empty; six
  // attribute rows when `withPreSaveRow`, else five.
  FieldTable(int fieldCount, bool withPreSaveRow);

  // Number of fields n (the spare column not counted).
  int fieldCount() const { return fieldCount_; }
  // Number of field columns including the spare one (n + 1).
  int fieldColumns() const { return fieldCount_ + 1; }
  // 5, or 6 with the pre-save row.
  int attributeRows() const { return rows_; }
  bool hasPreSaveRow() const { return rows_ > PreSave; }

  // Raw cell access over rows 0..attributeRows()-1 and fields 0..n (the
  // spare column included). Outside that: std::out_of_range.
  const QString& cell(int row, int field) const;
  void setCell(int row, int field, const QString& value);

  // Attribute getters of field i (0..n; std::out_of_range outside).
  const QString& width(int field) const { return cell(Width, field); }
  const QString& header(int field) const { return cell(Header, field); }
  const QString& controlName(int field) const { return cell(ControlName, field); }
  const QString& column(int field) const { return cell(Column, field); }
  const QString& typeCode(int field) const { return cell(TypeCode, field); }
  // Pre-save value; empty in a table without that row.
  QString preSaveValue(int field) const;
  // Sets a pre-save value; false (nothing written) without that row or for
  // a field outside 0..n-1.
  bool setPreSaveValue(int field, const QString& value);
  // Empties the pre-save value of every field (and forgets stored values).
  void clearPreSaveValues();
  // Remembers the stored value behind the pre-save value of a field as it
  // stands now (a load from the database). While the pre-save value still
  // equals that text, unchangedPreSaveStored answers the stored value, so a
  // write from the buffer stores it unchanged; any other text (changed by
  // the program or a window) is read as written. No effect without the row.
  void rememberPreSaveStored(int field, const QVariant& stored);
  void forgetPreSaveStored(int field);
  std::optional<QVariant> unchangedPreSaveStored(int field) const;

  // Field number of a control name or table column among fields 0..n-1,
  // letter case ignored; -1 when none matches. Empty names match nothing.
  int fieldOfControl(const QString& controlName) const;
  int fieldOfColumn(const QString& column) const;
  // Pre-save value of the field shown by a control (case ignored); empty
  // when the control is unknown.
  QString preSaveValueOf(const QString& controlName) const;
  bool setPreSaveValueOf(const QString& controlName, const QString& value);

  // Type code of the field stored in `column` (case ignored); empty when
  // no field has it.
  QString typeOfColumn(const QString& column) const;
  // The key field's column (field 0), e.g. "_rowid".
  QString keyColumn() const { return fieldCount_ > 0 ? column(0) : QString(); }
  // Columns of fields `from`..n-1, in field order.
  QStringList columns(int from = 0) const;
  // True when `column` names a field of this table (case ignored); lists
  // check a sort column from their header against this.
  bool hasColumn(const QString& column) const { return fieldOfColumn(column) >= 0; }

  // SQL table name, ORDER BY text, list query.
  const QString& tableName() const { return tableName_; }
  void setTableName(const QString& name) { tableName_ = name; }
  const QString& order() const { return order_; }
  void setOrder(const QString& order) { order_ = order; }
  const QString& listQuery() const { return listQuery_; }
  void setListQuery(const QString& query) { listQuery_ = query; }

 private:
  int index(int row, int field) const;

  int fieldCount_ = 0;
  int rows_ = 5;
  std::vector<QString> cells_ = std::vector<QString>(5);  // row-major, rows_ x (fieldCount_ + 1)
  QString tableName_;
  QString order_;
  QString listQuery_;
  // Field -> (pre-save text when loaded, stored value).
  std::vector<std::optional<std::pair<QString, QVariant>>> preSaveStored_;
};
