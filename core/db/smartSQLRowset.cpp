// smartSQLRowset and the conversions of query results into row sets (see
// smartSQLRowset.h).
#include "db/smartSQLRowset.h"

#include "db/mSmartSQL.h"

namespace {

// The constructor and the accessors find the two inner dictionaries through these keys, so both
// sides must use the same text.
const QString kDataKey = QStringLiteral("DataDictionary");
const QString kTypeKey = QStringLiteral("TypeDictionary");

// Column names of the result, and its type dictionary.
QStringList readColumns(const mSmartSQL::QueryResult& result, const DictionaryRef& types) {
  // Names keep their order and their duplicates, because the callers use the position in this list
  // as the index into each row. Only the type dictionary merges equal names. A column without a
  // declared type gets the code "U".
  QStringList names;
  for (qsizetype i = 0; i < result.columnNames.size(); ++i) {
    const QString name = result.columnNames.at(i);
    names.append(name);
    const QString declared = i < result.columnTypes.size() ? result.columnTypes.at(i) : QString();
    types->SetValue(name, mSmartSQL::TypeCodeForDeclaredType(declared));
  }
  return names;
}

}  // namespace

// Both entries exist from the start, so the conversions below can write through DataDictionary()
// and TypeDictionary() without a null test.
smartSQLRowset::smartSQLRowset() {
  SetValue(kDataKey, ToVariant(std::make_shared<cDictionary>()));
  SetValue(kTypeKey, ToVariant(std::make_shared<cDictionary>()));
}

DictionaryRef smartSQLRowset::DataDictionary() const { return DictionaryValue(kDataKey); }

DictionaryRef smartSQLRowset::TypeDictionary() const { return DictionaryValue(kTypeKey); }

DictionaryRef smartSQLRowset::FirstItem() const {
  const DictionaryRef data = DataDictionary();
  if (!data || data->Count() == 0) return nullptr;
  return data->DictionaryValue(data->Keys().first());
}

namespace mSmartSQL {

smartSQLRowsetRef toDictionary(const QueryResult& result, const QString& idName) {
  auto rowset = std::make_shared<smartSQLRowset>();
  const DictionaryRef data = rowset->DataDictionary();
  const QStringList names = readColumns(result, rowset->TypeDictionary());

  // When the result has no column named `idName`, the key stays Nil for each row, so the rows
  // replace one another and only the last remains.
  QVariant rowKey;  // set once before the first row, not reset per row
  for (const QVariantList& values : result.rows) {
    auto row = std::make_shared<cDictionary>();
    bool idSeen = false;
    for (qsizetype i = 0; i < names.size(); ++i) {
      const QVariant value = i < values.size() ? values.at(i) : QVariant();
      if (names.at(i).compare(idName, Qt::CaseInsensitive) != 0) {
        row->SetValue(names.at(i), value);
      } else if (!idSeen) {
        rowKey = value;
        row->SetValue(names.at(i), value);
        idSeen = true;
      }
    }
    // Rows with the ids 1, 2, 1 leave two entries, the third row standing under 1.
    data->SetValue(rowKey, cDictionary::ToVariant(row));
  }
  return rowset;
}

smartSQLRowsetRef toEmptyDictionary(const QueryResult& result, const QString& idName,
                                    const QVariant& idValue) {
  auto rowset = std::make_shared<smartSQLRowset>();
  const QStringList names = readColumns(result, rowset->TypeDictionary());

  auto row = std::make_shared<cDictionary>();
  bool idFound = false;
  for (const QString& name : names) {
    if (name.compare(idName, Qt::CaseInsensitive) != 0) {
      // Each column is entered even though it is Nil, so the blank row has the same keys as a
      // loaded one.
      row->SetValue(name, QVariant());
    } else if (!idFound) {
      row->SetValue(name, idValue);
      idFound = true;
    }
  }
  rowset->DataDictionary()->SetValue(idFound ? idValue : QVariant(), cDictionary::ToVariant(row));
  return rowset;
}

}  // namespace mSmartSQL
