// smartSQLRowset: the in-memory form of a selection that a controlling list
// or popup hands to its bound controls and windows: the rows of a query
// result, each under its id, and the type code of every column. It is itself
// a dictionary with exactly two entries, "DataDictionary" (row key -> row
// dictionary of column -> value) and "TypeDictionary" (column -> type code);
// all keys compare without regard to case. Also the conversions
// mSmartSQL::toDictionary and mSmartSQL::toEmptyDictionary. Qt Core only.
#pragma once

#include "db/cDictionary.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class smartSQLRowset;
using smartSQLRowsetRef = std::shared_ptr<smartSQLRowset>;

class smartSQLRowset : public cDictionary {
 public:
  // A row set with an empty data dictionary and an empty type dictionary.
  smartSQLRowset();

  // The entry "DataDictionary": row key -> row dictionary (shared).
  DictionaryRef DataDictionary() const;
  // The entry "TypeDictionary": column name -> type code (shared).
  DictionaryRef TypeDictionary() const;
  // The row stored under the first key of the data dictionary, the stored row
  // itself (writes through it are seen by every holder); nullptr when there
  // is no row.
  DictionaryRef FirstItem() const;
};

namespace mSmartSQL {

// A query result as the conversions read it: column names, the declared SQLite
// type of each column (empty when the column has none, as for expressions),
// and the rows, each holding one value per column as the database layer
// delivers it (qint64, double, QString, QByteArray, or Nil for SQL NULL).
// A row shorter than the column list reads Nil for the missing columns.
struct QueryResult {
  QStringList columnNames;
  QStringList columnTypes;
  QList<QVariantList> rows;
};

// All rows of the result, each keyed by the value of its column named `idName`
// (any case; the first such column counts, later ones are left out of the
// row); rows without that column, or with NULL in it, go under the Nil key.
// A later row with the same key replaces an earlier one. The type dictionary
// holds TypeCodeForDeclaredType of every column (a later column of the same
// name wins). Values are not converted.
smartSQLRowsetRef toDictionary(const QueryResult& result, const QString& idName);

// One row of Nil values for the columns of the result, the id column holding
// `idValue`, stored under `idValue` (under Nil when there is no id column).
// The rows of the result are not read.
smartSQLRowsetRef toEmptyDictionary(const QueryResult& result, const QString& idName,
                                    const QVariant& idValue);

}  // namespace mSmartSQL
