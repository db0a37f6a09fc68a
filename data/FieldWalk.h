// The field walk of the record engine: for each field of a range, every
// control of the window that takes part (FieldControl::takesPart), in
// creation order, told whether its name equals the field's control name
// (letter case ignored; an empty name matches nothing).
#pragma once

#include "FieldControl.h"
#include "global/FieldTable.h"

#include <algorithm>

namespace FieldWalk {

// The field count an operation may use: at most the table's, at least 0.
inline int usable(int fieldCount, const FieldTable& fields) {
  return std::clamp(fieldCount, 0, fields.fieldCount());
}

// Calls visit(field, control, matches) for fields from..count-1 and every
// taking-part control of `window`.
template <class Visit>
void walkAll(const QWidget* window, const FieldTable& fields, int from, int count, Visit visit) {
  const int n = usable(count, fields);
  if (!window || n <= from) return;
  std::vector<FieldControl> controls;
  for (QWidget* w : FieldControl::controlsOf(window)) {
    FieldControl c(w);
    if (c.takesPart()) controls.push_back(c);
  }
  for (int field = from; field < n; ++field) {
    const QString& name = fields.controlName(field);
    for (FieldControl& c : controls) {
      const bool matches =
          !name.isEmpty() && c.widget()->objectName().compare(name, Qt::CaseInsensitive) == 0;
      visit(field, c, matches);
    }
  }
}

// Calls act(field, control) for the matching controls only.
template <class Act>
void walk(const QWidget* window, const FieldTable& fields, int from, int count, Act act) {
  walkAll(window, fields, from, count, [&](int field, FieldControl& c, bool matches) {
    if (matches) act(field, c);
  });
}

}  // namespace FieldWalk
