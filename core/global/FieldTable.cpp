// Field tables: cells, lookups and pre-save values.
#include "global/FieldTable.h"

#include <stdexcept>
#include <string>

// Keeps the attributes of all fields in one flat vector of cells and finds fields by number,
// control name or column name. Raw cell access throws on a bad position, while the name lookups
// answer -1 for a miss. Beside the cells, preSaveStored_ pairs a field's pre-save text with its
// stored value, which is handed out only while the text still matches.
FieldTable::FieldTable(int fieldCount, bool withPreSaveRow)
    : fieldCount_(fieldCount < 0 ? 0 : fieldCount),
      rows_(withPreSaveRow ? 6 : 5),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(fieldCount_ + 1)) {}

int FieldTable::index(int row, int field) const {
  if (row < 0 || row >= rows_ || field < 0 || field > fieldCount_) {
    throw std::out_of_range("field table cell (" + std::to_string(row) + ", " + std::to_string(field) +
                            ") outside " + std::to_string(rows_) + " x " + std::to_string(fieldCount_ + 1));
  }
  // With 3 fields a row is 4 cells wide, so row 3, field 1 is cell 13.
  return row * (fieldCount_ + 1) + field;
}

const QString& FieldTable::cell(int row, int field) const {
  return cells_[static_cast<std::size_t>(index(row, field))];
}

void FieldTable::setCell(int row, int field, const QString& value) {
  cells_[static_cast<std::size_t>(index(row, field))] = value;
}

QString FieldTable::preSaveValue(int field) const {
  // Without the row this returns before the field number is checked, so a bad number throws only
  // in tables that have it.
  if (!hasPreSaveRow()) return QString();
  return cell(PreSave, field);
}

bool FieldTable::setPreSaveValue(int field, const QString& value) {
  // Stricter than setCell: the spare column is refused too.
  if (!hasPreSaveRow() || field < 0 || field >= fieldCount_) return false;
  setCell(PreSave, field, value);
  return true;
}

void FieldTable::rememberPreSaveStored(int field, const QVariant& stored) {
  if (!hasPreSaveRow() || field < 0 || field >= fieldCount_) return;
  // Sized on first use; an empty slot means nothing is remembered.
  if (preSaveStored_.size() < static_cast<size_t>(fieldCount_)) preSaveStored_.resize(fieldCount_);
  // Captures the text as it stands now, so the pre-save value must be set before this call.
  preSaveStored_[static_cast<size_t>(field)] = std::make_pair(preSaveValue(field), stored);
}

void FieldTable::forgetPreSaveStored(int field) {
  if (field >= 0 && static_cast<size_t>(field) < preSaveStored_.size())
    preSaveStored_[static_cast<size_t>(field)].reset();
}

std::optional<QVariant> FieldTable::unchangedPreSaveStored(int field) const {
  if (field < 0 || static_cast<size_t>(field) >= preSaveStored_.size()) return std::nullopt;
  const auto& held = preSaveStored_[static_cast<size_t>(field)];
  // Only the text is compared: a value changed and then set back to the loaded text counts as
  // unchanged again.
  if (!held || held->first != preSaveValue(field)) return std::nullopt;
  return held->second;
}

void FieldTable::clearPreSaveValues() {
  preSaveStored_.clear();
  if (!hasPreSaveRow()) return;
  for (int i = 0; i < fieldCount_; ++i) setCell(PreSave, i, QString());
}

int FieldTable::fieldOfControl(const QString& controlName) const {
  if (controlName.isEmpty()) return -1;
  // The first match wins when two fields share a control name.
  for (int i = 0; i < fieldCount_; ++i)
    if (this->controlName(i).compare(controlName, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int FieldTable::fieldOfColumn(const QString& columnName) const {
  if (columnName.isEmpty()) return -1;
  for (int i = 0; i < fieldCount_; ++i)
    if (column(i).compare(columnName, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString FieldTable::preSaveValueOf(const QString& controlName) const {
  const int field = fieldOfControl(controlName);
  // The guard is needed because preSaveValue(-1) would throw in a table with the pre-save row.
  return field < 0 ? QString() : preSaveValue(field);
}

bool FieldTable::setPreSaveValueOf(const QString& controlName, const QString& value) {
  // An unknown control passes -1 on, which setPreSaveValue refuses with false.
  return setPreSaveValue(fieldOfControl(controlName), value);
}

QString FieldTable::typeOfColumn(const QString& columnName) const {
  const int field = fieldOfColumn(columnName);
  return field < 0 ? QString() : typeCode(field);
}

QStringList FieldTable::columns(int from) const {
  QStringList out;
  // A negative start counts as 0; one past the last field gives an empty list.
  for (int i = from < 0 ? 0 : from; i < fieldCount_; ++i) out << column(i);
  return out;
}
