// cSmartSQL: the SQL statement builder. It collects the pieces of one
// statement (kind, tables, joins, fields, field values, literal values,
// conditions, sort keys) and turns them into statement text with "?"
// placeholders (SQL()) plus the values for those placeholders (Values()).
// It never talks to the database. Qt Core only.
//
// Safety contract (values in statement text): field values (AddFieldValue),
// the values of complex conditions (AddComplexWhereClause with a value list)
// and of bound conditions (AddBoundWhereClause) are bound parameters. Simple
// conditions (AddSimpleWhereClause) and literal values (AddValue, AddValues)
// write their value INTO the statement text as a quoted literal: pass them
// only program constants and ids, codes or names read from the database,
// never a text a user typed or one read from a file; use AddBoundWhereClause
// or AddFieldValue for those. Table, field, sort and clause texts are written
// unchanged: they must come from the program's own field tables.
#pragma once

#include "db/mSmartSQL.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>

class cSmartSQL {
 public:
  // A new, empty builder: every list empty, StatementType select, AutoBracket,
  // AutoLike and AutoQuote on, Distinct off.
  cSmartSQL();
  virtual ~cSmartSQL() = default;
  cSmartSQL(const cSmartSQL&) = default;
  cSmartSQL& operator=(const cSmartSQL&) = default;

  // --- Switches, read and written directly ------------------------------------
  // Put "[" and "]" around name parts that contain a blank.
  bool AutoBracket = true;
  // Add "%" wildcards to the values of LIKE / BeginsWith / EndsWith conditions.
  bool AutoLike = true;
  // Write text values as quoted SQL string literals ('O''Brien').
  bool AutoQuote = true;
  // SELECT DISTINCT.
  bool Distinct = false;
  // The kind of statement SQL() builds.
  mSmartSQL::eStatementType StatementType = mSmartSQL::eStatementType::SelectStatement;

  // --- Computed properties ------------------------------------------------------
  // The complex FROM text (without a leading "FROM"), empty when none is set.
  QString ComplexFromClause() const { return m_sComplexFrom; }
  // Sets a FROM clause given as text: empties joins and tables, drops a leading
  // "FROM", stores the trimmed text and enters every table named in it (before
  // each "," or "JOIN", any case) in the table list. The text is used unchanged
  // as the FROM clause of a SELECT; its first table is the target of the other
  // statement kinds.
  virtual void setComplexFromClause(const QString& text);
  // The statement text, closed by ";", or empty text when the pieces make no
  // statement (a select without any FROM source; insert, update or delete
  // without a table; update without fields; a StatementType outside the enum).
  // Built anew on every call.
  QString SQL() const;
  // Number of entries of the table list.
  qint64 TableCount() const { return m_arsTable.size(); }
  // The bound values in placeholder order: the field values in the order their
  // fields were added, then the condition values in the order added. A new list.
  virtual QVariantList Values() const;

  // --- Conditions --------------------------------------------------------------
  // Adds a condition given as SQL text, written as "( clause )", joined to the
  // conditions before it by `logic`. The text is not checked.
  virtual void AddComplexWhereClause(const QString& clause, mSmartSQL::eWhereClauseLogic logic);
  // The same with AND; `values` are appended, in order, to the condition values
  // and are bound to the clause's "?" placeholders.
  virtual void AddComplexWhereClause(const QString& clause, const QVariantList& values);

  // Condition "( field op value )" with the value written as an SQL literal
  // (numbers as digits, a float without fraction as an integer, Booleans 'true'/'false',
  // date-times 'yyyy-MM-dd HH:mm:ss', texts quoted with doubled "'").
  // Like with a non-text value becomes Equal; BeginsWith/EndsWith use the
  // value's text (Nil as empty text); AutoLike adds the wildcards. Throws
  // cInvalidValueException for a Nil value (other ops) or a value without a
  // text form; the builder is then unchanged.
  // CONTRACT: the value is not bound. Pass only program constants and values
  // read from the database (ids, codes, names), never user or file input.
  virtual void AddSimpleWhereClause(const QString& field, const QVariant& value, const QString& table,
                                    mSmartSQL::eClauseOp op, mSmartSQL::eWhereClauseLogic logic);
  void AddSimpleWhereClause(const QString& field, const QVariant& value);
  void AddSimpleWhereClause(const QString& field, const QVariant& value, const QString& table);
  void AddSimpleWhereClause(const QString& field, const QVariant& value, const QString& table,
                            mSmartSQL::eClauseOp op);

  // Like AddSimpleWhereClause, but the value is bound: writes "( field op ? )"
  // and appends the value (with AutoLike's wildcards) to the condition values.
  // Safe for user input. Same exceptions and rules as AddSimpleWhereClause.
  virtual void AddBoundWhereClause(
      const QString& field, const QVariant& value, const QString& table = QString(),
      mSmartSQL::eClauseOp op = mSmartSQL::eClauseOp::Equal,
      mSmartSQL::eWhereClauseLogic logic = mSmartSQL::eWhereClauseLogic::LogicAnd);

  // --- Fields ---------------------------------------------------------------------
  // Adds a field qualified by the table (when given and not already qualified
  // with it), bracketed by AutoBracket. "*" with a table t adds t.*.
  virtual void AddField(const QString& name, const QString& table = QString());
  // Adds "field AS alias"; `bracket` is used instead of AutoBracket.
  virtual void AddFieldAs(const QString& name, const QString& table, const QString& alias, bool bracket);
  // AddField(name, "") for each name in order.
  void AddFields(std::initializer_list<QString> names);
  // AddField(name, table) for each name in order.
  virtual void AddFields(const QStringList& names, const QString& table);
  // Adds a field (name unchanged) with a value to store, bound at execution.
  // An insert writes one "?" per field, an update "name = ?"; a Nil value is
  // bound as NULL.
  virtual void AddFieldValue(const QString& name, const QVariant& value);
  // Adds "expression AS alias", the expression unchanged.
  virtual void AddVirtualField(const QString& expression, const QString& alias);
  // Position (from 0) of the first field-list entry equal to `name` (any case,
  // compared in the stored form), or -1.
  virtual qint64 FieldPosition(const QString& name) const;
  // Removes the field `name` and its value. Nothing happens when the name is
  // not in the field list or its field was added without a value.
  virtual void DeleteValuePair(const QString& name);
  // Gives the field `name` the new name and the new value. Nothing happens
  // when the name is not in the field list or its field has no value.
  virtual void ReplaceValue(const QString& name, const QString& newName, const QVariant& value);

  // --- Sort keys ---------------------------------------------------------------------
  // Adds a sort key, qualified and bracketed like AddField, " DESC" when
  // descending. Written for SELECT only.
  virtual void AddOrderClause(const QString& name, bool descending = false, const QString& table = QString());

  // --- Tables and joins ------------------------------------------------------------------
  // Adds a table (bracketed by AutoBracket) unless present (any case). Joins
  // and a complex FROM text are dropped first. The first table is the target
  // of insert, update and delete.
  virtual void AddTable(const QString& table);
  // Records a join "first LEFT JOIN second ON first.f1 op second.f2". The first
  // join of a builder drops the tables and complex FROM set before; every
  // later join nests the joins before it as its left side.
  virtual void Join(const QString& firstTable, const QString& firstField, const QString& secondTable,
                    const QString& secondField, mSmartSQL::eClauseOp op, mSmartSQL::eJoinType joinType);
  // Empties the FROM pieces, then Join: a FROM clause with exactly this join.
  virtual void SetupJoin(const QString& firstTable, const QString& firstField, const QString& secondTable,
                         const QString& secondField, mSmartSQL::eClauseOp op, mSmartSQL::eJoinType joinType);
  void SetupJoin(const QString& firstTable, const QString& firstField, const QString& secondTable,
                 const QString& secondField, mSmartSQL::eClauseOp op);
  void SetupJoin(const QString& firstTable, const QString& firstField, const QString& secondTable,
                 const QString& secondField);

  // --- Literal values ----------------------------------------------------------------------
  // Adds one value, turned into SQL text now (NULL for Nil). Literal values
  // replace the "?" of INSERT and UPDATE. Throws cInvalidValueException for a
  // value without a text form. CONTRACT: program constants and database values
  // only (see the file comment).
  virtual void AddValue(const QVariant& value);
  // Adds all values in order; if one cannot be converted, none is added.
  virtual void AddValues(const QVariantList& values);
  // The same for a first value followed by any number of further values.
  template <typename... Rest>
  void AddValues(const QVariant& first, const Rest&... rest) {
    AddValues(QVariantList{first, QVariant(rest)...});
  }

  // --- Clearing ---------------------------------------------------------------------------
  virtual void ClearFields();       // field list and field values
  virtual void ClearFromClause();   // joins, tables and complex FROM text
  virtual void ClearOrderClause();  // sort keys
  virtual void ClearValues();       // literal values
  virtual void ClearWhereClause();  // conditions and condition values
  // All of the above, and StatementType back to select; the four switches keep
  // their values.
  virtual void Reset();

  // --- Read-only views of the pieces (for diagnostics and tests) ---------------------------
  const QStringList& FieldList() const { return m_arsFieldName; }
  const QStringList& TableList() const { return m_arsTable; }
  const QStringList& JoinList() const { return m_arsJoin; }
  const QStringList& WhereClauseList() const { return m_arsWhereClause; }
  const QStringList& OrderList() const { return m_arsOrderBy; }
  const QStringList& ValueList() const { return m_arsValue; }

 private:
  static QString Bracket(const QString& name, bool flag);
  static QString FieldName(const QString& field, const QString& table, bool bracketFlag);
  static QString Quote(const QString& text, bool flag);
  static QString ValueString(const QVariant& value, bool quoteFlag);
  static QString GetClauseOp(mSmartSQL::eClauseOp op);
  static QString GetJoinType(mSmartSQL::eJoinType joinType);
  static QString GetLogicOp(mSmartSQL::eWhereClauseLogic logic);
  bool EvalFrom(QString* fromText) const;
  QString MakeJoin() const;
  QString MakeStatement() const;
  // Index into m_FieldValues of field-list entry `position`, or -1 when that
  // field carries no value.
  qsizetype ValueIndexOf(qsizetype position) const;
  // Prepares the operator and value of a simple or bound condition.
  QVariant ConditionValue(const QVariant& value, mSmartSQL::eClauseOp* op) const;
  void AppendCondition(const QString& field, const QString& table, mSmartSQL::eClauseOp op,
                       mSmartSQL::eWhereClauseLogic logic, const QString& valueText);

  QStringList m_arsFieldName;    // field list, in statement form
  QList<bool> m_FieldHasValue;   // parallel to m_arsFieldName: added with a value
  QStringList m_arsJoin;         // join list: first table, then per join: table, join text, ON clause, "."
  QStringList m_arsOrderBy;      // sort list
  QStringList m_arsTable;        // table list, no duplicates (any case)
  QStringList m_arsValue;        // literal values as SQL text
  QStringList m_arsWhereClause;  // condition entries: logic words, brackets, names, operators, values
  QVariantList m_FieldValues;    // values of fields added with a value, in their order
  QString m_sComplexFrom;        // complex FROM text
  QVariantList m_Wherevalues;    // values of "?" in conditions
};
