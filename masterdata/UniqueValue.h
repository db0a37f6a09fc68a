// The duplicate rule of the master-data editors: a value that must be unique
// (a customer number, a web-shop user name, a user name) may not be held by
// any other row. A new row has no key, so every row counts; a changed row
// is compared with every row but its own.
#pragma once

#include <QString>

#include <vector>

namespace UniqueValue {

// One stored row: its key and the value it holds.
struct Row {
  QString key;
  QString value;
};

// True when a row of `rows` other than the one keyed `ownKey` holds `value`
// (letter case compared by `cs`). An empty `ownKey` (a new row) excludes no
// row; an empty `value` is never taken.
bool heldElsewhere(const std::vector<Row>& rows, const QString& value, const QString& ownKey,
                   Qt::CaseSensitivity cs);

}  // namespace UniqueValue
