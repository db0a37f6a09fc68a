// The duplicate rule of the master-data editors.
#include "UniqueValue.h"

namespace UniqueValue {

bool heldElsewhere(const std::vector<Row>& rows, const QString& value, const QString& ownKey,
                   Qt::CaseSensitivity cs) {
  if (value.isEmpty()) return false;
  for (const Row& row : rows) {
    if (!ownKey.isEmpty() && row.key == ownKey) continue;
    if (row.value.compare(value, cs) == 0) return true;
  }
  return false;
}

}  // namespace UniqueValue
