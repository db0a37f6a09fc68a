// One SQL statement with the values bound to its '?', in order: what a rule
// hands to the code that runs it (a window's list, a report's query step,
// the report benchmark's shell run).
#pragma once

#include <QString>
#include <QVariantList>

struct Statement {
  QString sql;
  QVariantList values;
};
