// The SQL statement builder: collects tables, select fields, field values
// and WHERE conditions for one statement of a chosen type, builds its text
// with a "?" placeholder for every bound value and hands out the values in
// placeholder order. The full builder of the data-bound controls grows from
// this class.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <stdexcept>

namespace mSmartSQL {
// The statement that cSmartSQL::SQL builds.
enum class eStatementType { Select = 0, Insert = 1, Update = 2, Delete = 3 };
}  // namespace mSmartSQL

// Raised by AddSimpleWhereClause for a value that has no SQL literal.
class cInvalidValueException : public std::runtime_error {
 public:
  cInvalidValueException() : std::runtime_error(kMessage) {}
  QString message() const { return QString::fromUtf8(kMessage); }
  static constexpr const char* kMessage =
      "Invalid value type. Expected a type that can be converted to a string.";
};

class cSmartSQL {
 public:
  // A new, empty builder: AutoBracket, AutoLike and AutoQuote on, statement
  // type select.
  cSmartSQL();

  // Switches. AutoBracket writes table names in brackets ("[notes]");
  // AutoLike and AutoQuote are kept for the search conditions of the full
  // builder.
  bool AutoBracket = true;
  bool AutoLike = true;
  bool AutoQuote = true;

  mSmartSQL::eStatementType StatementType() const { return type_; }
  void setStatementType(mSmartSQL::eStatementType type) { type_ = type; }

  // Adds the table once (a second add of the same name is ignored). A
  // complex FROM clause set before is dropped.
  void AddTable(const QString& table);
  // Adds a column to the select list, qualified by `table` when given; "*"
  // selects all columns.
  void AddField(const QString& field, const QString& table = QString());
  // Appends the column and its value: "INSERT INTO t (a, b) VALUES (?, ?)"
  // or "UPDATE t SET a = ?, b = ?". The value is bound in the order added;
  // a null QVariant is bound as NULL.
  void AddFieldValue(const QString& field, const QVariant& value);
  // Appends "field = literal" to the WHERE clause, joined by AND. The value
  // is written into the text: numbers as digits (a double without fraction
  // as an integer), bool as 1 or 0, QDateTime/QDate as quoted SQL text,
  // text and anything else that converts to text in single quotes with
  // quotes doubled. Throws cInvalidValueException (and adds nothing) for a
  // null value or one without text form. Only for the program's constants:
  // values from users, files or database rows go through AddWhereClause.
  void AddSimpleWhereClause(const QString& field, const QVariant& value);
  // Appends a condition with its own "?" placeholders, e.g.
  // AddWhereClause("_rowid = ?", {id}); joined by AND, written in
  // parentheses. Its values follow the field values in Values().
  void AddWhereClause(const QString& condition, const QVariantList& values = {});

  // The complete statement of the current type, ending in ";".
  QString SQL() const;
  // The values to bind, in placeholder order: field values in the order
  // added, then the values of the WHERE conditions in the order added.
  QVariantList Values() const;

  // The SQL literal AddSimpleWhereClause writes for `value`; throws
  // cInvalidValueException like it.
  static QString Literal(const QVariant& value);

 private:
  QString tableList() const;
  QString whereClause() const;

  mSmartSQL::eStatementType type_ = mSmartSQL::eStatementType::Select;
  QStringList tables_;
  QString fromClause_;
  QStringList selectFields_;
  QStringList valueFields_;
  QVariantList fieldValues_;
  QStringList conditions_;
  QVariantList whereValues_;
};
