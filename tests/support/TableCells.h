// What a table widget shows, cell by cell, as one text: the cells of a row
// joined by "|", the rows by "/". Tests compare it before and after a step
// that must leave the list as it was.
#pragma once

#include <QLatin1Char>
#include <QString>
#include <QStringList>
#include <QTableWidget>

namespace testsupport {

inline QString tableCells(const QTableWidget* list) {
  QStringList rows;
  for (int r = 0; r < list->rowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < list->columnCount(); ++c)
      row << (list->item(r, c) ? list->item(r, c)->text() : QString());
    rows << row.join(QLatin1Char('|'));
  }
  return rows.join(QLatin1Char('/'));
}

}  // namespace testsupport
