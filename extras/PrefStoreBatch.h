// Writing many preferences of the open learning situation at once, and the
// plain number form of the preferences that hold numbers.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace PrefStoreBatch {

// Writes every (key, value) pair into the preference store in one
// transaction (insert or update by the trimmed, lower-cased key; rows whose
// names differ only in letter case are updated too), then refreshes the
// store's cache. On failure nothing is written, `error` receives the
// database's message and the answer is false.
bool writeAll(const QList<QPair<QString, QString>>& values, QString* error);

// A number as plain decimal text: "." as separator, no grouping, no
// trailing zeros (12.5 gives "12.5", 15 gives "15").
QString plainNumber(double value);

// The number at the start of a plain decimal text ("2.50" 2.5, "7000x"
// 7000, "1,5" 1); 0 when the text does not start with a number.
double readPlainNumber(const QString& text);

}  // namespace PrefStoreBatch
